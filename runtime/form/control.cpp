#include "runtime/form/control.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "runtime/decimal/edit.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/form/screen_print.h"
#include "runtime/text/text.h"

namespace hrb::form {
namespace {

bool is_entry(ControlKind k) {
  return k == ControlKind::Field || k == ControlKind::Edit || k == ControlKind::MultiEdit || k == ControlKind::Combo;
}

std::string stored(std::string_view cp932) { return std::string(text::rtrim(cp932)); }

// What a control shows (a figure through its pattern, a text a program set), read back as a
// number: blanks, separators and the slashes of a date pattern ("2024/05/20") are no digits; a
// blank text reads 0, and one no number holds 0 as well.  What the user types is read by its
// pattern's grammar instead (EditPattern::read_typed), which takes a figure only where the
// pattern shows it; what it takes, this reads alike.
Decimal number_in(std::string_view s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != ',' && c != '/') t += c;
  return t.empty() ? Decimal() : Decimal::parse(t).value_or(Decimal());
}

// What a grid cell keeps of what was typed into it: the text as typed where it reads back as the
// figure its picture took (a text cell: the text), else the figure as its picture shows it (a
// date typed in parts: "12/1" of 1201), so that a cell shows and reads the figure it took.
std::string kept_in_cell(const EditPattern* figure, std::string_view typed) {
  std::string text = stored(typed);
  if (!figure) return text;
  const EditPattern::Typed t = figure->read_typed(typed);
  return t.kind == EditPattern::Typed::Kind::Figure && number_in(text) != t.value ? figure->shown(t.value) : text;
}

// What a number control says of a figure typed that is no number (a field, a grid cell alike),
// of one with more digits than its picture holds, and what a date control says of what is no
// date (the words the entry screens refuse a wrong date with).
constexpr std::string_view kNoFigure = "数値でないため入力できません！";
constexpr std::string_view kTooManyDigits = "桁数が多すぎるため入力できません！";
constexpr std::string_view kNoDate = "日付が正しくありません。";

// What a number control's figure is, as its row or column declares it.
EditPattern::Holds holds(bool date) { return date ? EditPattern::Holds::Date : EditPattern::Holds::Figure; }

// Start of the last character of s.
std::size_t last_char_start(std::string_view s) {
  std::size_t i = 0, last = 0;
  while (i < s.size()) {
    last = i;
    i += text::char_len(s, i);
  }
  return last;
}

Color default_back(ControlKind k, const FormDef& f) {
  switch (k) {
    case ControlKind::Field:
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Combo:
    case ControlKind::List:
    case ControlKind::Grid:
      return colors::white;
    case ControlKind::Screen:
      return f.background();
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::GroupBox:
      return f.background();
    default:
      return colors::grey;
  }
}

bool default_tab_stop(ControlKind k) {
  switch (k) {
    case ControlKind::Field:
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Button:
    case ControlKind::ImageButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Combo:
    case ControlKind::List:
    case ControlKind::Grid:
      return true;
    default:
      return false;
  }
}

}  // namespace

Control::Control(Screen& screen, const ControlDef& def, int index, int element)
    : screen_(&screen), def_(&def), index_(index), element_(element) {
  const FormDef& f = screen.def();
  int k = element > 0 ? element - 1 : 0;
  rect_ = def.rect;
  if (def.places) {
    rect_.left += def.places[k].dx;
    rect_.top += def.places[k].dy;
  } else {
    rect_.left += k * def.dx;
    rect_.top += k * def.dy;
  }
  font_ = def.font.value_or(f.screen_font());
  fore_ = def.fore.value_or(colors::black);
  back_ = def.back.value_or(default_back(def.kind, f));
  enabled_ = def.enabled;
  visible_ = def.visible;
  // A table's tick: a check box's own, an option button's for the first element of an array (the
  // screen keeps one ticked button a group).
  if (def.kind == ControlKind::CheckBox || (def.kind == ControlKind::OptionButton && element <= 1))
    checked_ = def.checked;
  image_ = def.image;
  if (def.kind == ControlKind::Field && !def.pattern.empty()) {
    pattern_ = std::shared_ptr<const EditPattern>(&EditPattern::cached(def.pattern, holds(def.date), def.date_decl.parts), [](const EditPattern*) {});
  }
  if (def.kind == ControlKind::Field) {
    if (!def.caption.empty()) set_text(def.caption);
  } else {
    text_ = stored(def.caption);
  }
  if (def.kind == ControlKind::List || def.kind == ControlKind::Combo) {
    items_ = def.items;
    if (def.sorted) std::sort(items_.begin(), items_.end());
  }
  scroll_min_ = def.scroll_min;
  scroll_max_ = def.scroll_max;
  small_step_ = def.small_step;
  large_step_ = def.large_step;
  scroll_pos_ = scroll_min_;
  interval_ = def.interval;
  if (def.kind == ControlKind::Grid) {
    rows_ = def.grid.rows;
    cols_ = static_cast<int>(def.grid.cols.size());
    cells_.assign(static_cast<std::size_t>(rows_ + 1) * (cols_ + 1));
    row_height_ = def.grid.row_height;
    caption_height_ = def.grid.caption_height;
    col_widths_.push_back(def.grid.col0_width);
    col_enabled_.push_back(false);
    col_patterns_.push_back(nullptr);
    for (int c = 1; c <= cols_; ++c) {
      const ColumnDef& cd = def.grid.cols[c - 1];
      cells_.set(cell_at(0, c), stored(cd.caption));
      col_widths_.push_back(cd.width);
      col_enabled_.push_back(cd.enabled);
      const EditPattern* p = cd.pattern.empty() ? nullptr : &EditPattern::cached(cd.pattern, holds(cd.date), cd.date_decl.parts);
      col_patterns_.push_back(p && !p->is_text() ? p : nullptr);
    }
    if (rows_ > 0 && cols_ > 0) cur_row_ = cur_col_ = 1;
  }
}

