// winnr-drive [--qt | --qt-events] [--dir INSTALLATION] [--installed] [--date YYYYMMDD] [--display WxH] [--pdf DIR]
//             SCRIPT
//
// Runs the program (its start controller and every module library) on an installation,
// headless, from a scenario script, and prints a transcript on standard output.  --qt shows the
// screens with the Qt front end while the script's input goes straight to the screens' model;
// --qt-events shows them so too and sends the script's keys, typing and clicks as Qt events to
// the widgets, the way a person's input goes.  The transcript is the same in all three.
//
// --display WxH is the display the screens see (1024x768 by default): the width the screens
// fit themselves to, and the display the Qt front end places their windows on, less a task bar
// of form_qt::kTaskbarHeight pixels at its bottom.
//
// Module libraries come from the runner's own folder, or with --installed from the installation
// folder where it holds them (the edition mkinstall put there), the others (the scenarios' seed
// screens) still from the runner's folder.
//
// Print jobs go to the print layer's capture, and the transcript lists their records.  With
// --pdf DIR each job is also drawn into a PDF in DIR as the program would print it: with the
// options of the destination that the installation's PRINT.SET gives its assignment (a printer's
// overlay and offset, a PDF, the preview), into DIR/NNN-FORM.pdf (NNN: the job's number in the
// run, FORM: its first form).  A job that PRINT.SET keeps in memory or names badly gets no PDF.
// Standard error says which file each job went to.
//
// Each line of the script runs as soon as it is read, so a script can be fed live on standard
// input (SCRIPT "-") and the process killed between two lines.  At the end it exits leaving the
// files as the running program has them; only `quit` closes the screens.
//
// The commands of a script, one a line (blank lines and lines starting with # are skipped) are
// the text of kCommands below; `winnr-drive --help` prints them.
//
// Exit status: 0 when every expect held, 1 at the first failure (stderr says which line), 2 for
// a script error.  A box or dialog that the program asks again after every answer, with nothing
// queued for it, is a failure too: the tenth time in a row within one line stops the run.
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/form-qt/drive_seam.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen_print.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/environment.h"
#include "runtime/print/paginate.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::drive {
namespace {

namespace fs = std::filesystem;

struct Stop {
  int status;
  std::string message;
};

[[noreturn]] void script_error(const std::string& m) { throw Stop{2, m}; }
[[noreturn]] void failure(const std::string& m) { throw Stop{1, m}; }

std::string trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// The next word of `rest`, which loses it.
std::string word(std::string& rest) {
  rest = trim(rest);
  std::size_t end = rest.find_first_of(" \t");
  std::string w = rest.substr(0, end);
  rest = end == std::string::npos ? std::string() : trim(rest.substr(end));
  return w;
}

// The text of a command: the rest of the line; "..." keeps blanks at its ends.
std::string text_arg(const std::string& rest) {
  std::string t = trim(rest);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

int number(const std::string& s, const char* what) {
  try {
    std::size_t used = 0;
    int n = std::stoi(s, &used);
    if (used == s.size()) return n;
  } catch (...) {
  }
  script_error(std::string(what) + " must be a number: \"" + s + "\"");
}

// A control's text as the transcript shows it: UTF-8, blanks at both ends dropped, line breaks
// (CR LF, CR, LF) written as "\n".
std::string utf8_trim(const std::string& cp932) {
  std::string u = trim(to_utf8(std::string(text::rtrim(cp932))));
  std::string out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    if (u[i] == '\r' || u[i] == '\n') {
      out += "\\n";
      if (u[i] == '\r' && i + 1 < u.size() && u[i + 1] == '\n') ++i;
    } else {
      out += u[i];
    }
  }
  return out;
}

// A control named in the script: NAME, NAME(n) for an array element, NAME[r,c] for a grid cell.
struct Ref {
  form::Control* control = nullptr;
  int row = -1, col = -1;
};

class Driver {
 public:
  Driver(form::HeadlessHost& host, bool qt_events, fs::path pdf_dir, bool installed)
      : host_(host), rt_(host), qt_events_(qt_events), pdf_dir_(std::move(pdf_dir)) {
    if (installed) rt_.registry().set_first_folder(fs::current_path());
    rt_.set_trace_enabled(false);
    rt_.set_trace_listener([this](const form::TraceEntry& e) { on_trace(e); });
    host_.on_bad_answer = [this](const form::MessageBoxRequest& r, int answer) {
      bad_answer_ = "the answer " + form::answer_name(answer) + " is none of the buttons of the box \"" +
                    to_utf8(r.text) + "\"";
      return r.default_answer();
    };
    rt_.registry().load_program_entry();
    print::AssignmentMap capture;
    capture.set_default(print::Destination{});
    print::set_assignment_map(capture);
    print::clear_captured();
  }

