// Form definitions: a screen and its controls in form order, declared once per screen program as
// one table of rows.  Row 0 is the screen; each further row is one control (or one control array):
//
//   constexpr form::Column kHistory[] = {form::column("仕訳番号", 60, "ZZZZ9"), form::column("摘要", 246)};
//   constexpr form::Row kForm[] = {
//       form::screen("HRB999", "見本画面", {100, 80, 640, 420}).fit(form::FitClass::Class1),
//       form::field("I-SWNO", {9, 384, 54, 25}, "ZZZZ9").disabled(),
//       form::edit("I-TEKI", {531, 384, 250, 25}).max_bytes(40).ime(form::Ime::On),
//       form::grid("GD-HTBL", {11, 26, 748, 109}, 4, kHistory).col0_width(0),
//       form::combo("IMODE", {14, 415, 63, 80}, "作成|修正|削除"),
//       form::fkey("PF12", form::Key::F12, {728, 512, 63, 25}, "終了"),
//       form::timer("CTRL-TIMER", 200),
//   };
//   ... Program(rt, form::FormDef(kForm)) ...
//
// Texts in rows (captions, items, font faces) are UTF-8; the form makes them CP932 (sj()).  Edit
// patterns are those of EditPattern.  Every control takes one form index in declaration order (the
// screen is index 0); a control array of n elements takes n consecutive indices.
//
// The fluent declarations further down (FormDef::field() ... on a FormDef, CP932 texts) remain for
// tests that make up a screen in a few lines.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/day.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/types.h"

namespace hrb::form {

// What a date field or column holds, as its row declares it (`.date(Date::ymd().western())`,
// `date_column("取得年月", 55, "Z9/99", Date::ym().era())`): what its parts name, the calendar
// its year counts in, its parts where its picture does not say them ({2, 2, 2}, {4, 2}), and day
// 99 where a closing date may have it (`.closing()`).  A date with a year (a year, a month and a
// day; a year and a month; a year alone) counts in western years (`.western()`) or in the years
// its program gives it (Program::date_years), asked each time its typing ends: the company's
// (`.company()`, calendar::date_years) or the era its screen shows beside it (`.era()`,
// common::date_years); a month and a day, or a month or a day alone, count in none.  As its
// typing ends a date that names no day of its calendar (days::names_a_day: month 13, 30
// February, 29 February of a common year, the year 0 or an era year 0, a western year before the
// first era) is refused with the box "日付が正しくありません。", its text kept for the user to
// mend and nothing stored; a blank, or 0 typed as its digits, is none.  A date with a year whose
// calendar is not said, or whose program gives it none, takes no date at all (the conformance
// test names it).  A date its screen completes when it is typed short (the entry screens take a
// day alone or a month and a day into their reference date, a two-digit year takes its century)
// is declared `Date::completed()`, and its program gives the rule it completes and checks it by
// (Program::completes_date), which the run time calls as its typing ends, every way it ends: the
// date completed is what it holds then, and one the rule refuses is refused with the rule's box,
// its text kept and nothing stored.  A bound of a range of western dates where 99999999 is every
// date is declared `Date::bound()`: a western date, or every date.  A date declared none of these
// ways has its digits and parts read only; every screen declares each date it takes
// (testing/conformance).
struct Date {
  enum class Check : std::uint8_t { Unsaid, Calendar, Screens };
  // The years a date's year counts in: western ones, or those its program gives (the company's,
  // the era its screen shows).
  enum class Calendar : std::uint8_t { Unsaid, Western, Company, Era };
  Check check = Check::Unsaid;
  days::Names names = days::Names::YearMonthDay;
  Calendar calendar = Calendar::Unsaid;
  days::Day99 day_99 = days::Day99::NoDay;
  bool every_date = false;   // 99999999 stands for every date (a bound)
  DateParts parts{};