Control::~Control() = default;

std::optional<KeyPress> Control::key() const {
  std::optional<KeyPress> k = def_->key;
  if (!k || element_ <= 1 || k->key < Key::F1 || k->key > Key::F12) return k;
  const int n = static_cast<int>(k->key) - static_cast<int>(Key::F1) + element_ - 1;
  if (n >= 12) return std::nullopt;   // past F12: the element has no key
  k->key = static_cast<Key>(static_cast<int>(Key::F1) + n);
  return k;
}

// A caption that is blank or a key's name and nothing else: "F6", "PF6", "Ｆ６", "F7\r\n" (a
// two-line caption with no second line), blanks of either width around or between.  Read on the CP932 bytes: full-width letters and digits are 0x82 0x4F-0x58
// (digits) and 0x82 0x60-0x79 (A-Z), the full-width blank 0x81 0x40.
static bool placeholder_caption(std::string_view cp932) {
  std::string folded;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b0 = static_cast<unsigned char>(cp932[i]);
    const auto b1 = i + 1 < cp932.size() ? static_cast<unsigned char>(cp932[i + 1]) : 0u;
    if (b0 < 0x20) {            // the line break of a two-line caption ("F7\r\n")
      ++i;
    } else if (b0 == 0x81 && b1 == 0x40) {
      i += 2;
    } else if (b0 == 0x82 && b1 >= 0x4F && b1 <= 0x58) {
      folded += static_cast<char>('0' + (b1 - 0x4F));
      i += 2;
    } else if (b0 == 0x82 && b1 >= 0x60 && b1 <= 0x79) {
      folded += static_cast<char>('A' + (b1 - 0x60));
      i += 2;
    } else {
      if (b0 != ' ') folded += static_cast<char>(b0);
      i += text::is_lead(b0) ? 2 : 1;
    }
  }
  if (folded.empty()) return true;
  std::size_t digits = 0;
  if (folded.starts_with("PF")) digits = 2;
  else if (folded.starts_with('F')) digits = 1;
  else return false;
  return digits < folded.size() &&
         std::all_of(folded.begin() + static_cast<long>(digits), folded.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool Control::offers_nothing() const { return kind() == ControlKind::FunctionKey && placeholder_caption(text_); }

std::string Control::label() const {
  return element_ > 0 ? name() + "(" + std::to_string(element_) + ")" : name();
}

void Control::need(bool ok, const char* what) const {
  if (!ok)
    throw std::logic_error(screen_->name() + " " + label() + ": " + what + " on a " + std::string(kind_name(kind())));
}

void Control::need_grid(int row, int col) const {
  need(kind() == ControlKind::Grid, "grid cell");
  if (row < 0 || row > rows_ || col < 0 || col > cols_)
    throw std::out_of_range(screen_->name() + " " + label() + ": cell " + std::to_string(row) + "," +
                            std::to_string(col) + " outside " + std::to_string(rows_) + " rows, " +
                            std::to_string(cols_) + " columns");
}

void Control::changed(int what) { screen_->runtime().control_changed(*this, static_cast<Change>(what)); }

// ---- geometry, font, colours

void Control::set_rect(Rect r) {
  if (r == rect_) return;
  rect_ = r;
  changed(int(Change::Geometry));
}
void Control::set_font_size(int size) {
  font_.size = size;
  changed(int(Change::Font));
}
void Control::set_font_weight(int weight) {
  font_.weight = weight;
  changed(int(Change::Font));
}
void Control::set_back_color(Color c) {
  back_ = c;
  changed(int(Change::Colors));
}
void Control::set_fore_color(Color c) {
  fore_ = c;
  changed(int(Change::Colors));
}
Align Control::align() const {
  if (def_->align != Align::Default) return def_->align;
  switch (kind()) {
    case ControlKind::Field: return pattern_ && !pattern_->is_text() ? Align::Right : Align::Left;
    case ControlKind::Button:
    case ControlKind::ImageButton:
    case ControlKind::FunctionKey: return Align::Center;
    default: return Align::Left;
  }
}

// ---- state

void Control::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  changed(int(Change::State));
}
void Control::set_visible(bool on) {
  if (kind() == ControlKind::Screen) {
    screen_->set_visible(on);
    return;
  }
  if (on == visible_) return;
  visible_ = on;
  changed(int(Change::State));
}

