// The computed lines of the landlord's two profit and losses: their formulas, and the first line
// that its field cannot hold.

#include <gtest/gtest.h>

#include "statements/HRB160/totals.h"
#include "statements/common/amounts.h"

namespace hrb::hrb160 {
namespace {

constexpr std::int64_t kMax9 = statements::field_limit(9);

TEST(RealEstateTotals, BlueFormulasInTheirOrder) {
  Lines l{};
  l[1] = 6'000'000;                               // rent
  l[2] = 300'000;                                 // key money
  l[3] = 50'000;
  for (int n = 5; n <= 17; ++n) l[n] = 100'000;   // 1,300,000 of expenses
  l[20] = 800'000;                                // family employee
  l[22] = 650'000;                                // special deduction
  l[4] = l[18] = l[23] = 123;                     // computed lines are replaced
  EXPECT_EQ(blue_pl_totals(l), 0);
  EXPECT_EQ(l[4], 6'350'000);
  EXPECT_EQ(l[18], 1'300'000);
  EXPECT_EQ(l[19], 5'050'000);
  EXPECT_EQ(l[21], 4'250'000);
  EXPECT_EQ(l[23], 3'600'000);
  EXPECT_EQ(l[kIncomeBeforeDeductionLine], 4'250'000);
}

TEST(RealEstateTotals, IncomeFormulasInTheirOrderLineTwentyTwoNotSubtracted) {
  Lines l{};
  l[1] = 4'000'000;
  l[2] = 200'000;
  l[3] = 30'000;
  l[4] = 20'000;
  for (int n = 7; n <= 11; ++n) l[n] = 50'000;    // 250,000
  for (int n = 12; n <= 17; ++n) l[n] = 10'000;   // 60,000
  l[21] = 500'000;
  l[22] = 70'000;                                 // interest on land debt: shown only
  EXPECT_EQ(ie_pl_totals(l), 0);
  EXPECT_EQ(l[5], 250'000);
  EXPECT_EQ(l[6], 4'250'000);
  EXPECT_EQ(l[18], 60'000);
  EXPECT_EQ(l[19], 310'000);
  EXPECT_EQ(l[20], 3'940'000);
  EXPECT_EQ(l[23], 3'440'000);
}

// A loss stays a loss, and the first computed line beyond nine digits (either sign) is named,
// in the order of the formulas, although the sums themselves are formed whole.
TEST(RealEstateTotals, TheFirstLineBeyondNineDigitsIsNamed) {
  struct Case { bool blue; int line_a; std::int64_t a; int line_b; std::int64_t b; int want; };
  const Case cases[] = {
      {true, 1, kMax9, 2, 1, 4},          // the income
      {true, 5, kMax9, 17, 1, 18},        // the expenses
      {true, 1, kMax9, 5, -1, 19},        // a negative expense pushes 19 over
      {true, 5, kMax9, 6, 1, 18},         // 18 first, though 19 and 21 are wide too
      {true, 20, -kMax9, 1, 1, 21},       // 21 = 1 + 999,999,999
      {true, 5, 1'000, 20, 0, 0},         // a loss fits
      {false, 2, kMax9, 3, 1, 5},
      {false, 1, kMax9, 2, 1, 6},
      {false, 12, -kMax9, 13, -1, 18},
      {false, 7, kMax9, 12, 1, 19},
      {false, 1, kMax9, 7, -1, 20},
      {false, 21, -kMax9, 1, 1, 23},
  };
  for (const Case& c : cases) {
    Lines l{};
    l[c.line_a] = c.a;
    l[c.line_b] += c.b;
    EXPECT_EQ(c.blue ? blue_pl_totals(l) : ie_pl_totals(l), c.want) << c.blue << " " << c.line_a << " " << c.line_b;
  }
  Lines loss{};
  loss[5] = 1'000;
  ASSERT_EQ(blue_pl_totals(loss), 0);
  EXPECT_EQ(loss[23], -1'000);
}

}  // namespace
}  // namespace hrb::hrb160
