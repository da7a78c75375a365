// The engine's rules one by one, as tables of cases: rate lookup, revised acquisition amount,
// months, ordinary depreciation, the current-year total, year end, carry-over and disposal.
#include <gtest/gtest.h>

#include "assets/engine/depreciation.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

MemoryRateTables tables() {
  MemoryRateTables t;
  t.add(OldRate{2, 500, 684});
  t.add(OldRate{10, 100, 206});
  t.add(NewRate{200704, 10, 100, 250, 334, 4448});
  t.add(NewRate{200704, 6, 167, 417, 500, 5776});
  t.add(NewRate{201204, 10, 100, 200, 250, 6552});  // lacks life 6
  return t;
}

TEST(EngineRates, RulesSetAndRatesByDateAndMethod) {
  const MemoryRateTables t = tables();
  struct Case {
    RateQuery q;
    std::int32_t western;
    Rules rules;
    int set, rate, revised, guarantee;
  };
  const Case cases[] = {
      {{'H', 190401, 10, kDeclining}, 20070401, Rules::New, 200704, 250, 334, 4448},
      {{'H', 190331, 10, kDeclining}, 20070331, Rules::Old, 0, 206, 0, 0},
      {{'@', 20070401, 10, kStraight}, 20070401, Rules::New, 200704, 100, 0, 0},
      {{' ', 20120331, 10, kDeclining}, 20120331, Rules::New, 200704, 250, 334, 4448},
      {{'R', 10501, 10, kDeclining}, 20190501, Rules::New, 201204, 200, 250, 6552},
      {{'S', 640107, 10, kStraight}, 19890107, Rules::Old, 0, 100, 0, 0},
      {{'T', 10101, 2, kDeclining}, 19120101, Rules::Old, 0, 684, 0, 0},
      {{'M', 450101, 2, kStraight}, 19120101, Rules::Old, 0, 500, 0, 0},
      {{'H', 100101, 10, kFree}, 19980101, Rules::Old, 0, 0, 0, 0},
      {{'R', 10501, 10, kFree}, 20190501, Rules::New, 201204, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto r = lookup_rates(t, c.q);
    ASSERT_TRUE(r) << c.q.date;
    EXPECT_EQ(r->western_date, c.western);
    EXPECT_EQ(r->rules, c.rules) << c.q.date;
    EXPECT_EQ(r->set_ym, c.set) << c.q.date;
    EXPECT_EQ(r->rate, c.rate) << c.q.date;
    EXPECT_EQ(r->revised, c.revised) << c.q.date;
    EXPECT_EQ(r->guarantee, c.guarantee) << c.q.date;
  }
}

TEST(EngineRates, RefusalsNameTheirReason) {
  const MemoryRateTables t = tables();
  struct Case {
    RateQuery q;
    Reason reason;
  };
  const Case cases[] = {
      {{'@', 20000101, 1, kDeclining}, Reason::BadLife},
      {{'@', 20000101, 0, kDeclining}, Reason::BadLife},
      {{'@', 20000101, 7, kDeclining}, Reason::BadLife},     // no old row
      {{'@', 20150101, 6, kDeclining}, Reason::BadLife},     // the newest set lacks it; no fallback
      {{'@', 20070301, 6, kStraight}, Reason::BadLife},      // old rules, no old row for 6
  };
  for (const Case& c : cases) {
    auto r = lookup_rates(t, c.q);
    ASSERT_FALSE(r) << c.q.date;
    EXPECT_EQ(r.reason(), c.reason);
  }
  EXPECT_EQ(lookup_rates(t, {'@', 20070301, 1, 0}).message(), sj("耐用年数の入力に誤りが有ります！！"));
  MemoryRateTables later;
  later.add(NewRate{200804, 10, 100, 250, 334, 4448});
  auto r = lookup_rates(later, {'@', 20070415, 10, kDeclining});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.reason(), Reason::NoRateSet);
  EXPECT_EQ(r.message(), sj("取得年月日に誤りが有ります！！"));
}

