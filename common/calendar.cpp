/*
 * Computes on eight-digit YYYYMMDD dates by integer arithmetic and derives a company's period
 * starts and ends from its master record. Dates go in and come out in the company's own years; the
 * era offset is added to find the western year that decides February's length. The closing date
 * table is read through closing_date alone, and first_day, last_day, period_days and
 * misplaced_closing build on it. No state is kept between calls, so results depend on the
 * arguments only.
 */
#include "common/calendar.h"

namespace hrb::calendar {

namespace {
std::int64_t month_of(std::int64_t date) { return date / 100 % 100; }
// The day is dropped, so any day will do. A month of 12 or more rolls into January: 20241231 gives
// 2025 * 10000 + 101 = 20250101.
std::int64_t first_of_next_month(std::int64_t date) {
  const std::int64_t y = date / 10000, m = month_of(date);
  return m >= 12 ? (y + 1) * 10000 + 101 : y * 10000 + (m + 1) * 100 + 1;
}
}  // namespace

int era_offset(const DJM::Rec& jm) {
  return jm.get_int(DJM::JM_RKBN) == 1 ? static_cast<int>(jm.get_int(DJM::JM_NENDIF)) : 0;
}

// An era date 60421 with offset 2018 has year part 6 and gives 2024.
std::int64_t western_year(std::int64_t date, int era_offset) { return date / 10000 + era_offset; }

days::Years date_years(const DJM::Rec& jm) { return date_years(jm.get_int(DJM::JM_RKBN), jm.get_int(DJM::JM_NENDIF)); }

days::Years date_years(std::int64_t kind, std::int64_t offset) {
  return kind == 1 ? days::Years::era(static_cast<int>(offset)) : days::Years::western();
}

// The month is tested first so that days::month_days gets only 1-12.
int month_days(std::int64_t year_part, int month, int era_offset, Leap rule) {
  if (month < 1 || month > 12) return 31;
  return days::month_days(year_part + era_offset, month, rule);
}

bool is_calendar_date(std::int64_t date, int era_offset, Leap rule) {
  const int m = static_cast<int>(month_of(date)), d = static_cast<int>(date % 100);
  return m >= 1 && m <= 12 && d >= 1 && d <= month_days(date / 10000, m, era_offset, rule);
}

std::int64_t day_after(std::int64_t date, int era_offset, Leap rule) {
  // Less-than rather than equality sends a day past the month's end, such as 99, to the next month
  // too.
  if (date % 100 < month_days(date / 10000, static_cast<int>(month_of(date)), era_offset, rule)) return date + 1;
  return first_of_next_month(date);
}

std::int64_t day_after_two_digit_day(std::int64_t date, int era_offset) {
  const std::int64_t m = month_of(date), d = date % 100;
  if (m < 1 || m > 12) return date;
  // A 29 February of a year that has none is taken as the month's end too, as it always was.
  if (d == month_days(date / 10000, static_cast<int>(m), era_offset) || (m == 2 && d == 29))
    return first_of_next_month(date);
  // The remainder keeps the day in its two digits: 20240599 gives 20240500, where a plain + 1
  // would carry into the month as 20240600.
  return date / 100 * 100 + (d + 1) % 100;
}

std::int64_t day_after_from_28th(std::int64_t date) {
  return date % 100 < 28 ? date + 1 : first_of_next_month(date);
}

std::int64_t february_end(std::int64_t date, int era_offset, Leap rule) {
  if (month_of(date) != 2 || date % 100 < 28) return date;
  return date / 100 * 100 + month_days(date / 10000, 2, era_offset, rule);
}

std::int64_t closing_date(const DJM::Rec& jm, int n) { return jm.get_int(DJM::JM_SYMD.at(n)); }

std::int64_t period_first_day(const DJM::Rec& jm, int n) { return first_day(jm, n, FirstDay::TwoDigitDayAfter); }

ClosingDates closing_dates(const DJM::Rec& jm) {
  ClosingDates d{};
  for (int n = 1; n <= 20; ++n) d[static_cast<std::size_t>(n - 1)] = closing_date(jm, n);
  return d;
}

std::int64_t fiscal_year_end(std::int64_t start, int era_offset, Leap rule) {
  const std::int64_t y = start / 10000, m = month_of(start), d = start % 100;
  // The month before matters only for a start on the 1st; any other day just steps back one within
  // its own month.
  if (d != 1) return (y + 1) * 10000 + m * 100 + d - 1;
  if (m == 1) return y * 10000 + 1231;
  // February is measured in the year the period ends, hence y + 1: a start of 20230301 asks for
  // February 2024.
  return (y + 1) * 10000 + (m - 1) * 100 + month_days(y + 1, static_cast<int>(m - 1), era_offset, rule);
}

int misplaced_closing(const DJM::Rec& jm, const ClosingDates* before, std::int64_t year_end) {
  const ClosingDates d = closing_dates(jm);
  const auto at = [&](int n) { return d[static_cast<std::size_t>(n - 1)]; };
  const auto changed = [&](int n) { return before && (*before)[static_cast<std::size_t>(n - 1)] != at(n); };
  const int era = era_offset(jm);
  // The periods in their order: 1-12, 13 when the year has a thirteenth period, 15-20.
  int previous = 0;   // the entry before, 0 for the fiscal year's first day
  for (int n = 1; n <= 20; ++n) {
    // A skipped entry leaves `previous` alone, so period 15 is compared with 13, or with 12 when
    // 13 is its copy.
    if (n == 14 || (n == 13 && at(13) == at(12))) continue;
    if (!is_calendar_date(at(n), era, Leap::EveryFourth)) return n;
    // Period 1 may close on the fiscal year's first day itself; later periods must close strictly
    // after the one before.
    const bool in_order = previous == 0 ? at(n) >= jm.get_int(DJM::JM_KYMD) : at(n) > at(previous);
    // If period 3 is retyped from 20240630 to 20240805 while period 4 stays 20240731, the break
    // shows at 4 but 3 is returned. Without `before` nothing counts as changed, and 4 is returned.
    if (!in_order) return previous != 0 && changed(previous) && !changed(n) ? previous : n;
    previous = n;
  }
  if (year_end != 0 && at(13) != year_end) return 13;
  // A year ending 20241231 needs 20241299 here.
  if (at(14) != at(13) / 100 * 100 + 99) return 14;
  return 0;
}

namespace {

std::int64_t own_closing_month_back(const DJM::Rec& jm, int n) {
  const std::int64_t close = closing_date(jm, n);
  const std::int64_t y = close / 10000, m = month_of(close), d = close % 100;
  if (m < 1 || m > 12) return close;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12;
  const bool short_month = m == 4 || m == 6 || m == 9 || m == 11;
  std::int64_t start;
  if ((long_month && d == 31) || (short_month && d == 30) || (m == 2 && (d == 28 || d == 29)))
    start = y * 10000 + m * 100 + 1;
  else if (m == 1)
    start = (y - 1) * 10000 + 1200 + (d + 1) % 100;
  else
    start = y * 10000 + (m - 1) * 100 + (d + 1) % 100;
  const int era = era_offset(jm);
  // A close of 20240420 gives 20240321 and is kept; 20240330 gives 20240231, which is no date, and
  // falls through to the previous closing date.
  if (is_calendar_date(start, era)) return start;
  if (n == 14) return closing_date(jm, 13);
  return day_after_two_digit_day(closing_date(jm, n - 1), era);
}

}  // namespace

std::int64_t first_day(const DJM::Rec& jm, int n, FirstDay rule, IdlePeriods idle) {
  if (n <= 1) return jm.get_int(DJM::JM_KYMD);
  // Settled before the rule is applied: with periods 12 and 13 both closing on 20241231, a
  // day-after rule would start period 13 on 20250101, after its own end.
  if (idle != IdlePeriods::Counted) {
    if (n == 13 && closing_date(jm, 13) == closing_date(jm, 12)) return closing_date(jm, 13);
    if (n == 14) return closing_date(jm, idle == IdlePeriods::YearEnd ? 13 : 14);
  }
  // The day after the closing date before; period 15 after period 13's (14 is passed over).
  const std::int64_t before = closing_date(jm, n == 15 ? 13 : n - 1);
  switch (rule) {
    case FirstDay::TwoDigitDayAfter: return day_after_two_digit_day(before, era_offset(jm));
    case FirstDay::DayAfterFrom28th: return day_after_from_28th(before);
    case FirstDay::CalendarDayAfter: return day_after(before, era_offset(jm));
    case FirstDay::OwnClosingMonthBack: return own_closing_month_back(jm, n);
  }
  // Reached only with a value that is none of the four rules.
  return 0;
}

std::int64_t last_day(const DJM::Rec& jm, int n, IdlePeriods idle) {
  return closing_date(jm, n == 14 && idle == IdlePeriods::YearEnd ? 13 : n);
}

std::array<PeriodDays, 20> period_days(const DJM::Rec& jm, FirstDay rule, IdlePeriods idle) {
  std::array<PeriodDays, 20> t{};
  for (int n = 1; n <= 20; ++n) t[static_cast<std::size_t>(n - 1)] = {first_day(jm, n, rule, idle), last_day(jm, n, idle)};
  return t;
}

}  // namespace hrb::calendar
