// The settlement of the return lines and the whole-yen helpers both computations share.

#include <gtest/gtest.h>

#include <vector>

#include "runtime/decimal/decimal.h"
#include "tax/common/return_lines.h"
#include "tax/common/tax_amounts.h"

namespace hrb::tax {
namespace {

TEST(TaxAmounts, CutsAndTaxTruncateTowardZero) {
  EXPECT_EQ(cut_to(-1'234'567, 1000), -1'234'000);
  EXPECT_EQ(cut_to(1'234'567, 100), 1'234'500);
  EXPECT_EQ(cut_to(-99, 100), 0);
  EXPECT_EQ(tax_at(108'000, 630, 10800), 6'300);
  EXPECT_EQ(tax_at(-1'500, 780, 11000), -106);
  EXPECT_EQ(tax_at(1'000, 630, 0), 0);
  // 22 digits of product: basis x weighted tax over the whole tax.
  EXPECT_EQ(muldiv(99'999'999'999, 89'999'999'999, 99'999'999'999), 89'999'999'999);
}

TEST(ReturnLines, PayableOrRefundAgainstTheInterimPayments) {
  struct Case {
    std::int64_t l9, l10, l20, l21;
    std::int64_t l11, l12, l22, l23, l26;
  };
  for (const Case& c : std::vector<Case>{
           {1'234'500, 500'000, 348'100, 0, 734'500, 0, 348'100, 0, 1'082'600},
           {0, 50'000, 0, 14'000, 0, 50'000, 0, 14'000, -64'000},
           {70'000, 70'000, 19'700, 19'700, 0, 0, 0, 0, 0},
       }) {
    ReturnLines l;
    l[9] = c.l9;
    l[10] = c.l10;
    l[20] = c.l20;
    l[21] = c.l21;
    l[13] = l[14] = l[24] = l[25] = 7;   // left from an amended return of the period
    settle_return_lines(l, false);
    EXPECT_EQ(l[11], c.l11);
    EXPECT_EQ(l[12], c.l12);
    EXPECT_EQ(l[22], c.l22);
    EXPECT_EQ(l[23], c.l23);
    EXPECT_EQ(l[26], c.l26);
    EXPECT_EQ(l[13] + l[14] + l[24] + l[25], 0);
  }
}

TEST(TaxAmounts, LocalSharesAndProratedBounds) {
  EXPECT_EQ(local_tax(1'000, 6'300, 0), 250 + 1'700);
  EXPECT_EQ(local_tax(99, 630, 0), 24 + 170);
  EXPECT_EQ(local_tax(0, 0, 2'000), 564);   // 564.1... truncated
  EXPECT_EQ(local_tax(-10'001, 0, 0), -2'500);
  EXPECT_EQ(prorated(50'000'000, 12), 50'000'000);
  EXPECT_EQ(prorated(50'000'000, 7), 29'166'000);
  EXPECT_EQ(prorated(20'000'000, 11), 18'333'000);
  EXPECT_EQ(prorated(30'000'000, 0), 0);
}

TEST(TaxAmounts, ElevenDigitsFit) {
  EXPECT_TRUE(fits11(kMax11));
  EXPECT_TRUE(fits11(-kMax11));
  EXPECT_FALSE(fits11(kMax11 + 1));
}

// Lines 8/9, 17/18 and 19/20 from the net tax and the local tax, the cuts only where they belong.
TEST(ReturnLines, NetTaxAndLocalTaxLines) {
  struct Case {
    std::int64_t net, local, interim;
    std::int64_t l8, l9, l11, l12, l17, l18, l19, l20, l26;
  };
  for (const Case& c : std::vector<Case>{
           {-12'345, 0, 0, 12'345, 0, 0, 0, 12'345, 0, 0, 0, -12'345},
           {123'456, 34'820, 50'000, 0, 123'400, 73'400, 0, 0, 123'400, 0, 34'800, 108'200},
           {123'456, 0, 500'000, 0, 123'400, 0, 376'600, 0, 123'400, 0, 0, -376'600},
           {0, -1'410, 0, 0, 0, 0, 0, 0, 0, 1'410, 0, -1'410},
       }) {
    ReturnLines l;
    l[10] = c.interim;
    net_tax_lines(l, c.net, c.local, false);
    EXPECT_EQ(l[8], c.l8) << c.net;
    EXPECT_EQ(l[9], c.l9) << c.net;
    EXPECT_EQ(l[11], c.l11) << c.net;
    EXPECT_EQ(l[12], c.l12) << c.net;
    EXPECT_EQ(l[17], c.l17) << c.net;
    EXPECT_EQ(l[18], c.l18) << c.net;
    EXPECT_EQ(l[19], c.l19) << c.net;
    EXPECT_EQ(l[20], c.l20) << c.net;
    EXPECT_EQ(l[26], c.l26) << c.net;
  }
}

TEST(ReturnLines, RefundsOfLines8And19CountAgainstTheTotal) {
  ReturnLines l;
  l[8] = 100'000;
  l[19] = 28'205;
  settle_return_lines(l, false);
  EXPECT_EQ(l[26], -128'205);
}

TEST(ReturnLines, AmendedReturnTotalsTheTwoDifferences) {
  ReturnLines l;
  l[9] = 900'000;
  l[13] = 800'000;
  l[14] = 50'000;
  l[24] = 200'000;
  l[25] = 14'100;
  settle_return_lines(l, true);
  EXPECT_EQ(l[26], 64'100);
  EXPECT_EQ(l[11], 900'000);
  EXPECT_EQ(l[13], 800'000);
  EXPECT_EQ(l[24], 200'000);
}

// A return is amended when one of lines 13, 14, 24 and 25 holds an amount, of either sign; no
// other line makes it one.
TEST(ReturnLines, AmendedByAnyOfItsFourLines) {
  ReturnLines none;
  for (int n = 1; n <= 27; ++n)
    if (n != 13 && n != 14 && n != 24 && n != 25) none[n] = 1'000;
  EXPECT_FALSE(amended(none));
  for (int n : {13, 14, 24, 25})
    for (std::int64_t v : {1, -100}) {
      ReturnLines l = none;
      l[n] = v;
      EXPECT_TRUE(amended(l)) << n << " " << v;
    }
}

}  // namespace
}  // namespace hrb::tax
