// The dairy-cattle management settings screen: the settings record "000000" read and written.
#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/dgks.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::vector<DGKS::Rec> cattle() { return testing::read_all<DGKS::Rec>(DGKS::decl(), common::FileIds().path("DGKS")); }

TEST(Hrb962, SettingsRecordShownWrittenAndZeroedAgain) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  ASSERT_FALSE(h.exists("DATA/D0001GKS.DAT"));
  ASSERT_GE(h.open("HRB962.DLL", "HRB962"), 0);
  EXPECT_TRUE(h.exists("DATA/D0001GKS.DAT"));   // made empty when missing
  EXPECT_FALSE(h.control("PF1").enabled());
  EXPECT_TRUE(h.control("PF2").enabled());
  h.type("GI-SYORIKB", "2");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "処理区分の選択が間違っています");
  h.type("GI-SYORIKB", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-BIRGAK"), "");
  EXPECT_TRUE(h.control("GI-BIRGAK").has_focus());
  h.type("-30000");
  h.key("Enter");
  h.type("12000");
  h.key("Enter");
  h.type("13000");
  h.key("Enter");
  h.type("206");
  h.key("Enter");
  h.type("4");
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-BIRGAK").has_focus());   // Return goes round the five
  h.answer(IdNo);
  h.key("F2");
  EXPECT_TRUE(cattle().empty());
  h.answer(IdYes);
  h.key("F2");
  auto recs = cattle();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].view().substr(0, 18), " 000000" "00000000000");
  EXPECT_EQ(recs[0].get(DGKS::GKSZ_BIRGAK), Decimal(-30000));
  EXPECT_EQ(recs[0].get(DGKS::GKSZ_FDMGAKN), Decimal(13000));
  EXPECT_EQ(recs[0].get(DGKS::GKSZ_SSCD), Decimal(206));
  EXPECT_EQ(recs[0].view().substr(38), std::string(218, ' '));
  EXPECT_EQ(h.shows("GI-TNENSU"), "");
  h.type("GI-SYORIKB", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-FDMGAK"), "12,000");
  EXPECT_EQ(h.shows("GI-TNENSU"), "4");
  h.answer(IdYes);
  h.key("F2");
  h.answer(IdYes);
  h.key("F2");   // the fields were blanked: zeros now
  recs = cattle();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].get(DGKS::GKSZ_BIRGAK), Decimal(0));
  h.type("GI-SYORIKB", "0");
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB962"));
}

// Settings that cannot be read as kind 1 shows them (an I/O error, another program's lock): told,
// the fields blank and F2 storing nothing over the settings until they read; then shown and
// stored as ever.  (Before, the fields showed blank without a word and F2 stored the blanks over
// the settings.)
TEST(Hrb962, SettingsThatCannotBeReadAreNeverStoredBlank) {
  const struct {
    files::FileStatus status;
    const char* told;
  } cases[] = {{"95", "乳用牛マスタ読込エラー。 ｺｰﾄﾞ=95"},
               {"93", "乳用牛マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    DGKS::Rec settings = DGKS::new_settings();
    settings.set(DGKS::GKSZ_BIRGAK, 30000);
    settings.set(DGKS::GKSZ_TNENSU, 4);
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings});
    ASSERT_GE(h.open("HRB962.DLL", "HRB962"), 0);
    files::inject_fault(common::FileIds().path("DGKS"), files::Op::Read, 1, c.status);
    h.type("GI-SYORIKB", "1");
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());
    h.answer(IdOK);
    h.key("F2");
    EXPECT_EQ(h.last_box_text(), c.told);
    ASSERT_EQ(cattle().size(), 1u);
    EXPECT_EQ(cattle()[0].str(), settings.str());
    h.type("GI-SYORIKB", "1");
    h.key("Enter");
    EXPECT_EQ(h.shows("GI-TNENSU"), "4");
    h.type("GI-TNENSU", "5");
    h.answer(IdYes);
    h.key("F2");
    EXPECT_EQ(cattle()[0].get(DGKS::GKSZ_TNENSU), Decimal(5));
    EXPECT_EQ(cattle()[0].get(DGKS::GKSZ_BIRGAK), Decimal(30000));
  }
}

// The birth value takes all eleven digits of its field, stored and shown again whole.
TEST(Hrb962, AnElevenDigitBirthValueIsKeptWhole) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  ASSERT_GE(h.open("HRB962.DLL", "HRB962"), 0);
  h.type("GI-SYORIKB", "1");
  h.key("Enter");
  h.type("GI-BIRGAK", "-99999999999");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(cattle().size(), 1u);
  EXPECT_EQ(cattle()[0].get(DGKS::GKSZ_BIRGAK), Decimal(-99'999'999'999LL));
  h.type("GI-SYORIKB", "1");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-BIRGAK"), "-99,999,999,999");
}

}  // namespace
}  // namespace hrb
