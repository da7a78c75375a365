#include <gtest/gtest.h>

#include "tax/HRB530/compare.h"
#include "tax/HRB530/print_record.h"
#include "tax/simplified/computation.h"

namespace hrb::hrb530 {
namespace {

constexpr std::size_t G5 = 0, G8 = 1, GK = 2, G10 = 3;

Period year(bool inclusive = false) { return {.tax_inclusive = inclusive, .period_class = 1, .from = 20240101, .to = 20241231}; }

// A signed 10-digit zoned figure as the record holds it: zone 4 on the last digit (5 negative).
std::string zoned(std::string digits, bool negative = false) {
  digits.back() = static_cast<char>((negative ? 0x50 : 0x40) | (digits.back() - '0'));
  return digits;
}

// Rows 01-09 by number.
std::int64_t row(const std::array<std::int64_t, 9>& side, int n) { return side[static_cast<std::size_t>(n - 1)]; }

TEST(Compare, TaxExclusiveSalesOfTwoClassesAgainstPurchases) {
  tax::Figures f;
  f.sales[G10][0] = 6'000'000;   // class 1: 90 %
  f.sales[G10][4] = 4'000'000;   // class 5: 50 %
  f.purchases[G10] = 5'000'000;
  const Comparison c = compare(f, year());
  ASSERT_FALSE(c.too_large);
  // Simplified: base 10,000,000, tax 780,000; class 1 has 60 % of the sales, so the general
  // formula (468,000 x 90 % + 312,000 x 50 %) = 577,200 is the deduction.
  EXPECT_EQ(row(c.simplified, 1), 10'000'000);
  EXPECT_EQ(row(c.simplified, 2), 780'000);
  EXPECT_EQ(row(c.simplified, 4), 577'200);
  EXPECT_EQ(row(c.simplified, 7), 577'200);
  EXPECT_EQ(row(c.simplified, 9), 202'800);
  // Standard: the whole input tax 390,000 deducted (ratio 100 %).
  EXPECT_EQ(row(c.standard, 1), 10'000'000);
  EXPECT_EQ(row(c.standard, 2), 780'000);
  EXPECT_EQ(row(c.standard, 4), 390'000);
  EXPECT_EQ(row(c.standard, 9), 390'000);
  EXPECT_TRUE(c.full_deduction);
  EXPECT_EQ(c.base[G10], 10'000'000);
  EXPECT_EQ(c.tax[G10], 780'000);
  EXPECT_EQ(c.base[G8], 0);
}

TEST(Compare, SeventyFivePerCentRulesApplyAtExactlySeventyFive) {
  // Table of cases: the single-class rule at 75 %, and a pair at exactly 75 % among three classes.
  struct Case {
    const char* what;
    std::array<std::int64_t, 6> sales;
    std::int64_t deduction;
  } cases[] = {
      // class 1 at 75 %: all of the 780,000 at 90 % = 702,000 beats the general 643,500
      {"one class at 75 %", {7'500'000, 0, 0, 0, 2'500'000, 0}, 702'000},
      // classes 1 and 2 together at 75 % (40 + 35) among three: class 1's tax at 90 %, the rest
      // at 80 % = 280,800 + 468,000 x 0.8 = 655,200 against the general 596,700
      {"a pair at 75 %", {4'000'000, 3'500'000, 0, 0, 2'500'000, 0}, 655'200},
  };
  for (const Case& k : cases) {
    tax::Figures f;
    for (std::size_t i = 0; i < 6; ++i) f.sales[G10][i] = k.sales[i];
    const Comparison c = compare(f, year());
    EXPECT_EQ(row(c.simplified, 4), k.deduction) << k.what;
  }
}

TEST(Compare, TaxInclusiveReturnsAndBadDebtsReachRowsThreeFiveAndSix) {
  tax::Figures f;
  f.sales[G8][0] = 1'080'000;
  f.sales[GK][1] = 2'160'000;
  f.sales[G10][2] = 3'300'000;
  f.returns[G10][2] = 110'000;
  f.purchases[G10] = 1'100'000;
  const Comparison c = compare(f, year(true));
  EXPECT_EQ(c.base[G8], 1'000'000);
  EXPECT_EQ(c.base[GK], 2'000'000);
  EXPECT_EQ(c.base[G10], 3'000'000);
  EXPECT_EQ(c.tax[G8], 63'000);
  EXPECT_EQ(row(c.simplified, 5), 7'800);   // 110,000 x 7.8 / 110
  EXPECT_EQ(row(c.standard, 5), 7'800);
  EXPECT_EQ(row(c.standard, 4), 78'000);
}

TEST(Compare, RefundAndAResultBeyondElevenDigits) {
  tax::Figures f;
  f.sales[G10][0] = 1'000'000;
  f.purchases[G10] = 3'000'000;
  Comparison c = compare(f, year());
  EXPECT_EQ(row(c.standard, 8), 156'000);   // 234,000 input tax against 78,000
  EXPECT_EQ(row(c.standard, 9), 0);
  EXPECT_EQ(row(c.simplified, 8), 0);        // deemed purchases never exceed the tax

  tax::Figures big;
  big.sales[G10][0] = 99'999'999'999;
  big.sales[G10][1] = 99'999'999'999;
  EXPECT_TRUE(compare(big, year()).too_large);
}

TEST(PrintRecord, PlacesEveryFigureWithItsSignAndMarksWhatItCannotHold) {
  Comparison c;
  for (int n = 0; n < 9; ++n) {
    c.simplified[static_cast<std::size_t>(n)] = 100 + n;
    c.standard[static_cast<std::size_t>(n)] = -(200 + n);
  }
  c.base = {1'000, 2'000, 3'000, 4'000};
  c.tax = {40, 160, 187, 312};
  const PageHead head{.company = 12, .name = std::string(50, 'A'), .start_era = "\x97\xdf\x98\x61",
                      .end_era = "\x97\xdf\x98\x61", .start = 60101, .end = 61231};
  const HRB530P::Rec rec = print_record(head, c);
  const std::string_view v = rec.view();
  ASSERT_EQ(v.size(), 326u);
  EXPECT_EQ(v.substr(0, 6), "000012");
  EXPECT_EQ(v.substr(6, 40), std::string(40, 'A'));
  EXPECT_EQ(v.substr(50, 6), "060101");
  EXPECT_EQ(v.substr(60, 6), "061231");
  EXPECT_EQ(v.substr(66, 10), zoned("0000000100"));
  // -200: the last digit in the negative zone.
  EXPECT_EQ(v.substr(76, 10), zoned("0000000200", true));
  EXPECT_EQ(v.substr(66 + 160, 10), zoned("0000000108"));
  // The rate block: 5 %, 8 % sales, 5 %, 8 % tax, reduced, 10 % sales, reduced, 10 % tax.
  EXPECT_EQ(v.substr(246, 10), zoned("0000001000"));
  EXPECT_EQ(v.substr(256, 10), zoned("0000002000"));
  EXPECT_EQ(v.substr(266, 10), zoned("0000000040"));
  EXPECT_EQ(v.substr(276, 10), zoned("0000000160"));
  EXPECT_EQ(v.substr(286, 10), zoned("0000003000"));
  EXPECT_EQ(v.substr(296, 10), zoned("0000004000"));
  EXPECT_EQ(v.substr(306, 10), zoned("0000000187"));
  EXPECT_EQ(v.substr(316, 10), zoned("0000000312"));

  // 11 digits: never printed cut to its low 10, but as the mark of its sign; the rest as before.
  c.standard[8] = 12'345'678'901;
  c.tax[3] = -12'345'678'901;
  const HRB530P::Rec wide = print_record(head, c);
  EXPECT_EQ(wide.view().substr(76 + 160, 10), std::string(10, '*'));
  EXPECT_EQ(wide.view().substr(316, 10), "-" + std::string(9, '*'));
  EXPECT_EQ(wide.view().substr(66 + 160, 10), zoned("0000000108"));
}

}  // namespace
}  // namespace hrb::hrb530
