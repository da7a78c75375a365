// The simplified-taxation return computation, step by step with figures worked out by hand,
// then over the work area: layout, the first step's clearing, repeatability, overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"

namespace hrb::tax::simplified {
namespace {

using W = HRB580_WORK_COMMON_AREA;

// Rates and divisors are both in hundredths, with the groups in the order 4.00, 6.30, 6.24 and
// 7.80 per cent. Books with tax divide by 100 plus the full rate (105.00 for 4.00), books without
// tax by 100.00.
Calc make(bool inclusive) {
  Calc c;
  c.in.rate = {400, 630, 624, 780};
  c.in.divisor = inclusive ? std::array<std::int64_t, 4>{10500, 10800, 10800, 11000}
                           : std::array<std::int64_t, 4>{10000, 10000, 10000, 10000};
  c.in.tax_inclusive = inclusive;
  return c;
}

// ---- step 2: tax base and class tables

TEST(SimplifiedTaxBase, BaseByRateAndClassSalesAndTax) {
  // g counts groups from 0, k classes from 1. taika is the amount without tax before returns, base
  // the same cut to thousands; uri and zei are the class's sales and tax after returns.
  struct Case {
    bool inclusive;
    int g, k;
    std::int64_t sales, returns;
    std::int64_t taika, base, uri, zei;
  };
  // The tax lines and the deemed-purchase tables order their columns differently, hence two maps
  // from group to column.
  constexpr int kCol[4] = {R4, R63, R624, R78};
  constexpr int kDcol[4] = {D4, D63, D624, D78};
  // 1,000,000 with tax / 1.08 = 925,925 and the base drops to 925,000, but the tax is 1,000,000 x
  // 6.30 / 108.00 = 58,333, not taken from the base. Sales and returns are cut apart before the
  // subtraction: 100 and 10 without tax become 108 and 10 and bear 6 and 0. Negative amounts are
  // cut towards zero.
  for (const Case& t : std::vector<Case>{
           {true, 1, 1, 1'000'000, 0, 925'925, 925'000, 925'925, 58'333},
           {false, 1, 1, 1'001, 0, 1'001, 1'000, 1'001, 63},      // 1,081 x 6.30 / 108.00
           {false, 1, 1, 100, 10, 100, 0, 90, 6},                  // 6 on 108, 0 on 10
           {true, 1, 1, 0, 1'080, 0, 0, -1'000, -63},
           {false, 3, 4, -1'234'567, 0, -1'234'567, -1'234'000, -1'234'567, -96'296},
       }) {
    Calc c = make(t.inclusive);
    c.in.sales[static_cast<std::size_t>(t.g)][static_cast<std::size_t>(t.k - 1)] = t.sales;
    c.in.returns[static_cast<std::size_t>(t.g)][static_cast<std::size_t>(t.k - 1)] = t.returns;
    calc_kzhj_uri(c);
    const auto col = static_cast<std::size_t>(kCol[t.g]), d = static_cast<std::size_t>(kDcol[t.g]);
    SCOPED_TRACE(t.sales);
    EXPECT_EQ(c.taika[col], t.taika);
    EXPECT_EQ(c.taika[RGK], t.taika);
    EXPECT_EQ(c.kzhj[col], t.base);
    EXPECT_EQ(c.kzhj[RGK], t.base);
    EXPECT_EQ(c.urigk[static_cast<std::size_t>(t.g)], t.base);
    for (std::size_t e : {std::size_t{0}, static_cast<std::size_t>(t.k)}) {
      EXPECT_EQ(c.f5_uri[e][d], t.uri);
      EXPECT_EQ(c.f5_uri[e][DGK], t.uri);
      EXPECT_EQ(c.f5_zei[e][d], t.zei);
      EXPECT_EQ(c.f5_zei[e][DGK], t.zei);
    }
  }
}

TEST(SimplifiedTaxBase, SubtotalsAndTotalsAcrossRatesAndClasses) {
  Calc c = make(true);
  c.in.sales[0][2] = 10'500;   // 5 %, class 3
  c.in.sales[3][5] = 11'000;   // 10 %, class 6
  calc_kzhj_uri(c);
  // Here the old-rate subtotal comes third, after its two rates; in the f5 tables it comes first
  // and the 4.00 column third. The total adds the subtotal but not its parts again: 10,000 +
  // 10,000 = 20,000.
  EXPECT_EQ(c.taika, (Line6{10'000, 0, 10'000, 0, 10'000, 20'000}));
  EXPECT_EQ(c.kzhj, (Line6{10'000, 0, 10'000, 0, 10'000, 20'000}));
  EXPECT_EQ(c.f5_zei[3], (Line6{400, 0, 400, 0, 0, 400}));
  EXPECT_EQ(c.f5_zei[6], (Line6{0, 0, 0, 0, 780, 780}));
  EXPECT_EQ(c.f5_zei[0], (Line6{400, 0, 400, 0, 780, 1'180}));
  EXPECT_EQ(c.f5_uri[0], (Line6{10'000, 0, 10'000, 0, 10'000, 20'000}));
}

// A divisor other than the usual one of its books and group takes the same formulas as the
// usual ones (which are computed apart, as constants): books with tax over 108.00 at 10 %, books
// without tax over 105.00 at 5 %, a zero amount among them.
TEST(SimplifiedTaxBase, AnOtherDivisorTakesTheSameFormulas) {
  Calc c = make(true);
  c.in.divisor[3] = 10'800;
  c.in.sales[3][1] = 108'000;
  c.in.returns[3][0] = 5'400;
  c.in.recoveries[3] = 21'600;
  c.in.bad_debts[3] = 10'800;
  calc_kzhj_uri(c);
  calc_szei_henkan(c);
  calc_kaisyu_zei(c);
  calc_kasi_zei(c);
  EXPECT_EQ(c.taika[R78], 100'000);
  EXPECT_EQ(c.f5_uri[2][D78], 100'000);
  EXPECT_EQ(c.f5_zei[2][D78], 7'800);     // 108,000 x 7.80 / 108.00
  EXPECT_EQ(c.f5_uri[1][D78], -5'000);
  EXPECT_EQ(c.f5_zei[1][D78], -390);
  EXPECT_EQ(c.f5_zei[0][D78], 7'410);
  EXPECT_EQ(c.henkan_zei[R78], 390);
  EXPECT_EQ(c.kaisyu_zei[R78], 1'560);
  EXPECT_EQ(c.kasi_zei[R78], 780);        // 10,000 without tax, then 7.8 %

  Calc e = make(false);
  e.in.divisor[0] = 10'500;
  e.in.sales[0][0] = 105'000;
  calc_kzhj_uri(e);
  EXPECT_EQ(e.taika[R4], 100'000);
  EXPECT_EQ(e.f5_uri[1][D4], 100'000);
  EXPECT_EQ(e.f5_zei[1][D4], 3'818);      // 105,000 grossed up by 105/105, x 4.00 / 110.00
  EXPECT_EQ(e.f5_zei[2][D4], 0);
}

// ---- steps 3 and 4: tax on the base, on returns, on recoveries

TEST(SimplifiedTax, OnTheBaseReturnsAndRecoveries) {
  Calc c = make(true);
  // The base is set by hand, so calc_kzhj_uri is not needed: calc_szei_henkan takes it from urigk.
  // The third group shows the cut: 1,234,000 x 6.24 % = 77,001.6 gives 77,001.
  c.urigk = {5'000'000, 5'000'000, 1'234'000, 5'000'000};
  c.in.returns[1][0] = 108'000;
  c.in.returns[2][3] = 108'000;
  c.in.returns[0][5] = 105'000;
  c.in.returns[3] = {1'000, -1'000, 500, 0, 0, -2'000};   // summed first: -1,500
  c.in.recoveries = {14, 54'000, 69, 33'333};
  calc_szei_henkan(c);
  calc_kaisyu_zei(c);
  EXPECT_EQ(c.szei, (Line6{200'000, 315'000, 515'000, 77'001, 390'000, 982'001}));
  EXPECT_EQ(c.henkan_zei, (Line6{4'000, 6'300, 10'300, 6'240, -106, 16'434}));
  EXPECT_EQ(c.kaisyu_zei, (Line6{0, 3'150, 3'150, 3, 2'363, 5'516}));

  Calc x = make(false);
  x.in.returns[1][2] = 100'000;
  x.in.recoveries[3] = 15;
  calc_szei_henkan(x);
  calc_kaisyu_zei(x);
  EXPECT_EQ(x.henkan_zei[R63], 6'300);
  EXPECT_EQ(x.kaisyu_zei[R78], 1);
}

TEST(SimplifiedTax, BadDebtsAreCutTwiceRecoveriesOnce) {
  struct Case {
    bool inclusive;
    std::array<std::int64_t, 4> bad;
    Line6 tax;
  };
  // Bad debts are first brought to the amount without tax and cut, then taxed and cut again: 1,715
  // / 1.08 = 1,587, x 6.30 % = 99. One step, as for recoveries, would give 1,715 x 6.30 / 108.00 =
  // 100.
  for (const Case& t : std::vector<Case>{
           {true, {105'000, 108'000, 108'000, 110'000}, {4'000, 6'300, 10'300, 6'240, 7'800, 24'340}},
           {true, {1'049, 1'079, 1'079, 1'099}, {39, 62, 101, 62, 77, 240}},
           {true, {0, 1'715, 0, 0}, {0, 99, 99, 0, 0, 99}},      // not 100
           {true, {0, 69, 0, 0}, {0, 3, 3, 0, 0, 3}},            // a recovery of 69 gives 4
           {false, {105'000, 108'000, 108'000, 110'000}, {4'200, 6'804, 11'004, 6'739, 8'580, 26'323}},
           {true, {-105'000, 0, 0, 0}, {-4'000, 0, -4'000, 0, 0, -4'000}},
       }) {
    Calc c = make(t.inclusive);
    c.in.bad_debts = t.bad;
    calc_kasi_zei(c);
    EXPECT_EQ(c.kasi_zei, t.tax) << t.bad[1];
  }
}

// ---- step 5: the deemed-purchase basis

TEST(SimplifiedBasis, TaxPlusRecoveriesLessReturnsInTheDeemedOrder) {
  Calc c;
  c.szei = {4'000, 63'000, 67'000, 10'000, 1'000'000, 1'077'000};
  c.kaisyu_zei = {0, 0, 0, 0, 20'000, 20'000};
  c.henkan_zei = {0, 0, 0, 15'000, 50'000, 65'000};
  calc_f5_kiso(c);
  // The basis is tax plus recoveries less returns: 1,000,000 + 20,000 - 50,000 = 970,000, and it
  // may fall below zero. The 4,000 of the 4.00 column shows only inside the 67,000 subtotal; its
  // own column stays zero.
  EXPECT_EQ(c.f5_szei, (Line6{67'000, 63'000, 0, 10'000, 1'000'000, 1'077'000}));
  EXPECT_EQ(c.f5_kiso, (Line6{67'000, 63'000, 0, -5'000, 970'000, 1'032'000}));
}

// ---- step 6: the deemed-purchase deduction

// A Calc for step 6: total sales per class (in the 7.8 % column unless told), the class taxes of
// one column and the basis of that column, the basis total the same unless given.
struct Deemed6 {
  Calc c;
  Deemed6(std::array<std::int64_t, 6> sales, std::array<std::int64_t, 6> tax, std::int64_t basis, int col = D78) {
    const auto d = static_cast<std::size_t>(col);
    for (std::size_t k = 1; k <= 6; ++k) {
      // The total column is filled whatever col is, because the class count and the 75 per cent
      // tests go by total sales.
      c.f5_uri[k][D78] = c.f5_uri[k][DGK] = sales[k - 1];
      c.f5_zei[k][d] = tax[k - 1];
      c.f5_zei[0][d] += tax[k - 1];
    }
    c.f5_kiso[d] = basis;
    c.f5_kiso[DGK] = basis;
  }
};

TEST(SimplifiedDeemed, SingleBusinessTakesItsRatioOnEveryColumnWithABasis) {
  Deemed6 a({0, 5'000'000, 0, 0, 0, 0}, {}, 1'000'000);
  calc_minasi_siire(a.c);
  // With sales in one class alone its ratio is applied to the basis, here class 2's 80 %. Only
  // f5_sengyo is filled, and its total column stays 0.
  EXPECT_EQ(a.c.f5_sengyo, (Line6{0, 0, 0, 0, 800'000, 0}));
  for (const Line6& e : a.c.f5_siki) EXPECT_EQ(e, Line6{});

  for (auto [k, want] : std::vector<std::pair<int, std::int64_t>>{{1, 899}, {6, 399}}) {
    std::array<std::int64_t, 6> s{};
    s[static_cast<std::size_t>(k - 1)] = 100;
    Deemed6 b(s, {}, 999);
    calc_minasi_siire(b.c);
    EXPECT_EQ(b.c.f5_sengyo[D78], want);
  }
  // Sales only at 7.8 %, a basis at 6.24 % and 6.3 % too (returns, a recovery of an older
  // rate): those columns take the class's ratio as well.
  Deemed6 m({100, 0, 0, 0, 0, 0}, {}, 1'000);
  m.c.f5_kiso[D624] = 500;
  m.c.f5_kiso[D63] = m.c.f5_kiso[DKYU] = 10;
  m.c.f5_kiso[DGK] = 1'510;
  calc_minasi_siire(m.c);
  EXPECT_EQ(m.c.f5_sengyo, (Line6{9, 9, 0, 450, 900, 0}));
}

TEST(SimplifiedDeemed, GeneralFormulaWeighsTheClassTaxes) {
  struct Case {
    std::int64_t t1, t2, basis, want;
  };
  // The weighted class taxes are added first and cut once: 3 x 0.9 + 7 x 0.8 = 8.3 becomes 8, and
  // 1,001 x 8 / 10 = 800. Cutting each product first would leave 2 + 5 = 7 and give 700.
  for (const Case& t : std::vector<Case>{{234'000, 546'000, 780'000, 647'400}, {1, 1, 1'000, 500}, {3, 7, 1'001, 800}}) {
    Deemed6 d({100, 100, 0, 0, 0, 0}, {t.t1, t.t2, 0, 0, 0, 0}, t.basis);
    calc_minasi_siire(d.c);
    EXPECT_EQ(d.c.f5_siki[0][D78], t.want);
    EXPECT_EQ(d.c.f5_siki[0][DGK], t.want);
    EXPECT_EQ(d.c.f5_sengyo, Line6{});
  }
  // Negative sales make a class count too. The taxes cancel to 0, the formula's divisor, so the
  // result must be 0 without dividing.
  Deemed6 z({100, -100, 0, 0, 0, 0}, {5, -5, 0, 0, 0, 0}, 1'000);   // count 2, tax total zero
  calc_minasi_siire(z.c);
  EXPECT_EQ(z.c.class_count, 2);
  EXPECT_EQ(z.c.f5_siki[0][D78], 0);
  EXPECT_EQ(z.c.f5_sengyo, Line6{});
}

TEST(SimplifiedDeemed, SeventyFivePerCentRulesAndTheChosenAmount) {
  struct Case {
    std::array<std::int64_t, 6> sales, tax;
    std::int64_t basis;
    // Entries count from 1, f5_siki from 0: entry 1 is the general formula, 2 the one-class rule,
    // 3 to 17 the pairs and 18 the chosen amount.
    std::int64_t general, one, chosen;
    std::vector<std::pair<int, std::int64_t>> pairs;   // entry (3-17), amount; the others zero
  };
  // A class with 75 % of the sales lends its ratio to the whole basis: 75 of 100 gives 900, 7,499
  // of 10,000 gives 0. A pair reaching 75 % takes the higher ratio for its own class and the lower
  // for the rest: with 50, 30 and 20, classes 1 and 2 give 50 x 0.9 + 50 x 0.8 = 85, hence 850
  // against the general 830. In the last row class 1 has 80 of a total of 60 and passes.
  for (const Case& t : std::vector<Case>{
           {{75, 25}, {75, 25}, 1'000, 870, 900, 900, {{3, 870}}},
           {{7'499, 2'501}, {7'499, 2'501}, 1'000, 874, 0, 874, {{3, 874}}},
           {{50, 30, 20}, {50, 30, 20}, 1'000, 830, 0, 850, {{3, 850}}},
           {{10, 10, 80}, {1, 1, 8}, 1'000, 700, 700, 700, {{4, 700}, {8, 700}}},
           {{80, 0, 20}, {8, 0, 2}, 1'000, 800, 900, 900, {{4, 800}}},
           {{80, -20}, {8, -2}, 1'000, 833, 900, 900, {{3, 833}}},
       }) {
    Deemed6 d(t.sales, t.tax, t.basis);
    calc_minasi_siire(d.c);
    SCOPED_TRACE(t.sales[0]);
    EXPECT_EQ(d.c.f5_siki[0][D78], t.general);
    EXPECT_EQ(d.c.f5_siki[1][D78], t.one);
    EXPECT_EQ(d.c.f5_siki[17][D78], t.chosen);
    EXPECT_EQ(d.c.f5_siki[17][DGK], t.chosen);
    std::array<std::int64_t, 18> want{};
    for (auto [e, v] : t.pairs) want[static_cast<std::size_t>(e - 1)] = v;
    for (std::size_t e = 2; e < 17; ++e) EXPECT_EQ(d.c.f5_siki[e][D78], want[e]) << "entry " << e + 1;
  }
}

TEST(SimplifiedDeemed, EachPairHasItsEntry) {
  for (std::size_t p = 0; p < kPairs.size(); ++p) {
    std::array<std::int64_t, 6> s{}, t{};
    // With half the sales each, neither class reaches 75 % alone and other pairs hold at most 50
    // %, so just one pair entry is filled. Its index is p + 2 because two entries come before the
    // pairs.
    s[static_cast<std::size_t>(kPairs[p][0] - 1)] = s[static_cast<std::size_t>(kPairs[p][1] - 1)] = 50;
    t = s;
    Deemed6 d(s, t, 1'000);
    calc_minasi_siire(d.c);
    for (std::size_t e = 2; e < 17; ++e) EXPECT_EQ(d.c.f5_siki[e][D78] != 0, e == p + 2) << p << " " << e;
  }
}

TEST(SimplifiedDeemed, OneComputationForThePeriodNotTheBestOfEachColumn) {
  // Classes 1, 2, 3 and 6 with 10, 10, 70 and 10: pairs (1,3), (2,3) and (3,6) qualify.  At
  // 6.24 % the pair (1,3) gives 800 and (2,3) 700; at 7.8 % (1,3) 700 and (2,3) 750.
  Calc c;
  const std::array<std::int64_t, 7> sales{0, 10, 10, 70, 0, 0, 10};
  for (std::size_t k = 1; k <= 6; ++k) c.f5_uri[k][D78] = c.f5_uri[k][DGK] = sales[k];
  c.f5_zei[1][D624] = c.f5_zei[6][D624] = 10;
  c.f5_zei[2][D78] = c.f5_zei[6][D78] = 10;
  c.f5_zei[0][D624] = c.f5_zei[0][D78] = 20;
  c.f5_kiso[D624] = c.f5_kiso[D78] = 1'000;
  c.f5_kiso[DGK] = 2'000;
  calc_minasi_siire(c);
  EXPECT_EQ(c.f5_siki[3], (Line6{0, 0, 0, 800, 700, 1'500}));   // entry 4: classes 1 and 3
  EXPECT_EQ(c.f5_siki[7], (Line6{0, 0, 0, 700, 750, 1'450}));   // entry 8: classes 2 and 3
  // Taking the better pair in each column would give 800 + 750 = 1,550. One computation holds for
  // the whole period, so the totals decide: 1,500 beats 1,450, and 700 is used at 7.8 % although
  // 750 was there.
  EXPECT_EQ(c.f5_siki[17], c.f5_siki[3]);
  calc_kojo_sasi(c);
  EXPECT_EQ(c.kojo_siire, (Line5{0, 0, 800, 700, 1'500}));
}

TEST(SimplifiedDeemed, TheOneClassTotalIsTakenFromTheBasisTotal) {
  Calc c;
  c.f5_uri[1][DGK] = 90;
  c.f5_uri[2][DGK] = 10;
  for (int col : {DKYU, D624, D78}) {
    const auto d = static_cast<std::size_t>(col);
    c.f5_zei[1][d] = 9;
    c.f5_zei[2][d] = 1;
    c.f5_zei[0][d] = 10;
    c.f5_kiso[d] = 5;
  }
  c.f5_kiso[DGK] = 15;
  calc_minasi_siire(c);
  // Each column cuts 5 x 0.9 = 4.5 to 4, while the total is cut from its own basis, 15 x 0.9 =
  // 13.5 to 13, and is not the columns' sum of 12. The general formula does add its columns, so it
  // loses by 1.
  EXPECT_EQ(c.f5_siki[1], (Line6{4, 0, 0, 4, 4, 13}));
  EXPECT_EQ(c.f5_siki[0][DGK], 12);
  EXPECT_EQ(c.f5_siki[17], c.f5_siki[1]);
  calc_kojo_sasi(c);
  EXPECT_EQ(c.kojo_siire[FGK], 13);   // line 4 is the chosen computation's total
}

TEST(SimplifiedDeemed, NoDeemedPurchaseOnABasisOfZeroOrBelow) {
  // By their sales the pair of classes 1 and 2 here, and class 1 alone below, would earn a ratio,
  // but a basis below zero yields 0 and not a negative deduction.
  Deemed6 three({50, 30, 20}, {50, 30, 20}, -1'000);
  calc_minasi_siire(three.c);
  for (const Line6& e : three.c.f5_siki) EXPECT_EQ(e, Line6{});
  Deemed6 one({100}, {}, -999);
  calc_minasi_siire(one.c);
  EXPECT_EQ(one.c.f5_sengyo, Line6{});
}

// ---- step 7: deduction, refund and net tax

TEST(SimplifiedNetTax, RefundOrNetTaxByColumnTheTotalShowsTheBalance) {
  Calc c;
  // A class count of 1 makes calc_kojo_sasi read f5_sengyo in place of the chosen entry of
  // f5_siki. The total column given is 0, so the 712,000 has to come from adding the columns.
  c.class_count = 1;
  c.f5_sengyo = {0, 0, 0, 10'000, 702'000, 0};
  c.szei = {0, 0, 0, 0, 780'000, 780'000};
  calc_kojo_sasi(c);
  EXPECT_EQ(c.kojo_siire, (Line5{0, 0, 10'000, 702'000, 712'000}));
  // At 6.24 % a deduction of 10,000 meets no tax and is refunded; at 7.8 % 78,000 is left to pay.
  // The total shows only the balance, 78,000 - 10,000 = 68,000.
  EXPECT_EQ(c.kanpu_zei, (Line5{0, 0, 10'000, 0, 0}));
  EXPECT_EQ(c.sasi_zei, (Line5{0, 0, 0, 78'000, 68'000}));
  EXPECT_EQ(c.gk_sasi_zei_gk, 68'000);

  Calc k;
  k.class_count = 1;
  k.f5_sengyo = {100'000, 63'000, 0, 20'000, 30'000, 0};
  k.szei = {0, 0, 88'000, 20'000, 30'000, 138'000};
  // Returns are deducted along with the deemed purchases: 88,000 - 100,000 - 30,000 = -42,000,
  // positive as a refund in kanpu_zei but signed in gk_sasi_zei_kyu.
  k.henkan_zei[RKYU] = 30'000;
  calc_kojo_sasi(k);
  EXPECT_EQ(k.kojo_siire[FGK], 150'000);   // the 6.3 % column is inside the subtotal
  EXPECT_EQ(k.kanpu_zei[FKYU], 42'000);
  EXPECT_EQ(k.sasi_zei[FKYU], 0);
  EXPECT_EQ(k.gk_sasi_zei_kyu, -42'000);
  EXPECT_EQ(k.kanpu_zei[F624] + k.sasi_zei[F624], 0);   // deduction equal to the tax
}

// ---- step 8: appended table 3

TEST(SimplifiedTable3, LimitsIndicatorAndDeduction) {
  struct Case {
    std::int64_t from, to, sales, net_kyu, net63;
    int flg;
    std::array<std::int64_t, 6> wk1, wk2;   // in their stored orders
    int tuki1, tuki2;
  };
  // A full year's limits are 20, 30 and 50 million, scaled by whole months and cut to thousands:
  // 15 January to 31 December counts 11 months, so 20,000,000 x 11 / 12 = 18,333,000. Flag 2 means
  // sales below the last limit, 1 sales that reach it. Flag 0 comes with a period across 1 April
  // 2014, split into months before and from that day, and also when there is no old-rate net tax.
  // Starting on 1 April or ending on 31 March is not across.
  for (const Case& t : std::vector<Case>{
           {20150101, 20151231, 16'000'000, 1, 0, 2, {0, 0, 0, 16'000'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}, 0, 0},
           {20150101, 20151231, 50'000'000, 1, 0, 1, {0, 0, 0, 50'000'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}, 0, 0},
           {20150401, 20150930, 0, 1, 0, 2, {}, {0, 0, 0, 10'000'000, 15'000'000, 25'000'000}, 0, 0},
           {20150115, 20151231, 0, 1, 0, 2, {}, {0, 0, 0, 18'333'000, 27'500'000, 45'833'000}, 0, 0},
           {20150101, 20150731, 0, 1, 0, 2, {}, {0, 0, 0, 11'666'000, 17'500'000, 29'166'000}, 0, 0},
           {20130101, 20141231, 16'000'000, 1'000'000, 500'000, 0,
            {1'000'000, 100'000, 900'000, 60'000'000, 1'000'000, 100'000},
            {500'000, 0, 500'000, 40'000'000, 60'000'000, 100'000'000}, 15, 9},
           {20130701, 20140630, 16'000'000, 1'000'000, 500'050, 0,
            {1'000'000, 0, 1'000'000, 30'000'000, 1'000'000, 0},
            {500'050, 0, 500'000, 20'000'000, 30'000'000, 50'000'000}, 9, 3},
           {20140401, 20150331, 0, 1, 0, 2, {}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}, 0, 0},
           {20130401, 20140331, 0, 1, 0, 2, {}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}, 0, 0},
           {0, 0, 0, 0, 0, 0, {}, {}, 0, 0},   // no old-rate net tax
       }) {
    Calc c;
    c.in.period_from = t.from;
    c.in.period_to = t.to;
    c.f5_uri[0][DKYU] = t.sales;
    c.gk_sasi_zei_kyu = t.net_kyu;
    c.sasi_zei[F63] = t.net63;
    calc_genkai(c);
    SCOPED_TRACE(t.from);
    EXPECT_EQ(c.genkai_flg, t.flg);
    EXPECT_EQ(c.genkai_wk1, t.wk1);
    EXPECT_EQ(c.genkai_wk2, t.wk2);
    EXPECT_EQ(c.genkai_tuki1, t.tuki1);
    EXPECT_EQ(c.genkai_tuki2, t.tuki2);
  }
}

TEST(SimplifiedTable3, EndingOnTheDayOfTheChangeHoldsIt) {
  Calc c;
  // The same year one day earlier, 1 April 2013 to 31 March 2014, gets flag 2 in the table above,
  // so the end date must be compared with the day of the change included.
  c.in.period_from = 20130402;
  c.in.period_to = 20140401;
  c.gk_sasi_zei_kyu = 1'000;
  calc_genkai(c);
  EXPECT_EQ(c.genkai_flg, 0);
  EXPECT_EQ(c.genkai_wk1[G_ZEI], 1'000);
}

// ---- step 9: the return lines

TEST(SimplifiedReturnLines, NetTaxInterimPaymentsAndLocalTax) {
  Calc c;
  c.gk_sasi_zei_gk = -123'456;
  c.kanpu_zei[FGK] = 123'456;
  c.stored[10] = 50'000;
  calc_snk(c);
  EXPECT_EQ(c.snk[8], 123'456);
  EXPECT_EQ(c.snk[9], 0);
  EXPECT_EQ(c.snk[11], 0);
  EXPECT_EQ(c.snk[12], 50'000);
  EXPECT_EQ(c.snk[17], 123'456);

  // Local tax is 22/78 of the net tax, and new_local_cut decides which: 1,234,500, already cut to
  // hundreds, gives 348,192 and so 348,100; the uncut 1,234,567 gives 348,211 and so 348,200.
  for (auto [cut, line20, line26] : std::vector<std::array<std::int64_t, 3>>{{1, 348'100, 1'582'600}, {0, 348'200, 1'582'700}}) {
    Calc n;
    n.in.new_local_cut = cut == 1;
    n.sasi_zei[F78] = n.sasi_zei[FGK] = n.gk_sasi_zei_gk = 1'234'567;
    calc_snk(n);
    EXPECT_EQ(n.snk[9], 1'234'500);
    EXPECT_EQ(n.snk[18], 1'234'500);
    EXPECT_EQ(n.snk[20], line20);
    EXPECT_EQ(n.snk[26], line26);
  }

  Calc old;
  old.in.new_local_cut = true;
  // The 4 % part is the old-rate subtotal less the 6.3 % part, 1,030,000 - 630,000 = 400,000. It
  // bears 25/100, or 100,000, and the 630,000 bears 17/63, or 170,000.
  old.sasi_zei[F63] = 630'000;
  old.sasi_zei[FKYU] = old.sasi_zei[FGK] = old.gk_sasi_zei_gk = 1'030'000;
  calc_snk(old);
  EXPECT_EQ(old.snk[20], 270'000);

  Calc r;
  r.kanpu_zei[F78] = r.kanpu_zei[FGK] = 100'000;
  r.gk_sasi_zei_gk = -100'000;
  calc_snk(r);
  EXPECT_EQ(r.snk[19], 28'205);
  EXPECT_EQ(r.snk[20], 0);
  EXPECT_EQ(r.snk[17], 100'000);
  EXPECT_EQ(r.snk[26], -128'205);
}

TEST(SimplifiedReturnLines, AmendedLinesKeptOnlyOnAnAmendedReturn) {
  for (bool amended : {true, false}) {
    Calc c;
    c.in.amended = amended;
    c.stored[13] = 900'000;
    c.stored[14] = 50'000;
    c.stored[24] = 250'000;
    c.stored[25] = 14'100;
    c.gk_sasi_zei_gk = c.sasi_zei[FGK] = 300'000;
    calc_snk(c);
    EXPECT_EQ(c.snk[26], amended ? 64'100 : c.snk[11] + c.snk[22]);
    EXPECT_EQ(c.snk[14], amended ? 50'000 : 0);
    EXPECT_EQ(c.snk[24], amended ? 250'000 : 0);
  }
}

// ---- over the work area

W::Rec area(bool inclusive) {
  W::Rec w;
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    w.set(W::RSTX_KOKUZEIRITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::RSTX_KANSANRITU.at(g), Decimal::from_scaled(inclusive ? std::array{10500, 10800, 10800, 11000}[static_cast<std::size_t>(g - 1)] : 10000, 2));
  }
  w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{inclusive ? 2 : 1});
  w.set(W::RSTX_SNK_KB, std::int64_t{1});
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
  return w;
}

TEST(SimplifiedArea, LayoutOffsets) {
  EXPECT_EQ(W::WK_SZEI.at(4).off, 1450u);
  EXPECT_EQ(W::WK_KOJO_SIIRE.at(2).off, 1510u);
  EXPECT_EQ(W::RSTX_UKBN5P.at(3).off, 614u);
  EXPECT_EQ(W::RSTX_UKBN6P.at(3).off, 798u);
  EXPECT_EQ(W::RSTX_SNK.at(10).off, 88u);
  EXPECT_EQ(W::RSTX_SNK.at(16).off, 124u);
  EXPECT_EQ(W::RSTX_SNK.at(21).off, 154u);
  EXPECT_EQ(W::WK_URIGK_4P.off, 1264u);
  // An amount of eleven digits packs into six bytes, so the last of the 18 x 6 amounts ends at its
  // offset plus 6.
  EXPECT_EQ(W::WK_F5_SIKI_TBL.at(18 * 6).off + 6, 3040u);
  EXPECT_EQ(W::WK_GENKAI_WK2.at(6).off + 6, W::WK_SNK.off);
  EXPECT_EQ(W::WK_SNK.at(27).off, 3273u);
}

TEST(SimplifiedArea, OneClassTaxExclusiveWithARecoveryOfAnOlderRate) {
  W::Rec w = area(false);
  w.set(W::RSTX_URIKZ6P.at(2), std::int64_t{10'000'000});   // class 2 at 10 %
  w.set(W::RSTX_KAISYU4P, std::int64_t{108'000});           // recovered, 8 %
  w.set(W::RSTX_SNK.at(10), std::int64_t{100'000});
  w.set(W::RSTX_SNK.at(5), std::int64_t{777});              // not an entered line
  ASSERT_TRUE(compute_return(w));
  // Deductions are 80 % of 780,000 and of 6,804, cut apart: 624,000 + 5,443 = 629,443. The net tax
  // 786,804 - 629,443 = 157,361 is cut to 157,300. Local tax is 17/63 of the old-rate 1,361 (367)
  // plus 22/78 of 156,000 (44,000), cut to 44,300.
  const std::vector<std::int64_t> want{10'000'000, 780'000, 6'804, 629'443, 0, 0, 629'443, 0, 157'300, 100'000,
                                       57'300, 0, 0, 0, 10'000'000, 0, 0, 157'300, 0, 44'300,
                                       0, 44'300, 0, 0, 0, 101'600};
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(w.get_int(W::WK_SNK.at(n)), want[static_cast<std::size_t>(n - 1)]) << "line " << n;
  EXPECT_EQ(w.get_int(W::WK_F5_SENGYO.at(D63 + 1)), 5'443);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(5)), 0);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(10)), 100'000);
  EXPECT_EQ(w.get_int(W::WK_GENKAI_FLG), 2);   // an old-rate net tax, no boundary day in the period

  // compute_return reads the entered lines from the record it writes to, so a second run must find
  // them unchanged and leave the same bytes.
  const W::Rec once = w;
  ASSERT_TRUE(compute_return(w));
  EXPECT_TRUE(w == once);
}

// The period's dates as the hub stores them, in the company's calendar, reach the computation in
// western years; so a period across 1 April 2014 gets its appended table 3 in either calendar.
TEST(SimplifiedArea, ThePeriodInTheCompanysCalendarIsReadInWesternYears) {
  struct Case {
    int calendar;               // RSTX-REKIKBN: 1 era years, 2 western
    const char* era;            // the company's own era
    std::int64_t from, to;      // as stored
    std::int64_t western_from, western_to;
  };
  // Heisei years add 1988 and Reiwa years 2018: 250101 is 20130101 and 60101 is 20240101. The
  // company's era name decides, so Heisei 31 stays 2019 up to December.
  for (const Case& c : std::vector<Case>{
           {2, "", 20130101, 20141231, 20130101, 20141231},
           {1, "平成", 250101, 261231, 20130101, 20141231},
           {1, "平成", 310101, 311231, 20190101, 20191231},   // the older era counted past its end
           {1, "令和", 60101, 61231, 20240101, 20241231},
       }) {
    W::Rec w = area(false);
    w.set(W::RSTX_REKIKBN, std::int64_t{c.calendar});
    w.set(W::RSTX_JM_NENGOUNM, sj(c.era));
    w.set(W::RSTX_KIKAN_STYMD, c.from);
    w.set(W::RSTX_KIKAN_ENYMD, c.to);
    const Calc k = load(w);
    EXPECT_EQ(k.in.period_from, c.western_from) << c.from;
    EXPECT_EQ(k.in.period_to, c.western_to) << c.from;
  }
  // Heisei 25-26 of an era-year company: old-rate sales of 16,000,000 (class 2 at 5 %), so the
  // table is computed, 15 months before the change and 9 from it.
  W::Rec w = area(false);
  w.set(W::RSTX_REKIKBN, std::int64_t{1});
  w.set(W::RSTX_JM_NENGOUNM, sj("平成"));
  w.set(W::RSTX_KIKAN_STYMD, std::int64_t{250101});
  w.set(W::RSTX_KIKAN_ENYMD, std::int64_t{261231});
  w.set(W::RSTX_URIKZ3P.at(2), std::int64_t{16'000'000});
  ASSERT_TRUE(compute_return(w));
  // Flag 0 also stands when there is no old-rate net tax, so it is the month counts that prove the
  // table was computed.
  EXPECT_EQ(w.get_int(W::WK_GENKAI_FLG), 0);
  EXPECT_EQ(w.get_int(W::WK_GENKAI_CNT.at(1)), 15);
  EXPECT_EQ(w.get_int(W::WK_GENKAI_CNT.at(2)), 9);
}

TEST(SimplifiedArea, TheFirstStepClearsOnlyTheResults) {
  W::Rec w = area(true);
  for (int e = 1; e <= 18 * 6; ++e) w.set(W::WK_F5_SIKI_TBL.at(e), std::int64_t{123});
  for (int e = 1; e <= 6; ++e) {
    w.set(W::WK_TAIKA.at(e), std::int64_t{123});
    w.set(W::WK_GENKAI_WK1.at(e), std::int64_t{123});
    w.set(W::WK_GENKAI_WK2.at(e), std::int64_t{123});
  }
  w.set(W::WK_URIGK_4P, std::int64_t{123});
  w.set(W::WK_FUHYO_YOBI1, std::int64_t{123});
  w.set(W::WK_GENKAI_FLG, std::int64_t{2});
  w.set(W::WK_GENKAI_CNT.at(1), std::int64_t{12});
  for (int n = 1; n <= 27; ++n) w.set(W::RSTX_SNK.at(n), std::int64_t{n});
  w.set(W::RSTX_URIKZ3P.at(1), std::int64_t{5});
  const W::Rec before = w;
  Calc c = load(w);
  // No calculation step runs between loading and storing, so an amount found zero below was
  // cleared by reset_result.
  reset_result(c);
  ASSERT_TRUE(store(c, w));
  for (std::uint32_t i = W::WK_URIGK_4P.off; i < W::WK_GENKAI_FLG.off; i += 6)
    EXPECT_EQ(codec::packed_get_int(w.data() + i, 11, 0), 0) << i;
  for (int e = 1; e <= 6; ++e) EXPECT_EQ(w.get_int(W::WK_GENKAI_WK1.at(e)) + w.get_int(W::WK_GENKAI_WK2.at(e)), 0);
  for (int e = 1; e <= 18 * 6; ++e) EXPECT_EQ(w.get_int(W::WK_F5_SIKI_TBL.at(e)), 0);
  EXPECT_EQ(std::string(w.view().substr(W::WK_GENKAI_FLG.off, 1)), "0");
  EXPECT_EQ(std::string(w.view().substr(W::WK_GENKAI_CNT.off, 4)), "0000");
  for (int n = 1; n <= 27; ++n) {
    const bool entered = std::find(kEnteredLines.begin(), kEnteredLines.end(), n) != kEnteredLines.end();
    EXPECT_EQ(w.get_int(W::RSTX_SNK.at(n)), entered ? n : 0) << n;
  }
  // The 27 lines of RSTX_SNK fill bytes 34 to 195 at six bytes each, and the computed part starts
  // at 1264. The bytes before and between them, and those from WK_SNK at 3117 on, must not change.
  EXPECT_EQ(w.view().substr(0, 34), before.view().substr(0, 34));
  EXPECT_EQ(w.view().substr(196, 1264 - 196), before.view().substr(196, 1264 - 196));
  EXPECT_EQ(w.view().substr(3117), before.view().substr(3117));
}

TEST(SimplifiedArea, AResultBeyondElevenDigitsIsNotStored) {
  W::Rec w = area(false);
  for (int k = 1; k <= 6; ++k) w.set(W::RSTX_URIKZ6P.at(k), std::int64_t{99'999'999'999});
  w.set(W::RSTX_SNK.at(16), std::int64_t{42});
  w.set(W::WK_SZEI.at(6), std::int64_t{5});
  EXPECT_FALSE(compute_return(w));
  EXPECT_EQ(w.get_int(W::WK_TAIKA.at(6)), 0);
  EXPECT_EQ(w.get_int(W::WK_SZEI.at(6)), 0);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(16)), 42);
}

}  // namespace
}  // namespace hrb::tax::simplified

namespace hrb::tax::simplified {
namespace {

TEST(SimplifiedArea, AmountsAreWrittenAsThePackedCodecWritesThem) {
  W::Rec w = area(false);
  w.set(W::RSTX_URIKZ6P.at(1), std::int64_t{12'345'678'901});
  w.set(W::RSTX_UHEN6P.at(2), std::int64_t{99'999'999});   // class 2: negative sales
  w.set(W::RSTX_URIKZ6P.at(2), std::int64_t{1});
  ASSERT_TRUE(compute_return(w));
  // Class 2 has 1 - 99,999,999 = -99,999,998, which brings a negative sign into the comparison
  // below. Each table row has six columns, row 0 is the sum of the classes, and at() counts from
  // 1.
  ASSERT_LT(w.get_int(W::WK_F5_URI_TBL.at(2 * 6 + D78 + 1)), 0);
  for (const files::Packed& f : {W::WK_TAIKA, W::WK_F5_URI_TBL, W::WK_F5_ZEI_TBL, W::WK_F5_SIKI_TBL, W::WK_SNK}) {
    for (int i = 1; i <= f.occurs; ++i) {
      W::Rec again = w;
      // The amount is written back through the field's own setter into a copy. Comparing whole
      // records catches a difference in the stored bytes, such as the sign, that reading the
      // number might not show.
      again.set(f.at(i), w.get_int(f.at(i)));
      EXPECT_TRUE(again == w) << f.name << " " << i;
    }
  }
}

}  // namespace
}  // namespace hrb::tax::simplified
