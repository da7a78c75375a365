// One conformance test over every screen of every module library of the build, and the program's
// own screens (the start controller, the menus): each module's
// screens list (hrb_add_module SCREENS, written beside the library as NAME.screens) names exactly
// the screens the library registers, and every screen, built as its program builds it (its
// control list, whatever way its table is declared), keeps the rules of a drawn form:
//  - its bindings name controls it has and events their kinds raise (the program's constructor
//    refuses any other, so building it is the check);
//  - every shown control lies inside the client area (the window less its frame, caption and menu
//    bar, as the Qt front end lays it out);
//  - every shown function key acts: a CLICK is bound to it (a key-table screen binds every key and
//    draws the ones it offers), unless it offers nothing (Control::offers_nothing: a blank key or
//    one showing only its own name, "F6", which the front end draws disabled);
//  - captions fit their controls, and a grid's column captions their columns, measured with the
//    Qt front end's own font metrics (a check or option button's caption may be drawn narrower,
//    not smaller, as the front end draws it); so do the values of entry fields whose pattern shows
//    every position ("9999", "99/99/99"), likewise narrower but not smaller;
//  - shown controls do not overlap, except frames (and disabled push buttons under a heading
//    label) around what they frame and the pairs in
//    kMayOverlap, where one shows at a time by design;
//  - every date the user can type into, a field or a grid column (a picture that writes "/" or a
//    date declared), declares what it holds (form::Date): what its parts name, so that the runtime
//    refuses a date that names no day, or that its screen completes it or takes it as a bound;
//    one with a year declares the calendar it counts in (western, or given by its program, which
//    gives it); a date typed in parts names fields declared its parts, and the keys of a date in
//    parts and of a range its keys read (form::KeyRange) are controls bound to the user's CLICK
//    or RETURN.
// Every date the run time checks, built and shown as built, is typed the table of what names no
// day of its calendar (a month 0 or 13, a day 0 or past its month, 29 February of a common year, a
// year 0 or an era year 0, a western year before the first era) and left by Enter, Tab, a
// function key and a click: each is refused with the wrong-date box, the user kept where they
// typed, the text as typed, nothing run; a date typed in parts as its day is left and at its keys
// alike.  And every key of a screen that reads a range, opened on a company's books, runs on the
// range the fields show after one of them was typed without Enter.
// Screens are built, not opened: the rules are about the form as declared, and no company is
// needed.  They are checked at their design size and once more on a common laptop's display
// (kLaptop, 1366 x 768 less a task bar), fitted as their opening fits a screen of their form's
// class (common::change_reso); there the rules above hold at the fitted size too, and each
// screen is whole within reach: the window lies in the display's available area, every shown
// control lies in what the window shows or in what its scrolling view holds, a window that
// scrolls keeps its key bar on screen below the view, and the keys of a key bar drawn narrower
// to fit across the window keep their captions whole and readable.  There the front end's window
// of the screen is drawn too: every numeric field filled with its picture's widest value shows the
// whole text the model holds (the sign and the currency sign with the digits), and so does every
// cell of a numeric grid column filled so (check_cell_figures), the cursor moved
// through every cell of every grid given the focus stays on a cell shown whole, and no grid
// scrolls sideways inside a window that scrolls sideways (two scroll bars stacked).  And every
// numeric field and every number column of a grid given a figure one digit wider than its picture
// shows it whole or as the overflow mark of its sign, never cut, and reads it back whole.
// The screens that work out figures from the books (worked_out()) are opened too, on the same
// company's books at two scales, the large a million times the small: every figure they show of
// the large books is the overflow mark, the small books' figure as many times larger, or that
// figure itself (no amount), so that a screen that cuts a balance, a total or a trend before it
// reaches its control fails.
#include <dlfcn.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/HRB964/cattle_screen.h"
#include "common/era.h"
#include "common/screen_fit.h"
#include "journal/HRB940/record_editor.h"
#include "runtime/form-qt/look.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form-qt/widgets.h"
#include "runtime/form-qt/window_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/key_range.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using form::Control;
using form::ControlKind;

struct ModuleScreens {
  std::string module;
  std::vector<std::string> listed;
  fs::path folder;       // where the library lies: the program folder, or an edition's folder in it
  std::string shown;     // the module as the messages name it ("older/HRB280" for an edition's)
};

// The screens lists beside the module libraries of the build, those of the other editions' folders
// (hrb_add_module FOLDER) too.
std::vector<ModuleScreens> modules() {
  std::vector<ModuleScreens> out;
  std::vector<fs::path> folders{HRB_PROGRAM_DIR};
  for (const auto& e : fs::directory_iterator(HRB_PROGRAM_DIR))
    if (e.is_directory() && e.path().filename() != "install-data") folders.push_back(e.path());
  for (const fs::path& folder : folders)
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".screens") continue;
      ModuleScreens m{e.path().stem().string(), {}, folder, e.path().stem().string()};
      if (folder != fs::path(HRB_PROGRAM_DIR)) m.shown = folder.filename().string() + "/" + m.module;
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) m.listed.push_back(line);
      out.push_back(std::move(m));
    }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.shown < b.shown; });
  return out;
}

// Pairs of controls that overlap by design: {screen, control, control}.
struct Overlap {
  const char* screen;
  const char* a;
  const char* b;
};
constexpr Overlap kMayOverlap[] = {
    {"HRB010", "GD-HTBL", "GD-H-SCR"},   // the history's scroll bar stands on the grid's right edge
    {"HRB010", "I-DUMMY", "I-SWNO"},     // a field that only parks the focus, under the slip number
    {"HRB070", "PF12", "JIPAGE"},        // the paging buttons are raised above the keys when it opens
};

bool may_overlap(const std::string& screen, const std::string& a, const std::string& b) {
  for (const Overlap& o : kMayOverlap)
    if (screen == o.screen && ((a == o.a && b == o.b) || (a == o.b && b == o.a))) return true;
  return false;
}

bool frame(ControlKind k) { return k == ControlKind::GroupBox || k == ControlKind::Rectangle; }

// Whether two controls overlap by more than the borders they may share: controls in rows and
// columns of a dense form stand with their frames on each other (up to 2 pixels at the design
// size, as much more as the screen was scaled by).
bool intersect(const form::Rect& a, const form::Rect& b, int shared) {
  const int w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const int h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > shared && h > shared;
}
bool inside(const form::Rect& inner, const form::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}
// A disabled push button under a label is a heading cell's frame (the import screen's column
// headings), framing the label laid inside it.
bool framing(const Control& outer, const Control& inner) {
  if (frame(outer.kind())) return inside(inner.rect(), outer.rect());
  return outer.kind() == ControlKind::Button && !outer.enabled() && inner.kind() == ControlKind::Label &&
         inside(inner.rect(), outer.rect());
}

std::string where(const form::Screen& s, const Control& c) {
  std::string n = s.name() + " " + c.name();
  if (c.element() > 0) n += "(" + std::to_string(c.element()) + ")";
  const form::Rect r = c.rect();
  return n + " {" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height) + "}";
}

// The client area as the front end lays it out: the window less its frame and caption, less the
// menu bar when there is one (at least its usual height).
form::Rect client_area(const form::Screen& s) {
  const QSize c = form_qt::client_size_of(s);
  return {0, 0, c.width(), c.height() - (s.menu_bar().empty() ? 0 : form_qt::kMenuBarHeight)};
}

form::Rect rect_of(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

QStringList caption_lines(const Control& c) {
  QString caption = form_qt::qs(c.text());
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  caption.replace('\r', '\n');
  QStringList out;
  // Leading spaces (half- or full-width) are drawn and push the text on; trailing ones show
  // nothing, so only they are left out of the measure.
  for (QString line : caption.split('\n')) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    out.push_back(line);
  }
  return out;
}

// What a control covers on the screen: where the front end draws it; for a label, the part its
// caption takes (a label's rect is often wider than its text, reaching under its neighbour).
form::Rect covered(const Control& c) {
  form::Rect r = rect_of(form_qt::drawn_rect(c));
  if (c.kind() != ControlKind::Label) return r;
  const QFontMetrics fm(form_qt::qt_font(c.font()));
  int ink = 0;
  for (const QString& line : caption_lines(c)) ink = std::max(ink, fm.horizontalAdvance(line));
  ink = std::min(ink, r.width);
  if (c.align() == form::Align::Right) r.left += r.width - ink;
  else if (c.align() == form::Align::Center) r.left += (r.width - ink) / 2;
  r.width = ink;
  return r;
}

// The text room of the front end's entry field of a size.
struct FieldRoom {
  int of(int width, int height) {
    if (!edit) edit = std::make_unique<form_qt::FieldEdit>(nullptr);
    edit->resize(std::max(1, width), std::max(1, height));
    return edit->text_room();
  }
  std::unique_ptr<form_qt::FieldEdit> edit;
};

// The width a grid shows its data columns in as the front end draws it: its box less the frame,
// the row captions and, when its rows do not all fit, the vertical scroll bar.
int grid_view_width(const Control& g) {
  static const int frame = [] { return QTableWidget().frameWidth(); }();
  static const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int inner_height = g.rect().height - 2 * frame - g.caption_height();
  const bool vertical_bar = g.rows() * g.row_height() > inner_height;
  return g.rect().width - 2 * frame - g.col_width(0) - (vertical_bar ? bar : 0);
}

// A numeric pattern that shows every position whatever the value ("9999", "99/99/99"): no zero
// suppression, no floating sign or currency.
bool fixed_width(const EditPattern& e) {
  return !e.is_text() && e.source().find_first_of("Z-+\\*") == std::string::npos;
}

// The room the front end's entry field has for its text: the box less its frame, the text
// margins and the line edit's own margin on both sides.
int field_room(const Control& c) {
  static FieldRoom room;
  return room.of(c.rect().width, c.rect().height);
}

// The room a caption has inside its control: the face of a button less its bevel, a check box or
// option button less its mark and the space after it, a group box less its title's indent (as the
// front end draws them), a label as it is.
int caption_room(const Control& c) {
  static form_qt::CheckButton check(nullptr);
  static form_qt::OptionButton option(nullptr);
  const int w = c.rect().width;
  switch (c.kind()) {
    case ControlKind::Button:
    case ControlKind::FunctionKey:
    case ControlKind::ImageButton:
      return w - 4;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      QAbstractButton& b = c.kind() == ControlKind::CheckBox ? static_cast<QAbstractButton&>(check) : option;
      b.resize(std::max(1, w), std::max(1, c.rect().height));
      return form_qt::caption_room(b);
    }
    case ControlKind::GroupBox: {
      static QGroupBox group;
      group.resize(std::max(1, w), std::max(1, c.rect().height));
      return form_qt::caption_room(group);
    }
    default:
      return w;
  }
}

// `font` drawn narrower where `room` is short for the lines, as the front end draws it
// (fit_font), but never smaller: where only a smaller font would do, `font` itself, so that the
// lines measured in it are too long for their room.
QFont narrower_only(const QFont& font, const QStringList& lines, int room) {
  const QFont narrower = form_qt::fit_font(font, lines, room);
  return narrower.pixelSize() == font.pixelSize() ? narrower : font;
}

// The font a caption is measured in: the control's; a check or option button's and a group box's
// drawn narrower where its box is short of room, as the front end draws it.
QFont caption_font(const Control& c, const QStringList& lines) {
  const QFont font = form_qt::qt_font(c.font());
  if (c.kind() != ControlKind::CheckBox && c.kind() != ControlKind::OptionButton && c.kind() != ControlKind::GroupBox)
    return font;
  return narrower_only(font, lines, caption_room(c));
}

