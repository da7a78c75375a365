/*
 * Runs the program's screens without a display inside a temporary folder and turns a test's steps
 * into calls on the form runtime. The constructor sets up process-wide state (current folder,
 * clock source, program starter, screen printer, print assignments) and the destructor undoes it,
 * so two harnesses must not be alive at once. Input goes from Harness to the runtime; boxes and
 * dialogs the program raises come back through Host, which takes queued answers and counts the
 * asks that had none. What the program did is then read back from the controls, the runtime's
 * trace, the recorded starts and the captured print output.
 */
#include "runtime/testing/harness.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/files/file.h"
#include "runtime/platform/environment.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::testing {
namespace fs = std::filesystem;
namespace {

// Works on bytes, which is sound in UTF-8 because no byte of a multi-byte character equals a space
// or a NUL. NULs are dropped at the end but not at the front, and a full-width space stays.
std::string trim_utf8(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string box_desc(const form::MessageBoxRequest& r) {
  return "\"" + to_utf8(r.title) + "\" \"" + to_utf8(r.text) + "\" style=" + std::to_string(r.style);
}

// Boxes and dialogs that came with no answer queued (each already a failure of the test) after
// which the test stops: a program that asks again after every answer would never end, and would
// fill the memory with its failures.
constexpr int kUnexpectedAsks = 5;
// The same box or dialog, with nothing queued, this many times in a row within one action of the
// user stops the test whoever answers it.
constexpr int kAskedAgain = 10;
// Asks after the stop (a program that caught it and asked again, or one that asks while the stop
// unwinds) after which the test program ends.
constexpr int kAsksAfterTheStop = 100;

}  // namespace

// The host with a way out of a program that asks again and again.
class Harness::Host final : public form::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // Null until the runtime exists and again while it is torn down; asked() then counts under
  // action 0.
  const form::Runtime* rt = nullptr;   // whose actions a run of the same box is counted in
  // Raised by the callbacks the Harness constructor installs, so a test that replaces
  // on_unexpected_box leaves just the run of equal boxes to stop it. It is never set back: once
  // the limit is reached, even an ask with a queued answer stops the test.
  int unexpected = 0;                  // boxes and dialogs the harness's own answers failed

  int message_box(const form::MessageBoxRequest& r) override {
    // Read before the base call, which may take the answer off the queue; afterwards a box that
    // used the last one would look unanswered. asked() comes after the call so that it sees what
    // the callbacks added to `unexpected`.
    const bool unanswered = pending_answers() == 0;
    const int answer = HeadlessHost::message_box(r);
    asked("box " + box_desc(r), unanswered);
    return answer;
  }
  form::FileDialogResult file_dialog(const form::FileDialogRequest& r) override {
    const bool unanswered = pending_dialogs() == 0;
    form::FileDialogResult result = HeadlessHost::file_dialog(r);
    asked("file dialog \"" + to_utf8(r.title) + "\"", unanswered);
    return result;
  }

 private:
  // Decides after each ask whether the test must stop: returns quietly, throws out of the
  // program's run, or in the end terminates the process.
  void asked(const std::string& what, bool unanswered) {
    if (!unanswered) {
      // A queued answer breaks the run: `what` is never empty, so the next unanswered ask cannot
      // equal the cleared text and counts as 1.
      last_.clear();
    } else {
      const std::uint64_t action = rt ? rt->input_unit() : 0;
      // Example: the same box unanswered in one action gives 1, 2, ... 10, and the tenth stops the
      // test. Another text or a new action number starts again at 1.
      again_ = what == last_ && action == last_action_ ? again_ + 1 : 1;
      last_ = what;
      last_action_ = action;
    }
    std::string why;
    if (unexpected >= kUnexpectedAsks)
      why = std::to_string(unexpected) + " boxes and dialogs came with no answer queued for them (or a wrong one), the last: " + what;
    else if (unanswered && again_ >= kAskedAgain)
      why = "the " + what + " came " + std::to_string(again_) +
            " times in a row in one action with no answer queued: the program asks it again after each answer";
    if (why.empty()) return;
    why = "the harness stops the test: " + why;
    // The ask that first stops the test counts as 1, so with a limit of 100 the 101st ends the
    // process.
    if (++after_the_stop_ > kAsksAfterTheStop) {
      std::fprintf(stderr, "%s; the program went on asking after the test was stopped, the test program ends\n", why.c_str());
      // _Exit runs no destructors and need not flush streams, so the test output still buffered is
      // written out first.
      std::fflush(nullptr);
      std::_Exit(1);
    }
    // While another exception unwinds, a second one leaving a destructor would call
    // std::terminate; the ask then simply gets its answer and unwinding goes on. Inside a catch
    // block the count is 0 again, so a program that caught the stop and asks once more is stopped
    // anew.
    if (std::uncaught_exceptions() == 0) throw std::runtime_error(why);
  }

