// What the scenario runner winnr-drive takes from the Qt front end.  The declarations carry no Qt
// type, so the runner includes this header alone; the definitions are in drive_host.cpp.
//
//   --qt   hrb_drive_make_qt_host: a host that shows the screens with Qt while the answers of
//          boxes and dialogs and the clock come from the script.  It derives from HeadlessHost
//          (the answer queues, the virtual clock, advance()) and draws the model as QtHost does.
//          Returns nullptr when Qt cannot start.
//   snap   hrb_drive_snapshot: draws a screen as the Qt front end draws it into a PNG file
//          (UTF-8 path).  Returns 0 when the file was written.
//   --qt-events
//          hrb_drive_qt_input: one input of the script (a key, typed text, a click ...) sent as
//          Qt events to the widgets of the host made by hrb_drive_make_qt_host, as a person's
//          input goes.  Returns 1 when it was sent, 0 when the control has no widget a person
//          could reach (hidden, disabled, no window): nothing was sent then.
#pragma once

#include "runtime/form/control.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"

// One input of the script for hrb_drive_qt_input.
struct hrb_drive_input {
  enum Kind { Key, Text, Focus, Click, ClickCell, DoubleClickCell, Choose } kind = Key;
  hrb::form::KeyPress key;                // Key
  const char* text = nullptr;             // Text: CP932, to the control with the focus
  hrb::form::Control* control = nullptr;  // Focus, Click, ClickCell, DoubleClickCell, Choose
  int row = 0, col = 0;                   // ClickCell, DoubleClickCell
  int item = 0;                           // Choose: 1..
};

hrb::form::HeadlessHost* hrb_drive_make_qt_host(hrb::platform::VirtualClock* clock, int* argc, char** argv);
int hrb_drive_snapshot(const hrb::form::Screen* screen, const char* png_path);
int hrb_drive_qt_input(hrb::form::HeadlessHost* host, const hrb_drive_input* input);