bool has_caption(ControlKind k) {
  switch (k) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::FunctionKey:
    case ControlKind::ImageButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::GroupBox:
      return true;
    default:
      return false;
  }
}

// One rule a control breaks.
enum class Rule { Client, Key, Caption, Overlap, Reach, Value, Date };
struct Problem {
  std::string screen, control;
  Rule rule;
  std::string text;
};

// Problems that are known and not mended yet: {screen, control (empty: any), rule}; the rules on
// the laptop display are told apart by `laptop`.  Each is a
// fault of its screen's declaration to mend there, and then to take out of this list (an entry
// that no longer matches fails the test, so the list only shrinks).
struct Known {
  const char* screen;
  const char* control;
  Rule rule;
  bool laptop = false;
};
constexpr std::array<Known, 0> kKnown{};

bool known(const Problem& p, const Known& k, bool laptop) {
  return laptop == k.laptop && p.screen == k.screen && p.rule == k.rule && (!*k.control || p.control == k.control);
}

// ---- dates and what keys read

// A date the run time checks as its typing ends whose year counts in no calendar: its calendar
// not said, or said to be its program's and not given (Program::date_years).
bool counts_in_no_calendar(const form::Program& p, const Control& c, int col, const form::Date& d) {
  if (!d.checked() || !d.has_year()) return false;
  if (d.calendar == form::Date::Calendar::Western) return false;
  return !d.given_years() || !p.gives_date_years(c.name(), col);
}

// What the dates and the ranges of a built screen declare:
//  - every date typed into, shown or not yet (its screen may show it later), declares what it
//    holds, and one with a year the calendar it counts in; one its program completes has the
//    program's rule;
//  - a date typed in parts has a year field that is a year, a month field that is a month and a
//    day field that is a day;
//  - the keys of a date in parts and of a range (KeyRange) are controls the user's CLICK or RETURN
//    reaches, bound to it, and a range's fields are entry fields.
std::vector<Problem> check_dates(const form::Program& p) {
  std::vector<Problem> out;
  const form::Screen& s = p.screen();
  const auto problem = [&](const Control& c, std::string text) { out.push_back({s.name(), c.name(), Rule::Date, where(s, c) + text}); };
  const std::string unruled = ": a date its program completes that it gives no rule for (Program::completes_date)";
  for (const Control* c : s.controls()) {
    if (c->element() > 1) continue;   // an array's elements share their row
    const form::ControlDef& d = c->def();
    if (c->kind() == ControlKind::Field && !d.display_only && c->pattern() && c->pattern()->is_date()) {
      if (!d.date_decl.declared()) problem(*c, ": a date that does not say what it holds");
      else if (counts_in_no_calendar(p, *c, 0, d.date_decl)) problem(*c, ": a date that counts in no calendar");
      else if (d.date_decl.completed_by_program() && !p.completes(c->name())) problem(*c, unruled);
    }
    for (std::size_t k = 0; c->kind() == ControlKind::Grid && k < d.grid.cols.size(); ++k) {
      const form::ColumnDef& col = d.grid.cols[k];
      // A column its caption names a date of (月日, 年月日, 日付) that takes typing as text: a date
      // the user types into and no rule reads.
      if (col.enabled && col.pattern.empty() && !d.display_only)
        for (const char* date : {"月日", "日付"})
          if (col.caption.find(sj(date)) != std::string::npos) {
            problem(*c, " column " + std::to_string(k + 1) + ": a date typed into as text, declared nothing");
            break;
          }
      if (!col.enabled || col.pattern.empty()) continue;
      const EditPattern& pat = EditPattern::cached(col.pattern, col.date ? EditPattern::Holds::Date : EditPattern::Holds::Figure,
                                                   col.date_decl.parts);
      if (pat.is_text() || !pat.is_date()) continue;
      const std::string at = " column " + std::to_string(k + 1);
      if (!col.date_decl.declared()) problem(*c, at + ": a date that does not say what it holds");
      else if (counts_in_no_calendar(p, *c, static_cast<int>(k) + 1, col.date_decl)) problem(*c, at + ": a date that counts in no calendar");
      else if (col.date_decl.completed_by_program() && !p.completes(c->name(), static_cast<int>(k) + 1)) problem(*c, at + unruled);
    }
  }
  const auto reached = [&](std::string_view key, const std::string& of) {
    const Control* k = s.find(key);
    const bool field = k && (k->kind() == ControlKind::Field || k->kind() == ControlKind::Edit);
    if (!k || !p.has_binding(key, field ? form::Event::Return : form::Event::Click))
      out.push_back({s.name(), std::string(key), Rule::Date, s.name() + " " + std::string(key) + ": a key of " + of +
                                                                 " that nothing of the user's runs"});
  };
  for (const form::Program::DateInParts& d : p.dates_in_parts()) {
    const std::string of = "the date in parts " + d.month + "/" + d.day;
    const std::pair<const std::string*, days::Names> parts[] = {
        {&d.year, days::Names::Year}, {&d.month, days::Names::Month}, {&d.day, days::Names::Day}};
    for (const auto& [name, names] : parts) {
      if (name->empty()) continue;
      const Control& c = s.control(*name);
      if (!c.def().date || !c.def().date_decl.checked() || c.def().date_decl.names != names)
        problem(c, ": a part of " + of + " that is not declared that part");
    }
    for (const std::string& k : d.keys) reached(k, of);
  }
  for (const form::KeyRange* r : p.key_ranges()) {
    const std::string of = "the range of " + r->fields().front();
    for (const std::string& f : r->fields()) {
      const Control* c = s.find(f);
      if (!c || (c->kind() != ControlKind::Field && c->kind() != ControlKind::Edit))
        out.push_back({s.name(), f, Rule::Date, s.name() + " " + f + ": a field of " + of + " that is no entry field"});
    }
    for (const std::string& k : r->keys()) reached(k, of);
  }
  return out;
}

