// The company calendar: 8-digit dates YYYYMMDD whose year part is in the company's own years (the
// era years of an era-year company, JM-RKBN 1, else western), the days of a month, the day after
// a date, and the closing dates JM-SYMD(1..20) that place a date in its period.  One place for
// these rules, so that a screen does not pick up a private copy that differs in small ways.
//
//   const int off = calendar::era_offset(jm);           // JM-NENDIF for an era-year company, else 0
//   calendar::date_digits(120240228)                    -> 20240228   (what a date field keeps)
//   calendar::kAfterEveryDate                           -> 100000000  (after every date: a span without end)
//   calendar::six_digit_date(20240228)                  -> 240228     (what a "99/99/99" field shows)
//   calendar::day_after(20240228, off)                  -> 20240229
//   calendar::day_after(20240599, off)                  -> 20240601   (day 99 ends its month)
//   calendar::day_after_two_digit_day(20240599, off)    -> 20240500   (the books' period lists)
//   calendar::day_after_from_28th(20240228)             -> 20240301   (the day book)
//   calendar::february_end(20240230, off)               -> 20240229
//   calendar::period_first_day(jm, 15)                  -> the day after JM-SYMD(13)
//   calendar::period_days(jm, FirstDay::DayAfterFrom28th, IdlePeriods::OwnClosingDay)[n - 1]   -> the day book's
//   calendar::ledger_period(date, start, [&](int n) { return symd[n - 1]; })   -> 0-20, the ledgers
//
//   calendar::date_years(jm)                            -> the years a date field of the company counts in
//   calendar::misplaced_closing(jm)                     -> 0, or the closing date JM-SYMD(n) out of order
//
// Where a screen's rule differs on purpose, the variant's name says how; the leap year is the
// Gregorian one unless a caller asks for Leap::EveryFourth (every year divisible by 4, centuries
// too), which the company information screen and some printed heads keep.  The leap years, the
// months' lengths and whether a date names a day at all are the runtime's (runtime/decimal/day.h),
// which every date field checks what is typed by.
#pragma once

#include <array>
#include <cstdint>

#include "common/records/djm.h"
#include "runtime/decimal/day.h"

