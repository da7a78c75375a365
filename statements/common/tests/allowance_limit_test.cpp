// The bad-debt allowance limit by each rounding the hubs name: the general hub drops the
// fraction (nothing below zero), the farm hub rounds halves away from zero.

#include <gtest/gtest.h>

#include "statements/HRB150/page2_rules.h"
#include "statements/HRB170/totals.h"
#include "statements/common/allowance_limit.h"

namespace hrb::statements {
namespace {

TEST(AllowanceLimit, FivePointFivePercentByEachRounding) {
  struct Case { std::int64_t receivables, dropped, rounded; };
  const Case cases[] = {
      {1'000'000, 55'000, 55'000}, {1'234'567, 67'901, 67'901}, {100, 5, 6},     {10, 0, 1},
      {9, 0, 0},                   {19, 1, 1},                  {1'000'010, 55'000, 55'001},
      {999'999'999, 54'999'999, 55'000'000},                    {0, 0, 0},       {-9, 0, 0},
      {-100, 0, -6},               {-1'000'000, 0, -55'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allowance_limit(c.receivables, LimitRounding::DropFraction), c.dropped) << c.receivables;
    EXPECT_EQ(allowance_limit(c.receivables, LimitRounding::HalfAwayFromZero), c.rounded) << c.receivables;
  }
  // Each hub's own.
  EXPECT_EQ(hrb150::kAllowanceRounding, LimitRounding::DropFraction);
  EXPECT_EQ(hrb170::kAllowanceRounding, LimitRounding::HalfAwayFromZero);
}

}  // namespace
}  // namespace hrb::statements