  // A year, a month and a day; a year and a month; a month and a day; one of them alone (a field
  // of a date typed in parts).
  static constexpr Date ymd(DateParts parts = {}) { return of(days::Names::YearMonthDay, parts); }
  static constexpr Date ym(DateParts parts = {}) { return of(days::Names::YearMonth, parts); }
  static constexpr Date md(DateParts parts = {}) { return of(days::Names::MonthDay, parts); }
  static constexpr Date year() { return of(days::Names::Year, {}); }
  static constexpr Date month() { return of(days::Names::Month, {}); }
  static constexpr Date day() { return of(days::Names::Day, {}); }
  // A date its program completes and checks (Program::completes_date); a bound of a range of
  // western dates, 99999999 every date.
  static constexpr Date completed(DateParts parts = {}) {
    Date d;
    d.check = Check::Screens;
    d.parts = parts;
    return d;
  }
  static constexpr Date bound() {
    Date d = ymd().western();
    d.every_date = true;
    return d;
  }
  // In western years; in the company's years; in the years of the era its screen shows.
  constexpr Date western() const { return in(Calendar::Western); }
  constexpr Date company() const { return in(Calendar::Company); }
  constexpr Date era() const { return in(Calendar::Era); }
  // A closing date: day 99 of a month too.
  constexpr Date closing() const { Date d = *this; d.day_99 = days::Day99::ClosesTheMonth; return d; }
  constexpr bool checked() const { return check == Check::Calendar; }
  constexpr bool completed_by_program() const { return check == Check::Screens; }
  constexpr bool declared() const { return check != Check::Unsaid; }
  // What it names has a year, which counts in a calendar.
  constexpr bool has_year() const {
    return names == days::Names::YearMonthDay || names == days::Names::YearMonth || names == days::Names::Year;
  }
  // Its years are its program's to give (Program::date_years).
  constexpr bool given_years() const { return calendar == Calendar::Company || calendar == Calendar::Era; }