TEST(EngineRevised, SearchesTheFirstBookValueBelowTheGuarantee) {
  struct Case {
    Yen cost, book;
    int rate, guarantee;
    std::optional<Yen> revised;
  };
  const Case cases[] = {
      {1000000, 100000, 250, 4448, Yen{100000}},  // 25,000 < 44,480 at once: the book value itself
      {1000000, 177979, 250, 4448, Yen{133485}},  // 44,494 is not below 44,480; 33,371 is
      {1000000, 0, 250, 4448, Yen{0}},
      {1000000, 500000, 0, 4448, Yen{500000}},    // rate 0: the amount is 0 at once
      {1000000, 500000, 1000, 4448, Yen{0}},      // rate 1.000: 500,000 then 0
      {1000000, 500000, 250, 0, std::nullopt},    // no guarantee rate
      {10, 10, 250, 4448, std::nullopt},          // guarantee amount 0: nothing to search
      {1000000, -50000, 250, 4448, Yen{-50000}},  // a negative book value keeps its sign
  };
  for (const Case& c : cases) {
    auto r = revised_acquisition(c.cost, c.book, c.rate, c.guarantee);
    ASSERT_EQ(r.has_value(), c.revised.has_value()) << c.book;
    if (r) {
      EXPECT_EQ(r->revised_acquisition, *c.revised) << c.book;
      EXPECT_EQ(r->guarantee_amount, c.cost * c.guarantee / 100000);
    }
  }
  // Equal to the guarantee amount does not stop the search: 177,920 x 0.25 = 44,480.
  auto eq = revised_acquisition(1000000, 177920, 250, 4448);
  ASSERT_TRUE(eq);
  EXPECT_EQ(eq->revised_acquisition, 177920 - 44480);
  // The guarantee amount is cut, not rounded: 99,999 x 0.04448 = 4,447.95 gives 4,447.
  EXPECT_EQ(revised_acquisition(99999, 10000, 250, 4448)->guarantee_amount, 4447);
}

FiscalYear year(std::int32_t first, int first_month_end_day = 0) {
  FiscalYear fy;
  fy.first_day = first;
  int y = first / 10000, m = first / 100 % 100;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < 12; ++i) {
    const int d = first_month_end_day ? first_month_end_day : days[m - 1] + (m == 2 && y % 4 == 0);
    fy.ends[i] = y * 10000 + m * 100 + d;
    if (++m == 13) m = 1, ++y;
  }
  if (first_month_end_day) {
    // Periods closing on the 20th run from the 21st of the month before.
    for (int i = 0; i < 12; ++i) fy.ends[i] = fy.ends[i] / 100 * 100 + first_month_end_day;
  }
  fy.ends[12] = fy.ends[11];
  fy.ends[13] = fy.ends[11] / 100 * 100 + 99;
  return fy;
}

// The months of a year counted by the calendar from its first day, a part month whole: a year from
// January 21 has its months from the 21st to the 20th.  (Before, the count ran by the calendar
// months of the dates, right only for a year from the 1st: 8 for a machine bought on 21 June of a
// year from 21 January to 20 January, where the year holds 7 months of it, and 2 for one bought
// on 25 December.)
TEST(EngineMonths, AcquisitionMonthsCountCalendarMonthsToTheYearEnd) {
  const FiscalYear jan = year(20210101), apr = year(20210401);
  // Periods closing on the 20th, the last on December 31.
  FiscalYear twentieth = year(20240101, 20);
  twentieth.ends[11] = twentieth.ends[12] = 20241231;
  // Periods closing on the 20th all year round: January 21 to January 20, thirteen calendar months.
  FiscalYear across = year(20210201, 20);  // ends February 20 to January 20
  across.first_day = 20210121;
  struct Case {
    const FiscalYear& fy;
    std::int32_t date;
    std::optional<int> months;
  };
  const Case cases[] = {
      {jan, 20210115, 12}, {jan, 20210710, 6},  {jan, 20211231, 1},  {jan, 20210701, 6},
      {jan, 20210101, 12}, {jan, 20210131, 12},  // the day of the month does not count
      {apr, 20210401, 12}, {apr, 20210715, 9},  {apr, 20220110, 3},  {apr, 20220331, 1},
      {twentieth, 20240125, 12},  // in the second period, still a month of January
      {twentieth, 20240120, 12}, {twentieth, 20240221, 11},
      {twentieth, 20241125, 2},   // in the last period, November still counts whole
      {twentieth, 20241231, 1},
      {across, 20210125, 12},     // the first, part month of a year over thirteen months
      {across, 20220120, 1},
      {across, 20210621, 7},      // June 21 to January 20: seven months
      {across, 20210620, 8},      // a day earlier: a part month more
      {across, 20211225, 1},      // the last, part month
      {across, 20210121, 12},
      {jan, 20201231, std::nullopt}, {jan, 20220101, std::nullopt}, {jan, 0, std::nullopt},
      {across, 20210120, std::nullopt},  // before the year's first day, in its first month
      {across, 20220121, std::nullopt},  // after the year's last day, in its last month
  };
  for (const Case& c : cases) {
    auto r = acquisition_months(c.fy, c.date);
    ASSERT_EQ(bool(r), c.months.has_value()) << c.date;
    if (r) EXPECT_EQ(*r, *c.months) << c.date;
    else EXPECT_EQ(r.message(), sj("取得年月日に誤りが有ります！！"));
  }
}

