// The statement work table on a small chart worked by hand: the balance sheet's subtotals and its
// balancing line in each edition, the profit stages, the two editions' profit and loss equal,
// ratios whole, amounts past 11 digits named, accounts without a line named.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "books/statement_layout/statement.h"
#include "runtime/text/text.h"

namespace hrb::books::statement {
namespace {

struct Move { int period; std::int64_t dr, cr; };

struct Chart {
  std::map<int, DKM::Rec> accounts;
  Chart& add(int code, int side, const char* name, std::int64_t open_dr, std::int64_t open_cr,
             std::initializer_list<Move> moves = {}) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, code * 1000);
    r.set(DKM::KM_GBCD, code);
    r.set(DKM::KM_TSSW, side);
    r.set(DKM::KM_NAM, sj(name));
    r.set(DKM::KM_KSZR, open_dr);
    r.set(DKM::KM_KSZS, open_cr);
    for (const Move& m : moves) {
      r.set(DKM::KM_TTKR.at(m.period), r.get_int(DKM::KM_TTKR.at(m.period)) + m.dr);
      r.set(DKM::KM_TTKS.at(m.period), r.get_int(DKM::KM_TTKS.at(m.period)) + m.cr);
    }
    accounts[code] = r;
    return *this;
  }
  ReadMain reader() const {
    return [this](int code, DKM::Rec& out) {
      const auto it = accounts.find(code);
      if (it == accounts.end()) return false;
      out = it->second;
      return true;
    };
  }
  Table build(Edition ed, int s, int e) const { return statement::build(ed, s, e, reader()); }
};

