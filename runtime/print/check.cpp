#include "runtime/print/check.h"

#include <algorithm>
#include <cmath>

#include "runtime/decimal/edit.h"
#include "runtime/print/paginate.h"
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