TEST(EngineMonths, BoughtThisYearAndTypedMonths) {
  const FiscalYear jan = year(20240101);

  // Bought this year, by the era of the stored date.
  EXPECT_TRUE(acquired_in_year(jan, 60715, 'R'));       // 令和6年 is 2024
  EXPECT_TRUE(acquired_in_year(jan, 20240715, '@'));
  EXPECT_FALSE(acquired_in_year(jan, 60715, '@'));      // the year 6, western
  EXPECT_FALSE(acquired_in_year(jan, 300715, 'H'));     // 平成30年 is 2018
  EXPECT_TRUE(acquired_in_year(jan, 20240715, 'X'));    // an unknown letter: western

  for (Yen m : {0, 1, 6, 12}) EXPECT_EQ(*typed_months(m), m);
  for (Yen m : {-1, 13, 24}) {
    ASSERT_FALSE(typed_months(m)) << m;
    EXPECT_EQ(typed_months(m).message(), sj("償却期間（月数）の入力が間違っています。"));
  }
}

TEST(EngineMonths, DisposalMonthsFromTheLaterOfAcquisitionAndYearStart) {
  const FiscalYear jan = year(20240101), apr = year(20240401);
  FiscalYear across = year(20210201, 20);  // ends February 20 to January 20
  across.first_day = 20210121;
  struct Case {
    const FiscalYear& fy;
    std::int32_t acquired, disposed;
    std::optional<int> months;
  };
  const Case cases[] = {
      {jan, 20240315, 20240801, 6},  {jan, 20240310, 20240320, 1}, {jan, 20200101, 20240820, 8},
      {apr, 20241001, 20250210, 5},  {apr, 20240401, 20250331, 12}, {apr, 20240401, 20241231, 9},
      {apr, 20200101, 20250210, 11}, {apr, 20180601, 20240401, 1},
      // A year from January 21: its months run from the 21st to the 20th.
      {across, 20180601, 20210305, 2},    // January 21 to March 5
      {across, 20180601, 20220115, 12},   // in the year's last, part month: never 13
      {across, 20180601, 20220120, 12},
      {across, 20210621, 20210905, 3},    // June 21 to September 5
      {across, 20210621, 20210720, 1},
      {jan, 20240801, 20240301, std::nullopt},   // before the acquisition
      {jan, 20200101, 20231231, std::nullopt},   // before the year
      {jan, 20200101, 20250101, std::nullopt},   // after the disposal bound
  };
  for (const Case& c : cases) {
    auto r = disposal_months(c.fy, c.acquired, c.disposed);
    ASSERT_EQ(bool(r), c.months.has_value()) << c.acquired << " " << c.disposed;
    if (r) EXPECT_EQ(*r, *c.months) << c.acquired << " " << c.disposed;
    else EXPECT_EQ(r.message(), sj("除去年月日の入力が間違っています。"));
  }
}

TEST(EngineMonths, FiscalYearFromTheCompanyMasterInWesternYears) {
  DJM::Rec jm;
  jm.set(DJM::JM_RKBN, 1);
  jm.set(DJM::JM_NENDIF, 2018);
  jm.set(DJM::JM_KYMD, 60401);
  for (int i = 1; i <= 12; ++i) {
    const int m = (i + 2) % 12 + 1, y = i <= 9 ? 6 : 7;
    jm.set(DJM::JM_SYMD.at(i), y * 10000 + m * 100 + 28);
  }
  const FiscalYear fy = fiscal_year(jm);
  EXPECT_EQ(fy.first_day, 20240401);
  EXPECT_EQ(fy.ends[0], 20240428);
  EXPECT_EQ(fy.last_day(), 20250328);
  EXPECT_EQ(fy.ends[1], 20240528);
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KYMD, 20240401);
  EXPECT_EQ(fiscal_year(jm).first_day, 20240401);
}

