// The farm statements' rules: the computed lines worked out by hand, the aggregation of the three
// parameter tables (sides, the farm's reversed accounts, kept lines, the balance sheet's sides),
// the notices that stop it with nothing stored, and the cover of a new record.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB170/aggregation.h"
#include "statements/common/testing.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;

TEST(FarmTotals, BlueProfitAndLossByHand) {
  FarmBlueLines l{};
  l[1] = 5'000'000;   // sales
  l[2] = 200'000;     // household consumption
  l[3] = 100'000;     // miscellaneous income
  l[5] = 300'000;     // opening farm products
  l[6] = 400'000;     // closing farm products
  for (int n = 8; n <= 30; ++n) l[n] = 10'000;   // 23 expense lines
  l[32] = 50'000;
  l[33] = 20'000;
  l[34] = 5'000;
  l[37] = 7'000;
  l[44] = 10'000;
  l[47] = 650'000;
  l[46] = 123;   // computed: what was there is replaced
  EXPECT_EQ(farm_blue_pl_totals(l), 0);
  EXPECT_EQ(l[4], 5'300'000);
  EXPECT_EQ(l[7], 5'400'000);       // 4 - 5 + 6
  EXPECT_EQ(l[31], 230'000);
  EXPECT_EQ(l[35], 255'000);        // 31 + 32 - 33 - 34
  EXPECT_EQ(l[36], 5'145'000);
  EXPECT_EQ(l[40], 7'000);
  EXPECT_EQ(l[45], 10'000);
  EXPECT_EQ(l[46], 5'142'000);      // 36 + 40 - 45
  EXPECT_EQ(l[48], 4'492'000);

  FarmBlueLines loss{};
  loss[5] = 1'000;   // 4 - 5 + 6 below zero
  EXPECT_EQ(farm_blue_pl_totals(loss), 0);
  EXPECT_EQ(loss[7], -1'000);

  FarmBlueLines wide{};
  wide[1] = 600'000'000;
  wide[2] = 600'000'000;   // line 4 cannot hold 1.2 billion
  EXPECT_EQ(farm_blue_pl_totals(wide), 4);
}

TEST(FarmTotals, IncomeStatementByHand) {
  FarmIncomeLines l{};
  l[1] = 3'000'000;
  l[2] = 100'000;
  l[3] = 50'000;
  l[5] = 200'000;
  l[6] = 250'000;
  for (int n = 8; n <= 12; ++n) l[n] = 1'000;    // added only into 36
  for (int n = 13; n <= 31; ++n) l[n] = 2'000;   // 19 lines
  l[32] = 30'000;
  l[33] = 10'000;
  l[34] = 4'000;
  l[38] = 500'000;
  EXPECT_EQ(farm_ie_pl_totals(l), 0);
  EXPECT_EQ(l[4], 3'150'000);
  EXPECT_EQ(l[7], 3'200'000);
  EXPECT_EQ(l[35], 54'000);         // 32 + 38,000 - 33 - 34
  EXPECT_EQ(l[36], 59'000);
  EXPECT_EQ(l[37], 3'141'000);
  EXPECT_EQ(l[39], 2'641'000);
}

// The harness first: it makes the folder the parameter file is written in.
struct Folder {
  testing::Harness h{{.mkinstall = false}};
};
struct Books : Folder, statements::testing::ParameterBooks {
  void line(int kind, int table, int n, int source, std::string_view name, std::initializer_list<int> codes) {
    ParameterBooks::line(kind, table, n, source, sj(name), codes);
  }
  DKM::Rec& account(int code, int side, std::string_view short_name) {
    return ParameterBooks::account(code, side, sj(short_name));
  }
  FarmNotice run(DKA170::Rec& ka) {
    FarmNotice n = fill_farm_lines(ka, parameters(), lookup());
    if (!n) n = compute_farm_lines(ka);
    return n;
  }
};

TEST(FarmAggregation, LinesSidesReversedAccountsAndTotals) {
  Books b;
  b.line(3, 1, 1, 2, "販売金額", {501});
  b.line(3, 1, 6, 2, "期末農産物", {609});
  b.line(3, 1, 8, 1, "", {731});
  b.line(3, 1, 46, 2, "控除前の所得", {});
  b.line(3, 2, 1, 2, "現金", {100});
  b.line(3, 2, 22, 2, "事業主貸", {412});
  b.line(3, 2, 24, 2, "買掛金", {301});
  b.line(3, 2, 45, 2, "控除前の所得", {});
  b.line(6, 1, 1, 1, "", {501});
  b.line(6, 1, 39, 2, "所得金額", {});   // computed, never read by the fill
  b.account(501, 1, "販売金額").set(DKM::KM_TTKS.at(3), 2'000'000);
  b.account(609, 0, "期末農産物").set(DKM::KM_TTKS.at(13), 150'000);   // credited: reversed to +
  b.account(731, 0, "租税公課").set(DKM::KM_TTKR.at(2), 40'000);
  DKM::Rec& cash = b.account(100, 0, "現金");
  cash.set(DKM::KM_KSZR, 300'000);
  cash.set(DKM::KM_TTKR.at(15), 999'999);   // periods 15-20 never count
  b.account(412, 1, "事業主貸").set(DKM::KM_TTKR.at(5), 80'000);   // credit side, reversed: +80,000
  b.account(301, 1, "買掛金").set(DKM::KM_KSZS, 60'000);

  DKA170::Rec ka = DKA170::initialize();
  ka.set(R::KA_AOIRO_KMK.at(9), sj("手入力"));   // a line without parameters keeps what it holds
  ka.set(R::KA_AOIRO_GAK.at(9), 5'000);
  ASSERT_FALSE(b.run(ka));
  EXPECT_EQ(to_utf8(text::rtrim(ka.get(R::KA_AOIRO_KMK.at(1)))), "販売金額");
  EXPECT_EQ(ka.get_int(R::KA_AOIRO_GAK.at(1)), 2'000'000);
  EXPECT_EQ(ka.get_int(R::KA_AOIRO_GAK.at(6)), 150'000);
  EXPECT_EQ(to_utf8(text::rtrim(ka.get(R::KA_AOIRO_KMK.at(8)))), "租税公課");
  EXPECT_EQ(ka.get_int(R::KA_AOIRO_GAK.at(9)), 5'000);
  EXPECT_EQ(ka.get_int(R::KA_AOIRO_GAK.at(31)), 45'000);
  EXPECT_EQ(ka.get_int(R::KA_AOIRO_GAK.at(46)), 2'000'000 + 150'000 - 45'000);
  // The balance sheet: assets row 1 and 22, liabilities row 1 from line 24, row 22 from line 46.
  EXPECT_EQ(ka.get_int(R::KA_TS_KISYU.at(1)), 300'000);
  EXPECT_EQ(ka.get_int(R::KA_TS_KIMATU.at(1)), 300'000);
  EXPECT_EQ(ka.get_int(R::KA_TS_KIMATU.at(22)), 80'000);
  EXPECT_EQ(ka.get_int(R::KA_TF_KIMATU.at(1)), 60'000);
  EXPECT_EQ(ka.get_int(R::KA_TF_KIMATU.at(22)), 2'105'000);
  EXPECT_EQ(ka.get_int(R::KA_TS_KIMATU.at(23)), 380'000);
  EXPECT_EQ(ka.get_int(R::KA_TF_KIMATU.at(23)), 2'165'000);
  EXPECT_EQ(to_utf8(text::rtrim(ka.get(R::KA_TF_KAMOKU.at(22)))), "控除前の所得");
  EXPECT_EQ(ka.get_int(R::KA_SIWAKE_GAK.at(1)), 2'000'000);
  EXPECT_EQ(ka.get_int(R::KA_SIWAKE_GAK.at(39)), 2'000'000);
}

// A notice stops the aggregation with nothing of the record changed: a slot-1 account the company
// lacks (whatever the name source, in every table), and a sum its nine digits cannot hold.
TEST(FarmAggregation, NoticesLeaveTheRecordAsItWas) {
  struct Case { const char* name; int kind, table, line, source; int code; std::int64_t amount; const char* message; };
  const Case cases[] = {
      {"blue, missing account", 3, 1, 12, 2, 799, 0, "パラメータファイルの損益計算書の集計科目が間違っています"},
      {"balance sheet, missing account", 3, 2, 30, 2, 799, 0, "パラメータファイルの貸借対照表の集計科目が間違っています"},
      {"income, missing account, name source 0", 6, 1, 20, 0, 799, 0,
       "パラメータファイルの損益計算書の集計科目が間違っています"},
      {"blue, ten digits", 3, 1, 12, 1, 731, 1'234'567'890, "損益計算書の12行目の金額が桁数を超えています"},
      {"balance sheet, ten digits", 3, 2, 30, 1, 731, 1'234'567'890, "貸借対照表の30行目の金額が桁数を超えています"},
      {"income, ten digits", 6, 1, 20, 1, 731, -1'234'567'890, "収支内訳書の20行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b;
    b.line(3, 1, 1, 2, "販売金額", {501});
    b.line(c.kind, c.table, c.line, c.source, "行", {c.code});
    b.account(501, 1, "販売金額").set(DKM::KM_TTKS.at(3), 2'000'000);
    b.account(731, 0, "租税公課").set(DKM::KM_TTKR.at(2), c.amount);
    DKA170::Rec ka = DKA170::initialize();
    ka.set(R::KA_NAME, sj("農家"));
    const DKA170::Rec before = ka;
    const FarmNotice n = b.run(ka);
    ASSERT_TRUE(n);
    EXPECT_EQ(to_utf8(n.message()), c.message);
    EXPECT_TRUE(ka == before);
  }
}

TEST(FarmAggregation, ANewRecordTakesItsCoverFromTheCompany) {
  DJM::Rec company;
  company.initialize();
  company.set(DJM::JM_NAME, sj("Aみどり農園グリーン"));   // byte 16 is the first half of ー
  company.set(DJM::JM_DNAM, sj("田中一郎"));
  company.set(DJM::JM_ADR1, sj("長野県"));
  company.set(DJM::JM_NENGOUNM, sj("令和"));
  company.set(DJM::JM_NENDIF, std::int64_t{2018});
  company.set(DJM::JM_RKBN, std::int64_t{2});
  company.set(DJM::JM_KYMD, std::int64_t{20240401});   // the period stays January to December
  const DKA170::Rec r = new_farm_statement(company, 20250215);
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(r.get(R::KA_YAGOU), sj("Aみどり農園グリ "));
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NAME))), "田中一郎");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NENGOU))), "令和");
  EXPECT_EQ(r.get_int(R::KA_NENDO), 6);
  EXPECT_EQ(r.get_int(R::KA_SAKUSEIBI), 70215);
  EXPECT_EQ(r.view().substr(276, 8), "01011231");
  EXPECT_EQ(r.get(R::KA_GYOUSYU), std::string(16, ' '));
}

}  // namespace
}  // namespace hrb::hrb170
