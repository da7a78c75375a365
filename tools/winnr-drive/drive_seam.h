// What winnr-drive takes from the Qt front end when it is linked (looked up by name, so the
// runner builds and runs without it):
//
//   --qt   hrb_drive_make_qt_host: a host that shows the screens with Qt while the answers of
//          boxes and dialogs and the clock come from the script.  It derives from HeadlessHost
//          (the answer queues, the virtual clock, advance()) and draws the model as QtHost does.
//          Returns nullptr when Qt cannot start.
//   snap   hrb_drive_snapshot: draws a screen as the Qt front end draws it into a PNG file
//          (UTF-8 path).  Returns 0 when the file was written.
#pragma once

#include "runtime/form/headless_host.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"

extern "C" {
using hrb_drive_make_qt_host_fn = hrb::form::HeadlessHost* (*)(hrb::platform::VirtualClock* clock, int* argc, char** argv);
using hrb_drive_snapshot_fn = int (*)(const hrb::form::Screen* screen, const char* png_path);
}

inline constexpr const char* kDriveQtHostSymbol = "hrb_drive_make_qt_host";
inline constexpr const char* kDriveSnapshotSymbol = "hrb_drive_snapshot";
