// The screen-test harness: a fresh installation folder per test (the current folder while the
// test runs, as screens use relative paths), a headless run time with a virtual clock, and the
// user's hands: type, press keys, click, select, answer the next boxes and dialogs in order,
// advance the clock.  Then the test reads the controls, the trace, the data files.
//
//   testing::Harness h;
//   h.open("HRB310.DLL", "HRB310");
//   h.type("GNAME", "山田商店");
//   h.key("Enter");
//   h.answer(form::box::IdYes);            // the next box is answered Yes
//   h.key("F12");
//   EXPECT_EQ(h.shows("GNAME"), "山田商店");
//   EXPECT_THAT(h.trace_lines(), Contains("close HRB310"));
//
// Texts given to and returned by the harness are UTF-8 (converted to CP932 at the controls).
// A message box or file dialog that no answer was queued for fails the test (and is answered
// by its default button / cancelled); answers left over when the harness ends fail it too.
// A program that asks again after every answer would never end: at the fifth such box or
// dialog (or answer that is none of a box's buttons) the harness stops the test, throwing a
// std::runtime_error that names what was asked out of the run.  A test that answers the boxes
// itself (host().on_unexpected_box) is stopped so when one action of the user meets the same
// box ten times in a row with nothing queued.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen_print.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/process.h"
#include "runtime/print/job.h"

namespace hrb::testing {

struct HarnessOptions {
  // Build the installation with <program folder>/mkinstall (the test fails when it is missing);
  // false: a bare DATA folder.
  bool mkinstall = true;
  platform::DateTime start{2024, 4, 1, 9, 0, 0, 0};   // the virtual clock's start
  form::Size display{1024, 768};
  bool load_program = true;                          // register the program's screens when linked
  bool keep_dir = false;                             // keep the folder (also: HRB_KEEP_TEST_DIR=1)
};

struct StartedProgram {
  std::string program;                // UTF-8
  std::vector<std::string> args;      // UTF-8
  platform::Window window = platform::Window::Normal;
};

// A screen made up in a test: its form and its procedures given as functions.
class ScratchScreen : public form::Program {
 public:
  ScratchScreen(form::Runtime& rt, form::FormDef def, const std::function<void(ScratchScreen&)>& bind)
      : Program(rt, std::move(def)) {
    if (bind) bind(*this);
  }
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(std::string_view relative_utf8) const { return dir_ / std::filesystem::path(std::string(relative_utf8)); }
  bool exists(std::string_view relative_utf8) const { return std::filesystem::exists(path(relative_utf8)); }
  // A file of the folder as bytes, and a file replaced by bytes (a damaged file of a test).
  std::string bytes(std::string_view relative_utf8) const;
  void put_bytes(std::string_view relative_utf8, std::string_view bytes) const;
  // Every file of a folder of the installation ("DATA") and the folders below it, by its path
  // relative to the installation, as bytes: what a run that fails must leave as it was.
  std::map<std::string, std::string> folder_bytes(std::string_view relative_utf8) const;
  // The folder put back to what folder_bytes gave (no file of it open): every file written with
  // its bytes, every other file below it removed.  One installation for the runs of a
  // test that each start from the same files.
  void put_folder_bytes(std::string_view relative_utf8, const std::map<std::string, std::string>& files) const;

  form::Runtime& rt() { return *rt_; }
  form::HeadlessHost& host();
  form::Registry& registry() { return rt_->registry(); }
  platform::VirtualClock& clock() { return clock_; }

  // ---- screens
  // Registers a made-up screen under a library name (no file is loaded for that library) or,
  // with an empty library, as a screen of the program.
  void add_screen(std::string_view library, std::string_view name, std::function<form::FormDef()> form,
                  std::function<void(ScratchScreen&)> bind = {});
  // Opens a screen of a library (as "HRB310.DLL") or of the program, opened by the active
  // screen (none when no screen is open).  Returns the open's result.
  int open(std::string_view library, std::string_view screen);
  int open_program_screen(std::string_view screen);
  int start();                                    // the program's start screen
  form::Screen& active();                         // fails the test (throws) when none
  form::Screen& screen(std::string_view name);    // the newest open screen of that name
  bool is_open(std::string_view name) const;
  void frame_close(std::string_view screen_name); // the user closes the window
  void quit() { rt_->quit(); }