 private:
  static constexpr Date of(days::Names names, DateParts parts) {
    Date d;
    d.check = Check::Calendar;
    d.names = names;
    d.parts = parts;
    return d;
  }
  constexpr Date in(Calendar c) const { Date d = *this; d.calendar = c; return d; }
};

// What the user typed into a date its program completes (Program::completes_date): the figure
// (its digits, read as the picture reads them), the parts typed, counted from the last
// (Control::typed_date_parts), and the row of a grid's cell or the element of a field's array.
struct DateTyped {
  std::int64_t figure = 0;
  int parts = 0;
  int row = 0;
};
// What the program's rule makes of it: the date the control then holds, or the text (CP932) of
// the box that refuses it.  `taken`: what the program does once the date is the control's,
// however the typing ended (the asset card shows the day in the era that holds it, the era
// beside it moved); run as the date is taken, never where it is only read while still typed
// (Control::value), so the rule itself stays free of effects.
struct DateMade {
  std::optional<std::int64_t> date;
  std::string refusal;
  std::function<void()> taken;
  static DateMade as(std::int64_t date, std::function<void()> taken = {}) { return {date, {}, std::move(taken)}; }
  static DateMade refused(std::string cp932) { return {std::nullopt, std::move(cp932), {}}; }
};
using CompletesDate = std::function<DateMade(const DateTyped&)>;

// A grid column: caption (row 0), width in pixels, and for number columns the edit pattern
// that shows a number set into one of its cells.  Columns are enabled (editable) unless said.  A
// date column's cells hold dates whatever its pattern writes between the digits (a date typed
// without slashes, "999999"): a point, a comma or a sign typed into one is no date, a slash
// separates the date's parts (the picture's, or those given: DateParts), and a date declared
// what it names is checked as its typing ends (Date).
// A row declares it with UTF-8 views (Column); the form keeps it with CP932 texts (ColumnDef).
template <class Text>
struct BasicColumn {
  Text caption;
  int width = 80;
  Text pattern;                 // empty: a text column
  bool enabled = true;
  Align align = Align::Default;
  int max_bytes = 0;            // a text column: the bytes the user may type into a cell (0: no limit of its own)
  bool date = false;            // a number column: its figures are dates
  Date date_decl{};             // a date column: what it holds (Date)
};
using ColumnDef = BasicColumn<std::string>;
using Column = BasicColumn<std::string_view>;
inline ColumnDef col(std::string caption, int width) { return {std::move(caption), width, {}, true, Align::Default}; }
// A text column whose cells take at most `max_bytes` bytes of typing (a full-width character that
// would cross the limit is refused whole).
inline ColumnDef text_col(std::string caption, int width, int max_bytes) {
  return {std::move(caption), width, {}, true, Align::Default, max_bytes};
}
inline ColumnDef num_col(std::string caption, int width, std::string pattern) {
  return {std::move(caption), width, std::move(pattern), true, Align::Right};
}
inline ColumnDef date_col(std::string caption, int width, std::string pattern, Date decl = {}) {
  return {std::move(caption), width, std::move(pattern), true, Align::Right, 0, true, decl};
}

struct GridShape {
  int rows = 0;                       // data rows (row 0, the captions, not counted)
  int col0_width = 30;                // width of the caption column; 0 hides it
  int row_height = 20;                // pixels per row, for the rows a grid shows at once
  int caption_height = 20;            // height of row 0
};
struct GridDef : GridShape {
  std::vector<ColumnDef> cols;        // data columns 1..n (column 0, the row captions, apart)
};

// What a control is created with besides its texts: a row declares it, the form keeps it.
struct ControlSettings {
  ControlKind kind = ControlKind::Label;
  Rect rect;
  std::optional<Color> fore, back;    // unset: the kind's usual colours (see Control)
  bool visible = true;
  bool enabled = true;
  bool display_only = false;          // shown, no focus by a click, no typing; Tab only with tab_stop(true)
  std::optional<bool> tab_stop;       // unset: by kind (entry controls and buttons)
  Ime ime = Ime::Default;
  Align align = Align::Default;
  std::optional<KeyPress> key;        // function keys: the key that presses it
  int interval = 0;                   // timers: milliseconds
  bool active = false;                // timers: running when the screen is created
  bool checked = false;               // check boxes: ticked when the screen is created
  bool editable = false;              // combos: the text can be typed
  bool sorted = false;                // combos, lists: items kept in byte order
  int max_bytes = 256;                // edit boxes: bytes the text can hold
  bool masked = false;                // fields, edit boxes: every character shown as a mask (passwords)
  bool date = false;                  // number fields: the figure is a date, whatever the pattern writes
  Date date_decl{};                   // a date field: what it holds (Date)
  bool vertical = true;               // scroll bars
  int scroll_min = 0, scroll_max = 100, small_step = 1, large_step = 10;
  int array = 1;                      // elements of a control array
  int dx = 0, dy = 0;                 // offset of each further element
  // An array whose elements stand in rows of several (a list of ranges, two or four fields a
  // range): element k at places[k - 1] from the row's rect, in place of (k-1)*dx, (k-1)*dy.
  // The table is static (a constexpr array at namespace scope); it holds `array` offsets.
  const Offset* places = nullptr;
};

// A control as the form keeps it: its settings and its texts in CP932.
struct ControlDef : ControlSettings {
  std::string name;
  std::string caption;                // caption, initial text, image-button lines (CR LF)
  std::string pattern;                // formatted fields: edit pattern
  std::string image;                  // image buttons, pictures: image resource name
  std::optional<Font> font;           // unset: the screen's font
  std::string group;                  // option buttons: the option group; menu items: the parent item
  GridDef grid;
  std::vector<std::string> items;     // combos, lists: items counted from 1
};

// ---- Rows: the one way a screen declares its form ------------------------------------------

constexpr Column column(std::string_view caption, int width, std::string_view pattern = {}) {
  return {caption, width, pattern, true, pattern.empty() ? Align::Default : Align::Right, 0};
}
// A text column whose cells take at most `max_bytes` bytes of typing.
constexpr Column text_column(std::string_view caption, int width, int max_bytes) {
  return {caption, width, {}, true, Align::Default, max_bytes};
}
constexpr Column locked(Column c) { c.enabled = false; return c; }
// A number column of dates, whatever its pattern writes between the digits ("999999"), declared
// what it holds (Date: a six-digit era date is `Date::ymd({2, 2, 2})`).
constexpr Column date_column(std::string_view caption, int width, std::string_view pattern, Date decl = {}) {
  Column c = column(caption, width, pattern);
  c.date = true;
  c.date_decl = decl;
  return c;
}

// One row of a form: everything a control (or, for row 0, the screen) is created with.  Unset
// values take the kind's usual ones; the builders below (field(), grid() ...) fill the row and
// name each setting.
struct Row : ControlSettings {
  std::string_view name;
  std::string_view text;              // UTF-8: caption, initial text, image-button lines (CR LF)
  std::string_view pattern;           // formatted fields: edit pattern
  std::string_view image;             // image buttons, pictures: image resource; the screen: its icon
  std::string_view face;              // UTF-8 font face; empty: the screen's
  int font_size = 0;                  // 0: the screen's
  int weight = 0;                     // 0: the screen's (400 normal, 700 bold)
  std::string_view group;             // option buttons: the option group; menu items: the parent item
  GridShape grid;
  std::span<const Column> columns;    // grids: data columns 1..n
  std::string_view items;             // combos, lists: UTF-8 items, "|" between them
  FitClass fit = FitClass::None;      // the screen: its fitting class
  FrameStyle frame = FrameStyle::Normal;   // the screen: its frame; back is its background
};

// A row being declared: each setting returns the row with it, so a row reads as one line.  It
// becomes a Row where a table or FormDef takes one.
class RowBuilder {
 public:
  constexpr explicit RowBuilder(Row r) : r_(r) {}
  constexpr operator Row() const { return r_; }   // NOLINT: a builder stands for its row