  int run(std::istream& in) {
    std::string line;
    int n = 0;
    try {
      while (std::getline(in, line)) {
        ++n;
        line_ = n;
        run_line(line);
        flush_prints();
        std::cout.flush();
        if (!bad_answer_.empty()) failure(bad_answer_);
      }
    } catch (const Stop& s) {
      flush_prints();
      std::cout.flush();
      std::cerr << "winnr-drive: line " << n << ": " << s.message << "\n";
      return s.status;
    } catch (const std::exception& e) {
      flush_prints();
      std::cout.flush();
      std::cerr << "winnr-drive: line " << n << ": the program failed: " << e.what() << "\n";
      return 1;
    }
    if (host_.pending_answers() > 0 || host_.pending_dialogs() > 0)
      std::cerr << "winnr-drive: answers queued but never asked for: " << host_.pending_answers() << " box(es), "
                << host_.pending_dialogs() << " dialog(s)\n";
    if (host_.pending_input() > 0)
      std::cerr << "winnr-drive: keys posted but never let through by a running command: " << host_.pending_input() << "\n";
    return 0;
  }

 private:
  void out(const std::string& s) { std::cout << s << "\n"; }

  // ---- the script's input: straight into the model, or (--qt-events) as Qt events on the
  // widgets.  Each says whether the input was taken.
  bool send(hrb_drive_input::Kind kind, form::Control& c, int row = 0, int col = 0, int item = 0) {
    hrb_drive_input in;
    in.kind = kind;
    in.control = &c;
    in.row = row;
    in.col = col;
    in.item = item;
    return hrb_drive_qt_input(&host_, &in) != 0;
  }
  bool input_key(form::KeyPress k) {
    if (!qt_events_) return rt_.press_key(k);
    hrb_drive_input in;
    in.key = k;
    return hrb_drive_qt_input(&host_, &in) != 0;
  }
  bool input_text(const std::string& cp932) {
    if (!qt_events_) return rt_.type_text(cp932);
    hrb_drive_input in;
    in.kind = hrb_drive_input::Text;
    in.text = cp932.c_str();
    return hrb_drive_qt_input(&host_, &in) != 0;
  }
  // A click into an entry control.  Through Qt the click is sent when the control's widget can
  // be reached; the model then takes the focus or keeps it where it is.
  bool input_focus(form::Control& c) {
    if (!qt_events_) return rt_.focus_by_user(c);
    return send(hrb_drive_input::Focus, c) && (c.has_focus() || !c.display_only());
  }
  bool input_click(form::Control& c) {
    if (!qt_events_) return rt_.click(c);
    using K = form::ControlKind;
    switch (c.kind()) {
      case K::Button: case K::ImageButton: case K::CheckBox: case K::OptionButton: case K::FunctionKey:
      case K::Label: case K::Picture: case K::MenuItem:
        return send(hrb_drive_input::Click, c);
      case K::Grid:     // the current cell
        return send(hrb_drive_input::ClickCell, c, std::max(0, c.current_row()), std::max(0, c.current_col()));
      default:          // an entry control: the click gives it the focus
        return send(hrb_drive_input::Focus, c);
    }
  }
  bool input_click_cell(form::Control& grid, int row, int col, bool dbl) {
    if (!qt_events_) return dbl ? rt_.double_click_cell(grid, row, col) : rt_.click_cell(grid, row, col);
    return send(dbl ? hrb_drive_input::DoubleClickCell : hrb_drive_input::ClickCell, grid, row, col);
  }
  bool input_choose(form::Control& c, int n) {
    if (!qt_events_) return rt_.choose_item(c, n);
    return send(hrb_drive_input::Choose, c, 0, 0, n);
  }

