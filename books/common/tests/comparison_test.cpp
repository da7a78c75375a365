// The two-year comparison: the three years' balances by the account's part of the chart, the
// bases, the profits, the kept lines of 387 and 388 and the views.
#include <gtest/gtest.h>

#include "books/common/comparison.h"
#include "books/common/periods.h"
#include "books/common/tests/report_chart.h"

namespace hrb::books {
namespace {

using testing::Acct;

// Builds an account master record straight from a chart entry, without a file. The key is main *
// 1000 + sub, so 601-3 becomes 601003. Both earlier years are derived from the current one, times
// 2 for j = 1 and times 3 for j = 2, so a mix-up of years shows in the figures.
DKM::Rec record(const Acct& a) {
  DKM::Rec r;
  r.initialize();
  r.set(DKM::KM_KMCD, a.main * 1000 + a.sub);
  r.set(DKM::KM_TSSW, a.side);
  r.set(DKM::KM_KSZR, a.opening.first);
  r.set(DKM::KM_KSZS, a.opening.second);
  for (int j = 1; j <= 2; ++j) {
    r.set(DKM::KM_ZSKR.at(j), a.opening.first * (j + 1));
    r.set(DKM::KM_ZSKS.at(j), a.opening.second * (j + 1));
  }
  for (auto [p, v] : a.cur) {
    r.set(DKM::KM_TTKR.at(p), v.first);
    r.set(DKM::KM_TTKS.at(p), v.second);
    for (int j = 1; j <= 2; ++j) {
      r.set(DKM::KM_ZZKR(j, p), v.first * (j + 1));
      r.set(DKM::KM_ZZKS(j, p), v.second * (j + 1));
    }
  }
  return r;
}

TEST(ThreeYears, BalanceSheetToTheEndOfTheRangeProfitAndLossTheRangeOnly) {
  // Every period debits 1,000 and credits 400; the opening pair is 10,000 / 0; the earlier
  // years hold twice and three times the current year's figures.
  std::map<int, std::pair<std::int64_t, std::int64_t>> each;
  // Each period nets 600 on the debit side. Periods 4 to 6 therefore give 601 a figure of 1,800,
  // while 101 runs from the opening balance through period 6: 10,000 + 6 * 600 = 13,600. Side 1
  // turns the sign, and side 2 gives no figures at all.
  for (int p = 1; p <= 14; ++p) each[p] = {1000, 400};
  struct Case { int main, side, s, e; std::optional<ThreeYears> want; };
  const Case cases[] = {
      {101, 0, 4, 6, ThreeYears{10000 + 3600, 20000 + 7200, 30000 + 10800}},
      {301, 1, 4, 6, ThreeYears{-13600, -27200, -40800}},
      {601, 0, 4, 6, ThreeYears{1800, 3600, 5400}},
      {601, 0, 1, 1, ThreeYears{10600, 21200, 31800}},   // from period 1: the opening pair counts
      {501, 1, 4, 6, ThreeYears{-1800, -3600, -5400}},
      {601, 2, 4, 6, std::nullopt},
      {601, 0, 14, 14, ThreeYears{600, 1200, 1800}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(three_years(record({c.main, 0, c.side, 0, 0, each, {10000, 0}}), c.s, c.e), c.want) << c.main << " " << c.s;
}

class ComparisonTest : public testing::ReportTest {
 protected:
  // The base set-up must run first, as these lines overwrite parts of the company record. Position
  // 2 is emptied so that department code 3 is found at position 3, whose long name the name checks
  // need.
  void SetUp() override {
    ReportTest::SetUp();
    jm_.set(DJM::JM_BUMONCD.at(3), 3);
    jm_.set(DJM::JM_BUMONNM.at(3), sj("北支店営業部"));
    jm_.set(DJM::JM_BUMONCD.at(2), 0);
  }
  // A failed read is recorded as a test failure and an empty comparison returned; ASSERT_TRUE
  // cannot be used in a function that returns a value.
  Comparison build(ComparisonRequest req = {}) {
    files::Got<Comparison> c = build_comparison(km_, jm_, req);
    EXPECT_TRUE(c.read()) << c.status().str();
    return c ? *std::move(c) : Comparison{};
  }
  // Main codes only, so an account listed with its sub-accounts repeats its code.
  static std::vector<int> codes(const Comparison& c) {
    std::vector<int> out;
    for (const ComparisonLine& l : c.lines) out.push_back(l.main);
    return out;
  }
};

using P = std::map<int, std::pair<std::int64_t, std::int64_t>>;

// 387 has no amounts of its own, only its sub-accounts 1 and 2 have, while 388 carries its amount
// on the main account. 601 has amounts on both levels.
std::vector<Acct> accounts() {
  return {{101, 0, 0, 0, 0, P{{1, {1000, 0}}}},
          {201, 0, 0, 0, 0, P{{1, {400, 0}}}},
          {211, 0, 0, 0, 0, P{{1, {20, 0}}}},
          {301, 0, 1, 0, 0, P{{1, {0, 500}}}},
          {387, 0, 1, 1},
          {387, 1, 1, 2, 0, P{{1, {0, 50}}}, {}, P{{1, {0, 40}}}, P{{1, {0, 30}}}},
          {387, 2, 1, 2, 0, P{{1, {0, 7}}}},
          {388, 0, 0, 0, 0, P{{1, {70, 0}}}},
          {500, 0, 1, 0, 0, P{{1, {0, 100}}}},
          {501, 0, 1, 0, 0, P{{1, {0, 4000}}}},
          {601, 0, 0, 0, 0, P{{1, {1500, 0}}}},
          {601, 3, 0, 2, 1, P{{1, {1, 0}}}},
          {801, 0, 1, 0, 0, P{{1, {0, 300}}}},
          {851, 0, 0, 0, 0, P{{1, {200, 0}}}},
          {999, 0, 0, 0, 0, P{{1, {5, 0}}}}};
}

TEST_F(ComparisonTest, TotalsProfitsAndTheKeptLines) {
  chart(accounts());
  const Comparison c = build();
  // Both sub-accounts of 387 and 388 stand before 200 and 210, in the group of their place.
  EXPECT_EQ(codes(c), (std::vector<int>{101, 387, 387, 201, 388, 211, 301, 500, 501, 601, 601, 801, 851, 999}));
  // The place is the code of the account the kept line stands before, while its side stays its
  // own: 387 is still a credit account among the debit ones.
  EXPECT_EQ(c.lines[1].place, 201);
  EXPECT_EQ(c.lines[1].side, 1);
  EXPECT_EQ(c.lines[4].place, 211);
  EXPECT_TRUE(c.lines[2].kept);
  // 387's credit amounts add to the base as positive figures, giving 1,547; in bs_profit below the
  // same 57 is subtracted, giving 913.
  EXPECT_EQ(c.bs_base1, 1000 + 400 + 20 + 50 + 7 + 70);
  EXPECT_EQ(c.bs_base2, c.bs_base1);   // the larger of the two
  EXPECT_EQ(c.sales, 4100);
  // The cost of 1,501 is 601's 1,500 and its sub-account's 1. The 5 on 999 enters no profit.
  EXPECT_EQ(c.profit, 4100 - 1501 + 300 - 200);
  EXPECT_EQ(c.profit_prev2, 0);
  EXPECT_TRUE(c.suspense);
  EXPECT_EQ(c.bs_profit, 1000 + 400 + 20 - 500 - 50 - 7 + 70);
  EXPECT_EQ(c.pl_profit, 100 + 4000 - 1501 + 300 - 200);
  EXPECT_TRUE(c.bs_profit_shown());
  // Shares: 501 on net sales, 500 and 999 none, 387 on the balance-sheet base.
  EXPECT_EQ(c.share(c.lines[8]), 976);
  // 500 has no share of its own although its 100 is part of the net sales: 501's share is 4,000 /
  // 4,100 = 97.6 %, held as 976 tenths.
  EXPECT_EQ(c.share(c.lines[7]), 0);
  EXPECT_EQ(c.share(c.lines[13]), 0);
  EXPECT_EQ(c.share(c.lines[1]), 32);   // 50 of 1,547
  // A department sub-account is named after its department.
  EXPECT_EQ(c.lines[10].name, text::fit(sj("略称") + std::string(8, ' ') + sj("北支店営業部"), 24));
  // The short name and its blanks take 12 bytes, so a width of 16 leaves room for two double-byte
  // characters of the department.
  EXPECT_EQ(c.lines[10].print_name, text::fit(sj("略称") + std::string(8, ' ') + sj("北支"), 16));
}

TEST_F(ComparisonTest, ViewsChangeTheLinesNotTheTotals) {
  chart(accounts());
  const Comparison all = build();
  const Comparison bs = build({.profit_and_loss = false});
  EXPECT_EQ(codes(bs), (std::vector<int>{101, 387, 387, 201, 388, 211, 301, 500}));
  // The balance-sheet view ends at the first account past 500, which is why 500 appears both here
  // and in the profit-and-loss view.
  EXPECT_EQ(bs.stopped_at, 501);
  EXPECT_FALSE(bs.suspense);   // told only with the profit-and-loss accounts
  const Comparison pl = build({.balance_sheet = false});
  EXPECT_EQ(codes(pl), (std::vector<int>{500, 501, 601, 601, 801, 851, 999}));
  // Without sub-accounts 387 disappears altogether, as only they hold its amounts; 388 stays.
  const Comparison main = build({.main_only = true});
  EXPECT_EQ(codes(main), (std::vector<int>{101, 201, 388, 211, 301, 500, 501, 601, 801, 851, 999}));
  // Bases and profits must cover the whole chart even when half of it is hidden, or a line's share
  // would change with the view.
  for (const Comparison* c : {&bs, &pl})
    EXPECT_EQ(std::tie(c->bs_base1, c->sales, c->profit, c->bs_profit, c->pl_profit),
              std::tie(all.bs_base1, all.sales, all.profit, all.bs_profit, all.pl_profit));
}

TEST_F(ComparisonTest, KeptLinesWithoutAnAccountFrom200StandAtTheEndOfTheBalanceSheet) {
  chart({{101, 0, 0, 0, 0, P{{1, {1000, 0}}}}, {387, 0, 1, 0, 0, P{{1, {0, 50}}}},
                        {501, 0, 1, 0, 0, P{{1, {0, 9}}}}});
  const Comparison c = build();
  EXPECT_EQ(codes(c), (std::vector<int>{101, 387, 501}));
  // With no account from 200 on to stand before, the kept line takes the place of the last
  // balance-sheet account, here 101.
  EXPECT_EQ(c.lines[1].place, 101);
  // The kept line must also be written when the view ends at 501, not only when the
  // profit-and-loss accounts follow.
  EXPECT_EQ(codes(build({.profit_and_loss = false})), (std::vector<int>{101, 387}));
  // An empty view is an empty result.
  chart({{101, 0, 0, 0, 0, P{{1, {1000, 0}}}}});
  // build also checks that the read succeeded, so having no lines counts as a result and not as a
  // failure.
  EXPECT_TRUE(build({.balance_sheet = false}).lines.empty());
}

}  // namespace
}  // namespace hrb::books