  constexpr RowBuilder hidden() const { Row r = r_; r.visible = false; return RowBuilder(r); }
  constexpr RowBuilder disabled() const { Row r = r_; r.enabled = false; return RowBuilder(r); }
  constexpr RowBuilder display_only() const { Row r = r_; r.display_only = true; return RowBuilder(r); }
  constexpr RowBuilder tab_stop(bool on) const { Row r = r_; r.tab_stop = on; return RowBuilder(r); }
  constexpr RowBuilder font(std::string_view face, int size, int weight = 400) const {
    Row r = r_; r.face = face; r.font_size = size; r.weight = weight; return RowBuilder(r);
  }
  constexpr RowBuilder font_size(int size) const { Row r = r_; r.font_size = size; return RowBuilder(r); }
  constexpr RowBuilder bold() const { Row r = r_; r.weight = 700; return RowBuilder(r); }
  constexpr RowBuilder fore(Color c) const { Row r = r_; r.fore = c; return RowBuilder(r); }
  constexpr RowBuilder back(Color c) const { Row r = r_; r.back = c; return RowBuilder(r); }
  constexpr RowBuilder ime(Ime m) const { Row r = r_; r.ime = m; return RowBuilder(r); }
  constexpr RowBuilder align(Align a) const { Row r = r_; r.align = a; return RowBuilder(r); }
  constexpr RowBuilder key(KeyPress k) const { Row r = r_; r.key = k; return RowBuilder(r); }
  constexpr RowBuilder text(std::string_view t) const { Row r = r_; r.text = t; return RowBuilder(r); }
  constexpr RowBuilder active(bool on = true) const { Row r = r_; r.active = on; return RowBuilder(r); }
  constexpr RowBuilder checked(bool on = true) const { Row r = r_; r.checked = on; return RowBuilder(r); }
  constexpr RowBuilder editable(bool on = true) const { Row r = r_; r.editable = on; return RowBuilder(r); }
  constexpr RowBuilder sorted(bool on = true) const { Row r = r_; r.sorted = on; return RowBuilder(r); }
  constexpr RowBuilder items(std::string_view bar_separated) const { Row r = r_; r.items = bar_separated; return RowBuilder(r); }
  constexpr RowBuilder max_bytes(int n) const { Row r = r_; r.max_bytes = n; return RowBuilder(r); }
  // A password: the text is kept as typed but shown (and read by the front end) as one mask
  // character a character.
  constexpr RowBuilder masked() const { Row r = r_; r.masked = true; return RowBuilder(r); }
  // A number field that holds a date, whatever its pattern writes between the digits
  // ("99999999"): a point, a comma or a sign typed into it is no date, as in "ZZ99/99/99", and a
  // slash separates its parts: those its picture says (EditPattern::parse), or those its
  // declaration gives (a year and a month of six digits: Date::ym({4, 2})).  Each field of a
  // date typed in parts ("Z9" of its month) is one part.  What the date names is checked as its
  // typing ends (Date).
  constexpr RowBuilder date(Date decl = {}) const {
    Row r = r_; r.date = true; r.date_decl = decl; return RowBuilder(r);
  }
  constexpr RowBuilder range(int min, int max) const { Row r = r_; r.scroll_min = min; r.scroll_max = max; return RowBuilder(r); }
  constexpr RowBuilder steps(int small, int large) const { Row r = r_; r.small_step = small; r.large_step = large; return RowBuilder(r); }
  constexpr RowBuilder horizontal() const { Row r = r_; r.vertical = false; return RowBuilder(r); }
  constexpr RowBuilder col0_width(int w) const { Row r = r_; r.grid.col0_width = w; return RowBuilder(r); }
  constexpr RowBuilder row_height(int h) const { Row r = r_; r.grid.row_height = h; return RowBuilder(r); }
  constexpr RowBuilder caption_height(int h) const { Row r = r_; r.grid.caption_height = h; return RowBuilder(r); }
  // A control array of n elements (numbered 1..n); element k lies (k-1)*dx, (k-1)*dy from the first.
  constexpr RowBuilder array(int n, int dx = 0, int dy = 0) const { Row r = r_; r.array = n; r.dx = dx; r.dy = dy; return RowBuilder(r); }
  // A control array with one element at each offset of a static table (element k at places[k-1]).
  constexpr RowBuilder array(std::span<const Offset> places) const {
    Row r = r_; r.array = static_cast<int>(places.size()); r.places = places.data(); return RowBuilder(r);
  }
  // The screen row.
  constexpr RowBuilder fit(FitClass c) const { Row r = r_; r.fit = c; return RowBuilder(r); }
  constexpr RowBuilder frame(FrameStyle s) const { Row r = r_; r.frame = s; return RowBuilder(r); }
  constexpr RowBuilder icon(std::string_view name) const { Row r = r_; r.image = name; return RowBuilder(r); }
  constexpr RowBuilder background(Color c) const { Row r = r_; r.back = c; return RowBuilder(r); }

