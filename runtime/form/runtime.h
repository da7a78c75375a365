// The form run time: the open screens, the event rules, the operations screens call, the input
// a front end feeds in, timers and the trace.  One per process (module libraries share it
// because hrb_form is a shared library); everything runs on one thread.
//
// When events run:
//  - Opening a screen returns at once (negative when the library or screen does not exist); its
//    START and OPENED run after the running event (the start screen gets OPENED only).  After
//    OPENED, a screen whose program set no focus gives it to its first control that takes it.
//  - Closing takes effect after the running event: the screens it opened are closed first
//    (their CLOSE before its own), then its CLOSE, then its opener's CLOSECHILD.  A frame close
//    runs the same at once, without veto.  Closing the start screen ends the program.
//  - Deferred work runs when the running event returns to the event loop; a message box, a file
//    dialog or pump() is such a loop too (other screens' events and timers run while it is up).
//    Work a screen asks to run after its first display (after_display) runs in that order too:
//    after the deferred work ahead of it (its START and OPENED, and the focus OPENED leaves), the
//    windows drawn first (Host::repaint), before any input of the user reaches the screen.
//  - Files are committed (files::commit_all) when each event returns and before a message box,
//    a file dialog, a child-screen open, a program start and a support call.  A commit that fails
//    there (nothing of what it was to commit is stored: the file layer gives it up) is told by the
//    screen concerned, through Program::commit_failed.  A screen that takes what it wrote as
//    stored (an entry posted, a record registered) commits it itself first (Program::commit) and
//    tells a failure in its own words, keeping what was typed to be stored again; a commit made
//    for it before one of its boxes that failed is answered by that commit too, in the same
//    action of the user.
//  - Keys: Enter raises RETURN in the focused field and never moves the focus; after a RETURN
//    the next key into the field raises EDIT first and replaces the content.  Tab and Shift+Tab
//    follow form order over the controls that take the focus by Tab.  F1-F12, Shift+F1-F10,
//    Ctrl+F8-F10 (any key bound to one) press the bound function-key control, even hidden,
//    never when it or its screen is disabled.  A key without a control does nothing; F10 is
//    never the menu bar's.
//  - Grids: EDIT runs when the user enters an editable cell: by giving the grid the focus, by
//    a click on the cell, by moving onto it with the arrow and page keys, or by the first key
//    typed into it when the program placed the cursor there (select_cell) or a RETURN ended its
//    edit; a key whose EDIT sends the cursor or the focus elsewhere is dropped.  A click on a
//    cell: the grid takes the focus, the cell becomes current, EDIT (when it is entered), then
//    CLICK; a double click adds DBLCLICK.  Typing edits the current cell; Enter commits the
//    typed text into the cell and raises RETURN.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/control.h"
#include "runtime/form/host.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/screen.h"
#include "runtime/form/trace.h"
#include "runtime/files/status.h"
#include "runtime/form/types.h"
#include "runtime/platform/process.h"

namespace hrb::form {

class Runtime {
 public:
  explicit Runtime(Host& host);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of the process (the last one created and not yet destroyed).
  static Runtime* current();

  Host& host() const { return *host_; }
  Registry& registry() { return registry_; }

  // ---- program start and end
  // Opens the registered start screen (OPENED only).  Negative when there is none (-3) or it
  // cannot be opened.
  int start();
  bool ended() const { return ended_; }
  // Closes every screen as the window frames would: the newest first, each close running its
  // CLOSE and its opener's CLOSECHILD, until no screen is left (the start screen last).
  void quit();

  // ---- screens
  // Opener may be null (a screen opened by a test or by the scenario runner's `open`).
  int open_screen(Screen* opener, std::string_view library, std::string_view screen_name);
  int open_program_screen(Screen* opener, std::string_view screen_name);
  // A screen shown as its program builds it, without its START and OPENED: for a test that holds
  // a form as declared to the run time's rules (the conformance test types into its dates so).
  int open_as_built(std::string_view library, std::string_view screen_name, const ScreenFactory& factory);
  void close_screen(Screen& s);                         // after the running event
  void frame_close(Screen& s);                          // the user closed its window: at once
  // Open screens, oldest first.
  std::vector<Screen*> screens() const;
  Screen* find_screen(std::string_view name) const;     // the newest of that name
  Screen* screen_by_id(int id) const;
  // The screen with the keyboard: the topmost shown, not minimised screen.
  Screen* active_screen() const;
  void raise_screen(Screen& s);                         // to the top of the window order

