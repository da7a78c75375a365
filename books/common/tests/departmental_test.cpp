// The departmental profit and loss: every crossed section's lines in order, manufacturing, the
// department scope, the three views, shares and a table of any length.
#include <gtest/gtest.h>

#include "books/common/departmental.h"
#include "books/common/tests/report_chart.h"

namespace hrb::books {
namespace {

using testing::Acct;
using V = std::vector<std::string>;

class DeptTest : public testing::ReportTest {
 protected:
  DeptTable build(DeptRequest req = {}) {
    files::Got<DeptTable> t = build_departmental(km_, jm_, req);
    EXPECT_TRUE(t.read()) << t.status().str();
    return t ? *std::move(t) : DeptTable{};
  }

  // "code" for account rows, "kN/kmsy" for subtotal rows.
  static V outline(const std::vector<const DeptRow*>& rows) {
    V out;
    for (const DeptRow* r : rows)
      out.push_back(r->kbn ? "k" + std::to_string(r->kbn) + "/" + std::to_string(r->kmsy) : std::to_string(r->kmsy));
    return out;
  }
  static V outline(const DeptTable& t) {
    std::vector<const DeptRow*> all;
    for (const DeptRow& r : t.rows) all.push_back(&r);
    return outline(all);
  }
  static const DeptRow& kind(const DeptTable& t, int k, int kmsy = -1) {
    for (const DeptRow& r : t.rows)
      if (r.kbn == k && (kmsy < 0 || r.kmsy == kmsy)) return r;
    throw std::runtime_error("no row of kind " + std::to_string(k));
  }

};

// A sale of 1,000,000 in period 1; the other figures are debits of the expense side.
std::vector<Acct> general() {
  return {{501, 0, 1, 0, 0, {{1, {0, 1000000}}}}, {601, 0, 0, 0, 0, {{1, {300000, 0}}}},
          {701, 0, 0, 0, 0, {{1, {100000, 0}}}},  {731, 0, 0, 0, 0, {{1, {50000, 0}}}},
          {801, 0, 1, 0, 0, {{1, {0, 20000}}}},   {851, 0, 0, 0, 0, {{1, {5000, 0}}}},
          {881, 0, 1, 0, 0, {{1, {0, 3000}}}},    {891, 0, 0, 0, 0, {{1, {1000, 0}}}}};
}

TEST_F(DeptTest, CompanyTotalEverySectionAndTheProfitRows) {
  chart(general());
  const DeptTable t = build();
  EXPECT_TRUE(t.any);
  EXPECT_FALSE(t.manufacturing);
  EXPECT_EQ(outline(t), (V{"501", "k1/0", "601", "k2/888", "k3/888", "701", "k4/888", "731", "k5/888", "k6/888", "801",
                           "k7/888", "851", "k8/888", "k9/888", "881", "k10/888", "891", "k11/888", "k12/999"}));
  EXPECT_EQ(kind(t, 3).zan, 700000);
  EXPECT_EQ(kind(t, 3).kar, 700000);   // the profit made in the range
  EXPECT_EQ(kind(t, 3).kas, 0);
  EXPECT_EQ(kind(t, 6).zan, 550000);
  EXPECT_EQ(kind(t, 9).zan, 565000);
  EXPECT_EQ(kind(t, 12).zan, 567000);
  EXPECT_EQ(kind(t, 12).kar, 567000);
  EXPECT_EQ(kind(t, 1).ratio, 1000);   // the base is the net sales
  EXPECT_EQ(kind(t, 12).ratio, 567);
}

TEST_F(DeptTest, ACodeCrossingSeveralBoundariesWritesEveryBlock) {
  // The landlord's chart: 801, then 881; nothing between 801 and 881 closes 営業外費用 early.
  chart({{501, 0, 1, 0, 0, {{1, {0, 900000}}}}, {701, 0, 0, 0, 0, {{1, {100000, 0}}}},
                        {801, 0, 1, 0, 0, {{1, {0, 50000}}}}, {881, 0, 1, 0, 0, {{1, {0, 7000}}}}});
  const DeptTable t = build();
  EXPECT_EQ(outline(t), (V{"501", "k1/0", "k2/888", "k3/888", "701", "k4/888", "k5/888", "k6/888", "801", "k7/888",
                           "k8/888", "k9/888", "881", "k10/888", "k11/888", "k12/999"}));
  EXPECT_EQ(kind(t, 9).zan, 850000);
  EXPECT_EQ(kind(t, 12).zan, 857000);   // with 経常損益 in it
}

TEST_F(DeptTest, ManufacturingLineBeforeTheCostOfSalesAndItsOwnStatement) {
  auto c = general();
  c.push_back({901, 0, 0, 0, 0, {{1, {30000, 0}}}});
  c.push_back({911, 0, 0, 0, 0, {{1, {40000, 0}}}});
  c.push_back({999, 0, 0, 0, 0, {{1, {77, 0}}}});   // the suspense account is no manufacturing cost
  chart(c);
  const DeptTable t = build();
  EXPECT_TRUE(t.manufacturing);
  EXPECT_EQ(outline(t), (V{"501", "k1/0", "601", "k16/777", "k2/888", "k3/888", "701", "k4/888", "731", "k5/888",
                           "k6/888", "801", "k7/888", "851", "k8/888", "k9/888", "881", "k10/888", "891", "k11/888",
                           "k12/888", "901", "k13/888", "911", "k14/888", "k15/888", "k16/999"}));
  EXPECT_EQ(kind(t, 16, 777).zan, 70000);
  EXPECT_EQ(kind(t, 2).zan, 370000);
  EXPECT_EQ(kind(t, 16, 999).zan, 70000);
  EXPECT_EQ(kind(t, 12).zan, 497000);
  EXPECT_EQ(outline(t.shown()).back(), "k16/999");
}

TEST_F(DeptTest, DepartmentScopeTakesItsSubAccountsOnly) {
  // 501 and 701 are kept by department: 003 belongs to 支店 (position 2), 001 to 本店.
  chart({{501, 0, 1, 1, 0, {{1, {0, 999}}}},
                        {501, 1, 1, 2, 1, {{1, {0, 600000}}}},
                        {501, 3, 1, 2, 1, {{1, {0, 400000}}}},
                        {501, 5, 1, 2, 0, {{1, {0, 5}}}},   // no department mark
                        {701, 0, 0, 1, 0, {{1, {1, 0}}}},
                        {701, 3, 0, 2, 1, {{1, {100000, 0}}}},
                        {881, 3, 1, 2, 1, {{1, {0, 3000}}}},
                        {901, 3, 0, 2, 1, {{1, {20000, 0}}}}});
  const DeptTable t = build({.department = 2});
  EXPECT_TRUE(t.manufacturing);   // the department's own sub-account of 901
  EXPECT_EQ(t.base, 400000);
  EXPECT_EQ(kind(t, 16, 777).zan, 20000);
  EXPECT_EQ(kind(t, 1).zan, 400000);
  EXPECT_EQ(kind(t, 9).zan, 280000);
  // On screen: no extraordinary items and no 当期損益, but the manufacturing statement.
  EXPECT_EQ(outline(t.shown()), (V{"501", "k1/0", "k16/777", "k2/888", "k3/888", "701", "k4/888", "k5/888", "k6/888",
                                   "k7/888", "k8/888", "k9/888", "901", "k13/888", "k14/888", "k15/888", "k16/999"}));
  // The company total: main accounts, their sub-accounts only in the base.
  const DeptTable c = build();
  EXPECT_EQ(c.base, 1000000 + 5);
  EXPECT_EQ(kind(c, 1).zan, 999);
  // A department without sub-accounts: nothing in the scope.
  EXPECT_FALSE(build({.view = DeptView::Expenses, .department = 1}).any);
  EXPECT_FALSE(build({.department = 7}).any);   // a position without a department
}

TEST_F(DeptTest, ExpenseListAndStatementViews) {
  chart(general());
  const DeptTable e = build({.view = DeptView::Expenses});
  EXPECT_EQ(outline(e), (V{"701", "k4/888", "731", "k5/888"}));
  EXPECT_EQ(e.base, 150000);
  EXPECT_EQ(e.rows[0].ratio, 667);
  const DeptTable s = build({.view = DeptView::Statement});
  // The expense accounts have no rows; their amounts are in 人件費計 and 販売管理費計.
  EXPECT_EQ(outline(s), (V{"501", "k1/0", "601", "k2/888", "k3/888", "k4/888", "k5/888", "k6/888", "801", "k7/888", "851",
                           "k8/888", "k9/888", "881", "k10/888", "891", "k11/888", "k12/999"}));
  EXPECT_EQ(kind(s, 4).zan, 100000);
  EXPECT_EQ(kind(s, 6).zan, 550000);
}

TEST_F(DeptTest, SharesAndRange) {
  // Range 2-3: period 1 is brought forward; a share over 1,000 % is kept whole.
  chart({{501, 0, 1, 0, 0, {{1, {0, 50}}, {2, {0, 16}}}},
                        {601, 0, 0, 0, 0, {{2, {16, 0}}, {3, {1, 0}}}},
                        {602, 0, 2, 0, 0, {{2, {5, 0}}}},   // no side: no amounts, no row
                        {701, 0, 0, 0, 0, {{3, {240, 0}}}}});
  const DeptTable t = build({.start = 2, .end = 3});
  EXPECT_EQ(t.base, 66);
  const DeptRow& sale = t.rows[0];
  EXPECT_EQ(sale.zen, 50);
  EXPECT_EQ(sale.kas, 16);
  EXPECT_EQ(sale.zan, 66);
  EXPECT_EQ(kind(t, 2).zan, 17);
  EXPECT_EQ(kind(t, 2).ratio, 258);    // 17 / 66 = 25.76 %
  EXPECT_EQ(t.rows[5].kmsy, 701);
  EXPECT_EQ(t.rows[5].ratio, 3636);   // 363.6 %
  EXPECT_EQ(outline(t).size(), 15u);
  chart({{501, 0, 1, 0, 0, {{1, {0, 1}}}}, {601, 0, 0, 0, 0, {{1, {15, 0}}}}});
  EXPECT_EQ(kind(build(), 2).ratio, 15000);   // 1,500.0 %
}

// An account before any group (600, between the ranges, with no sales account before it) adds
// into no group: 売上原価 holds 601's cost alone.
TEST_F(DeptTest, AnAccountBeforeAnyGroupAddsIntoNone) {
  chart({{600, 0, 0, 0, 0, {{1, {7000, 0}}}}, {601, 0, 0, 0, 0, {{1, {300000, 0}}}}});
  const DeptTable t = build();
  ASSERT_FALSE(t.rows.empty());
  EXPECT_EQ(t.rows[0].kmsy, 600);
  EXPECT_EQ(kind(t, 2).zan, 300000);
}

TEST_F(DeptTest, EveryRowOfALongTableIsShown) {
  std::vector<Acct> mains;
  for (int m = 501; m <= 599; ++m) mains.push_back({m, 0, 1, 0, 0, {{1, {0, 1}}}});
  for (int m = 601; m <= 699; ++m) mains.push_back({m, 0, 0, 0, 0, {{1, {1, 0}}}});
  for (int m = 701; m <= 799; ++m) mains.push_back({m, 0, 0, 0, 0, {{1, {1, 0}}}});
  chart(mains);
  const DeptTable l = build();
  EXPECT_EQ(l.shown().size(), l.rows.size());
  EXPECT_EQ(l.rows.size(), 297u + 12u);
  EXPECT_EQ(l.rows.back().kmsy, 999);
}

}  // namespace
}  // namespace hrb::books
