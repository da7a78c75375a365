/*
 * Turns a job's print records into pages of text, line and rectangle operations, placed in
 * millimetres as the form's layout says. Each record passes through a small state machine that
 * decides whether it continues the current page or starts a new one; decode then reads the bytes
 * of each field element and shown_text makes the printed text of them. One page is held at a time
 * and goes to the sink when the next one starts or at finish, so finish has to follow the last
 * add. A record whose form has no usable layout is printed as raw text lines instead.
 */
#include "runtime/print/paginate.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/decimal/edit.h"
#include "runtime/print/grid.h"
#include "runtime/text/text.h"

namespace hrb::print {

// Indices count from 1, and 0 means the dimension does not exist. With offset 100 and repeats of 3
// elements at stride 10 and 2 at stride 4, element (3,2) lies at 100 + 20 + 4 = 124. The second
// dimension runs through fully before the first moves on, and a count of 0 yields no call.
void for_each_element(const Field& f, const std::function<void(const Element&)>& fn) {
  if (f.repeat.empty()) {
    fn(Element{0, 0, f.offset, 0, 0});
    return;
  }
  const Repeat& r1 = f.repeat[0];
  for (int i = 1; i <= r1.count; ++i) {
    Element e;
    e.i = i;
    e.offset = f.offset + static_cast<std::uint32_t>(i - 1) * r1.stride;
    e.dx = (i - 1) * r1.dx;
    e.dy = (i - 1) * r1.dy;
    if (f.repeat.size() == 1) {
      fn(e);
      continue;
    }
    const Repeat& r2 = f.repeat[1];
    for (int j = 1; j <= r2.count; ++j) {
      Element e2 = e;
      e2.j = j;
      e2.offset += static_cast<std::uint32_t>(j - 1) * r2.stride;
      e2.dx += (j - 1) * r2.dx;
      e2.dy += (j - 1) * r2.dy;
      fn(e2);
    }
  }
}

// Gives "AMT", "AMT(3)" or "AMT(3,2)", depending on which indices are non-zero.
std::string element_name(const Field& f, const Element& e) {
  if (e.i == 0) return f.name;
  if (e.j == 0) return f.name + "(" + std::to_string(e.i) + ")";
  return f.name + "(" + std::to_string(e.i) + "," + std::to_string(e.j) + ")";
}

namespace {

// Spaces pass in any position, so a blank field is valid. The two extra byte ranges are accepted
// only in the last byte of a signed field.
bool zoned_valid(std::string_view b, bool is_signed) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    auto c = static_cast<unsigned char>(b[i]);
    bool digit = c >= '0' && c <= '9';
    bool zone = is_signed && i + 1 == b.size() && ((c >= 0x40 && c <= 0x49) || (c >= 0x50 && c <= 0x59));
    if (!digit && !zone && c != ' ') return false;
  }
  return true;
}

// Every half byte must be a digit except the very last, which must be a sign of A to F: 12 3C
// passes, 12 34 does not.
bool packed_valid(std::string_view b) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    auto c = static_cast<unsigned char>(b[i]);
    if ((c >> 4) > 9) return false;
    if (i + 1 < b.size() && (c & 0x0F) > 9) return false;
    if (i + 1 == b.size() && (c & 0x0F) < 0x0A) return false;
  }
  return true;
}

}  // namespace

namespace {

// The printed part of a field as a field of its own: a zoned part keeps the sign only when it holds
// the field's last digit, and the decimals that fall inside it.
const Field& printed_view(const Field& whole, Field& tmp) {
  // The result refers either to whole or to tmp, so both must outlive it.
  if (!whole.part_length) return whole;
  tmp = whole;
  // decode adds part_start to the element's offset itself, so the view starts at 0.
  tmp.offset = 0;
  tmp.length = whole.part_length;
  // Cleared so that a view passed on to decode or shown_text is not cut a second time.
  tmp.part_start = tmp.part_length = 0;
  if (whole.kind == files::Kind::Zoned) {
    // Bytes of the field behind the part. For the month of an eight-digit date (part_start 4,
    // part_length 2) that is 8 - 4 - 2 = 2, so the view has two digits and no sign.
    std::uint32_t after = whole.length - whole.part_start - whole.part_length;
    tmp.digits = static_cast<int>(whole.part_length);
    tmp.sign = whole.sign && after == 0;
    // Decimals behind the part are lost to it: with scale 2 and two bytes after the part, scale
    // becomes 0. The upper limit covers a part shorter than the decimals, where scale 3 in a
    // two-digit part becomes 2.
    tmp.scale = std::clamp(whole.scale - static_cast<int>(after), 0, tmp.digits);
  }
  return tmp;
}

// The parsed pattern of a field's edit text (UTF-8 as the layout writes it), without converting
// the text again for every element printed.
const EditPattern& edit_pattern(const std::string& utf8) {
  // One map per thread, so no lock is needed. It stores only pointers and relies on
  // EditPattern::cached keeping its patterns in place.
  thread_local std::unordered_map<std::string, const EditPattern*> known;
  auto it = known.find(utf8);
  if (it == known.end()) it = known.emplace(utf8, &EditPattern::cached(sj(utf8))).first;
  return *it->second;
}

}  // namespace