bool Control::takes_focus() const {
  switch (kind()) {
    case ControlKind::Screen:
    case ControlKind::Label:
    case ControlKind::GroupBox:
    case ControlKind::Rectangle:
    case ControlKind::Picture:
    case ControlKind::Timer:
    case ControlKind::MenuItem:
    case ControlKind::Print:
      return false;
    default:
      return true;
  }
}

bool Control::accepts_user_focus() const {
  if (!takes_focus() || !enabled_ || !visible_ || def_->display_only) return false;
  return screen_->enabled() && screen_->visible();
}

bool Control::tab_stop() const {
  if (def_->display_only) {
    if (def_->tab_stop != true || !takes_focus() || !enabled_ || !visible_) return false;
    return screen_->enabled() && screen_->visible();
  }
  return accepts_user_focus() && def_->tab_stop.value_or(default_tab_stop(kind()));
}

bool Control::set_focus() { return screen_->runtime().move_focus(*this, false); }
bool Control::has_focus() const { return screen_->focus_ == this; }

// ---- text

// Whether a numeric field shows a figure whole: its pattern holds it, or it is the date with its
// century that its program made of a date typed with a two-digit year (Program::completes_date),
// which the field keeps whole and shows by its six low digits, the year in its century, the
// month and the day.
bool Control::shows(Decimal v) const {
  if (pattern_->holds(v)) return true;
  return def_->date_decl.completed_by_program() && pattern_->is_date() && pattern_->int_digits() == 6 &&
         v >= Decimal(days::kEightDigitDates / 10) && v < Decimal(days::kEightDigitDates);
}

// A numeric field's figure through its pattern, or the pattern's overflow mark of its sign.
std::string Control::shown_number() const {
  return overflow_ ? pattern_->overflow_mark(value_.is_negative()) : pattern_->format(value_);
}

std::string Control::text(std::size_t width) const {
  switch (kind()) {
    case ControlKind::Field:
      if (editing_) return text::fit(input_, width);
      if (pattern_ && !pattern_->is_text()) return text::fit(blank_ ? std::string() : shown_number(), width);
      return text::fit(text_, width);
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Combo:
      return text::fit(editing_ ? input_ : text_, width);
    case ControlKind::List:
      return text::fit(selected_ > 0 ? items_[selected_ - 1] : std::string(), width);
    case ControlKind::Grid:
      return cur_row_ >= 0 && cur_row_ <= rows_ && cur_col_ >= 0 && cur_col_ <= cols_ ? cell(cur_row_, cur_col_, width)
                                                                                      : std::string(width, ' ');
    default:
      return text::fit(text_, width);
  }
}

void Control::set_text(std::string_view cp932) {
  replaced_.held = false;
  switch (kind()) {
    case ControlKind::Field:
      editing_ = false;
      fresh_ = true;
      input_.clear();
      overflow_ = false;
      if (pattern_ && !pattern_->is_text()) {
        blank_ = text::is_blank(cp932);
        const Decimal v = blank_ ? Decimal() : number_in(cp932);
        value_ = pattern_->whole(v);
        overflow_ = !shows(v);
      } else {
        std::size_t cap = pattern_ ? static_cast<std::size_t>(pattern_->text_bytes()) : static_cast<std::size_t>(def_->max_bytes);
        text_ = stored(cp932.substr(0, text::boundary_at_or_before(cp932, cap)));
        blank_ = text_.empty();
      }
      changed(int(Change::Value));
      return;
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Combo:
      editing_ = false;
      fresh_ = true;
      input_.clear();
      text_ = stored(cp932.substr(0, text::boundary_at_or_before(cp932, def_->max_bytes)));
      changed(int(Change::Text));
      return;
    case ControlKind::Grid:
      need(false, "set_text (use set_cell)");
      return;
    case ControlKind::Screen:
    default:
      text_ = stored(cp932);
      changed(int(Change::Text));
      return;
  }
}

// A password as shown: one mask character for each character of the text without its padding.
static std::string masked_text(std::string_view cp932) {
  const std::string_view t = text::rtrim(cp932);
  std::string out;
  for (std::size_t i = 0; i < t.size(); i += text::char_len(t, i)) out += '*';
  return out;
}

