// The journal day book's rules apart from its screen: the rule of its period table (the company
// calendar's period_days), the century of a row's date, the range-aware reading of the journal in date order (alternate key 5)
// or input order (the prime key), and the window of 14 lines that the screen shows and moves
// through the range.  Nothing here keeps more of the range than the window: every step positions
// the journal on the key of a line in the window and reads on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "books/common/day_book_row.h"
#include "common/calendar.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"

namespace hrb::hrb050 {

// ---- Periods

// The day book's periods: each from the day after the closing date before it with day 28 and
// later ending a month; an unused thirteenth period and the closing period one day each.
inline constexpr calendar::FirstDay kFirstDay = calendar::FirstDay::DayAfterFrom28th;
inline constexpr calendar::IdlePeriods kIdle = calendar::IdlePeriods::OwnClosingDay;

// The century of a row's date (YYMMDD): that of the first period end date of the same year and
// month, that of period 20's end date when none is; YYMM 0000 gets century 00.
std::int64_t restore_century(std::int64_t yymmdd, const DJM::Rec& jm);

// ---- Reading the journal

enum class Order { Date = 1, Input = 2 };

// What the day book lists: the kind-0 postings dated first_date..last_date with slip numbers
// first_slip..last_slip, in the order's key order.  The slip range is taken when a page is first
// filled and kept for the steps after it, whatever the slip fields hold by then.
struct Range {
  std::int64_t first_date = 0, last_date = 0;
  std::int64_t first_slip = 0, last_slip = 99999;
  Order order = Order::Date;
};

// A listed posting's place: slip, date, and the three digits of its line.
struct LineKey {
  std::int64_t slip = 0, date = 0, line = 0;
  friend bool operator==(const LineKey&, const LineKey&) = default;
};
LineKey key_of(const DMT::Rec& posting);

class Reader {
 public:
  explicit Reader(files::KeyedFile& mt) : mt_(mt) {}
  void set_range(const Range& r) { range_ = r; }
  const Range& range() const { return range_; }

  // Positionings: at the start of the range (the first key at or after it), after a line, before
  // a line (the reads then descend), before the end of the range.  False when no record lies on
  // that side; status() tells the positioning's status.
  bool from_start();
  bool after(const LineKey& k);
  bool before(const LineKey& k);
  bool before_end();
  // The next posting of the range in the positioning's direction; false at its end.  A read that
  // fails otherwise than at the end of the file ends the run too (failure()).
  bool next(DMT::Rec& out);
  bool back(DMT::Rec& out);
  files::FileStatus status() const { return status_; }
  // The first status of a positioning or read that failed (neither a record nor none: "23" no
  // such key, "10" the end), "00" while none has: the rows read then are not the range's.
  files::FileStatus failure() const { return failure_; }

 private:
  bool position(const LineKey& k, files::Rel rel, bool reversed);
  bool took(files::FileStatus st);
  files::KeyedFile& mt_;
  Range range_;
  files::FileStatus status_;
  files::FileStatus failure_;
};

// ---- The window

inline constexpr int kRows = 14;

// The 14 rows of the screen and the two flags the steps learn: `top` no line of the range
// precedes the window, `end` none follows it.  A row keeps what the grid keeps: the date's last
// six digits, and the line number beside it; a step restores the key of a row from these.
class Window {
 public:
  Window(files::KeyedFile& mt, files::KeyedFile& mt_lookup, files::KeyedFile& km, files::KeyedFile& zr,
         const DJM::Rec& jm)
      : reader_(mt), look_(mt_lookup), km_(km), zr_(zr), jm_(jm) {}

  enum class Fill { Shown, NoData, Failed };
  // The first page of a range (SETTBL).  NoData: nothing of the range lies in the journal (the
  // rows stay as they were); Failed: date order's positioning gave another status (status()).
  Fill first_page(const Range& r);
  Fill first_page() { return first_page(reader_.range()); }
  void last_page();    // 最終行
  void line_down();    // ▽
  void line_up();      // △
  void page_down();    // ▼
  void page_up();      // ▲

  const std::optional<books::DayBookRow>& row(int i) const { return rows_[i - 1]; }

  // A read of a row's files that failed (a name's master, a listed posting read again, its
  // companion): the file and the status, the first since the window was made; `file` nullptr
  // while none has.  The rows made then are not the range's.
  struct Unread {
    const files::KeyedFile* file = nullptr;
    files::FileStatus status;
  };
  const Unread& unread() const { return unread_; }
  // The key a row stands for, as a step rebuilds it (zeros for an empty row).
  LineKey row_key(int i) const;
  bool top = false, end = false;
  files::FileStatus status() const { return reader_.status(); }
  files::FileStatus failure() const { return reader_.failure(); }
  Reader& reader() { return reader_; }
  // The row of a posting; failed when a read of its files failed (noted as unread()).
  files::Got<books::DayBookRow> make_row(const DMT::Rec& p);

 private:
  void clear() { rows_ = {}; }
  void note(const files::KeyedFile& f, files::FileStatus st);
  // Fills the rows from collected keys (an entry of slip 0 stays blank), each posting read again
  // by its prime key.
  void fill(const std::array<LineKey, kRows>& keys);

  Reader reader_;
  files::KeyedFile& look_;
  files::KeyedFile& km_;
  files::KeyedFile& zr_;
  const DJM::Rec& jm_;
  std::array<std::optional<books::DayBookRow>, kRows> rows_{};
  Unread unread_;
};

}  // namespace hrb::hrb050
