// The consumption-tax aggregation: what one posting adds (the sign table, the change of basis,
// the groups, the default class), and the pass over a period of the journal (which postings it
// takes, where it stops, the closing adjustments, sales without a class, sums too large).

#include <gtest/gtest.h>

#include <vector>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/testing/harness.h"
#include "tax/common/aggregate.h"
#include "tax/simplified/period_figures.h"
#include "testing/company/company.h"

namespace hrb::tax {
namespace {

using Target = Contribution::Target;
using simplified::Aggregated;
using simplified::aggregate_period;
using simplified::group;
using simplified::put_figures;
using simplified::WorkArea;

// A line's own posting: side 0 debit, 1 credit.
DMT::Rec posting(int side, int zkbn, std::int64_t amount, std::int64_t date = 20240510, int slip = 1) {
  DMT::Rec r = fixture::posting(side, slip, 0, 0, 501000, 101000, amount, date);
  r.set(DMT::MT_ZKBN, zkbn);
  return r;
}

TEST(TaxClassify, SignsByTransactionKindAndSide) {
  const Basis basis{.class_before = 2, .class_after = 4};
  struct Case {
    int side, zkbn;
    Target target;
    int group, cls;
    std::int64_t amount;
  };
  const std::vector<Case> cases = {
      {1, 4121, Target::Sales, 3, 1, 11000},       // credit sale adds
      {0, 4121, Target::Sales, 3, 1, -11000},      // debit sale subtracts
      {1, 121, Target::Sales, 3, 1, 11000},        // rate digit 0 counts as 10 %
      {0, 1221, Target::Returns, 0, 1, 11000},     // debit return adds to the returns
      {1, 1221, Target::Returns, 0, 1, -11000},
      {1, 3116, Target::Sales, 2, 6, 11000},       // kind 1 is taxable too
      {1, 2170, Target::Exempt, 1, 0, 11000},
      {0, 2170, Target::Exempt, 1, 0, -11000},
      {0, 2270, Target::Exempt, 1, 0, -11000},     // an exempt return lowers on the debit side
      {1, 2270, Target::Exempt, 1, 0, 11000},      // and raises on the credit side
      {1, 4180, Target::NonTaxable, 3, 0, 11000},
      {1, 4280, Target::NonTaxable, 3, 0, 11000},
      {0, 3320, Target::Purchases, 2, 0, 11000},
      {1, 3320, Target::PurchaseReturns, 2, 0, 11000},
      {0, 3310, Target::Purchases, 2, 0, 11000},   // a passenger car is a taxable purchase too
      {1, 3310, Target::PurchaseReturns, 2, 0, 11000},
      {0, 3370, Target::None, 0, 0, 0},
      {0, 4420, Target::BadDebts, 3, 0, 11000},    // a bad debt written off
      {1, 4410, Target::Recoveries, 3, 0, 11000},  // and one recovered
      {0, 4470, Target::None, 0, 0, 0},            // no bad debt of an exempt sale
      {1, 5121, Target::None, 0, 0, 0},            // no such rate
      {1, 4131, Target::None, 0, 0, 0},            // no such kind
      {1, 4120, Target::Sales, 3, 4, 11000},       // class 0: the company's default by date
      {1, 4127, Target::Sales, 3, 0, 11000},       // class 7: no usable class
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zkbn + (c.side ? 100000 : 0));
    const DMT::Rec p = posting(c.side, c.zkbn, 11000);
    const Contribution got = classify(p.data(), basis);
    EXPECT_EQ(got.target, c.target);
    if (c.target == Target::None) continue;
    EXPECT_EQ(got.group, c.group);
    EXPECT_EQ(got.cls, c.cls);
    EXPECT_EQ(got.amount, c.amount);
  }
}

TEST(TaxClassify, AmountOnTheBasisOfTheBooks) {
  struct Case {
    bool inclusive;
    int entered;
    std::int64_t amount, tax, counted;
  };
  for (const Case& c : std::vector<Case>{{true, 2, 10000, 1000, 11000},
                                         {true, 1, 11000, 1000, 11000},
                                         {false, 1, 11000, 1000, 10000},
                                         {false, 2, 10000, 1000, 10000},
                                         {false, 0, 10000, 1000, 10000}}) {
    DMT::Rec p = posting(1, 4121, c.amount);
    p.set(DMT::MT_SNKB, c.entered);
    p.set(DMT::MT_TAX_AMOUNT, c.tax);
    EXPECT_EQ(classify(p.data(), Basis{.inclusive_books = c.inclusive}).amount, c.counted)
        << c.inclusive << " " << c.entered;
  }
}

TEST(TaxClassify, DefaultClassByTheRuleChangeDate) {
  Basis western{.rule_change = 20191001, .class_before = 1, .class_after = 5};
  EXPECT_EQ(classify(posting(1, 4120, 1, 20190930).data(), western).cls, 1);
  EXPECT_EQ(classify(posting(1, 4120, 1, 20191001).data(), western).cls, 5);
  Basis era = western;
  era.era_years = true;
  era.era_offset = 2018;
  EXPECT_EQ(classify(posting(1, 4120, 1, 11001).data(), era).cls, 5);   // 令和1年10月1日
  EXPECT_EQ(classify(posting(1, 4120, 1, 10930).data(), era).cls, 1);
  Basis no_date{.class_before = 1, .class_after = 3};
  EXPECT_EQ(classify(posting(1, 4120, 1, 20190101).data(), no_date).cls, 3);
}

TEST(TaxTally, SalesWithoutAClassGoToTheLowestRatioClassWithSales) {
  Tally t(Basis{});
  t.add(posting(1, 2122, 500).data());    // class 2 at 8 %
  t.add(posting(1, 4125, 300).data());    // class 5 at 10 %
  t.add(posting(1, 1127, 70).data());     // class 7 at 5 %
  t.add(posting(0, 1227, 20).data());     // a return of class 9 at 5 %
  const Figures f = t.finish();
  EXPECT_EQ(f.unclassed, 2);              // the sale and the return without a class
  EXPECT_EQ(f.sales[0][4], 70);
  EXPECT_EQ(f.returns[0][4], 20);
  EXPECT_EQ(f.sales[1][1], 500);

  Tally none(Basis{.class_before = 0, .class_after = 0});   // a default class of 0
  none.add(posting(1, 4120, 100).data());
  const Figures g = none.finish();
  EXPECT_EQ(g.unclassed, 1);
  EXPECT_EQ(g.sales[3][5], 100);   // class 6 when no class has sales

  Tally fine(Basis{});
  fine.add(posting(1, 4121, 100).data());
  EXPECT_EQ(fine.finish().unclassed, 0);
}

TEST(TaxTally, ASumBeyondElevenDigitsIsNamedNotCut) {
  Tally t(Basis{});
  t.add(posting(1, 4122, 99'999'999'999).data());
  t.add(posting(1, 4122, 1, 20240510, 2).data());
  const Figures f = t.finish();
  ASSERT_TRUE(f.too_large);
  EXPECT_EQ(*f.too_large, "10 % sales of class 2");
  WorkArea::Rec w;
  w.initialize();
  EXPECT_FALSE(put_figures(w, f));
  EXPECT_EQ(w.get_int(group(3).sales.at(2)), 0);
}

// The pass over a company's journal of 2024 (monthly periods, 14th date 20241299).
struct TaxPass : ::testing::Test {
  testing::Harness h;
  DJM::Rec jm = fixture::make_company({.bookkeeping = 2});
  int slip = 0;
  std::vector<DMT::Rec> recs;
  DMT::Rec& add(int side, int zkbn, std::int64_t amount, std::int64_t date) {
    recs.push_back(posting(side, zkbn, amount, date, ++slip));
    return recs.back();
  }
  bool written = false;
  Figures run(std::int64_t start, std::int64_t end, bool adjustments) {
    if (!written) fixture::put_postings(recs);
    written = true;
    files::KeyedFile mt(DMT::decl());
    EXPECT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::Input), files::status::kOk);
    Figures f;
    EXPECT_EQ(aggregate(mt, basis_of(jm, true, 1, 1),
                        Pass{.start = start, .end = end, .adjustment_date = 20241299, .closing_adjustments = adjustments},
                        f),
              files::status::kOk);
    return f;
  }
};

TEST_F(TaxPass, TakesTheLinesOwnPostingsOfThePeriodOnly) {
  add(1, 4121, 1000, 20231231);                      // before the period
  add(1, 4121, 2000, 20240101);
  add(1, 4121, 30, 20240102).set(DMT::MT_LNSUB, 1);  // a tax posting beside a line
  add(1, 0, 40, 20240103);                           // no class
  add(1, 990, 50, 20240104);                         // out of scope
  add(1, 4121, 60, 20240105).set(DMT::MT_YKFLG, 1);  // the next year's
  add(1, 4121, 300, 20240331);
  add(1, 4121, 4000, 20240401);                      // after the end: the pass stops
  const Figures f = run(20240101, 20240331, false);
  EXPECT_EQ(f.sales[3][0], 2300);
  EXPECT_EQ(f.postings, 2);
}

TEST_F(TaxPass, ClosingAdjustmentsOfTheYearEndForTheFinalReturnOnly) {
  add(1, 4121, 100, 20241231);
  add(1, 4121, 20, 20241299);
  add(1, 4121, 5, 20250105).set(DMT::MT_YKFLG, 1);
  EXPECT_EQ(run(20240101, 20241231, true).sales[3][0], 120);
  EXPECT_EQ(run(20241001, 20241231, false).sales[3][0], 100);
}

TEST_F(TaxPass, APostingAfterTheEndStopsBeforeTheAdjustments) {
  add(1, 4121, 100, 20241130);
  add(1, 4121, 7, 20241201);    // past a period ending in November
  add(1, 4121, 20, 20241299);
  EXPECT_EQ(run(20240101, 20241130, true).sales[3][0], 100);
}

// A sale stored without a class (an entry dated before its account's first regime) is counted
// nowhere, and the count tells it with the accounts' sale sides: how many, and the first by date
// and slip.  Postings without a class on other sides are no sales.
TEST_F(TaxPass, SalesStoredWithoutAClassAreToldAndCountedNowhere) {
  add(1, 4121, 2000, 20240110);
  add(1, 0, 700, 20240215);                         // 501000 credit: a sale by its first regime
  add(1, 0, 300, 20240212);                         // the first by date, slip 3
  add(0, 0, 50, 20240105).set(DMT::MT_KMCD, 100000);   // 現金's debit side: no sale
  add(1, 0, 900, 20241299);                         // the closing adjustments' too, in the final return
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open(fixture::path_of("DKM "), files::OpenMode::Input), files::status::kOk);
  const files::Got<SaleSides> read = read_sale_sides(km);
  ASSERT_TRUE(read);
  const SaleSides sides = *read;
  ASSERT_EQ(km.close(), files::status::kOk);
  ASSERT_TRUE(sides.sale(501000, false));
  ASSERT_FALSE(sides.sale(100000, true));
  fixture::put_postings(recs);
  written = true;
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::Input), files::status::kOk);
  Basis basis = basis_of(jm, true, 1, 1);
  basis.sale_sides = &sides;
  Figures f;
  ASSERT_EQ(aggregate(mt, basis, Pass{.start = 20240101, .end = 20241231, .adjustment_date = 20241299,
                                      .closing_adjustments = true}, f),
            files::status::kOk);
  EXPECT_EQ(f.sales[3][0], 2000);   // nothing of them counted
  EXPECT_EQ(f.postings, 1);
  EXPECT_EQ(f.unplaced.count, 3);
  EXPECT_EQ(f.unplaced.first_date, 20240212);
  EXPECT_EQ(f.unplaced.first_slip, 3);
  // Without the sides nothing is told: the count is the journal's alone.
  EXPECT_EQ(run(20240101, 20241231, true).unplaced.count, 0);
}