  // ---- input into the active screen.  Control names may name an array element: "I-DATE(3)".
  // Each returns whether the input reached a control (false: disabled, hidden, no such key).
  // type() fails the test when the control does not take the focus.
  bool type(std::string_view control, std::string_view utf8);   // focus it (EDIT), then type
  bool type(std::string_view utf8);                             // into the focused control
  bool key(std::string_view name);                              // "Enter", "F12", "Shift+F3" ...
  bool key(form::KeyPress k);
  bool click(std::string_view control);
  bool click(std::string_view control, int row, int col);       // a grid cell
  bool dblclick(std::string_view control, int row, int col);
  bool select(std::string_view control, int n);                 // item n of a list or combo
  bool scroll(std::string_view control, int pos);
  bool focus(std::string_view control);                         // a click into an entry control
  // Input that arrives while a long run is busy: given at the run's next pump().
  void post_key(std::string_view name);
  void post(std::function<void()> input);

  // ---- answers of the next boxes and dialogs, in order; `during` runs while it is up
  void answer(int answer, std::function<void()> during = {});   // form::box::IdOK, IdYes ...
  void choose(std::string_view path_utf8, std::function<void()> during = {});
  void cancel_dialog(std::function<void()> during = {});
  // The answers and dialog choices queued and not asked for dropped: for a test that sweeps a
  // fault over every position of an action, which asks its box at some positions only.
  void drop_answers();

  // ---- the clock: due timers fire in time order
  void wait(std::int64_t ms);
  void set_date(int year, int month, int day, int hour = 9, int minute = 0, int second = 0);

  // ---- reading
  form::Control& control(std::string_view name);               // of the active screen
  form::Control& control(std::string_view screen, std::string_view name);
  std::string shows(std::string_view control);                 // display text, UTF-8, trimmed
  std::string cell(std::string_view grid, int row, int col);   // cell text, UTF-8, trimmed
  // The trace: all entries, or as lines (TraceEntry::str()), with or without the events.
  const std::vector<form::TraceEntry>& trace() const { return rt_->trace(); }
  std::vector<std::string> trace_lines(bool with_events = true) const;
  std::vector<std::string> events() const;                     // "SCREEN CONTROL EVENT" of handled events
  std::vector<const form::TraceEntry*> boxes() const;
  std::string last_box_text() const;                           // UTF-8, "" when none
  void clear_trace() { rt_->clear_trace(); }
  const std::vector<StartedProgram>& started_programs() const { return started_; }
  // Screen images printed through print controls (kept here, then handed to the print layer).
  const std::vector<form::ScreenImage>& printed_screens() const;
  // The print jobs of the run (every assignment goes to the print layer's capture in tests):
  // the records written (form, group, bytes) and the grids printed.
  const std::vector<print::Job>& print_jobs() const;
  void set_start_result(int result) { start_result_ = result; } // what starting a program returns
  int beeps() const;

 private:
  form::Control& resolve(form::Screen& s, std::string_view name);

  HarnessOptions options_;
  std::filesystem::path dir_;
  std::filesystem::path old_cwd_;
  platform::VirtualClock clock_;
  class Host;
  std::unique_ptr<Host> host_;
  std::unique_ptr<form::Runtime> rt_;
  std::vector<StartedProgram> started_;
  int start_result_ = 0;
  struct Printer;
  std::unique_ptr<Printer> printer_;
};

// The installation folder builder used by the harness and the scenario runner: runs
// <program folder>/mkinstall --data-only DIR (returns its status, -1 when the build has no
// mkinstall), or without use_mkinstall makes DIR/DATA.  The program files stay in the program folder, where the loader finds them.
int make_installation(const std::filesystem::path& dir, bool use_mkinstall = true);

}  // namespace hrb::testing
