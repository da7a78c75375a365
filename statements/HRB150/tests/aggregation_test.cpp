// The aggregation into the statement record: lines from the parameters and the accounts, the
// months, kept lines, computed lines, and the notices that stop it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"

namespace hrb::hrb150 {
namespace {

struct Fixture {
  testing::Harness h{{.mkinstall = false}};
  files::KeyedFile skp{SKP::decl()};
  std::map<int, DKM::Rec> accounts;

  Fixture() { EXPECT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Output), "00"); }
  void line(int kind, int table, int n, int source, std::string_view name, std::initializer_list<int> codes) {
    SKP::Rec p;
    p.initialize();
    p.set(SKP::KP_KEY, SKP::key(kind, table, n));
    p.set(SKP::KP_NMTORI, std::int64_t{source});
    p.set(SKP::KP_KMNM, sj(name));
    int slot = 0;
    for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
    EXPECT_EQ(skp.write(p), "00");
  }
  DKM::Rec& account(int code, int side, std::string_view short_name) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, std::int64_t{code} * 1000);
    r.set(DKM::KM_TSSW, std::int64_t{side});
    r.set(DKM::KM_RNAM, sj(short_name));
    return accounts[code] = r;
  }
  AccountLookup lookup() const {
    return [this](int code) -> const DKM::Rec* {
      auto it = accounts.find(code);
      return it == accounts.end() ? nullptr : &it->second;
    };
  }
  AggregationNotice run(DKA::Rec& ka) {
    EXPECT_EQ(skp.close(), "00");
    EXPECT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Input), "00");
    AggregationNotice n = fill_statement_lines(ka, skp, lookup());
    if (!n) n = compute_statement_lines(ka);
    return n;
  }
};