  void on_trace(const form::TraceEntry& e) {
    using K = form::TraceEntry::Kind;
    if (e.kind == K::Event || e.kind == K::Beep) return;
    if (e.kind == K::Box) last_box_ = e.text;
    flush_prints();
    out(e.str());
    if (e.kind == K::Box || e.kind == K::Dialog) asked(e);
  }

  // A box or dialog that the program asks again after every answer (a check for a medium asks
  // until one is put in) would never let a script line end: the same one, with nothing queued,
  // kAskedAgain times in a row within one line of the script stops the run.  The stop comes from
  // inside the program's loop, through the Qt front end too, so the runner ends there.
  void asked(const form::TraceEntry& e) {
    constexpr int kAskedAgain = 10;
    const std::string what = e.screen + " " + e.str();
    if (!e.defaulted) {
      again_ = 0;
      return;
    }
    again_ = what == last_ask_ && line_ == last_ask_line_ ? again_ + 1 : 1;
    last_ask_ = what;
    last_ask_line_ = line_;
    if (again_ < kAskedAgain) return;
    std::cout.flush();
    std::cerr << "winnr-drive: line " << line_ << ": the " << (e.kind == form::TraceEntry::Kind::Box ? "box" : "dialog") << " \""
              << to_utf8(e.kind == form::TraceEntry::Kind::Box ? e.text : e.title) << "\" came " << again_
              << " times in a row with nothing queued to answer it: the program asks it again after each answer\n";
    std::cerr.flush();
    std::_Exit(1);
  }

  void flush_prints() {
    const std::vector<print::Job>& jobs = print::captured();
    for (; printed_ < jobs.size(); ++printed_) {
      const print::Job& j = jobs[printed_];
      if (j.grid) out("print " + j.assignment + " grid " + std::to_string(j.grid->rows.size()) + " rows");
      std::vector<std::pair<std::string, int>> groups;
      for (const print::PrintRecord& r : j.records) {
        std::string key = r.form + "/" + r.group;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) groups.emplace_back(key, 1);
        else ++it->second;
      }
      for (const auto& [key, count] : groups)
        out("print " + j.assignment + " " + key + " " + std::to_string(count) + (count == 1 ? " record" : " records"));
      if (!pdf_dir_.empty()) write_pdf(j, printed_ + 1);
    }
  }

  // --pdf: the job drawn as the program would print it (see the top of this file).
  void write_pdf(const print::Job& j, std::size_t n) {
    print::Destination d = print::configured_destination(j.assignment);
    std::string what = "winnr-drive: print job " + std::to_string(n) + " (" + j.assignment + ", " +
                       std::string(print::dest_kind_name(d.kind)) + ")";
    if (!d.error.empty()) {
      std::cerr << what << ": no PDF, the program fails it: PRINT.SET: " << d.error << "\n";
      return;
    }
    if (d.kind == print::DestKind::Capture) {
      std::cerr << what << ": no PDF, PRINT.SET keeps it in memory\n";
      return;
    }
    char num[16];
    std::snprintf(num, sizeof num, "%03zu-", n);
    fs::path file = pdf_dir_ / (num + print::file_name_form(j) + ".pdf");
    print::Document doc = print::paginate(j, print::layouts());
    for (const std::string& w : doc.warnings) std::cerr << what << ": " << w << "\n";
    // A job that was opened and closed without a record (a report that found nothing) has no
    // page to draw; that is not a failure of the run.
    if (doc.pages.empty()) {
      std::cerr << what << ": no PDF, the job has no page\n";
      return;
    }
    if (std::string err = print::qt::write_pdf(doc, file, d); !err.empty()) failure("--pdf: " + err);
    std::cerr << what << ": " << file.string() << ", " << doc.pages.size() << (doc.pages.size() == 1 ? " page\n" : " pages\n");
  }

  form::Screen& active() {
    form::Screen* s = rt_.active_screen();
    if (!s) failure("no screen is active");
    return *s;
  }

