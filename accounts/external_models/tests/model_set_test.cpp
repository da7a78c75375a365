// The external models' set: the save writes each model's main accounts over the old file in one
// step; the registration takes the codes of main accounts into the installed models, sub-accounts
// following, and refuses a damaged file or a duplicate before anything changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/external_models/model_set.h"
#include <fstream>

#include "runtime/files/file_system.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::accounts {
namespace {

using fixture::model_account;
using ::testing::ElementsAre;

std::vector<std::string> keys_and_codes(const std::vector<SNR::Rec>& recs) {
  std::vector<std::string> out;
  for (const auto& r : recs) out.push_back(std::string(r.view().substr(0, 9)));
  return out;
}

std::vector<SNR::Rec> read_set(const std::string& name) {
  files::KeyedFile f(SNR::decl("SNR1"));
  std::vector<SNR::Rec> out;
  if (!f.open(name, files::OpenMode::Input).ok()) return out;
  SNR::Rec r;
  if (f.start(r, files::Rel::GE).ok())
    while (f.read_next(r).ok()) out.push_back(r);
  files::ignore(f.close(), "read only");
  return out;
}

void write_set(const std::string& name, const std::vector<SNR::Rec>& recs) {
  files::KeyedFile f(SNR::decl("SNR1"));
  ASSERT_EQ(f.open(name, files::OpenMode::Output), "00");
  for (const auto& r : recs) ASSERT_EQ(f.write(r), "00");
  ASSERT_EQ(f.close(), "00");
}

class ModelSet : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(files::path_map().drive_folder('A')); }
  testing::Harness h;
};

TEST_F(ModelSet, TheSaveWritesEachModelsMainAccountsAndAnEmptyFileForAMissingModel) {
  fixture::write_model(1, {model_account(100, 0, 101, "現金"), model_account(100, 1, 101, "小口"),
                           model_account(200, 0, 201, "建物")});
  std::filesystem::remove(h.path("DATA/S0000NR2.DAT"));
  write_set("A:\\SNRG1.FDD", {model_account(999, 0, 1, "古い")});   // an older set is replaced

  const ModelOutcome one = save_model(1, "A:");
  EXPECT_TRUE(one.ok) << to_utf8(one.message);
  EXPECT_EQ(one.records, 2);
  EXPECT_THAT(keys_and_codes(read_set("A:\\SNRG1.FDD")), ElementsAre("100000101", "200000201"));
  EXPECT_EQ(read_set("A:\\SNRG1.FDD")[0].view(), fixture::read_model(1)[0].view());

  const ModelOutcome two = save_model(2, "A:");
  EXPECT_TRUE(two.ok && two.model_missing);
  EXPECT_EQ(files::file_exists("A:\\SNRG2.FDD"), files::FsResult::Ok);
  EXPECT_TRUE(read_set("A:\\SNRG2.FDD").empty());
  EXPECT_EQ(files::file_exists("A:\\SNRG1.TMP"), files::FsResult::NotFound);
}

TEST_F(ModelSet, TheRegistrationTakesMainAccountsCodesAndSubAccountsFollow) {
  fixture::write_model(3, {model_account(100, 0, 101, "現金"), model_account(100, 1, 101, "小口"),
                           model_account(200, 0, 201, "建物")});
  write_set("A:\\SNRG3.FDD", {model_account(100, 0, 111, "現金"), model_account(300, 0, 301, "買掛金")});
  const ModelOutcome o = register_model(3, "A:");
  EXPECT_TRUE(o.ok) << to_utf8(o.message);
  EXPECT_THAT(keys_and_codes(fixture::read_model(3)), ElementsAre("100000111", "100001111", "200000201"));
}

// A duplicate, a record that is no main account or a file that is no model: the message, and
// the installed model byte for byte as it was.
TEST_F(ModelSet, TheRegistrationRefusesBeforeAnythingChanges) {
  const std::vector<SNR::Rec> installed = {model_account(100, 0, 101, "現金"), model_account(200, 0, 0, "建物"),
                                           model_account(300, 0, 0, "買掛金")};
  struct Case {
    std::vector<SNR::Rec> medium;
    std::string starts;
  };
  SNR::Rec bad = model_account(150, 0, 1, "科目");
  bad.set(SNR::NR_GBCD, 0);
  std::string raw(bad.view());
  raw.replace(6, 3, "X1 ");
  const Case cases[] = {
      {{model_account(100, 0, 5, "現金")}, "外部コードが重複しています！ 外部モデル（一般）の登録を中止します。\r重複コード＝000"},
      {{model_account(100, 0, 201, "現金"), model_account(200, 0, 201, "建物"), model_account(300, 0, 7, "")},
       "外部コードが重複しています！"},
      {{model_account(100, 0, 5, "現金"), model_account(100, 2, 5, "小口")}, "外部科目モデルのファイルが正しくありません！"},
      {{model_account(100, 0, 5, "現金"), SNR::Rec(raw)}, "外部科目モデルのファイルが正しくありません！"},
  };
  for (const Case& c : cases) {
    fixture::write_model(1, installed);
    write_set("A:\\SNRG1.FDD", c.medium);
    const ModelOutcome o = register_model(1, "A:");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(to_utf8(o.message).substr(0, c.starts.size()), c.starts);
    const auto after = fixture::read_model(1);
    ASSERT_EQ(after.size(), installed.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].view(), installed[i].view());
  }
  // Codes 1, 2, 2, 1 in key order: the code named is the first account's, whose code comes again.
  fixture::write_model(1, {model_account(100, 0, 1, "現金"), model_account(200, 0, 2, "建物"),
                           model_account(300, 0, 2, "買掛金"), model_account(400, 0, 9, "資本金")});
  write_set("A:\\SNRG1.FDD", {model_account(400, 0, 1, "資本金")});
  EXPECT_THAT(to_utf8(register_model(1, "A:").message), ::testing::EndsWith("重複コード＝001"));
  // Not a model file at all.
  { std::ofstream(files::path_map().drive_folder('A') / "SNRG1.FDD") << "not a keyed file"; }
  const ModelOutcome o = register_model(1, "A:");
  EXPECT_FALSE(o.ok);
  EXPECT_THAT(to_utf8(o.message), ::testing::HasSubstr("外部科目モデルのファイルが読めません！"));
}

}  // namespace
}  // namespace hrb::accounts
