#include "runtime/decimal/day.h"

namespace hrb::days {

bool leap_year(std::int64_t western, Leap rule) {
  if (western < 0) western = -western;
  if (rule == Leap::EveryFourth) return western % 4 == 0;
  return (western % 4 == 0 && western % 100 != 0) || western % 400 == 0;
}

int month_days(std::int64_t western, int month, Leap rule) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2) return leap_year(western, rule) ? 29 : 28;
  return kDays[month - 1];
}

namespace {

// A year part that was: see names_a_day.
bool year_was(std::int64_t year, Years years) {
  if (years.is_western()) return year >= kFirstEraDay / 10000;
  return year >= 1;
}

// A month's day: February's 29th by the western year where there is a year (`year` < 0: none,
// a month and a day alone).
bool day_of_month(std::int64_t year, int month, int day, Years years, Leap rule, Day99 day_99) {
  if (month < 1 || month > 12) return false;
  if (day == 99) return day_99 == Day99::ClosesTheMonth;
  const bool known = year >= 0;
  const int last = known ? month_days(year + (years.is_era() ? years.offset() : 0), month, rule)
                         : month_days(2000, month, rule);   // a leap year: every February has its 29th
  return day >= 1 && day <= last;
}

// Whether what a date names reaches into the era's own days (Years::within): its first and its
// last day, western, lie on either side of the era's bounds.
bool within_era(std::int64_t date, Names names, Years years, Leap rule) {
  if (!years.is_era() || (years.first_day() == 0 && years.next_era_day() == 0)) return true;
  const std::int64_t off = years.offset();
  std::int64_t first = 0, last = 0;
  switch (names) {
    case Names::YearMonthDay: first = last = date + off * 10000; break;
    case Names::YearMonth: {
      const std::int64_t y = date / 100 + off, m = date % 100;
      first = y * 10000 + m * 100 + 1;
      last = y * 10000 + m * 100 + month_days(y, static_cast<int>(m), rule);
      break;
    }
    case Names::Year:
      first = (date + off) * 10000 + 101;
      last = (date + off) * 10000 + 1231;
      break;
    default: return true;
  }
  return last >= years.first_day() && (years.next_era_day() == 0 || first < years.next_era_day());
}

}  // namespace

bool names_a_day(std::int64_t date, Names names, Years years, Leap rule, Day99 day_99) {
  if (date < 0) return false;
  if (years.is_era()) {
    // A year of four digits is no era's, or the western year where the era takes it.
    const std::int64_t year = names == Names::YearMonthDay ? date / 10000
                              : names == Names::YearMonth  ? date / 100
                              : names == Names::Year       ? date
                                                           : 0;
    if (year >= kFourDigitYear) return years.takes_western() && names_a_day(date, names, Years::western(), rule, day_99);
  }
  const std::int64_t yyyy = date / 10000, mm = date / 100 % 100, dd = date % 100;
  switch (names) {
    case Names::YearMonthDay:
      if (!year_was(yyyy, years) || !day_of_month(yyyy, static_cast<int>(mm), static_cast<int>(dd), years, rule, day_99))
        return false;
      return years.is_western() ? date >= kFirstEraDay : within_era(date, names, years, rule);
    case Names::YearMonth:
      return year_was(date / 100, years) && dd >= 1 && dd <= 12 &&
             (years.is_western() ? date >= kFirstEraDay / 100 : within_era(date, names, years, rule));
    case Names::MonthDay:
      return date <= 9999 && day_of_month(-1, static_cast<int>(mm), static_cast<int>(dd), years, rule, day_99);
    case Names::Year:
      return year_was(date, years) && within_era(date, names, years, rule);
    case Names::Month:
      return date >= 1 && date <= 12;
    case Names::Day:
      return (date >= 1 && date <= 31) || (date == 99 && day_99 == Day99::ClosesTheMonth);
  }
  return false;
}

}  // namespace hrb::days
