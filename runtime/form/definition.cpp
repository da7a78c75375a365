#include "runtime/form/definition.h"

#include <stdexcept>

#include "runtime/text/text.h"

namespace hrb::form {

ControlDef& ControlRef::def() const { return form_->controls().at(at_); }

ControlRef& ControlRef::font(std::string face, int size, int weight) {
  def().font = Font{std::move(face), size, weight};
  return *this;
}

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

ControlRef& ControlRef::array(int n, int dx, int dy) {
  if (n < 1) throw std::invalid_argument("control array of " + def().name + ": length must be at least 1");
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
  add(rows.subspan(1));
}

FormDef& FormDef::add(std::span<const Row> rows) {
  for (const Row& r : rows) add(r);
  return *this;
}

FormDef& FormDef::add(const Row& r) {
  if (r.kind == ControlKind::Screen)
    throw std::invalid_argument("screen " + name_ + ": a second screen row " + std::string(r.name));
  if (r.array < 1) throw std::invalid_argument("control array of " + std::string(r.name) + ": length must be at least 1");
  ControlDef d;
  static_cast<ControlSettings&>(d) = r;
  d.name = std::string(r.name);
  d.caption = sj(r.text);
  d.pattern = std::string(r.pattern);
  d.image = std::string(r.image);
  if (!r.face.empty() || r.font_size || r.weight)
    d.font = Font{r.face.empty() ? font_.face : sj(r.face), r.font_size ? r.font_size : font_.size,
                  r.weight ? r.weight : font_.weight};
  d.group = std::string(r.group);
  static_cast<GridShape&>(d.grid) = r.grid;
  for (const Column& c : r.columns)
    d.grid.cols.push_back({sj(c.caption), c.width, std::string(c.pattern), c.enabled, c.align, c.max_bytes});
  d.items = split_items(r.items);
  if (d.kind == ControlKind::MenuItem && !d.group.empty() && !find(d.group))
    throw std::invalid_argument("screen " + name_ + ": menu item " + d.name + " under unknown item " + d.group);
  add(std::move(d));
  return *this;
}

FormDef& FormDef::font(std::string face_cp932, int size, int weight) {
  font_ = Font{std::move(face_cp932), size, weight};
  return *this;
}

const ControlDef* FormDef::find(std::string_view name) const {
  for (const ControlDef& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

ControlRef FormDef::add(ControlDef def) {
  if (def.name.empty()) throw std::invalid_argument("screen " + name_ + ": a control without a name");
  if (def.name == name_ || find(def.name))
    throw std::invalid_argument("screen " + name_ + ": control " + def.name + " declared twice");
  controls_.push_back(std::move(def));
  return ControlRef(*this, controls_.size() - 1);
}

namespace {
ControlDef make(ControlKind k, std::string name, Rect r, std::string caption = {}) {
  ControlDef d;
  d.kind = k;
  d.name = std::move(name);
  d.rect = r;
  d.caption = std::move(caption);
  return d;
}
}  // namespace

ControlRef FormDef::label(std::string name, Rect r, std::string caption) {
  return add(make(ControlKind::Label, std::move(name), r, std::move(caption)));
}
ControlRef FormDef::field(std::string name, Rect r, std::string pattern) {
  ControlDef d = make(ControlKind::Field, std::move(name), r);
  d.pattern = std::move(pattern);
  return add(std::move(d));
}
ControlRef FormDef::edit(std::string name, Rect r, std::string text) {
  return add(make(ControlKind::Edit, std::move(name), r, std::move(text)));
}
ControlRef FormDef::multi_edit(std::string name, Rect r, std::string text) {
  ControlDef d = make(ControlKind::MultiEdit, std::move(name), r, std::move(text));
  d.max_bytes = 32000;
  return add(std::move(d));
}
ControlRef FormDef::button(std::string name, Rect r, std::string caption) {
  return add(make(ControlKind::Button, std::move(name), r, std::move(caption)));
}
ControlRef FormDef::image_button(std::string name, Rect r, std::string caption, std::string image) {
  ControlDef d = make(ControlKind::ImageButton, std::move(name), r, std::move(caption));
  d.image = std::move(image);
  return add(std::move(d));
}
ControlRef FormDef::fkey(std::string name, KeyPress key, Rect r, std::string caption) {
  ControlDef d = make(ControlKind::FunctionKey, std::move(name), r, std::move(caption));
  d.key = key;
  return add(std::move(d));
}
ControlRef FormDef::check(std::string name, Rect r, std::string caption) {
  return add(make(ControlKind::CheckBox, std::move(name), r, std::move(caption)));
}
ControlRef FormDef::option(std::string name, Rect r, std::string caption, std::string group) {
  ControlDef d = make(ControlKind::OptionButton, std::move(name), r, std::move(caption));
  d.group = std::move(group);
  return add(std::move(d));
}
ControlRef FormDef::group_box(std::string name, Rect r, std::string caption) {
  return add(make(ControlKind::GroupBox, std::move(name), r, std::move(caption)));
}
ControlRef FormDef::rectangle(std::string name, Rect r) { return add(make(ControlKind::Rectangle, std::move(name), r)); }
ControlRef FormDef::combo(std::string name, Rect r, std::vector<std::string> items) {
  ControlDef d = make(ControlKind::Combo, std::move(name), r);
  d.items = std::move(items);
  return add(std::move(d));
}
ControlRef FormDef::list(std::string name, Rect r, std::vector<std::string> items) {
  ControlDef d = make(ControlKind::List, std::move(name), r);
  d.items = std::move(items);
  return add(std::move(d));
}
ControlRef FormDef::grid(std::string name, Rect r, int rows, std::vector<ColumnDef> cols) {
  ControlDef d = make(ControlKind::Grid, std::move(name), r);
  d.grid.rows = rows;
  d.grid.cols = std::move(cols);
  return add(std::move(d));
}
ControlRef FormDef::scroll(std::string name, Rect r) { return add(make(ControlKind::ScrollBar, std::move(name), r)); }
ControlRef FormDef::picture(std::string name, Rect r, std::string image) {
  ControlDef d = make(ControlKind::Picture, std::move(name), r);
  d.image = std::move(image);
  return add(std::move(d));
}
ControlRef FormDef::timer(std::string name, int interval_ms) {
  ControlDef d = make(ControlKind::Timer, std::move(name), {});
  d.interval = interval_ms;
  return add(std::move(d));
}
ControlRef FormDef::menu(std::string name, std::string caption, std::string parent) {
  ControlDef d = make(ControlKind::MenuItem, std::move(name), {}, std::move(caption));
  if (!parent.empty() && !find(parent))
    throw std::invalid_argument("screen " + name_ + ": menu item " + d.name + " under unknown item " + parent);
  d.group = std::move(parent);
  return add(std::move(d));
}
ControlRef FormDef::print(std::string name) { return add(make(ControlKind::Print, std::move(name), {})); }

}  // namespace hrb::form