// Opening: cash 1,000,000, goods 200,000, building 500,000 against payables 400,000, capital
// 1,000,000 and retained earnings 300,000.  Period 1: sales 300,000 in cash, purchases 100,000
// on account; period 2: 30,000 paid to suppliers, wages 50,000; period 3: materials 20,000.
// The year's profit to period 3: 300,000 - 100,000 - 50,000 - 20,000 = 130,000.
Chart company() {
  Chart c;
  c.add(100, 0, "現金", 1'000'000, 0, {{1, 300'000, 0}, {2, 0, 80'000}, {3, 0, 20'000}})
      .add(110, 0, "商品", 200'000, 0)
      .add(201, 0, "建物", 500'000, 0)
      .add(300, 1, "買掛金", 0, 400'000, {{1, 0, 100'000}, {2, 30'000, 0}})
      .add(400, 1, "資本金", 0, 1'000'000)
      .add(414, 1, "繰越利益", 0, 300'000)
      .add(501, 1, "売上高", 0, 0, {{1, 0, 300'000}})
      .add(601, 0, "仕入高", 0, 0, {{1, 100'000, 0}})
      .add(701, 0, "給料手当", 0, 0, {{2, 50'000, 0}})
      .add(903, 0, "材料仕入", 0, 0, {{3, 20'000, 0}});
  return c;
}

using Amounts = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
Amounts amounts(const Row& r) { return {r.forward, r.dr, r.cr, r.balance}; }
std::string heading(const char* utf8) { return text::fit(sj(utf8), 20); }

struct Expect { int row, kind; Amounts a; };
void check(const Table& t, std::initializer_list<Expect> rows) {
  for (const Expect& x : rows) {
    EXPECT_EQ(t.row(x.row).kind, x.kind) << "row " << x.row;
    EXPECT_EQ(amounts(t.row(x.row)), x.a) << "row " << x.row;
  }
}

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

TEST(StatementTable, NetAssetsBalanceSheetWorkedByHand) {
  const Table t = company().build(Edition::NetAssets, 1, 14);
  check(t, {
      {1, 1, {1'000'000, 300'000, 100'000, 1'200'000}},     // 現金
      {11, 1, {200'000, 0, 0, 200'000}},                    // 棚卸資産 from row 106
      {24, 3, {1'200'000, 300'000, 100'000, 1'400'000}},    // 流動資産計 with inventories
      {26, 1, {500'000, 0, 0, 500'000}},
      {36, 2, {500'000, 0, 0, 500'000}},                    // 有形固定資産計
      {48, 2, {0, 0, 0, 0}},                                // 無形固定資産計: shown, zero
      {49, 3, {500'000, 0, 0, 500'000}},
      {55, 4, {1'700'000, 300'000, 100'000, 1'900'000}},
      {72, 3, {400'000, 30'000, 100'000, 470'000}},
      {83, 4, {400'000, 30'000, 100'000, 470'000}},
      {90, 4, {300'000, 0, 130'000, 430'000}},              // 繰越利益剰余金 takes the profit
      {91, 3, {300'000, 0, 130'000, 430'000}},
      {93, 4, {1'300'000, 0, 130'000, 1'430'000}},
      {99, 4, {1'300'000, 0, 130'000, 1'430'000}},
      {100, 4, {1'700'000, 30'000, 230'000, 1'900'000}},
      {106, 3, {200'000, 0, 0, 200'000}},
  });
  EXPECT_EQ(t.row(90).name, heading("繰越利益剰余金"));
  EXPECT_EQ(t.row(90).code, 0);
  EXPECT_EQ(t.row(36).side, 9);
  EXPECT_EQ(t.row(11).side, 1);
  EXPECT_EQ(t.row(1).ext, 100);
  EXPECT_EQ(t.row(1).name, heading("現金"));
  // Missing accounts keep their code, hidden; rows past the balance sheet stay empty.
  EXPECT_EQ(t.row(2).code, 101);
  EXPECT_EQ(t.row(2).kind, 0);
  for (int r = 107; r <= 119; ++r) EXPECT_EQ(t.row(r).kind, 0) << r;
  // Ratios: 現金 1,200,000 of 1,900,000 = 63.2 %; 買掛金 470,000 of 1,900,000 = 24.7 %.
  EXPECT_EQ(t.row(1).ratio, 632);
  EXPECT_EQ(t.row(55).ratio, 1000);
  EXPECT_EQ(t.row(56).ratio, 247);
  EXPECT_TRUE(t.overflow.empty());
}

TEST(StatementTable, ProfitStagesWorkedByHand) {
  const Table t = company().build(Edition::NetAssets, 1, 14);
  check(t, {
      {125, 3, {0, 0, 300'000, 300'000}},                   // 純売上高
      {132, 1, {0, 20'000, 0, 20'000}},                     // 当期製造原価 in the cost of sales
      {133, 3, {0, 120'000, 0, 120'000}},                   // 売上原価計 with it
      {134, 3, {0, 180'000, 0, 180'000}},
      {142, 3, {0, 50'000, 0, 50'000}},
      {174, 3, {0, 130'000, 0, 130'000}},
      {185, 4, {0, 130'000, 0, 130'000}},
      {188, 4, {0, 130'000, 0, 130'000}},
      {190, 4, {0, 130'000, 0, 130'000}},
      {191, 1, {300'000, 0, 0, 300'000}},                   // account 414 again, own amounts
      {192, 4, {300'000, 130'000, 0, 430'000}},
      {199, 3, {0, 20'000, 0, 20'000}},
      {228, 4, {0, 20'000, 0, 20'000}},
      {186, 0, {0, 0, 0, 0}},                               // no 881-886: hidden, named
  });
  EXPECT_EQ(t.row(186).name, heading("特　別　利　益"));
  EXPECT_EQ(t.row(191).code, 414);
  // 繰越利益剰余金 equals 当期未処分損益 in 前月残 and 残高 when every account has a line.
  EXPECT_EQ(t.row(90).forward, t.row(192).forward);
  EXPECT_EQ(t.row(90).balance, t.row(192).balance);
  EXPECT_EQ(t.row(125).ratio, 1000);
  EXPECT_EQ(t.row(134).ratio, 600);
}

TEST(StatementTable, CapitalEditionProfitAndLoss) {
  const Chart c = company();
  const Table t = c.build(Edition::Capital, 1, 14);
  check(t, {
      {11, 1, {200'000, 0, 0, 200'000}},                    // from row 107
      {55, 4, {1'700'000, 300'000, 100'000, 1'900'000}},
      {84, 1, {1'000'000, 0, 0, 1'000'000}},
      {96, 1, {300'000, 0, 0, 300'000}},                    // 414, kept with its code
      {98, 4, {0, 0, 130'000, 130'000}},                    // （内当期損益）
      {97, 4, {300'000, 0, 130'000, 430'000}},              // 当期未処分損益
      {99, 3, {300'000, 0, 130'000, 430'000}},              // 余剰金合計
      {100, 3, {1'300'000, 0, 130'000, 1'430'000}},         // 資本合計
      {101, 4, {1'700'000, 30'000, 230'000, 1'900'000}},
      {107, 3, {200'000, 0, 0, 200'000}},
  });
  EXPECT_EQ(t.row(96).code, 414);
  EXPECT_EQ(t.row(98).name, heading("（内当期損益）"));
  EXPECT_EQ(t.row(98).side, 9);
  EXPECT_EQ(t.row(98).balance, t.row(190).balance);
  EXPECT_EQ(t.row(97).balance, t.row(192).balance);
  // Period 2 alone is a loss of 50,000: a negative credit here, a debit of 繰越利益剰余金 there.
  const Table loss = c.build(Edition::Capital, 2, 2);
  EXPECT_EQ(amounts(loss.row(98)), Amounts(200'000, 0, -50'000, 150'000));
  const Table loss95 = c.build(Edition::NetAssets, 2, 2);
  EXPECT_EQ(amounts(loss95.row(90)), Amounts(500'000, 50'000, 0, 450'000));

  // The two editions' profit and loss are the same, row for row.
  const Table n = c.build(Edition::NetAssets, 1, 14);
  for (int r = kPlFirst; r <= kRows; ++r) {
    const Row &a = n.row(r), &b = t.row(r);
    EXPECT_EQ(std::tie(a.kind, a.code, a.ext, a.forward, a.dr, a.cr, a.balance, a.ratio, a.name, a.side),
              std::tie(b.kind, b.code, b.ext, b.forward, b.dr, b.cr, b.balance, b.ratio, b.name, b.side))
        << "row " << r;
  }
}

TEST(StatementTable, LayoutGapsAreNamedAndAbsorbed) {
  Chart c = company();
  c.add(505, 1, "補助金収入", 0, 0, {{1, 0, 7'000}}).add(413, 1, "事業主借", 0, 0, {{1, 0, 1}});
  c.accounts[100].set(DKM::KM_TTKR.at(1), 307'001);
  std::vector<DKM::Rec> mains;
  for (const auto& [code, r] : c.accounts) mains.push_back(r);

  const Table t = c.build(Edition::NetAssets, 1, 14);
  // 505 and 413 have no line: their amounts leave the profit lines for the balancing line.
  EXPECT_EQ(t.row(192).balance, 430'000);
  EXPECT_EQ(t.row(90).balance, 437'001);
  EXPECT_EQ(t.row(100).balance, t.row(55).balance);
  const auto gaps = unplaced(Edition::NetAssets, mains, 1, 14);
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps[0].code, 413);
  EXPECT_EQ(gaps[1].code, 505);
  EXPECT_EQ(gaps[1].name, sj("補助金収入"));
  // The capital edition has a line for 413, not for 505; a range after the postings has no gap.
  const auto gaps90 = unplaced(Edition::Capital, mains, 1, 14);
  ASSERT_EQ(gaps90.size(), 1u);
  EXPECT_EQ(gaps90[0].code, 505);
  EXPECT_EQ(unplaced(Edition::Capital, mains, 4, 14).size(), 1u);   // brought forward still counts
}

TEST(StatementTable, SpecialLinesAndAccount999) {
  Chart c = company();
  c.add(883, 1, "固定資産売却益", 0, 0, {{2, 0, 5'000}})
      .add(892, 0, "固定資産売却損", 0, 0)
      .add(999, 0, "振替", 0, 0, {{3, 100, 100}});
  const Table t = c.build(Edition::NetAssets, 1, 14);
  EXPECT_EQ(t.row(186).code, 881);
  EXPECT_EQ(t.row(186).kind, 1);
  EXPECT_EQ(amounts(t.row(186)), Amounts(0, 0, 5'000, 5'000));
  EXPECT_EQ(t.row(187).kind, 1);                           // an account of 892-896, zero: shown
  EXPECT_EQ(amounts(t.row(187)), Amounts(0, 0, 0, 0));
  EXPECT_EQ(t.row(188).balance, 135'000);
  EXPECT_EQ(t.row(188).dr, 135'000);
  EXPECT_EQ(t.row(229).kind, 0);                           // debit equals credit, nothing before
}

TEST(StatementTable, RatiosWholeAndWideAmountsNamed) {
  Chart c;
  c.add(501, 1, "売上高", 0, 0, {{1, 0, 10}}).add(701, 0, "給料手当", 0, 0, {{1, 50'000, 0}});
  const Table t = c.build(Edition::NetAssets, 1, 14);
  EXPECT_EQ(t.row(142).ratio, 5'000'000);                   // 500,000 %, no thousands dropped
  EXPECT_EQ(t.row(190).ratio, -4'999'000);
  EXPECT_EQ(t.row(125).ratio, 1000);
  // Net sales negative: the base without its sign, each line's ratio with its own.
  Chart r;
  r.add(501, 1, "売上高", 0, 0, {{1, 300, 0}}).add(701, 0, "給料手当", 0, 0, {{1, 100, 0}});
  const Table n = r.build(Edition::Capital, 1, 1);
  EXPECT_EQ(n.row(125).ratio, -1000);
  EXPECT_EQ(n.row(142).ratio, 333);
  EXPECT_EQ(n.row(190).ratio, -1333);

  Chart wide;
  wide.add(100, 0, "現金", 99'999'999'999, 0).add(101, 0, "小口現金", 1, 0);
  const Table w = wide.build(Edition::NetAssets, 1, 14);
  EXPECT_EQ(w.row(24).balance, 100'000'000'000);           // exact, not cut
  EXPECT_TRUE(has(w.overflow, 24));
  EXPECT_TRUE(has(w.overflow, 55));
  EXPECT_FALSE(has(w.overflow, 1));
}

// The financial statements report's table: an account line's amount is its balance from the
// opening through the end period on its own side, shown (kind 1) once it has any figure in the
// range or brought into it; without account 414 繰越利益剰余金 is the profit alone; a loss lowers
// every total above it alike; every group total and result line is formed also when zero.
TEST(StatementTable, ReportLinesAndTheirKinds) {
  Chart c;
  c.add(100, 0, "現金", 500, 0, {{5, 0, 800}})                   // debit side: 500 - 800
      .add(300, 1, "未払金", 500, 0, {{5, 0, 800}})              // the same figures, credit side
      .add(101, 0, "当座預金", 0, 0, {{5, 100, 100}})            // moved, back to zero
      .add(102, 2, "普通預金", 7'000, 0, {{5, 1'000, 0}})        // no side: no amount
      .add(400, 1, "元入金", 0, 1'000)
      .add(501, 1, "売上高", 0, 0, {{2, 0, 1'000}})              // before the range only
      .add(701, 0, "給料手当", 0, 0, {{5, 2'400, 0}});
  const Table t = c.build(Edition::Report, 4, 6);
  struct Line { int row, kind, code; std::int64_t balance; };
  for (const Line& l : {Line{1, 1, 100, -300}, Line{56, 1, 300, 300}, Line{2, 1, 101, 0}, Line{3, 0, 102, 0},
                        Line{4, 0, 103, 0},                       // not in the master
                        Line{120, 1, 501, 1'000}, Line{125, 3, 0, 1'000}, Line{11, 1, 0, 0}, Line{106, 3, 0, 0},
                        Line{226, 0, 0, 0}, Line{132, 1, 0, 0}, Line{256, 4, 0, 0}, Line{133, 3, 0, 0},
                        Line{192, 3, 0, 0}, Line{235, 3, 0, 0},
                        Line{134, 3, 0, 1'000}, Line{174, 3, 0, -1'400}, Line{202, 1, 0, -1'400},
                        // What the sides leave, -300 - 300 - 1,000: 414 missing, that loss alone on
                        // 繰越利益剰余金, and the totals above it lowered by as much.
                        Line{55, 4, 0, -300}, Line{83, 4, 0, 300}, Line{84, 1, 400, 1'000},
                        Line{90, 4, 0, -1'600}, Line{91, 3, 0, -1'600}, Line{93, 4, 0, -600}, Line{99, 4, 0, -600},
                        Line{100, 4, 0, -300}}) {
    EXPECT_EQ(t.row(l.row).kind, l.kind) << "row " << l.row;
    EXPECT_EQ(t.row(l.row).code, l.code) << "row " << l.row;
    EXPECT_EQ(t.row(l.row).balance, l.balance) << "row " << l.row;
  }
  EXPECT_EQ(t.profit, -1'600);
  EXPECT_EQ(t.row(90).name, heading("繰越利益剰余金"));
  EXPECT_EQ(t.row(3).name, heading("普通預金"));
  EXPECT_EQ(t.row(4).name, std::string(20, ' '));
  EXPECT_EQ(t.row(226).name, std::string(20, ' '));
  for (int r = 203; r <= 219; ++r) EXPECT_EQ(t.row(r).kind, 0) << r;
  // The range decides the kind only: over period 1 alone the sales have no figure at all.
  const Table first = c.build(Edition::Report, 1, 1);
  EXPECT_EQ(first.row(120).kind, 0);
  EXPECT_EQ(first.row(120).balance, 0);
  EXPECT_EQ(c.build(Edition::Report, 6, 6).row(120).balance, 1'000);
}

TEST(StatementTable, RangeOutsideTheTableIsRefused) {
  const Chart c = company();
  for (auto [s, e] : {std::pair{0, 3}, {1, 21}, {4, 2}})
    EXPECT_THROW(c.build(Edition::NetAssets, s, e), std::invalid_argument) << s << "-" << e;
  const Table t = c.build(Edition::Capital, 3, 3);
  EXPECT_EQ(t.s, 3);
  EXPECT_EQ(t.e, 3);
  EXPECT_EQ(amounts(t.row(195)), Amounts(0, 20'000, 0, 20'000));   // 903 in period 3
}

}  // namespace
}  // namespace hrb::books::statement
