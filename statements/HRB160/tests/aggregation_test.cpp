// The landlord's aggregation into the statement record: lines from the parameters and the
// accounts, the start of the year left 0 where the form has none, the computed lines and the
// balance sheet's income row, and the notices that stop it.

#include <gtest/gtest.h>

#include <initializer_list>

#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB160/aggregation.h"
#include "statements/common/testing.h"

namespace hrb::hrb160 {
namespace {

// The test's folder first, then the shared parameter file and account master in it, with the
// aggregation's two steps.
struct Folder {
  testing::Harness h{{.mkinstall = false}};
};
struct Fixture : Folder, statements::testing::ParameterBooks {
  void line(int kind, int table, int n, int source, std::string_view name, std::initializer_list<int> codes) {
    ParameterBooks::line(kind, table, n, source, sj(name), codes);
  }
  DKM::Rec& account(int code, int side, std::string_view short_name) {
    return ParameterBooks::account(code, side, sj(short_name));
  }
  std::string run(DKA160::Rec& ka) {
    std::string n = fill_statement_lines(ka, parameters(), lookup());
    if (n.empty()) n = compute_statement_lines(ka);
    return n;
  }
};

TEST(RealEstateAggregation, LinesStartsComputedLinesAndTheIncomeRow) {
  Fixture x;
  x.line(2, 1, 1, 2, "賃貸料", {501});
  x.line(2, 1, 5, 1, "", {733, 412});                  // 412 enters turned
  x.line(2, 1, 20, 2, "専従者給与", {707});
  x.line(2, 2, 1, 2, "現金", {100});
  x.line(2, 2, 22, 2, "事業主貸", {412});             // assets line 22: no start of the year
  x.line(2, 2, 44, 2, "元入金", {407});
  x.line(2, 2, 45, 2, "所得", {407});                  // replaced by the income of the year
  x.line(5, 1, 1, 2, "賃貸料", {501});
  x.line(5, 1, 7, 1, "", {733});
  x.account(501, 1, "賃貸料").set(DKM::KM_TTKS.at(3), 3'000'000);
  x.account(733, 0, "損害保険料").set(DKM::KM_TTKR.at(4), 100'000);
  DKM::Rec& owner = x.account(412, 0, "事業主貸");
  owner.set(DKM::KM_KSZR, 50'000);
  owner.set(DKM::KM_TTKR.at(6), 20'000);
  x.account(707, 0, "専従者給与").set(DKM::KM_TTKR.at(12), 600'000);
  DKM::Rec& cash = x.account(100, 0, "現金");
  cash.set(DKM::KM_KSZR, 200'000);
  cash.set(DKM::KM_TTKR.at(3), 3'000'000);
  x.account(407, 1, "元入金").set(DKM::KM_KSZS, 250'000);

  DKA160::Rec ka = DKA160::initialize();
  ka.set(DKA160::KA_AOIRO_GAK.at(22), 650'000);        // typed on a page: kept
  ka.set(DKA160::KA_AOIRO_KNM.at(3), "KEPT");
  ASSERT_EQ(x.run(ka), "");

  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(1)), 3'000'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(5)), 100'000 - 70'000);
  EXPECT_EQ(text::rtrim(ka.get(DKA160::KA_AOIRO_KNM.at(5))), sj("損害保険料"));
  EXPECT_EQ(text::rtrim(ka.get(DKA160::KA_AOIRO_KNM.at(3))), "KEPT");
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(4)), 3'000'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(18)), 30'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(19)), 2'970'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(21)), 2'370'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(23)), 1'720'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_TS_KISYU.at(1)), 200'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_TS_KIMATU.at(1)), 3'200'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_TS_KISYU.at(22)), 0);          // its account's 50,000 left out
  EXPECT_EQ(ka.get_int(DKA160::KA_TS_KIMATU.at(22)), -70'000);   // 412 turned
  EXPECT_EQ(ka.get_int(DKA160::KA_TF_KISYU.at(21)), 250'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_TF_KISYU.at(22)), 0);
  EXPECT_EQ(ka.get_int(DKA160::KA_TF_KIMATU.at(22)), 2'370'000); // blue line 21
  EXPECT_EQ(ka.get_int(DKA160::KA_TS_KIMATU.at(23)), 3'130'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_TF_KIMATU.at(23)), 2'620'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_SIWAKE_GAK.at(1)), 3'000'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_SIWAKE_GAK.at(6)), 3'000'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_SIWAKE_GAK.at(19)), 100'000);
  EXPECT_EQ(ka.get_int(DKA160::KA_SIWAKE_GAK.at(23)), 2'900'000);
}

// One rule for all three tables: slot 1 names an account the company lacks, whatever the line's
// name source.  A sum beyond its field names the line.  Nothing of the record is changed by a
// refused run's later lines.
TEST(RealEstateAggregation, AWrongAccountAndAWideSumStopIt) {
  struct Case { int kind, table, line, code; std::int64_t amount; const char* message; };
  const Case cases[] = {
      {2, 1, 8, 799, 0, "パラメータファイルの損益計算書の集計科目が間違っています"},
      {2, 2, 30, 799, 0, "パラメータファイルの貸借対照表の集計科目が間違っています"},
      {5, 1, 9, 799, 0, "パラメータファイルの損益計算書の集計科目が間違っています"},
      {2, 1, 1, 501, 1'000'000'000, "損益計算書の1行目の金額が桁数を超えています"},
      {5, 1, 2, 501, -1'000'000'000, "収支内訳書の2行目の金額が桁数を超えています"},
      {2, 2, 24, 501, 60'000'000'000, "貸借対照表の24行目の金額が桁数を超えています"},   // twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Fixture x;
    x.line(c.kind, c.table, c.line, 0, "", {c.code});
    DKM::Rec& rent = x.account(501, 1, "賃貸料");
    rent.set(DKM::KM_TTKS.at(1), c.amount);
    if (c.table == 2) rent.set(DKM::KM_TTKS.at(2), c.amount);   // 120,000,000,000: past 11 digits
    DKA160::Rec ka = DKA160::initialize();
    EXPECT_EQ(x.run(ka), sj(c.message));
  }
  {
    // An income-and-expense line that keeps its own name stops too: nothing is summed beside an
    // account that was not read.  (Before, it summed the others.)
    Fixture x;
    x.line(5, 1, 9, 2, "", {799, 501});
    x.account(501, 1, "賃貸料").set(DKM::KM_TTKS.at(1), 5'000);
    DKA160::Rec ka = DKA160::initialize();
    EXPECT_FALSE(x.run(ka).empty());
    EXPECT_EQ(ka.get_int(DKA160::KA_SIWAKE_GAK.at(9)), 0);
  }
  // A computed line too wide: two lines that fit, whose total does not.
  Fixture x;
  x.line(2, 1, 1, 0, "", {501});
  x.line(2, 1, 2, 0, "", {502});
  x.account(501, 1, "賃貸料").set(DKM::KM_TTKS.at(1), 999'999'999);
  x.account(502, 1, "礼金").set(DKM::KM_TTKS.at(1), 1);
  DKA160::Rec ka = DKA160::initialize();
  EXPECT_EQ(x.run(ka), sj("損益計算書の4行目の金額が桁数を超えています"));
  EXPECT_EQ(ka.get_int(DKA160::KA_AOIRO_GAK.at(4)), 0);
}

}  // namespace
}  // namespace hrb::hrb160
