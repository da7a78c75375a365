#include "runtime/print/layout.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "runtime/decimal/edit.h"
#include "runtime/print/json.h"
#include "runtime/text/text.h"

namespace hrb::print {

FaceName::FaceName(std::string_view name) {
  static std::mutex m;
  static std::set<std::string, std::less<>> names;
  std::lock_guard lock(m);
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  name_ = &*it;
}


using json::Value;

std::string_view role_name(Role r) {
  switch (r) {
    case Role::Page: return "page";
    case Role::Head: return "head";
    case Role::Detail: return "detail";
    case Role::Footing: return "footing";
    case Role::Fixed: return "fixed";
  }
  return "?";
}

int Field::elements() const {
  int n = 1;
  for (const Repeat& r : repeat) n *= r.count;
  return n;
}

bool Field::blank_row(int row) const { return std::find(blank_rows.begin(), blank_rows.end(), row) != blank_rows.end(); }

std::uint32_t Field::span_end() const {
  std::uint32_t end = offset + length;
  for (const Repeat& r : repeat) end += static_cast<std::uint32_t>(r.count - 1) * r.stride;
  return end;
}

const Group* FormLayout::group(std::string_view name) const {
  std::string key = form_key(name);
  for (const Group& g : groups)
    if (g.name == key) return &g;
  return nullptr;
}

const FontSpec& FormLayout::font(std::string_view name) const {
  static const FontSpec kDefault;
  auto it = fonts.find(std::string(name));
  if (it != fonts.end()) return it->second;
  it = fonts.find("default");
  return it != fonts.end() ? it->second : kDefault;
}

bool FormLayout::line_mode() const {
  for (const Group& g : groups)
    if (g.role == Role::Head || g.role == Role::Detail || g.role == Role::Footing) return true;
  return false;
}

std::string form_key(std::string_view form) {
  std::string_view t = text::rtrim(form);
  return std::string(t);
}

namespace {

// Record bytes a layout may name: far beyond any print record, and small enough that offsets,
// lengths and strides of repeated fields never overflow when they are added up.
constexpr int kMaxBytes = 100000;

// Form names become file names: only letters, digits, "-" and "_" are taken, so a name read from
// data can never reach outside the layout folders.
bool safe_form_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// ---- members checked by name, so that a misspelt key is an error rather than silently ignored ----

void check_keys(const Value& obj, std::initializer_list<std::string_view> allowed, std::string_view what) {
  for (const auto& [key, v] : obj.members()) {
    if (!key.empty() && key[0] == '_') continue;   // "_comment" and the like
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      v.fail("unknown member \"" + key + "\" in " + std::string(what));
  }
}

double num(const Value& obj, std::string_view key, double dflt) {
  const Value* v = obj.find(key);
  return v ? v->as_number() : dflt;
}
int integer(const Value& obj, std::string_view key, int dflt) {
  const Value* v = obj.find(key);
  return v ? v->as_int() : dflt;
}
bool flag(const Value& obj, std::string_view key, bool dflt) {
  const Value* v = obj.find(key);
  return v ? v->as_bool() : dflt;
}
std::string str(const Value& obj, std::string_view key, std::string dflt = {}) {
  const Value* v = obj.find(key);
  return v ? v->as_string() : dflt;
}

Box box_of(const Value& v) {
  const auto& a = v.items();
  if (a.size() != 4) v.fail("a box is [x, y, width, height]");
  Box b{a[0].as_number(), a[1].as_number(), a[2].as_number(), a[3].as_number()};
  if (b.w < 0 || b.h < 0) v.fail("a box cannot have a negative width or height");
  return b;
}

Rgb color_of(const Value& v) {
  if (v.is_number()) {   // a grey level, 0 black .. 1 white
    double g = v.as_number();
    if (g < 0 || g > 1) v.fail("a grey level lies between 0 and 1");
    auto c = static_cast<std::uint8_t>(g * 255 + 0.5);
    return {c, c, c};
  }
  const std::string& s = v.as_string();
  auto hexval = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    v.fail("a colour is \"#rrggbb\" or a grey level");
  };
  if (s.size() != 7 || s[0] != '#') v.fail("a colour is \"#rrggbb\" or a grey level");
  auto byte = [&](int i) { return static_cast<std::uint8_t>(hexval(s[i]) * 16 + hexval(s[i + 1])); };
  return {byte(1), byte(3), byte(5)};
}

HAlign halign_of(const Value& v) {
  const std::string& s = v.as_string();
  if (s == "left") return HAlign::Left;
  if (s == "center" || s == "centre") return HAlign::Center;
  if (s == "right") return HAlign::Right;
  if (s == "distribute") return HAlign::Distribute;
  v.fail("align is left, center, right or distribute");
}

VAlign valign_of(const Value& v) {
  const std::string& s = v.as_string();
  if (s == "top") return VAlign::Top;
  if (s == "middle") return VAlign::Middle;
  if (s == "bottom") return VAlign::Bottom;
  v.fail("valign is top, middle or bottom");
}

FontSpec font_object(const Value& v, const FontSpec& base) {
  check_keys(v, {"face", "size", "bold"}, "a font");
  FontSpec f = base;
  f.face = str(v, "face", f.face);
  f.size = num(v, "size", f.size);
  f.bold = flag(v, "bold", f.bold);
  if (f.size <= 0 || f.size > 200) v.fail("font size out of range");
  return f;
}

const FontSpec& named_font(const std::map<std::string, FontSpec>& fonts, const Value& v) {
  auto it = fonts.find(v.as_string());
  if (it == fonts.end()) v.fail("no font named \"" + v.as_string() + "\" in \"fonts\"");
  return it->second;
}

FontSpec font_ref(const std::map<std::string, FontSpec>& fonts, const Value* v, const FontSpec& dflt) {
  if (!v) return dflt;
  if (v->is_string()) return named_font(fonts, *v);
  return font_object(*v, dflt);
}

std::vector<Repeat> repeats_of(const Value& v, bool fields) {
  std::vector<Repeat> out;
  auto one = [&](const Value& r) {
    if (fields) check_keys(r, {"count", "stride", "dx", "dy"}, "a repeat");
    else check_keys(r, {"count", "dx", "dy"}, "a repeat");
    Repeat rep;
    rep.count = integer(r, "count", 1);
    int stride = fields ? integer(r, "stride", 0) : 0;
    if (rep.count < 1 || rep.count > 10000) r.fail("repeat count out of range");
    if (stride < 0) r.fail("a stride cannot be negative");
    if (stride > kMaxBytes) r.fail("a stride past " + std::to_string(kMaxBytes) + " bytes");
    rep.stride = static_cast<std::uint32_t>(stride);
    rep.dx = num(r, "dx", 0);
    rep.dy = num(r, "dy", 0);
    out.push_back(rep);
  };
  if (v.is_array()) {
    for (const Value& r : v.items()) one(r);
  } else {
    one(v);
  }
  if (out.empty() || out.size() > 2) v.fail("a repeat has one or two dimensions");
  return out;
}

// ---- page ----

struct PaperSize { std::string_view name; double w, h; };
constexpr PaperSize kPapers[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B4", 257, 364}, {"B5", 182, 257},
    {"letter", 215.9, 279.4}, {"legal", 215.9, 355.6},
};

PageSpec page_of(const Value* v) {
  PageSpec p;
  if (!v) return p;
  check_keys(*v, {"size", "orientation", "width", "height", "width_in", "height_in", "margins", "offset"}, "\"page\"");
  p.size = str(*v, "size", "A4");
  std::string orient = str(*v, "orientation", "portrait");
  if (orient != "portrait" && orient != "landscape") v->fail("orientation is portrait or landscape");
  p.landscape = orient == "landscape";
  double w = 0, h = 0;
  if (p.size == "custom" || p.size == "continuous") {
    w = v->find("width_in") ? num(*v, "width_in", 0) * 25.4 : num(*v, "width", 0);
    h = v->find("height_in") ? num(*v, "height_in", 0) * 25.4 : num(*v, "height", 0);
    if (w <= 0 || h <= 0) v->fail("a custom page needs width and height (mm) or width_in and height_in (inches)");
    p.size = "custom";
    // Custom sizes are given as printed: width across, height down.
    p.width = w;
    p.height = h;
  } else {
    auto it = std::find_if(std::begin(kPapers), std::end(kPapers), [&](const PaperSize& s) { return s.name == p.size; });
    if (it == std::end(kPapers)) v->fail("unknown paper size \"" + p.size + "\"");
    if (v->find("width") || v->find("height") || v->find("width_in") || v->find("height_in"))
      v->fail("width and height belong to custom pages");
    p.width = p.landscape ? it->h : it->w;
    p.height = p.landscape ? it->w : it->h;
  }
  if (const Value* m = v->find("margins")) {
    if (m->is_number()) {
      p.margin_left = p.margin_top = p.margin_right = p.margin_bottom = m->as_number();
    } else {
      const auto& a = m->items();
      if (a.size() != 4) m->fail("margins are one number or [left, top, right, bottom]");
      p.margin_left = a[0].as_number();
      p.margin_top = a[1].as_number();
      p.margin_right = a[2].as_number();
      p.margin_bottom = a[3].as_number();
    }
  }
  if (const Value* o = v->find("offset")) {
    const auto& a = o->items();
    if (a.size() != 2) o->fail("offset is [x, y]");
    p.offset_x = a[0].as_number();
    p.offset_y = a[1].as_number();
  }
  return p;
}

// ---- fields ----

void kind_of(const Value& fv, Field& f) {
  std::string k = str(fv, "kind", "X");
  const Value* len = fv.find("length");
  const Value* digits = fv.find("digits");
  if (k == "X" || k == "N") {
    f.kind = k == "X" ? files::Kind::X : files::Kind::N;
    if (!len) fv.fail("a text field needs its \"length\" in bytes");
    if (digits) fv.fail("\"digits\" belongs to packed fields");
    if (len->as_int() < 1 || len->as_int() > kMaxBytes) len->fail("a text field has 1 to " + std::to_string(kMaxBytes) + " bytes");
    f.length = static_cast<std::uint32_t>(len->as_int());
    if (f.kind == files::Kind::N && f.length % 2) len->fail("a national (N) field has an even number of bytes");
  } else if (k == "9" || k == "S9") {
    f.kind = files::Kind::Zoned;
    f.sign = k == "S9";
    if (!len) fv.fail("a zoned field needs its \"length\" (its digits)");
    if (digits) fv.fail("a zoned field's digits are its length");
    f.length = static_cast<std::uint32_t>(len->as_int());
    f.digits = static_cast<int>(f.length);
    if (f.digits < 1 || f.digits > 18) len->fail("a zoned field has 1 to 18 digits");
  } else if (k == "P" || k == "UP") {
    f.kind = files::Kind::Packed;
    f.sign = k == "P";
    if (!digits) fv.fail("a packed field needs its \"digits\"");
    f.digits = digits->as_int();
    if (f.digits < 1 || f.digits > 18) digits->fail("a packed field has 1 to 18 digits");
    f.length = static_cast<std::uint32_t>(codec::packed_bytes(f.digits));
    if (len && static_cast<std::uint32_t>(len->as_int()) != f.length)
      len->fail("a packed field of " + std::to_string(f.digits) + " digits has " + std::to_string(f.length) + " bytes");
  } else if (k == "B") {
    f.kind = files::Kind::Bin16;
    f.sign = true;
    f.digits = 4;
    f.length = 2;
    if (len && len->as_int() != 2) len->fail("a binary field has 2 bytes");
  } else {
    fv.find("kind")->fail("kind is X, N, 9, S9, P, UP or B");
  }
  if (f.length == 0) fv.fail("a field cannot be empty");
  f.scale = integer(fv, "scale", 0);
  if (f.scale < 0 || (f.kind != files::Kind::X && f.kind != files::Kind::N && f.scale > f.digits))
    fv.fail("scale out of range");
  if ((f.kind == files::Kind::X || f.kind == files::Kind::N) && f.scale)
    fv.fail("text fields have no scale");
}

Field field_of(const Value& fv, const FormLayout& lay) {
  check_keys(fv, {"name", "id", "group", "offset", "length", "kind", "digits", "scale", "box", "font", "align",
                  "valign", "edit", "blank_zero", "minus", "shows", "overlap", "color", "repeat", "part",
                  "blank_rows", "blank"},
             "a field");
  Field f;
  f.name = str(fv, "name");
  if (f.name.empty()) fv.fail("a field needs a \"name\"");
  if (const Value* g = fv.find("group")) {
    f.group = g->as_string();
    if (!lay.group(f.group)) g->fail("no group \"" + f.group + "\" in \"groups\"");
  } else if (lay.groups.size() == 1) {
    f.group = lay.groups.front().name;
  } else {
    fv.fail("field \"" + f.name + "\" needs a \"group\" (the form has several)");
  }
  const Value* off = fv.find("offset");
  if (!off) fv.fail("field \"" + f.name + "\" needs its \"offset\"");
  if (off->as_int() < 0) off->fail("an offset cannot be negative");
  if (off->as_int() > kMaxBytes) off->fail("an offset past " + std::to_string(kMaxBytes) + " bytes");
  f.offset = static_cast<std::uint32_t>(off->as_int());
  kind_of(fv, f);
  const Value* box = fv.find("box");
  if (!box) fv.fail("field \"" + f.name + "\" needs its \"box\"");
  f.box = box_of(*box);
  f.font = font_ref(lay.fonts, fv.find("font"), lay.font("default"));
  bool numeric = f.kind != files::Kind::X && f.kind != files::Kind::N;
  f.align = numeric ? HAlign::Right : HAlign::Left;
  if (const Value* a = fv.find("align")) f.align = halign_of(*a);
  if (const Value* a = fv.find("valign")) f.valign = valign_of(*a);
  f.edit = str(fv, "edit");
  if (!f.edit.empty()) {
    if (!numeric) fv.find("edit")->fail("edit patterns belong to numeric fields");
    try {
      EditPattern p = EditPattern::parse(sj(f.edit));
      if (p.is_text()) fv.find("edit")->fail("a numeric field needs a numeric edit pattern");
    } catch (const std::invalid_argument& e) {
      fv.find("edit")->fail(std::string("edit pattern: ") + e.what());
    }
  }
  f.blank_zero = flag(fv, "blank_zero", false);
  if (const Value* m = fv.find("minus")) f.minus = m->as_string();
  if (const Value* t = fv.find("shows")) f.shows = t->as_string();
  f.overlap = flag(fv, "overlap", false);
  if (const Value* c = fv.find("color")) f.color = color_of(*c);
  if (const Value* pt = fv.find("part")) {
    const auto& a = pt->items();
    if (a.size() != 2 || a[0].as_int() < 0 || a[1].as_int() < 1 ||
        static_cast<std::uint32_t>(a[0].as_int() + a[1].as_int()) > f.length)
      pt->fail("part is [start, length] inside the field");
    if (f.kind == files::Kind::Packed || f.kind == files::Kind::Bin16) pt->fail("packed and binary fields print whole");
    f.part_start = static_cast<std::uint32_t>(a[0].as_int());
    f.part_length = static_cast<std::uint32_t>(a[1].as_int());
  }
  if (const Value* r = fv.find("repeat")) {
    f.repeat = repeats_of(*r, true);
    for (const Repeat& rep : f.repeat)
      if (rep.count > 1 && rep.stride == 0) r->fail("a repeated field needs the \"stride\" of its elements in the record");
  }
  if (const Value* b = fv.find("blank_rows")) {
    if (f.repeat.empty()) b->fail("blank_rows belong to a repeated field");
    const int rows = f.repeat.front().count;
    for (const Value& n : b->items()) {
      if (n.as_int() < 1 || n.as_int() > rows) n.fail("blank_rows are rows 1 to " + std::to_string(rows) + " of the field");
      f.blank_rows.push_back(static_cast<int>(n.as_int()));
    }
  }
  if (const Value* b = fv.find("blank")) {
    if (!f.repeat.empty()) b->fail("a repeated field names its blank rows in \"blank_rows\"");
    if (b->as_bool()) f.blank_rows.push_back(0);
  }
  return f;
}

// ---- shapes ----

Shape shape_of(const Value& sv, const FormLayout& lay, bool overlay) {
  check_keys(sv, {"type", "box", "from", "to", "text", "font", "align", "valign", "width", "stroke", "color", "fill",
                  "group", "repeat"},
             "a drawing");
  Shape s;
  s.overlay = overlay;
  std::string type = str(sv, "type", sv.find("text") ? "text" : "");
  auto need_box = [&] {
    const Value* b = sv.find("box");
    if (!b) sv.fail("a " + type + " needs its \"box\"");
    s.box = box_of(*b);
  };
  if (type == "text") {
    s.type = Shape::Type::Text;
    need_box();
    s.text = str(sv, "text");
    s.font = font_ref(lay.fonts, sv.find("font"), lay.font("default"));
    if (const Value* a = sv.find("align")) s.align = halign_of(*a);
    if (const Value* a = sv.find("valign")) s.valign = valign_of(*a);
  } else if (type == "line") {
    s.type = Shape::Type::Line;
    const Value* a = sv.find("from");
    const Value* b = sv.find("to");
    if (!a || !b) sv.fail("a line needs \"from\" and \"to\"");
    if (a->items().size() != 2 || b->items().size() != 2) sv.fail("line ends are [x, y]");
    s.x1 = a->items()[0].as_number();
    s.y1 = a->items()[1].as_number();
    s.x2 = b->items()[0].as_number();
    s.y2 = b->items()[1].as_number();
  } else if (type == "rect" || type == "ellipse") {
    s.type = type == "rect" ? Shape::Type::Rect : Shape::Type::Ellipse;
    need_box();
  } else {
    sv.fail("a drawing's type is text, line, rect or ellipse");
  }
  s.width = num(sv, "width", s.width);
  if (s.width < 0) sv.fail("a stroke width cannot be negative");
  if (const Value* st = sv.find("stroke")) {
    const std::string& k = st->as_string();
    if (k == "solid") s.stroke = Shape::Stroke::Solid;
    else if (k == "dash") s.stroke = Shape::Stroke::Dash;
    else if (k == "dot") s.stroke = Shape::Stroke::Dot;
    else if (k == "none") s.stroke = Shape::Stroke::None;
    else st->fail("stroke is solid, dash, dot or none");
  }
  if (const Value* c = sv.find("color")) s.color = color_of(*c);
  if (const Value* c = sv.find("fill")) s.fill = color_of(*c);
  if (const Value* g = sv.find("group")) {
    s.group = g->as_string();
    if (!lay.group(s.group)) g->fail("no group \"" + s.group + "\" in \"groups\"");
  }
  if (const Value* r = sv.find("repeat")) s.repeat = repeats_of(*r, false);
  return s;
}

// ---- extends: the base's JSON merged with the variant's ----

std::string field_identity(const Value& f) {
  if (const Value* id = f.find("id")) return "#" + id->as_string();
  const Value* n = f.find("name");
  const Value* g = f.find("group");
  return (n && n->is_string() ? n->as_string() : "") + "/" + (g && g->is_string() ? g->as_string() : "");
}

void merge_shallow(Value& into, const Value& from) {
  for (const auto& [k, v] : from.members()) into.set(k, v);
}

void merge_keyed(Value& into, const Value& from) {   // "fonts", "groups": entry by entry
  for (const auto& [k, v] : from.members()) {
    Value* old = into.find(k);
    if (old && old->is_object() && v.is_object()) merge_shallow(*old, v);
    else into.set(k, v);
  }
}

Value merge_layouts(const Value& base, const Value& child) {
  Value out = base;
  out.erase("remove_fields");
  out.erase("replace_draw");
  out.erase("replace_overlay");
  for (const auto& [k, v] : child.members()) {
    if (k == "extends" || k == "remove_fields" || k == "replace_draw" || k == "replace_overlay") continue;
    Value* old = out.find(k);
    if (!old) { out.set(k, v); continue; }
    if (k == "page" || k == "band") {
      merge_shallow(*old, v);
    } else if (k == "fonts" || k == "groups") {
      merge_keyed(*old, v);
    } else if (k == "fields") {
      auto& list = old->items();
      for (const Value& f : v.items()) {
        std::string id = field_identity(f);
        auto it = std::find_if(list.begin(), list.end(), [&](const Value& b) { return field_identity(b) == id; });
        if (it != list.end()) merge_shallow(*it, f);
        else list.push_back(f);
      }
    } else if (k == "draw" || k == "overlay") {
      const Value* rep = child.find(k == "draw" ? "replace_draw" : "replace_overlay");
      if (rep && rep->as_bool()) *old = v;
      else for (const Value& s : v.items()) old->items().push_back(s);
    } else {
      *old = v;
    }
  }
  if (const Value* rm = child.find("remove_fields")) {
    if (Value* list = out.find("fields")) {
      for (const Value& name : rm->items()) {
        auto& items = list->items();
        auto before = items.size();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const Value& f) {
                                     const Value* n = f.find("name");
                                     const Value* id = f.find("id");
                                     return (n && n->as_string() == name.as_string()) ||
                                            (id && id->as_string() == name.as_string());
                                   }),
                    items.end());
        if (items.size() == before) name.fail("remove_fields: the base has no field \"" + name.as_string() + "\"");
      }
    }
  }
  return out;
}