std::string Control::display_text() const {
  if (def_->masked && (kind() == ControlKind::Field || kind() == ControlKind::Edit))
    return editing_ ? input_ : masked_text(text_);
  switch (kind()) {
    case ControlKind::Field:
      if (editing_) return input_;
      if (pattern_ && !pattern_->is_text()) return blank_ ? std::string() : shown_number();
      return text_;
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Combo:
      return editing_ ? input_ : text_;
    case ControlKind::List:
      return selected_ > 0 ? items_[selected_ - 1] : std::string();
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      return std::string(checked_ ? "[x] " : "[ ] ") + text_;
    case ControlKind::ScrollBar:
      return std::to_string(scroll_pos_);
    case ControlKind::Timer:
      return active_ ? "on" : "off";
    case ControlKind::Grid:
      return cur_row_ >= 0 && cur_row_ <= rows_ && cur_col_ >= 0 && cur_col_ <= cols_ ? cell_display(cur_row_, cur_col_)
                                                                                      : std::string();
    default:
      return text_;
  }
}

// ---- values

Decimal Control::value() const {
  need(is_entry(kind()) || kind() == ControlKind::Label || kind() == ControlKind::List, "value");
  if (kind() == ControlKind::Field && pattern_ && !pattern_->is_text()) {
    if (editing_) {
      // What is typed counts as it is typed; what is no figure yet (no day yet, in a date that
      // names one), as what the field held.
      const EditPattern::Typed t = pattern_->read_typed(input_);
      if (const std::optional<DateMade> made = made_date(t)) {
        if (made->date) return pattern_->whole(Decimal(static_cast<long long>(*made->date)));
      } else if (t.taken() && names_a_day(t)) {
        return pattern_->clamp(t.value);
      }
    }
    return blank_ ? Decimal() : value_;
  }
  return number_in(text(kTextWidth));
}

void Control::set_value(Decimal v) {
  need(is_entry(kind()) || kind() == ControlKind::Label, "set_value");
  if (kind() == ControlKind::Field && pattern_ && !pattern_->is_text()) {
    replaced_.held = false;
    value_ = pattern_->whole(v);
    blank_ = false;
    overflow_ = !shows(v);
    editing_ = false;
    fresh_ = true;
    input_.clear();
    changed(int(Change::Value));
    return;
  }
  set_text(v.str());
}

void Control::take_back_edit() {
  if (!replaced_.held) return;
  replaced_.held = false;
  editing_ = false;
  fresh_ = true;
  input_.clear();
  if (kind() == ControlKind::Grid) {
    const Replaced& r = replaced_;
    if (r.row < 1 || r.row > rows_ || r.col < 1 || r.col > cols_) return;
    cells_.set(cell_at(r.row, r.col), r.text);
    if (r.overflow) marked_[{r.row, r.col}] = r.value;
    screen_->runtime().control_changed(*this, Change::Cells, r.row, r.col);
    return;
  }
  value_ = replaced_.value;
  blank_ = replaced_.blank;
  text_ = replaced_.text;
  overflow_ = replaced_.overflow;
  changed(int(Change::Value));
}

bool Control::blank() const {
  if (kind() == ControlKind::Field && pattern_ && !pattern_->is_text()) return editing_ ? input_.empty() : blank_;
  return text::is_blank(editing_ ? input_ : text_);
}

void Control::clear() { set_text(""); }

void Control::start_edit() {
  editing_ = true;
  overflow_ = false;
  fresh_ = false;
  input_.clear();
}

const EditPattern* Control::typed_pattern() const {
  if (kind() == ControlKind::Field) return pattern_ && !pattern_->is_text() ? pattern_.get() : nullptr;
  if (kind() == ControlKind::Grid && cur_col_ >= 1 && cur_col_ <= cols_) return col_patterns_[cur_col_];
  return nullptr;
}

bool Control::names_a_day(const EditPattern::Typed& t) const {
  if (t.kind != EditPattern::Typed::Kind::Figure || (t.value == Decimal() && !t.in_parts)) return true;
  const bool grid = kind() == ControlKind::Grid;
  const std::size_t col = static_cast<std::size_t>(cur_col_);
  if (grid && (cur_col_ < 1 || cur_col_ > cols_ || col > def_->grid.cols.size())) return true;
  const Date& decl = grid ? def_->grid.cols[col - 1].date_decl : def_->date_decl;
  if (!decl.checked()) return true;
  if (decl.every_date && t.value == Decimal(99999999)) return true;
  // A month and a day, or one part alone, have no year to count in.
  std::optional<days::Years> years = days::Years::western();
  if (decl.has_year()) years = screen_->program_ ? screen_->program_->date_years_of(*this, grid ? cur_col_ : 0) : std::nullopt;
  return years && days::names_a_day(t.value.to_int(), decl.names, *years, days::Leap::Gregorian, decl.day_99);
}

std::optional<DateMade> Control::made_date(const EditPattern::Typed& t) const {
  if (t.kind != EditPattern::Typed::Kind::Figure || (t.value == Decimal() && !t.in_parts) || !screen_->program_)
    return std::nullopt;
  const bool grid = kind() == ControlKind::Grid;
  const std::size_t col = static_cast<std::size_t>(cur_col_);
  if (grid && (cur_col_ < 1 || cur_col_ > cols_ || col > def_->grid.cols.size())) return std::nullopt;
  const Date& decl = grid ? def_->grid.cols[col - 1].date_decl : def_->date_decl;
  if (!decl.completed_by_program()) return std::nullopt;
  return screen_->program_->made_date(*this, grid ? cur_col_ : 0,
                                      {t.value.to_int(), t.parts, grid ? cur_row_ : element_});
}