// The problems of one built screen at its present size; `shared`: the border two neighbours may
// share (kShared at the design size).
constexpr int kShared = 2;
std::vector<Problem> check(const form::Program& p, int shared = kShared) {
  std::vector<Problem> out;
  const form::Screen& s = p.screen();
  const form::Rect client = client_area(s);
  std::vector<const Control*> shown;
  for (const Control* c : s.controls())
    if (form_qt::has_widget(c->kind()) && c->visible()) shown.push_back(c);

  for (Problem& problem : check_dates(p)) out.push_back(std::move(problem));
  for (const Control* c : shown) {
    const form::Rect r = rect_of(form_qt::drawn_rect(*c));
    if (!inside(r, client))
      out.push_back({s.name(), c->name(), Rule::Client,
                     where(s, *c) + " lies outside the client area {" + std::to_string(client.width) + "x" +
                         std::to_string(client.height) + "}"});
    if (c->kind() == ControlKind::Field && c->pattern() && fixed_width(*c->pattern())) {
      // The front end draws such a value narrower where its box is short, never smaller.
      const QString value = form_qt::qs(c->pattern()->format(Decimal(0LL)));
      const int room = field_room(*c);
      const int need = QFontMetrics(narrower_only(form_qt::qt_font(c->font()), {value}, room)).horizontalAdvance(value);
      if (need > room)
        out.push_back({s.name(), c->name(), Rule::Value,
                       where(s, *c) + ": its widest value \"" + value.toStdString() + "\" needs " + std::to_string(need) +
                           " pixels, it has " + std::to_string(room)});
    }
    if (c->kind() == ControlKind::FunctionKey && !p.has_binding(c->name(), form::Event::Click) && !c->offers_nothing())
      out.push_back({s.name(), c->name(), Rule::Key,
                     where(s, *c) + " shows \"" + to_utf8(text::rtrim(c->text())) + "\" and no CLICK is bound"});
    if (has_caption(c->kind())) {
      const QStringList lines = caption_lines(*c);
      const QFontMetrics fm(caption_font(*c, lines));
      for (const QString& line : lines) {
        const int need = fm.horizontalAdvance(line);
        if (need > caption_room(*c))
          out.push_back({s.name(), c->name(), Rule::Caption,
                         where(s, *c) + ": \"" + line.toStdString() + "\" needs " + std::to_string(need) +
                             " pixels, it has " + std::to_string(caption_room(*c))});
      }
    }
  }
  // A grid's column captions fit their columns (a column of width 0 is not shown), and the
  // column that the grid's right edge cuts, as it first shows, has room for its caption in
  // what is seen of it: a grid wider than its box shows no heading cut at the scroll edge.
  for (const Control* c : shown) {
    if (c->kind() != ControlKind::Grid) continue;
    const QFontMetrics fm(form_qt::qt_font(c->font()));
    const int seen = grid_view_width(*c);
    for (int col = 1, left = 0; col <= c->cols(); left += c->col_width(col), ++col) {
      const QString caption = form_qt::qs(c->cell_display(0, col)).trimmed();
      const int width = c->col_width(col), need = fm.horizontalAdvance(caption);
      if (width <= 0) continue;
      const int room = std::min(width, seen - left) - 4;
      if (need > room && left < seen)
        out.push_back({s.name(), c->name(), Rule::Caption,
                       where(s, *c) + " column " + std::to_string(col) + ": \"" + caption.toStdString() + "\" needs " +
                           std::to_string(need) + " pixels, it has " + std::to_string(room) +
                           (width - 4 > room ? " before the grid's right edge" : "")});
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Control& a = *shown[i];
      const Control& b = *shown[j];
      if (!intersect(covered(a), covered(b), shared)) continue;
      if (framing(a, b) || framing(b, a)) continue;
      if (may_overlap(s.name(), a.name(), b.name())) continue;
      out.push_back({s.name(), a.name() + "/" + b.name(), Rule::Overlap, where(s, a) + " overlaps " + where(s, b)});
    }
  return out;
}

// The laptop display the screens are checked on besides their design size, and its area for
// windows: the display less the task bar.
constexpr form::Size kLaptop{1366, 768};
const QRect kLaptopArea(0, 0, kLaptop.width, kLaptop.height - form_qt::kTaskbarHeight);
// The smallest font a key bar drawn narrower may show its captions in.
constexpr int kReadablePixels = 11;

std::string rect_text(const QRect& r) {
  return "{" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "," + std::to_string(r.width()) + "," +
         std::to_string(r.height()) + "}";
}

// Whether a screen is whole within reach in the available area `area` (see the top of the file).
std::vector<Problem> check_reachable(const form::Program& p, const QRect& area) {
  std::vector<Problem> out;
  const form::Screen& s = p.screen();
  const form_qt::WindowFit fit = form_qt::fit_window(s, area);
  if (!area.contains(fit.frame))
    out.push_back({s.name(), "", Rule::Reach,
                   s.name() + ": the window " + rect_text(fit.frame) + " does not lie in the available area " + rect_text(area)});
  const bool keys = form_qt::key_bar_top(s) >= 0;
  if (fit.scrolls && keys && fit.key_bar_top < 0)
    out.push_back({s.name(), "", Rule::Reach,
                   s.name() + ": the window scrolls and its key bar is not kept on screen below the view (the screen " +
                       std::to_string(fit.canvas.width()) + "x" + std::to_string(fit.canvas.height()) + ")"});
  const int across = fit.client.width() - (s.def().frame_style() == form::FrameStyle::None ? 2 * form_qt::kFrameBorder : 0);
  const QRect bar(0, 0, across, fit.key_bar_height);
  const QRect view(QPoint(0, 0), fit.scrolled);
  for (const Control* c : s.controls()) {
    if (!form_qt::has_widget(c->kind()) || !c->visible()) continue;
    if (fit.in_key_bar(*c)) {
      const QRect r = fit.key_bar_rect(*c);
      if (!bar.contains(r))
        out.push_back({s.name(), c->name(), Rule::Reach, where(s, *c) + " lies outside the key bar " + rect_text(bar)});
      if (!has_caption(c->kind()) || fit.key_bar_scale >= 1.0) continue;
      const QFont f = fit.key_bar_font(*c);
      const QFontMetrics fm(f);
      for (const QString& line : caption_lines(*c)) {
        if (line.trimmed().isEmpty()) continue;
        if (f.pixelSize() < kReadablePixels || fm.horizontalAdvance(line) > r.width() - 4)
          out.push_back({s.name(), c->name(), Rule::Reach,
                         where(s, *c) + ": \"" + line.toStdString() + "\" in the key bar drawn narrower (" +
                             std::to_string(f.pixelSize()) + " pixels, " + std::to_string(r.width()) + " wide) is cut or unreadable"});
      }
    } else if (fit.scrolls && !view.contains(form_qt::drawn_rect(*c))) {   // a window that fits: the client rule
      out.push_back({s.name(), c->name(), Rule::Reach, where(s, *c) + " lies outside what the window shows " + rect_text(view)});
    }
  }
  return out;
}

// The scrolling view of a window that scrolls, and the part of a window that shows its controls:
// that view, else all of it.
const QScrollArea* scrolling_view(const form_qt::ScreenWindow& w) {
  return w.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}
QRect shown_part(const form_qt::ScreenWindow& w) {
  if (const QScrollArea* view = scrolling_view(w)) return {view->viewport()->mapTo(&w, QPoint(0, 0)), view->viewport()->size()};
  return w.rect();
}

// Where a grid's cell is drawn in its window, and whether the grid's own view shows it whole.
struct DrawnCell {
  QRect in_window;
  bool in_grid = false;
};
DrawnCell drawn_cell(const form_qt::ScreenWindow& w, const Control& g, int row, int col) {
  const auto* t = qobject_cast<const QTableWidget*>(w.widget_of(g));
  if (!t) return {};
  const QRect cell = t->visualRect(t->model()->index(row - 1, col - 1));
  const int m = form_qt::kCellMargin;   // its last pixels may lie under the grid's frame
  return {QRect(t->viewport()->mapTo(&w, cell.topLeft()), cell.size()),
          t->viewport()->rect().contains(cell.adjusted(m, m, -m, -m))};
}

// ---- The figures of the grids' cells
// Every numeric column of every shown grid (a column whose picture is numeric, shown at a width)
// is filled, every cell of it, with its picture's widest value, negative where the picture has a
// sign: each cell then shows all of the text the model holds, in room that its cell has, measured
// in the font the front end draws that column in (form_qt::GridDelegate::cell_font, fitted as a
// box is: narrower, then smaller).
struct FilledColumns {
  Control* grid;
  std::vector<int> cols;
};

std::vector<FilledColumns> fill_numeric_columns(form::Screen& s) {
  std::vector<FilledColumns> out;
  for (Control* g : s.controls()) {
    if (g->kind() != ControlKind::Grid || !g->visible()) continue;
    FilledColumns filled{g, {}};
    const auto& cols = g->def().grid.cols;
    for (int col = 1; col <= g->cols() && col <= static_cast<int>(cols.size()); ++col) {
      const std::string& pattern = cols[static_cast<std::size_t>(col - 1)].pattern;
      if (pattern.empty() || g->col_width(col) <= 0 || EditPattern::cached(pattern).is_text()) continue;
      const Decimal widest = form_qt::widest_value(EditPattern::cached(pattern));
      for (int row = 1; row <= g->rows(); ++row) g->set_cell_value(row, col, widest);
      filled.cols.push_back(col);
    }
    if (!filled.cols.empty()) out.push_back(std::move(filled));
  }
  return out;
}

// The cells of the filled columns as the window draws them: the first cell of a column that
// shows less than the model's text, or needs more room than it has, is a problem of its column.
std::vector<Problem> check_cell_figures(const form_qt::ScreenWindow& w, const std::vector<FilledColumns>& filled) {
  std::vector<Problem> out;
  for (const FilledColumns& f : filled) {
    const auto* t = qobject_cast<const QTableWidget*>(w.widget_of(*f.grid));
    const auto* d = t ? dynamic_cast<const form_qt::GridDelegate*>(t->itemDelegate()) : nullptr;
    if (!d) continue;
    for (int col : f.cols) {
      const QFontMetrics fm(d->cell_font(col));
      const int room = d->cell_room(col);
      for (int row = 1; row <= f.grid->rows(); ++row) {
        const QString model = form_qt::qs(f.grid->cell_display(row, col)).trimmed();
        const QTableWidgetItem* it = t->item(row - 1, col - 1);
        const QString shown = it ? it->text() : QString();
        const int need = fm.horizontalAdvance(shown);
        if (shown == model && need <= room) continue;
        out.push_back({w.screen()->name(), f.grid->name(), Rule::Value,
                       where(*w.screen(), *f.grid) + " cell " + std::to_string(row) + "," + std::to_string(col) + " shows \"" +
                           shown.toStdString() + "\" of \"" + model.toStdString() + "\" in " + std::to_string(need) +
                           " pixels, it has " + std::to_string(room)});
        break;
      }
    }
  }
  return out;
}

// What the front end draws of a screen (see the top of the file): every numeric field, filled with
// its picture's widest value, shows all of the text the model holds, in room that its box has; in
// every grid given the focus, each cell the cursor moves to lies whole in the grid's view and in
// the window's.  The window is drawn as the program shows it, and kept in step with the model as
// the program's host keeps it.
std::vector<Problem> check_drawn(form::Program& p) {
  std::vector<Problem> out;
  form::Screen& s = p.screen();
  std::vector<Control*> fields, grids;
  for (Control* c : s.controls()) {
    if (!c->visible()) continue;
    if (c->kind() == ControlKind::Field && c->pattern() && !c->pattern()->is_text()) {
      c->set_value(form_qt::widest_value(*c->pattern()));
      fields.push_back(c);
    } else if (c->kind() == ControlKind::Grid && c->enabled() && c->rows() > 0 && c->cols() > 0 &&
               c->rect().height - c->caption_height() >= c->row_height()) {   // not a heading grid's captions alone
      grids.push_back(c);
    }
  }
  const std::vector<FilledColumns> filled = fill_numeric_columns(s);
  form_qt::ScreenWindow w(s, nullptr);
  w.setAttribute(Qt::WA_DontShowOnScreen, true);
  w.show();
  QCoreApplication::processEvents();
  for (Problem& problem : check_cell_figures(w, filled)) out.push_back(std::move(problem));
  for (const Control* c : fields) {
    const auto* e = dynamic_cast<const form_qt::FieldEdit*>(w.widget_of(*c));
    const QString model = form_qt::qs(c->display_text());
    const QString shown = e ? e->text() : QString();
    const int need = e ? QFontMetrics(e->font()).horizontalAdvance(shown) : 0, room = e ? e->text_room() : 0;
    if (shown != model || need > room)
      out.push_back({s.name(), c->name(), Rule::Value,
                     where(s, *c) + " shows \"" + shown.toStdString() + "\" of \"" + model.toStdString() + "\" in " +
                         std::to_string(need) + " pixels, it has " + std::to_string(room)});
  }
  const QRect view = shown_part(w);
  const bool sideways = scrolling_view(w) && scrolling_view(w)->horizontalScrollBar()->isVisible();
  for (Control* g : grids) {
    if (const auto* t = qobject_cast<const QTableWidget*>(w.widget_of(*g)); t && sideways && t->horizontalScrollBar()->isVisible())
      out.push_back({s.name(), g->name(), Rule::Reach,
                     where(s, *g) + " scrolls sideways in a window that scrolls sideways: two scroll bars stacked"});
    if (!g->set_focus()) continue;   // the cursor is on no cell yet: no EDIT runs
    w.sync(*g, form::Change::Focus);
    bool whole = true;
    for (int row = 1; row <= g->rows() && whole; ++row)
      for (int col = 1; col <= g->cols() && whole; ++col) {
        if (g->col_width(col) <= 0) continue;
        g->select_cell(row, col);
        w.sync(*g, form::Change::Selection);
        const DrawnCell cell = drawn_cell(w, *g, row, col);
        if (cell.in_grid && view.contains(cell.in_window)) continue;
        whole = false;
        out.push_back({s.name(), g->name(), Rule::Reach,
                       where(s, *g) + " cell " + std::to_string(row) + "," + std::to_string(col) + " " +
                           rect_text(cell.in_window) + (cell.in_grid ? "" : ", cut by the grid's own view,") +
                           " with the cursor on it lies outside what the window shows " + rect_text(view)});
      }
  }
  w.detach();
  return out;
}

// ---- figures too wide for their pictures

// A figure one digit wider than a numeric picture holds, negative where the picture has a sign;
// none for a picture of 14 digits (no wider figure exists).
std::optional<Decimal> one_digit_wider(const EditPattern& e) {
  if (e.is_text() || e.int_digits() >= 14) return std::nullopt;
  const Decimal v(static_cast<long long>(all_nines(e.int_digits() + 1)));
  return e.is_signed() ? -v : v;
}

// Whether a shown text is the figure whole (its digits read back as the figure) or the picture's
// overflow mark of its sign: never some of its digits, nor a negative figure's mark without its
// minus.
bool whole_or_marked(std::string_view shown, const EditPattern& e, Decimal v) {
  if (text::rtrim(shown) == text::rtrim(e.overflow_mark(v.is_negative()))) return true;
  std::string digits;
  for (char c : shown)
    if (c != ' ' && c != ',' && c != '/' && c != '\\') digits += c;
  return Decimal::parse(digits) == v;
}

// A figure too wide for its picture (see the top of the file): every numeric field and every
// number column of a grid given a figure one digit wider than its picture shows the figure whole
// or the overflow mark, and reads it back whole.  The text is the model's: the front end draws a
// field's text as the model holds it (check_drawn).  The figure is put in with set_value and
// set_cell_value, so what this holds is each screen's pictures against the runtime's rule for
// them; how a screen's own code shows a figure (a total it works out, a page's show) is its own
// tests' to hold.
std::vector<Problem> check_too_wide(form::Program& p) {
  std::vector<Problem> out;
  form::Screen& s = p.screen();
  const auto refused = [&](const Control& c, const std::string& what, const std::string& shown, Decimal v, Decimal reads) {
    out.push_back({s.name(), c.name(), Rule::Value,
                   what + " given " + v.str() + " shows \"" + to_utf8(shown) + "\" and reads " + reads.str() +
                       ": neither the whole figure nor the overflow mark"});
  };
  for (Control* c : s.controls()) {
    if (c->kind() == ControlKind::Field && c->pattern()) {
      const std::optional<Decimal> v = one_digit_wider(*c->pattern());
      if (!v) continue;
      c->set_value(*v);
      if (!whole_or_marked(c->display_text(), *c->pattern(), *v) || c->value() != *v)
        refused(*c, where(s, *c), c->display_text(), *v, c->value());
    } else if (c->kind() == ControlKind::Grid && c->rows() > 0) {
      const auto& cols = c->def().grid.cols;
      for (int col = 1; col <= std::min(c->cols(), static_cast<int>(cols.size())); ++col) {
        if (cols[col - 1].pattern.empty()) continue;
        const EditPattern& e = EditPattern::cached(cols[col - 1].pattern);
        const std::optional<Decimal> v = one_digit_wider(e);
        if (!v) continue;
        c->set_cell_value(1, col, *v);
        if (!whole_or_marked(c->cell_display(1, col), e, *v) || c->cell_value(1, col) != *v)
          refused(*c, where(s, *c) + " column " + std::to_string(col), c->cell_display(1, col), *v, c->cell_value(1, col));
      }
    }
  }
  return out;
}

// ---- what names no day, typed into every date

constexpr const char* kNoDate = "日付が正しくありません。";

// The years the test types a date in: western ones; for the company's, those of a western and of
// an era-year company (令和's, where its year has room for only an era year); for an era's, 令和's
// and 平成's by their own days, as a screen gives them (common::date_years), so that a day before
// an era began or after it ended is typed too.
std::vector<days::Years> typed_years(const form::Date& d, int year_digits) {
  const days::Years reiwa = days::Years::era(2018);
  switch (d.calendar) {
    case form::Date::Calendar::Western: return {days::Years::western()};
    case form::Date::Calendar::Company: return year_digits >= 4 ? std::vector{days::Years::western(), reiwa} : std::vector{reiwa};
    case form::Date::Calendar::Era: return {common::date_years('R'), common::date_years('H')};
    default: return {reiwa};
  }
}

// A western date yyyymmdd typed in the years of an era of `offset`, its parts as `names` says.
std::string era_typed(std::int64_t western, int offset, days::Names names) {
  const std::int64_t y = western / 10000 - offset, m = western / 100 % 100, d = western % 100;
  switch (names) {
    case days::Names::YearMonthDay: return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
    case days::Names::YearMonth: return std::to_string(y) + "/" + std::to_string(m);
    default: return std::to_string(y);
  }
}

// What names no day in `years` of a date that names `names`, typed in its parts (a western year
// in four digits, an era year of 令和): a month 0 or 13, a day 0 or past its month's end, 29
// February of a common year (2023, 令和7), a year 0 or an era year 0, a western year before the
// first era.  A year 0 alone is none, not a year.
std::vector<std::string> no_days(days::Names names, days::Years years) {
  const bool west = years.is_western();
  const std::string y = west ? "2024" : "6", common = west ? "2023" : "7";
  using N = days::Names;
  std::vector<std::string> out;
  switch (names) {
    case N::YearMonthDay:
      out = {y + "/0/1", y + "/13/1", y + "/1/0", y + "/4/31", common + "/2/29", "0/1/1"};
      if (west) out.push_back("1867/12/31");
      break;
    case N::YearMonth:
      out = {y + "/0", y + "/13", "0/1"};
      if (west) out.push_back("1867/12");
      break;
    case N::MonthDay: out = {"0/1", "13/1", "1/0", "4/31"}; break;
    case N::Year:
      if (west) out = {"1867"};
      break;
    case N::Month: out = {"13"}; break;
    case N::Day: out = {"32"}; break;
  }
  // An era's by its own days: the day before it began, the month before the one it began in, the
  // first day, month and year with none of its days after it ended.
  if (years.first_day() != 0 && (names == N::YearMonthDay || names == N::YearMonth)) {
    const std::int64_t first = years.first_day();
    const std::int64_t month_before = first / 100 % 100 == 1 ? (first / 10000 - 1) * 10000 + 1200 : first / 100 * 100 - 100;
    const std::int64_t day_before =
        first % 100 > 1 ? first - 1 : month_before + days::month_days(month_before / 10000, static_cast<int>(month_before / 100 % 100));
    if (names == N::YearMonthDay) out.push_back(era_typed(day_before, years.offset(), names));
    if (names == N::YearMonth && first % 100 == 1) out.push_back(era_typed(month_before + 1, years.offset(), names));
  }
  if (const std::int64_t next = years.next_era_day(); next != 0 && (names == N::YearMonthDay || names == N::YearMonth || names == N::Year)) {
    if (names != N::Year) out.push_back(era_typed(next, years.offset(), names));
    else out.push_back(era_typed((next / 10000 + (next % 10000 == 101 ? 0 : 1)) * 10000 + 101, years.offset(), names));
  }
  return out;
}

// A date of a screen the table is typed into: a field (its array's first element) or the first
// row's cell of a grid's date column.
struct TypedDate {
  Control* control;
  int col = 0;            // a grid's column; 0 for a field
  form::Date decl;
  int year_digits = 0;    // of its year part
  const EditPattern* pattern = nullptr;
};

// The dates a screen's run time checks as their typing ends: those declared in a calendar, and
// those their programs complete by the rule they give.
std::vector<TypedDate> typed_dates(form::Screen& s) {
  std::vector<TypedDate> out;
  const form::Program& p = *s.program();
  const auto typed_into = [&](const Control& c, int col, const form::Date& d) {
    return d.checked() || (d.completed_by_program() && p.completes(c.name(), col));
  };
  for (Control* c : s.controls()) {
    if (c->element() > 1) continue;
    const form::ControlDef& d = c->def();
    if (c->kind() == ControlKind::Field && !d.display_only && d.date && c->pattern() && typed_into(*c, 0, d.date_decl))
      out.push_back({c, 0, d.date_decl, c->pattern()->date_parts().count() ? c->pattern()->date_parts().digits(0) : 0,
                     c->pattern()});
    if (c->kind() != ControlKind::Grid || c->rows() < 1) continue;
    for (int col = 1; col <= std::min(c->cols(), static_cast<int>(d.grid.cols.size())); ++col) {
      const form::ColumnDef& cd = d.grid.cols[static_cast<std::size_t>(col - 1)];
      if (!cd.enabled || !cd.date || !typed_into(*c, col, cd.date_decl)) continue;
      const EditPattern& e = EditPattern::cached(cd.pattern, EditPattern::Holds::Date, cd.date_decl.parts);
      out.push_back({c, col, cd.date_decl, e.date_parts().count() ? e.date_parts().digits(0) : 0, &e});
    }
  }
  return out;
}

// What is typed into a date its program completes: the table of its year, month and day in
// western years where its year has four digits, and a month and a day typed short.  A two-digit
// year takes the table of an era's year, but for the year 0: a year typed short, 00 is a year of
// a century (2000), in four digits as in two.
std::vector<std::string> no_days_completed(int year_digits) {
  std::vector<std::string> out = no_days(days::Names::YearMonthDay, year_digits >= 4 ? days::Years::western() : days::Years::era(2018));
  std::erase(out, "0/1/1");
  for (std::string& md : no_days(days::Names::MonthDay, days::Years::western())) out.push_back(std::move(md));
  return out;
}

// Where the user is: the focused control and, in a grid, the cell.
struct Place {
  const Control* focus = nullptr;
  int row = 0, col = 0;
  friend bool operator==(const Place&, const Place&) = default;
};
Place place_of(const form::Screen& s) {
  const Control* f = s.focus();
  return {f, f && f->kind() == ControlKind::Grid ? f->current_row() : 0, f && f->kind() == ControlKind::Grid ? f->current_col() : 0};
}

// The ways the user leaves what is typed: Enter, Tab, a function key and a click on another
// control (another cell of a grid), each of them as `leave` gives it.
struct Leaving {
  std::string how;
  std::function<bool()> leave;   // false: the screen has no such way
};

// Types the table into every date of a built screen that its run time checks, in the years the
// test gives it, and leaves it each way: each must be refused with the wrong-date box, the user
// kept where they typed with the text as typed, and nothing run.  Then a date in parts, its month
// 2 and its day 30, as its day is left each way and at each key that uses it.  The problems of
// the screen.
std::vector<std::string> check_typed_dates(testing::Harness& h, form::Program& p) {
  std::vector<std::string> out;
  form::Screen& s = p.screen();
  s.set_enabled(true);
  s.set_visible(true);
  Control* key = nullptr;   // a function key the user can press, bound, that does not close the screen
  for (Control* c : s.controls())
    if (!key && c->kind() == ControlKind::FunctionKey && c->key() && p.has_binding(c->name(), form::Event::Click) &&
        !p.closes_with(*c))
      key = c;
  if (key) {
    key->set_enabled(true);
    key->set_visible(true);
  }
  // Tells whether the user's input `leave` was refused as a date that names no day.
  const auto refused = [&](const std::string& what, const Leaving& way, const std::string& typed, const auto& shown,
                           const std::string& told = kNoDate) {
    const Place before = place_of(s);
    const std::size_t from = h.trace().size();
    h.answer(form::box::IdOK);
    if (!way.leave()) {
      h.drop_answers();
      return;
    }
    std::string fault;
    int boxes = 0;
    for (std::size_t i = from; i < h.trace().size(); ++i) {
      const form::TraceEntry& e = h.trace()[i];
      if (e.kind == form::TraceEntry::Kind::Box) ++boxes;
      if (e.kind == form::TraceEntry::Kind::Event && e.handled && fault.empty()) fault = "ran " + e.str();
    }
    h.drop_answers();
    if (boxes != 1 || h.last_box_text() != told) fault = "was not refused with the box \"" + told + "\"";
    else if (place_of(s) != before) fault = "moved the user on";
    else if (to_utf8(shown()) != typed) fault = "did not keep the text typed (" + to_utf8(shown()) + ")";
    if (!fault.empty()) out.push_back(what + " \"" + typed + "\" left by " + way.how + ": " + fault);
  };
  for (const TypedDate& d : typed_dates(s)) {
    Control& c = *d.control;
    c.set_visible(true);
    c.set_enabled(true);
    if (d.col) {
      c.set_col_enabled(d.col, true);
      c.set_cell_enabled(1, d.col, true);
    }
    const std::string what = where(s, c) + (d.col ? " column " + std::to_string(d.col) : "");
    const auto shown = [&] { return d.col ? c.cell_display(1, d.col) : c.display_text(); };
    Control* other = nullptr;   // another control a click moves to
    for (Control* o : s.controls())
      if (!other && o->name() != c.name() && (o->kind() == ControlKind::Field || o->kind() == ControlKind::Edit) &&
          o->visible() && o->enabled() && o->accepts_user_focus() && o->element() <= 1)
        other = o;
    const int other_row = c.rows() >= 2 ? 2 : 1, other_col = c.rows() >= 2 ? d.col : (d.col == 1 ? 2 : 1);
    const Leaving ways[] = {
        {"Enter", [&] { return h.key("Enter"); }},
        {"Tab", [&] { return h.key("Tab"); }},
        {"a function key", [&] { return key && h.key(*key->key()); }},
        {"a click", [&] {
           if (d.col) return (other_row != 1 || other_col <= c.cols()) && h.click(c.name(), other_row, other_col);
           return other && h.focus(other->name());
         }},
    };
    if (d.decl.completed_by_program()) {
      // The program's rule refuses each, in its own words: the box says what the rule says.
      for (const std::string& typed : no_days_completed(d.year_digits)) {
        if (!(d.col ? h.click(c.name(), 1, d.col) : h.focus(c.name())) || place_of(s) != Place{&c, d.col ? 1 : 0, d.col}) {
          out.push_back(what + ": cannot be typed into");
          break;
        }
        const EditPattern::Typed t = d.pattern->read_typed(sj(typed));
        const std::optional<form::DateMade> made =
            p.made_date(c, d.col, {t.value.to_int(), t.parts, d.col ? 1 : c.element()});
        if (t.kind != EditPattern::Typed::Kind::Figure || !made || made->date) {
          out.push_back(what + " \"" + typed + "\": its program's rule takes it, a date that names no day");
          continue;
        }
        h.type(typed);
        for (const Leaving& way : ways) refused(what, way, typed, shown, to_utf8(made->refusal));
        for (std::size_t i = 0; i < typed.size(); ++i) h.key("Backspace");
      }
      continue;
    }
    for (const days::Years years : typed_years(d.decl, d.year_digits)) {
      if (d.decl.given_years()) {
        if (d.col) p.date_years(c.name(), d.col, [years] { return years; });
        else p.date_years(c.name(), [years] { return years; });
      }
      for (const std::string& typed : no_days(d.decl.names, years)) {
        if (!(d.col ? h.click(c.name(), 1, d.col) : h.focus(c.name())) || place_of(s) != Place{&c, d.col ? 1 : 0, d.col}) {
          out.push_back(what + ": cannot be typed into");
          break;
        }
        h.type(typed);
        for (const Leaving& way : ways) refused(what, way, typed, shown);
        for (std::size_t i = 0; i < typed.size(); ++i) h.key("Backspace");
      }
    }
  }
  for (const form::Program::DateInParts& d : p.dates_in_parts()) {
    const std::string what = s.name() + " the date in parts " + d.month + "/" + d.day;
    for (const std::string* part : {&d.year, &d.month, &d.day})
      if (!part->empty()) {
        p.field(*part).set_visible(true);
        p.field(*part).set_enabled(true);
      }
    if (!d.year.empty() && p.field(d.year).def().date_decl.given_years())
      p.date_years(d.year, [] { return days::Years::western(); });
    const auto typed_in = [&](const std::string& field, const std::string& text) {
      p.field(field).set_value(Decimal::parse(text).value());
    };
    if (!d.year.empty()) typed_in(d.year, "2024");
    typed_in(d.month, "2");
    Control& day = p.field(d.day);
    if (!h.focus(d.day) || s.focus() != &day) {
      out.push_back(what + ": cannot be typed into");
      continue;
    }
    h.type("30");
    Control* other = &p.field(d.month);
    const Leaving ways[] = {
        {"Enter", [&] { return h.key("Enter"); }},
        {"Tab", [&] { return h.key("Tab"); }},
        {"a click", [&] { return h.focus(other->name()); }},
    };
    for (const Leaving& way : ways) refused(what, way, "30", [&] { return day.display_text(); });
    for (const std::string& k : d.keys) {
      Control& kc = p.control(k);
      kc.set_visible(true);
      kc.set_enabled(true);
      refused(what, {"its key " + k, [&] { return kc.key() ? h.key(*kc.key()) : h.click(k); }}, "30",
              [&] { return day.display_text(); });
    }
    h.key("Backspace");
    h.key("Backspace");
    // Its day left blank beside its month: no day, at each of its keys, the user back in the day
    // (a field that is a key raises its own EDIT as a key is typed into it: those are reached by
    // the same rule above).
    for (const std::string& k : d.keys) {
      Control& kc = p.control(k);
      if (d.blanks == form::Program::Blanks::Kept) break;   // its blank parts are its own
      if (kc.kind() == ControlKind::Field || kc.kind() == ControlKind::Edit) continue;
      h.focus(d.day);
      refused(what + " (its day left blank)", {"its key " + k, [&] { return kc.key() ? h.key(*kc.key()) : h.click(k); }}, "",
              [&] { return std::string(text::rtrim(day.display_text())); });
    }
    // Blank again, so that the next date in parts of the screen is the one its keys find.
    for (const std::string* part : {&d.year, &d.month})
      if (!part->empty()) p.field(*part).clear();
  }
  return out;
}

// ---- figures worked out from the books

// The screens that show figures worked out from the books (balances, totals, differences, the
// trend in thousands), each opened on the company and brought to its figures by what is typed.
// The statement-layout trial balances (HRB090, HRB095) are not among them: they tell the lines
// past eleven digits in a box and show none of them.
struct WorkedOut {
  const char* module;
  const char* screen;
  std::vector<std::pair<const char*, const char*>> typed;   // {control, text}, each ended with Enter
};
const std::vector<WorkedOut>& worked_out() {
  static const std::vector<WorkedOut> screens = {
      {"HRB080", "HRB080", {}}, {"HRB100", "HRB100", {{"GSYCD", "100"}}}, {"HRB110", "HRB110", {}},
      {"HRB120", "HRB120", {}}, {"HRB130", "HRB130", {}},                 {"HRB330", "HRB330", {}},
  };
  return screens;
}

// The company's books at a scale: the same amounts in every account, a million times larger in
// the large books (at most eleven digits each), so that their sums pass eleven digits and the
// trend's thousands seven.
constexpr std::int64_t kScale = 1'000'000;
void make_books(std::int64_t scale) {
  fixture::make_company();
  const struct {
    int main;
    std::int64_t opening_dr, opening_cr;
    std::vector<std::array<std::int64_t, 3>> periods;   // {period, debit, credit}
  } books[] = {{100, 90'000, 0, {{1, 99'000, 0}, {2, 0, 3'000}, {3, 99'000, 0}}},
               {103, 80'000, 0, {}},
               {350, 0, 80'000, {}},
               {407, 0, 90'000, {}},
               {501, 0, 0, {{1, 0, 99'000}, {3, 0, 99'000}}},
               {701, 0, 0, {{2, 3'000, 0}}}};
  for (const auto& b : books) {
    std::optional<DKM::Rec> a = fixture::account(b.main, 0);
    if (!a) fixture::fail("no account " + std::to_string(b.main));
    a->set(DKM::KM_KSZR, b.opening_dr * scale);
    a->set(DKM::KM_KSZS, b.opening_cr * scale);
    for (const auto& [p, dr, cr] : b.periods) {
      a->set(DKM::KM_TTKR.at(static_cast<int>(p)), dr * scale);
      a->set(DKM::KM_TTKS.at(static_cast<int>(p)), cr * scale);
    }
    fixture::put_account(*a);
  }
  fixture::seed_previous_years(50, 25);
}

// A figure a screen shows: in a numeric field or a cell of a number column, by where it stands.
struct Figure {
  bool marked = false;   // the overflow mark of either sign
  Decimal value;         // what the control reads back
  std::string text;      // UTF-8
};
bool is_mark(std::string_view shown, const EditPattern& e) {
  return text::rtrim(shown) == text::rtrim(e.overflow_mark(false)) || text::rtrim(shown) == text::rtrim(e.overflow_mark(true));
}
std::map<std::string, Figure> figures_of(const form::Screen& s) {
  std::map<std::string, Figure> out;
  for (const Control* c : s.controls()) {
    if (!c->visible()) continue;
    if (c->kind() == ControlKind::Field && c->pattern() && !c->pattern()->is_text() && !c->blank()) {
      out[where(s, *c)] = {c->overflow(), c->value(), to_utf8(c->display_text())};
    } else if (c->kind() == ControlKind::Grid) {
      const auto& cols = c->def().grid.cols;
      for (int col = 1; col <= std::min(c->cols(), static_cast<int>(cols.size())); ++col) {
        if (cols[col - 1].pattern.empty()) continue;
        const EditPattern& e = EditPattern::cached(cols[col - 1].pattern);
        if (e.is_text()) continue;
        for (int row = 1; row <= c->rows(); ++row) {
          const std::string shown = c->cell_display(row, col);
          if (text::is_blank(shown)) continue;
          out[where(s, *c) + " cell " + std::to_string(row) + "," + std::to_string(col)] = {
              is_mark(shown, e), c->cell_value(row, col), to_utf8(shown)};
        }
      }
    }
  }
  return out;
}

// The figures of each screen opened in turn on the books at a scale, by the screen's name.
using Figures = std::map<std::string, Figure>;
std::map<std::string, Figures> shown_on(std::int64_t scale) {
  std::map<std::string, Figures> out;
  testing::Harness h;
  make_books(scale);
  for (const WorkedOut& w : worked_out()) {
    if (h.open(std::string(w.module) + ".DLL", w.screen) < 0) continue;
    h.wait(0);
    for (const auto& [control, typed] : w.typed) {
      h.type(control, typed);
      h.key("Enter");
    }
    h.wait(0);
    if (!h.is_open(w.screen)) continue;
    out[w.screen] = figures_of(h.screen(w.screen));
    h.frame_close(w.screen);
    h.wait(0);
  }
  return out;
}

// A figure of the large books is the mark, or the small books' figure as large as the books are
// (within a unit of the scale: an average or a thousand-yen figure rounds on its own), or that
// figure itself (no amount: a code, a count, a share); a figure cut to its low digits is none of
// them.  Each screen shows at least one figure of the large books as the mark, so that the check
// holds it to something.
std::vector<std::string> check_worked_out(const std::string& screen, const Figures& small, const Figures& large) {
  std::vector<std::string> out;
  if (large.empty()) return {screen + " shows no figure of the books"};
  int marks = 0;
  for (const auto& [at, f] : large) {
    if (f.marked) {
      ++marks;
      continue;
    }
    const auto it = small.find(at);
    const Decimal was = it == small.end() ? Decimal() : it->second.value;
    const Decimal off = (f.value - was * Decimal(kScale)).abs();
    if (f.value == was || off < Decimal(kScale)) continue;
    out.push_back(at + " shows \"" + f.text + "\" where books a million times smaller show \"" +
                  (it == small.end() ? std::string() : it->second.text) + "\": a figure cut to its low digits");
  }
  if (marks == 0) out.push_back(screen + " shows no figure of the large books as the overflow mark");
  return out;
}

// The problems of a screen on the laptop display: fitted as its opening fits it, the rules at
// that size, the reach and what the front end draws.
std::vector<Problem> check_on_laptop(form::Program& p) {
  const int factor = common::change_reso(p);
  std::vector<Problem> out = check(p, factor == 0 ? kShared : kShared * factor / 1000);
  for (Problem& problem : check_reachable(p, kLaptopArea)) out.push_back(std::move(problem));
  for (Problem& problem : check_drawn(p)) out.push_back(std::move(problem));
  for (Problem& problem : check_too_wide(p)) out.push_back(std::move(problem));
  for (Problem& problem : out) problem.text = "at 1366x768: " + problem.text;
  return out;
}

class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "screens_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    // Measured in the look the program draws with (its style, palette and font), so that a
    // caption found whole here is whole on the user's screen.
    form_qt::apply_look(*static_cast<QApplication*>(QApplication::instance()));
  }
  static QApplication* app_;
};
QApplication* Screens::app_ = nullptr;

// Each module's screens list names what the library registers, no more and no less.
TEST_F(Screens, EveryModuleRegistersTheScreensItsListNames) {
  const std::vector<ModuleScreens> all = modules();
  ASSERT_GE(all.size(), 10u) << "the build's module libraries and their screens lists in " << HRB_PROGRAM_DIR;
  for (const ModuleScreens& m : all) {
    testing::Harness h({.mkinstall = false});
    h.registry().set_module_folder(m.folder);
    form::ScreenFactory f;
    for (const std::string& screen : m.listed)
      EXPECT_EQ(h.registry().find(m.module + ".DLL", screen, &f), form::Registry::Found::Ok) << m.shown << " " << screen;
    std::vector<std::string> registered = h.registry().screens_of(m.module);
    std::vector<std::string> listed = m.listed;
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(registered, listed) << m.shown << ": the library registers other screens than its SCREENS list";
  }
}

// The screens checked so far: their problems that are not known, which known ones were seen.
struct Findings {
  std::vector<std::string> problems;
  std::vector<bool> seen = std::vector<bool>(std::size(kKnown), false);
  int screens = 0;

  // Builds a screen and checks it (on the laptop display when `laptop`, the runtime's display
  // being that); `from` names the module (or the program) in the problems.
  void check_screen(form::Runtime& rt, const form::ScreenFactory& f, const std::string& from, const std::string& screen,
                    bool laptop = false) {
    try {
      std::unique_ptr<form::Program> p = f(rt);
      ++screens;
      for (const Problem& problem : laptop ? check_on_laptop(*p) : check(*p)) {
        bool is_known = false;
        for (std::size_t k = 0; k < std::size(kKnown); ++k)
          if (known(problem, kKnown[k], laptop)) is_known = seen[k] = true;
        if (!is_known) problems.push_back(from + ": " + problem.text);
      }
    } catch (const std::exception& e) {
      problems.push_back(from + ": " + screen + " cannot be built: " + e.what());
    }
  }

  // Every screen of every module and of the program itself checked.
  void check_all(bool laptop) {
    const form::Size display = laptop ? kLaptop : form::Size{1024, 768};
    for (const ModuleScreens& m : modules()) {
      testing::Harness h({.mkinstall = false, .display = display});
      h.registry().set_module_folder(m.folder);
      for (const std::string& screen : m.listed) {
        form::ScreenFactory f;
        if (h.registry().find(m.module + ".DLL", screen, &f) != form::Registry::Found::Ok) continue;   // told above
        check_screen(h.rt(), f, m.shown, screen, laptop);
      }
    }
    // The program's own screens (the start controller, the menus, splash and version): its
    // library loaded as the program has it, the harness registers its entry.
    ASSERT_NE(::dlopen((fs::path(HRB_PROGRAM_DIR) / "libhrb_app.so").c_str(), RTLD_NOW | RTLD_GLOBAL), nullptr) << ::dlerror();
    testing::Harness h({.display = display});
    const std::vector<std::string> own = h.registry().program_screens();
    EXPECT_GE(own.size(), 5u) << "the program's screens (hrb_app) are not registered";
    for (const std::string& screen : own) {
      form::ScreenFactory f;
      if (h.registry().find_program_screen(screen, &f) == form::Registry::Found::Ok)
        check_screen(h.rt(), f, "program", screen, laptop);
    }
    EXPECT_GE(screens, 20);
    for (std::size_t k = 0; k < std::size(kKnown); ++k)
      if (!seen[k] && kKnown[k].laptop == laptop)
        problems.push_back(std::string(kKnown[k].screen) + " " + kKnown[k].control +
                           ": a known problem that is gone; take it out of kKnown");
    std::string all;
    for (const std::string& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
  }
};

// Every screen of every module, and of the program itself, keeps the rules of a drawn form.
TEST_F(Screens, EveryScreenKeepsTheRulesOfADrawnForm) { Findings().check_all(false); }

// And on a 1366 x 768 laptop every screen is whole within reach, fitted as it opens there.
TEST_F(Screens, EveryScreenIsWholeOnALaptopDisplay) { Findings().check_all(true); }

// Every figure a screen works out from the books (a balance, a total, a difference, a trend in
// thousands) reaches its control whole: shown whole or as the overflow mark, never cut to its
// low digits before it reaches its control.
TEST_F(Screens, EveryFigureWorkedOutFromTheBooksShowsWholeOrTheMark) {
  const std::map<std::string, Figures> small = shown_on(1), large = shown_on(kScale);
  for (const WorkedOut& w : worked_out()) {
    std::string all;
    const auto s = small.find(w.screen), l = large.find(w.screen);
    for (const std::string& p : check_worked_out(w.screen, s == small.end() ? Figures{} : s->second,
                                                 l == large.end() ? Figures{} : l->second))
      all += "  " + p + "\n";
    EXPECT_TRUE(all.empty()) << all;
  }
}

// Every screen of every module, then the program's own screens (the start controller, the menus)
// and the stand-alone programs (the journal record editor HRB940, the dairy-cattle record
// maintenance HRB964), each given to `visit` with the harness it is built in, the library it is
// built as ("program" for the program's and the stand-alone ones), its name, its factory and the
// name its problems are told under.
using Visit = std::function<void(testing::Harness&, std::string_view library, const std::string& screen,
                                 const form::ScreenFactory&, const std::string& shown)>;
void for_each_screen(const Visit& visit) {
  for (const ModuleScreens& m : modules()) {
    testing::Harness h({.mkinstall = false});
    h.registry().set_module_folder(m.folder);
    for (const std::string& screen : m.listed) {
      form::ScreenFactory f;
      if (h.registry().find(m.module + ".DLL", screen, &f) != form::Registry::Found::Ok) continue;   // told elsewhere
      visit(h, m.module, screen, f, m.shown);
    }
  }
  if (!::dlopen((fs::path(HRB_PROGRAM_DIR) / "libhrb_app.so").c_str(), RTLD_NOW | RTLD_GLOBAL)) {
    ADD_FAILURE() << ::dlerror();
    return;
  }
  testing::Harness h({.mkinstall = false});
  std::vector<std::pair<std::string, form::ScreenFactory>> own;
  for (const std::string& screen : h.registry().program_screens()) {
    form::ScreenFactory f;
    if (h.registry().find_program_screen(screen, &f) == form::Registry::Found::Ok) own.emplace_back(screen, f);
  }
  own.emplace_back("HRB940", journal::make_record_editor);
  own.emplace_back("HRB964", assets::make_cattle_screen);
  for (const auto& [screen, f] : own) visit(h, "program", screen, f, "program");
}

// Every date a screen's run time checks as its typing ends, a field or a grid's cell, typed the
// table of what names no day of its calendar and left by Enter, Tab, a function key or a click, is
// refused with the wrong-date box, the user kept where they typed with the text as typed and
// nothing run; so is every date typed in parts as its day is left and at each key that uses it.
// The screens are built and shown as built (no opening runs, so no company is needed).
TEST_F(Screens, EveryDateRefusesWhatNamesNoDayOfItsCalendar) {
  std::vector<std::string> problems;
  int dates = 0, stand_alone = 0;
  for_each_screen([&](testing::Harness& h, std::string_view library, const std::string& screen,
                      const form::ScreenFactory& f, const std::string& shown) {
    form::Screen* s = h.rt().screen_by_id(h.rt().open_as_built(library, screen, f));
    if (!s) return;
    const std::size_t found = typed_dates(*s).size() + s->program()->dates_in_parts().size();
    dates += static_cast<int>(found);
    if (screen == "HRB940" || screen == "HRB964") stand_alone += static_cast<int>(found);
    for (const std::string& problem : check_typed_dates(h, *s->program())) problems.push_back(shown + ": " + problem);
    h.rt().frame_close(*s);
  });
  EXPECT_GE(stand_alone, 5) << "the stand-alone programs' dates were not reached";
  EXPECT_GT(dates, 0) << "no date found to type into";
  std::string all;
  for (const std::string& p : problems) all += "  " + p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// ---- the end keys

// An end key of a screen the user can press: a function key or a button, bound to the user's
// CLICK, shown and enabled, that is the key F12 or whose caption says it ends the screen.
bool is_end_key(const form::Program& p, const Control& c) {
  if (c.kind() != ControlKind::FunctionKey && c.kind() != ControlKind::Button) return false;
  if (!c.visible() || !c.enabled() || !p.has_binding(c.name(), form::Event::Click)) return false;
  if (c.kind() == ControlKind::FunctionKey && c.key() && *c.key() == form::KeyPress{form::Key::F12}) return true;
  std::string caption = to_utf8(c.text());
  for (const std::string blank : {" ", "　"})
    for (std::size_t at; (at = caption.find(blank)) != std::string::npos;) caption.erase(at, blank.size());
  for (const char* word : {"終了", "閉じる", "キャンセル", "中止", "取消"})
    if (caption.find(word) != std::string::npos) return true;
  return false;
}

// A text that names no day in any calendar for a date that names `names` (a month 13, a day 32),
// its year typed in `year_digits` digits; none for a date of a year alone.
std::optional<std::string> half_typed(days::Names names, int year_digits) {
  const std::string y = year_digits >= 4 ? "2024" : "6";
  using N = days::Names;
  switch (names) {
    case N::YearMonthDay: return y + "/13/1";
    case N::YearMonth: return y + "/13";
    case N::MonthDay: return "13/1";
    case N::Month: return "13";
    case N::Day: return "32";
    case N::Year: return std::nullopt;
  }
  return std::nullopt;
}

// Every end key of one screen, opened as built again for each: a date typed so that it names no
// day (its refusal first learnt by Enter), then the key pressed.  A key that closes the screen and
// stores nothing (Program::on_close, a key table's row KeyDoes::Close) must close it, its own
// question answered Yes, and answered No leave the text as typed, never telling the date's
// refusal; a key that takes what was typed is bound by Program::on_end_taking_typed.  A question
// such a key asks over the text typed, whose Yes closes the screen with that text unstored, has
// No as its default button, so that Enter on it keeps the text.  The problems.
std::vector<std::string> check_end_keys(testing::Harness& h, std::string_view library, const std::string& name,
                                        const form::ScreenFactory& f, const std::string& shown, int* questions = nullptr) {
  std::vector<std::string> out;
  bool answer_yes = false;
  std::vector<std::string> told;
  // The questions of the press (a box with more than one answer): its text, the answer given and
  // the answer of its default button.
  struct Asked {
    std::string text;
    int given = 0, by_default = 0;
  };
  std::vector<Asked> asked;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    const std::vector<int> a = r.answers();
    static constexpr int kYes[] = {form::box::IdYes, form::box::IdOK}, kNo[] = {form::box::IdNo, form::box::IdCancel};
    int given = r.default_answer();
    for (int want : answer_yes ? std::span<const int>(kYes) : std::span<const int>(kNo))
      if (std::find(a.begin(), a.end(), want) != a.end()) {
        given = want;
        break;
      }
    if (a.size() > 1) asked.push_back({to_utf8(r.text), given, r.default_answer()});
    return given;
  };
  // Opens the screen as built and types the first date it takes half: the screen's id (0 when it
  // has no such date and nothing else to type into, the screen closed again), the date's
  // control, the text typed, the date's refusal.  A screen with no date to type half is typed a
  // figure or a letter, without Enter, into its first entry field or grid cell that takes one (no
  // refusal then).  A screen is found by its id each time, as a close destroys it.
  struct Typed {
    int id = 0;
    std::string control, text, refusal;
    int col = 0;
  };
  const auto screen_of = [&](int id) { return h.rt().screen_by_id(id); };
  const auto open_typed = [&]() -> Typed {
    const int id = h.rt().open_as_built(library, name, f);
    form::Screen* s = screen_of(id);
    if (!s) return {};
    s->set_enabled(true);
    s->set_visible(true);
    std::vector<TypedDate> dates = typed_dates(*s);
    for (const TypedDate& d : dates) {
      const std::optional<std::string> text = half_typed(d.decl.names, d.year_digits);
      Control& c = *d.control;
      const std::string control = c.label();
      if (!text) continue;
      // Shown and open to typing as the user finds it once the screen is open (as built, before
      // its opening, a grid's rows may still be locked).
      c.set_visible(true);
      c.set_enabled(true);
      if (d.col) {
        c.set_col_enabled(d.col, true);
        c.set_cell_enabled(1, d.col, true);
      }
      if (!(d.col ? h.click(control, 1, d.col) : h.focus(control)) || !screen_of(id) || s->focus() != &c) continue;
      if (d.decl.given_years()) {
        if (d.col) s->program()->date_years(c.name(), d.col, [] { return days::Years::era(2018); });
        else s->program()->date_years(c.name(), [] { return days::Years::era(2018); });
      }
      h.type(*text);
      told.clear();
      answer_yes = true;
      h.key("Enter");
      if (!screen_of(id)) return {};
      // Not refused: no date here to hold a key back.
      if (told.size() != 1 || s->focus() != &c) continue;
      return {id, control, *text, told.front(), d.col};
    }
    if (!screen_of(id)) return {};
    for (Control* c : s->controls()) {
      if (c->element() > 1 || c->def().display_only) continue;
      const bool grid = c->kind() == ControlKind::Grid;
      if (!grid && c->kind() != ControlKind::Field && c->kind() != ControlKind::Edit && c->kind() != ControlKind::MultiEdit)
        continue;
      // A grid's first column open to typing.
      const std::vector<form::ColumnDef>& cols = c->def().grid.cols;
      const int at = grid ? static_cast<int>(std::find_if(cols.begin(), cols.end(), [](const form::ColumnDef& cd) {
                              return cd.enabled;
                            }) - cols.begin()) + 1
                          : 0;
      if (grid && at > std::min(c->cols(), static_cast<int>(cols.size()))) continue;
      const std::string control = c->label();
      c->set_visible(true);
      c->set_enabled(true);
      if (grid) {
        if (c->rows() < 1) c->set_rows(1);   // a grid its opening fills
        c->set_col_enabled(at, true);
        c->set_cell_enabled(1, at, true);
      }
      if (!(grid ? h.click(control, 1, at) : h.focus(control)) || !screen_of(id) || s->focus() != c) continue;
      const bool figure = grid ? !cols[static_cast<std::size_t>(at - 1)].pattern.empty() : c->pattern() && !c->pattern()->is_text();
      const std::string text = figure ? "1" : "ｱ";
      h.type(text);
      if (!screen_of(id)) return {};
      if (s->focus() == c && c->editing()) return {id, control, text, "", at};
    }
    if (form::Screen* left = screen_of(id)) h.rt().frame_close(*left);
    return {};
  };
  // Every end key as the screen is built, and as it is once a date is typed (a key table drawn
  // for it), is one or the other.
  std::set<std::string> neither;
  const auto classify = [&](form::Screen& s, const std::string& how) {
    for (Control* c : s.controls())
      if (is_end_key(*s.program(), *c) && !s.program()->closes_with(*c) && !s.program()->closes_taking_typed(*c) &&
          neither.insert(c->label()).second)
        out.push_back(shown + ": " + name + " " + c->label() + how +
                      ": an end key that neither closes storing nothing (on_close) nor says it takes what was typed (on_end_taking_typed)");
  };
  if (form::Screen* s = screen_of(h.rt().open_as_built(library, name, f))) {
    classify(*s, "");
    h.rt().frame_close(*s);
  }
  const Typed first = open_typed();
  if (!first.id) {
    h.host().on_unexpected_box = nullptr;
    return out;
  }
  std::vector<std::string> keys;
  classify(*screen_of(first.id), " (a date typed)");
  for (Control* c : screen_of(first.id)->controls())
    if (is_end_key(*screen_of(first.id)->program(), *c)) keys.push_back(c->label());
  h.rt().frame_close(*screen_of(first.id));
  for (const std::string& key : keys) {
    const Typed t = open_typed();
    if (!t.id) break;
    form::Program& p = *screen_of(t.id)->program();
    const std::string what = shown + ": " + name + " " + key + " over \"" + t.text + "\" typed into " + t.control;
    const Control& k = h.control(key);
    const bool closes = p.closes_with(k);
    const std::optional<form::KeyPress> pressed = k.key();
    const auto press = [&](bool yes) {
      told.clear();
      asked.clear();
      answer_yes = yes;
      if (pressed) h.key(*pressed);
      else h.click(key);
      if (!t.refusal.empty() && std::find(told.begin(), told.end(), t.refusal) != told.end())
        out.push_back(what + ": held back, the date's refusal told");
    };
    if (closes) {
      press(false);
      if (screen_of(t.id)) {
        const Control& c = h.control(t.control);
        const bool kept = to_utf8(text::rtrim(t.col ? c.cell_display(1, t.col) : c.display_text())) == t.text;
        if (!kept) out.push_back(what + ": answered No, the text typed is gone");
        press(true);
        // Over the text still typed, each question answered Yes on the way to the close leaves
        // that text unstored: Enter on it must not.
        if (kept && !screen_of(t.id))
          for (const Asked& q : asked) {
            if (questions) ++*questions;
            if (q.by_default == q.given)
              out.push_back(what + ": \"" + q.text + "\" drops the text typed on Yes, its default button");
          }
      }
      if (screen_of(t.id)) out.push_back(what + ": did not close");
    }
    if (form::Screen* s = screen_of(t.id)) h.rt().frame_close(*s);
  }
  h.host().on_unexpected_box = nullptr;
  return out;
}

// Every end key of every screen (the key F12, a key or button captioned 終了, 閉じる, キャンセル, 中止,
// 取消) either closes the screen storing nothing, whatever is being typed (a date half typed never
// holds it back, and answered No its question leaves the text as typed), or says that it takes
// what was typed before it closes, and checks it then.  A question a close key asks over the text
// typed (a date half typed, or on a screen with no date a figure or a letter) whose Yes closes
// the screen has a default button that keeps it, so that Enter on it keeps the text.  The screens
// are built and shown as built.
TEST_F(Screens, EveryEndKeyClosesOverADateHalfTypedOrSaysItTakesIt) {
  std::vector<std::string> problems;
  int questions = 0;
  for_each_screen([&](testing::Harness& h, std::string_view library, const std::string& screen,
                      const form::ScreenFactory& f, const std::string& shown) {
    for (std::string& p : check_end_keys(h, library, screen, f, shown, &questions)) problems.push_back(std::move(p));
  });
  EXPECT_GE(questions, 4) << "no close key's question over the text typed was reached";
  std::string all;
  for (const std::string& p : problems) all += "  " + p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// ---- the ranges keys read

// The screens that declare ranges their keys read (form::KeyRange), found by building each.
struct RangedScreen {
  std::string module, screen, shown;
};
std::vector<RangedScreen> ranged_screens() {
  std::vector<RangedScreen> out;
  for (const ModuleScreens& m : modules()) {
    testing::Harness h({.mkinstall = false});
    h.registry().set_module_folder(m.folder);
    for (const std::string& screen : m.listed) {
      form::ScreenFactory f;
      if (h.registry().find(m.module + ".DLL", screen, &f) != form::Registry::Found::Ok) continue;
      if (!f(h.rt())->key_ranges().empty() && m.folder == fs::path(HRB_PROGRAM_DIR)) out.push_back({m.module, screen, m.shown});
    }
  }
  return out;
}

// A field of a range given another value, as a user types it without Enter: the text another
// field of the screen's ranges with the same picture shows, where it differs (the end's date into
// the start, the start's period into the end); `short_date`: into a date its program completes,
// that date typed short, its month and day without the year, for the program's rule to complete
// as the key is pressed.  False when no field has such a text.
bool type_another_range(testing::Harness& h, const form::Program& p, const form::KeyRange& r, bool short_date = false) {
  const auto trimmed = [](std::string_view s) {
    s = text::rtrim(s);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
  };
  for (const std::string& name : r.fields()) {
    const Control& c = p.field(name);
    if (!c.pattern() || !c.enabled() || !c.visible()) continue;
    for (const form::KeyRange* other : p.key_ranges())
      for (const std::string& o : other->fields()) {
        const Control& oc = p.field(o);
        if (o == name || !oc.pattern() || oc.pattern()->source() != c.pattern()->source()) continue;
        std::string text = trimmed(oc.display_text());
        if (text.empty() || text == trimmed(c.display_text())) continue;
        if (short_date) {
          const std::size_t year = text.find('/');
          if (!c.def().date_decl.completed_by_program() || !p.completes(name) || year == std::string::npos ||
              text.find('/', year + 1) == std::string::npos)
            continue;
          text.erase(0, year + 1);
        }
        h.type(name, to_utf8(text));
        return true;
      }
  }
  return false;
}

// Every key of every screen that reads a range, pressed after a field of the range was given
// another value without Enter (a date its program completes typed short too), runs on the range
// the fields show: the run time took it through the range's Enter before the key ran, or the key
// ran nothing.  Each screen opens on a company's books, its range first confirmed with Enter in
// its last field, as a user would.
TEST_F(Screens, EveryKeyThatReadsARangeTakesTheRangeTheFieldsShow) {
  const std::vector<RangedScreen> screens = ranged_screens();
  ASSERT_FALSE(screens.empty());
  std::vector<std::string> problems;
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  h.host().on_unexpected_dialog = [](const form::FileDialogRequest&) { return form::FileDialogResult{2, {}}; };
  make_books(1);
  int keys = 0;
  for (const RangedScreen& rs : screens) {
    const auto open = [&]() -> form::Program* {
      if (h.open(rs.module + ".DLL", rs.screen) < 0) return nullptr;
      h.wait(0);
      return h.is_open(rs.screen) ? h.screen(rs.screen).program() : nullptr;
    };
    form::Program* built = open();
    if (!built) {
      problems.push_back(rs.shown + " " + rs.screen + ": does not open on the company's books");
      continue;
    }
    const std::size_t ranges = built->key_ranges().size();
    h.frame_close(rs.screen);
    h.wait(0);
    for (std::size_t i = 0; i < ranges; ++i) {
      std::vector<std::string> range_keys;
      {
        form::Program* p = open();
        if (!p) break;
        range_keys = p->key_ranges()[i]->keys();
        h.frame_close(rs.screen);
        h.wait(0);
      }
      for (const std::string& key : range_keys)
        for (const bool short_date : {false, true}) {
          form::Program* p = open();
          if (!p) break;
          form::KeyRange& r = *p->key_ranges()[i];
          const std::string what = rs.shown + " " + rs.screen + " " + key + " (the range of " + r.fields().front() + ")" +
                                   (short_date ? ", a date typed short" : "");
          if (h.focus(r.fields().back())) h.key("Enter");   // the range confirmed as a user does
          h.wait(0);
          if (!h.is_open(rs.screen) || !type_another_range(h, *p, r, short_date)) {
            if (h.is_open(rs.screen)) h.frame_close(rs.screen);
            h.wait(0);
            continue;
          }
          ++keys;
          const std::size_t from = h.trace().size();
          Control& k = p->control(key);
          const bool field = k.kind() == ControlKind::Field || k.kind() == ControlKind::Edit;
          if (field) {
            h.focus(key);
            h.key("Enter");
          } else if (k.key()) {
            h.key(*k.key());
          } else {
            h.click(key);
          }
          bool ran = false;
          for (std::size_t e = from; e < h.trace().size(); ++e) {
            const form::TraceEntry& t = h.trace()[e];
            ran = ran || (t.kind == form::TraceEntry::Kind::Event && t.handled && t.control == key &&
                          (t.event == form::Event::Click || t.event == form::Event::Return));
          }
          if (h.is_open(rs.screen) && ran && r.differs())
            problems.push_back(what + ": ran on another range than the fields show");
          if (h.is_open(rs.screen)) h.frame_close(rs.screen);
          h.wait(0);
        }
    }
  }
  EXPECT_GT(keys, 0) << "no key that reads a range was pressed";
  std::string all;
  for (const std::string& p : problems) all += "  " + p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// The rules themselves, on a screen made up to break each once.
TEST_F(Screens, TheRulesFindWhatTheyAreAbout) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  static constexpr form::Column kColumns[] = {form::column("とても長い見出し", 30), form::column("金額", 80)};
  static constexpr form::Column kDates[] = {form::column("日付", 60, "99/99"), form::locked(form::column("日付", 60, "99/99")),
                                            form::date_column("日付", 60, "99/99", form::Date::md())};
  const form::Row rows[] = {
      form::screen("BAD", "bad", {0, 0, 406, 325}),                       // client 400 x 300
      form::field("INSIDE", {10, 10, 80, 22}, "9(4)"),
      form::field("BELOW", {10, 290, 80, 22}, "9(4)"),                    // 2 past the bottom
      form::field("ONTOP", {50, 10, 80, 20}, "9(4)"),                     // over INSIDE
      form::field("TOUCHING", {10, 31, 80, 22}, "9(4)"),                  // shares INSIDE's border
      form::label("LONG", {10, 60, 40, 20}, "とても長い見出しの文字列"),
      form::label("WIDE", {150, 60, 200, 20}, "短"),                      // its box reaches under SIDE
      form::field("SIDE", {200, 60, 80, 22}, "9(4)"),
      form::group_box("FRAME", {140, 100, 250, 100}, "枠"),
      form::field("FRAMED", {150, 120, 80, 22}, "9(4)"),                  // inside its frame
      form::grid("NARROW", {10, 150, 125, 60}, 2, kColumns),              // its first caption is too long
      form::fkey("PF1", form::Key::F1, {10, 250, 60, 24}, "説明"),        // no CLICK
      form::fkey("PF2", form::Key::F2, {72, 250, 60, 24}, "Ｆ２"),         // a placeholder
      form::fkey("PF12", form::Key::F12, {134, 250, 60, 24}, "終了"),
      form::field("CLIPPED", {250, 250, 40, 22}, "99/99/99").date(form::Date::ymd().western()),   // eight characters in 40 pixels
      form::field("ROOMY", {300, 250, 40, 22}, "ZZZ,ZZ9"),                // a value may be shorter
      form::check("NARROWER", {150, 222, 110, 20}, "とても長い見出しの"),   // drawn narrower, whole
      form::check("TOOLONG", {270, 222, 60, 20}, "とても長い見出しの"),     // it would need a smaller font
      form::field("UNSAID", {300, 10, 90, 22}, "9999/99/99").hidden(),     // a date that says nothing
      form::field("SAID", {300, 40, 90, 22}, "9999/99/99").date(form::Date::ymd().western()).hidden(),
      form::field("SHOWN", {300, 70, 90, 22}, "9999/99/99").display_only().hidden(),
      form::grid("DATES", {10, 220, 120, 20}, 1, kDates).hidden(),        // column 1 says nothing
      form::field("NOCAL", {300, 100, 90, 22}, "9999/99/99").date(form::Date::ymd()).hidden(),         // no calendar
      form::field("UNGIVEN", {300, 130, 90, 22}, "9999/99/99").date(form::Date::ymd().era()).hidden(), // none given
      form::field("GIVEN", {300, 160, 90, 22}, "9999/99/99").date(form::Date::ymd().company()).hidden(),
      form::field("UNRULED", {300, 220, 90, 22}, "9999/99/99").date(form::Date::completed()).hidden(),   // no rule
      form::field("RULED", {300, 250, 90, 22}, "9999/99/99").date(form::Date::completed()).hidden(),
      form::field("MM", {300, 190, 30, 22}, "Z9").date(form::Date::month()).hidden(),
      form::field("DD", {340, 190, 30, 22}, "Z9").hidden(),                                            // no day
  };
  form::Program p(h.rt(), form::FormDef(rows));
  p.on("PF12-CLICK", [] {});
  p.date_years("GIVEN", [] { return days::Years::western(); });
  p.completes_date("RULED", [](const form::DateTyped& t) { return form::DateMade::as(t.figure); });
  p.date_in_parts({}, "MM", "DD", {"PF12"});
  const form::KeyRange range(p, {"SAID", "LONG"}, [] { return true; }, {"PF12", "NOKEY"});   // a label; no such key
  std::vector<std::string> found;
  for (const Problem& problem : check(p)) found.push_back(problem.control);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"BELOW", "CLIPPED", "DATES", "DD", "INSIDE/ONTOP", "LONG", "LONG", "NARROW", "NOCAL",
                                             "NOKEY", "PF1", "TOOLONG", "UNGIVEN", "UNRULED", "UNSAID"}));
}

// The end-key rule: an end key bound as any other key that says nothing, a close key that does
// not close, one whose question answered No drops the text typed, and one whose question over
// the text typed closes on Enter are found (the run time gives a close key's own question No for
// its default, so this one is asked by an event the key raises, a combo's SELCHANGE); a close key
// that closes, asking plainly, and an end key that says it takes what was typed are not.
TEST_F(Screens, TheEndKeyRuleFindsWhatItIsAbout) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  const auto screen = [](std::string name, std::function<void(testing::ScratchScreen&)> bind) {
    return [name, bind](form::Runtime& rt) -> std::unique_ptr<form::Program> {
      const form::Row rows[] = {
          form::screen(name, "end keys", {0, 0, 406, 325}),
          form::field("D", {10, 10, 90, 22}, "9999/99/99").date(form::Date::ymd().western()),
          form::fkey("PF12", form::Key::F12, {134, 250, 60, 24}, "終了"),
          form::button("BC", {200, 250, 80, 24}, "キャンセル"),
          form::combo("C", {120, 10, 80, 80}, "一|二"),
      };
      return std::make_unique<testing::ScratchScreen>(rt, form::FormDef(rows), bind);
    };
  };
  const auto asks = [](testing::ScratchScreen& s, bool drops) {
    return [&s, drops] {
      if (s.message_box(sj("終了しますか？"), sj("終了確認"), form::box::YesNo) == form::box::IdYes) s.close_myself();
      else if (drops) s.field("D").clear();
    };
  };
  const struct {
    const char* name;
    std::function<void(testing::ScratchScreen&)> bind;
    std::vector<std::string> found;   // the end keys the rule finds, with what it says of them
  } cases[] = {
      {"GOOD", [&](testing::ScratchScreen& s) { s.on_close("PF12", asks(s, false)); s.on_close("BC"); }, {}},
      {"TAKES", [](testing::ScratchScreen& s) {
         s.on_end_taking_typed("PF12", [&s] { s.close_myself(); });
         s.on_close("BC");
       }, {}},
      {"NEITHER", [](testing::ScratchScreen& s) {
         s.on("PF12-CLICK", [&s] { s.close_myself(); });
         s.on("BC-CLICK", [&s] { s.close_myself(); });
       }, {"PF12: an end key that neither", "BC: an end key that neither"}},
      {"STAYS", [](testing::ScratchScreen& s) { s.on_close("PF12", [] {}); s.on_close("BC"); }, {"PF12 over \"2024/13/1\" typed into D: did not close"}},
      {"DROPS", [&](testing::ScratchScreen& s) { s.on_close("PF12", asks(s, true)); s.on_close("BC"); },
       {"PF12 over \"2024/13/1\" typed into D: answered No, the text typed is gone"}},
      {"ENTER", [&](testing::ScratchScreen& s) {
         s.on_close("PF12", [&s] { s.combo("C").select(2); });
         s.on("C-SELCHANGE", asks(s, false));
         s.on_close("BC");
       }, {"PF12 over \"2024/13/1\" typed into D: \"終了しますか？\" drops the text typed on Yes, its default button"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> found = check_end_keys(h, "TEST", c.name, screen(c.name, c.bind), "test");
    ASSERT_EQ(found.size(), c.found.size()) << (found.empty() ? "" : found.front());
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_NE(found[i].find(c.found[i]), std::string::npos) << found[i];
  }
}

// The reach on the laptop display: a tall window scrolls with its key bar kept on screen; one whose
// only keys stand high above a long grid cannot keep them (they would take most of the window);
// a very wide one would have to draw its key bar too narrow to read.
TEST_F(Screens, TheReachRulesFindWhatTheyAreAbout) {
  testing::Harness h({.mkinstall = false, .load_program = false});
  const auto problems = [&](std::span<const form::Row> rows) {
    form::Program p(h.rt(), form::FormDef(rows));
    std::vector<std::string> out;
    for (const Problem& problem : check_reachable(p, kLaptopArea)) out.push_back(problem.control);
    return out;
  };
  const form::Row tall[] = {
      form::screen("TALL", "tall", {0, 0, 606, 1025}),
      form::field("TOP", {10, 10, 80, 22}, "9(4)"),
      form::field("LOW", {10, 930, 80, 22}, "9(4)"),
      form::fkey("PF1", form::Key::F1, {10, 960, 90, 30}, "説明"),
      form::fkey("PF12", form::Key::F12, {500, 960, 90, 30}, "終了"),
  };
  EXPECT_EQ(problems(tall), std::vector<std::string>{});
  const form::Row high_keys[] = {
      form::screen("HIGH", "high", {0, 0, 606, 1025}),
      form::fkey("PF12", form::Key::F12, {10, 10, 90, 30}, "終了"),
      form::field("LOW", {10, 960, 80, 22}, "9(4)"),
  };
  EXPECT_EQ(problems(high_keys), std::vector<std::string>{""});
  const form::Row wide[] = {
      form::screen("WIDE", "wide", {0, 0, 4006, 325}),
      form::field("LOW", {10, 10, 80, 22}, "9(4)"),
      form::fkey("PF1", form::Key::F1, {10, 260, 200, 30}, "説明"),
      form::fkey("PF12", form::Key::F12, {3790, 260, 200, 30}, "終了"),
  };
  EXPECT_EQ(problems(wide), (std::vector<std::string>{"PF1", "PF12"}));
}

// What the front end draws on the laptop display, on a window that scrolls both ways: a field too
// small for any font, a grid column wider than the window's view, a grid that scrolls sideways
// inside the window's own sideways scrolling, a numeric grid column too narrow for any font; an
// amount whose box only needs a narrower font, a numeric column that does too and an ordinary grid
// keep the rules.
TEST_F(Screens, TheDrawnRulesFindWhatTheyAreAbout) {
  testing::Harness h({.mkinstall = false, .display = kLaptop, .load_program = false});
  static constexpr form::Column kHuge[] = {form::column("広い", 1800)};
  static constexpr form::Column kMany[] = {form::column("一", 300), form::column("二", 300), form::column("三", 300),
                                           form::column("四", 300)};
  static constexpr form::Column kFew[] = {form::column("一", 100), form::column("二", 100)};
  static constexpr form::Column kFigures[] = {form::column("額", 60, "--,---,---,--9"), form::column("", 4, "--,--9")};
  const form::Row rows[] = {
      form::screen("DRAWN", "drawn", {0, 0, 2006, 1100}),
      form::field("TINY", {10, 10, 8, 22}, "9(4)"),
      form::field("AMOUNT", {30, 10, 80, 22}, "\\--,---,---,--9"),
      form::grid("HUGE", {10, 40, 1900, 200}, 3, kHuge),
      form::grid("STACKED", {10, 300, 600, 200}, 3, kMany),
      form::grid("ORDINARY", {700, 600, 300, 400}, 12, kFew),
      form::grid("FIGURES", {700, 300, 200, 100}, 2, kFigures).disabled(),
      form::fkey("PF12", form::Key::F12, {1800, 1040, 120, 30}, "終了"),
  };
  form::Program p(h.rt(), form::FormDef(rows));
  p.on("PF12-CLICK", [] {});
  std::vector<std::string> found;
  for (const Problem& problem : check_drawn(p)) found.push_back(problem.control);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"FIGURES", "HUGE", "STACKED", "TINY"}));
}

}  // namespace
}  // namespace hrb
