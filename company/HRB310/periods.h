// The fiscal calendar of a company: the fiscal-year start, the monthly closing (on the last day of
// each month, or on a fixed day N), the year end, and the twenty closing dates JM-SYMD that every
// module places a date by.  Pure rules over 8-digit dates YYYYMMDD, used by the company
// information screen to build its period grid (SIMEDISP1, SIMEDISP2), to store the grid into the
// company master and to show a stored table again.
//
// The year part of every date is in the company's own calendar; `leap_offset` is what turns it
// into the western year for the February rule (the era offset for an era calendar, 0 for the
// western one).  February has 29 days when that western year divides by 4 (kLeap: centuries too).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/calendar.h"

namespace hrb::company {

using Date8 = std::int32_t;

constexpr int year_of(Date8 d) { return d / 10000; }
constexpr int month_of(Date8 d) { return d / 100 % 100; }
constexpr int day_of(Date8 d) { return d % 100; }
constexpr Date8 make_date(int y, int m, int d) { return y * 10000 + m * 100 + d; }

// The leap-year rule of the company's calendar: every year divisible by 4.
inline constexpr calendar::Leap kLeap = calendar::Leap::EveryFourth;
// Days of a month of year part `year`.
inline int month_days(int year, int month, int leap_offset) {
  return calendar::month_days(year, month, leap_offset, kLeap);
}
// The first day of the month after the month of d.
Date8 next_month_first(Date8 d);

// The start-date check of SIMEDISP1: month 1-12, day from 1 to the month's most (February 29 in
// every year), year not 0.
bool start_date_ok(Date8 start);

// One row of the period grid: first day (月始) and closing date (月締).
struct PeriodRow {
  Date8 first = 0;
  Date8 close = 0;
  friend bool operator==(const PeriodRow&, const PeriodRow&) = default;
};

// Month-end closing (SIMEDISP1): nullopt when the start date is refused.  The rows are 18 for a
// start on day 1, else 19; the last six are the periods after the year end.
struct MonthEndLayout {
  std::vector<PeriodRow> rows;
  Date8 year_end = 0;      // entry 13, shown in GYMD13
  int closing_day = 0;     // shown in GSIME: the day of the year end
};
std::optional<MonthEndLayout> month_end_layout(Date8 start, int leap_offset);

// Closing on day N (SIMEDISP2) from the start date of the image.  nullopt when N is refused
// (above 28; also when no start date has been accepted, or the start day is the 30th or 31st,
// whose periods would close on days February lacks) and when N is 0 (nothing is laid out);
// `refused` tells the two apart.
std::optional<std::vector<PeriodRow>> day_n_layout(Date8 start, int n, int leap_offset, bool* refused = nullptr);

// The grid's closing dates (column 2, 18 or 19 rows) as the twenty entries of JM-SYMD.
std::array<Date8, 20> closing_table(const std::vector<Date8>& column2);
// The row of a grid of `rows` rows whose closing date entry n (1-20) of that table is: with 18
// rows the copied entry 13 and the closing adjustment 14 are row 12's, else 14 is row 13's.
int closing_row(int entry, int rows);

// A stored table shown again: the rows of the grid (18 when entry 13 equals entry 12, else 19)
// and the closing kind (1 when entry 1 is the last day of its month, else 2).
struct StoredLayout {
  std::vector<PeriodRow> rows;
  int closing_kind = 1;
};
StoredLayout stored_layout(Date8 start, const std::array<Date8, 20>& symd, int leap_offset);

}  // namespace hrb::company