Value resolved_json(std::string_view text, const std::string& what, const LayoutSource& resolve,
                    std::set<std::string>& seen) {
  Value v;
  try {
    v = json::parse(text);
  } catch (const json::Error& e) {
    throw LayoutError(what + ":" + e.what());
  }
  if (!v.is_object()) throw LayoutError(what + ": a layout is a JSON object");
  const Value* ext = v.find("extends");
  if (!ext) return v;
  std::string base;
  try {
    base = ext->as_string();
  } catch (const json::Error& e) {
    throw LayoutError(what + ":" + e.what());
  }
  if (!seen.insert(base).second) throw LayoutError(what + ": \"extends\" goes round in a circle through " + base);
  std::optional<std::string> base_text = resolve ? resolve(base) : std::nullopt;
  if (!base_text) throw LayoutError(what + ": the layout it extends, " + base + ", is not there");
  Value b = resolved_json(*base_text, base + ".json", resolve, seen);
  try {
    return merge_layouts(b, v);
  } catch (const json::Error& e) {
    throw LayoutError(what + ":" + e.what());
  }
}

FormLayout build(const Value& v, const std::filesystem::path& file) {
  check_keys(v, {"form", "title", "extends", "page", "preprinted", "fonts", "groups", "band", "fields", "remove_fields",
                 "draw", "overlay", "replace_draw", "replace_overlay"},
             "a layout");
  FormLayout lay;
  lay.file = file;
  lay.form = str(v, "form");
  if (lay.form.empty()) v.fail("a layout names its \"form\"");
  lay.title = str(v, "title");
  lay.page = page_of(v.find("page"));
  lay.preprinted = flag(v, "preprinted", false);

  lay.fonts["default"] = FontSpec{};
  if (const Value* fonts = v.find("fonts")) {
    if (const Value* d = fonts->find("default")) lay.fonts["default"] = font_object(*d, FontSpec{});
    for (const auto& [name, fv] : fonts->members()) {
      if (name == "default" || (!name.empty() && name[0] == '_')) continue;
      lay.fonts[name] = font_object(fv, lay.fonts["default"]);
    }
  }

  const Value* groups = v.find("groups");
  if (!groups || groups->members().empty()) v.fail("a layout names its item groups in \"groups\"");
  for (const auto& [name, gv] : groups->members()) {
    if (!name.empty() && name[0] == '_') continue;
    check_keys(gv, {"role", "length", "lines", "feed"}, "a group");
    Group g;
    g.name = name;
    if (name.empty() || name.size() > 8) gv.fail("a group name has 1 to 8 characters");
    std::string role = str(gv, "role", "page");
    if (role == "page") g.role = Role::Page;
    else if (role == "head") g.role = Role::Head;
    else if (role == "detail") g.role = Role::Detail;
    else if (role == "footing") g.role = Role::Footing;
    else if (role == "fixed") g.role = Role::Fixed;
    else gv.find("role")->fail("role is page, head, detail, footing or fixed");
    const Value* len = gv.find("length");
    if (!len) gv.fail("group \"" + name + "\" needs the \"length\" of its record");
    if (len->as_int() <= 0) len->fail("a record length is positive");
    if (len->as_int() > kMaxBytes) len->fail("a record length past " + std::to_string(kMaxBytes) + " bytes");
    g.length = static_cast<std::uint32_t>(len->as_int());
    g.lines = integer(gv, "lines", 1);
    if (g.lines < 1 || g.lines > 200) gv.fail("lines out of range");
    if (g.lines != 1 && g.role != Role::Detail) gv.fail("only detail groups take more than one line");
    if (const Value* feed = gv.find("feed")) {
      if (g.role != Role::Head) feed->fail("only head groups have a feed line");
      if (feed->as_int() < 0 || feed->as_int() > 9) feed->fail("a feed line is 0 to 9");
      g.feed = static_cast<int>(feed->as_int());
    }
    lay.groups.push_back(g);
  }

  if (const Value* band = v.find("band")) {
    check_keys(*band, {"y", "pitch", "lines"}, "\"band\"");
    Band b;
    b.y = num(*band, "y", 0);
    b.pitch = num(*band, "pitch", 0);
    b.lines = integer(*band, "lines", 0);
    if (b.pitch <= 0 || b.lines <= 0) band->fail("a band needs a positive pitch and number of lines");
    lay.band = b;
  }
  for (const Group& g : lay.groups) {
    if (g.role == Role::Detail && !lay.band) v.fail("detail group \"" + g.name + "\" needs the form's \"band\"");
    if (g.feed && !lay.band) v.fail("head group \"" + g.name + "\" has a feed line but the form no \"band\"");
  }

  if (const Value* fields = v.find("fields"))
    for (const Value& fv : fields->items()) lay.fields.push_back(field_of(fv, lay));
  if (const Value* draw = v.find("draw"))
    for (const Value& sv : draw->items()) lay.shapes.push_back(shape_of(sv, lay, false));
  if (const Value* overlay = v.find("overlay"))
    for (const Value& sv : overlay->items()) lay.shapes.push_back(shape_of(sv, lay, true));
  return lay;
}

}  // namespace