  Ref resolve(const std::string& name) {
    form::Screen& s = active();
    Ref r;
    std::string base = name;
    int element = 0;
    std::size_t open = name.find_first_of("([");
    if (open != std::string::npos) {
      base = name.substr(0, open);
      char close = name[open] == '(' ? ')' : ']';
      if (name.back() != close) script_error("bad control name " + name);
      std::string inside = name.substr(open + 1, name.size() - open - 2);
      if (close == ')') {
        element = number(inside, "an array element");
      } else {
        std::size_t comma = inside.find(',');
        if (comma == std::string::npos) script_error("a grid cell is NAME[ROW,COL]: " + name);
        r.row = number(trim(inside.substr(0, comma)), "a row");
        r.col = number(trim(inside.substr(comma + 1)), "a column");
      }
    }
    r.control = s.find(sj(base), element);
    if (!r.control) failure("screen " + s.name() + " has no control " + name);
    if (r.row >= 0 && r.control->kind() != form::ControlKind::Grid) failure(name + " is no grid");
    if (r.row >= 0 && (r.row > r.control->rows() || r.col > r.control->cols()))
      failure(name + ": the grid has " + std::to_string(r.control->rows()) + " rows and " +
              std::to_string(r.control->cols()) + " columns");
    return r;
  }

  std::string shows(const Ref& r) {
    if (r.row >= 0) return utf8_trim(r.control->cell_display(r.row, r.col));
    return utf8_trim(r.control->display_text());
  }

  static std::string quoted(const std::string& utf8) { return "\"" + utf8 + "\""; }

  std::string describe(form::Control& c) {
    using K = form::ControlKind;
    std::string s = c.label() + " " + std::string(form::kind_name(c.kind()));
    if (c.kind() == K::FunctionKey && c.key()) s += " " + form::key_name(*c.key());
    switch (c.kind()) {
      case K::Grid:
        s += " rows=" + std::to_string(c.rows()) + " cols=" + std::to_string(c.cols()) + " current=" +
             std::to_string(c.current_row()) + "," + std::to_string(c.current_col()) + " top=" + std::to_string(c.top_row());
        break;
      case K::ScrollBar:
        s += " pos=" + std::to_string(c.scroll_pos()) + " range=" + std::to_string(c.scroll_min()) + ".." +
             std::to_string(c.scroll_max());
        break;
      case K::Timer:
        s += std::string(c.active() ? " on " : " off ") + std::to_string(c.interval()) + "ms";
        break;
      case K::Combo:
      case K::List:
        s += " " + quoted(utf8_trim(c.display_text())) + " item=" + std::to_string(c.selected()) + "/" +
             std::to_string(c.item_count());
        break;
      case K::Rectangle:
      case K::Print:
        break;
      default:
        s += " " + quoted(utf8_trim(c.display_text()));
        break;
    }
    if (!c.enabled()) s += " disabled";
    if (!c.visible()) s += " hidden";
    if (c.display_only()) s += " display-only";
    if (c.has_focus()) s += " focus";
    if (c.kind() == K::Grid) {
      int last = std::min(c.rows(), c.top_row() + c.visible_rows() - 1);
      std::vector<int> rows{0};
      for (int r = c.top_row(); r <= last; ++r) rows.push_back(r);
      for (int r : rows) {
        s += "\n  " + std::to_string(r) + ":";
        for (int col = 0; col <= c.cols(); ++col) s += (col ? " | " : " ") + utf8_trim(c.cell_display(r, col));
      }
    }
    if (c.kind() == K::List)
      for (int i = 1; i <= c.item_count(); ++i) s += "\n  " + std::to_string(i) + ": " + utf8_trim(c.item(i));
    return s;
  }