Asset old_declining(Yen cost, Yen book, int months = 12) {
  Asset a;
  a.rules = Rules::Old;
  a.method = kDeclining;
  a.cost = cost;
  a.prev_book = book;
  a.limit_rate = 95;
  a.rate = 206;
  a.months = months;
  return a;
}

TEST(EngineOrdinary, OldRulesDownToTheLimitThenFiveYears) {
  struct Case {
    Asset a;
    Yen amount;
    bool note, last;
  };
  Asset straight = old_declining(1000000, 300000, 12);
  straight.method = kStraight;
  straight.residual = 100000;
  straight.rate = 100;
  Asset straight9 = straight;
  straight9.months = 9;
  Asset five_small = old_declining(1280, 64, 1), five_small2 = old_declining(1340, 67, 1);
  const Case cases[] = {
      {old_declining(1000000, 500000), 103000, false, false},
      {old_declining(1000000, 500000, 7), 60083, false, false},
      {old_declining(1000000, 60000), 10000, true, false},   // 12,360 would pass the 5 % floor
      {old_declining(1000000, 50000), 10000, true, false},   // five-year rule: 49,999 / 5 -> 10,000
      {old_declining(1000000, 20000), 10000, true, false},
      {old_declining(1000000, 10000), 9999, true, true},     // last year: down to 1 yen
      {old_declining(1000000, 9000), 8999, true, true},
      {straight, 90000, false, false},
      {straight9, 67500, false, false},
      {five_small, 1, true, false},    // (64 - 1) / 60 = 1.05 yen
      {five_small2, 2, true, false},   // (67 - 1) / 60 = 1.10 yen
  };
  for (const Case& c : cases) {
    const Ordinary o = ordinary_depreciation(c.a);
    EXPECT_EQ(o.amount, c.amount) << c.a.prev_book << " " << c.a.months;
    EXPECT_EQ(o.limit_note, c.note) << c.a.prev_book;
    EXPECT_EQ(o.last_year, c.last) << c.a.prev_book;
  }
  Asset free = old_declining(1000000, 500000);
  free.method = kFree;
  EXPECT_EQ(ordinary_depreciation(free).amount, 0);
}

TEST(EngineOrdinary, TheLimitRateIsWhatMayBeDepreciated) {
  Asset a = old_declining(1000000, 50001);
  EXPECT_FALSE(reached_limit(a));
  EXPECT_EQ(floor_amount(a), 50000);
  a.limit_rate = 0;   // a kind that records no limit: the statutory 95 %
  EXPECT_EQ(floor_amount(a), 50000);
  a.limit_rate = 95;
  a.prev_book = 50000;
  EXPECT_TRUE(reached_limit(a));
  EXPECT_EQ(floor_amount(a), 10000);
  a.rules = Rules::New;
  EXPECT_FALSE(reached_limit(a));
  EXPECT_EQ(floor_amount(a), 1);
  a.method = kFree;
  EXPECT_EQ(floor_amount(a), 0);
  // The amounts beside the cost: the limit amount is cost x 95 %, the residual value capped.
  Asset c = old_declining(1000001, 1000001);
  EXPECT_EQ(cost_amounts(c, 10, 0).limit_amount, 950000);
  c.cost = c.prev_book = 2000000;
  EXPECT_EQ(cost_amounts(c, 10, 100000).residual, 100000);
  EXPECT_EQ(cost_amounts(c, 10, 0).residual, 200000);
  c.prev_book = 100000;  // at the limit: no residual value any more
  EXPECT_EQ(cost_amounts(c, 10, 0).residual, 0);
  Asset n = c;
  n.rules = Rules::New;
  n.guarantee_rate = 4448;
  EXPECT_EQ(cost_amounts(n, 10, 0).limit_amount, 1);
  EXPECT_EQ(cost_amounts(n, 10, 0).residual, 0);
  EXPECT_EQ(cost_amounts(n, 10, 0).guarantee_amount, 88960);
}

Asset new_declining(Yen cost, Yen book, int months = 12) {
  Asset a = old_declining(cost, book, months);
  a.rules = Rules::New;
  a.rate = 250;
  a.revised_rate = 334;
  a.guarantee_rate = 4448;
  return a;
}