int Control::typed_date_parts() const {
  need(kind() == ControlKind::Field, "typed_date_parts");
  return replaced_.held ? replaced_.date_parts : 0;
}

int Control::typed_date_parts(int row, int col) const {
  need_grid(row, col);
  return replaced_.held && replaced_.row == row && replaced_.col == col ? replaced_.date_parts : 0;
}

void Control::drop_edit() {
  if (!editing_) return;
  editing_ = false;
  fresh_ = true;
  input_.clear();
  if (kind() == ControlKind::Grid) {
    changed(int(Change::Cells));
  } else {
    overflow_ = !blank_ && pattern_ && !pattern_->is_text() && !shows(value_);
    changed(int(Change::Value));
  }
}

bool Control::refuse_typed(bool keep, std::optional<DateMade>* made) {
  if (!editing_) return false;
  const EditPattern* p = typed_pattern();
  if (!p) return false;
  EditPattern::Typed t = p->read_typed(input_);
  std::string told;
  if (std::optional<DateMade> m = made_date(t)) {
    if (!m->date) {
      told = m->refusal;
      t = {EditPattern::Typed::Kind::NoDate, {}};
    } else if (made) {
      *made = std::move(m);
    }
  } else if (!names_a_day(t)) {
    t = {EditPattern::Typed::Kind::NoDate, {}};
  }
  if (t.taken()) return false;
  using Kind = EditPattern::Typed::Kind;
  // A figure the picture cannot hold, or no date, stays as typed for the user to mend when the
  // user is kept in it; what is no figure at all is dropped, and so is everything the program
  // moves away from: the control shows what it showed before the user typed.
  if (!keep || t.kind == Kind::NoFigure) drop_edit();
  if (told.empty())
    told = sj(t.kind == Kind::NoDate ? kNoDate : t.kind == Kind::TooManyDigits ? kTooManyDigits : kNoFigure);
  screen_->runtime().message_box(*screen_, told);
  return true;
}

std::uint64_t Control::typings_taken(int row, int col) const {
  const auto it = cell_typings_.find({row, col});
  return it == cell_typings_.end() ? 0 : it->second;
}

void Control::commit_edit() {
  // A date its program completes holds the date completed, which is the program's: no parts
  // typed are left to complete.
  std::optional<DateMade> made;
  if (!editing_ || refuse_typed(false, &made)) return;
  editing_ = false;
  ++screen_->typings_;
  ++typings_;
  if (kind() == ControlKind::Grid) {
    if (cur_row_ >= 1 && cur_row_ <= rows_ && cur_col_ >= 1 && cur_col_ <= cols_) {
      ++cell_typings_[{cur_row_, cur_col_}];
      const auto mark = marked_.find({cur_row_, cur_col_});
      const bool marked = mark != marked_.end();
      const EditPattern* figure = typed_pattern();
      replaced_ = {true, marked ? mark->second : Decimal{}, true, std::string(cells_.get(cell_at(cur_row_, cur_col_))),
                   cur_row_, cur_col_, marked, figure && !made ? figure->read_typed(input_).parts : 0};
      if (marked) marked_.erase(mark);
      if (made && figure) {
        const Decimal date(static_cast<long long>(*made->date));
        cells_.set(cell_at(cur_row_, cur_col_), figure->shown(date));
        if (!figure->holds(date)) marked_[{cur_row_, cur_col_}] = figure->whole(date);
      } else {
        cells_.set(cell_at(cur_row_, cur_col_), kept_in_cell(figure, input_));
      }
    }
    input_.clear();
    changed(int(Change::Cells));
    if (made && made->taken) made->taken();
    return;
  }
  const bool numeric = kind() == ControlKind::Field && pattern_ && !pattern_->is_text();
  replaced_ = {true, value_, blank_, text_, 0, 0, numeric && !blank_ && !shows(value_)};
  if (numeric) {
    const EditPattern::Typed t = pattern_->read_typed(input_);
    blank_ = t.kind == EditPattern::Typed::Kind::Blank;
    value_ = made ? pattern_->whole(Decimal(static_cast<long long>(*made->date))) : pattern_->clamp(t.value);
    overflow_ = !blank_ && !shows(value_);
    replaced_.date_parts = made ? 0 : t.parts;
  } else {
    text_ = stored(input_);
    blank_ = text_.empty();
  }
  input_.clear();
  changed(int(Change::Value));
  if (made && made->taken) made->taken();
}

