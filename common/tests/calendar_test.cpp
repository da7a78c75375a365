// The company calendar over the edge dates: the ends of February in leap and other years (western
// and era years), December 31, the closing adjustment's day 99, months outside 01-12, and the
// first days of periods 13-15 with and without a thirteenth period.
#include <gtest/gtest.h>

#include <array>

#include "common/calendar.h"

namespace hrb::calendar {
namespace {

TEST(Calendar, TheDayAfterByEachRule) {
  // The three rules side by side: the calendar's, the books' period lists (two-digit day), and the
  // day book's (day 28 and later end the month).
  const struct { std::int64_t date; int era; std::int64_t calendar, two_digit, from_28th; } cases[] = {
      {20230131, 0, 20230201, 20230201, 20230201}, {20230228, 0, 20230301, 20230301, 20230301},
      {20240227, 0, 20240228, 20240228, 20240228},
      {20240228, 0, 20240229, 20240229, 20240301},   // a leap year's 28 February is no month end
      {20240229, 0, 20240301, 20240301, 20240301},
      {20230229, 0, 20230301, 20230301, 20230301},   // a 29 February of a common year ends it too
      {60228, 2018, 60229, 60229, 60301},            // era year 6 of 令和 is 2024
      {50228, 2018, 50301, 50301, 50301},            // and 5 is 2023
      {60228, 0, 60301, 60301, 60301},               // year 6 of the western calendar is no leap year
      {20230331, 0, 20230401, 20230401, 20230401}, {20230430, 0, 20230501, 20230501, 20230501},
      {20230930, 0, 20231001, 20231001, 20231001}, {20231130, 0, 20231201, 20231201, 20231201},
      {20231231, 0, 20240101, 20240101, 20240101}, {20230415, 0, 20230416, 20230416, 20230416},
      {20230429, 0, 20230430, 20230430, 20230501}, {20240309, 0, 20240310, 20240310, 20240310},
      {20240101, 0, 20240102, 20240102, 20240102},
      {20240599, 0, 20240601, 20240500, 20240601},   // day 99: two digits keep the month
      {20250399, 0, 20250401, 20250300, 20250401},
      {20241299, 0, 20250101, 20241200, 20250101},
      {20241399, 0, 20250101, 20241399, 20250101},   // a month outside 01-12
      {20241315, 0, 20241316, 20241315, 20241316},
      {20240099, 0, 20240101, 20240099, 20240101},
      {0, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(day_after(c.date, c.era), c.calendar) << c.date;
    EXPECT_EQ(day_after_two_digit_day(c.date, c.era), c.two_digit) << c.date;
    EXPECT_EQ(day_after_from_28th(c.date), c.from_28th) << c.date;
  }
}

TEST(Calendar, FebruaryByLeapRule) {
  const struct { std::int64_t date; int era; Leap rule; std::int64_t end; } cases[] = {
      {20240228, 0, Leap::Gregorian, 20240229},   {20230229, 0, Leap::Gregorian, 20230228},
      {21000228, 0, Leap::Gregorian, 21000228},   {21000229, 0, Leap::Gregorian, 21000228},
      {20000228, 0, Leap::Gregorian, 20000229},   {21000228, 0, Leap::EveryFourth, 21000229},
      {20240227, 0, Leap::Gregorian, 20240227},   {20240331, 0, Leap::Gregorian, 20240331},
      {60228, 2018, Leap::Gregorian, 60229},      {70229, 2018, Leap::Gregorian, 70228},
      {60230, 2018, Leap::EveryFourth, 60229},
  };
  for (const auto& c : cases) EXPECT_EQ(february_end(c.date, c.era, c.rule), c.end) << c.date;
  EXPECT_EQ(day_after(21000228, 0, Leap::EveryFourth), 21000229);
  EXPECT_EQ(day_after(21000228, 0), 21000301);
  EXPECT_TRUE(is_calendar_date(60229, 2018));
  EXPECT_FALSE(is_calendar_date(40229, 2018));   // 令和4 is 2022
  EXPECT_FALSE(is_calendar_date(20240599, 0));
  EXPECT_FALSE(is_calendar_date(20241301, 0));
}

// A company whose months close on the 28th, so that a leap year's February has a day after it.
DJM::Rec closing_on_28th(bool thirteenth, std::int64_t year = 2024, int era = 0) {
  DJM::Rec jm;
  jm.initialize();
  if (era) {
    jm.set(DJM::JM_RKBN, 1);
    jm.set(DJM::JM_NENDIF, era);
  }
  const std::int64_t y = year * 10000;
  jm.set(DJM::JM_KYMD, y + 101);
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), y + m * 100 + 28);
  jm.set(DJM::JM_SYMD.at(13), thirteenth ? y + 10000 + 128 : y + 1228);
  jm.set(DJM::JM_SYMD.at(14), thirteenth ? y + 10000 + 199 : y + 1299);
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), y + 10000 + (m + 1) * 100 + 28);
  return jm;
}

