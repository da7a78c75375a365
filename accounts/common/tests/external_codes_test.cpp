// Storing external codes: the check of the list, the codes into a model and into an account
// master (sub-accounts following, nothing else changed, codes exchanged under the unique key),
// and every failure leaving the file as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "accounts/common/external_codes.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::accounts {
namespace {

using fixture::account_record;

Decimal dec(double d) { return Decimal::from_raw(std::llround(d * Decimal::kScale)); }

std::vector<CodeRow> rows(std::initializer_list<std::pair<int, double>> list) {
  std::vector<CodeRow> out;
  for (auto [main, code] : list) out.push_back({main, dec(code), std::nullopt});
  return out;
}

TEST(ExternalCodeCheck, TheLastRowWithoutAValidOrDistinctCodeIsRefused) {
  struct Case {
    std::vector<double> codes;
    int row;
    std::string starts;
  };
  const Case cases[] = {
      {{1, 2, 3}, 0, ""},
      {{1, 2, 3, 4, 5, 6, 3}, 7, "外部コードが重複しています！"},
      {{1, 0, 3, 5, 6, 7, 8, 9, 5}, 9, "外部コードが重複しています！"},   // met first from below
      {{1, 2, 3, 2, 6, 7, 8, 9, 0}, 9, "外部コードが未入力です！"},
      {{1, 1000, 3}, 2, "外部コードは１から９９９までの整数で入力して下さい！"},
      {{1, -5, 3}, 2, "外部コードは１から９９９までの整数で入力して下さい！"},
      {{1, 2.5, 3}, 2, "外部コードは１から９９９までの整数で入力して下さい！"},
      {{}, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<CodeRow> list;
    int main = 100;
    for (double code : c.codes) list.push_back({main++, dec(code), std::nullopt});
    const Refusal r = check_codes(list);
    EXPECT_EQ(r.row, c.row) << c.starts;
    EXPECT_EQ(to_utf8(r.message).substr(0, c.starts.size()), c.starts);
    if (r) {
      EXPECT_NE(to_utf8(r.message).find(std::to_string(r.row) + "行目"), std::string::npos);
    }
  }
}

class StoreCodes : public ::testing::Test {
 protected:
  void SetUp() override { fixture::make_company({.from_models = false}); }
  testing::Harness h;
};

TEST_F(StoreCodes, AModelGivesEverySubAccountItsMainAccountsCodeAndChangesNothingElse) {
  std::vector<SNR::Rec> model = {fixture::model_account(100, 0, 1, "現金"), fixture::model_account(101, 0, 2, "普通預金"),
                                 fixture::model_account(101, 1, 2, "Ａ銀行"), fixture::model_account(101, 2, 9, "Ｂ銀行"),
                                 fixture::model_account(102, 0, 3, "定期預金"), fixture::model_account(103, 5, 7, "迷子")};
  model[2].set(SNR::NR_RZK3, 1234);   // a byte the store must keep
  fixture::write_model(1, model);
  files::KeyedFile nr(SNR::decl("SNR1"));
  ASSERT_EQ(nr.open(fixture::path_of("SNR1"), files::OpenMode::IO), "00");
  EXPECT_EQ(store_codes(nr, rows({{100, 11}, {101, 22}, {102, 33}})), "");
  ASSERT_EQ(nr.close(), "00");

  const std::vector<SNR::Rec> after = fixture::read_model(1);
  ASSERT_EQ(after.size(), model.size());
  const int want[] = {11, 22, 22, 22, 33, 7};   // 103-005 has no main account in the list
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].get_int(SNR::NR_GBCD), want[i]) << i;
    SNR::Rec expected = model[i];
    expected.set(SNR::NR_GBCD, want[i]);
    EXPECT_EQ(after[i].view(), expected.view()) << i;
  }
}

TEST_F(StoreCodes, TwoCompanyAccountsExchangeTheirCodesUnderTheUniqueKey) {
  fixture::write_accounts({account_record(100, 0, 1, "現金"), account_record(101, 0, 2, "普通預金"),
                           account_record(101, 1, 2, "Ａ銀行"), account_record(102, 0, 3, "定期預金")});
  const std::vector<DKM::Rec> before = fixture::accounts();
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open(fixture::path_of("DKM"), files::OpenMode::IO), "00");
  EXPECT_EQ(store_codes(km, rows({{100, 2}, {101, 1}, {102, 3}})), "");
  ASSERT_EQ(km.close(), "00");
  const std::vector<DKM::Rec> after = fixture::accounts();
  ASSERT_EQ(after.size(), before.size());
  const int want[] = {2, 1, 1, 3};
  for (std::size_t i = 0; i < after.size(); ++i) {
    DKM::Rec expected = before[i];
    expected.set(DKM::KM_GBCD, want[i]);
    EXPECT_EQ(after[i].view(), expected.view()) << i;
  }
}

// A fault on any write of the run, a main account the file lacks, a code another record of the
// file holds already, or a code another program changed since the screen loaded it: the message,
// and the account master byte for byte as before.
TEST_F(StoreCodes, EveryFailureLeavesTheAccountMasterAsItWas) {
  fixture::write_accounts({account_record(100, 0, 1, "現金"), account_record(101, 0, 2, "普通預金"),
                           account_record(101, 1, 2, "Ａ銀行"), account_record(102, 0, 3, "定期預金"),
                           account_record(900, 0, 8, "雑費")});
  const std::vector<DKM::Rec> before = fixture::accounts();
  struct Case {
    files::Op op;
    int nth;
    std::vector<CodeRow> list;
    std::string starts;
  };
  const Case cases[] = {
      {files::Op::Write, 2, rows({{100, 4}, {101, 5}, {102, 6}}), "更新エラー（書き込めませんでした）"},
      {files::Op::Delete, 3, rows({{100, 4}, {101, 5}, {102, 6}}), "更新エラー（書き込めませんでした）"},
      {files::Op::Commit, 1, rows({{100, 4}, {101, 5}, {102, 6}}), "更新エラー（書き込めませんでした）"},
      {files::Op::Open, 99, rows({{100, 4}, {104, 5}}), "更新エラー"},
      {files::Op::Open, 99, rows({{100, 4}, {101, 5}, {102, 8}}), "外部コードが重複しています！"},  // 900, not in the list, holds 8
      // 現金 loaded with 9, given 1 by another program since.
      {files::Op::Open, 99, {{100, 4, dec(9)}, {101, 5, dec(2)}}, "他のプログラムが、このデータを変更しました。\r（この画面に読み込んだ後の変更です。）"},
  };
  for (const Case& c : cases) {
    files::KeyedFile km(DKM::decl());
    ASSERT_EQ(km.open(fixture::path_of("DKM"), files::OpenMode::IO), "00");
    files::inject_fault(fixture::path_of("DKM"), c.op, c.nth, "94");
    EXPECT_EQ(to_utf8(store_codes(km, c.list)).substr(0, c.starts.size()), c.starts);
    files::clear_faults();
    ASSERT_EQ(km.close(), "00");
    const std::vector<DKM::Rec> after = fixture::accounts();
    ASSERT_EQ(after.size(), before.size()) << c.starts;
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].view(), before[i].view()) << c.starts << " " << i;
  }
}

}  // namespace
}  // namespace hrb::accounts