  std::string last_;
  std::uint64_t last_action_ = 0;
  int again_ = 0;
  int after_the_stop_ = 0;
};

// Keeps every screen image printed, and hands it on to the print layer.
struct Harness::Printer : form::ScreenPrinter {
  std::vector<form::ScreenImage> images;
  int begin(const std::string& heading) override { return form::default_screen_printer()->begin(heading); }
  int print(const form::ScreenImage& image) override {
    // Kept before it is handed on, so the image is there for the test even when the print layer
    // returns an error.
    images.push_back(form::held(image));
    return form::default_screen_printer()->print(image);
  }
  int end() override { return form::default_screen_printer()->end(); }
};

// Returns 0 for success in both modes. With mkinstall the status is that of the tool; without it,
// folders that already exist are no error.
int make_installation(const fs::path& dir, bool use_mkinstall) {
  fs::path tool = platform::program_folder() / "mkinstall";
  if (use_mkinstall) {
    // A build without its installer is broken: the test fails rather than run on less.
    if (!fs::exists(tool) || ::access(tool.c_str(), X_OK) != 0) return -1;
    return platform::run_and_wait(tool.string(), {"--data-only", dir.string()});
  }
  std::error_code ec;
  fs::create_directories(dir / "DATA", ec);
  return ec ? -1 : 0;
}

Harness::Harness(HarnessOptions options) : options_(options), clock_(options.start) {
#ifdef HRB_PROGRAM_DIR
  // Must come before make_installation, which looks for mkinstall in the program folder.
  platform::set_program_folder(HRB_PROGRAM_DIR);
#endif
  fs::path base = fs::temp_directory_path();
  // mkdtemp replaces the six X in place, so the string afterwards holds the name of the folder it
  // made, and that becomes dir_.
  std::string tmpl = (base / "hrb-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a test folder under " + base.string());
  dir_ = tmpl;
  // A failed build is recorded without leaving the constructor: the rest is still set up, and the
  // test runs on, already marked as failed.
  if (make_installation(dir_, options.mkinstall) != 0) ADD_FAILURE() << "building the installation in " << dir_ << " with "
                                                        << (platform::program_folder() / "mkinstall") << " failed";
  old_cwd_ = fs::current_path();
  fs::current_path(dir_);
  shared::reset_for_tests();   // each test starts as a new process would
  platform::set_clock_source(&clock_);
  // Nothing is launched: the start is recorded in UTF-8 and the program gets start_result_. That
  // is read at the moment of the call, so set_start_result affects the starts that follow it. The
  // closure holds `this`, hence its removal in the destructor.
  platform::set_program_starter([this](const std::string& p, const std::vector<std::string>& a, platform::Window w) {
    StartedProgram s{to_utf8(p), {}, w};
    for (const std::string& x : a) s.args.push_back(to_utf8(x));
    started_.push_back(std::move(s));
    return start_result_;
  });
  printer_ = std::make_unique<Printer>();
  form::set_screen_printer(printer_.get());
  // Every job is kept in memory, whatever PRINT.SET says.
  print::set_installation(dir_);
  print::AssignmentMap capture;
  capture.set_default(print::Destination{});
  print::set_assignment_map(capture);
  // The captured jobs belong to the print layer, not to this object, so those of an earlier
  // harness are dropped here.
  print::clear_captured();

  host_ = std::make_unique<Host>(clock_);
  host_->set_display_size(options.display);
  // The callbacks are stored in the host they point to, so the plain pointer does not outlive its
  // target.
  Host* host = host_.get();
  host_->on_unexpected_box = [host](const form::MessageBoxRequest& r) {
    ++host->unexpected;
    ADD_FAILURE() << "unexpected message box " << box_desc(r);
    return r.default_answer();
  };
  // An answer that is none of the box's buttons counts toward the same limit as a missing one,
  // although asked() sees it as answered because the queue was not empty.
  host_->on_bad_answer = [host](const form::MessageBoxRequest& r, int answer) {
    ++host->unexpected;
    ADD_FAILURE() << "answer " << form::answer_name(answer) << " is no button of the box " << box_desc(r);
    return r.default_answer();
  };
  host_->on_unexpected_dialog = [host](const form::FileDialogRequest& r) {
    ++host->unexpected;
    ADD_FAILURE() << "unexpected file dialog \"" << to_utf8(r.title) << "\"";
    return form::FileDialogResult{2, {}};
  };
  rt_ = std::make_unique<form::Runtime>(*host_);
  // The runtime is built on the host, so the host can learn of the runtime only afterwards.
  host_->rt = rt_.get();
  if (options.load_program) rt_->registry().load_program_entry();
}

