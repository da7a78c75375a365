#include "books/HRB050/day_book.h"

#include "common/calendar.h"

namespace hrb::hrb050 {

using files::Rel;

// ---- Periods

std::int64_t restore_century(std::int64_t yymmdd, const DJM::Rec& jm) {
  const std::int64_t yymm = yymmdd % 1000000 / 100;
  std::int64_t candidate = 0;
  for (int n = 1; n <= 20; ++n) {
    if (candidate % 1000000 / 100 == yymm) break;
    candidate = jm.get_int(DJM::JM_SYMD.at(n));
  }
  return candidate / 1000000 * 1000000 + yymmdd % 1000000;
}

// ---- Reading

LineKey key_of(const DMT::Rec& p) {
  return {p.get_int(DMT::MT_SWNO), p.get_int(DMT::MT_SWDT), p.get_int(DMT::MT_LNNO) * 10 + p.get_int(DMT::MT_LNSUB)};
}

bool Reader::took(files::FileStatus st) {
  if (failure_.ok() && files::Outcome(st).failed()) failure_ = st;
  return st.ok();
}

bool Reader::position(const LineKey& k, Rel rel, bool reversed) {
  DMT::Rec r;
  r.set(DMT::MT_SWDT, k.date);
  r.set(DMT::MT_KIND, 0);
  r.set(DMT::MT_SWNO, k.slip % 100000);
  r.set(DMT::MT_LNNO, k.line / 10 % 100);
  r.set(DMT::MT_LNSUB, k.line % 10);
  status_ = mt_.start(r, rel, range_.order == Order::Date ? 5 : 0, reversed);
  return took(status_) && status_ == files::status::kOk;
}

bool Reader::from_start() { return position({range_.first_slip, range_.first_date, 0}, Rel::GE, false); }
bool Reader::after(const LineKey& k) { return position(k, Rel::GT, false); }
bool Reader::before(const LineKey& k) { return position(k, Rel::LT, true); }
bool Reader::before_end() {
  // The last key the range can hold: its last date (date order), its last slip, line 999.
  const std::int64_t slip = range_.last_slip > 99999 ? 99999 : range_.last_slip;
  return position({slip, range_.last_date, 999}, Rel::LE, true);
}

bool Reader::next(DMT::Rec& out) {
  for (;;) {
    const files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
    if (!took(got.status())) return false;
    const DMT::Rec& r = *got;
    const std::int64_t kind = r.get_int(DMT::MT_KIND), slip = r.get_int(DMT::MT_SWNO), date = r.get_int(DMT::MT_SWDT);
    if (range_.order == Order::Date) {
      if (kind == 1) continue;
      if (date > range_.last_date) return false;
      if (slip > range_.last_slip || slip < range_.first_slip) continue;
    } else {
      // In input order every kind-0 posting comes before the first kind-1 one.
      if (kind == 1 || slip > range_.last_slip) return false;
      if (date > range_.last_date || date < range_.first_date) continue;
    }
    out = r;
    return true;
  }
}

bool Reader::back(DMT::Rec& out) {
  for (;;) {
    const files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
    if (!took(got.status())) return false;
    const DMT::Rec& r = *got;
    const std::int64_t kind = r.get_int(DMT::MT_KIND), slip = r.get_int(DMT::MT_SWNO), date = r.get_int(DMT::MT_SWDT);
    if (range_.order == Order::Date) {
      if (kind == 1) continue;
      if (date < range_.first_date) return false;
      if (slip < range_.first_slip || slip > range_.last_slip) continue;
    } else {
      if (slip < range_.first_slip) return false;
      if (date > range_.last_date || date < range_.first_date) continue;
    }
    out = r;
    return true;
  }
}

// ---- The window

files::Got<books::DayBookRow> Window::make_row(const DMT::Rec& p) {
  books::MadeRow made = books::day_book_row(km_, zr_, look_, p);
  if (!made.row) note(*made.file, made.row.status());
  return std::move(made.row);
}

void Window::note(const files::KeyedFile& f, files::FileStatus st) {
  if (!unread_.file) unread_ = {&f, st};
}

LineKey Window::row_key(int i) const {
  const auto& r = rows_[i - 1];
  if (!r) return {};
  // The grid keeps the date's last six digits; the century comes back from the period dates.
  return {r->slip, restore_century(calendar::six_digit_date(r->date), jm_), r->line};
}

Window::Fill Window::first_page(const Range& range) {
  reader_.set_range(range);
  top = true;
  end = false;
  if (!reader_.from_start()) {
    if (reader_.status() == files::status::kNotFound || range.order == Order::Input) {
      end = true;
      return Fill::NoData;
    }
    return Fill::Failed;
  }
  DMT::Rec p;
  if (!reader_.next(p)) {
    end = true;
    return Fill::NoData;
  }
  clear();
  for (int row = 1;; ++row) {
    files::Got<books::DayBookRow> made = make_row(p);
    if (!made) return Fill::Shown;   // noted: the screen tells it, and shows no row
    rows_[row - 1] = std::move(*made);
    if (row == kRows) break;
    if (!reader_.next(p)) {
      end = true;
      break;
    }
  }
  return Fill::Shown;
}

void Window::fill(const std::array<LineKey, kRows>& keys) {
  clear();
  for (int i = 0; i < kRows; ++i) {
    if (keys[i].slip == 0) continue;
    DMT::Rec p;
    p.set(DMT::MT_KIND, 0);
    p.set(DMT::MT_SWNO, keys[i].slip);
    p.set(DMT::MT_LNNO, keys[i].line / 10);
    p.set(DMT::MT_LNSUB, keys[i].line % 10);
    // A posting gone since its key was collected leaves its row blank; one that cannot be read
    // is noted, and the rows are not shown.
    const files::Got<DMT::Rec> got = look_.get(p);
    if (got.failed()) return note(look_, got.status());
    if (!got) continue;
    files::Got<books::DayBookRow> made = make_row(*got);
    if (!made) return;
    rows_[i] = std::move(*made);
  }
}

namespace {
// Whether a posting comes after a line in the order's key.
bool later(const LineKey& a, const LineKey& b, Order order) {
  if (order == Order::Date && a.date != b.date) return a.date > b.date;
  if (a.slip != b.slip) return a.slip > b.slip;
  return a.line > b.line;
}
}  // namespace

void Window::last_page() {
  if (end) return;
  top = false;
  // Read backward from the end of the range to the line of row 1: the lines that follow row 1,
  // 14 at most, without reading the range from row 1 on.
  const LineKey first = row_key(1);
  std::array<LineKey, kRows> keys{};
  int k = kRows;
  DMT::Rec p;
  if (reader_.before_end()) {
    while (k > 0 && reader_.back(p)) {
      const LineKey key = key_of(p);
      if (!later(key, first, reader_.range().order)) break;
      keys[--k] = key;
    }
  }
  end = true;
  if (k == kRows) return;   // nothing follows row 1: the window stays
  fill(keys);
}

void Window::line_down() {
  if (end) return;
  top = false;
  if (!rows_[kRows - 1]) {
    end = true;
    return;
  }
  DMT::Rec p;
  if (!reader_.after(row_key(kRows)) || !reader_.next(p)) {
    end = true;
    return;
  }
  files::Got<books::DayBookRow> made = make_row(p);
  if (!made) return;   // noted: the screen tells it, and shows no row
  for (int i = 1; i < kRows; ++i) rows_[i - 1] = std::move(rows_[i]);
  rows_[kRows - 1] = std::move(*made);
}

void Window::line_up() {
  if (top) return;
  end = false;
  DMT::Rec p;
  if (!reader_.before(row_key(1)) || !reader_.back(p)) {
    top = true;
    return;
  }
  files::Got<books::DayBookRow> made = make_row(p);
  if (!made) return;   // noted: the screen tells it, and shows no row
  for (int i = kRows - 1; i > 0; --i) rows_[i] = std::move(rows_[i - 1]);
  rows_[0] = std::move(*made);
}

void Window::page_down() {
  if (end) return;
  top = false;
  if (!rows_[kRows - 1]) {
    end = true;
    return;
  }
  std::array<LineKey, kRows> keys{};
  LineKey from = row_key(kRows);
  // At most two passes: when the range ends after K lines, the second pass starts after row K of
  // the window and so collects the window's last 14 - K lines with the K that follow.  The range
  // is the one the page was filled with, so the second pass finds them all; one that still falls
  // short is the end of the range.
  for (int pass = 1; pass <= 2; ++pass) {
    std::array<LineKey, kRows> got{};
    DMT::Rec p;
    if (!reader_.after(from) || !reader_.next(p)) {
      end = true;
      if (pass == 1) return;   // nothing follows the window: it stays
      break;                   // keep what the first pass found
    }
    int k = 0;
    bool more = true;
    while (more) {
      got[k++] = key_of(p);
      if (k == kRows) break;
      more = reader_.next(p);
    }
    keys = got;
    if (!more) end = true;
    if (k == kRows || pass == 2 || !rows_[k - 1]) break;
    from = row_key(k);
    end = false;
  }
  fill(keys);
}

void Window::page_up() {
  if (top) return;
  end = false;
  std::array<LineKey, kRows> keys{};
  DMT::Rec p;
  if (!reader_.before(row_key(1)) || !reader_.back(p)) {
    top = true;
    return;
  }
  int k = kRows;
  for (;;) {
    keys[--k] = key_of(p);
    if (k == 0) break;
    if (!reader_.back(p)) {
      // Fewer than 14 lines precede the window: the first page.
      first_page();
      return;
    }
  }
  fill(keys);
}

}  // namespace hrb::hrb050