TEST(Aggregation, LinesMonthsAndComputedLines) {
  Fixture x;
  x.line(1, 1, 1, 2, "売上金額", {501});
  x.line(1, 1, 3, 2, "仕入金額", {602});
  x.line(1, 1, 5, 2, "期末商品", {609});
  x.line(1, 1, 8, 1, "", {731});
  x.line(1, 2, 1, 2, "現金", {100});
  x.line(1, 2, 44, 2, "元入金", {407});
  x.line(1, 3, 2, 2, "原材料仕入", {902});
  x.line(4, 1, 1, 2, "売上金額", {501});
  x.account(501, 1, "売上").set(DKM::KM_TTKS.at(2), 1'000'000);
  x.account(602, 0, "仕入").set(DKM::KM_TTKR.at(14), 400'000);
  x.account(609, 0, "期末").set(DKM::KM_TTKS.at(12), 50'000);    // the closing stock, turned: +50,000
  x.account(731, 0, "租税公課").set(DKM::KM_TTKR.at(3), 20'000);
  DKM::Rec& cash = x.account(100, 0, "現金");
  cash.set(DKM::KM_KSZR, 300'000);
  cash.set(DKM::KM_TTKR.at(1), 10'000);
  x.account(407, 1, "元入金").set(DKM::KM_KSZS, 300'000);
  x.account(902, 0, "原材料").set(DKM::KM_TTKR.at(1), 7'000);

  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_AOIRO_GAK.at(47), 100'000);                     // typed on a page: kept
  ka.set(DKA::KA_AOIRO_KMK.at(9), "KEPT");
  ka.set(DKA::KA_T_URIAGE.at(13), 3'000);                         // household use, from a page
  ASSERT_FALSE(x.run(ka)) << x.run(ka).message();

  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(1)), 1'000'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(2)), 1'000'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(15)), 1'003'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(12)), 400'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(5)), 50'000);
  EXPECT_EQ(ka.get_int(DKA::KA_S_KISYU.at(3)), 7'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_SEIZO), 7'000);
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_SEIZO), 7'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(4)), 407'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(7)), 1'000'000 - 357'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(33)), 20'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(46)), 623'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(48)), 523'000);
  EXPECT_EQ(text::rtrim(ka.get(DKA::KA_AOIRO_KMK.at(8))), sj("租税公課"));
  EXPECT_EQ(text::rtrim(ka.get(DKA::KA_AOIRO_KMK.at(9))), "KEPT");
  EXPECT_EQ(ka.get_int(DKA::KA_TS_KISYU.at(1)), 300'000);
  EXPECT_EQ(ka.get_int(DKA::KA_TS_KIMATU.at(1)), 310'000);
  EXPECT_EQ(ka.get_int(DKA::KA_TF_KIMATU.at(21)), 300'000);       // line 44 is row 21
  EXPECT_EQ(ka.get_int(DKA::KA_TF_KIMATU.at(22)), 623'000);
  EXPECT_EQ(ka.get_int(DKA::KA_TF_KIMATU.at(23)), 923'000);
  EXPECT_EQ(ka.get_int(DKA::KA_TS_KIMATU.at(23)), 310'000);
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(1)), 1'000'000);
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(4)), 1'000'000);
}

// The sales line's household consumption and sundry income (the accounts of the
// income-and-expense lines 2 and 3) go to rows 13 and 14 with their year totals, whatever month
// they were posted in; the months hold the rest; the total stays line 1.
TEST(Aggregation, HouseholdUseAndSundryIncomeTakeRowsThirteenAndFourteen) {
  Fixture x;
  x.line(1, 1, 1, 2, "売上金額", {501, 502, 503, 504});
  x.line(4, 1, 2, 2, "家事消費", {502});
  x.line(4, 1, 3, 2, "その他の収入", {503, 504, 801});   // 801 is not on the sales line
  DKM::Rec& sales = x.account(501, 1, "売上");
  sales.set(DKM::KM_TTKS.at(2), 1'000'000);
  sales.set(DKM::KM_TTKS.at(13), 50'000);                          // period 13 into December
  DKM::Rec& household = x.account(502, 1, "家事消費");
  household.set(DKM::KM_TTKS.at(8), 40'000);
  household.set(DKM::KM_TTKS.at(9), 2'000);
  x.account(503, 1, "雑収入").set(DKM::KM_TTKS.at(10), 7'000);
  x.account(504, 1, "手数料").set(DKM::KM_TTKS.at(4), 3'000);
  x.account(801, 1, "受取利息").set(DKM::KM_TTKS.at(5), 900);

  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_T_URIAGE.at(13), 123);                            // typed before: replaced
  ASSERT_FALSE(x.run(ka));
  std::int64_t months[12];
  for (int m = 1; m <= 12; ++m) months[m - 1] = ka.get_int(DKA::KA_T_URIAGE.at(m));
  EXPECT_EQ(months[1], 1'000'000);
  EXPECT_EQ(months[11], 50'000);
  for (int m : {4, 5, 8, 9, 10}) EXPECT_EQ(months[m - 1], 0) << m;
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(13)), 42'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(14)), 10'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(15)), ka.get_int(DKA::KA_AOIRO_GAK.at(1)));
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(1)), 1'102'000);
}

// What the aggregation puts into the sales and purchases lines besides the year's movements (an
// account's opening balance, a reversed account the user put on the purchases line) the months
// hold too, so that each total row is its line and the monthly page, whose totals replace the
// lines, loses nothing of them.
TEST(Aggregation, TheMonthsHoldEveryAmountOfTheirLine) {
  Fixture x;
  x.line(1, 1, 1, 2, "売上金額", {501});
  x.line(1, 1, 3, 2, "仕入金額", {602, 603, 609});
  DKM::Rec& sales = x.account(501, 1, "売上");
  sales.set(DKM::KM_KSZS, 250'000);                                 // brought into the year
  sales.set(DKM::KM_TTKS.at(3), 1'000'000);
  DKM::Rec& purchases = x.account(602, 0, "仕入");
  purchases.set(DKM::KM_KSZR, 100'000);
  purchases.set(DKM::KM_TTKR.at(2), 600'000);
  x.account(603, 0, "仕入値引").set(DKM::KM_TTKS.at(4), 10'000);     // credited: lowers the line
  x.account(609, 0, "期末").set(DKM::KM_TTKR.at(14), 50'000);        // turned: -50,000

  DKA::Rec ka = DKA::initialize();
  ASSERT_FALSE(x.run(ka));
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(1)), 1'250'000);
  EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(3)), 640'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(1)), 250'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(3)), 1'000'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(1)), 100'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(2)), 600'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(4)), -10'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(12)), -50'000);
  EXPECT_EQ(ka.get_int(DKA::KA_T_URIAGE.at(15)), ka.get_int(DKA::KA_AOIRO_GAK.at(1)));
  EXPECT_EQ(ka.get_int(DKA::KA_T_SIIRE.at(15)), ka.get_int(DKA::KA_AOIRO_GAK.at(3)));
}

