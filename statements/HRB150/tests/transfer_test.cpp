// What the general hub's transfer adds to the rules every hub shares (statements/common/tests):
// its chains with the manufacturing cost, the balance sheet following the blue line 46, the
// manufacturing cost page's own transfer, the stored rows' sum of the schedule pages, and a
// builder's amounts going into the builder's own parameter lines.

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/records/skp.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/transfer.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kSkp = "DATA\\S0000KP.DAT";

struct Fixture {
  testing::Harness h{{.mkinstall = false}};
  DKA::Rec ka = DKA::initialize();

  void parameters(std::initializer_list<std::tuple<int, int, std::initializer_list<int>>> lines) {
    files::KeyedFile skp{SKP::decl()};
    ASSERT_EQ(skp.open(kSkp, files::OpenMode::Output), "00");
    for (const auto& [kind, line, codes] : lines) {
      SKP::Rec p;
      p.initialize();
      p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
      int slot = 0;
      for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
      ASSERT_EQ(skp.write(p), "00");
    }
    ASSERT_EQ(skp.close(), "00");
  }
  TransferResult transfer(std::initializer_list<Transfer> amounts) {
    return hrb150::transfer(ka, std::span<const Transfer>(amounts.begin(), amounts.size()), kGeneralKinds, kSkp);
  }
  std::int64_t blue(int n) const { return ka.get_int(DKA::KA_AOIRO_GAK.at(n)); }
  std::int64_t income(int n) const { return ka.get_int(DKA::KA_SIWAKE_GAK.at(n)); }
  void set_blue(int n, std::int64_t v) { ka.set(DKA::KA_AOIRO_GAK.at(n), v); }
  void set_income(int n, std::int64_t v) { ka.set(DKA::KA_SIWAKE_GAK.at(n), v); }
};

// The parameter kinds of the current company: a builder's own 7 and 8, each where the file has
// lines of it; a general business the general kinds whatever the file holds.  A page's transfer
// takes the same.
TEST(Transfer, ABuildersAmountsGoIntoTheBuildersLines) {
  struct Case {
    const char* name;
    int business_type;
    bool blue_builder, income_builder;   // the file holds lines of kind 7, of kind 8
    int blue_line, income_line;          // where the amount of 746 goes
  };
  const Case cases[] = {
      {"builder", 2, true, true, 25, 16},
      {"builder, an earlier file", 2, false, false, 24, 15},
      {"builder, kind 7 alone", 2, true, false, 25, 15},
      {"general business", 1, true, true, 24, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    std::vector<std::pair<int, int>> lines = {{1, 24}, {4, 15}};   // (kind, line) of account 746
    if (c.blue_builder) lines.push_back({7, 25});
    if (c.income_builder) lines.push_back({8, 16});
    {
      files::KeyedFile skp{SKP::decl()};
      ASSERT_EQ(skp.open(kSkp, files::OpenMode::Output), "00");
      for (const auto& [kind, line] : lines) {
        SKP::Rec p;
        p.initialize();
        p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
        p.set(SKP::KP_KMCD.at(1), std::int64_t{746});
        ASSERT_EQ(skp.write(p), "00");
      }
      ASSERT_EQ(skp.close(), "00");
    }
    files::KeyedFile skp{SKP::decl()};
    ASSERT_EQ(skp.open(kSkp, files::OpenMode::Input), "00");
    const StatementKinds k = *statement_kinds(skp, c.business_type);
    ASSERT_EQ(skp.close(), "00");
    EXPECT_EQ(k.blue, c.blue_line == 25 ? SKP::kBlueBuilder : SKP::kBlueGeneral);
    EXPECT_EQ(k.income, c.income_line == 16 ? SKP::kIncomeBuilder : SKP::kIncomeGeneral);
    DKA::Rec ka = DKA::initialize();
    const Transfer amounts[] = {{Statement::Blue, 746, 0, 1'000, {}}, {Statement::Income, 746, 0, 2'000, {}}};
    const TransferResult r = hrb150::transfer(ka, amounts, k, kSkp);
    ASSERT_TRUE(r) << ::testing::PrintToString(r.messages);
    EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(c.blue_line)), 1'000);
    EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(c.blue_line == 25 ? 24 : 25)), 0);
    EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(c.income_line)), 2'000);
    EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(c.income_line == 16 ? 15 : 16)), 0);
  }
}