  void run_line(const std::string& raw) {
    std::string rest = trim(raw);
    if (rest.empty() || rest[0] == '#') return;
    std::string cmd = word(rest);
    if (cmd == "start") {
      // The words after it are the program's arguments, as on its command line.
      std::vector<std::string> args;
      for (std::string w = word(rest); !w.empty(); w = word(rest)) args.push_back(sj(w));
      rt_.registry().set_start_arguments(std::move(args));
      int r = rt_.start();
      if (r == -3) script_error("start: the program has no start screen (its screens library is not linked in)");
      if (r < 0) failure("start: the start screen " + rt_.registry().start_screen() + " could not be opened");
    } else if (cmd == "open") {
      std::string lib = word(rest), screen = word(rest);
      if (lib.empty() || screen.empty()) script_error("open LIB SCREEN");
      rt_.open_screen(rt_.active_screen(), sj(lib), sj(screen));
    } else if (cmd == "type") {
      std::string name = word(rest);
      if (name.empty()) script_error("type CONTROL TEXT");
      Ref r = resolve(name);
      // A grid cell named: the user clicks it first, then types into it.
      if (r.row >= 0 && !input_click_cell(*r.control, r.row, r.col, false))
        failure("type: " + name + " cannot be clicked");
      if (!r.control->has_focus() && !input_focus(*r.control))
        failure("type: " + name + " does not take the focus (disabled, hidden or display-only)");
      if (r.control->has_focus()) input_text(sj(text_arg(rest)));
    } else if (cmd == "key") {
      std::string k = word(rest);
      std::optional<form::KeyPress> key = form::parse_key(k);
      if (!key || !rest.empty()) script_error("key: no key \"" + k + rest + "\"");
      input_key(*key);
    } else if (cmd == "post" && rest.rfind("snap ", 0) == 0) {
      // Pictures of a command still running, one at each of its next pumps.
      word(rest);
      std::string file = text_arg(rest);
      if (file.empty()) script_error("post snap FILE.png");
      posted_snaps_.push_back(file);
      if (posted_snaps_.size() == 1) host_.post_input([this] { posted_snap(); });
    } else if (cmd == "post") {
      std::string k = word(rest);
      std::optional<form::KeyPress> key = form::parse_key(k);
      if (!key || !rest.empty()) script_error("post: no key \"" + k + rest + "\"");
      form::KeyPress pressed = *key;
      host_.post_input([this, pressed] { input_key(pressed); });
    } else if (cmd == "click" || cmd == "dblclick") {
      std::string name = word(rest);
      if (name.empty()) script_error(cmd + " CONTROL [ROW COL]");
      Ref r = resolve(name);
      bool done;
      if (!rest.empty() || cmd == "dblclick") {
        int row = number(word(rest), "ROW"), col = number(word(rest), "COL");
        if (r.control->kind() != form::ControlKind::Grid) failure(name + " is no grid");
        done = input_click_cell(*r.control, row, col, cmd == "dblclick");
      } else {
        done = input_click(*r.control);
      }
      if (!done) std::cerr << "winnr-drive: line " << line_ << ": " << cmd << " " << name << " did nothing\n";
    } else if (cmd == "select") {
      std::string name = word(rest);
      int n = number(word(rest), "N");
      Ref r = resolve(name);
      if (!input_choose(*r.control, n)) failure("select: " + name + " has no item " + std::to_string(n) + " to choose");
    } else if (cmd == "answer") {
      std::string a = word(rest);
      static const std::map<std::string, int> answers = {{"OK", 1}, {"CANCEL", 2}, {"YES", 6}, {"NO", 7}};
      auto it = answers.find(a);
      if (it == answers.end() || !rest.empty()) script_error("answer OK|CANCEL|YES|NO");
      host_.queue_answer(it->second);
    } else if (cmd == "choose") {
      std::string p = text_arg(rest);
      if (p.empty()) script_error("choose PATH|CANCEL");
      host_.queue_dialog(p == "CANCEL" ? std::nullopt : std::optional<std::string>(sj(p)));
    } else if (cmd == "wait") {
      int ms = number(word(rest), "MS");
      host_.advance(rt_, ms);
    } else if (cmd == "expect-screen") {
      std::string want = word(rest);
      form::Screen* s = rt_.active_screen();
      std::string have = s ? s->name() : "(none)";
      if (have != want) failure("expect-screen: the active screen is " + have + ", not " + want);
    } else if (cmd == "expect-box") {
      std::string want = text_arg(rest);
      std::string have = to_utf8(last_box_);
      std::string flat;
      for (char c : have)
        if (c != '\r' && c != '\n') flat += c;
      if (have.find(want) == std::string::npos && flat.find(want) == std::string::npos)
        failure("expect-box: the last box says \"" + have + "\", not \"" + want + "\"");
    } else if (cmd == "expect") {
      std::string name = word(rest);
      if (name.empty()) script_error("expect CONTROL TEXT");
      Ref r = resolve(name);
      std::string want = text_arg(rest), have = shows(r);
      if (have != want) failure("expect " + name + ": it shows \"" + have + "\", not \"" + want + "\"");
    } else if (cmd == "show") {
      std::string name = word(rest);
      Ref r = resolve(name);
      if (r.row >= 0) out(name + " " + quoted(shows(r)));
      else out(describe(*r.control));
    } else if (cmd == "dump") {
      form::Screen& s = active();
      std::string head = "screen " + s.name() + " " + quoted(utf8_trim(s.caption()));
      if (!s.enabled()) head += " disabled";
      out(head);
      for (form::Control* c : s.controls()) {
        if (c->kind() == form::ControlKind::Screen || !c->visible() || c->kind() == form::ControlKind::Timer ||
            c->kind() == form::ControlKind::Print)
          continue;
        std::string d = describe(*c);
        std::string indented = "  ";
        for (char ch : d) {
          indented += ch;
          if (ch == '\n') indented += "  ";
        }
        out(indented);
      }
    } else if (cmd == "snap") {
      std::string file = text_arg(rest);
      if (file.empty()) script_error("snap FILE.png");
      if (hrb_drive_snapshot(&active(), file.c_str()) != 0) failure("snap: " + file + " could not be written");
    } else if (cmd == "quit") {
      rt_.quit();
    } else {
      script_error("unknown command \"" + cmd + "\"");
    }
  }

