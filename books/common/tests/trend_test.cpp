// The monthly trend table: group lines at every boundary the code order passes, the
// manufacturing-cost section, rounding from yen, the two views, captions and a table past 1,000
// rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "books/common/trend.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/text/text.h"

namespace hrb::books {
namespace {

struct Acct {
  int main, sub = 0;
  std::int64_t dr = 0, cr = 0;      // period 1's current-year totals
  int side = 0, hjkb = 0, busw = 0;
  std::int64_t zdr = 0;             // period 1 of the year before
  std::map<int, std::int64_t> more_dr{};   // other periods' debits
};

class TrendTest : public files::testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    jm_.initialize();
    jm_.set(DJM::JM_BUMONCD.at(1), 1);
    jm_.set(DJM::JM_BUMONNM.at(1), sj("本店"));
    jm_.set(DJM::JM_BUMONCD.at(2), 3);
    jm_.set(DJM::JM_BUMONNM.at(2), sj("北支店営業部"));
  }
  void TearDown() override {
    if (km_.is_open()) files::ignore(km_.close(), "input");
    TestDir::TearDown();
  }
  void chart(const std::vector<Acct>& accts) {
    files::KeyedFile out(DKM::decl());
    ASSERT_EQ(out.open("DKM.DAT", files::OpenMode::Output), "00");
    for (const Acct& a : accts) {
      DKM::Rec r;
      r.initialize();
      r.set(DKM::KM_KMCD, a.main * 1000 + a.sub);
      r.set(DKM::KM_GBCD, a.main);
      r.set(DKM::KM_HJKB, a.hjkb);
      r.set(DKM::KM_TSSW, a.side);
      r.set(DKM::KM_BUSW, a.busw);
      r.set(DKM::KM_NAM, sj("科目") + std::to_string(a.main * 1000 + a.sub));
      r.set(DKM::KM_RNAM, sj("略称"));
      r.set(DKM::KM_TTKR.at(1), a.dr);
      r.set(DKM::KM_TTKS.at(1), a.cr);
      r.set(DKM::KM_ZZKR(1, 1), a.zdr);
      for (auto [p, v] : a.more_dr) r.set(DKM::KM_TTKR.at(p), v);
      ASSERT_EQ(out.write(r), "00");
    }
    ASSERT_EQ(out.close(), "00");
    ASSERT_EQ(km_.open("DKM.DAT", files::OpenMode::Input), "00");
  }
  TrendTable build(TrendRequest req = {}) {
    files::Got<TrendTable> t = build_trend(km_, jm_, req);
    EXPECT_TRUE(t.read()) << t.status().str();
    return t ? *std::move(t) : TrendTable{};
  }

  // The table as "code" for account rows and "gN/marker" for group lines.
  static std::vector<std::string> outline(const TrendTable& t) {
    std::vector<std::string> out;
    for (const TrendRow& r : t.rows)
      out.push_back(r.kbn ? "g" + std::to_string(r.kbn) + "/" + std::to_string(r.kmcd) : std::to_string(r.kmcd));
    return out;
  }
  static const TrendRow& group(const TrendTable& t, int g) {
    for (const TrendRow& r : t.rows)
      if (r.kbn == g) return r;
    throw std::runtime_error("no group line " + std::to_string(g));
  }

  DJM::Rec jm_;
  files::KeyedFile km_{DKM::decl()};
};

using V = std::vector<std::string>;

TEST_F(TrendTest, EverySectionInOrderWithoutManufacturing) {
  chart({{501, 0, 0, 1000000, 1}, {601, 0, 300000}, {701, 0, 200000}, {801, 0, 0, 10000, 1},
         {851, 0, 5000}, {881, 0, 0, 2000, 1}, {891, 0, 1000}});
  const TrendTable t = build();
  EXPECT_FALSE(t.manufacturing);
  EXPECT_EQ(outline(t), (V{"501", "g1/0", "601", "g9/777", "g2/888", "g3/888", "701", "g4/888", "g5/888", "801",
                           "g6/888", "851", "g7/888", "g8/888", "881", "g10/888", "891", "g11/888", "g12/999", "999"}));
  EXPECT_EQ(group(t, 3).t_total_en, 700000);
  EXPECT_EQ(group(t, 5).t_total_en, 500000);
  EXPECT_EQ(group(t, 8).t_total_en, 505000);
  EXPECT_EQ(group(t, 12).t_total_en, 506000);
  EXPECT_EQ(group(t, 12).t_total, 506);
  // The profit-and-loss view shows accounts up to 700 and from 900 on, every group line, and
  // ends at the line carrying 999.
  std::vector<int> shown;
  for (const TrendRow* r : t.shown()) shown.push_back(r->kbn ? -r->kbn : r->kmcd);
  EXPECT_EQ(shown, (std::vector<int>{501, -1, 601, -9, -2, -3, -4, -5, -6, -7, -8, -10, -11, -12}));
}