TEST(EngineOrdinary, NewRulesSwitchToTheRevisedRateBelowTheGuarantee) {
  // 1,000,000 at 0.250: guarantee 44,480.  Book 177,979: 44,494 not below; 133,485: 33,371 below.
  const Ordinary above = ordinary_depreciation(new_declining(1000000, 177979));
  EXPECT_FALSE(above.below_guarantee);
  EXPECT_EQ(above.amount, 44494);
  EXPECT_EQ(current_year_total(new_declining(1000000, 177979), above), 44494);
  const Asset at = new_declining(1000000, 133485);
  const Ordinary below = ordinary_depreciation(at);
  EXPECT_TRUE(below.below_guarantee);
  EXPECT_EQ(below.revised_amount, 133485 * 334 / 1000);  // the book value itself x 0.334
  EXPECT_EQ(current_year_total(at, below), 44583);
  // A revised amount found in an earlier year is kept.
  Asset kept = new_declining(1000000, 88902);
  kept.revised_amount = 44583;
  EXPECT_EQ(current_year_total(kept, ordinary_depreciation(kept)), 44583);
  // The last revised year: the book value less 1 yen.
  kept.prev_book = 44319;
  EXPECT_EQ(current_year_total(kept, ordinary_depreciation(kept)), 44318);
  // Mid-year: the year's amount before adjustment in whole yen (250,000.5 -> 250,000), then its
  // months (166,666.67 -> 166,666); up to a disposal the product in one step (166,667.0).
  EXPECT_EQ(ordinary_depreciation(new_declining(1000002, 1000002, 8)).amount, 166666);
  EXPECT_EQ(depreciation_to_disposal(new_declining(1000002, 1000002, 8))->ordinary, 166667);
  Asset straight = new_declining(1000000, 1000000, 9);
  straight.method = kStraight;
  straight.rate = 100;
  EXPECT_EQ(ordinary_depreciation(straight).amount, 75000);
  straight.prev_book = 30000;
  straight.months = 12;
  EXPECT_EQ(ordinary_depreciation(straight).amount, 29999);  // capped at the book value less 1
  // Carried-in, special and extra depreciation join the total; the new rules cap it.
  Asset extra = new_declining(1000000, 100000);
  extra.guarantee_rate = 0;
  extra.special = 150000;
  EXPECT_EQ(current_year_total(extra, ordinary_depreciation(extra)), 99999);
  extra.prev_book = 0;   // no previous book value: nothing, never -1
  EXPECT_EQ(current_year_total(extra, ordinary_depreciation(extra)), 0);
  Asset old = old_declining(1000000, 500000);
  old.special = 450000;
  EXPECT_EQ(current_year_total(old, ordinary_depreciation(old)), 553000);  // no cap here
}

// 500,000 over 5 years (0.400, revised 0.500, guarantee 0.10800): guarantee amount 54,000.
TEST(EngineRevised, OnlyInAYearBelowTheGuaranteeFromItsOwnBookValue) {
  struct Case {
    Yen book, stored;
    Yen revised;  // revised_amount()
    Yen valid;    // stored_revised_amount()
    int method = kDeclining;
    Rules rules = Rules::New;
    int guarantee = 10800;
  };
  const Case cases[] = {
      {200000, 0, 0, 0},            // 80,000 is not below 54,000: no revised amount
      {200000, 54000, 0, 0},        // one stored in such a year is not the year's
      {135000, 0, 0, 0},            // 54,000 equals the guarantee amount: not below
      {134999, 0, 67499, 0},        // 53,999 is below: 134,999 x 0.500
      {120000, 0, 60000, 0},        // the first year below: the book value itself x 0.500
      {120000, 60000, 60000, 60000},
      {60000, 60000, 60000, 60000}, // the years after it keep the amount found
      {60000, 0, 30000, 0},         // none kept: searched from this book value, not the cost
      {0, 0, 0, 0},                 // no book value entered yet: 0
      {1, 60000, 60000, 60000},
      {120000, 60000, 0, 0, kStraight},
      {120000, 60000, 0, 0, kDeclining, Rules::Old},
      {120000, 60000, 0, 0, kDeclining, Rules::New, 0},  // no guarantee rate: never below
  };
  for (const Case& c : cases) {
    Asset a;
    a.rules = c.rules;
    a.method = c.method;
    a.cost = 500000;
    a.prev_book = c.book;
    a.rate = 400;
    a.revised_rate = 500;
    a.guarantee_rate = c.guarantee;
    a.revised_amount = c.stored;
    EXPECT_EQ(revised_amount(a), c.revised) << c.book << " " << c.stored;
    EXPECT_EQ(stored_revised_amount(a), c.valid) << c.book << " " << c.stored;
    if (c.method == kDeclining && c.rules == Rules::New && c.book > 1) {
      EXPECT_EQ(ordinary_depreciation(a).revised_amount, c.revised) << c.book << " " << c.stored;
    }
  }
  // The year above the guarantee is depreciated at its rate whatever amount it holds.
  Asset a = new_declining(500000, 200000);
  a.rate = 400;
  a.revised_rate = 500;
  a.guarantee_rate = 10800;
  a.revised_amount = 54000;
  const Year y = compute_year(a);
  EXPECT_EQ(y.end.depreciation, 80000);
  EXPECT_EQ(y.end.book, 120000);
  EXPECT_EQ(y.ordinary.revised_amount, 0);
}