TEST(Calendar, FirstDaysOfPeriods) {
  const DJM::Rec unused = closing_on_28th(false), used = closing_on_28th(true), era = closing_on_28th(false, 6, 2018);
  const struct { const DJM::Rec* jm; int n; std::int64_t first; } cases[] = {
      {&unused, 1, 20240101}, {&unused, 2, 20240129},
      {&unused, 3, 20240229},   // the day after 28 February of a leap year
      {&era, 3, 60229},
      {&unused, 13, 20241229}, {&unused, 14, 20241229}, {&unused, 15, 20241229},
      {&used, 13, 20241229},   {&used, 14, 20250129},   {&used, 15, 20250129},   // 14 passed over
      {&used, 16, 20250301},   // period 15 closes on 28 February of a common year
      {&used, 20, 20250629},
  };
  for (const auto& c : cases) EXPECT_EQ(period_first_day(*c.jm, c.n), c.first) << c.n;
  EXPECT_EQ(closing_date(used, 14), 20250199);
}

// The rules of a period's days side by side over one year without a thirteenth period whose
// months close on the 28th (a leap year's 28 February is no month end): the first days of periods
// 2 and 3, the unused 13, the closing 14 and 15, and the closing period's last day, with the idle
// periods counted or one day each.
TEST(Calendar, PeriodTablesByEachRule) {
  const DJM::Rec jm = closing_on_28th(false);
  using enum FirstDay;
  using enum IdlePeriods;
  const struct { FirstDay rule; IdlePeriods idle; std::array<std::int64_t, 5> first; std::int64_t last14; } cases[] = {
      // first days of periods      2         3         13        14        15        last of 14
      {TwoDigitDayAfter, Counted, {20240129, 20240229, 20241229, 20241229, 20241229}, 20241299},
      {DayAfterFrom28th, Counted, {20240201, 20240301, 20250101, 20250101, 20250101}, 20241299},
      {CalendarDayAfter, Counted, {20240129, 20240229, 20241229, 20241229, 20241229}, 20241299},
      {OwnClosingMonthBack, Counted, {20240201, 20240229, 20241129, 20241228, 20250201}, 20241299},
      {TwoDigitDayAfter, OwnClosingDay, {20240129, 20240229, 20241228, 20241299, 20241229}, 20241299},
      {DayAfterFrom28th, OwnClosingDay, {20240201, 20240301, 20241228, 20241299, 20250101}, 20241299},
      {TwoDigitDayAfter, YearEnd, {20240129, 20240229, 20241228, 20241228, 20241229}, 20241228},
      {CalendarDayAfter, YearEnd, {20240129, 20240229, 20241228, 20241228, 20241229}, 20241228},
  };
  constexpr int kPeriods[] = {2, 3, 13, 14, 15};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule) * 10 + static_cast<int>(c.idle));
    const std::array<PeriodDays, 20> t = period_days(jm, c.rule, c.idle);
    EXPECT_EQ(t[0].first, 20240101);
    for (std::size_t i = 0; i < 5; ++i) {
      const int n = kPeriods[i];
      EXPECT_EQ(t[static_cast<std::size_t>(n - 1)].first, c.first[i]) << n;
      EXPECT_EQ(first_day(jm, n, c.rule, c.idle), c.first[i]) << n;
    }
    EXPECT_EQ(t[13].last, c.last14);
    EXPECT_EQ(t[12].last, 20241228);
    EXPECT_EQ(t[14].last, 20250228);
  }
  // A closing date on day 99 is followed by the next month's 1st by the calendar, by day 00 by
  // the two-digit rule.
  DJM::Rec closing99 = jm;
  closing99.set(DJM::JM_SYMD.at(4), 20240499);
  EXPECT_EQ(first_day(closing99, 5, CalendarDayAfter), 20240501);
  EXPECT_EQ(first_day(closing99, 5, TwoDigitDayAfter), 20240400);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(first_day(jm, n, TwoDigitDayAfter), period_first_day(jm, n)) << n;
}