FormLayout parse_layout(std::string_view json_text, const std::filesystem::path& file, const LayoutSource& resolve) {
  std::set<std::string> seen;
  std::string what = file.filename().string();
  if (what.empty()) what = "layout";
  Value v = resolved_json(json_text, what, resolve, seen);
  try {
    return build(v, file);
  } catch (const json::Error& e) {
    throw LayoutError(what + ":" + e.what());
  }
}

// ---- registry ----

void Registry::set_dirs(std::vector<std::filesystem::path> dirs) {
  dirs_ = std::move(dirs);
  cache_.clear();
}

void Registry::add(std::string_view form, std::string json_text) {
  added_[form_key(form)] = std::move(json_text);
  cache_.clear();
}

void Registry::clear_cache() { cache_.clear(); }

std::optional<std::string> Registry::text_of(std::string_view form) const {
  std::string key = form_key(form);
  if (auto it = added_.find(key); it != added_.end()) return it->second;
  if (!safe_form_name(key)) return std::nullopt;
  for (const auto& dir : dirs_) {
    std::ifstream in(dir / (key + ".json"), std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

const Registry::Entry& Registry::entry(std::string_view form) const {
  std::string key = form_key(form);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Entry e;
  std::optional<std::string> text = text_of(key);
  if (!text) {
    e.error = safe_form_name(key) ? "no layout for form " + key : "not a form name: \"" + to_utf8(key) + "\"";
  } else {
    std::filesystem::path file = key + ".json";
    for (const auto& dir : dirs_)
      if (std::filesystem::exists(dir / file)) { file = dir / file; break; }
    try {
      auto lay = std::make_shared<FormLayout>(parse_layout(*text, file, [this](std::string_view f) { return text_of(f); }));
      if (lay->form != key) throw LayoutError(key + ".json: its \"form\" is " + lay->form);
      e.layout = std::move(lay);
    } catch (const LayoutError& err) {
      e.error = err.what();
    }
  }
  return cache_.emplace(key, std::move(e)).first->second;
}

const FormLayout* Registry::find(std::string_view form) const { return entry(form).layout.get(); }

const FormLayout& Registry::get(std::string_view form) const {
  const Entry& e = entry(form);
  if (!e.layout) throw LayoutError(e.error);
  return *e.layout;
}

std::string Registry::error(std::string_view form) const { return entry(form).error; }

std::vector<std::string> Registry::forms() const {
  std::set<std::string> names;
  for (const auto& [k, v] : added_) names.insert(k);
  for (const auto& dir : dirs_) {
    std::error_code ec;
    for (const auto& de : std::filesystem::directory_iterator(dir, ec)) {
      if (de.path().extension() != ".json") continue;
      std::string stem = de.path().stem().string();
      if (safe_form_name(stem)) names.insert(stem);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace hrb::print
