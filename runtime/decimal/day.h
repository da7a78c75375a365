// The days of the calendar: the leap years, the length of each month, the first day of the first
// era the calendar knows, and the one rule that says whether a date names a day of it
// (names_a_day), by what its parts name (a year, a month, a day) and the years its year counts in
// (western years, or an era's).  Every date field and grid cell checks what is typed into it by
// this rule (runtime/form), and so does a screen that completes a date typed short, on the date
// it completes; the company calendar (common/calendar.h) and the eras (common/era.h) build on it.
//
//   days::leap_year(2024)                                                    -> true
//   days::month_days(2023, 2)                                                -> 28
//   days::names_a_day(20230229, days::Names::YearMonthDay, days::Years::western())   -> false
//   days::names_a_day(60229, days::Names::YearMonthDay, days::Years::era(2018))      -> true  (2024)
//   days::names_a_day(20240229, days::Names::YearMonthDay, days::Years::era(2018))   -> false (no era year 2024)
//   days::names_a_day(20240229, days::Names::YearMonthDay,
//                     days::Years::era(2018, days::FourDigits::Western))            -> true  (the western 2024)
//   days::names_a_day(240101, days::Names::YearMonthDay, days::Years::western())     -> false (the year 24)
//   days::names_a_day(230, days::Names::YearMonth, days::Years::any())               -> false (month 30)
//   days::names_a_day(50229, days::Names::YearMonthDay, days::Years::any())          -> false (the year 5)
#pragma once

#include <cstdint>

namespace hrb::days {

enum class Leap : std::uint8_t {
  Gregorian,     // divisible by 4, centuries only when divisible by 400
  EveryFourth,   // divisible by 4, centuries too
};

bool leap_year(std::int64_t western, Leap rule = Leap::Gregorian);

// The days of month 1-12 of a western year; 0 for any other month.
int month_days(std::int64_t western, int month, Leap rule = Leap::Gregorian);

// The first day of the first era the calendar knows (明治, from 1868-01-25, western yyyymmdd):
// a western date before it is no day the books keep.
inline constexpr std::int64_t kFirstEraDay = 18680125;

// What a date's parts name, left to right: its figure is yyyymmdd, yyyymm, mmdd, or the one part
// (the year part as wide as the date has it: an era year of two digits, a western year of four).
enum class Names : std::uint8_t { YearMonthDay, YearMonth, MonthDay, Year, Month, Day };

// What a year of four digits (1000 and above) typed into a date of an era's years is: no year of
// the era (no era has lasted a thousand years), or the western year itself, where its screen
// shows the day it names in the era that holds it (common::day_in_its_era).
enum class FourDigits : std::uint8_t { NoEraYear, Western };

// The years a date's year part counts in: western years, the years of an era (western year = era
// year + its offset; a year of four digits as FourDigits says), or either: a year from 1 whose
// leap years are its figure's as a western year's (a date a screen has made western already, a
// bound of a range).  A date field or cell counts in western years or in the years its program
// gives it (runtime/form: the company's, the era its screen shows), never in either.
class Years {
 public:
  constexpr Years() = default;   // either
  static constexpr Years western() { return Years(Kind::Western, 0); }
  static constexpr Years era(int offset, FourDigits four = FourDigits::NoEraYear) { return Years(Kind::Era, offset, four); }
  static constexpr Years any() { return Years(Kind::Any, 0); }
  // The same era's years bounded by the era's own days (western yyyymmdd): from its first day
  // `first` to the day before `next`, the first day of the era after it (0: none after it), so
  // that a day, a month or a year of the era's figures that lies before the era began or after
  // it ended names none of the era's.  An era's years of a company's calendar (its offset, no
  // named era) stay unbounded.
  //   days::Years::era(2018).within(20190501, 0)      -> 令和's: "1/4/30" names no day of it
  constexpr Years within(std::int64_t first, std::int64_t next) const {
    Years y = *this;
    y.first_ = first;
    y.next_ = next;
    return y;
  }

  constexpr bool is_western() const { return kind_ == Kind::Western; }
  constexpr bool is_era() const { return kind_ == Kind::Era; }
  constexpr int offset() const { return offset_; }
  // An era's years where a year of four digits is the western year.
  constexpr bool takes_western() const { return kind_ == Kind::Era && four_ == FourDigits::Western; }
  // The era's own days (within): the first, and the first of the era after it; 0 where unbounded.
  constexpr std::int64_t first_day() const { return first_; }
  constexpr std::int64_t next_era_day() const { return next_; }
  friend constexpr bool operator==(const Years&, const Years&) = default;

 private:
  enum class Kind : std::uint8_t { Western, Era, Any };
  constexpr Years(Kind k, int offset, FourDigits four = FourDigits::NoEraYear) : kind_(k), offset_(offset), four_(four) {}
  Kind kind_ = Kind::Any;
  int offset_ = 0;
  FourDigits four_ = FourDigits::NoEraYear;
  std::int64_t first_ = 0, next_ = 0;
};

// The first year of four digits: in an era's years no era year, or the western year (FourDigits).
inline constexpr std::int64_t kFourDigitYear = 1000;

// One past the largest figure a date field of eight digits (yyyymmdd) holds.
inline constexpr std::int64_t kEightDigitDates = 100'000'000;

// The western date of a date yyyymmdd whose year part counts in `years`: an era year plus its
// era's offset, a year of four digits as it is where the era takes the western year; a western
// (or either) date as it is; 0 stays 0.  The rule names_a_day checks a date by, so that a screen
// that converts what was typed keeps the day the check took.
//   days::western_of(61201, days::Years::era(2018))                                  -> 20241201
//   days::western_of(20241201, days::Years::era(2018, days::FourDigits::Western))    -> 20241201
constexpr std::int64_t western_of(std::int64_t yyyymmdd, Years years) {
  if (yyyymmdd == 0 || !years.is_era()) return yyyymmdd;
  if (years.takes_western() && yyyymmdd / 10000 >= kFourDigitYear) return yyyymmdd;
  return yyyymmdd + std::int64_t{years.offset()} * 10000;
}

// Day 99 of a month: the company calendar's closing-adjustment date, which a closing date may be.
enum class Day99 : std::uint8_t { NoDay, ClosesTheMonth };

// Whether a date names a day (a month, a year) of the calendar, as its names say:
// - a month from 1 to 12;
// - a day from 1 to its month's last (29 February only in a leap year; with no year beside it,
//   in every year); day 99 only where Day99::ClosesTheMonth says a closing date may have it;
// - a year that was: in western years none before the first era's first day (kFirstEraDay; a
//   year alone none before its year), in an era's an era year from 1 to 999 (a year of four
//   digits no era's, or the western year, checked as one: FourDigits), in either a year from 1;
//   February's 29th by the western year (an era year plus its era's offset; in either years the
//   year's own figure);
// - in an era's years bounded by its own days (Years::within), a day of them, a month with one of
//   them, a year with one of them: 令和1/4/30, 令和1/4 and 平成32 name none.
bool names_a_day(std::int64_t date, Names names, Years years, Leap rule = Leap::Gregorian,
                 Day99 day_99 = Day99::NoDay);

// A date typed with a two-digit year (its six low digits, yymmdd) in the century of a reference
// date (yyyymmdd, today's for a processing date), as a screen completes it before the check:
//   days::in_century_of(240230, 20251206)   -> 20240230   (names no day)
constexpr std::int64_t in_century_of(std::int64_t yymmdd, std::int64_t reference) {
  return reference / 1'000'000 * 1'000'000 + yymmdd % 1'000'000;
}

}  // namespace hrb::days
