#include <gtest/gtest.h>

#include "books/common/ratio.h"

namespace hrb::books {
namespace {

TEST(Ratio, TenthsRoundedHalfAwayFromZero) {
  struct Case { std::int64_t amount, base, tenths; };
  const Case cases[] = {
      {1, 3, 333},   {2, 3, 667},    {1, 2000, 1},       // 0.05 % rounds up
      {-1, 3000, 0},                                      // -0.03 %: 0, never -0
      {-1, 2000, -1}, {-2, 3, -667},                      // the amount's sign, rounded away from zero
      {500, -1000, 500},                                  // the base counts without its sign
      {-1000, -1000, -1000},
      {7, 0, 0},                                          // a zero base: 0
      {12345, 1000, 12345},                               // 1234.5 %: not clamped here
      {99'999'999'999, 1, 99'999'999'999'000},            // 11-digit amounts do not overflow
  };
  for (const Case& c : cases) EXPECT_EQ(ratio_tenths(c.amount, c.base), c.tenths) << c.amount << " / " << c.base;
}

TEST(Ratio, QuotientTakesBothSigns) {
  struct Case { std::int64_t dividend, divisor, tenths; };
  const Case cases[] = {{1, 16, 63},      {-1, 16, -63},   {1, -16, -63},   {-1, -16, 63},
                        {2000, -500, -4000}, {15, 1, 15000}, {0, -5, 0},       {7, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(quotient_tenths(c.dividend, c.divisor), c.tenths) << c.dividend << " / " << c.divisor;
}

TEST(Ratio, TextKeepsEveryDigit) {
  EXPECT_EQ(ratio_text(0), "0.0");
  EXPECT_EQ(ratio_text(-63), "-6.3");
  EXPECT_EQ(ratio_text(-3), "-0.3");
  EXPECT_EQ(ratio_text(12345), "1234.5");
}

}  // namespace
}  // namespace hrb::books
