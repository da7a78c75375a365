// Appended table 3 under both returns' rules, case by case: the simplified return's (whole years,
// a period that holds 1 April 2014) beside the standard return's (the months prorated in
// millionths, a period that starts before it).  The cases are the two returns' own worked
// examples; each gives the other rule's figures too, so that every difference between the two
// shows in one row.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tax/common/marginal_deduction.h"

namespace hrb::tax {
namespace {

// One rule's whole answer for a case. Indicator 0 comes with a worked table (all zeros when the
// old-rate net tax is negative), 1 when the sales reach the upper bound, 2 when the period is
// outside the coverage. With 1 and 2, a holds nothing but the sales as given, b still shows the
// bounds, and both month counts are 0.
struct Expected {
  int indicator;
  // In order, a holds the old-rate net tax, the deduction, the remainder cut to hundreds, the
  // sales after the floor, the tax times the sales ratio, and the cap; the deduction is the
  // smaller of the last two. b holds the new rate's net tax, deduction and remainder (not below
  // 0), then the three bounds.
  std::array<std::int64_t, 6> a, b;
  int before, after;
};

// The checks are nonfatal, so one run shows every figure that differs. Failures point into this
// function, so the callers' traces are what identify the row.
void expect(const MarginalDeduction& t, const Expected& e) {
  EXPECT_EQ(t.indicator, e.indicator);
  EXPECT_EQ(t.a, e.a);
  EXPECT_EQ(t.b, e.b);
  EXPECT_EQ(t.months_before, e.before);
  EXPECT_EQ(t.months_after, e.after);
}

// Other lengths scale these by months / 12, cut to thousands: eleven months give 20'000'000 x 11 /
// 12 = 18'333'333, expected as 18'333'000.
constexpr std::array<std::int64_t, 6> kYear{0, 0, 0, 20'000'000, 30'000'000, 50'000'000};   // twelve months' bounds

// The upper bound takes precedence over the coverage: calendar 2013 with sales of 50'000'000
// expects 1 under both rules, though with lower sales HoldsTheChange gives 2.
TEST(MarginalDeduction, BothReturnsRulesOverTheirCases) {
  struct Case {
    const char* what;
    MarginalFigures f;
    Expected whole_years;   // YearCount::WholeYears, Coverage::HoldsTheChange
    // Factors are cut to six decimals: 2 months of 12 count as 0.166666, so 21'666 yields 3'610
    // where an exact sixth would yield 3'611.
    Expected prorated;      // YearCount::Prorated, Coverage::StartsBeforeTheChange
  };
  // Traced for 15 months before and 9 after, prorated: the cap is 100'000 x 15/12 + 80'000 x 9/12
  // = 185'000. Sales of 16'000'000 rise to the middle bound, 60'000'000, so the ratio is 1 and the
  // cap decides. b's deduction is 185'000 x 9/12 = 138'750, leaving 361'250, cut to 361'200. Whole
  // years count as 1 and 0, hence a cap of 100'000 and no deduction in b.
  const std::vector<Case> cases{
      {"no old-rate net tax", {20130101, 20141231, 16'000'000, -5, 0}, {0, {}, {}, 0, 0}, {0, {}, {}, 0, 0}},
      {"a year ending the day before the change", {20130401, 20140331, 40'000'000, 1'000'000, 0},
       {2, {0, 0, 0, 40'000'000, 0, 0}, kYear, 0, 0},
       {0, {1'000'000, 100'000, 900'000, 40'000'000, 500'000, 100'000}, kYear, 12, 0}},
      {"a year across the change: no whole year on either side", {20131001, 20140930, 40'000'000, 1'000'000, 300'000},
       {0, {1'000'000, 0, 1'000'000, 40'000'000, 0, 0}, {300'000, 0, 300'000, 20'000'000, 30'000'000, 50'000'000}, 6, 6},
       {0, {1'000'000, 90'000, 910'000, 40'000'000, 500'000, 90'000}, {300'000, 45'000, 255'000, 20'000'000, 30'000'000, 50'000'000}, 6, 6}},
      {"two years, 15 months before and 9 from the change", {20130101, 20141231, 16'000'000, 1'000'000, 500'000},
       {0, {1'000'000, 100'000, 900'000, 60'000'000, 1'000'000, 100'000}, {500'000, 0, 500'000, 40'000'000, 60'000'000, 100'000'000}, 15, 9},
       {0, {1'000'000, 185'000, 815'000, 60'000'000, 1'000'000, 185'000}, {500'000, 138'750, 361'200, 40'000'000, 60'000'000, 100'000'000}, 15, 9}},
      {"July to June, the 6.3 % column cut to hundreds", {20130701, 20140630, 16'000'000, 1'000'000, 500'050},
       {0, {1'000'000, 0, 1'000'000, 30'000'000, 1'000'000, 0}, {500'050, 0, 500'000, 20'000'000, 30'000'000, 50'000'000}, 9, 3},
       {0, {1'000'000, 95'000, 905'000, 30'000'000, 1'000'000, 95'000}, {500'050, 23'750, 476'300, 20'000'000, 30'000'000, 50'000'000}, 9, 3}},
      {"three months, the sales raised to the floor", {20140301, 20140531, 1'000, 1'000'000, 500'000},
       {0, {1'000'000, 0, 1'000'000, 7'500'000, 1'000'000, 0}, {500'000, 0, 500'000, 5'000'000, 7'500'000, 12'500'000}, 1, 2},
       {0, {1'000'000, 21'666, 978'300, 7'500'000, 1'000'000, 21'666}, {500'000, 3'610, 496'300, 5'000'000, 7'500'000, 12'500'000}, 1, 2}},
      {"starting the day before the change", {20140331, 20150330, 1'000, 1'000'000, 0},
       {0, {1'000'000, 0, 1'000'000, 30'000'000, 1'000'000, 0}, kYear, 1, 11},
       {0, {1'000'000, 81'666, 918'300, 30'000'000, 1'000'000, 81'666}, {0, 74'860, 0, 20'000'000, 30'000'000, 50'000'000}, 1, 11}},
      {"the sales ratio of one millionth", {20130101, 20131231, 49'999'980, 10'000'000'000, 0},
       {2, {0, 0, 0, 49'999'980, 0, 0}, kYear, 0, 0},
       {0, {10'000'000'000, 10'000, 9'999'990'000, 49'999'980, 10'000, 145'000}, {0, 2'500, 0, 20'000'000, 30'000'000, 50'000'000}, 15, 3}},
      {"a calendar year before the change, column C left below zero", {20130101, 20131231, 41'234'567, 333'333, 36'000},
       {2, {0, 0, 0, 41'234'567, 0, 0}, kYear, 0, 0},
       {0, {333'333, 145'000, 188'300, 41'234'567, 146'090, 145'000}, {36'000, 36'250, 0, 20'000'000, 30'000'000, 50'000'000}, 15, 3}},
      {"the sales reach the upper bound", {20130101, 20131231, 50'000'000, 1'000'000, 0},
       {1, {0, 0, 0, 50'000'000, 0, 0}, kYear, 0, 0}, {1, {0, 0, 0, 50'000'000, 0, 0}, kYear, 0, 0}},
      {"starting on the change", {20140401, 20150331, 1'000, 1'000'000, 0},
       {2, {0, 0, 0, 1'000, 0, 0}, kYear, 0, 0}, {2, {0, 0, 0, 1'000, 0, 0}, kYear, 0, 0}},
      {"ending before 1 April 1997", {19960101, 19961231, 1'000, 1'000'000, 0},
       {2, {0, 0, 0, 1'000, 0, 0}, kYear, 0, 0}, {2, {0, 0, 0, 1'000, 0, 0}, kYear, 0, 0}},
      {"from the 15th: eleven months", {20150115, 20151231, 0, 1, 0},
       {2, {}, {0, 0, 0, 18'333'000, 27'500'000, 45'833'000}, 0, 0}, {2, {}, {0, 0, 0, 18'333'000, 27'500'000, 45'833'000}, 0, 0}},
      {"seven months", {20150101, 20150731, 0, 1, 0},
       {2, {}, {0, 0, 0, 11'666'000, 17'500'000, 29'166'000}, 0, 0}, {2, {}, {0, 0, 0, 11'666'000, 17'500'000, 29'166'000}, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block ends this trace before the other rule runs, so a prorated failure is not
      // labelled with both names.
      SCOPED_TRACE("whole years");
      expect(marginal_deduction(c.f, YearCount::WholeYears, Coverage::HoldsTheChange), c.whole_years);
    }
    {
      SCOPED_TRACE("prorated");
      expect(marginal_deduction(c.f, YearCount::Prorated, Coverage::StartsBeforeTheChange), c.prorated);
    }
  }
}

// The two rules are independent: whole years over a period that only starts before the change
// (a year ending the day before it: one whole year before, nothing after).
TEST(MarginalDeduction, TheYearCountAndTheCoverageAreNamedApart) {
  const MarginalFigures f{20130401, 20140331, 40'000'000, 1'000'000, 0};
  // One whole year gives the full cap of 100'000, yet the deduction is 0: the ratio (50'000'000 -
  // 40'000'000) / 20'000'000 is cut to a whole number as well, 0 instead of 0.5.
  expect(marginal_deduction(f, YearCount::WholeYears, Coverage::StartsBeforeTheChange),
         {0, {1'000'000, 0, 1'000'000, 40'000'000, 0, 100'000}, kYear, 12, 0});
  // Prorating does not rescue the period: it ends before the change, and the coverage alone turns
  // it away.
  EXPECT_EQ(marginal_deduction(f, YearCount::Prorated, Coverage::HoldsTheChange).indicator, 2);
}

}  // namespace
}  // namespace hrb::tax