// Left-over answers are checked first, while the host still exists: one that was never asked for
// means that an expected box or dialog did not come up.
Harness::~Harness() {
  if (host_->pending_answers() > 0)
    ADD_FAILURE() << host_->pending_answers() << " message-box answer(s) queued but never asked for";
  if (host_->pending_dialogs() > 0)
    ADD_FAILURE() << host_->pending_dialogs() << " file-dialog answer(s) queued but never asked for";
  // Cleared before the runtime goes, so that a box raised during its teardown does not ask a
  // half-destroyed runtime for its action number. The runtime then goes before the host it refers
  // to.
  if (host_) host_->rt = nullptr;
  rt_.reset();
  host_.reset();
  // Pending commits are finished while the folder still exists. A fault the test left set may make
  // this fail, which is accepted; the faults are cleared next so that the following test starts
  // without them.
  files::ignore(files::commit_all(), "a test may leave a commit fault set");
  files::clear_faults();
  // The hooks point at printer_, clock_ and this object, whose members are destroyed after this
  // body, so they are taken out here.
  form::set_screen_printer(nullptr);
  print::set_assignment_map(std::nullopt);
  platform::set_program_starter({});
  platform::set_clock_source(nullptr);
  std::error_code ec;
  // The folder is left before it is removed. The error_code forms are used because an exception
  // leaving a destructor would end the test program.
  fs::current_path(old_cwd_, ec);
  const char* keep = std::getenv("HRB_KEEP_TEST_DIR");
  if (!options_.keep_dir && !(keep && std::string(keep) == "1")) fs::remove_all(dir_, ec);
}

form::HeadlessHost& Harness::host() { return *host_; }
int Harness::beeps() const { return host_->beeps(); }

// ---- screens

void Harness::add_screen(std::string_view library, std::string_view name, std::function<form::FormDef()> form,
                         std::function<void(ScratchScreen&)> bind) {
  // Holds copies of both functions, as screens are made after this call has returned. form() runs
  // for each screen made, so opening one twice gives two separate definitions.
  form::ScreenFactory f = [form, bind](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<ScratchScreen>(rt, form(), bind);
  };
  if (library.empty()) registry().add_program_screen(name, std::move(f));
  else registry().add_library_screen(library, name, std::move(f));
}

