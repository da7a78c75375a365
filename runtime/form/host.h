// The seam between the form model and what shows it.  The model holds every screen, control,
// focus, timer and event rule; a Host only shows the model, asks the user the synchronous
// questions (message boxes, the file dialog) and feeds user input back through Runtime's input
// operations.  HeadlessHost (tests, the scenario runner) and QtHost (the program) implement it,
// so both runs give the same trace.
//
// Reentrancy: while message_box(), file_dialog() or pump() is running, the host may deliver
// user input and timer ticks into the Runtime (other screens' events, timers); the runtime
// treats that as a nested event loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/form/types.h"
#include "runtime/platform/help.h"

namespace hrb::form {

class Screen;
class Control;

struct MessageBoxRequest {
  Screen* owner = nullptr;
  std::string title;                 // CP932, trimmed
  std::string text;                  // CP932, trimmed
  std::vector<std::string> lines;    // text broken at CR LF or CR
  int style = 0;                     // Windows style number
  bool plain = false;                // the plain OK box titled with the screen caption
  mutable bool defaulted = false;    // set by a host that answered by the default button unasked
  // From the style: the buttons' answers in order (1 OK, 2 Cancel, 6 Yes, 7 No), the answer of
  // the default button, the icon (0, box::IconQuestion ...).
  std::vector<int> answers() const;
  int default_answer() const;
  int icon() const;
};

struct FileDialogRequest {
  Screen* owner = nullptr;
  std::string title;                 // CP932, trimmed
  std::string filter;                // "CSV|*.CSV|ALL|*.*"
  std::vector<std::pair<std::string, std::string>> filters;   // (caption, pattern) pairs
  std::string path;                  // the path passed in, trimmed
  int flags = 0;
  mutable bool defaulted = false;    // set by a host that cancelled it unasked
};
struct FileDialogResult {
  int result = 2;                    // 1 chosen, 2 cancelled
  std::string path;                  // CP932
};

// What changed on a control, for a front end that redraws only what it must.
enum class Change : std::uint8_t {
  Geometry, Font, Colors, State, Text, Value, Items, Selection, Scroll, Cells, Timer, Image, Focus,
};

class Host {
 public:
  virtual ~Host() = default;

  // Milliseconds of the clock that runs the timers (virtual in the headless host).
  virtual std::int64_t now_ms() = 0;
  // The earliest due time of the active timers changed (nullopt: none active).  A host with
  // real timers arms one for that time and then calls Runtime::run_due_timers().
  virtual void timers_changed(std::optional<std::int64_t> next_due) { (void)next_due; }

  // Synchronous questions.  Return the answer (1, 2, 6, 7) / the dialog's result.
  virtual int message_box(const MessageBoxRequest& request) = 0;
  virtual FileDialogResult file_dialog(const FileDialogRequest& request) = 0;
  virtual void beep() {}
  // Width and height of the whole primary display in pixels.
  virtual Size display_size() = 0;
  // Let pending input and repaints through (a long run calls this now and then).
  virtual void pump() {}
  // Let the windows repaint, and nothing else: no input, no timer, no event of the model (a wait
  // inside the file layer calls it, where no screen may run).
  virtual void repaint() {}
  // Show a help request (a small help window; recorded in tests).
  virtual void show_help(const platform::HelpRequest& request) { (void)request; }

  // Notifications for a front end that draws the model.
  virtual void screen_opened(Screen& s) { (void)s; }
  virtual void screen_closed(Screen& s) { (void)s; }          // just before it is destroyed
  virtual void changed(Control& c, Change what, int row = -1, int col = -1) { (void)c; (void)what; (void)row; (void)col; }
  virtual void active_changed(Screen* s) { (void)s; }          // the screen with the keyboard
  virtual void program_ended() {}
};

}  // namespace hrb::form