// Declining-balance assets typed in fresh in a year of their life, with their acquisition date
// and the fiscal year in hand.  The schedules from the cost, worked by hand:
//  A  200 %, 5 years (0.400, revised 0.500, guarantee 0.10800: 108,000), 1,000,000 bought in
//     April 2020, years from January: 2020 nine months 300,000 -> 700,000; 2021 280,000 ->
//     420,000; 2022 168,000 -> 252,000; 2023 100,800 is below 108,000: 改定取得価額 252,000,
//     126,000 -> 126,000; 2024 126,000, capped at 125,999 -> 1.
//  B  the same asset bought in June 2020, years from April: FY2020 ten months 333,333 ->
//     666,667; FY2021 266,666 -> 400,001; FY2022 160,000 -> 240,001; FY2023 96,000 is below:
//     240,001, 120,000 -> 120,001; FY2024 120,000 -> 1.
//  C  250 %, 15 years (0.167, revised 0.200, guarantee 0.03217: 64,340), 2,000,000 bought in
//     March 2011, years from January: 2011 ten months 278,333 -> 1,721,667; then 287,518,
//     239,502, 199,506, 166,188, 138,435, 115,316, 96,058, 80,017, 66,654 -> 332,473 at the
//     start of 2021, whose 55,522 is below 64,340: 332,473 x 0.200 = 66,494 a year -> 265,979,
//     199,485, 132,991 at the start of 2024 -> 66,497.
//  D  250 %, 10 years (0.250, revised 0.334, guarantee 0.04448: 44,480), 1,000,000 bought in
//     January 2008: 250,000, 187,500, 140,625, 105,468, 79,101, 59,326, 44,495 -> 133,485 at
//     the start of 2015, below: 44,583 a year -> 88,902, 44,319 at the start of 2017 -> 1.
TEST(EngineRevised, AnAssetTypedInLateTakesTheRevisedAcquisitionOfItsSchedule) {
  struct Case {
    const char* what;
    int rate, revised, guarantee;
    Yen cost;
    std::int32_t acquired, year_start;
    Yen book;                        // the previous year-end book value typed
    std::optional<Yen> acquisition;  // 改定取得価額 found
    RevisedFrom from;
    Yen amount, depreciation, year_end;
  };
  const Case cases[] = {
      {"A 2024, its second revised year: closes at 1 yen", 400, 500, 10800, 1000000, 20200415, 20240101, 126000,
       252000, RevisedFrom::Schedule, 126000, 125999, 1},
      {"A 2024, a book value that is not the schedule's: from the book in hand", 400, 500, 10800, 1000000, 20200415,
       20240101, 126500, 126500, RevisedFrom::BookInHand, 63250, 63250, 63250},
      {"A 2023, its first revised year: the book value in hand itself", 400, 500, 10800, 1000000, 20200415, 20230101,
       252000, 252000, RevisedFrom::BookInHand, 126000, 126000, 126000},
      {"A 2022, still above the guarantee amount: none", 400, 500, 10800, 1000000, 20200415, 20220101, 420000,
       std::nullopt, RevisedFrom::BookInHand, 0, 168000, 252000},
      {"A with no history known: from the book in hand", 400, 500, 10800, 1000000, 0, 20240101, 126000, 126000,
       RevisedFrom::BookInHand, 63000, 63000, 63000},
      {"B, a year from April, part first year: closes at 1 yen", 400, 500, 10800, 1000000, 20200610, 20240401, 120001,
       240001, RevisedFrom::Schedule, 120000, 120000, 1},
      {"A bought on 10 April, years from January 21: ten months in its first year (March 21 on)", 400, 500, 10800,
       1000000, 20200410, 20240121, 120001, 240001, RevisedFrom::Schedule, 120000, 120000, 1},
      {"C 250 %, part first year, its fourth revised year", 167, 200, 3217, 2000000, 20110315, 20240101, 132991,
       332473, RevisedFrom::Schedule, 66494, 66494, 66497},
      {"D 250 % 2016, its second revised year", 250, 334, 4448, 1000000, 20080110, 20160101, 88902, 133485,
       RevisedFrom::Schedule, 44583, 44583, 44319},
      {"D 250 % 2017, its last year: closes at 1 yen", 250, 334, 4448, 1000000, 20080110, 20170101, 44319, 133485,
       RevisedFrom::Schedule, 44583, 44318, 1},
  };
  auto typed_in = [](const Case& c) {
    Asset a = new_declining(c.cost, c.book);
    a.rate = c.rate;
    a.revised_rate = c.revised;
    a.guarantee_rate = c.guarantee;
    a.acquired = c.acquired;
    a.year_start = c.year_start;
    return a;
  };
  for (const Case& c : cases) {
    const Asset a = typed_in(c);
    const std::optional<RevisedAcquisition> rv = revised_acquisition_of(a);
    ASSERT_EQ(rv.has_value(), c.acquisition.has_value()) << c.what;
    if (rv) {
      EXPECT_EQ(rv->amount, *c.acquisition) << c.what;
      EXPECT_EQ(rv->from, c.from) << c.what;
    }
    EXPECT_EQ(revised_amount(a), c.amount) << c.what;
    const Year y = compute_year(a);
    EXPECT_EQ(y.ordinary.revised_amount, c.amount) << c.what;
    EXPECT_EQ(y.end.depreciation, c.depreciation) << c.what;
    EXPECT_EQ(y.end.book, c.year_end) << c.what;
  }
  // A (2024) disposed of after six months of its second revised year: half the year's amount.
  Asset a = typed_in(cases[0]);
  a.months = 6;
  EXPECT_EQ(depreciation_to_disposal(a)->ordinary, 63000);
  // A revised amount the asset holds is kept: the schedule only fills an empty one.
  a.months = 12;
  a.revised_amount = 63000;
  EXPECT_EQ(revised_amount(a), 63000);
  EXPECT_EQ(compute_year(a).end.depreciation, 63000);
}