// Without a part tmp stays unfilled and the field itself is copied; the address comparison tells
// the two cases apart.
Field printed_part(const Field& f) {
  Field tmp;
  const Field& v = printed_view(f, tmp);
  return &v == &f ? f : tmp;
}

FieldValue decode(const Field& whole, std::string_view record, std::uint32_t offset) {
  // Most fields print whole: the copy of the field that describes a printed part is made only
  // for the fields that have one (a page lays out thousands of elements).
  std::optional<Field> tmp;
  const Field& f = whole.part_length ? printed_view(whole, tmp.emplace()) : whole;
  offset += whole.part_start;
  FieldValue v;
  // Binary zeros are blanks for text and zoned fields; packed and binary fields take them as they are.
  bool raw_kind = f.kind == files::Kind::Packed || f.kind == files::Kind::Bin16;
  // The element's bytes, spaces where the record is short (on the stack for the usual lengths).
  char small[256];
  std::string large;
  char* p = small;
  if (f.length > sizeof small) {
    large.resize(f.length);
    p = large.data();
  }
  std::fill(p, p + f.length, ' ');
  // An offset past the end must not reach copy, which would throw; a record that ends inside the
  // element leaves the remaining bytes as spaces.
  if (offset < record.size()) record.copy(p, std::min<std::size_t>(f.length, record.size() - offset), offset);
  if (!raw_kind) std::replace(p, p + f.length, '\0', ' ');
  const std::string_view b(p, f.length);
  v.blank = text::is_blank(b);
  switch (f.kind) {
    case files::Kind::X:
    case files::Kind::N:
      v.text = std::string(f.kind == files::Kind::N ? text::rtrim_all(b) : text::rtrim(b));
      v.blank = v.text.empty();
      break;
    case files::Kind::Zoned:
      // A leading minus counts only as part of an overflow mark: "-***" is a negative overflow,
      // "****" a positive one. A one-byte field holding just "-" is also a negative overflow,
      // since no byte after it differs from '*'.
      v.negative = !b.empty() && b[0] == '-';
      v.overflow = !b.empty() && b.find_first_not_of('*', v.negative ? 1 : 0) == std::string::npos;
      // Leaves before zoned_valid, which would reject the stars; the number keeps its default and
      // must not be read as a figure.
      if (v.overflow) break;
      // For an ordinary figure the sign is carried by the number, not by this flag.
      v.negative = false;
      v.valid = zoned_valid(b, f.sign);
      v.number = codec::zoned_get(b.data(), f.digits, f.scale);
      if (!f.sign) v.number = v.number.abs();
      break;
    case files::Kind::Packed:
      // A packed field of spaces counts as valid and blank, although its half bytes would fail the
      // check.
      v.valid = v.blank || packed_valid(b);
      if (!v.blank) v.number = codec::packed_get(b.data(), f.digits, f.scale);
      break;
    case files::Kind::Bin16:
      // Bytes that look like spaces are a figure here: 20 20 is 8224, so a binary field is never
      // blank.
      v.blank = false;
      v.number = Decimal(static_cast<int>(codec::bin16_get(b.data())));
      break;
  }
  return v;
}