TEST_F(TaxPass, EmptyJournalGivesZeros) {
  const Figures f = run(20240101, 20241231, true);
  EXPECT_EQ(f.postings, 0);
  EXPECT_FALSE(f.unclassed);
}

TEST_F(TaxPass, APeriodsFiguresInTheWorkArea) {
  add(1, 4121, 1100, 20240110);
  add(0, 4221, 110, 20240111);
  add(1, 3125, 540, 20240112);
  add(1, 2170, 80, 20240113);
  add(1, 1180, 90, 20240114);
  add(0, 4320, 220, 20240115);
  add(1, 4127, 33, 20240116);        // no usable class: counted under class 5, the lowest ratio with sales
  fixture::put_postings(recs);
  written = true;
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::Input), files::status::kOk);
  WorkArea::Rec w;
  w.initialize();
  w.set(WorkArea::RSTX_KASIDAORE6P, 5);    // typed before: an aggregation starts again from zero
  w.set(WorkArea::RSTX_KIKAN_STYMD, 20240101);
  w.set(WorkArea::RSTX_KIKAN_ENYMD, 20240131);
  w.set(WorkArea::RSTX_KEIRIHOUSIKI, 2);
  w.set(group(3).factor, Decimal(110));
  const Aggregated a = aggregate_period(w, mt, jm, 3, 60101, 60131);
  EXPECT_EQ(a.status, files::status::kOk);
  EXPECT_TRUE(a.unclassed);
  EXPECT_EQ(w.get(WorkArea::RSTX_TXKEY), "31");
  EXPECT_EQ(w.get_int(WorkArea::RSTX_EN_KIKAN2), 60131);
  EXPECT_EQ(w.get_int(group(3).sales.at(1)), 1100);
  EXPECT_EQ(w.get_int(group(3).returns.at(1)), 110);
  EXPECT_EQ(w.get_int(group(3).taxable.at(1)), 900);
  EXPECT_EQ(w.get_int(group(2).sales.at(5)), 540);
  EXPECT_EQ(w.get_int(group(3).sales.at(5)), 33);
  EXPECT_EQ(w.get_int(group(1).exempt), 80);
  EXPECT_EQ(w.get_int(group(0).nontaxable), 90);
  EXPECT_EQ(w.get_int(WorkArea::RSTX_SHIKZ.at(4)), 220);
  EXPECT_EQ(w.get_int(WorkArea::RSTX_SCD.at(4)), 4);
  EXPECT_EQ(w.get_int(WorkArea::RSTX_KASIDAORE6P), 0);
}

}  // namespace
}  // namespace hrb::tax