bool Control::type_char(std::string_view ch) {
  if (ch.empty() || def_->display_only) return false;
  const EditPattern* figure = typed_pattern();
  if (figure) ch = half_width_figure(ch);
  // What is typed is stored as typed, so only what a text shows gets in: a control character, a
  // lone lead byte or a byte no CP932 character begins with is refused (a line break only in a
  // multi-line edit).
  if (!text::is_whole_char(ch) && !(ch == "\r\n" && kind() == ControlKind::MultiEdit)) return false;
  std::size_t cap = kTextWidth;
  switch (kind()) {
    case ControlKind::Field:
      if (figure) cap = 64;
      else cap = pattern_ ? static_cast<std::size_t>(pattern_->text_bytes()) : static_cast<std::size_t>(def_->max_bytes);
      break;
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
      cap = static_cast<std::size_t>(def_->max_bytes);
      break;
    case ControlKind::Combo:
      if (!def_->editable) return false;
      cap = static_cast<std::size_t>(def_->max_bytes);
      break;
    case ControlKind::Grid:
      if (def_->display_only || cur_row_ < 1 || cur_col_ < 1 || !cell_enabled(cur_row_, cur_col_)) return false;
      cap = kTextWidth;
      if (cur_col_ <= static_cast<int>(def_->grid.cols.size()) && def_->grid.cols[cur_col_ - 1].max_bytes > 0)
        cap = std::min(cap, static_cast<std::size_t>(def_->grid.cols[cur_col_ - 1].max_bytes));
      break;
    default:
      return false;
  }
  // A field and a number cell alike take a figure's characters only, and a digit only while the
  // figure has fewer than the picture's, before and after its point: what is kept is what shows.
  if (figure && (ch.size() != 1 || !figure->takes_key(fresh_ || !editing_ ? std::string_view() : input_, ch[0])))
    return false;
  if (fresh_ || !editing_) start_edit();
  if (input_.size() + ch.size() > cap) return false;
  input_ += ch;
  changed(int(Change::Value));
  return true;
}

void Control::backspace() {
  if (fresh_ || !editing_) {
    start_edit();
  } else if (!input_.empty()) {
    input_.erase(last_char_start(input_));
  }
  changed(int(Change::Value));
}

// ---- check and option buttons

void Control::set_checked(bool on) {
  need(kind() == ControlKind::CheckBox || kind() == ControlKind::OptionButton || kind() == ControlKind::MenuItem,
       "set_checked");
  if (kind() != ControlKind::OptionButton) {
    if (checked_ != on) {
      checked_ = on;
      changed(int(Change::Value));
    }
    return;
  }
  if (!on) {
    if (checked_) {
      checked_ = false;
      changed(int(Change::Value));
    }
    return;
  }
  if (checked_) return;
  for (Control* other : screen_->controls())
    if (other != this && other->kind() == ControlKind::OptionButton && other->def_->group == def_->group && other->checked_) {
      other->checked_ = false;
      other->changed(int(Change::Value));
    }
  checked_ = true;
  changed(int(Change::Value));
  screen_->runtime().raise(*this, Event::Click);
}

// ---- items

std::string Control::item(int n, std::size_t width) const {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "item");
  if (n < 1 || n > item_count()) return std::string(width, ' ');
  return text::fit(items_[n - 1], width);
}

int Control::add_item(std::string_view cp932) {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "add_item");
  std::string s = stored(cp932);
  int at = item_count() + 1;
  if (def_->sorted) at = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), s) - items_.begin()) + 1;
  insert_item(at, s);
  return at;
}

void Control::insert_item(int n, std::string_view cp932) {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "insert_item");
  n = std::clamp(n, 1, item_count() + 1);
  items_.insert(items_.begin() + (n - 1), stored(cp932));
  if (selected_ >= n) ++selected_;
  changed(int(Change::Items));
}

void Control::remove_item(int n) {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "remove_item");
  if (n < 1 || n > item_count()) return;
  items_.erase(items_.begin() + (n - 1));
  if (selected_ == n) selected_ = 0;
  else if (selected_ > n) --selected_;
  changed(int(Change::Items));
}

void Control::clear_items() {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "clear_items");
  items_.clear();
  selected_ = 0;
  changed(int(Change::Items));
}

void Control::select(int n) {
  need(kind() == ControlKind::List || kind() == ControlKind::Combo, "select");
  if (n < 0 || n > item_count()) n = 0;
  selected_ = n;
  if (kind() == ControlKind::Combo) {
    editing_ = false;
    fresh_ = true;
    input_.clear();
    text_ = n > 0 ? items_[n - 1] : std::string();
  }
  changed(int(Change::Selection));
  if (kind() == ControlKind::Combo && n > 0) screen_->runtime().raise(*this, Event::SelChange);
}

// ---- scroll bars

void Control::set_scroll_pos(int pos) {
  need(kind() == ControlKind::ScrollBar, "set_scroll_pos");
  pos = std::clamp(pos, std::min(scroll_min_, scroll_max_), std::max(scroll_min_, scroll_max_));
  if (pos == scroll_pos_) return;
  scroll_pos_ = pos;
  changed(int(Change::Scroll));
}