TEST_F(TrendTest, ACodePassingSeveralBoundariesWritesEachOnesLines) {
  // A landlord's or a farm's chart: 801 then 881; and one that ends in 80x.
  chart({{501, 0, 0, 900000, 1}, {701, 0, 100000}, {801, 0, 0, 50000, 1}, {881, 0, 0, 7000, 1}});
  EXPECT_EQ(outline(build()), (V{"501", "g1/0", "g9/777", "g2/888", "g3/888", "701", "g4/888", "g5/888", "801",
                                 "g6/888", "g7/888", "g8/888", "881", "g10/888", "g11/888", "g12/999", "999"}));
  const TrendTable t = build();
  EXPECT_EQ(group(t, 8).t_total_en, 850000);
  EXPECT_EQ(group(t, 12).t_total_en, 857000);   // 当期損益 takes 経常損益 in
  files::ignore(km_.close(), "input");
  chart({{501, 0, 0, 900000, 1}, {701, 0, 100000}, {805, 0, 0, 50000, 1}});
  const TrendTable e = build();
  EXPECT_EQ(outline(e), (V{"501", "g1/0", "g9/777", "g2/888", "g3/888", "701", "g4/888", "g5/888", "805", "g6/888",
                           "g7/888", "g8/888", "g10/888", "g11/888", "g12/999", "999"}));
  EXPECT_EQ(group(e, 12).t_total_en, 850000);
}

TEST_F(TrendTest, ManufacturingSectionsAndTheirLines) {
  // 901 has sub-accounts: it is left out and they count; mfg accounts stop below 940.
  chart({{501, 0, 0, 1000000, 1}, {601, 0, 100000}, {701, 0, 50000}, {901, 0, 30000, 0, 0, 1},
         {901, 1, 10000, 0, 0, 2}, {901, 2, 20000, 0, 0, 2}, {911, 0, 40000}, {921, 0, 1000}});
  const TrendTable t = build();
  EXPECT_TRUE(t.manufacturing);
  EXPECT_EQ(outline(t), (V{"501", "g1/0", "601", "g9/777", "g2/888", "g3/888", "701", "g4/888", "g5/888", "g6/888",
                           "g7/888", "g8/888", "g10/888", "g11/888", "g12/888", "901", "901", "g13/888", "911",
                           "g14/888", "921", "g15/888", "g16/999", "999"}));
  EXPECT_EQ(group(t, 9).t_total_en, 71000);
  EXPECT_EQ(group(t, 2).t_total_en, 171000);    // the cost of sales includes it
  EXPECT_EQ(group(t, 16).t_total_en, 71000);
  EXPECT_EQ(group(t, 12).t_total_en, 1000000 - 171000 - 50000);
}

TEST_F(TrendTest, AChartWithNoAccountsAboveTheStartKeyIsAnEmptySelection) {
  chart({{101, 0, 5000}, {201, 0, 0, 5000, 1}});
  const TrendTable t = build();
  EXPECT_FALSE(t.manufacturing);
  EXPECT_EQ(t.rows.back().kmcd, 999);
  EXPECT_EQ(group(t, 12).kmcd, 999);
  EXPECT_EQ(group(t, 12).t_total_en, 0);
  const TrendTable e = build({.view = TrendView::Expenses});
  EXPECT_EQ(outline(e), (V{"g4/0", "999"}));
  EXPECT_EQ(e.shown().size(), 1u);
}

TEST_F(TrendTest, ThousandYenRoundedFromEachYenFigure) {
  // Periods 1-3 of 400 yen each; 1,499 and 1,500 and -1,500 in periods 4-6 of another account.
  chart({{501, 0, 400, 0, 0, 0, 0, 0, {{2, 400}, {3, 400}}},
         {502, 0, 0, 0, 0, 0, 0, 0, {{4, 1499}, {5, 1500}, {6, -1500}}}});
  const TrendTable t = build({.start = 1, .end = 3});
  EXPECT_EQ(t.months, 3);
  const TrendRow& a = t.rows[0];
  EXPECT_EQ(a.tuki[0], 0);
  EXPECT_EQ(a.tuki_en[0], 400);
  EXPECT_EQ(a.t_total, 1);       // 1,200 yen
  EXPECT_EQ(a.t_total_en, 1200);
  EXPECT_EQ(a.t_avg, 0);         // 400 yen
  EXPECT_EQ(a.t_avg_en, 400);
  EXPECT_EQ(t.rows[1].kbn, 1);   // 502 has nothing in 1-3: no row
  const TrendTable u = build({.start = 4, .end = 6});
  const TrendRow& b = u.rows[0];
  EXPECT_EQ(b.kmcd, 502);
  EXPECT_EQ((std::array{b.tuki[3], b.tuki[4], b.tuki[5]}), (std::array<std::int64_t, 3>{1, 2, -2}));
  EXPECT_EQ(b.tuki[0], 0);       // periods outside the range stay zero
  EXPECT_EQ(b.t_total_en, 1499);
  EXPECT_EQ(b.t_total, 1);
  EXPECT_EQ(b.t_avg_en, 499);
  // Months: 1-14 count 12, 13-14 one; the previous year's column too.
  EXPECT_EQ(build({.start = 1, .end = 14}).months, 12);
  EXPECT_EQ(build({.start = 13, .end = 14}).months, 1);
  EXPECT_THROW(build({.start = 0, .end = 14}), std::out_of_range);
  EXPECT_THROW(build({.start = 1, .end = 15}), std::out_of_range);
}