TEST(Calendar, FirstDayFromTheOwnClosingDateAMonthBack) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KYMD, 20210401);
  struct Case { std::int64_t close; int n; std::int64_t start; };
  const Case cases[] = {
      {20210531, 2, 20210501}, {20210520, 2, 20210421}, {20210131, 2, 20210101}, {20210120, 2, 20201221},
      {20210228, 2, 20210201}, {20200229, 2, 20200201}, {20210220, 2, 20210121}, {20210430, 2, 20210401},
      {20211231, 2, 20211201}, {20211220, 2, 20211121}, {0, 2, 0},
      {20210330, 2, 20210321},   // 31 February is no date: the day after period 1's closing date
      {20210399, 14, 20210320},  // the closing period: period 13's closing date
  };
  for (const Case& c : cases) {
    jm.set(DJM::JM_SYMD.at(1), 20210320);
    jm.set(DJM::JM_SYMD.at(13), 20210320);
    jm.set(DJM::JM_SYMD.at(c.n), c.close);
    EXPECT_EQ(first_day(jm, c.n, FirstDay::OwnClosingMonthBack), c.start) << c.close;
  }
  EXPECT_EQ(first_day(jm, 1, FirstDay::OwnClosingMonthBack), 20210401);
}

// The order of the closing dates over a year whose months close on the 28th (with and without a
// thirteenth period, in western and era years): each change is found at the entry to mend, the
// later of two in the wrong order unless only the earlier differs from what was shown before.
TEST(Calendar, ClosingDatesOutOfTheirOrder) {
  const struct {
    const char* what;
    bool thirteenth;
    int entry;                 // changed
    std::int64_t to;
    std::int64_t year_end;     // 0: the table's own
    bool shown_before;         // the table before the change given
    int found;
  } cases[] = {
      {"the table as made", false, 0, 0, 0, false, 0},
      {"with a thirteenth period", true, 0, 0, 0, false, 0},
      {"the year's end shown", false, 0, 0, 20241228, false, 0},
      {"a one-day period", false, 2, 20240129, 0, false, 0},
      {"no date", false, 2, 0, 0, false, 2},
      {"no date, the table before given", false, 2, 0, 0, true, 2},
      {"on the close before", false, 2, 20240128, 0, false, 2},
      {"before the fiscal year's first day", false, 1, 20231231, 0, false, 1},
      {"on the fiscal year's first day", false, 1, 20240101, 0, false, 0},
      {"past the next close: the next one named", false, 2, 20240401, 0, false, 3},
      {"past the next close: the one typed named", false, 2, 20240401, 0, true, 2},
      {"no day of the calendar", false, 3, 20240230, 0, false, 3},
      {"29 February of a leap year", false, 2, 20240229, 0, false, 0},
      {"the thirteenth before the twelfth", true, 13, 20241227, 0, false, 13},
      {"the year's end other than shown", false, 0, 0, 20241231, false, 13},
      {"a thirteenth period of a day", false, 12, 20241227, 20241228, false, 0},
      {"the closing adjustment off the year's end", false, 14, 20241199, 0, false, 14},
      {"the first period after the year on its end", false, 15, 20241228, 0, false, 15},
      {"the last period before the one before", false, 20, 20250628, 0, false, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DJM::Rec jm = closing_on_28th(c.thirteenth);
    const ClosingDates before = closing_dates(jm);
    if (c.entry) jm.set(DJM::JM_SYMD.at(c.entry), c.to);
    EXPECT_EQ(misplaced_closing(jm, c.shown_before ? &before : nullptr, c.year_end), c.found);
  }
  // February by the western year of the era: 令和5 is 2023, 令和6 2024; every fourth year, 2100 too.
  DJM::Rec era = closing_on_28th(false, 5, 2018);
  era.set(DJM::JM_SYMD.at(2), 50229);
  EXPECT_EQ(misplaced_closing(era), 2);
  era = closing_on_28th(false, 6, 2018);
  era.set(DJM::JM_SYMD.at(2), 60229);
  EXPECT_EQ(misplaced_closing(era), 0);
  DJM::Rec far = closing_on_28th(false, 2100);
  far.set(DJM::JM_SYMD.at(2), 21000229);
  EXPECT_EQ(misplaced_closing(far), 0);
}

}  // namespace
}  // namespace hrb::calendar