namespace hrb::calendar {

using days::Leap;
using days::leap_year;

// The date an eight-digit field YYYYMMDD keeps of a value: its eight low digits, so that a year
// of more than four digits never reaches the field beside it.
constexpr std::int64_t date_digits(std::int64_t value) { return value % days::kEightDigitDates; }

// The day after every date: one past the largest date an eight-digit field holds, where a span
// of days that runs on without end stops (the days of the era no later era follows).
inline constexpr std::int64_t kAfterEveryDate = days::kEightDigitDates;

// The YYMMDD a six-digit date field ("99/99/99") shows of an eight-digit date: its six low
// digits (a field shows a figure too wide for it as the overflow mark, never cut).
constexpr std::int64_t six_digit_date(std::int64_t date) { return date % 1'000'000; }

// The offset that turns a date's year part into the western year: JM-NENDIF when the company
// keeps era years (JM-RKBN 1), else 0.
int era_offset(const DJM::Rec& jm);

// The western year of a date's year part.
std::int64_t western_year(std::int64_t date, int era_offset);

// The years a date in the company's own years counts in, as a date field checks it: the era's of
// the offset JM-NENDIF for an era-year company (JM-RKBN 1), else western years, a kind not yet
// chosen too (a date field counts in one calendar, never in either).  By the kind and the offset
// themselves where a screen shows them before they are stored (company information).
days::Years date_years(const DJM::Rec& jm);
days::Years date_years(std::int64_t kind, std::int64_t offset);

// The days of month 1-12 of a year part; 31 for a month outside 1-12.
int month_days(std::int64_t year_part, int month, int era_offset, Leap rule = Leap::Gregorian);

// Whether a date is a day of the calendar: month 1-12, day from 1 to the month's last.
bool is_calendar_date(std::int64_t date, int era_offset, Leap rule = Leap::Gregorian);

// The day after a date by the calendar: the month's last day and any day past it (the closing
// adjustment's day 99 too) are followed by the 1st of the next month, December's by January 1 of
// the next year.  A month outside 1-12 counts 31 days.
std::int64_t day_after(std::int64_t date, int era_offset, Leap rule = Leap::Gregorian);

// The day after a date as the period lists of the books show it: the month's last day (and a 29
// February of any year) is followed by the 1st of the next month (December 31 by January 1), any
// other day by the next in two digits of the same month, so that day 99 gives day 00; a date whose
// month is not 01-12 stays as it is.
std::int64_t day_after_two_digit_day(std::int64_t date, int era_offset);

// The day after a date by the day book's rule: a day below 28 is followed by the next day, day 28
// and later by the 1st of the next month (after December the 1st of January of the next year).
std::int64_t day_after_from_28th(std::int64_t date);

// The last day of February for a date on its 28th or later (a closing date kept as the 28th, or a
// typed 30th): the 28th or the 29th of the western year; any other date stays.
std::int64_t february_end(std::int64_t date, int era_offset, Leap rule = Leap::Gregorian);

// The fiscal year's last day for a year that begins on `start`: the day before the same day a
// year later; for a start on the 1st, the last day of the month before it a year later (a start
// on 1 January ends on 31 December of its year), as the company information screen lays out the
// periods and every reader of the closing dates takes the year's end (misplaced_closing).
//   calendar::fiscal_year_end(20240101, 0)    -> 20241231
//   calendar::fiscal_year_end(20240415, 0)    -> 20250414
//   calendar::fiscal_year_end(20230301, 0)    -> 20240229
std::int64_t fiscal_year_end(std::int64_t start, int era_offset, Leap rule = Leap::EveryFourth);

// ---- Closing dates

// JM-SYMD(n), n 1-20.
std::int64_t closing_date(const DJM::Rec& jm, int n);

// The first day of period n (1-20) as the books' period lists count it: period 1 from the fiscal
// year's first day JM-KYMD, period 15 from the day after period 13's closing date (the closing
// period 14 is passed over), every other from the day after the closing date before it by the
// two-digit rule (day_after_two_digit_day).
std::int64_t period_first_day(const DJM::Rec& jm, int n);

// ---- The order of the closing dates

// JM-SYMD(1..20), entry n at [n - 1].
using ClosingDates = std::array<std::int64_t, 20>;
ClosingDates closing_dates(const DJM::Rec& jm);

// Where a table of closing dates breaks the order of the periods, as every reader of JM-SYMD
// takes it: the entry (1-20) to mend, 0 when the table keeps the order.  Each closing date is a
// day of the company's calendar (February by the western year divisible by 4, as the company's
// periods count it) on or after the first day of its period: period 1 begins on the fiscal
// year's first day JM-KYMD, every other on the day after the closing date before it, so that
// each closing date comes before the next.  Period 13 closes on period 12's date when the year
// has no thirteenth period; its closing date is the year's end, the last of the year (equal to
// `year_end` where the caller shows one, 0: the table's own), and periods 15-20 follow it.  The
// closing adjustment's entry 14 is the year's end with day 99.
// Where two closing dates stand in the wrong order, the one to mend is the later, unless only the
// earlier differs from the table `before` (what the screen showed before the user typed).
int misplaced_closing(const DJM::Rec& jm, const ClosingDates* before = nullptr, std::int64_t year_end = 0);

// ---- The first and last day of each period

// A period ends on its closing date JM-SYMD(n).  Where it starts, the screens count four ways:
enum class FirstDay {
  // The books' period lists (period_first_day): period 1 on JM-KYMD, 15 on the day after period
  // 13's closing date, every other on the day after the closing date before it, by the two-digit
  // rule (day_after_two_digit_day).
  TwoDigitDayAfter,
  // The day book: the same periods' days after, by day_after_from_28th (day 28 and later end a
  // month).
  DayAfterFrom28th,
  // The financial statements report: the same periods' days after, by the calendar (day_after).
  CalendarDayAfter,
  // The comparison and departmental reports: from the period's own closing date a month back.
  // Period 1 on JM-KYMD; otherwise a closing date on its month's last day (28 and 29 both end
  // February, in every year) starts the period on the 1st of that month, any other on the next
  // day of the month before; a closing date whose month is not 01-12 is its own first day.  Where
  // that gives no calendar date (30 March gives 31 February, the closing day 99 gives day 00;
  // February by the western year), the period starts on the day after the previous period's
  // closing date by the two-digit rule, and period 14 on period 13's closing date.
  OwnClosingMonthBack,
};

// An unused thirteenth period (closing on period 12's date) and the closing period 14:
enum class IdlePeriods {
  Counted,         // by the rule, as every other period
  OwnClosingDay,   // one day each, their own closing date (period 12's, the closing day 99)
  YearEnd,         // one day each, the year's last day: period 13's closing date
};

// A period's first and last day (YYYYMMDD).
struct PeriodDays {
  std::int64_t first = 0, last = 0;
};

// The first day of period n (1-20) by a rule, and its last day (its closing date, period 13's for
// the closing period with IdlePeriods::YearEnd).
std::int64_t first_day(const DJM::Rec& jm, int n, FirstDay rule, IdlePeriods idle = IdlePeriods::Counted);
std::int64_t last_day(const DJM::Rec& jm, int n, IdlePeriods idle = IdlePeriods::Counted);

// The table of the 20 periods, period n at [n - 1].
std::array<PeriodDays, 20> period_days(const DJM::Rec& jm, FirstDay rule, IdlePeriods idle = IdlePeriods::Counted);

// The period whose totals a posting goes into is journal::period_of (journal/common/posting.h).

// The period (1-20) of a date as the ledgers list it, 0 outside the year (before the year's first
// day `start` or after period 20's closing date): the first period whose closing date is not
// before the date, so that day 99 falls in the closing period 14 and an unused period 13 (a copy
// of 12) gets no date.
template <class Closing>
int ledger_period(std::int64_t date, std::int64_t start, const Closing& closing) {
  if (date < start) return 0;
  for (int n = 1; n <= 20; ++n)
    if (date <= closing(n)) return n;
  return 0;
}

}  // namespace hrb::calendar