 private:
  Row r_;
};

namespace row_detail {
constexpr RowBuilder make(ControlKind k, std::string_view name, Rect r, std::string_view text = {}) {
  Row row;
  row.kind = k;
  row.name = name;
  row.rect = r;
  row.text = text;
  return RowBuilder(row);
}
}  // namespace row_detail

// Row 0: the screen, its caption and its place.
constexpr RowBuilder screen(std::string_view name, std::string_view caption, Rect r) {
  return row_detail::make(ControlKind::Screen, name, r, caption);
}
constexpr RowBuilder label(std::string_view name, Rect r, std::string_view caption = {}) {
  return row_detail::make(ControlKind::Label, name, r, caption);
}
constexpr RowBuilder field(std::string_view name, Rect r, std::string_view pattern) {
  Row row = row_detail::make(ControlKind::Field, name, r);
  row.pattern = pattern;
  return RowBuilder(row);
}
constexpr RowBuilder edit(std::string_view name, Rect r, std::string_view text = {}) {
  return row_detail::make(ControlKind::Edit, name, r, text);
}
constexpr RowBuilder multi_edit(std::string_view name, Rect r, std::string_view text = {}) {
  Row row = row_detail::make(ControlKind::MultiEdit, name, r, text);
  row.max_bytes = 32000;
  return RowBuilder(row);
}
constexpr RowBuilder button(std::string_view name, Rect r, std::string_view caption) {
  return row_detail::make(ControlKind::Button, name, r, caption);
}
constexpr RowBuilder image_button(std::string_view name, Rect r, std::string_view caption, std::string_view image = {}) {
  Row row = row_detail::make(ControlKind::ImageButton, name, r, caption);
  row.image = image;
  return RowBuilder(row);
}
constexpr RowBuilder fkey(std::string_view name, KeyPress key, Rect r, std::string_view caption = {}) {
  Row row = row_detail::make(ControlKind::FunctionKey, name, r, caption);
  row.key = key;
  return RowBuilder(row);
}
constexpr RowBuilder fkey(std::string_view name, Key key, Rect r, std::string_view caption = {}) {
  return fkey(name, KeyPress{key}, r, caption);
}
constexpr RowBuilder check(std::string_view name, Rect r, std::string_view caption) {
  return row_detail::make(ControlKind::CheckBox, name, r, caption);
}
constexpr RowBuilder option(std::string_view name, Rect r, std::string_view caption, std::string_view group) {
  Row row = row_detail::make(ControlKind::OptionButton, name, r, caption);
  row.group = group;
  return RowBuilder(row);
}
constexpr RowBuilder group_box(std::string_view name, Rect r, std::string_view caption = {}) {
  return row_detail::make(ControlKind::GroupBox, name, r, caption);
}
constexpr RowBuilder rectangle(std::string_view name, Rect r) { return row_detail::make(ControlKind::Rectangle, name, r); }
constexpr RowBuilder combo(std::string_view name, Rect r, std::string_view items = {}) {
  Row row = row_detail::make(ControlKind::Combo, name, r);
  row.items = items;
  return RowBuilder(row);
}
constexpr RowBuilder list(std::string_view name, Rect r, std::string_view items = {}) {
  Row row = row_detail::make(ControlKind::List, name, r);
  row.items = items;
  return RowBuilder(row);
}
constexpr RowBuilder grid(std::string_view name, Rect r, int rows, std::span<const Column> cols) {
  Row row = row_detail::make(ControlKind::Grid, name, r);
  row.grid.rows = rows;
  row.columns = cols;
  return RowBuilder(row);
}
constexpr RowBuilder scroll(std::string_view name, Rect r) { return row_detail::make(ControlKind::ScrollBar, name, r); }
constexpr RowBuilder picture(std::string_view name, Rect r, std::string_view image = {}) {
  Row row = row_detail::make(ControlKind::Picture, name, r);
  row.image = image;
  return RowBuilder(row);
}
constexpr RowBuilder timer(std::string_view name, int interval_ms) {
  Row row = row_detail::make(ControlKind::Timer, name, {});
  row.interval = interval_ms;
  return RowBuilder(row);
}
// A menu-bar item (parent empty) or an item of the drop-down of `parent` (declared before it).
constexpr RowBuilder menu(std::string_view name, std::string_view caption, std::string_view parent = {}) {
  Row row = row_detail::make(ControlKind::MenuItem, name, {}, caption);
  row.group = parent;
  return RowBuilder(row);
}
constexpr RowBuilder print(std::string_view name) { return row_detail::make(ControlKind::Print, name, {}); }

// ---- The form a screen is created from -----------------------------------------------------

class FormDef;

// Fluent settings of the control just declared.
class ControlRef {
 public:
  ControlRef(FormDef& form, std::size_t at) : form_(&form), at_(at) {}
  ControlDef& def() const;

