// The periods of the fiscal year as the monthly balances, the monthly trend and the reports after
// them show them: the 20 periods with their first and last days (calendar::period_days by the
// books' period-list rule) and what a row shows instead of dates (an unused thirteenth period, the
// closing adjustments, the further periods 15-20).
//
//   for (const books::PeriodSpan& p : books::period_spans(jm)) ... p.first, p.last, p.kind ...
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/djm.h"

namespace hrb::books {

enum class PeriodKind {
  Regular,   // 1-13: dates shown
  Unused,    // 13 when it closes on period 12's date: "========" in place of dates
  Closing,   // 14: the closing adjustments (決算), closing date with day 99
  Further,   // 15-20: shown grey
};

struct PeriodSpan {
  int n = 0;
  std::int64_t first = 0, last = 0;   // YYYYMMDD
  PeriodKind kind = PeriodKind::Regular;
};

// The days of calendar::FirstDay::TwoDigitDayAfter, each period with its kind.
std::array<PeriodSpan, 20> period_spans(const DJM::Rec& jm);

// A date (YYYYMMDD) as the books' lists and headings show it: YY-MM-DD, or with `year` "9999" or
// "ZZZ9" (leading zeros blank) the year whole, YYYY-MM-DD.
std::string dashed_date(std::int64_t d, std::string_view year = "99");

// A date with each part right-aligned and a part of 0 blank: " 24年 4月 1日", with the whole year
// "2024年 4月 1日" (CP932).
std::string spaced_date(std::int64_t d, bool whole_year);

// A period list's cell (CP932): the period's first or last day as YY-MM-DD, or with the whole
// year as YYYY-MM-DD (leading zeros of the year blank); "========" for an unused period 13 and
// "決算" for the closing period.
std::string period_cell(const PeriodSpan& p, bool first, bool whole_year = false);

// A cell as the range fields show it: 24年04月01日 (==年==月==日 for "========"), "決算" as it is.
std::string range_date(const std::string& cell);

// A period's first or last day as the range fields of the comparison and departmental reports
// show it: " 24年 4月 1日", with the whole year "2024年 4月 1日" (each part right-aligned, a part
// of 0 blank); "決算" for the closing period; nothing for an unused one, which names no day.
std::string period_date_text(const PeriodSpan& p, bool first, bool whole_year);

// The postings a print of periods `low`..`high` (1-20) takes, as bounds in the order of the
// journal's account keys (next-year mark, then date): from after the closing date of the period
// before `low` (period 1 from the fiscal year's first day, 14 and 15 from after period 13's
// closing date) to period `high`'s closing date, each bound with its next-year mark (1 from
// period 15 on).  So the range holds exactly the postings of periods low..high, whatever the
// length of a period or the day it closes on: 14-14 only the closing adjustments (day 99),
// 15-20 only the next year's postings; a low period after the high one holds nothing.  Both
// consumption-tax books take their postings through it, so that they agree.
//
//   const books::PrintRange r = books::print_range(jm, 1, 14);
//   start the key at (r.from_mark, r.from) ... stop past r.to_key()
struct PrintRange {
  int from_mark = 0;
  std::int64_t from = 0;        // the first date taken: a closing date + 1 (20240132) orders
                                // right after that day and before the next month's first
  int to_mark = 0;
  std::int64_t to = 0;          // the last date taken: period high's closing date
  std::int64_t first_day = 0;   // for headings: the range's first and last days by the calendar,
  std::int64_t last_day = 0;    // the closing period's on the year's last day (never day 99)
  constexpr std::int64_t from_key() const { return from_mark * 100000000LL + from; }
  constexpr std::int64_t to_key() const { return to_mark * 100000000LL + to; }
  constexpr bool contains(int mark, std::int64_t date) const {
    const std::int64_t k = mark * 100000000LL + date;
    return k >= from_key() && k <= to_key();
  }
  constexpr bool empty() const { return from_key() > to_key(); }
};
PrintRange print_range(const DJM::Rec& jm, int low, int high);

}  // namespace hrb::books