std::string Harness::bytes(std::string_view relative_utf8) const {
  std::ifstream in(path(relative_utf8), std::ios::binary);
  // A file that cannot be opened gives an empty string, the same as an empty file; exists() tells
  // them apart.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> Harness::folder_bytes(std::string_view relative_utf8) const {
  std::map<std::string, std::string> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(path(relative_utf8)))
    if (e.is_regular_file()) {
      // Keys are relative to the installation, not to the folder asked for: for "DATA" they read
      // like "DATA/X.DAT". bytes() and put_bytes() therefore take them as they are. Empty folders
      // leave no entry.
      const std::string rel = fs::relative(e.path(), dir_).string();
      out[rel] = bytes(rel);
    }
  return out;
}

void Harness::put_folder_bytes(std::string_view relative_utf8, const std::map<std::string, std::string>& files) const {
  // Gathered first and removed afterwards, since removing entries during the walk could disturb
  // the iterator. Folders themselves are neither removed nor created.
  std::vector<fs::path> others;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(path(relative_utf8)))
    if (!e.is_directory() && !files.count(fs::relative(e.path(), dir_).string())) others.push_back(e.path());
  for (const fs::path& p : others) fs::remove(p);
  for (const auto& [name, bytes] : files) put_bytes(name, bytes);
}