TEST(EngineYearEnd, ExpenseShareOneYenFloorAndCarryOver) {
  EXPECT_EQ(expense_share(123457, 60), 74074);
  EXPECT_EQ(expense_share(99999, 100), 99999);
  EXPECT_EQ(expense_share(99999, 0), 0);
  EXPECT_EQ(expense_share(-150, 50), -75);
  EXPECT_EQ(expense_share(-1001, 75), -750);
  struct Case {
    int method;
    Yen prev_book, depreciation;
    int ratio;
    YearEnd want;
  };
  const Case cases[] = {
      {kDeclining, 500000, 123457, 100, {123457, 123457, 376543, 0}},
      {kStraight, 10000, 12000, 80, {9999, 7999, 1, 0}},
      {kDeclining, 10000, 10000, 100, {9999, 9999, 1, 0}},
      {kDeclining, 10001, 10000, 100, {10000, 10000, 1, 0}},
      {kDeclining, 0, 0, 100, {0, 0, 1, 0}},
      {kFree, 10000, 12000, 100, {12000, 12000, 0, 0}},
      {kFree, 10000, 10000, 100, {10000, 10000, 0, 0}},
  };
  for (const Case& c : cases) {
    Asset a = old_declining(1000000, c.prev_book);
    a.method = c.method;
    a.business_ratio = c.ratio;
    const YearEnd e = year_end(a, c.depreciation, c.depreciation);
    EXPECT_EQ(e.depreciation, c.want.depreciation) << c.prev_book;
    EXPECT_EQ(e.expense, c.want.expense) << c.prev_book;
    EXPECT_EQ(e.book, c.want.book) << c.prev_book;
    EXPECT_EQ(e.carry_over, c.want.carry_over) << c.prev_book;
  }
  // Carry-over: claimable = carried in + ordinary + special + extra.
  Asset a;
  a.special = 20000;
  EXPECT_EQ(carry_over(a, 100000, 90000, 500000), 30000);
  EXPECT_EQ(carry_over(a, 100000, 120000, 500000), 0);
  EXPECT_EQ(carry_over(a, 100000, 150000, 500000), 0);
  a.special = 30000;
  EXPECT_EQ(carry_over(a, 100000, 100000, 1), 0);
  EXPECT_EQ(carry_over(a, 100000, 100000, 2), 30000);
  EXPECT_EQ(carry_over(a, 100000, 100000, -1), 30000);
  Asset in;
  in.carried_in = 40000;
  EXPECT_EQ(carry_over(in, 0, 0, 100), 40000);
  EXPECT_EQ(carry_over(Asset{}, -5000, 0, 100), 0);
}