// The order of the tests decides what wins: blank, then text, overflow mark, suppressed zero,
// replacement caption, and last the edited number.
std::string shown_text(const Field& whole, const FieldValue& v) {
  std::optional<Field> tmp;
  const Field& f = whole.part_length ? printed_view(whole, tmp.emplace()) : whole;
  if (v.blank) return {};
  if (f.kind == files::Kind::X || f.kind == files::Kind::N) return f.shows.empty() ? to_utf8(v.text) : f.shows;
  // Tested before blank_zero because an overflowed value has no decoded number. A negative mark in
  // a five-digit field with minus "△" prints "△*****", one star for every digit.
  if (v.overflow) {
    const std::string stars(static_cast<std::size_t>(f.digits), '*');
    return v.negative ? (f.minus.empty() ? "-" : f.minus) + stars : stars;
  }
  // Comes before the caption, so a caption shown in place of an amount disappears when the amount
  // is a suppressed zero.
  if (f.blank_zero && v.number.is_zero()) return {};
  if (!f.shows.empty()) return f.shows;
  std::string s;
  // The pattern then gets the absolute value; otherwise its own sign would print beside the form's
  // minus text.
  const bool marked = !f.minus.empty() && v.number.is_negative();
  if (!f.edit.empty()) {
    s = edit_pattern(f.edit).format(marked ? v.number.abs() : v.number);
  } else if (f.kind == files::Kind::Zoned && !f.sign && f.scale == 0) {
    // An unsigned code or number without editing prints its digits as they stand ("001").
    Decimal n = v.number;
    s = std::to_string(n.to_int());
    if (s.size() < static_cast<std::size_t>(f.digits)) s.insert(0, f.digits - s.size(), '0');
  } else {
    s = v.number.str();
  }
  // Padding from the pattern is dropped so that the box's alignment alone places the text and the
  // minus text stands directly before the figure: "   1,234" becomes "△1,234". A result of spaces
  // only prints nothing.
  std::size_t lead = s.find_first_not_of(' ');
  if (lead == std::string::npos) return {};
  std::string shown = to_utf8(std::string_view(s).substr(lead));
  return marked ? f.minus + shown : shown;
}

class PageStream::Paginator {
 public:
  Paginator(const Registry& reg, Sink sink, const PaginateOptions& opt) : reg_(reg), opt_(opt), sink_(std::move(sink)) {}

  void add(const PrintRecord& r) {
    if (!any_) first_form_ = r.form;
    any_ = true;
    record(r);
  }

  // A second call sends nothing, since emit leaves no page behind.
  void finish() { emit(); }

