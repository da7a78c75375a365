#include "runtime/decimal/day.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace hrb::days {
namespace {

// A date x what it names x its years -> whether it names a day of the calendar.
TEST(Days, ADateNamesADayOnlyWhereTheCalendarHasOne) {
  const Years west = Years::western(), reiwa = Years::era(2018), heisei = Years::era(1988), any = Years::any();
  const Years reiwa_w = Years::era(2018, FourDigits::Western);
  // 令和 from 1 May 2019, 平成 from 8 January 1989 to 30 April 2019, by their own days.
  const Years reiwa_own = reiwa.within(20190501, 0), heisei_own = heisei.within(19890108, 20190501);
  using N = Names;
  const struct {
    std::int64_t date;
    Names names;
    Years years;
    bool names_a_day;
  } cases[] = {
      // western years: a month 1-12, a day to its month's end, 29 February in a leap year
      {20191001, N::YearMonthDay, west, true},
      {20241231, N::YearMonthDay, west, true},
      {20241301, N::YearMonthDay, west, false},
      {20240001, N::YearMonthDay, west, false},
      {20240100, N::YearMonthDay, west, false},
      {20240431, N::YearMonthDay, west, false},
      {20240230, N::YearMonthDay, west, false},
      {20240229, N::YearMonthDay, west, true},
      {20230229, N::YearMonthDay, west, false},
      {21000229, N::YearMonthDay, west, false},   // a century not divisible by 400
      {20000229, N::YearMonthDay, west, true},
      {20241299, N::YearMonthDay, west, false},   // day 99 only for a closing date
      // none before the first era's first day: the year 0, the year 24, 1868 before 25 January
      {1001, N::YearMonthDay, west, false},
      {240101, N::YearMonthDay, west, false},
      {18680124, N::YearMonthDay, west, false},
      {18680125, N::YearMonthDay, west, true},
      {201910, N::YearMonth, west, true},
      {201913, N::YearMonth, west, false},
      {201900, N::YearMonth, west, false},
      {1001, N::YearMonth, west, false},          // "10/1": the year 10
      {186801, N::YearMonth, west, true},
      {186712, N::YearMonth, west, false},
      {2024, N::Year, west, true},
      {24, N::Year, west, false},
      // an era's years: from year 1, 29 February by the western year of the era's
      {60229, N::YearMonthDay, reiwa, true},      // 2024
      {50229, N::YearMonthDay, reiwa, false},     // 2023
      {40229, N::YearMonthDay, heisei, true},     // 1992
      {110, N::YearMonthDay, reiwa, false},       // "1/10": the era year 0
      {10110, N::YearMonthDay, reiwa, true},
      {11301, N::YearMonthDay, reiwa, false},
      {230, N::YearMonth, reiwa, false},          // "2/30": month 30
      {212, N::YearMonth, reiwa, true},
      {0, N::Year, reiwa, false},
      {1, N::Year, reiwa, true},
      // a year of four digits in an era's years: no era year, or the western year checked as one
      {20240229, N::YearMonthDay, reiwa, false},
      {20241201, N::YearMonthDay, reiwa, false},
      {202412, N::YearMonth, reiwa, false},
      {2024, N::Year, reiwa, false},
      {9990101, N::YearMonthDay, reiwa, true},    // 令和999
      {20240229, N::YearMonthDay, reiwa_w, true},
      {20230229, N::YearMonthDay, reiwa_w, false},
      {40420229, N::YearMonthDay, reiwa_w, false},   // not 令和4042's leap day
      {18671231, N::YearMonthDay, reiwa_w, false},   // before the first era
      {202412, N::YearMonth, reiwa_w, true},
      {2024, N::Year, reiwa_w, true},
      {1867, N::Year, reiwa_w, false},
      {60229, N::YearMonthDay, reiwa_w, true},       // 令和6 still
      {50229, N::YearMonthDay, reiwa_w, false},
      // an era's years by its own days: a day, a month, a year of them, none before or after
      {10430, N::YearMonthDay, reiwa_own, false},    // 30 April 2019, 平成's last day
      {10501, N::YearMonthDay, reiwa_own, true},
      {10430, N::YearMonthDay, reiwa, true},         // an era of a company's calendar: unbounded
      {104, N::YearMonth, reiwa_own, false},
      {105, N::YearMonth, reiwa_own, true},
      {1, N::Year, reiwa_own, true},
      {310430, N::YearMonthDay, heisei_own, true},
      {310501, N::YearMonthDay, heisei_own, false},
      {10107, N::YearMonthDay, heisei_own, false},   // 7 January 1989, 昭和's
      {3104, N::YearMonth, heisei_own, true},
      {3105, N::YearMonth, heisei_own, false},
      {101, N::YearMonth, heisei_own, true},         // January 1989: from its 8th
      {31, N::Year, heisei_own, true},
      {32, N::Year, heisei_own, false},
      {99, N::Year, heisei_own, false},
      // either years: from year 1, 29 February in the leap years of the year's figure
      {50229, N::YearMonthDay, any, false},
      {20230229, N::YearMonthDay, any, false},
      {20240229, N::YearMonthDay, any, true},
      {40229, N::YearMonthDay, any, true},
      {50230, N::YearMonthDay, any, false},
      {1301, N::YearMonthDay, any, false},        // "13/1": the year 0, month 13
      {51301, N::YearMonthDay, any, false},
      {10001, N::YearMonthDay, any, false},
      {240101, N::YearMonthDay, any, true},       // an era year 24
      {101, N::YearMonthDay, any, false},
      // a month and a day with no year beside them: 29 February in every year
      {229, N::MonthDay, west, true},
      {230, N::MonthDay, west, false},
      {1231, N::MonthDay, any, true},
      {1301, N::MonthDay, any, false},
      {1200, N::MonthDay, any, false},
      // one part alone
      {12, N::Month, any, true},
      {13, N::Month, any, false},
      {0, N::Month, any, false},
      {31, N::Day, any, true},
      {32, N::Day, any, false},
      {0, N::Day, any, false},
      {99, N::Day, any, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.date) + " as " + std::to_string(static_cast<int>(c.names)));
    EXPECT_EQ(names_a_day(c.date, c.names, c.years), c.names_a_day);
  }
}