TEST(EngineDisposal, DepreciationUpToDisposalKeepsTheFloor) {
  Asset d = old_declining(1000000, 400000, 5);
  d.rate = 250;
  d.business_ratio = 80;
  auto r = depreciation_to_disposal(d);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ordinary, 41666);
  EXPECT_EQ(r->expense, 33332);
  // Straight line on cost less residual value.
  Asset s = old_declining(1200000, 300000, 7);
  s.method = kStraight;
  s.residual = 120000;
  s.rate = 100;
  EXPECT_EQ(depreciation_to_disposal(s)->ordinary, 63000);
  Asset t = s;
  t.cost = 100001;
  t.prev_book = 100001;
  t.residual = 0;
  t.rate = 167;
  t.months = 1;
  t.business_ratio = 75;
  EXPECT_EQ(depreciation_to_disposal(t)->ordinary, 1391);
  EXPECT_EQ(depreciation_to_disposal(t)->expense, 1043);
  // Cut at the floor, 5 % of the cost.
  Asset cut = old_declining(1000000, 60000, 12);
  cut.rate = 250;
  EXPECT_EQ(depreciation_to_disposal(cut)->ordinary, 10000);
  // In the five-year phase: the five-year amount for the months.
  Asset five = old_declining(1000000, 50000, 6);
  EXPECT_EQ(depreciation_to_disposal(five)->ordinary, 5000);
  // At the floor: nothing, no months.
  Asset at = old_declining(1000000, 10000, 6);
  EXPECT_EQ(depreciation_to_disposal(at)->ordinary, 0);
  EXPECT_EQ(depreciation_to_disposal(at)->months, 0);
  // Past the switch the revised amount is taken, as in an ordinary year.
  Asset rv = new_declining(1000000, 133485, 6);
  EXPECT_EQ(depreciation_to_disposal(rv)->ordinary, 44583 * 6 / 12);
  // Free method: nothing computed, the months kept.
  Asset free = old_declining(1000000, 400000, 5);
  free.method = kFree;
  EXPECT_EQ(depreciation_to_disposal(free)->ordinary, 0);
  EXPECT_EQ(depreciation_to_disposal(free)->months, 5);
  Asset many = d;
  many.months = 13;
  EXPECT_EQ(depreciation_to_disposal(many).reason(), Reason::BadMonths);
}

TEST(EngineDisposal, GainOrLossOnTheBookValueAtDisposal) {
  struct Case {
    Yen prev_book, depreciation;
    int ratio;
    Yen amount;
    Disposal want;
  };
  const Case cases[] = {
      {400000, 150000, 80, 300000, {150000, 120000, 50000}},
      {400000, 150000, 80, 100000, {150000, 120000, -150000}},
      {80000, 50000, 100, 0, {30000, 30000, -50000}},  // cut at the floor 50,000
      {100000, 50000, 100, 0, {50000, 50000, -50000}}, // exactly at the floor: not cut
      {40000, 10000, 100, 0, {10000, 10000, -30000}},  // at the limit: the floor is 1 % now
      {5000, 10000, 100, 0, {0, 0, -5000}},            // below the floor already: nothing more
      {400000, 33333, 75, 400000, {33333, 24999, 33333}},
  };
  for (const Case& c : cases) {
    Asset a = old_declining(1000000, c.prev_book);
    a.business_ratio = c.ratio;
    const Disposal d = disposal_result(a, c.depreciation, c.amount);
    EXPECT_EQ(d.depreciation, c.want.depreciation) << c.prev_book;
    EXPECT_EQ(d.expense, c.want.expense) << c.prev_book;
    EXPECT_EQ(d.gain_loss, c.want.gain_loss) << c.prev_book;
  }
  // The free method has no floor above 0.
  Asset f = old_declining(1000000, 10000);
  f.method = kFree;
  EXPECT_EQ(disposal_result(f, 12000, 0).depreciation, 10000);
}

}  // namespace
}  // namespace hrb::assets