  // ---- operations the screens call (Program forwards to these)
  int message_box(Screen& owner, std::string_view text);                              // plain OK
  // Runs `fn` as an event of `s` once the windows have been drawn with what the running event
  // left on them (Program::after_display); nothing when `s` is closed before then.
  void after_display(Screen& s, std::function<void()> fn);
  // The number of the running action of the user: a unit of input (a key, a click, a timer
  // tick, an open from outside) that starts with no event running and no box, dialog or pump
  // up.  What a screen does when it opens (START, OPENED) belongs to the unit that opened it,
  // and so does every unit that runs inside a nested loop (a tick or a click while a box is
  // up): it is no new action.
  std::uint64_t input_unit() const { return unit_; }
  int message_box(Screen& owner, std::string_view text, std::string_view title, int style);
  int file_dialog(Screen& owner, std::string& path, std::string_view title, std::string_view filter, int flags);
  void beep(Screen* owner = nullptr);
  Size display_size() const;
  int start_program(const std::string& program, const std::vector<std::string>& args, platform::Window window);
  void pump();
  void print_screen_started(Screen& s, const std::string& heading, int rows);   // trace only
  // Called before a support-library call and wherever else pending writes must reach the files.
  // A failure is told by `owner`'s program (Program::commit_failed), by the active screen's when
  // no owner is given or it is closed; with no screen open it is dropped.
  void commit_files(Screen* owner = nullptr);
  // The commit a screen makes where it takes what it wrote as stored: "00", or the failure, its
  // file in `failed` (files::commit_all: nothing of it is stored, now or later), for the screen to
  // tell.  Through the commit hook when one is set ("00").
  files::FileStatus commit_now(std::filesystem::path* failed = nullptr);

  // ---- user input (front ends, the harness, the scenario runner).  Input to a disabled
  // screen or control, or to a hidden one, does nothing and returns false.
  bool press_key(KeyPress k);
  bool press_key(Key k) { return press_key(KeyPress{k}); }
  bool type_text(std::string_view cp932);              // into the focused control
  bool click(Control& c);                              // buttons, keys, check/option, labels, pictures, menu items
  bool click_cell(Control& grid, int row, int col);
  bool double_click(Control& c);                       // list boxes
  bool double_click_cell(Control& grid, int row, int col);
  // The second press of a double click, from a front end that gave its first press to
  // click_cell: DBLCLICK only.  On another cell than the one clicked last: a whole double click.
  bool second_click_cell(Control& grid, int row, int col);
  bool choose_item(Control& c, int n);                 // list or combo item n: SELCHANGE
  bool focus_by_user(Control& c);                      // a click into an entry control
  bool scroll_by_user(Control& c, int pos);            // CHANGE, then ENDSCROLL
  // A drag of a scroll bar's thumb, from a front end that sees it move: each move to another
  // position raises CHANGE, and the release raises ENDSCROLL once (drag_scroll_end, only when
  // the drag moved the bar; the front end keeps track of that).  A click on an arrow or on
  // the track is scroll_by_user.
  bool drag_scroll_by_user(Control& c, int pos);      // CHANGE
  bool drag_scroll_end(Control& c);                   // ENDSCROLL

  // ---- timers
  std::optional<std::int64_t> next_timer_due() const;
  // Fires every timer due at host().now_ms(), in time order; each repeats until stopped.
  void run_due_timers();

  // ---- trace
  void set_trace_enabled(bool on) { trace_on_ = on; }
  const std::vector<TraceEntry>& trace() const { return trace_; }
  void clear_trace() { trace_.clear(); }
  // Called for every entry as it is made (the scenario runner prints its transcript so).
  void set_trace_listener(std::function<void(const TraceEntry&)> fn) { listener_ = std::move(fn); }
  void record(TraceEntry e);