  void posted_snap() {
    if (posted_snaps_.empty()) return;
    const std::string file = posted_snaps_.front();
    posted_snaps_.erase(posted_snaps_.begin());
    if (hrb_drive_snapshot(&active(), file.c_str()) != 0) failure("snap: " + file + " could not be written");
    if (!posted_snaps_.empty()) host_.post_input([this] { posted_snap(); });
  }

  form::HeadlessHost& host_;
  form::Runtime rt_;
  std::vector<std::string> posted_snaps_;   // `post snap`: taken at the running command's next pumps
  bool qt_events_;   // --qt-events: the script's input as Qt events on the widgets
  fs::path pdf_dir_;  // --pdf: where each print job is drawn as a PDF
  int line_ = 0;
  std::string last_box_;
  std::string last_ask_;   // the last box or dialog answered by default, and its line
  int last_ask_line_ = 0;
  int again_ = 0;          // how many times in a row it came
  std::string bad_answer_;
  std::size_t printed_ = 0;
};

constexpr const char* kCommands =
    "commands (CONTROL is NAME, NAME(n) for element n of an array, NAME[ROW,COL] for a grid cell):\n"
    "  start [ARG ...]           open the program's start screen, the program started with\n"
    "                            the arguments given (start HRB930.DLL HRB930: that screen alone)\n"
    "  open LIB SCREEN           open a screen of a module library (LIB.DLL)\n"
    "  type CONTROL TEXT         give CONTROL the focus (a grid cell: click it) and type TEXT\n"
    "                            (\"...\" keeps end blanks)\n"
    "  key KEY                   press a key (Enter, Tab, Shift+Tab, F1..F12, Ctrl+C ...)\n"
    "  post KEY                  queue a key for the command that runs next: it arrives at the\n"
    "                            first pump of that running program (a long search lets input\n"
    "                            through), so `post F12` before `click B-OK` stops such a run\n"
    "  post snap FILE.png        a picture of the active screen at the running command's next\n"
    "                            pump (one a pump, in order: the progress of a long run)\n"
    "  click CONTROL [ROW COL]   click a control, or cell ROW COL of a grid\n"
    "  dblclick GRID ROW COL     double-click a grid cell\n"
    "  select CONTROL N          choose item N of a list or combo box\n"
    "  answer OK|CANCEL|YES|NO   the answer of the next message box\n"
    "  choose PATH|CANCEL        the file the next file dialog returns\n"
    "  wait MS                   let MS milliseconds pass (the timers run)\n"
    "  expect-screen NAME        the active screen is NAME\n"
    "  expect-box TEXT           the last message box said TEXT\n"
    "  expect CONTROL TEXT       CONTROL shows TEXT\n"
    "  show CONTROL              write the control (or cell) into the transcript\n"
    "  dump                      write the active screen's visible controls into the transcript\n"
    "  snap FILE.png             a picture of the active screen\n"
    "  quit                      close the screens, newest first\n";

