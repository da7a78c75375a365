#include "runtime/print/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "runtime/decimal/edit.h"
#include "runtime/print/paginate.h"
#include "runtime/print/proof.h"
#include "runtime/text/text.h"

namespace hrb::print {

namespace {

constexpr double kTolerance = 0.01;   // mm

std::string kind_text(files::Kind k, bool sign) {
  switch (k) {
    case files::Kind::X: return "X";
    case files::Kind::N: return "N";
    case files::Kind::Zoned: return sign ? "S9" : "9";
    case files::Kind::Packed: return sign ? "P" : "UP";
    case files::Kind::Bin16: return "B";
  }
  return "?";
}

bool inside(const Box& b, double w, double h) {
  return b.x >= -kTolerance && b.y >= -kTolerance && b.right() <= w + kTolerance && b.bottom() <= h + kTolerance;
}

// The boxes of every element of a field, as placed on the page (detail groups on their first line).
void element_boxes(const FormLayout& lay, const Field& f, const std::function<void(const Element&, const Box&)>& fn) {
  const Group* g = lay.group(f.group);
  double y0 = g && g->role == Role::Detail && lay.band ? lay.band->y : 0;
  for_each_element(f, [&](const Element& e) { fn(e, Box{f.box.x + e.dx, f.box.y + e.dy + y0, f.box.w, f.box.h}); });
}


// ---- the printable area and the room of texts

constexpr double kInkTolerance = 0.15;   // mm: an em box past a margin, or two glyph boxes, may share this
// Of an em: the room a glyph leaves inside its em box on each side (a 中黒 between two digit
// boxes is no fault); above and below, lines of text an em apart stand glyph to glyph.
constexpr double kBearing = 0.1;

std::string mm(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// The millimetres of a font's em.
double em(const FontSpec& f) { return f.size * 25.4 / 72; }

// Where the glyphs of a text `ems` wide land when it is printed in `box`: condensed to the box as
// the renderer condenses a text wider than its box, spread over it when distributed, placed by
// the alignments; one em high.
Box ink(double ems, const FontSpec& font, const Box& box, HAlign align, VAlign valign) {
  const double e = em(font);
  double w = std::min(ems * e, box.w);
  if (align == HAlign::Distribute && ems > 1) w = box.w;
  double x = box.x;
  if (align == HAlign::Right) x = box.right() - w;
  else if (align == HAlign::Center || align == HAlign::Distribute) x = box.x + (box.w - w) / 2;
  double y = box.y;
  if (valign == VAlign::Bottom) y = box.bottom() - e;
  else if (valign == VAlign::Middle) y = box.y + (box.h - e) / 2;
  return Box{x, y, w, e};
}

// A text's width in ems: a character CP932 keeps in one byte (ASCII, half-width katakana) is half
// an em, any other a whole one (the fixed-pitch faces exactly; the proportional ones at most).
double ems_of(std::string_view utf8) { return static_cast<double>(sj(utf8).size()) / 2; }

// The widest thing a field prints, in ems: a text as many half-width characters as its bytes, a
// number its largest value through its editing (with the minus text in front where it has one).
double widest_ems(const Field& f) {
  const Field shown = printed_part(f);
  if (f.kind == files::Kind::X || f.kind == files::Kind::N) return static_cast<double>(shown.length) / 2;
  if (!f.shows.empty()) return ems_of(f.shows);
  FieldValue v;
  v.blank = false;
  v.number = f.kind == files::Kind::Bin16 ? Decimal::from_scaled(-9999, 0) : largest_value(shown);
  return ems_of(shown_text(f, v));
}

bool overlap(const Box& a, const Box& b, double tolerance) {
  return std::min(a.right(), b.right()) - std::max(a.x, b.x) > tolerance &&
         std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > tolerance;
}

Box united(const Box& a, const Box& b) {
  const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return Box{x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

// One thing a page prints, for the checks of the printable area and of the texts' room.
struct Printed {
  std::string what;        // "field X(3)", "text \"合計\"", "a line"
  Box extent;              // where it prints: on every band line it can take for a detail group
  Box ink;                 // texts and fields: the em boxes of the glyphs
  double em = 0;           // texts and fields: the font's em
  bool text = false;       // a fixed text
  bool field = false;
  const Group* group = nullptr;   // null: on every page of the form
};

// Whether two printed things can be on one page at the same place: not when they belong to two
// different groups of which one makes whole pages, or to two different detail groups (their
// lines are apart), or to one detail group's different records.
bool together(const Printed& a, const Printed& b) {
  if (!a.group || !b.group || a.group == b.group) return true;
  if (a.group->role == Role::Page || b.group->role == Role::Page) return false;
  return !(a.group->role == Role::Detail && b.group->role == Role::Detail);
}

// Every field element and every drawing as it lands on the page.  A detail group's things are
// placed on every band line the group can take (their extent spans them all) and, against the
// things of their own group, on its first line.
std::vector<Printed> printed_things(const FormLayout& lay) {
  std::vector<Printed> out;
  // The first and the last line's top (page y) a record of `g` can print at.
  auto lines_of = [&](const Group* g) -> std::pair<double, double> {
    if (!g || g->role != Role::Detail || !lay.band) return {0, 0};
    const int last = std::max(0, lay.band->lines - g->lines);
    return {lay.band->y, lay.band->y + last * lay.band->pitch};
  };
  for (const Field& f : lay.fields) {
    const Group* g = lay.group(f.group);
    if (!g) continue;
    const auto [first, last] = lines_of(g);
    const double width = widest_ems(f);
    for_each_element(f, [&](const Element& e) {
      if (f.blank_row(e.i)) return;
      const Box box{f.box.x + e.dx, f.box.y + e.dy, f.box.w, f.box.h};
      Box i = ink(width, f.font, box, f.align, f.valign);
      Box top = box, bottom = box;
      top.y += first;
      bottom.y += last;
      i.y += first;
      Printed p{"field " + element_name(f, e), united(top, bottom), i, em(f.font), false, true, g};
      if (last != first) p.ink = united(i, Box{i.x, i.y + (last - first), i.w, i.h});
      out.push_back(std::move(p));
    });
  }
  for (const Shape& s : lay.shapes) {
    const Group* g = s.group.empty() ? nullptr : lay.group(s.group);
    const auto [first, last] = lines_of(g);
    auto place = [&](double dx, double dy) {
      Box b = s.type == Shape::Type::Line
                  ? Box{std::min(s.x1, s.x2) + dx, std::min(s.y1, s.y2) + dy, std::fabs(s.x2 - s.x1), std::fabs(s.y2 - s.y1)}
                  : Box{s.box.x + dx, s.box.y + dy, s.box.w, s.box.h};
      Printed p;
      p.group = g;
      if (s.type == Shape::Type::Text) {
        p.what = "text \"" + s.text + "\"";
        p.text = true;
        p.em = em(s.font);
        b = ink(ems_of(s.text), s.font, b, s.align, s.valign);
      } else {
        p.what = s.type == Shape::Type::Line ? "a line" : s.type == Shape::Type::Rect ? "a box" : "an ellipse";
      }
      Box top = b, bottom = b;
      top.y += first;
      bottom.y += last;
      p.extent = united(top, bottom);
      p.ink = p.extent;
      out.push_back(std::move(p));
    };
    if (s.repeat.empty()) {
      place(0, 0);
      continue;
    }
    // Repeated drawings: every element (a rule repeated down a table).
    const Repeat& r1 = s.repeat[0];
    const Repeat r2 = s.repeat.size() > 1 ? s.repeat[1] : Repeat{};
    for (int i = 0; i < r1.count; ++i)
      for (int j = 0; j < r2.count; ++j) place(i * r1.dx + j * r2.dx, i * r1.dy + j * r2.dy);
  }
  return out;
}

// Where a text's or a field's glyphs can be: its em boxes less the glyphs' side bearings.
Box glyphs(const Printed& p) {
  const double b = kBearing * p.em;
  return Box{p.ink.x + b, p.ink.y, std::max(0.0, p.ink.w - 2 * b), p.ink.h};
}

// Things past the margins, and fixed texts on other texts or on what a field can print.
void check_room(const FormLayout& lay, const std::function<void(const std::string&)>& problem) {
  const PageSpec& pg = lay.page;
  const double left = pg.margin_left, top = pg.margin_top;
  const double right = pg.width - pg.margin_right, bottom = pg.height - pg.margin_bottom;
  const std::vector<Printed> things = printed_things(lay);
  // At most a dozen of each kind: a table whose every row is past the margin is one fault.
  constexpr int kShown = 12;
  int past_margins = 0, overlaps = 0;
  for (const Printed& p : things) {
    // Texts and fields by their glyphs' em boxes, drawings by their outline.
    const Box& b = p.text || p.field ? p.ink : p.extent;
    const double tolerance = p.text || p.field ? kInkTolerance : kTolerance;
    std::string past;
    if (b.x < left - tolerance) past = "left margin (" + mm(b.x) + " mm, the printable area starts at " + mm(left) + ")";
    else if (b.right() > right + tolerance) past = "right margin (" + mm(b.right()) + " mm, the printable area ends at " + mm(right) + ")";
    else if (b.y < top - tolerance) past = "top margin (" + mm(b.y) + " mm, the printable area starts at " + mm(top) + ")";
    else if (b.bottom() > bottom + tolerance) past = "bottom margin (" + mm(b.bottom()) + " mm, the printable area ends at " + mm(bottom) + ")";
    if (!past.empty() && past_margins++ < kShown) problem(p.what + " reaches past the " + past);
  }
  for (std::size_t i = 0; i < things.size(); ++i) {
    const Printed& a = things[i];
    if (!a.text) continue;
    for (std::size_t j = 0; j < things.size(); ++j) {
      const Printed& b = things[j];
      if (j == i || !(b.field || (b.text && j > i)) || !together(a, b)) continue;
      if (!overlap(glyphs(a), glyphs(b), kInkTolerance)) continue;
      if (overlaps++ < kShown)
        problem(a.what + " at " + mm(a.ink.x) + ", " + mm(a.ink.y) + " overlaps " +
                (b.field ? "what " + b.what + " prints" : b.what));
    }
  }
  if (past_margins > kShown) problem("... and " + std::to_string(past_margins - kShown) + " more reach past the margins");
  if (overlaps > kShown) problem("... and " + std::to_string(overlaps - kShown) + " more overlaps of texts");
}

}  // namespace

std::vector<std::string> check_layout(const FormLayout& lay) {
  std::vector<std::string> out;
  auto problem = [&](const std::string& s) { out.push_back(lay.form + ": " + s); };
  const double pw = lay.page.width, ph = lay.page.height;

  if (lay.band) {
    double bottom = lay.band->y + lay.band->lines * lay.band->pitch;
    if (lay.band->y < 0 || bottom > ph + kTolerance)
      problem("the band's " + std::to_string(lay.band->lines) + " lines run off the paper");
  }

  for (const Field& f : lay.fields) {
    const Group* g = lay.group(f.group);
    if (!g) {
      problem("field " + f.name + " names no group of the form");
      continue;
    }
    if (f.span_end() > g->length)
      problem("field " + f.name + " ends at byte " + std::to_string(f.span_end()) + ", past the " + g->name +
              " record (" + std::to_string(g->length) + " bytes)");
    if (!f.edit.empty()) {
      const EditPattern& p = EditPattern::cached(sj(f.edit));
      Field shown = printed_part(f);
      if (p.int_digits() < shown.digits - shown.scale)
        problem("field " + f.name + ": pattern \"" + f.edit + "\" shows " + std::to_string(p.int_digits()) +
                " integer digits of its " + std::to_string(shown.digits - shown.scale));
      if (shown.sign && !p.is_signed())
        problem("field " + f.name + ": pattern \"" + f.edit + "\" drops the sign of a signed field");
    }
    if (g->role == Role::Detail && lay.band) {
      double room = g->lines * lay.band->pitch;
      if (f.box.y < -kTolerance || f.box.bottom() > room + kTolerance)
        problem("field " + f.name + " lies outside the " + std::to_string(g->lines) + " line(s) of detail group " +
                g->name);
    }
    bool reported = false;
    element_boxes(lay, f, [&](const Element& e, const Box& b) {
      if (!reported && !inside(b, pw, ph)) {
        problem("field " + element_name(f, e) + " lies off the paper");
        reported = true;
      }
    });
  }

  // Two fields of one group on the same bytes: a layout fault unless one of them says so.
  for (const Group& g : lay.groups) {
    struct Span { std::uint32_t from, to; const Field* f; std::string name; };
    std::vector<Span> spans;
    for (const Field& f : lay.fields) {
      if (f.group != g.name || f.overlap) continue;
      std::uint32_t from = f.part_start, len = f.part_length ? f.part_length : f.length;
      for_each_element(f, [&](const Element& e) {
        spans.push_back({e.offset + from, e.offset + from + len, &f, element_name(f, e)});
      });
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    int reported = 0;
    std::size_t reach = 0;   // the span that reaches furthest so far
    for (std::size_t i = 1; i < spans.size() && reported < 5; ++i) {
      if (spans[reach].to > spans[i].from) {
        problem("fields " + spans[reach].name + " and " + spans[i].name + " of group " + g.name +
                " share bytes from " + std::to_string(spans[i].from));
        ++reported;
      }
      if (spans[i].to > spans[reach].to) reach = i;
    }
  }

  for (const Shape& s : lay.shapes) {
    const Group* g = s.group.empty() ? nullptr : lay.group(s.group);
    double y0 = g && g->role == Role::Detail && lay.band ? lay.band->y : 0;
    Box b = s.type == Shape::Type::Line
                ? Box{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::fabs(s.x2 - s.x1), std::fabs(s.y2 - s.y1)}
                : s.box;
    b.y += y0;
    if (!s.repeat.empty()) {
      double dx = 0, dy = 0;
      for (const Repeat& r : s.repeat) {
        dx += (r.count - 1) * r.dx;
        dy += (r.count - 1) * r.dy;
      }
      Box last{b.x + dx, b.y + dy, b.w, b.h};
      if (!inside(last, pw, ph)) {
        problem("a drawing" + (s.text.empty() ? std::string() : " \"" + s.text + "\"") + " runs off the paper");
        continue;
      }
    }
    if (!inside(b, pw, ph))
      problem("a drawing" + (s.text.empty() ? std::string() : " \"" + s.text + "\"") + " lies off the paper");
  }
  check_room(lay, problem);
  return out;
}

std::vector<std::string> check_record(const FormLayout& lay, std::string_view group, std::size_t record_length,
                                      std::span<const files::FieldInfo> fields, bool all_printed) {
  std::vector<std::string> out;
  std::string gname = form_key(group);
  auto problem = [&](const std::string& s) { out.push_back(lay.form + "/" + gname + ": " + s); };
  const Group* g = lay.group(gname);
  if (!g) {
    problem("the layout has no such group");
    return out;
  }
  if (g->length != record_length)
    problem("the layout says " + std::to_string(g->length) + " bytes, the record has " + std::to_string(record_length));
  std::vector<bool> printed(fields.size(), false);
  for (const Field& f : lay.fields) {
    if (f.group != gname) continue;
    auto it = std::find_if(fields.begin(), fields.end(), [&](const files::FieldInfo& r) { return r.name == f.name; });
    if (it == fields.end()) {
      problem("field " + f.name + " is not a field of the record");
      continue;
    }
    printed[static_cast<std::size_t>(it - fields.begin())] = true;
    const files::FieldInfo& r = *it;
    bool numeric = r.kind == files::Kind::Zoned || r.kind == files::Kind::Packed || r.kind == files::Kind::Bin16;
    std::string want = std::to_string(r.off) + "+" + std::to_string(r.len) + " " + kind_text(r.kind, r.sign);
    std::string have = std::to_string(f.offset) + "+" + std::to_string(f.length) + " " + kind_text(f.kind, f.sign);
    if (r.off != f.offset || r.len != f.length || r.kind != f.kind || (numeric && r.sign != f.sign))
      problem("field " + f.name + " is " + have + " in the layout, " + want + " in the record");
    if (numeric && (r.digits != f.digits || r.scale != f.scale))
      problem("field " + f.name + " has " + std::to_string(f.digits) + " digits, " + std::to_string(f.scale) +
              " decimals in the layout, " + std::to_string(r.digits) + " and " + std::to_string(r.scale) + " in the record");
    // Elements: the layout may print a repeated field as rows and columns (two repeats) of the
    // record's one table, so compare the element count and the byte span.
    int elements = f.elements();
    if (elements != r.occurs)
      problem("field " + f.name + " has " + std::to_string(elements) + " elements in the layout, " +
              std::to_string(r.occurs) + " in the record");
    else if (elements > 1 && f.span_end() != r.off + r.span_bytes())
      problem("field " + f.name + ": its elements lie elsewhere in the layout than in the record");
  }
  if (all_printed)
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (!printed[i]) problem("record field " + std::string(fields[i].name) + " is not printed");
  return out;
}

}  // namespace hrb::print