// Sums past eleven digits stay whole, an account's year and a group line's periods alike: the
// grid and the prints show them or the overflow mark, never their low digits.
TEST_F(TrendTest, SumsPastElevenDigitsStayWhole) {
  chart({{501, 0, 0, 99'999'999'999LL, 1, 0, 0, 0}, {502, 0, 0, 99'999'999'999LL, 1, 0, 0, 0},
         {503, 0, 0, 0, 1, 0, 0, 0, {{2, -99'999'999'999LL}, {3, -99'999'999'999LL}}}});
  const TrendTable t = build({.start = 1, .end = 3});
  const TrendRow& sales = group(t, 1);
  EXPECT_EQ(sales.tuki_en[0], 199'999'999'998LL);
  EXPECT_EQ(sales.tuki[0], 200'000'000);
  EXPECT_EQ(t.rows[2].kmcd, 503);
  EXPECT_EQ(t.rows[2].t_total_en, 199'999'999'998LL);   // a debit of the credit side, twice
}

TEST_F(TrendTest, AnAccountBeforeAnyGroupIsInNoGroupAndNothingCarriesBetweenBuilds) {
  // 500's sub-account comes first: in no group, so net sales are 501's alone.
  chart({{500, 0, 0, 7777, 1, 1}, {500, 1, 0, 7777, 1, 2}, {501, 0, 0, 1000, 1}, {701, 0, 100}, {702, 0, 200}});
  const TrendTable t = build();
  EXPECT_EQ(t.rows[0].kmcd, 500);
  EXPECT_EQ(group(t, 1).t_total_en, 1000);
  // The expense view between two profit-and-loss builds changes neither.
  const TrendTable e = build({.view = TrendView::Expenses});
  EXPECT_EQ(outline(e), (V{"701", "702", "g4/0", "999"}));
  EXPECT_EQ(group(e, 4).t_total_en, 300);
  EXPECT_EQ(e.shown().size(), 3u);   // the closing row is not shown
  EXPECT_EQ(outline(build()), outline(t));
  // Main accounts only: 500 itself is the start key, never read, and its sub-account is left out.
  const TrendTable m = build({.main_only = true});
  EXPECT_EQ(m.rows[0].kmcd, 501);
  EXPECT_EQ(m.rows[1].kbn, 1);
}

TEST_F(TrendTest, DepartmentSubAccountsAreNamedByShortNameAndDepartment) {
  chart({{701, 0, 0, 0, 0, 1}, {701, 3, 100, 0, 0, 2, 1}, {701, 4, 100, 0, 0, 2, 1}, {701, 5, 100, 0, 0, 2, 0}});
  const TrendTable t = build({.view = TrendView::Expenses});
  EXPECT_EQ(t.rows[0].name, text::fit(sj("略称") + std::string(8, ' ') + sj("北支店"), 18));
  EXPECT_EQ(t.rows[1].name, text::fit(sj("科目701004"), 18));   // no department 04
  EXPECT_EQ(t.rows[2].name, text::fit(sj("科目701005"), 18));   // not a department account
  EXPECT_EQ(group_caption(4), sj("人件費販売管理費 *"));
  for (int g = 1; g <= kGroups; ++g) EXPECT_EQ(group_caption(g).size(), 18u) << g;
}

TEST_F(TrendTest, MoreThanAThousandRows) {
  std::vector<Acct> accts;
  for (int m = 701; m <= 780; ++m) {
    accts.push_back({m, 0, 0, 0, 0, 1});
    for (int s = 1; s <= 15; ++s) accts.push_back({m, s, 1000 + s, 0, 0, 2});
  }
  chart(accts);
  const TrendTable t = build({.view = TrendView::Expenses});
  ASSERT_EQ(t.rows.size(), 80u * 15 + 2);
  EXPECT_EQ(t.shown().size(), 80u * 15 + 1);
  EXPECT_EQ(t.rows[1200].kbn, 4);
  EXPECT_EQ(t.rows[1200].t_total_en, 80 * (15 * 1000 + 120));
}

}  // namespace
}  // namespace hrb::books