TEST(Transfer, TheChainsCarryTheManufacturingCost) {
  Fixture f;
  f.parameters({{1, 24, {731, 746}}, {4, 20, {746}}});
  f.set_blue(1, 5'000'000);
  f.set_blue(30, 70'000);
  f.ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{100'000});
  f.set_blue(47, 650'000);
  ASSERT_TRUE(f.transfer({{Statement::Blue, 746, 0, 1'200'000, {}}}));
  EXPECT_EQ(f.blue(24), 1'200'000);
  EXPECT_EQ(f.blue(4), 100'000);
  EXPECT_EQ(f.blue(7), 4'900'000);
  EXPECT_EQ(f.blue(33), 1'270'000);
  EXPECT_EQ(f.blue(46), 3'630'000);
  EXPECT_EQ(f.blue(48), 2'980'000);
  EXPECT_EQ(f.income(20), 0);   // the other statement is not touched

  f.set_income(1, 800'000);
  f.ka.set(DKA::KA_SIWAKE_SEIZO, std::int64_t{50'000});
  ASSERT_TRUE(f.transfer({{Statement::Income, 746, 0, 300'000, {}}}));
  EXPECT_EQ(f.income(20), 300'000);
  EXPECT_EQ(f.income(7), 50'000);
  EXPECT_EQ(f.income(35), 300'000);
  EXPECT_EQ(f.income(39), 450'000);
}

TEST(Transfer, AFixedLineRunsTheWholeChain) {
  Fixture f;   // no parameter file: a fixed line does not need one
  f.set_blue(1, 3'000'000);
  f.set_blue(45, 999);   // stale totals are worked out again
  f.set_blue(33, 999);
  ASSERT_TRUE(f.transfer({{Statement::Blue, 0, 40, 2'400'000, {}}}));
  EXPECT_EQ(f.blue(40), 2'400'000);
  EXPECT_EQ(f.blue(33), 0);
  EXPECT_EQ(f.blue(45), 2'400'000);
  EXPECT_EQ(f.blue(46), 600'000);
  ASSERT_TRUE(f.transfer({{Statement::Blue, 0, 47, 650'000, {}}}));
  EXPECT_EQ(f.blue(48), -50'000);
  ASSERT_TRUE(f.transfer({{Statement::Income, 0, 12, 40'000, {}}}));
  EXPECT_EQ(f.income(36), 40'000);
  EXPECT_EQ(f.income(39), -40'000);
}

TEST(Transfer, TooWideNamesTheLineOfTheChain) {
  Fixture f;
  f.parameters({{1, 10, {760}}, {1, 11, {737}}});
  f.set_blue(1, 900'000'000);
  f.set_blue(12, 5);
  const std::string before = f.ka.str();
  struct Case { int account; std::int64_t amount; const char* message; };
  const Case cases[] = {
      {760, 1'000'000'000, "損益計算書の10行目の金額が桁数を超えています"},   // the line itself
      {760, -200'000'000, "損益計算書の34行目の金額が桁数を超えています"},    // 7 - 33 is ten digits wide
      {737, 999'999'999, "損益計算書の33行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    const TransferResult r = f.transfer({{Statement::Blue, c.account, 0, c.amount, {}}});
    EXPECT_TRUE(r.too_wide);
    EXPECT_EQ(r.messages, std::vector<std::string>{sj(c.message)});
    EXPECT_EQ(f.ka.str(), before);
  }
}

// Page 4 follows line 46 at every blue transfer: liabilities line 22 at the end of the year and
// the four totals; an income statement transfer leaves the balance sheet alone; a total the
// balance sheet cannot hold refuses the transfer with nothing stored.
TEST(Transfer, TheBalanceSheetFollowsTheBlueLine46) {
  Fixture f;
  f.set_blue(1, 3'000'000);
  f.ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{800'000});
  f.ka.set(DKA::KA_TF_KIMATU.at(1), std::int64_t{400'000});
  f.ka.set(DKA::KA_TF_KIMATU.at(22), std::int64_t{1});   // stale
  ASSERT_TRUE(f.transfer({{Statement::Blue, 0, 40, 200'000, {}}}));
  EXPECT_EQ(f.blue(46), 2'800'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), 2'800'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(23)), 3'200'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TS_KIMATU.at(23)), 800'000);

  f.ka.set(DKA::KA_TF_KIMATU.at(22), std::int64_t{5});
  ASSERT_TRUE(f.transfer({{Statement::Income, 0, 12, 1'000, {}}}));
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), 5);

  f.ka.set(DKA::KA_TF_KIMATU.at(1), kMax11);
  const std::string before = f.ka.str();
  const TransferResult r = f.transfer({{Statement::Blue, 0, 40, 100'000, {}}});
  EXPECT_TRUE(r.too_wide);
  EXPECT_EQ(r.messages, std::vector<std::string>{sj("貸借対照表の46行目の金額が桁数を超えています")});
  EXPECT_EQ(f.ka.str(), before);
}

TEST(Transfer, ManufacturingCostIntoBothStatements) {
  Fixture f;
  f.ka.set(DKA::KA_S_KISYU.at(24), std::int64_t{2'500'000});
  f.set_blue(1, 10'000'000);
  f.set_blue(3, 4'000'000);
  ASSERT_TRUE(transfer_manufacturing_cost(f.ka));
  EXPECT_EQ(f.ka.get_int(DKA::KA_AOIRO_SEIZO), 2'500'000);
  EXPECT_EQ(f.blue(4), 6'500'000);
  EXPECT_EQ(f.blue(48), 3'500'000);
  // The income statement carries the same cost, its line 7 and the lines below follow.
  EXPECT_EQ(f.ka.get_int(DKA::KA_SIWAKE_SEIZO), 2'500'000);
  EXPECT_EQ(f.income(7), 2'500'000);
  // Page 4 follows line 46.
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), f.blue(46));
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(23)), f.blue(46));

  f.ka.set(DKA::KA_S_KISYU.at(24), std::int64_t{1'000'000'000});
  const std::string before = f.ka.str();
  const TransferResult r = transfer_manufacturing_cost(f.ka);
  EXPECT_TRUE(r.too_wide);
  EXPECT_EQ(r.messages, std::vector<std::string>{sj("製造原価の24行目の金額が桁数を超えています")});
  EXPECT_EQ(f.ka.str(), before);
}

TEST(Transfer, StoredSumAddsEveryRowAndTheExtraFields) {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_SK_KYUYO.at(1), std::int64_t{1'000});   // before the first row summed
  ka.set(DKA::KA_SK_KYUYO.at(4), std::int64_t{2'000});
  ka.set(DKA::KA_SK_KYUYO.at(7), std::int64_t{-300});
  ka.set(DKA::KA_SK_SONOTA_KYUYO, std::int64_t{999'999'999});
  EXPECT_EQ(stored_sum(ka, DKA::KA_SK_KYUYO, 4, {DKA::KA_SK_SONOTA_KYUYO}), 1'000'001'699);
  ka.set(DKA::KA_KS_GAK.at(2), std::int64_t{-9'999'999});
  EXPECT_EQ(stored_sum(ka, DKA::KA_KS_GAK), -9'999'999);
}

}  // namespace
}  // namespace hrb::hrb150