  // ---- hooks
  // What commits the files' pending writes instead of files::commit_all (a test's), never failing.
  void set_commit_hook(std::function<void()> fn) { commit_hook_ = std::move(fn); }

  // ---- for Control, Screen and Program
  void raise(Control& c, Event e);                     // runs the bound procedure, if any
  void control_changed(Control& c, Change what, int row = -1, int col = -1);
  void timer_changed(Control& t);
  bool move_focus(Control& target, bool by_user);
  void screen_visibility_changed(Screen& s);

 private:
  struct Deferred;
  struct Queue;
  struct EventScope;
  template <class F>
  auto as_unit(F f) -> decltype(f());
  int open(Screen* opener, const std::string& library, std::string_view screen_name, const ScreenFactory& factory,
           bool start, bool opening = true);
  int show_box(MessageBoxRequest& r);
  void defer(Deferred d);
  void drain();
  bool at_loop_level() const;
  bool subtree_busy(const Screen& s) const;
  void do_close(Screen& s);
  void destroy(Screen& s);
  bool input_ok(Control& c) const;
  bool restart_edit(Control& f);
  void enter_cell(Control& g);
  bool in_entered_cell(const Control& g) const;
  bool key_into(Control& f, KeyPress k);
  bool navigate(Control& f, Key key);
  void set_selection(Control& c, int n);
  bool type_into(Control& f, std::string_view cp932);
  void beep_refused();
  // Where a unit of the user's input goes: the control it acts on (nullptr: none, as Tab), the
  // grid cell, and whether it ends the typing there (Enter, a key that moves a grid's cursor, a
  // function key) rather than going on with it (a key typed, Backspace, a click into the control
  // or the cell being typed into).
  struct Into {
    const Control* control = nullptr;
    int row = -1, col = -1;
    bool ends_typing = false;
  };
  static Into at(const Control& c);    // the control, at its current cell
  bool leaves_typing(const Screen& s, const Into& into) const;
  bool leaves_control(const Screen& s, const Into& into) const;   // the focused field, typed into or not
  bool closes(const Screen& s, const Into& into) const;           // a close key or button (Program::on_close)
  bool raise_read(Control& c, Event e);   // settles what it reads, then raises e
  // Runs a unit of the user's input on `s` (every entry point of the user's input goes through
  // it): input that leaves the typing of the focused control ends it first; when what was typed
  // is refused the input is dropped and `dropped` returned.
  template <class F>
  bool user_input(Screen& s, Into into, F act, bool dropped = true);
  bool press_control(Control& c);
  bool press_function_key(Control& fk);   // settles the typing, then CLICK
  bool grid_click(Control& g, int row, int col, bool dbl);
  bool user_scroll(Control& c, int pos);
  void tab(Screen& s, bool backward);
  void update_active();
  Control* next_timer() const;
  void notify_timers();

  Host* host_;
  Registry registry_;
  std::vector<std::unique_ptr<Program>> programs_;      // open screens' programs, oldest first
  std::vector<std::unique_ptr<Program>> retired_;       // closed while their events were running
  std::vector<Screen*> z_order_;                        // window order, bottom first
  std::unique_ptr<Queue> queue_;                        // deferred START, OPENED, closes
  std::vector<int> loops_;                              // event depth at each nested loop
  int depth_ = 0;                                       // events (and input units) on the stack
  std::uint64_t unit_ = 0;                              // input_unit()
  int focus_depth_ = 0;
  int next_id_ = 1;
  bool ended_ = false;
  bool trace_on_ = true;
  std::vector<TraceEntry> trace_;
  std::function<void(const TraceEntry&)> listener_;
  std::function<void()> commit_hook_;
  bool telling_commit_ = false;                         // a failed commit is being told
  Screen* active_ = nullptr;
  Runtime* previous_ = nullptr;
};

}  // namespace hrb::form
