/*
 * Turns the rows or fluent calls that describe a screen into the list of control definitions it is
 * created from. Both forms of declaration go through add_row, which brings texts to CP932 and
 * fills in fonts, and then through add, which checks names and dates before it stores the control.
 * The ControlRef handed back changes the stored definition in place, so what it sets later has
 * passed only the checks its own setter makes. Order matters: the screen's name and font come
 * first, and a menu item's parent comes before the item. A declaration that breaks a rule throws
 * std::invalid_argument.
 */
#include "runtime/form/definition.h"

#include <stdexcept>

#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::form {

// Looked up by position at each call, because adding a control may move the vector's elements. A
// ControlRef therefore outlives later additions, but a ControlDef& taken from it may not.
ControlDef& ControlRef::def() const { return form_->controls().at(at_); }

ControlRef& ControlRef::font(std::string face, int size, int weight) {
  def().font = Font{std::move(face), size, weight};
  return *this;
}

// Starts from the control's own font, or from the screen's as it is now, so face and weight are
// kept. The result is a full copy: a later change of the screen's font no longer reaches this
// control.
ControlRef& ControlRef::font_size(int size) {
  Font f = def().font.value_or(form_->screen_font());
  f.size = size;
  def().font = f;
  return *this;
}

ControlRef& ControlRef::bold() {
  Font f = def().font.value_or(form_->screen_font());
  f.weight = 700;
  def().font = f;
  return *this;
}

namespace {
void check_array(std::string_view name, int n) {
  if (n < 1) throw std::invalid_argument("control array of " + std::string(name) + ": length must be at least 1");
}

// What a date checked by the calendar names fits its parts: a year, a month and a day are three
// parts, a year and a month or a month and a day two, one of them alone one; a month and a day
// have at most two digits (their figure is yyyymmdd, yyyymm, mmdd or the part), a year at most
// four.
void check_names(const std::string& name, const EditPattern& p, const Date& decl) {
  // Dates without a declaration, and those the program completes, pass with any parts.
  if (!decl.checked()) return;
  const DateParts& parts = p.date_parts();
  using N = days::Names;
  // `most` gives the digits allowed in each part, first to last. For {4, 2, 2}, parts of 2, 2 and
  // 2 digits pass (a two-digit year), while 4, 1 and 2 fail in the second loop, since the month
  // has only one place.
  auto fits = [&](std::initializer_list<int> most) {
    if (parts.count() != static_cast<int>(most.size())) return false;
    int k = 0;
    for (int m : most)
      if (parts.digits(k++) > m) return false;
    // Below the first part every part fills its two places.
    for (k = 1; k < parts.count(); ++k)
      if (parts.digits(k) != 2) return false;
    return true;
  };
  bool ok = false;
  switch (decl.names) {
    case N::YearMonthDay: ok = fits({4, 2, 2}); break;
    case N::YearMonth: ok = fits({4, 2}); break;
    case N::MonthDay: ok = fits({2, 2}); break;
    case N::Year: ok = fits({4}); break;
    case N::Month:
    case N::Day: ok = fits({2}); break;
  }
  if (!ok) throw std::invalid_argument("date " + name + ": its parts are not what it names");
}

// A date is a figure: only a number field or a number column holds one (a text pattern read as
// a date throws, as an unreadable pattern does).
void check_dates(const ControlDef& d) {
  if (d.date) {
    if (d.kind != ControlKind::Field || d.pattern.empty())
      throw std::invalid_argument("control " + d.name + ": a date needs a number field");
    // The pattern is read before check_names is entered, so an unreadable one throws here even
    // when the date declares nothing to check.
    check_names(d.name, EditPattern::cached(d.pattern, EditPattern::Holds::Date, d.date_decl.parts), d.date_decl);
  }
  for (const ColumnDef& c : d.grid.cols)
    if (c.date) check_names(d.name, EditPattern::cached(c.pattern, EditPattern::Holds::Date, c.date_decl.parts), c.date_decl);
}
}  // namespace

