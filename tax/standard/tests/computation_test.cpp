// The standard-taxation computation step by step with the figures of its edge cases, then whole
// runs through the work area: the entered lines kept, a second run the same bytes, a result too
// large for its field refused, the method the return form marks the one the run chose.

#include <gtest/gtest.h>

#include <vector>

#include "tax/standard/computation.h"

namespace hrb::tax::standard {
namespace {

using W = HRB590_WORK_COMMON_AREA;
// Unscoped, so that a group indexes the input arrays directly. The order is that of the rates and
// divisors in books.
enum Group { G5, G8, G8R, G10 };

// Rates and divisors are both in hundredths of a per cent: 630 is 6.30 % and 10,800 is 108 %. Tax
// contained in an amount is therefore amount × rate / divisor, as in 108,000 × 630 / 10,800 =
// 6,300.
CalcInputs books(bool inclusive) {
  CalcInputs in;
  in.rate = {400, 630, 624, 780};
  in.divisor = inclusive ? std::array<std::int64_t, 4>{10500, 10800, 10800, 11000}
                         : std::array<std::int64_t, 4>{10000, 10000, 10000, 10000};
  in.tax_inclusive = inclusive;
  in.period_class = 1;
  in.period_from = 20240101;
  in.period_to = 20241231;
  return in;
}

// Sets the inputs alone and runs nothing. A test that calls a single step has to fill in by hand
// the lines an earlier step would have left.
Calc with(const CalcInputs& in) {
  Calc c;
  c.in = in;
  return c;
}

// The tables also have subtotal and total columns, so a group number is not a column number and
// has to go through kGroupCol.
constexpr std::size_t column(int g) { return static_cast<std::size_t>(kGroupCol[static_cast<std::size_t>(g)]); }

TEST(StandardCalcSales, EachGroupWithoutTaxAndTheRatio) {
  struct Case {
    const char* what;
    bool inclusive;
    int g;
    std::int64_t sales, returns, line1;
  };
  // The last case shows the order of the cuts. -287 and 7 at 105 % are -273.33 and 6.67, each cut
  // before the subtraction, which gives -279; converting their difference of -294 in one go would
  // give exactly -280. The subtotal column CX takes in the two old rates only, so it stays zero
  // for the newer ones.
  for (const Case& c : std::vector<Case>{
           {"without tax: as booked", false, G8R, 500, 700, -200},
           {"8 % with tax", true, G8, 1'080'000, 10'800, 990'000},
           {"10 % cut to yen", true, G10, 100, 0, 90},
           {"returns above sales cut toward zero", true, G10, 0, 100, -90},
           {"sales and returns converted apart", true, G5, -287, 7, -279},
       }) {
    SCOPED_TRACE(c.what);
    Calc k = with(books(c.inclusive));
    k.in.sales[static_cast<std::size_t>(c.g)] = c.sales;
    k.in.returns[static_cast<std::size_t>(c.g)] = c.returns;
    table2_sales(k);
    EXPECT_EQ(k.t2.l01[column(c.g)], c.line1);
    EXPECT_EQ(k.t2.l01[CF], c.line1);
    EXPECT_EQ(k.t2.l01[CX], c.g <= G8 ? c.line1 : 0);
  }
  struct Ratio {
    std::int64_t taxable, exempt, nontaxable, ratio;
  };
  // The ratio is in millionths and is cut: 18,999,999 / 20,000,000 is 0.94999995 and gives
  // 949,999, so it does not reach 95 % by rounding. Exempt sales count in the numerator, which
  // makes exempt sales alone 100 %, and no sales at all give zero instead of a division by zero.
  for (const Ratio& r : std::vector<Ratio>{{19, 0, 1, 950'000},
                                           {18'999'999, 0, 1'000'001, 949'999},
                                           {9'512'345, 0, 487'655, 951'234},
                                           {0, 500, 0, 1'000'000},
                                           {0, 0, 0, 0}}) {
    Calc k = with(books(false));
    // The three amounts go into three different groups, so the ratio comes out right only if it is
    // taken over all groups together.
    k.in.sales[G10] = r.taxable;
    k.in.exempt[G8] = r.exempt;
    k.in.nontaxable[G5] = r.nontaxable;
    table2_sales(k);
    EXPECT_EQ(k.t2.ratio, r.ratio) << r.taxable;
    EXPECT_EQ(k.t2.l04, r.taxable + r.exempt);
    EXPECT_EQ(k.t2.l05, k.t2.l04);
    EXPECT_EQ(k.t2.l07, r.taxable + r.exempt + r.nontaxable);
    EXPECT_EQ(k.t2.l03, 0);
  }
}

TEST(StandardCalcPurchases, WithTaxAsBookedWithoutTaxGrossedUp) {
  struct Case {
    bool inclusive;
    int g;
    std::int64_t purchases, returns, line9, line10;
  };
  // Without tax, the amount is first grossed up and cut, and the tax is then taken out of the
  // result: 999 at 10 % becomes 1,098.9, cut to 1,098, and 1,098 × 7.8 / 110 = 77.86 gives 77.
  // Returns are deducted before that, so 1,001 less 1,001 leaves zero, and returns alone give
  // -1,051 and -40, cut toward zero.
  for (const Case& c : std::vector<Case>{
           {true, G8, 1'080'000, 0, 1'080'000, 63'000},
           {true, G10, 110'000, 11'000, 99'000, 7'020},
           {true, G5, 105, 0, 105, 4},
           {false, G8, 1'000'000, 0, 1'080'000, 63'000},
           {false, G5, 1'000, 0, 1'050, 40},
           {false, G8R, 999, 0, 1'078, 62},
           {false, G10, 999, 0, 1'098, 77},
           {false, G5, 1'001, 1'001, 0, 0},
           {false, G5, 0, 1'001, -1'051, -40},
       }) {
    SCOPED_TRACE(testing::Message() << c.inclusive << " " << c.g << " " << c.purchases << " " << c.returns);
    Calc k = with(books(c.inclusive));
    k.in.purchases[static_cast<std::size_t>(c.g)] = c.purchases;
    k.in.purchase_returns[static_cast<std::size_t>(c.g)] = c.returns;
    table2_purchases(k);
    EXPECT_EQ(k.t2.l09[column(c.g)], c.line9);
    EXPECT_EQ(k.t2.l10[column(c.g)], c.line10);
    EXPECT_EQ(k.t2.l09[CF], c.line9);
    EXPECT_EQ(k.t2.l10[CF], c.line10);
  }
}

// A method other than 1 or 2 is books without tax on every line, as its divisors are.
TEST(StandardCalcPurchases, AnyMethodButTwoIsBooksWithoutTax) {
  W::Rec w;
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    // The work area holds the rate with two decimals, 6.30, where the inputs built by books hold
    // 630.
    w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::CTL_KAKE.at(g), Decimal(100));
  }
  w.set(W::CTL_KEIRI_KB, 0);
  w.set(W::RSTX_SHIKZ.at(4), 1'000);
  // Goes through load, because the choice between the two kinds of books is made from the method
  // field. 1,000 becomes 1,100 with tax, and 1,100 × 7.8 / 110 = 78; read as tax-inclusive, the
  // amount would stay 1,000.
  Calc k = load(w);
  run(k);
  EXPECT_EQ(k.t2.l09[CE], 1'100);
  EXPECT_EQ(k.t2.l10[CE], 78);
}

TEST(StandardCalcDeduction, FullOnlyUpToTheLimitAndFromNinetyFivePerCent) {
  struct Case {
    const char* what;
    std::int64_t sales, nontaxable;
    int cls;
    std::int64_t from, to;
    bool full;
  };
  // Full deduction needs both a ratio of at least 95 % and sales within the limit. 500,000,001
  // fails although its ratio is 100 %. The quarter's 130,000,000 over three months makes
  // 520,000,000 a year and fails as well. With no sales the ratio is zero, which is below 95 %.
  for (const Case& c : std::vector<Case>{
           {"the limit itself at 95 %", 475'000'000, 25'000'000, 1, 20240101, 20241231, true},
           {"a yen beyond it", 500'000'001, 0, 1, 20240101, 20241231, false},
           {"just below 95 %", 18'999'999, 1'000'001, 1, 20240101, 20241231, false},
           {"a quarter's sales brought to a year", 130'000'000, 0, 3, 20240101, 20240331, false},
           {"a final return is never brought to a year", 130'000'000, 0, 1, 20240301, 20241231, true},
           {"no sales at all", 0, 0, 1, 20240101, 20241231, false},
       }) {
    SCOPED_TRACE(c.what);
    Calc k = with(books(false));
    k.in.sales[G10] = c.sales;
    k.in.nontaxable[G10] = c.nontaxable;
    // Purchases in an old-rate and a new-rate group make the comparisons of whole lines below
    // cover both halves of the table.
    k.in.purchases[G10] = 1'000'000;
    k.in.purchases[G8] = 500'000;
    k.in.period_class = c.cls;
    k.in.period_from = c.from;
    k.in.period_to = c.to;
    table2(k);
    EXPECT_EQ(k.full_deduction, c.full);
    const Line6 zero{};
    if (c.full) {
      EXPECT_EQ(k.t2.l24, k.t2.l15);
      EXPECT_EQ(k.t2.l20, zero);
    } else {
      EXPECT_EQ(k.t2.l24, k.t2.l20);
      EXPECT_EQ(k.t2.l16, zero);
    }
    for (const Line6* l : {&k.t2.l13, &k.t2.l14, &k.t2.l21, &k.t2.l22, &k.t2.l23, &k.t2.l17, &k.t2.l25})
      EXPECT_EQ(*l, zero);
  }
}

TEST(StandardCalcDeduction, ProportionalFromTheExactProductAndRecoveries) {
  Calc k = with(books(true));
  k.t2.l15 = {1'000, -1'000, 0, 0, 0, 0};
  k.t2.l04 = 2;
  k.t2.l07 = 3;
  k.t2.l10 = k.t2.l15;
  k.in.recoveries[G8] = 108'000;
  table2_deduction(k);
  EXPECT_FALSE(k.full_deduction);
  EXPECT_EQ(k.t2.l20[CB], 666);
  EXPECT_EQ(k.t2.l20[CC], -666);
  EXPECT_EQ(k.t2.l26[CC], 6'300);
  Calc x = with(books(false));
  // The same recovery on books without tax: 108,000 × 6.3 % = 6,804, against 6,300 when the tax is
  // contained in the amount.
  x.in.recoveries[G8] = 108'000;
  table2_deduction(x);
  EXPECT_EQ(x.t2.l26[CC], 6'804);
}

// Purchase returns above purchases: the negative deductible tax goes to line 25 and through
// line 3 of table 1, so that line 4 is never negative and the net tax stays what it was.
TEST(StandardCalcDeduction, ANegativeDeductionIsTheExcessAdjustment) {
  Calc k = with(books(true));
  // Sales of 1,100,000 carry 78,000 of tax. The returned 110,000 give a deduction of -7,800 at 10
  // %, and the purchase of 108,000 gives 6,240 at the reduced rate, so one column is negative
  // while another is positive.
  k.in.sales[G10] = 1'100'000;
  k.in.purchase_returns[G10] = 110'000;
  k.in.purchases[G8R] = 108'000;
  run(k);
  EXPECT_EQ(k.t2.l24[CE], 0);
  EXPECT_EQ(k.t2.l25[CE], 7'800);
  EXPECT_EQ(k.t2.l24[CD], 6'240);
  EXPECT_EQ(k.t1.l03[CE], 7'800);
  EXPECT_EQ(k.t1.l04[CE], 0);
  EXPECT_EQ(k.snk[3], 7'800);
  EXPECT_EQ(k.snk[4], 6'240);
  // 78,000 on the base, 7,800 more for the returns, less 6,240 deducted at the reduced rate.
  EXPECT_EQ(k.t1.l13[LF], 78'000 + 7'800 - 6'240);
  // Before netting, each column keeps its own side: 78,000 + 7,800 is payable at 10 %, and the
  // 6,240 at the reduced rate is a refund.
  EXPECT_EQ(k.t1.l09[NE], 85'800);
  EXPECT_EQ(k.t1.l08[ND], 6'240);
}

TEST(StandardCalcTable1, TaxableBaseTaxAndDeductionsByRate) {
  struct Case {
    const char* what;
    bool inclusive;
    int g;
    std::int64_t sales, consideration, base, tax;
  };
  // Three cuts follow one another: 1,234,567 / 1.08 to 1,143,117 yen, that to the thousand,
  // 1,143,000, and the tax on it, 72,009. All go toward zero, so -1,500 has a base of -1,000 and
  // not -2,000.
  for (const Case& c : std::vector<Case>{
           {"8 % with tax", true, G8, 1'234'567, 1'143'117, 1'143'000, 72'009},
           {"10 % with tax", true, G10, 1'100'000, 1'000'000, 1'000'000, 78'000},
           {"reduced 8 %", false, G8R, 1'234'567, 1'234'567, 1'234'000, 77'001},
           {"a thousand at reduced 8 %", false, G8R, 1'000, 1'000, 1'000, 62},
           {"negative toward zero", false, G10, -1'500, -1'500, -1'000, -78},
       }) {
    SCOPED_TRACE(c.what);
    Calc k = with(books(c.inclusive));
    k.in.sales[static_cast<std::size_t>(c.g)] = c.sales;
    table1_tax(k);
    EXPECT_EQ(k.t1.l011[column(c.g)], c.consideration);
    EXPECT_EQ(k.t1.l01[column(c.g)], c.base);
    EXPECT_EQ(k.t1.l02[column(c.g)], c.tax);
    EXPECT_EQ(k.t1.l02[CF], c.tax);
  }
  struct Contained {
    bool inclusive;
    int g;
    std::int64_t returns, tax;
  };
  for (const Contained& c : std::vector<Contained>{
           {false, G8, 63'000, 3'969}, {true, G8, 108'000, 6'300}, {true, G10, 110'000, 7'800}, {true, G5, 105'000, 4'000}}) {
    Calc k = with(books(c.inclusive));
    k.in.returns[static_cast<std::size_t>(c.g)] = c.returns;
    k.in.bad_debts[static_cast<std::size_t>(c.g)] = c.returns;
    table1_tax(k);
    EXPECT_EQ(k.t1.l05[column(c.g)], c.tax) << c.returns;
    EXPECT_EQ(k.t1.l06[column(c.g)], c.tax) << c.returns;
    EXPECT_EQ(k.t1.l07[CF], 2 * c.tax);
  }
  // Line 1's subtotal adds the cut bases, line 1-1's the amounts before the cut.
  Calc k = with(books(false));
  k.in.sales[G8] = 1'143'117;
  k.in.sales[G5] = 2'999;
  table1_tax(k);
  EXPECT_EQ(k.t1.l01[CX], 1'145'000);
  EXPECT_EQ(k.t1.l011[CX], 1'146'116);
}

TEST(StandardCalcTable1, RefundsAndNetTaxWithTheLocalShares) {
  struct Case {
    const char* what;
    std::array<std::int64_t, 4> surplus;   // line 7 less lines 2 and 3 by group
    Line9 l08, l09;
    Line5 l13, l14, l15;
  };
  // A positive surplus is a refund and a negative one is tax to pay. The reduced 8 % and 10 %
  // columns are netted, 3,000 - 1,000 = 2,000, and the local share is 22/78 of that, 564. The old
  // rates stay apart, with shares of 25 % at 5 % and 17/63 at 8 %: a refund of 5,000 gives 1,250,
  // and tax of 8,000 gives 2,158.
  for (const Case& c : std::vector<Case>{
           {"reduced 8 % refund, 10 % tax netted", {0, 0, 1'000, -3'000},
            {0, 0, 0, 0, 0, 0, 1'000, 0, 1'000}, {0, 0, 0, 0, 2'000, 2'000, 0, 3'000, 3'000},
            {0, 0, 0, 2'000, 2'000}, {0, 0, 0, 0, 0}, {0, 0, 0, 564, 564}},
           {"old columns never netted", {5'000, -8'000, 0, 0},
            {5'000, 0, 5'000, 0, 0, 5'000, 0, 0, 5'000}, {0, 8'000, 8'000, 0, 0, 8'000, 0, 0, 8'000},
            {-5'000, 8'000, 3'000, 0, 3'000}, {1'250, 0, 1'250, 0, 1'250}, {0, 2'158, 2'158, 0, 2'158}},
           {"a 5 % refund and 8 % tax", {10'001, -63'000, 0, 0},
            {10'001, 0, 10'001, 0, 0, 10'001, 0, 0, 10'001}, {0, 63'000, 63'000, 0, 0, 63'000, 0, 0, 63'000},
            {-10'001, 63'000, 52'999, 0, 52'999}, {2'500, 0, 2'500, 0, 2'500}, {0, 17'000, 17'000, 0, 17'000}},
           {"deductions equal to the tax", {0, 0, 0, 0}, {}, {}, {}, {}, {}},
       }) {
    SCOPED_TRACE(c.what);
    Calc k = with(books(false));
    for (int g = 0; g < 4; ++g) k.t1.l07[column(g)] = c.surplus[static_cast<std::size_t>(g)];
    table1_balances(k);
    EXPECT_EQ(k.t1.l08, c.l08);
    EXPECT_EQ(k.t1.l09, c.l09);
    EXPECT_EQ(k.t1.l13, c.l13);
    EXPECT_EQ(k.t1.l14, c.l14);
    EXPECT_EQ(k.t1.l15, c.l15);
  }
}

TEST(StandardCalcReturnLines, LocalTaxOnTheNewestFormsAndTheTotals) {
  struct Case {
    const char* what;
    bool newest;
    Line9 l08, l09;
    std::int64_t l19, l20;
  };
  // The newest forms cut the base to hundreds before taking 22/78: 355 becomes 300, whose share of
  // 84 is cut to 0, while 355 uncut gives 100. A refund is deducted before the cut, 999,050 to
  // 999,000, hence 281,700. For the old columns 25 % of 901 and 17/63 of 5,670 add up to 1,755,
  // cut to 1,700.
  for (const Case& c : std::vector<Case>{
           {"newest forms cut the base first", true, {}, {0, 0, 0, 0, 355, 0, 0, 0, 0}, 0, 0},
           {"older forms do not", false, {}, {0, 0, 0, 0, 355, 0, 0, 0, 0}, 0, 100},
           {"newest, a million", true, {}, {0, 0, 0, 0, 1'000'050, 0, 0, 0, 0}, 0, 282'000},
           {"newest, less a refund", true, {0, 0, 0, 0, 1'000, 0, 0, 0, 0}, {0, 0, 0, 0, 1'000'050, 0, 0, 0, 0}, 0, 281'700},
           {"a refund is not cut", true, {0, 0, 0, 0, 5'000, 0, 0, 0, 0}, {}, 1'410, 0},
           {"old columns only", true, {99, 630, 729, 0, 0, 0, 0, 0, 0}, {1'000, 6'300, 7'300, 0, 0, 0, 0, 0, 0}, 0, 1'700},
       }) {
    SCOPED_TRACE(c.what);
    Calc k = with(books(false));
    k.in.newest_forms = c.newest;
    k.t1.l08 = c.l08;
    k.t1.l09 = c.l09;
    return_lines(k);
    EXPECT_EQ(k.snk[19], c.l19);
    EXPECT_EQ(k.snk[20], c.l20);
  }
  // The net tax against the interim payment; an amended return totals its typed differences.
  Calc k = with(books(false));
  // 123,456 is cut to 123,400 first, and the interim payment of 50,000 then leaves 73,400.
  k.t1.l13[LF] = 123'456;
  k.stored[10] = 50'000;
  k.stored[13] = 20'000;
  k.stored[14] = 30'000;
  k.stored[24] = 5'000;
  k.stored[25] = 6'000;
  k.stored[27] = 77'000'000;
  return_lines(k);
  EXPECT_EQ(k.snk[9], 123'400);
  EXPECT_EQ(k.snk[11], 73'400);
  EXPECT_EQ(k.snk[18], 123'400);
  // Outside an amended return the typed differences are left out of the result, although they
  // remain in the stored lines.
  EXPECT_EQ(k.snk[13] + k.snk[14] + k.snk[24] + k.snk[25], 0);
  EXPECT_EQ(k.snk[27], 77'000'000);
  k.in.amended = true;
  return_lines(k);
  // The total is entries 14 and 25, 30,000 + 6,000. The same stored lines are used again, which
  // shows that the first call did not clear them.
  EXPECT_EQ(k.snk[26], 36'000);
  EXPECT_EQ(k.snk[13], 20'000);
  EXPECT_EQ(k.snk[25], 6'000);
}

TEST(StandardCalcTable3, TheMarginalDeductionOverThePeriodsMonths) {
  struct Case {
    const char* what;
    std::int64_t from, to, sales, net, net8;
    int kbn, tuki1, tuki2;
    std::array<std::int64_t, 6> a, b;
  };
  // In a, the fourth figure is the sales and the fifth the net tax times q, where q = (upper bound
  // - sales) / (upper - lower), cut to six decimals: (50 - 40) / 20 = 0.5 gives 500,000. The sixth
  // is a cap that fits 100,000 × tuki1 / 12 + 80,000 × tuki2 / 12, for 15 and 3 months 125,000 +
  // 20,000 = 145,000. The second is the smaller of the two, and the third is what remains, cut to
  // hundreds.
  for (const Case& c : std::vector<Case>{
           {"a year before the change", 20130401, 20140331, 40'000'000, 1'000'000, 0, 0, 12, 0,
            {1'000'000, 100'000, 900'000, 40'000'000, 500'000, 100'000}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"a year across it", 20131001, 20140930, 40'000'000, 1'000'000, 300'000, 0, 6, 6,
            {1'000'000, 90'000, 910'000, 40'000'000, 500'000, 90'000}, {300'000, 45'000, 255'000, 20'000'000, 30'000'000, 50'000'000}},
           {"three months, sales raised to the floor", 20140301, 20140531, 1'000, 1'000'000, 500'000, 0, 1, 2,
            {1'000'000, 21'666, 978'300, 7'500'000, 1'000'000, 21'666}, {500'000, 3'610, 496'300, 5'000'000, 7'500'000, 12'500'000}},
           {"a calendar year", 20130101, 20131231, 41'234'567, 333'333, 777'777, 0, 15, 3,
            {333'333, 145'000, 188'300, 41'234'567, 146'090, 145'000}, {777'777, 36'250, 741'500, 20'000'000, 30'000'000, 50'000'000}},
           {"column C left below zero", 20130101, 20131231, 41'234'567, 333'333, 36'000, 0, 15, 3,
            {333'333, 145'000, 188'300, 41'234'567, 146'090, 145'000}, {36'000, 36'250, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"the upper bound reached", 20130101, 20131231, 50'000'000, 1'000'000, 0, 1, 0, 0,
            {0, 0, 0, 50'000'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"q cut to six decimals", 20130101, 20131231, 49'999'999, 1'000'000, 0, 0, 15, 3,
            {1'000'000, 0, 1'000'000, 49'999'999, 0, 145'000}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"starting on the change", 20140401, 20150331, 1'000, 1'000'000, 0, 2, 0, 0,
            {0, 0, 0, 1'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"in the newest era", 20200101, 20201231, 1'000, 1'000'000, 0, 2, 0, 0,
            {0, 0, 0, 1'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"ending before 1 April 1997", 19960101, 19961231, 1'000, 1'000'000, 0, 2, 0, 0,
            {0, 0, 0, 1'000, 0, 0}, {0, 0, 0, 20'000'000, 30'000'000, 50'000'000}},
           {"seven months", 20130101, 20130731, 1'000, 0, 0, 0, 0, 0, {}, {}},
           {"no old-rate net tax", 20130101, 20131231, 1'000, -5, 0, 0, 0, 0, {}, {}},
       }) {
    SCOPED_TRACE(c.what);
    // Column b starts with the net tax at 8 % and a share of the deduction in a, tuki2 / 12 cut to
    // six decimals: 21,666 × 0.166666 gives 3,610. What remains is cut to hundreds and stops at
    // zero, as with 36,000 less 36,250. The last three figures are the bounds' width, the lower
    // and the upper bound, so three months give a quarter of each, and sales below the lower bound
    // are raised to it.
    Calc k = with(books(false));
    k.in.period_from = c.from;
    k.in.period_to = c.to;
    k.t1.l01[CX] = c.sales;
    k.t1.l13[LX] = c.net;
    k.t1.l09[NC] = c.net8;
    table3(k);
    // 1 means that sales reached the upper bound and 2 that the period lies outside the dates;
    // both still fill in sales and bounds. Without positive net tax at the old rates kbn stays 0
    // and all figures are zero.
    EXPECT_EQ(k.t3.kbn, c.kbn);
    EXPECT_EQ(k.t3.tuki1, c.tuki1);
    EXPECT_EQ(k.t3.tuki2, c.tuki2);
    EXPECT_EQ(k.t3.a, c.a);
    EXPECT_EQ(k.t3.b, c.b);
  }
  // Bounds of a short period, and of one starting on the 2nd.
  Calc k = with(books(false));
  // Net tax of 1 is enough for the bounds to be worked out. Seven months give 50,000,000 × 7 / 12
  // = 29,166,666, cut to thousands. A period from the 2nd counts eleven months, its broken month
  // dropped: 20,000,000 × 11 / 12 gives 18,333,000.
  k.t1.l13[LX] = 1;
  k.t1.l01[CX] = 99'999'999;
  k.in.period_from = 20130101;
  k.in.period_to = 20130731;
  table3(k);
  EXPECT_EQ(k.t3.b, (std::array<std::int64_t, 6>{0, 0, 0, 11'666'000, 17'500'000, 29'166'000}));
  k.in.period_from = 20130102;
  k.in.period_to = 20131231;
  table3(k);
  EXPECT_EQ(k.t3.b[3], 18'333'000);
  EXPECT_EQ(k.t3.b[5], 45'833'000);
  // q of one millionth.
  Calc m = with(books(false));
  m.in.period_from = 20130101;
  m.in.period_to = 20131231;
  // Sales 20 yen below the upper bound make q = 20 / 20,000,000 = 0.000001. The large net tax
  // turns that last kept decimal into 10,000 yen; one decimal fewer would give zero.
  m.t1.l13[LX] = 10'000'000'000;
  m.t1.l01[CX] = 49'999'980;
  table3(m);
  EXPECT_EQ(m.t3.a[4], 10'000);
}

// ---- whole runs through the work area

W::Rec company_area(int method) {
  // Both methods get the same booked amounts, and only the divisors and the method field differ.
  // The sales and purchases divide evenly by the tax-inclusive divisors, 11,000,000 / 1.1 =
  // 10,000,000, so the sums expected for method 2 are easy to check by hand.
  W::Rec w;
  w.initialize();
  const bool inclusive = method == 2;
  for (int g = 1; g <= 4; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[i], 2));
    w.set(W::CTL_KAKE.at(g), Decimal(inclusive ? std::array{105, 108, 108, 110}[i] : 100));
  }
  w.set(W::CTL_KEIRI_KB, method);
  w.set(W::CTL_DATE_MODE, 2);
  w.set(W::CTL_KIKAN_KB, 1);
  w.set(W::CTL_KIKAN_FROM, 20240101);
  w.set(W::CTL_KIKAN_TO, 20241231);
  w.set(W::CTL_NEWFORM_SW, 1);
  w.set(W::CTL_SNK_KB, 1);
  w.set(W::RSTX_URIKZ6P.at(1), 11'000'000);
  w.set(W::RSTX_UHEN6P.at(1), 110'000);
  w.set(W::RSTX_URIKZ5P.at(1), 5'400'000);
  w.set(W::RSTX_HKZURI6P, 300'000);
  w.set(W::RSTX_SHIKZ.at(4), 4'400'000);
  w.set(W::RSTX_SHEN.at(4), 44'000);
  w.set(W::RSTX_SHIKZ.at(3), 1'080'000);
  w.set(W::RSTX_KASIDAORE6P, 220'000);
  w.set(W::RSTX_KAISYU5P, 10'800);
  return w;
}

TEST(StandardCalcRun, TheWorkAreaComputedTwiceGivesTheSameBytes) {
  W::Rec w = company_area(2);
  // Left from before: every stored line, and fields no step writes.
  for (int n = 1; n <= 27; ++n) w.set(W::RSTX_SNK.at(n), 1'000 * n);
  w.set(W::FH2_L17.at(W::F), 9);
  w.set(W::FH1_WK05, 9);
  w.set(W::FH3_KBN, 1);
  // An owning copy is needed, because compute_return writes into the same area that view() shows.
  const std::string before(w.view());
  ASSERT_EQ(compute_return(w), nullptr);
  for (int n = 1; n <= 27; ++n) {
    // Entered lines hold what the user typed and survive a run; the other stored lines are
    // cleared, and the new results are read from SNK_L instead.
    const bool entered = n == 10 || n == 13 || n == 14 || n == 21 || n == 24 || n == 25 || n == 27;
    EXPECT_EQ(w.get_int(W::RSTX_SNK.at(n)), entered ? 1'000 * n : 0) << n;
  }
  EXPECT_EQ(w.get_int(W::FH2_L17.at(W::F)), 0);
  EXPECT_EQ(w.get_int(W::FH1_WK05), 0);
  EXPECT_EQ(w.get_int(W::FH3_KBN), 0);
  // The master image and the control part are as they were.
  EXPECT_EQ(w.view().substr(196, 1276 - 196), std::string_view(before).substr(196, 1276 - 196));
  EXPECT_EQ(w.view().substr(2883), std::string_view(before).substr(2883));

  // 10,000,000 - 100,000 + 5,000,000 without tax; (14,900,000) / (15,200,000) = 98.0263 %.
  EXPECT_EQ(w.get_int(W::FH2_L01.at(W::F)), 14'900'000);
  EXPECT_EQ(w.get(W::FH2_L08), Decimal::from_scaled(980'263, 4));
  EXPECT_EQ(w.get_int(W::SNK_L.at(1)), 15'000'000);
  EXPECT_EQ(w.get_int(W::SNK_L.at(2)), 780'000 + 312'000);
  // 4,356,000 x 7.8 / 110 = 308,880 and 1,080,000 x 6.24 / 108 = 62,400, fully deducted.
  EXPECT_EQ(w.get_int(W::SNK_L.at(4)), 308'880 + 62'400);
  // Each is tax contained in a booked amount: returns 110,000 × 7.8 / 110 = 7,800, bad debts
  // 220,000 × 7.8 / 110 = 15,600, and the collection 10,800 × 6.24 / 108 = 624 at the reduced
  // rate.
  EXPECT_EQ(w.get_int(W::SNK_L.at(5)), 7'800);
  EXPECT_EQ(w.get_int(W::SNK_L.at(6)), 15'600);
  EXPECT_EQ(w.get_int(W::SNK_L.at(3)), 624);
  // Net tax 1,092,000 + 624 - 394,680 = 697,944; local 22/78 of it after the cut to 697,900.
  EXPECT_EQ(w.get_int(W::SNK_L.at(9)), 697'900);
  EXPECT_EQ(w.get_int(W::SNK_L.at(20)), 196'800);
  EXPECT_EQ(w.get_int(W::SNK_L.at(26)), 697'900 + 196'800 - 10'000 - 21'000);
  EXPECT_TRUE(full_deduction(w));

  // A second run starts with the first one's results in place, so equal bytes show that no result
  // is taken in again as an input.
  const std::string once(w.view());
  ASSERT_EQ(compute_return(w), nullptr);
  EXPECT_EQ(w.view(), once);
}

TEST(StandardCalcRun, AResultBeyondElevenDigitsIsRefusedAndNamed) {
  W::Rec w = company_area(1);
  // Each amount just fits eleven digits, but the four together are 399,999,999,996, so the total
  // column of the first sales line is what overflows.
  for (const files::Packed* f : {&W::RSTX_URIKZ3P, &W::RSTX_URIKZ4P, &W::RSTX_URIKZ5P, &W::RSTX_URIKZ6P})
    w.set(f->at(1), 99'999'999'999);
  w.set(W::RSTX_SNK.at(2), 5);
  w.set(W::RSTX_SNK.at(10), 7);
  w.set(W::FH1_L02.at(W::F), 5);
  // The return value is null on success and otherwise the name of the line that did not fit.
  const char* line = compute_return(w);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "FH2-L01");
  EXPECT_EQ(w.get_int(W::FH1_L02.at(W::F)), 0);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(2)), 0);
  EXPECT_EQ(w.get_int(W::RSTX_SNK.at(10)), 7);
}

// The method mark of the return form is the run's own: exactly 95 % is full deduction.
TEST(StandardCalcRun, TheMarkedMethodIsTheOneComputed) {
  // 285,000 / 300,000 is exactly 95 %. One more yen of non-taxable sales makes it 94.9996 %, which
  // would still look like 95 % if rounded.
  for (const std::int64_t nontaxable : {std::int64_t{15'000}, std::int64_t{15'001}}) {
    W::Rec w = company_area(1);
    w.set(W::RSTX_URIKZ5P.at(1), 0);
    w.set(W::RSTX_URIKZ6P.at(1), 285'000);
    w.set(W::RSTX_UHEN6P.at(1), 0);
    w.set(W::RSTX_HKZURI6P, nontaxable);
    ASSERT_EQ(compute_return(w), nullptr);
    // Repeats the computation from the area, so that the mark is compared with the method the run
    // itself chose and not just with the expected one.
    Calc k = load(w);
    run(k);
    EXPECT_EQ(full_deduction(w), k.full_deduction);
    EXPECT_EQ(full_deduction(w), nontaxable == 15'000) << nontaxable;
    EXPECT_EQ(w.get_int(W::FH2_L16.at(W::F)) != 0, nontaxable == 15'000);
  }
}

// The tables of the newer rates alone are computed on a copy: the old rates count as nothing
// there, and the work area keeps its amounts and results.
TEST(StandardCalcRun, TheNewerRatesAloneOnACopy) {
  W::Rec w = company_area(2);
  // Adds old 8 % sales of 1,000,000 without tax. Their 63,000 of tax is the whole difference
  // between the two totals compared at the end.
  w.set(W::RSTX_URIKZ4P.at(1), 1'080'000);
  w.set(W::RSTX_SHIKZ.at(2), 108'000);
  ASSERT_EQ(compute_return(w), nullptr);
  const std::string before(w.view());
  const Calc c = newer_rates_only(w);
  EXPECT_EQ(w.view(), before);
  EXPECT_EQ(c.t1.l01[CC], 0);
  EXPECT_EQ(c.t1.l13[LX], 0);
  // The 10 % column matches the full run, because the base of a rate does not depend on the sales
  // of the others.
  EXPECT_EQ(c.t1.l01[CE], w.get_int(W::FH1_L01.at(W::E)));
  EXPECT_EQ(c.t1.l02[CF], 780'000 + 312'000);
  EXPECT_EQ(w.get_int(W::FH1_L02.at(W::F)), 780'000 + 312'000 + 63'000);
}

}  // namespace
}  // namespace hrb::tax::standard
