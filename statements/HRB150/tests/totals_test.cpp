// The computed lines of the four statements: their formulas, and the first line that its field
// cannot hold.

#include <gtest/gtest.h>

#include "statements/HRB150/totals.h"

namespace hrb::hrb150 {
namespace {

TEST(BlueTotals, FormulasInTheirOrder) {
  BlueLines l{};
  l[1] = 10'000'000;
  l[2] = 500'000;
  l[3] = 4'000'000;
  l[5] = 700'000;
  for (int n = 8; n <= 32; ++n) l[n] = 10'000;   // 250,000 of expenses
  l[35] = 30'000;
  l[38] = 5'000;
  l[40] = 1'000'000;
  l[44] = 20'000;
  l[47] = 650'000;
  l[4] = l[33] = 123;                             // a computed line is replaced
  EXPECT_EQ(blue_pl_totals(l, 300'000), 0);
  EXPECT_EQ(l[4], 4'800'000);
  EXPECT_EQ(l[6], 4'100'000);
  EXPECT_EQ(l[7], 5'900'000);
  EXPECT_EQ(l[33], 250'000);
  EXPECT_EQ(l[34], 5'650'000);
  EXPECT_EQ(l[39], 35'000);
  EXPECT_EQ(l[45], 1'020'000);
  EXPECT_EQ(l[46], 4'665'000);
  EXPECT_EQ(l[48], 4'015'000);
}

TEST(BlueTotals, TheFirstLineBeyondNineDigitsIsNamed) {
  struct Case { int line_a; std::int64_t a; int line_b; std::int64_t b; std::int64_t cost; int want; };
  const Case cases[] = {
      {2, kMax9, 3, 1, 0, 4},              // stock and purchases
      {2, kMax9, 3, 0, 1, 4},              // with the manufacturing cost
      {8, kMax9, 9, 1, 0, 33},             // the expenses (34 and on follow; 33 is named first)
      {1, -kMax9, 2, 1, 0, 7},             // a negative gross profit beyond nine digits
      {40, kMax9, 1, 0, 0, 0},             // exactly nine digits fit
      {47, -kMax9, 1, 1, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    BlueLines l{};
    l[c.line_a] = c.a;
    l[c.line_b] += c.b;
    EXPECT_EQ(blue_pl_totals(l, c.cost), c.want);
  }
}

TEST(IncomeTotals, FormulasAndWidth) {
  IncomeLines l{};
  l[1] = 6'000'000;
  l[2] = 50'000;
  l[3] = 10'000;
  l[5] = 200'000;
  l[6] = 2'000'000;
  l[8] = 300'000;
  for (int n = 11; n <= 16; ++n) l[n] = 100'000;
  for (int n = 17; n <= 34; ++n) l[n] = 1'000;
  l[38] = 500'000;
  EXPECT_EQ(ie_pl_totals(l, 40'000), 0);
  EXPECT_EQ(l[4], 6'060'000);
  EXPECT_EQ(l[7], 2'240'000);
  EXPECT_EQ(l[9], 1'940'000);
  EXPECT_EQ(l[10], 4'120'000);
  EXPECT_EQ(l[35], 18'000);
  EXPECT_EQ(l[36], 618'000);
  EXPECT_EQ(l[37], 3'502'000);
  EXPECT_EQ(l[39], 3'002'000);

  IncomeLines wide{};
  wide[11] = kMax9;
  wide[35 - 1] = 1;                                // 35 fits, 36 = 35 + 11..16 does not
  EXPECT_EQ(ie_pl_totals(wide, 0), 36);
}

TEST(CostTotals, FormulasAndTheCostOfGoodsWidth) {
  CostLines l{};
  l[1] = 100;
  l[2] = 1'000;
  l[4] = 50;
  l[6] = 2'000;
  for (int n = 7; n <= 18; ++n) l[n] = 10;
  l[21] = 30;
  l[23] = 40;
  EXPECT_EQ(mfg_totals(l), 0);
  EXPECT_EQ(l[3], 1'100);
  EXPECT_EQ(l[5], 1'050);
  EXPECT_EQ(l[19], 120);
  EXPECT_EQ(l[20], 3'170);
  EXPECT_EQ(l[22], 3'200);
  EXPECT_EQ(l[24], 3'160);

  CostLines ten{};
  ten[2] = kMax9 + 1;                              // fits the 11-digit lines, not the 9-digit cost
  EXPECT_EQ(mfg_totals(ten), 24);
  CostLines eleven{};
  eleven[1] = kMax11;
  eleven[2] = 1;
  EXPECT_EQ(mfg_totals(eleven), 3);
}

TEST(BalanceTotals, IncomeIntoRow22AndTheSides) {
  BalanceSheet b;
  b.assets_start[1] = 100;
  b.assets_end[1] = 150;
  b.assets_end[22] = 30;                           // 事業主貸
  b.claims_start[20] = 80;
  b.claims_end[20] = 90;
  b.claims_end[22] = 999;                          // replaced by the income
  EXPECT_EQ(bs_totals(b, 70), 0);
  EXPECT_EQ(b.assets_start[23], 100);
  EXPECT_EQ(b.assets_end[23], 180);
  EXPECT_EQ(b.claims_end[22], 70);
  EXPECT_EQ(b.claims_start[23], 80);
  EXPECT_EQ(b.claims_end[23], 160);

  BalanceSheet wide;
  wide.claims_start[1] = kMax11;
  wide.claims_start[2] = 1;
  EXPECT_EQ(bs_totals(wide, 0), 46);
  BalanceSheet assets;
  assets.assets_end[5] = -kMax11;
  assets.assets_end[6] = -1;
  EXPECT_EQ(bs_totals(assets, 0), 23);
}

}  // namespace
}  // namespace hrb::hrb150