// add() checked the control before it was marked as a date, so the check runs again here. It reads
// the definition, which is why both settings are stored first.
ControlRef& ControlRef::date(Date decl) {
  def().date = true;
  def().date_decl = decl;
  check_dates(def());
  return *this;
}

ControlRef& ControlRef::array(int n, int dx, int dy) {
  check_array(def().name, n);
  def().array = n;
  def().dx = dx;
  def().dy = dy;
  return *this;
}

FormDef::FormDef(std::string name, std::string caption_cp932, Rect rect)
    : name_(std::move(name)), caption_(std::move(caption_cp932)), rect_(rect) {
  font_.face = sj("ＭＳ ゴシック");
  font_.size = 12;
}

namespace {
// Splits while the text is still UTF-8: in CP932 the second byte of a full-width character can
// equal '|'. "A||B" gives three items, the middle one empty; "A|" gives one, as nothing is left
// after the bar; an empty text gives none.
std::vector<std::string> split_items(std::string_view s) {
  std::vector<std::string> out;
  while (!s.empty()) {
    std::size_t bar = s.find('|');
    out.push_back(sj(s.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    s.remove_prefix(bar + 1);
  }
  return out;
}
}  // namespace

FormDef::FormDef(std::span<const Row> rows) {
  // The empty test must come first, since front() of an empty span is undefined.
  if (rows.empty() || rows.front().kind != ControlKind::Screen)
    throw std::invalid_argument("a form's first row must be its screen");
  const Row& s = rows.front();
  name_ = std::string(s.name);
  caption_ = sj(s.text);
  rect_ = s.rect;
  fit_ = s.fit;
  frame_ = s.frame;
  icon_ = std::string(s.image);
  if (s.back) background_ = *s.back;
  font_ = Font{s.face.empty() ? sj("ＭＳ ゴシック") : sj(s.face), s.font_size ? s.font_size : 12, s.weight ? s.weight : 400};
  visible_ = s.visible;
  // Added last, because add_row takes missing font parts from font_ and add compares names with
  // name_.
  add(rows.subspan(1));
}

FormDef& FormDef::add(std::span<const Row> rows) {
  for (const Row& r : rows) add(r);
  return *this;
}

FormDef& FormDef::add(const Row& r) {
  add_row(r, false);
  return *this;
}

// `cp932` says the texts are already converted; passing them through sj() again would garble them.
ControlRef FormDef::add_row(const Row& r, bool cp932) {
  auto text = [cp932](std::string_view t) { return cp932 ? std::string(t) : sj(t); };
  if (r.kind == ControlKind::Screen)
    throw std::invalid_argument("screen " + name_ + ": a second screen row " + std::string(r.name));
  check_array(r.name, r.array);
  ControlDef d;
  // Copies the whole shared base at once, so a setting added to ControlSettings reaches the
  // definition without a change here.
  static_cast<ControlSettings&>(d) = r;
  d.name = std::string(r.name);
  d.caption = text(r.text);
  d.pattern = std::string(r.pattern);
  d.image = std::string(r.image);
  // One font setting is enough to give the control a font of its own, completed from the screen's:
  // a row that is only bold() gets weight 700 with the screen's face and size. With none set the
  // font stays unset.
  if (!r.face.empty() || r.font_size || r.weight)
    d.font = Font{r.face.empty() ? font_.face : text(r.face), r.font_size ? r.font_size : font_.size,
                  r.weight ? r.weight : font_.weight};
  d.group = std::string(r.group);
  static_cast<GridShape&>(d.grid) = r.grid;
  // The values are matched by position, so their order must follow the members of BasicColumn.
  for (const Column& c : r.columns)
    d.grid.cols.push_back({text(c.caption), c.width, std::string(c.pattern), c.enabled, c.align, c.max_bytes, c.date, c.date_decl});
  if (!cp932) d.items = split_items(r.items);
  // Only controls already added are searched, so a parent declared further down counts as unknown.
  if (d.kind == ControlKind::MenuItem && !d.group.empty() && !find(d.group))
    throw std::invalid_argument("screen " + name_ + ": menu item " + d.name + " under unknown item " + d.group);
  return add(std::move(d));
}

// Controls that already completed a font of their own from the screen's keep the old values, so
// call this before declaring them.
FormDef& FormDef::font(std::string face_cp932, int size, int weight) {
  font_ = Font{std::move(face_cp932), size, weight};
  return *this;
}

// The pointer goes into the vector and may dangle once another control is added.
const ControlDef* FormDef::find(std::string_view name) const {
  for (const ControlDef& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

// All checks come before the push_back, so a refused control leaves the form as it was. The
// screen's own name counts as taken too.
ControlRef FormDef::add(ControlDef def) {
  if (def.name.empty()) throw std::invalid_argument("screen " + name_ + ": a control without a name");
  if (def.name == name_ || find(def.name))
    throw std::invalid_argument("screen " + name_ + ": control " + def.name + " declared twice");
  check_dates(def);
  controls_.push_back(std::move(def));
  return ControlRef(*this, controls_.size() - 1);
}

// The fluent declarations: the row of the kind, with CP932 texts.
ControlRef FormDef::label(std::string name, Rect r, std::string caption) {
  // The form:: prefix reaches the free row builder; the plain name would find this member. The row
  // only views the string parameters, which live until add_row has copied them.
  return add_row(form::label(name, r, caption), true);
}
ControlRef FormDef::field(std::string name, Rect r, std::string pattern) {
  return add_row(form::field(name, r, pattern), true);
}
ControlRef FormDef::edit(std::string name, Rect r, std::string text) { return add_row(form::edit(name, r, text), true); }
ControlRef FormDef::multi_edit(std::string name, Rect r, std::string text) {
  return add_row(form::multi_edit(name, r, text), true);
}
ControlRef FormDef::button(std::string name, Rect r, std::string caption) {
  return add_row(form::button(name, r, caption), true);
}
ControlRef FormDef::image_button(std::string name, Rect r, std::string caption, std::string image) {
  return add_row(form::image_button(name, r, caption, image), true);
}
ControlRef FormDef::fkey(std::string name, KeyPress key, Rect r, std::string caption) {
  return add_row(form::fkey(name, key, r, caption), true);
}
ControlRef FormDef::check(std::string name, Rect r, std::string caption) {
  return add_row(form::check(name, r, caption), true);
}
ControlRef FormDef::option(std::string name, Rect r, std::string caption, std::string group) {
  return add_row(form::option(name, r, caption, group), true);
}
ControlRef FormDef::group_box(std::string name, Rect r, std::string caption) {
  return add_row(form::group_box(name, r, caption), true);
}
ControlRef FormDef::rectangle(std::string name, Rect r) { return add_row(form::rectangle(name, r), true); }
ControlRef FormDef::combo(std::string name, Rect r, std::vector<std::string> items) {
  ControlRef c = add_row(form::combo(name, r), true);
  // Set directly, as the items are already separate CP932 texts; an item may therefore contain
  // '|'.
  c.def().items = std::move(items);
  return c;
}
ControlRef FormDef::list(std::string name, Rect r, std::vector<std::string> items) {
  ControlRef c = add_row(form::list(name, r), true);
  c.def().items = std::move(items);
  return c;
}
ControlRef FormDef::grid(std::string name, Rect r, int rows, std::vector<ColumnDef> cols) {
  ControlRef c = add_row(form::grid(name, r, rows, {}), true);
  c.def().grid.cols = std::move(cols);
  // add_row saw the grid without columns, so their dates are first checked here.
  check_dates(c.def());
  return c;
}
ControlRef FormDef::scroll(std::string name, Rect r) { return add_row(form::scroll(name, r), true); }
ControlRef FormDef::picture(std::string name, Rect r, std::string image) {
  return add_row(form::picture(name, r, image), true);
}
ControlRef FormDef::timer(std::string name, int interval_ms) { return add_row(form::timer(name, interval_ms), true); }
ControlRef FormDef::menu(std::string name, std::string caption, std::string parent) {
  return add_row(form::menu(name, caption, parent), true);
}
ControlRef FormDef::print(std::string name) { return add_row(form::print(name), true); }

}  // namespace hrb::form