// The western date a check took: an era year plus its offset, a year of four digits as it is
// where the era takes the western year.
TEST(Days, TheWesternDateOfADateIsTheOneItsCheckTook) {
  const Years reiwa = Years::era(2018), reiwa_w = Years::era(2018, FourDigits::Western);
  EXPECT_EQ(western_of(61201, reiwa), 20241201);
  EXPECT_EQ(western_of(61201, reiwa_w), 20241201);
  EXPECT_EQ(western_of(20241201, reiwa_w), 20241201);
  EXPECT_EQ(western_of(9991201, reiwa_w), 30171201);
  EXPECT_EQ(western_of(20241201, Years::western()), 20241201);
  EXPECT_EQ(western_of(0, reiwa), 0);
}

// The closing-adjustment date may have day 99, and a company calendar that takes every fourth year
// for a leap year has 29 February in 2100.
TEST(Days, AClosingDateAndTheEveryFourthYearRule) {
  EXPECT_TRUE(names_a_day(20241299, Names::YearMonthDay, Years::western(), Leap::Gregorian, Day99::ClosesTheMonth));
  EXPECT_TRUE(names_a_day(99, Names::Day, Years::any(), Leap::Gregorian, Day99::ClosesTheMonth));
  EXPECT_FALSE(names_a_day(20241298, Names::YearMonthDay, Years::western(), Leap::Gregorian, Day99::ClosesTheMonth));
  EXPECT_TRUE(names_a_day(21000229, Names::YearMonthDay, Years::western(), Leap::EveryFourth));
  EXPECT_EQ(month_days(2100, 2, Leap::EveryFourth), 29);
  EXPECT_EQ(month_days(2100, 2), 28);
  EXPECT_EQ(month_days(2024, 13), 0);
}

}  // namespace
}  // namespace hrb::days