  std::string title() const { return title_.empty() ? first_form_ : title_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  std::size_t pages() const { return pages_; }

 private:
  Page& page() { return *page_; }

  // The page being filled is finished: it goes to the sink and is dropped.
  void emit() {
    if (!page_) return;
    // The page is taken out before the sink runs, so it cannot be sent twice.
    Page done = std::move(*page_);
    page_.reset();
    last_items_ = done.items.size();
    ++pages_;
    sink_(std::move(done));
  }

  // A null layout gives the landscape page that fallback writes on, and form_ stays null as the
  // sign of such a page.
  void new_page(const FormLayout* lay) {
    Page p;
    if (lay) {
      p.form = lay->form;
      p.width = lay->page.width;
      p.height = lay->page.height;
      p.landscape = lay->page.landscape;
      p.paper = lay->page.size;
      p.offset_x = lay->page.offset_x;
      p.offset_y = lay->page.offset_y;
      p.preprinted = lay->preprinted;
      if (title_.empty()) title_ = lay->title.empty() ? lay->form : lay->title;
    } else {
      p.width = 297;
      p.height = 210;
      p.landscape = true;
    }
    // The old page has to go first: emit sets last_items_, which sizes the reservation below, and
    // page_ is overwritten after it.
    emit();
    p.items.reserve(last_items_);
    page_ = std::move(p);
    open_ = true;
    dirty_ = false;
    cursor_ = 0;
    form_ = lay;
    // Shapes without a group belong to every page and are added before anything of a record; they
    // do not set dirty_.
    if (lay)
      for (const Shape& s : lay->shapes)
        if (s.group.empty()) shape(s, 0);
  }

  void record(const PrintRecord& r) {
    const FormLayout* lay = reg_.find(r.form);
    if (!lay) {
      warn(reg_.error(r.form));
      fallback(r);
      return;
    }
    const Group* g = lay->group(r.group);
    if (!g) {
      warn("form " + lay->form + " has no item group \"" + to_utf8(r.group) + "\"; record not printed");
      return;
    }
    // True after a footing has closed the page, when the form changes, or when the record asks for
    // a new page.
    bool fresh_needed = !open_ || form_ != lay || r.advance.page;
    switch (g->role) {
      case Role::Page:
      case Role::Head:
        if (!open_ || dirty_ || form_ != lay) new_page(lay);
        cursor_ = 0;
        // With feed 2, a pitch of 4 mm and a record advance of 5, the head prints (5 - 2) * 4 = 12
        // mm lower than the layout puts it.
        draw_group(*lay, *g, r.bytes, g->feed ? (std::max(0, r.advance.lines) - *g->feed) * lay->band->pitch : 0.0);
        break;
      case Role::Detail: {
        if (fresh_needed) new_page(lay);
        const Band& band = *lay->band;
        int top = std::max(1, cursor_ + std::max(0, r.advance.lines));
        if (top + g->lines - 1 > band.lines) {
          warn("form " + lay->form + ": group " + g->name + " ran past the band's last line; continued on a new page");
          new_page(lay);
          top = 1;
        }
        draw_group(*lay, *g, r.bytes, band.y + (top - 1) * band.pitch);
        cursor_ = top + g->lines - 1;
        break;
      }
      case Role::Footing:
        if (fresh_needed) new_page(lay);
        draw_group(*lay, *g, r.bytes, 0);
        // The page is not sent yet; the next record, whatever its role, finds it closed and starts
        // another.
        open_ = false;
        break;
      case Role::Fixed:
        if (fresh_needed) new_page(lay);
        // The line cursor is left alone, so detail lines go on where they were.
        draw_group(*lay, *g, r.bytes, 0);
        break;
    }
    dirty_ = true;
  }

  // The shapes and fields of a group, found once a run: a detail line looks them up thousands of
  // times.
  struct GroupParts {
    std::vector<const Shape*> shapes;
    std::vector<const Field*> fields;
  };
  // Keys and stored pointers refer into the registry's layouts, as form_ does, so those layouts
  // must stay in place as long as the stream is in use.
  const GroupParts& parts(const FormLayout& lay, const Group& g) {
    auto it = parts_.find(&g);
    if (it != parts_.end()) return it->second;
    GroupParts p;
    for (const Shape& s : lay.shapes)
      if (s.group == g.name) p.shapes.push_back(&s);
    for (const Field& f : lay.fields)
      if (f.group == g.name) p.fields.push_back(&f);
    return parts_.emplace(&g, std::move(p)).first->second;
  }

  // y0 is added to every vertical position: the top of the line for detail groups, the feed shift
  // for heads, 0 for groups at a fixed place.
  void draw_group(const FormLayout& lay, const Group& g, std::string_view rec, double y0) {
    const GroupParts& gp = parts(lay, g);
    for (const Shape* s : gp.shapes) shape(*s, y0);
    for (const Field* fp : gp.fields) {
      const Field& f = *fp;
      for_each_element(f, [&](const Element& e) {
        // A row the form captions itself: what the record holds there is never drawn.
        if (f.blank_row(e.i)) return;
        Box b{f.box.x + e.dx, f.box.y + e.dy + y0, f.box.w, f.box.h};
        // The outline is added before the text is known, so a proof also shows the boxes of fields
        // that print nothing.
        if (opt_.proof) {
          RectOp outline;
          outline.box = b;
          outline.width = 0.1;
          outline.color = Rgb{120, 160, 220};
          outline.fill = Rgb{236, 243, 252};
          page().items.push_back({Layer::Proof, outline});
        }
        std::string t = shown_text(f, decode(f, rec, e.offset));
        if (t.empty()) return;
        page().items.push_back({Layer::Content, TextOp{b, std::move(t), f.font, f.align, f.valign, f.color}});
      });
    }
  }

  void shape(const Shape& s, double y0) {
    Layer layer = s.overlay ? Layer::Overlay : Layer::Form;
    auto place = [&](double dx, double dy) {
      switch (s.type) {
        case Shape::Type::Text:
          page().items.push_back({layer, TextOp{Box{s.box.x + dx, s.box.y + dy + y0, s.box.w, s.box.h}, s.text, s.font,
                                                s.align, s.valign, s.color}});
          break;
        case Shape::Type::Line:
          page().items.push_back(
              {layer, LineOp{s.x1 + dx, s.y1 + dy + y0, s.x2 + dx, s.y2 + dy + y0, s.width, s.stroke, s.color}});
          break;
        case Shape::Type::Rect:
        case Shape::Type::Ellipse:
          page().items.push_back({layer, RectOp{Box{s.box.x + dx, s.box.y + dy + y0, s.box.w, s.box.h}, s.width, s.stroke,
                                                s.color, s.fill, s.type == Shape::Type::Ellipse}});
          break;
      }
    };
    if (s.repeat.empty()) {
      place(0, 0);
      return;
    }
    // Steps count from 0 here, so the first copy lies at the shape's own place.
    const Repeat& r1 = s.repeat[0];
    for (int i = 0; i < r1.count; ++i) {
      if (s.repeat.size() == 1) {
        place(i * r1.dx, i * r1.dy);
        continue;
      }
      const Repeat& r2 = s.repeat[1];
      for (int j = 0; j < r2.count; ++j) place(i * r1.dx + j * r2.dx, i * r1.dy + j * r2.dy);
    }
  }

  // A record whose form has no usable layout still prints: its bytes as lines of text on a
  // landscape page, under a line that names the form, so nothing a report writes is lost.
  void fallback(const PrintRecord& r) {
    constexpr double kTop = 12, kPitch = 3.6, kBottom = 200;
    constexpr std::size_t kWidth = 120;
    std::vector<std::string> lines;
    lines.push_back("[" + to_utf8(r.form) + " / " + to_utf8(r.group) + "] 帳票レイアウトがありません");
    std::string_view b = r.bytes;
    std::string clean(b);
    // Control bytes become spaces one for one.
    for (char& c : clean)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    std::string_view rest = clean;
    while (!rest.empty()) {
      // Cuts at a character boundary, so a double-byte character is not split between two lines.
      std::size_t n = text::boundary_at_or_before(rest, kWidth);
      // Without a minimum step the loop would never end when no boundary is found.
      if (n == 0) n = std::min<std::size_t>(rest.size(), 2);
      std::string_view piece = text::rtrim(rest.substr(0, n));
      lines.push_back(to_utf8(piece));
      // Removes the untrimmed length; the trimming affects only what is printed.
      rest.remove_prefix(n);
    }
    double need = lines.size() * kPitch;
    // Records without a layout share a page while they fit: at a pitch of 3.6 mm, three lines need
    // 10.8 mm above the 200 mm limit. A page of a laid-out form is never continued.
    if (!open_ || form_ != nullptr || fallback_y_ + need > kBottom || r.advance.page) {
      new_page(nullptr);
      fallback_y_ = kTop;
    }
    FontSpec mono{"ＭＳ ゴシック", 7, false};
    for (const std::string& l : lines) {
      if (!l.empty())
        page().items.push_back({Layer::Content, TextOp{Box{10, fallback_y_, 277, kPitch}, l, mono, HAlign::Left,
                                                       VAlign::Middle, Rgb{}}});
      fallback_y_ += kPitch;
    }
    // Leaves one empty line between records.
    fallback_y_ += kPitch;
    dirty_ = true;
  }

  // Each distinct message is kept once, in order of first appearance, however many records cause
  // it.
  void warn(std::string w) {
    if (std::find(warnings_.begin(), warnings_.end(), w) == warnings_.end()) warnings_.push_back(std::move(w));
  }

  const Registry& reg_;
  PaginateOptions opt_;
  Sink sink_;
  std::optional<Page> page_;   // the page being filled
  std::size_t pages_ = 0;      // pages sent to the sink
  std::size_t last_items_ = 0; // the items of the page sent last: room made for as many on the next
  std::unordered_map<const Group*, GroupParts> parts_;
  std::string title_;          // the first laid-out form's title or name
  std::string first_form_;     // the first record's form
  bool any_ = false;           // a record came
  std::vector<std::string> warnings_;
  bool open_ = false;      // a page is open for further records
  bool dirty_ = false;     // something of a record was placed on it
  int cursor_ = 0;         // last band line used
  const FormLayout* form_ = nullptr;
  // Top of the next text line; meaningful only while the open page is a fallback page.
  double fallback_y_ = 0;
};

PageStream::PageStream(const Registry& layouts, Sink sink, const PaginateOptions& options)
    : p_(std::make_unique<Paginator>(layouts, std::move(sink), options)) {}
// Does not send the page still being filled; only finish does.
PageStream::~PageStream() = default;
void PageStream::add(const PrintRecord& record) { p_->add(record); }
void PageStream::finish() { p_->finish(); }
std::string PageStream::title() const { return p_->title(); }
const std::vector<std::string>& PageStream::warnings() const { return p_->warnings(); }
std::size_t PageStream::pages() const { return p_->pages(); }

Document paginate(const Job& job, const Registry& layouts, const PaginateOptions& options) {
  // A grid job takes its own path; records, layouts and options are not used for it.
  if (job.grid) return paginate_grid(*job.grid, job.assignment);
  Document doc;
  doc.assignment = job.assignment;
  PageStream stream(layouts, [&doc](Page&& p) { doc.pages.push_back(std::move(p)); }, options);
  for (const PrintRecord& r : job.records) stream.add(r);
  stream.finish();
  // Read after the records have run, because the title comes from the first form that was laid
  // out, or from the first record's form name if none was.
  doc.title = stream.title();
  doc.warnings = stream.warnings();
  return doc;
}

}  // namespace hrb::print