int usage(bool help = false) {
  (help ? std::cout : std::cerr) << "usage: winnr-drive [--qt | --qt-events] [--dir INSTALLATION] [--installed] [--date YYYYMMDD]\n"
                                 << "                   [--display WxH] [--pdf DIR] SCRIPT|-\n"
                                 << "  --qt         show the screens with the Qt front end; input straight to the model\n"
                                 << "  --qt-events  show them so and send the input as Qt events to the widgets\n"
                                 << "  --dir        the installation folder (the current folder by default)\n"
                                 << "  --installed  module libraries from the installation folder where it has them\n"
                                 << "  --date       the day the run starts on (20240401 by default)\n"
                                 << "  --display    the display's width and height in pixels (1024x768 by default);\n"
                                 << "               the windows are placed on it less a 40-pixel task bar\n"
                                 << "  --pdf DIR    also draw each print job into DIR/NNN-FORM.pdf as the program would\n"
                                 << "               print it, by the installation's PRINT.SET (the transcript is the same)\n"
                                 << kCommands;
  return help ? 0 : 2;
}

}  // namespace
}  // namespace hrb::drive

int main(int argc, char** argv) {
  using namespace hrb;
  bool qt = false, qt_events = false, installed = false;
  std::string dir, script, date, display;
  std::filesystem::path pdf_dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") return drive::usage(true);
    else if (a == "--qt") qt = true;
    else if (a == "--qt-events") qt = qt_events = true;
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--installed") installed = true;
    else if (a == "--date" && i + 1 < argc) date = argv[++i];
    else if (a == "--pdf" && i + 1 < argc) pdf_dir = argv[++i];
    else if (a == "--display" && i + 1 < argc) display = argv[++i];
    else if (!a.empty() && a[0] == '-' && a != "-") return drive::usage();
    else if (script.empty()) script = a;
    else return drive::usage();
  }
  if (script.empty()) return drive::usage();

  std::ifstream file;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "winnr-drive: cannot read " << script << "\n";
      return 2;
    }
  }
  if (!pdf_dir.empty()) {
    // Named from where the runner was started, before it goes into the installation.
    std::error_code ec;
    pdf_dir = std::filesystem::absolute(pdf_dir, ec);
    std::filesystem::create_directories(pdf_dir, ec);
    if (ec || !std::filesystem::is_directory(pdf_dir)) {
      std::cerr << "winnr-drive: cannot make the PDF folder " << pdf_dir.string() << "\n";
      return 2;
    }
  }
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) {
      std::cerr << "winnr-drive: no installation folder " << dir << "\n";
      return 2;
    }
  }
  platform::DateTime start{2024, 4, 1, 9, 0, 0, 0};
  if (!date.empty()) {
    if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string::npos) return drive::usage();
    start.year = std::stoi(date.substr(0, 4));
    start.month = std::stoi(date.substr(4, 2));
    start.day = std::stoi(date.substr(6, 2));
  }
  form::Size display_size{1024, 768};
  if (!display.empty()) {
    const std::size_t x = display.find('x');
    const auto digits = [](const std::string& t) { return !t.empty() && t.size() <= 5 && t.find_first_not_of("0123456789") == std::string::npos; };
    if (x == std::string::npos || !digits(display.substr(0, x)) || !digits(display.substr(x + 1))) return drive::usage();
    display_size = {std::stoi(display.substr(0, x)), std::stoi(display.substr(x + 1))};
    if (display_size.width < 320 || display_size.height < 240 || display_size.width > 32767 || display_size.height > 32767)
      return drive::usage();
  }
  platform::VirtualClock clock(start);
  platform::set_clock_source(&clock);
  platform::set_program_starter([](const std::string&, const std::vector<std::string>&, platform::Window) { return 0; });

  std::unique_ptr<form::HeadlessHost> host;
  if (qt) {
    host.reset(hrb_drive_make_qt_host(&clock, &argc, argv));
    if (!host) {
      std::cerr << "winnr-drive: the Qt front end could not start\n";
      return 2;
    }
  } else {
    host = std::make_unique<form::HeadlessHost>(clock);
  }
  host->set_display_size(display_size);
  // PDFs are drawn with Qt: headless, on the offscreen platform.
  std::unique_ptr<QGuiApplication> gui;
  if (!pdf_dir.empty() && !QCoreApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    gui = std::make_unique<QGuiApplication>(argc, argv);
  }
  int status;
  {
    drive::Driver d(*host, qt_events, pdf_dir, installed);
    status = d.run(script == "-" ? std::cin : file);
  }
  std::cout.flush();
  platform::set_clock_source(nullptr);
  return status;
}