TEST(Aggregation, AWrongAccountAndAWideSumStopIt) {
  struct Case { int kind, table, line, source; int code; std::int64_t amount; AggregationNotice::Kind want; const char* message; };
  const Case cases[] = {
      {1, 1, 8, 0, 799, 0, AggregationNotice::Kind::WrongAccount, "パラメータファイルの損益計算書の集計科目が間違っています"},
      {1, 2, 30, 0, 799, 0, AggregationNotice::Kind::WrongAccount, "パラメータファイルの貸借対照表の集計科目が間違っています"},
      {1, 3, 6, 2, 799, 0, AggregationNotice::Kind::WrongAccount, "パラメータファイルの製造原価の集計科目が間違っています"},
      {4, 1, 17, 1, 799, 0, AggregationNotice::Kind::WrongAccount, "パラメータファイルの損益計算書の集計科目が間違っています"},
      {1, 1, 1, 0, 501, 1'000'000'000, AggregationNotice::Kind::TooWide, "損益計算書の1行目の金額が桁数を超えています"},
      {4, 1, 1, 0, 501, -1'000'000'000, AggregationNotice::Kind::TooWide, "収支内訳書の1行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Fixture x;
    x.line(c.kind, c.table, c.line, c.source, "", {c.code});
    x.account(501, 1, "売上").set(DKM::KM_TTKS.at(1), c.amount);
    DKA::Rec ka = DKA::initialize();
    const AggregationNotice n = x.run(ka);
    EXPECT_EQ(n.kind, c.want);
    EXPECT_EQ(n.line, c.line);
    EXPECT_EQ(n.message(), sj(c.message));
  }
}

// A slot-1 account the company lacks stops the run by one rule in every table, whatever the
// line's name source: nothing is named or summed from it.  A slot 1 of 000 names no account: the
// line is zero, with no notice, whatever its source.  (Before, the manufacturing cost stopped only
// for a line that takes a name and the income-and-expense statement only for a name source 1,
// there also for a slot 1 of 000, summing the other slots where they went on.)
TEST(Aggregation, AMissingFirstAccountStopsTheRunInEveryTable) {
  struct Case { int kind, table, line, source, first; bool stops; std::int64_t amount; };
  const Case cases[] = {
      {1, 1, 8, 2, 799, true, 0},     {1, 2, 30, 1, 799, true, 0},
      {1, 3, 6, 0, 799, true, 0},     {1, 3, 6, 1, 799, true, 0},   {1, 3, 6, 2, 0, false, 0},
      {4, 1, 17, 0, 799, true, 0},    {4, 1, 17, 2, 799, true, 0},  {4, 1, 17, 1, 799, true, 0},
      {4, 1, 17, 2, 0, false, 0},     {4, 1, 17, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.table) + " source " + std::to_string(c.source) +
                 " slot 1 " + std::to_string(c.first));
    Fixture x;
    x.line(c.kind, c.table, c.line, c.source, "行名", {c.first, 731});
    x.account(731, 0, "広告宣伝費").set(DKM::KM_TTKR.at(1), 700);
    DKA::Rec ka = DKA::initialize();
    const AggregationNotice n = x.run(ka);
    EXPECT_EQ(n.kind, c.stops ? AggregationNotice::Kind::WrongAccount : AggregationNotice::Kind::None);
    if (c.stops) continue;
    const std::int64_t got = c.table == 3 ? ka.get_int(DKA::KA_S_KISYU.at(c.line))
                                          : ka.get_int(DKA::KA_SIWAKE_GAK.at(c.line));
    EXPECT_EQ(got, c.amount);
  }
}

}  // namespace
}  // namespace hrb::hrb150