void Control::set_scroll_range(int min, int max) {
  need(kind() == ControlKind::ScrollBar, "set_scroll_range");
  scroll_min_ = min;
  scroll_max_ = max;
  scroll_pos_ = std::clamp(scroll_pos_, std::min(min, max), std::max(min, max));
  changed(int(Change::Scroll));
}

void Control::set_scroll_steps(int small, int large) {
  need(kind() == ControlKind::ScrollBar, "set_scroll_steps");
  small_step_ = small;
  large_step_ = large;
  changed(int(Change::Scroll));
}

// ---- grids

void Control::set_rows(int n) {
  need(kind() == ControlKind::Grid, "set_rows");
  if (n < 0) n = 0;
  if (editing_) {
    editing_ = false;
    input_.clear();
  }
  cells_.resize(static_cast<std::size_t>(n + 1) * (cols_ + 1));
  if (n < rows_) {
    for (auto it = cell_colors_.begin(); it != cell_colors_.end();)
      it = it->first.first > n ? cell_colors_.erase(it) : std::next(it);
    marked_.erase(marked_.lower_bound({n + 1, 0}), marked_.end());
    shut_cells_.erase(shut_cells_.lower_bound({n + 1, 0}), shut_cells_.end());
  }
  rows_ = n;
  cur_row_ = std::min(cur_row_, rows_);
  if (rows_ > 0 && cur_row_ == 0 && cols_ > 0) cur_row_ = 1, cur_col_ = std::max(cur_col_, 1);
  click_row_ = std::min(click_row_, rows_);
  top_row_ = std::clamp(top_row_, 1, std::max(1, rows_));
  changed(int(Change::Cells));
}

void Control::set_cols(int n) {
  need(kind() == ControlKind::Grid, "set_cols");
  if (n < 0) n = 0;
  CellStore cells;
  cells.assign(static_cast<std::size_t>(rows_ + 1) * (n + 1));
  for (int r = 0; r <= rows_; ++r)
    for (int c = 0; c <= std::min(n, cols_); ++c) cells.set(static_cast<std::size_t>(r) * (n + 1) + c, cells_.get(cell_at(r, c)));
  cells_ = std::move(cells);
  std::erase_if(marked_, [n](const auto& m) { return m.first.second > n; });
  std::erase_if(shut_cells_, [n](const auto& c) { return c.second > n; });
  col_widths_.resize(n + 1, 80);
  col_enabled_.resize(n + 1, true);
  col_patterns_.resize(n + 1, nullptr);
  cols_ = n;
  cur_col_ = std::min(cur_col_, cols_);
  changed(int(Change::Cells));
}

std::string Control::cell(int row, int col, std::size_t width) const {
  need_grid(row, col);
  return text::fit(cells_.get(cell_at(row, col)), width);
}

std::string Control::cell_display(int row, int col) const {
  need_grid(row, col);
  if (editing_ && row == cur_row_ && col == cur_col_) return input_;
  return std::string(cells_.get(cell_at(row, col)));
}

void Control::set_cell(int row, int col, std::string_view cp932) {
  need_grid(row, col);
  if (!marked_.empty()) marked_.erase({row, col});
  if (row == replaced_.row && col == replaced_.col) replaced_.held = false;
  cells_.set(cell_at(row, col), text::rtrim(cp932.substr(0, text::boundary_at_or_before(cp932, kTextWidth))));
  screen_->runtime().control_changed(*this, Change::Cells, row, col);
}

Decimal Control::cell_value(int row, int col) const {
  need_grid(row, col);
  if (!marked_.empty())
    if (auto it = marked_.find({row, col}); it != marked_.end()) return it->second;
  return number_in(cells_.get(cell_at(row, col)));
}

void Control::set_cell_value(int row, int col, Decimal v) {
  need_grid(row, col);
  const EditPattern* pattern = col >= 1 ? col_patterns_[col] : nullptr;
  if (!pattern) return set_cell(row, col, v.str());
  set_cell_value(row, col, v, *pattern);
}

// The whole figure of a cell that shows the overflow mark is kept for cell_value.
void Control::set_cell_value(int row, int col, Decimal v, const EditPattern& through) {
  set_cell(row, col, through.shown(v));
  if (!through.holds(v)) marked_[{row, col}] = through.whole(v);
}

Color Control::cell_back_color(int row, int col) const {
  need_grid(row, col);
  auto it = cell_colors_.find({row, col});
  return it != cell_colors_.end() && it->second.back ? *it->second.back : (row == 0 || col == 0 ? colors::grey : back_);
}
void Control::set_cell_back_color(int row, int col, Color c) {
  need_grid(row, col);
  cell_colors_[{row, col}].back = c;
  screen_->runtime().control_changed(*this, Change::Colors, row, col);
}
Color Control::cell_fore_color(int row, int col) const {
  need_grid(row, col);
  auto it = cell_colors_.find({row, col});
  return it != cell_colors_.end() && it->second.fore ? *it->second.fore : fore_;
}
void Control::set_cell_fore_color(int row, int col, Color c) {
  need_grid(row, col);
  cell_colors_[{row, col}].fore = c;
  screen_->runtime().control_changed(*this, Change::Colors, row, col);
}