void Harness::put_bytes(std::string_view relative_utf8, std::string_view bytes) const {
  std::ofstream out(path(relative_utf8), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int Harness::open(std::string_view library, std::string_view screen) {
  return rt_->open_screen(rt_->active_screen(), sj(library), sj(screen));
}

int Harness::open_program_screen(std::string_view screen) {
  return rt_->open_program_screen(rt_->active_screen(), sj(screen));
}

int Harness::start() { return rt_->start(); }

form::Screen& Harness::active() {
  form::Screen* s = rt_->active_screen();
  if (!s) throw std::runtime_error("no screen is active");
  return *s;
}

form::Screen& Harness::screen(std::string_view name) {
  form::Screen* s = rt_->find_screen(name);
  if (!s) throw std::runtime_error("screen " + std::string(name) + " is not open");
  return *s;
}

bool Harness::is_open(std::string_view name) const { return rt_->find_screen(name) != nullptr; }

void Harness::frame_close(std::string_view screen_name) { rt_->frame_close(screen(screen_name)); }

// ---- input

form::Control& Harness::resolve(form::Screen& s, std::string_view name) {
  // "I-DATE(3)" has 9 characters with the bracket at 6, so substr(7, 9 - 6 - 2) gives "3" and
  // element 3 of "I-DATE" is returned. Without a bracket the whole name is looked up; text that is
  // no number between the brackets makes stoi throw.
  std::size_t open = name.find('(');
  if (open != std::string_view::npos && name.back() == ')') {
    int element = std::stoi(std::string(name.substr(open + 1, name.size() - open - 2)));
    return s.control(name.substr(0, open), element);
  }
  return s.control(name);
}

bool Harness::type(std::string_view control, std::string_view utf8) {
  form::Control& c = resolve(active(), control);
  // A control that already has the focus is not focused again, so successive calls continue in the
  // same field.
  if (!c.has_focus() && !rt_->focus_by_user(c)) {
    ADD_FAILURE() << "cannot type into " << control << ": it does not take the focus";
    return false;
  }
  // The focus was accepted but has moved on, and typing now would land in another control. This
  // returns false without failing the test, unlike a refused focus.
  if (!c.has_focus()) return false;   // its EDIT sent the focus on
  return rt_->type_text(sj(utf8));
}

bool Harness::type(std::string_view utf8) { return rt_->type_text(sj(utf8)); }

bool Harness::key(std::string_view name) {
  std::optional<form::KeyPress> k = form::parse_key(name);
  // A misspelled key name throws, so it cannot be mistaken for a key press that reached no
  // control, which returns false.
  if (!k) throw std::invalid_argument("no key " + std::string(name));
  return rt_->press_key(*k);
}

bool Harness::key(form::KeyPress k) { return rt_->press_key(k); }
bool Harness::click(std::string_view control) { return rt_->click(resolve(active(), control)); }
bool Harness::click(std::string_view control, int row, int col) { return rt_->click_cell(resolve(active(), control), row, col); }
bool Harness::dblclick(std::string_view control, int row, int col) {
  return rt_->double_click_cell(resolve(active(), control), row, col);
}
bool Harness::select(std::string_view control, int n) { return rt_->choose_item(resolve(active(), control), n); }
bool Harness::scroll(std::string_view control, int pos) { return rt_->scroll_by_user(resolve(active(), control), pos); }
bool Harness::focus(std::string_view control) { return rt_->focus_by_user(resolve(active(), control)); }

void Harness::post_key(std::string_view name) {
  // Parsed now rather than when the input is delivered, so a wrong name throws at the test's own
  // line and not in the middle of the program's run.
  std::optional<form::KeyPress> k = form::parse_key(name);
  if (!k) throw std::invalid_argument("no key " + std::string(name));
  form::KeyPress key = *k;
  host_->post_input([this, key] { rt_->press_key(key); });
}

void Harness::post(std::function<void()> input) { host_->post_input(std::move(input)); }

void Harness::answer(int answer, std::function<void()> during) { host_->queue_answer(answer, std::move(during)); }
void Harness::choose(std::string_view path_utf8, std::function<void()> during) {
  host_->queue_dialog(sj(path_utf8), std::move(during));
}
// No path at all stands for cancelling, which is distinct from choosing an empty path.
void Harness::cancel_dialog(std::function<void()> during) { host_->queue_dialog(std::nullopt, std::move(during)); }
void Harness::drop_answers() { host_->clear_answers(); }

void Harness::wait(std::int64_t ms) { host_->advance(*rt_, ms); }

void Harness::set_date(int year, int month, int day, int hour, int minute, int second) {
  clock_.set({year, month, day, hour, minute, second, 0});
}

// ---- reading

form::Control& Harness::control(std::string_view name) { return resolve(active(), name); }
form::Control& Harness::control(std::string_view screen_name, std::string_view name) {
  return resolve(screen(screen_name), name);
}

std::string Harness::shows(std::string_view control) { return trim_utf8(to_utf8(resolve(active(), control).display_text())); }

std::string Harness::cell(std::string_view grid, int row, int col) {
  return trim_utf8(to_utf8(resolve(active(), grid).cell_display(row, col)));
}

std::vector<std::string> Harness::trace_lines(bool with_events) const {
  std::vector<std::string> out;
  for (const form::TraceEntry& e : rt_->trace())
    if (with_events || e.kind != form::TraceEntry::Kind::Event) out.push_back(e.str());
  return out;
}

// Leaves out events that no procedure handled; trace_lines(true) includes them.
std::vector<std::string> Harness::events() const {
  std::vector<std::string> out;
  for (const form::TraceEntry& e : rt_->trace())
    if (e.kind == form::TraceEntry::Kind::Event && e.handled)
      out.push_back(e.screen + " " + e.control + " " + std::string(form::event_name(e.event)));
  return out;
}

// The pointers lead into the runtime's own trace, so use them before further input adds entries or
// clear_trace() empties it.
std::vector<const form::TraceEntry*> Harness::boxes() const {
  std::vector<const form::TraceEntry*> out;
  for (const form::TraceEntry& e : rt_->trace())
    if (e.kind == form::TraceEntry::Kind::Box) out.push_back(&e);
  return out;
}

std::string Harness::last_box_text() const {
  std::vector<const form::TraceEntry*> b = boxes();
  // An empty result means no box or a box without text; boxes() tells which.
  return b.empty() ? std::string() : to_utf8(b.back()->text);
}

const std::vector<form::ScreenImage>& Harness::printed_screens() const { return printer_->images; }

const std::vector<print::Job>& Harness::print_jobs() const { return print::captured(); }

}  // namespace hrb::testing
