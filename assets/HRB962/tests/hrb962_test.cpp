// The dairy-cattle management settings screen: the settings record "000000" read and written.
#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/dgks.h"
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