  ControlRef& hidden() { def().visible = false; return *this; }
  ControlRef& disabled() { def().enabled = false; return *this; }
  ControlRef& display_only() { def().display_only = true; return *this; }
  ControlRef& tab_stop(bool on) { def().tab_stop = on; return *this; }
  ControlRef& font(std::string face, int size, int weight = 400);
  ControlRef& font_size(int size);
  ControlRef& bold();
  ControlRef& fore(Color c) { def().fore = c; return *this; }
  ControlRef& back(Color c) { def().back = c; return *this; }
  ControlRef& ime(Ime m) { def().ime = m; return *this; }
  ControlRef& align(Align a) { def().align = a; return *this; }
  ControlRef& key(KeyPress k) { def().key = k; return *this; }
  ControlRef& caption(std::string cp932) { def().caption = std::move(cp932); return *this; }
  ControlRef& text(std::string cp932) { def().caption = std::move(cp932); return *this; }
  ControlRef& image(std::string name) { def().image = std::move(name); return *this; }
  ControlRef& checked(bool on = true) { def().checked = on; return *this; }        // check and option buttons
  ControlRef& active(bool on = true) { def().active = on; return *this; }          // timers
  ControlRef& editable(bool on = true) { def().editable = on; return *this; }      // combos
  ControlRef& sorted(bool on = true) { def().sorted = on; return *this; }
  ControlRef& items(std::vector<std::string> cp932) { def().items = std::move(cp932); return *this; }
  ControlRef& max_bytes(int n) { def().max_bytes = n; return *this; }              // edit boxes
  ControlRef& date(Date decl = {});                                                // number fields
  ControlRef& range(int min, int max) { def().scroll_min = min; def().scroll_max = max; return *this; }
  ControlRef& steps(int small, int large) { def().small_step = small; def().large_step = large; return *this; }
  ControlRef& horizontal() { def().vertical = false; return *this; }
  ControlRef& col0_width(int w) { def().grid.col0_width = w; return *this; }        // grids
  ControlRef& row_height(int h) { def().grid.row_height = h; return *this; }
  ControlRef& caption_height(int h) { def().grid.caption_height = h; return *this; }
  // A control array of n elements (numbered 1..n); element k lies (k-1)*dx, (k-1)*dy from the first.
  ControlRef& array(int n, int dx = 0, int dy = 0);