void Control::select_cell(int row, int col) {
  need_grid(row, col);
  if (editing_) {
    commit_edit();
    returned_ = true;      // that edit is over: the next key starts a new one
  }
  // Away from the cell the user entered, that cell is left: a click or a key on it enters it
  // again (the program has moved the cursor off it, and may have moved it back since).
  if (row != entered_row_ || col != entered_col_) entered_row_ = entered_col_ = 0;
  cur_row_ = row;
  cur_col_ = col;
  fresh_ = true;
  if (row >= 1) {
    int shown = visible_rows();
    if (row < top_row_) top_row_ = row;
    else if (row >= top_row_ + shown) top_row_ = row - shown + 1;
  }
  changed(int(Change::Selection));
}

void Control::set_col_pattern(int col, std::string_view pattern) {
  need_grid(0, col);
  need(col >= 1 && col_patterns_[col] && !EditPattern::cached(pattern).is_text(), "a numeric picture for a number column");
  // A column of dates holds dates through its new picture too, with the parts it was declared
  // with.
  const EditPattern& p = EditPattern::cached(pattern, holds(col_patterns_[col]->is_date()),
                                             def_->grid.cols[static_cast<std::size_t>(col - 1)].date_decl.parts);
  if (col_patterns_[col] == &p) return;
  if (editing_ && col == cur_col_) commit_edit();
  col_patterns_[col] = &p;
  changed(int(Change::Cells));
}

bool Control::col_enabled(int col) const {
  need_grid(0, col);
  return col_enabled_[col];
}
void Control::set_col_enabled(int col, bool on) {
  need_grid(0, col);
  col_enabled_[col] = on;
  changed(int(Change::State));
}
bool Control::cell_enabled(int row, int col) const {
  need_grid(row, col);
  return col_enabled_[col] && !shut_cells_.contains({row, col});
}
void Control::set_cell_enabled(int row, int col, bool on) {
  need_grid(row, col);
  if (on) shut_cells_.erase({row, col});
  else shut_cells_.insert({row, col});
  changed(int(Change::State));
}
int Control::col_width(int col) const {
  need_grid(0, col);
  return col_widths_[col];
}
void Control::set_col_width(int col, int width) {
  need_grid(0, col);
  col_widths_[col] = width;
  changed(int(Change::Geometry));
}

void Control::set_row_heights(int row, int caption) {
  need(kind() == ControlKind::Grid, "set_row_heights");
  row_height_ = std::max(1, row);
  caption_height_ = std::max(0, caption);
  changed(int(Change::Geometry));
}

int Control::visible_rows() const {
  need(kind() == ControlKind::Grid, "visible_rows");
  return std::max(1, (rect_.height - caption_height_) / std::max(1, row_height_));
}

// ---- timers

void Control::set_active(bool on) {
  need(kind() == ControlKind::Timer, "set_active");
  active_ = on;
  screen_->runtime().timer_changed(*this);
}

void Control::set_interval(int ms) {
  need(kind() == ControlKind::Timer, "set_interval");
  interval_ = ms;
  if (active_) screen_->runtime().timer_changed(*this);
}

// ---- pictures

void Control::set_image(std::string_view name) {
  image_ = std::string(name);
  changed(int(Change::Image));
}

// ---- screen-print control

void Control::set_heading(std::string_view cp932) {
  need(kind() == ControlKind::Print, "set_heading");
  text_ = stored(cp932);
}

int Control::print_start() {
  need(kind() == ControlKind::Print, "print_start");
  screen_->runtime().commit_files(screen_);
  ScreenPrinter* p = screen_printer();
  return p ? p->begin(text_) : -1;
}

int Control::print_sheet() {
  need(kind() == ControlKind::Print, "print_sheet");
  ScreenPrinter* p = screen_printer();
  if (!p) return -1;
  ScreenImage image = screen_image_reading(*screen_, text_);
  int rows = 0;
  for (const ScreenImage::Grid& g : image.grids) rows += static_cast<int>(g.row_count());
  screen_->runtime().print_screen_started(*screen_, text_, rows);
  return p->print(image);
}

int Control::print_stop() {
  need(kind() == ControlKind::Print, "print_stop");
  ScreenPrinter* p = screen_printer();
  return p ? p->end() : -1;
}

// ---- menu items

Control* Control::menu_parent() const {
  if (kind() != ControlKind::MenuItem || def_->group.empty()) return nullptr;
  return screen_->find(def_->group);
}

std::vector<Control*> Control::menu_children() const {
  std::vector<Control*> out;
  if (kind() != ControlKind::MenuItem) return out;
  for (Control* c : screen_->controls())
    if (c->kind() == ControlKind::MenuItem && c->def_->group == name()) out.push_back(c);
  return out;
}

}  // namespace hrb::form