 private:
  FormDef* form_;
  std::size_t at_;
};

class FormDef {
 public:
  // A form from its table: rows[0] is the screen (throws std::invalid_argument otherwise, or when
  // a name repeats or a menu item's parent is not declared before it).
  explicit FormDef(std::span<const Row> rows);
  // A form whose rows are added one by one (rows made in a loop): the screen row first.
  explicit FormDef(const Row& screen_row) : FormDef(std::span<const Row>(&screen_row, 1)) {}
  FormDef& add(const Row& row);
  FormDef& add(std::span<const Row> rows);

  // Fluent declaration, CP932 texts (tests that make up a screen).
  FormDef(std::string name, std::string caption_cp932, Rect rect);

  // The screen.
  FormDef& fit(FitClass c) { fit_ = c; return *this; }
  FormDef& frame(FrameStyle s) { frame_ = s; return *this; }
  FormDef& icon(std::string name) { icon_ = std::move(name); return *this; }
  FormDef& background(Color c) { background_ = c; return *this; }
  FormDef& font(std::string face_cp932, int size, int weight = 400);
  FormDef& hidden() { visible_ = false; return *this; }       // created hidden

  // Controls, in form order.  Names are unique within the screen (throws std::invalid_argument).
  ControlRef label(std::string name, Rect r, std::string caption = {});
  ControlRef field(std::string name, Rect r, std::string pattern);
  ControlRef edit(std::string name, Rect r, std::string text = {});
  ControlRef multi_edit(std::string name, Rect r, std::string text = {});
  ControlRef button(std::string name, Rect r, std::string caption);
  ControlRef image_button(std::string name, Rect r, std::string caption, std::string image = {});
  ControlRef fkey(std::string name, KeyPress key, Rect r, std::string caption = {});
  ControlRef fkey(std::string name, Key key, Rect r, std::string caption = {}) { return fkey(std::move(name), KeyPress{key}, r, std::move(caption)); }
  ControlRef check(std::string name, Rect r, std::string caption);
  ControlRef option(std::string name, Rect r, std::string caption, std::string group);
  ControlRef group_box(std::string name, Rect r, std::string caption = {});
  ControlRef rectangle(std::string name, Rect r);
  ControlRef combo(std::string name, Rect r, std::vector<std::string> items = {});
  ControlRef list(std::string name, Rect r, std::vector<std::string> items = {});
  ControlRef grid(std::string name, Rect r, int rows, std::vector<ColumnDef> cols);
  ControlRef scroll(std::string name, Rect r);
  ControlRef picture(std::string name, Rect r, std::string image = {});
  ControlRef timer(std::string name, int interval_ms);
  // A menu-bar item (parent empty) or an item of the drop-down of `parent`.
  ControlRef menu(std::string name, std::string caption, std::string parent = {});
  ControlRef print(std::string name);
  ControlRef add(ControlDef def);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  Rect rect() const { return rect_; }
  FitClass fit_class() const { return fit_; }
  FrameStyle frame_style() const { return frame_; }
  const std::string& icon() const { return icon_; }
  Color background() const { return background_; }
  const Font& screen_font() const { return font_; }
  bool visible() const { return visible_; }
  const std::vector<ControlDef>& controls() const { return controls_; }
  std::vector<ControlDef>& controls() { return controls_; }
  const ControlDef* find(std::string_view name) const;

 private:
  // A row made a control: texts UTF-8 (rows) or CP932 (the fluent calls; their items and grid
  // columns are set apart).
  ControlRef add_row(const Row& row, bool cp932);

  std::string name_, caption_;
  Rect rect_;
  FitClass fit_ = FitClass::None;
  FrameStyle frame_ = FrameStyle::Normal;
  std::string icon_;
  Color background_ = colors::grey;
  Font font_;
  bool visible_ = true;
  std::vector<ControlDef> controls_;
};

}  // namespace hrb::form
