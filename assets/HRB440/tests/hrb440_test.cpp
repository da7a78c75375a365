// The dairy-cattle hub and its pages: the processing numbers, the settings page making the file,
// the raising costs with the transfer into the fixed-asset register as one unit, and the monthly
// feed-cost pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb440_common_area.h"
#include "runtime/files/file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/held_company.h"

namespace hrb::assets {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

DGKS::Rec settings(std::int64_t birth, std::int64_t monthly, int asset_class, int life) {
  DGKS::Rec s = DGKS::new_settings();
  for (std::size_t i = 38; i < 256; ++i) s.data()[i] = ' ';
  s.data()[0] = ' ';
  s.set(DGKS::GKSZ_BIRGAK, birth);
  s.set(DGKS::GKSZ_FDMGAK, monthly);
  s.set(DGKS::GKSZ_SSCD, asset_class);
  s.set(DGKS::GKSZ_TNENSU, life);
  return s;
}

DGKS::Rec animal(int bcd, int bcdh, std::int64_t birth, int months, std::int64_t monthly) {
  DGKS::Rec r = DGKS::new_animal();
  r.set(DGKS::GKS_BCD, bcd);
  r.set(DGKS::GKS_BCDH, bcdh);
  r.set(DGKS::GKS_BIRGAK, birth);
  r.set(DGKS::GKS_FDTUKI, months);
  r.set(DGKS::GKS_FDMGAK, monthly);
  r.set(DGKS::GKS_KZANGAK, birth + months * monthly);
  return r;
}

DKT::Rec kind(int code, const char* name, int limit, int residual) {
  DKT::Rec t;
  t.initialize();
  t.set(DKT::KT_KMCD, code);
  t.set(DKT::KT_SYURUI, sj(name));
  t.set(DKT::KT_SYOGEN, limit);
  t.set(DKT::KT_ZANWARI, residual);
  return t;
}

DKS::Rec asset(int code, int serial) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, serial);
  r.set(DKS::KS_NENGOKB, "@");
  r.set(DKS::KS_SYUTOKUBI, 20200401);
  return r;
}

std::vector<DGKS::Rec> cattle() { return testing::read_all<DGKS::Rec>(DGKS::decl(), fixture::path_of("DGKS")); }
// The dairy-cattle master's records, their bytes one after the other.
std::string cattle_bytes() {
  std::string s;
  for (const DGKS::Rec& r : cattle()) s += std::string(r.view()) + "|";
  return s;
}
std::vector<DKS::Rec> register_() { return testing::read_all<DKS::Rec>(DKS::decl(), fixture::path_of("DKS ")); }

class HRB440Test : public ::testing::Test {
 protected:
  void SetUp() override {
    shared::reset_for_tests();
    fixture::make_company();
    fixture::write_file(DKT::decl(), "DKT ", std::vector<DKT::Rec>{kind(270, "牛", 95, 10), kind(280, "乳用牛", 95, 10)});
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(270, 7)});
  }
  // Opens the hub and page n from it.
  void page(int n) {
    ASSERT_GE(h.open("HRB440.DLL", "HRB440"), 0);
    h.type("GSLC", std::to_string(n));
    h.key("Enter");
  }
  // Types a value into a field and Enter.
  void enter(const char* control, const std::string& value) {
    h.type(control, value);
    h.key("Enter");
  }
  std::vector<std::string> boxes_from(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < h.boxes().size(); ++i) out.push_back(to_utf8(h.boxes()[i]->text));
    return out;
  }
  testing::Harness h;
};

// The period names its calendar on the hub and in every page's head: an era-year company's in
// its era.
TEST_F(HRB440Test, AnEraYearCompanysPeriodWithItsEra) {
  fixture::make_company({.calendar = 1});
  page(5);
  ASSERT_TRUE(h.is_open("HRB440E"));
  EXPECT_EQ(h.shows("GSYMD"), "令和 6年 1月 1日");
  EXPECT_EQ(h.shows("GEYMD"), "令和 6年12月31日");
  h.answer(IdNo);
  h.click("PF12");
  EXPECT_EQ(h.shows("GSYMD"), "令和 6年 1月 1日");   // the hub's own
}

TEST_F(HRB440Test, HubPublishesTheCompanyAndOpensPagesByNumber) {
  ASSERT_GE(h.open("HRB440.DLL", "HRB440"), 0);
  EXPECT_EQ(h.shows("GSYMD"), "2024年 1月 1日");   // a western year in four digits
  EXPECT_EQ(h.shows("GEYMD"), "2024年12月31日");
  const auto& a = shared::record<HRB440_COMMON_AREA>();
  EXPECT_EQ(a.get_int(HRB440_COMMON_AREA::CA_SYMD), 20240101);
  EXPECT_EQ(a.get_int(HRB440_COMMON_AREA::CA_EYMD), 20241231);
  EXPECT_EQ(fixture::utf8(a.get(HRB440_COMMON_AREA::CA_JNM)), "山田商店");
  // A number with no page blanks the field and opens nothing.
  for (const char* n : {"7", "8"}) {
    h.type("GSLC", n);
    h.key("Enter");
    EXPECT_TRUE(h.screen("HRB440").visible());
    EXPECT_TRUE(h.screen("HRB440").enabled());
  }
  EXPECT_EQ(h.shows("GSLC"), "");
  h.type("GSLC", "5");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB440E"));
  EXPECT_FALSE(h.screen("HRB440").visible());
  h.answer(IdNo);
  h.click("PF12");
  EXPECT_FALSE(h.is_open("HRB440E"));
  EXPECT_TRUE(h.screen("HRB440").visible());
  EXPECT_TRUE(h.control("HRB440", "GSLC").has_focus());
  h.type("GSLC", "0");
  h.key("Enter");
  EXPECT_FALSE(h.is_open("HRB440"));
}

TEST_F(HRB440Test, NoMasterUntilTheSettingsPageMakesIt) {
  h.answer(IdOK);
  page(1);
  h.wait(200);
  EXPECT_FALSE(h.is_open("HRB440A"));
  EXPECT_EQ(h.last_box_text(), "乳用牛基本設定がされていません！");
  EXPECT_FALSE(h.exists("DATA/D0001GKS.DAT"));
  h.type("GSLC", "5");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB440E"));
  EXPECT_EQ(h.shows("GSSCD"), "280");
  EXPECT_EQ(h.shows("GSSNM"), "乳用牛");
  EXPECT_EQ(h.shows("GTNENSU"), "6");
  h.answer(IdNo);
  h.click("PF12");
  EXPECT_TRUE(h.exists("DATA/D0001GKS.DAT"));
  EXPECT_TRUE(cattle().empty());
  // A class the table does not have, then lives the rate tables hold no rate for, then saved
  // with life 0 -> 6.
  h.type("GSLC", "5");
  h.key("Enter");
  enter("GBIRGAK", "50000");
  enter("GFDMGAK", "30000");
  enter("GFDMGAKN", "32000");
  h.answer(IdOK);
  enter("GSSCD", "281");
  EXPECT_EQ(h.last_box_text(), "固定資産テーブルに無いコードです！");
  enter("GSSCD", "280");
  h.answer(IdNo);
  enter("GTNENSU", "7");   // No keeps the page
  EXPECT_EQ(h.last_box_text(), "基本設定を更新しますか？");
  EXPECT_TRUE(h.control("GBIRGAK").has_focus());
  // A life below 2 or past the tables' 100 is refused on saving, the focus on it: stored, it
  // made every later transfer of an animal fail.
  for (const char* life : {"1", "101"}) {
    SCOPED_TRACE(life);
    h.answer(IdYes);
    h.answer(IdOK);
    enter("GTNENSU", life);
    EXPECT_EQ(h.last_box_text(), "耐用年数の入力に誤りが有ります！！");
    EXPECT_TRUE(h.control("GTNENSU").has_focus());
    EXPECT_TRUE(cattle().empty());
  }
  h.answer(IdYes);
  enter("GTNENSU", "0");
  EXPECT_FALSE(h.is_open("HRB440E"));
  const auto recs = cattle();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_BIRGAK), 50000);
  EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_FDMGAK), 30000);
  EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_FDMGAKN), 32000);
  EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_SSCD), 280);
  EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_TNENSU), 6);
}

// Two programs opening the settings page at once before the dairy-cattle master is there both
// make it: the other held up in its making (its new file made under its work name, or put in
// place and not opened yet) while this one makes or opens the file and stores the settings.  The
// other then opens the file that stands and shows the settings stored, which stay.  (Before, the
// other's making put an empty file in the place of the one this program had made and stored
// into, and the settings were gone; earlier still, it was told "乳用牛マスタを開けません。
// ｺｰﾄﾞ=35" and closed.)
TEST_F(HRB440Test, TwoProgramsMakingTheMasterAtOnceKeepTheSettingsEitherStores) {
  for (const char* stop : {"output.made", "made.placed"}) {
    SCOPED_TRACE(stop);
    std::error_code ec;
    std::filesystem::remove(h.path("DATA/D0001GKS.DAT"), ec);
    testing::LiveProgram other(h.dir(), stop);
    other.say("open HRB440 HRB440E\nshow GTNENSU\n");
    ASSERT_TRUE(other.stopped());
    page(5);
    ASSERT_TRUE(h.is_open("HRB440E"));
    EXPECT_EQ(h.shows("GTNENSU"), "6");
    enter("GBIRGAK", "50000");
    enter("GFDMGAK", "30000");
    enter("GFDMGAKN", "32000");
    enter("GSSCD", "280");
    h.answer(IdYes);
    enter("GTNENSU", "7");
    EXPECT_FALSE(h.is_open("HRB440E"));
    h.type("GSLC", "0");   // the hub closed too
    h.key("Enter");
    ASSERT_FALSE(h.is_open("HRB440"));
    other.go_on();
    const std::string told = other.transcript_until("GTNENSU");
    EXPECT_THAT(told, ::testing::Not(::testing::HasSubstr("box")));
    EXPECT_THAT(told, ::testing::HasSubstr("GTNENSU field \"7\""));
    EXPECT_EQ(other.quit(), 0) << other.transcript();
    const auto recs = cattle();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_BIRGAK), 50000);
    EXPECT_EQ(recs[0].get_int(DGKS::GKSZ_TNENSU), 7);
  }
}

// The settings record stored under another key than its bytes say (its key damaged): the settings
// page tells the master unreadable by its name and file, with the remedy of every company file the
// recovery does not rebuild, and closes, and writes no fresh settings beside it.
TEST_F(HRB440Test, SettingsUnderAnotherKeyAreToldNeverTakenForNone) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  fixture::garble_record("DGKS", std::string(DGKS::kSettingsKey), 5, "9");
  const auto before = cattle();
  const std::size_t told = h.boxes().size();
  h.answer(IdOK);
  page(5);
  EXPECT_FALSE(h.is_open("HRB440E"));
  ASSERT_EQ(boxes_from(told).size(), 1u);
  EXPECT_EQ(boxes_from(told)[0],
            "乳用牛マスタ（D0001GKS.DAT）が読めません（ｺｰﾄﾞ=92）。\rこのファイルは「⑧ 残高再集計」では復旧できません。"
            "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。");
  const auto after = cattle();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].view(), before[0].view());
}

class RaisingCostTest : public HRB440Test {
 protected:
  void SetUp() override {
    HRB440Test::SetUp();
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  }
  // A new animal typed through to the memo; `transfer` "" for none.
  void register_animal(const char* bcd, const char* transfer) {
    enter("GBCD", bcd);
    enter("GBCDH", "1");
    enter("GACD", "0");
    h.key("Enter");  // the default name
    h.key("Enter");  // era name
    h.key("Enter");  // birth date 0
    h.key("Enter");  // dam
    h.type("GBIRGAK", "");
    h.key("Enter");  // (1) the default
    h.key("Enter");  // (2)
    enter("GFDTUKI", "12");
    h.type("GFDMGAK", "");
    h.key("Enter");  // monthly, the default
    h.key("Enter");  // era of the transfer
    if (*transfer) {
      enter("GSKKDATE", transfer);
      h.type("GSKKGAK", "");
      h.key("Enter");
    } else {
      h.key("Enter");
    }
    h.key("Enter");  // memo 1
  }
};

TEST_F(RaisingCostTest, RaisingCostsAndATransferStoredWithTheFirstYearsDepreciation) {
  page(1);
  ASSERT_TRUE(h.is_open("HRB440A"));
  register_animal("123", "");
  EXPECT_EQ(h.shows("GFDGAK"), "360,000");
  EXPECT_EQ(h.shows("GSYOUKEI"), "410,000");
  EXPECT_EQ(h.shows("GKZANGAK"), "410,000");
  h.answer(IdYes);
  h.key("Enter");
  auto recs = cattle();
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(fixture::utf8(recs[1].get(DGKS::GKS_NAME)), "０１２３－０１");
  EXPECT_EQ(recs[1].get_int(DGKS::GKS_KZANGAK), 410000);
  EXPECT_EQ(register_().size(), 1u);

  // 修正: transferred on 2024-04-01 with the whole subtotal; class 280 takes serial 1 although
  // class 270 holds serial 7.
  h.click("PF3");
  enter("GBCD", "123");
  enter("GBCDH", "1");
  for (int i = 0; i < 10; ++i) h.key("Enter");  // to the transfer date
  ASSERT_TRUE(h.control("GSKKDATE").has_focus());
  enter("GSKKDATE", "20240401");
  EXPECT_EQ(h.shows("GSSCD"), "280");
  EXPECT_EQ(h.shows("GSSCDH"), "1");
  h.type("GSKKGAK", "");
  h.key("Enter");
  EXPECT_EQ(h.shows("GSKKGAK"), "410,000");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);  // 償却資産として計上します！
  h.key("Enter");
  recs = cattle();
  EXPECT_EQ(recs[1].get_int(DGKS::GKS_SSCD), 280);
  EXPECT_EQ(recs[1].get_int(DGKS::GKS_SSCDH), 1);
  EXPECT_EQ(recs[1].get_int(DGKS::GKS_KZANGAK), 0);
  EXPECT_EQ(recs[1].get_int(DGKS::GKS_SKKDATE2), 202404);
  const auto reg = register_();
  ASSERT_EQ(reg.size(), 2u);
  const DKS::Rec& cow = reg[1];
  EXPECT_EQ(cow.get_int(DKS::KS_CODE), 280);
  EXPECT_EQ(cow.get_int(DKS::KS_CODENO), 1);
  EXPECT_EQ(cow.get_int(DKS::KS_SYOKYAKUKB), 1);
  EXPECT_EQ(DKS::syorit(cow).scaled(3), 167);
  EXPECT_EQ(cow.get_int(DKS::KS_SYOKIKAN), 9);
  EXPECT_EQ(cow.get_int(DKS::KS_SYUTOKUGK), 410000);
  EXPECT_EQ(cow.get_int(DKS::KS_TOUKIGK), 410000 * 167 * 9 / 12 / 1000);
  EXPECT_EQ(cow.get_int(DKS::KS_TTYOBOGK), 410000 - 410000 * 167 * 9 / 12 / 1000);
  EXPECT_EQ(cow.get_int(DKS::KS_JIGYOWARI), 100);

  // The transfer date removed: the asset goes, the animal has no code.
  h.click("PF3");
  enter("GBCD", "123");
  enter("GBCDH", "1");
  for (int i = 0; i < 10; ++i) h.key("Enter");
  enter("GSKKDATE", "0");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);  // 償却資産計上を取消します！
  h.key("Enter");
  EXPECT_EQ(register_().size(), 1u);
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_SSCD), 0);
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_SSCDH), 0);
}

TEST_F(RaisingCostTest, CapitalisationWritesWhatTheRaisingCostEntryWritesForATwin) {
  DGKS::Rec a = animal(5, 1, 50000, 12, 30000), b = animal(6, 1, 50000, 12, 30000);
  a.set(DGKS::GKS_ACD, 11);
  for (DGKS::Rec* r : {&a, &b}) r->set(DGKS::GKS_NAME, sj("ふたご"));
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6), a, b});
  page(1);
  h.click("PF3");
  enter("GBCD", "5");
  enter("GBCDH", "1");
  for (int i = 0; i < 10; ++i) h.key("Enter");
  enter("GSKKDATE", "20240601");
  h.type("GSKKGAK", "");
  h.key("Enter");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  h.click("PF12");
  // The twin on the capitalisation page: an adult number is required there.
  h.type("GSLC", "2");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB440B"));
  enter("GBCD", "6");
  enter("GBCDH", "1");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "成牛番号を入力して下さい！");
  h.answer(IdOK);
  enter("GACD", "11");
  EXPECT_EQ(h.last_box_text(), "既に使われている成牛番号です！");
  enter("GACD", "12");
  h.key("Enter");  // months
  h.key("Enter");  // era
  enter("GSKKDATE", "20240601");
  h.type("GSKKGAK", "");
  h.key("Enter");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  const auto recs = cattle();
  const auto reg = register_();
  ASSERT_EQ(reg.size(), 3u);
  DGKS::Rec twin = recs[2];
  twin.set(DGKS::GKS_BCD, 5);
  twin.set(DGKS::GKS_ACD, 11);
  EXPECT_EQ(recs[2].get_int(DGKS::GKS_SSCDH), 2);
  twin.set(DGKS::GKS_SSCDH, 1);
  EXPECT_EQ(twin.view(), recs[1].view());
  DKS::Rec twin_asset = reg[2];
  twin_asset.set(DKS::KS_CODENO, 1);
  EXPECT_EQ(twin_asset.view(), reg[1].view());
}

// The capitalisation stores what its own checks take: an animal with both (1) and (2), which
// only the raising-cost page refuses, and a transfer above the subtotal, warned of at its Enter
// and carried as a negative amount.  Beside a zero birth date it shows no era; the page emptied
// after a store shows none beside either date.
TEST_F(RaisingCostTest, CapitalisationTakesATransferAboveTheSubtotal) {
  DGKS::Rec a = animal(5, 1, 50000, 12, 30000);
  a.set(DGKS::GKS_ZZANGAK, 20000);
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6), a});
  page(2);
  ASSERT_TRUE(h.is_open("HRB440B"));
  enter("GBCD", "5");
  enter("GBCDH", "1");
  EXPECT_EQ(h.shows("GBIRNENGOUNM"), "");
  EXPECT_EQ(h.shows("GSKKNENGOUNM"), "西暦");
  EXPECT_EQ(h.shows("GSYOUKEI"), "430,000");
  enter("GACD", "12");
  h.key("Enter");  // months
  h.key("Enter");  // era
  enter("GSKKDATE", "20240601");
  h.type("GSKKGAK", "500000");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "まだ次年度繰越額が残っています。よろしいですか？");
  EXPECT_EQ(h.shows("GKZANGAK"), "-70,000");
  h.key("Enter");  // memo 1
  h.answer(IdYes);
  h.answer(IdOK);  // 償却資産として計上します！
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "償却資産として計上します！");
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_KZANGAK), -70000);
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_ZZANGAK), 20000);
  ASSERT_EQ(register_().size(), 2u);
  EXPECT_EQ(register_()[1].get_int(DKS::KS_SYUTOKUGK), 500000);
  EXPECT_EQ(h.shows("GSKKNENGOUNM"), "");
  EXPECT_EQ(h.shows("GBCD"), "");
}

// A change the record cannot take is refused before anything is written, the focus on the field
// at fault: a first transfer dated outside the fiscal year, a transfer amount negative or above
// the subtotal (410,000: the asset's cost is never more than the raising cost holds), a negative
// value at birth or monthly cost, a subtotal past the eleven digits of its field (stored, it kept
// its low digits).
TEST_F(RaisingCostTest, RefusedChangesWriteNothing) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6), animal(5, 1, 50000, 12, 30000)});
  const auto before = cattle();
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    const char* focus;
  } cases[] = {
      {{{"GSKKDATE", "20230401"}, {"GSKKGAK", ""}}, "償却資産振替日が会計期間内にありません！", "GSKKDATE"},
      {{{"GSKKDATE", "20240401"}, {"GSKKGAK", "500000"}}, "償却資産振替額に誤りがあります！", "GSKKGAK"},
      {{{"GSKKDATE", "20240401"}, {"GSKKGAK", "-1"}}, "償却資産振替額に誤りがあります！", "GSKKGAK"},
      {{{"GBIRGAK", "-1"}}, "本年生落／購入価格に誤りがあります！", "GBIRGAK"},
      {{{"GFDMGAK", "-1"}}, "月額に誤りがあります！", "GFDMGAK"},
      {{{"GBIRGAK", "99999999999"}}, "金額が大きすぎます！", "GBIRGAK"},   // (4) = 100,000,359,999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    h.clear_trace();
    page(1);
    h.click("PF3");
    enter("GBCD", "5");
    enter("GBCDH", "1");
    for (const auto& [control, value] : c.typed) h.type(control, value);
    h.answer(IdYes);
    h.answer(IdOK);
    h.type("GMEMO2", "");
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), c.message);
    EXPECT_TRUE(h.control(c.focus).has_focus());
    EXPECT_EQ(cattle().size(), before.size());
    EXPECT_EQ(cattle()[1].view(), before[1].view());
    EXPECT_EQ(register_().size(), 1u);
    h.click("PF12");
    h.click("PF12");
  }
  // A day the calendar does not have (2024 is a leap year: the 29th is one) is refused as its
  // typing ends, the focus kept on it.
  page(1);
  h.click("PF3");
  enter("GBCD", "5");
  enter("GBCDH", "1");
  h.type("GSKKDATE", "20240230");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  EXPECT_TRUE(h.control("GSKKDATE").has_focus());
  EXPECT_EQ(cattle()[1].view(), before[1].view());
}

TEST_F(RaisingCostTest, ALifeWithNoRateRefusesTheTransferAndDeletingKeepsTheAsset) {
  DGKS::Rec held = animal(6, 1, 50000, 12, 30000);
  held.set(DGKS::GKS_SSCD, 270);
  held.set(DGKS::GKS_SSCDH, 7);
  held.set(DGKS::GKS_SKKDATE, 20200401);
  held.set(DGKS::GKS_SKKNENGOU, "@");
  fixture::write_file(DGKS::decl(), "DGKS",
                      std::vector<DGKS::Rec>{settings(50000, 30000, 280, 1), animal(5, 1, 50000, 12, 30000), held});
  const auto before = cattle();
  page(1);
  h.click("PF3");
  enter("GBCD", "5");
  enter("GBCDH", "1");
  h.type("GSKKDATE", "20240401");
  h.type("GSKKGAK", "");
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GMEMO2", "");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "耐用年数の入力に誤りが有ります！！");
  EXPECT_EQ(cattle()[1].view(), before[1].view());
  EXPECT_EQ(register_().size(), 1u);
  // 削除 of the transferred animal: it goes, its fixed-asset record stays.
  h.click("PF4");
  h.answer(IdYes);
  enter("GBCD", "6");
  enter("GBCDH", "1");
  EXPECT_EQ(cattle().size(), 2u);
  ASSERT_EQ(register_().size(), 1u);
  EXPECT_EQ(register_()[0].get_int(DKS::KS_CODENO), 7);
}

TEST_F(RaisingCostTest, AFailedAssetWriteTakesTheAnimalBack) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6), animal(5, 1, 50000, 12, 30000)});
  const auto before = cattle();
  page(1);
  h.click("PF3");
  enter("GBCD", "5");
  enter("GBCDH", "1");
  for (int i = 0; i < 10; ++i) h.key("Enter");
  enter("GSKKDATE", "20240401");
  h.type("GSKKGAK", "");
  h.key("Enter");
  h.key("Enter");
  files::inject_fault(files::HostPath{h.path("DATA/D0001KS.DAT")}, files::Op::Write, 1, files::status::kDuplicateKey);
  h.answer(IdYes);
  h.answer(IdOK);
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "固定資産マスタを作成できませんでした！ ｺｰﾄﾞ=22");
  EXPECT_EQ(cattle()[1].view(), before[1].view());
  EXPECT_EQ(register_().size(), 1u);
}

// An adult number is refused to an animal when any other animal holds it, not only the first
// filed under it: with 5 and 6 both under 77 (the key allows two), neither keeps it and no third
// takes it, at the number's Enter and again at the store; a number no other animal holds is
// taken.  (The first animal filed under a number was the only one compared, so 5 kept 77 beside 6.)
TEST_F(RaisingCostTest, AdultNumberHeldByAnyOtherAnimalIsRefused) {
  DGKS::Rec a = animal(5, 1, 0, 0, 0), b = animal(6, 1, 0, 0, 0), c = animal(7, 1, 0, 0, 0);
  a.set(DGKS::GKS_ACD, 77);
  b.set(DGKS::GKS_ACD, 77);  // a second animal under the same number, filed after the first
  const std::vector<DGKS::Rec> start{settings(0, 0, 280, 6), a, b, c};
  fixture::write_file(DGKS::decl(), "DGKS", start);
  struct Case {
    const char* bcd;
    const char* acd;
    bool taken;
  } cases[] = {{"5", "77", true}, {"6", "77", true}, {"7", "77", true}, {"7", "78", false}};
  page(1);
  h.click("PF3");
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.bcd) + " " + k.acd);
    enter("GBCD", k.bcd);
    enter("GBCDH", "1");
    const std::size_t boxes = h.boxes().size();
    if (k.taken) h.answer(IdOK);
    enter("GACD", k.acd);
    if (k.taken) {
      EXPECT_EQ(h.last_box_text(), "既に使われている成牛番号です！");
      EXPECT_TRUE(h.control("GACD").has_focus());
    } else {
      EXPECT_EQ(h.boxes().size(), boxes);
      EXPECT_TRUE(h.control("GNAME").has_focus());
    }
  }
  // The store checks it again: 77 typed for animal 5 without its Enter.
  enter("GBCD", "5");
  enter("GBCDH", "1");
  h.type("GACD", "77");
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GMEMO2", "");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "成牛番号に誤りがあります！");
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(cattle()[i].view(), start[i].view()) << i;
  h.click("PF12");
  // The capitalisation asks the same.
  h.type("GSLC", "2");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB440B"));
  enter("GBCD", "6");
  enter("GBCDH", "1");
  h.answer(IdOK);
  enter("GACD", "77");
  EXPECT_EQ(h.last_box_text(), "既に使われている成牛番号です！");
}

TEST_F(RaisingCostTest, FeedCostPassIsOneUnit) {
  DGKS::Rec transferred = animal(7, 1, 1000, 3, 100), sold = animal(8, 1, 1000, 3, 100);
  transferred.set(DGKS::GKS_SKKDATE, 20240401);
  sold.set(DGKS::GKS_SALEDATE, 20240501);
  const std::vector<DGKS::Rec> start{settings(0, 30000, 280, 6), animal(1, 1, 100000, 10, 1000), animal(2, 1, 0, 12, 1000),
                                     animal(3, 1, 0, 0, 1000), transferred, sold};
  fixture::write_file(DGKS::decl(), "DGKS", start);
  // A rewrite failing on the second animal: everything as it was.
  files::inject_fault(files::HostPath{h.path("DATA/D0001GKS.DAT")}, files::Op::Rewrite, 3, files::status::kNotFound);
  page(4);
  EXPECT_EQ(h.shows("GFDMGAK"), "30,000");
  h.answer(IdYes);
  h.answer(IdOK);
  enter("GFDMGAK", "-5000");
  EXPECT_EQ(h.last_box_text(), "乳用牛マスタを更新出来ませんでした！ ｺｰﾄﾞ=23");
  auto now = cattle();
  ASSERT_EQ(now.size(), start.size());
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(now[i].view(), start[i].view()) << i;

  h.type("GSLC", "4");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  enter("GFDMGAK", "-5000");
  EXPECT_EQ(h.last_box_text(), "乳用牛データ 3 件の月額飼料費を変更しました。");
  now = cattle();
  EXPECT_EQ(now[0].get_int(DGKS::GKSZ_FDMGAK), -5000);
  EXPECT_EQ(now[1].get_int(DGKS::GKS_KZANGAK), 50000);
  EXPECT_EQ(now[2].get_int(DGKS::GKS_KZANGAK), -60000);
  EXPECT_EQ(now[3].get_int(DGKS::GKS_KZANGAK), 0);
  EXPECT_EQ(now[4].view(), start[4].view());
  EXPECT_EQ(now[5].view(), start[5].view());
}

// The cattle pages' writers while another program holds the company as a save holds it, past
// the wait: an animal transferred into the register (both masters) and the feed pass over every
// animal.  Each is told once as the file in use, with the line that it can be made again, and
// neither master changes.  (Before, "ファイルが他のプログラムで使用中です！ ｺｰﾄﾞ=93", naming no file.)
TEST_F(RaisingCostTest, AMasterHeldByAnotherProgramIsToldOnceAsInUseAndNothingIsWritten) {
  struct Writer {
    const char* what;
    std::function<void()> run;   // the page opened and the writer run, its question answered Yes
  };
  const Writer writers[] = {
      {"an animal transferred into the register",
       [this] {
         page(1);
         register_animal("123", "20240401");
         h.answer(IdYes);
         h.answer(IdOK);   // 償却資産として計上します！
         h.answer(IdOK);   // the box that tells it
         h.key("Enter");
       }},
      {"the feed pass",
       [this] {
         page(4);
         h.answer(IdYes);
         h.answer(IdOK);
         enter("GFDMGAK", "-5000");
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6), animal(1, 1, 100000, 10, 1000)});
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(270, 7)});
    const auto animals = cattle();
    const auto assets = register_();
    const std::vector<std::string> told = fixture::told_while_held(h, w.run);
    const std::string in_use = "乳用牛マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。";
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), in_use);
    EXPECT_EQ(std::count(told.begin(), told.end(), in_use), 1);   // told once
    auto now = cattle();
    ASSERT_EQ(now.size(), animals.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].view(), animals[i].view()) << i;
    ASSERT_EQ(register_().size(), assets.size());
    EXPECT_EQ(register_()[0].view(), assets[0].view());
    for (const char* s : {"HRB440A", "HRB440D"})
      if (h.is_open(s)) h.frame_close(s);
  }
}

// An animal the page cannot store (another program holding the masters as a save holds them, past
// the wait; the cattle master's write failing) is told once, and the page keeps the animal as typed,
// so that the same key, Enter on the last memo line, stores it once the cause is gone.  (Before, the
// page emptied its form as after a store, and the animal had to be typed again.)
TEST_F(RaisingCostTest, AnAnimalNotStoredStaysOnThePageForTheSameKeyToStore) {
  struct Case {
    const char* what;
    bool held;          // another program holds the masters; else the cattle master's write fails
    const char* told;   // the box that tells it
  };
  const Case cases[] = {
      {"the masters held by another program", true,
       "乳用牛マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。"},
      {"the cattle master's write failing", false, "乳用牛マスタを作成できませんでした！ ｺｰﾄﾞ=30"},
  };
  const char* const form[] = {"GBCD", "GBCDH", "GNAME", "GFDTUKI", "GSYOUKEI", "GSKKDATE", "GSKKGAK", "GSSCD", "GSSCDH", "GKZANGAK"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(270, 7)});
    page(1);
    register_animal("123", "20240401");
    std::vector<std::string> typed;
    for (const char* f : form) typed.push_back(h.shows(f));
    h.answer(IdYes);
    h.answer(IdOK);   // 償却資産として計上します！
    h.answer(IdOK);   // the box that tells it
    std::vector<std::string> told;
    if (c.held) {
      told = fixture::told_while_held(h, [&] { h.key("Enter"); });
    } else {
      files::inject_fault(fixture::path_of("DGKS"), files::Op::Write, 1, files::FileStatus("30"));
      const std::size_t before = h.boxes().size();
      h.key("Enter");
      files::clear_faults();
      told = boxes_from(before);
    }
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told.back(), c.told);
    EXPECT_EQ(cattle().size(), 1u);
    EXPECT_EQ(register_().size(), 1u);
    for (std::size_t i = 0; i < std::size(form); ++i) EXPECT_EQ(h.shows(form[i]), typed[i]) << form[i];

    h.answer(IdYes);
    h.answer(IdOK);
    h.key("Enter");
    const auto animals = cattle();
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[1].get_int(DGKS::GKS_BCD), 123);
    EXPECT_EQ(register_().size(), 2u);
    EXPECT_EQ(h.shows("GBCD"), "");   // a store empties the form for the next animal
    h.frame_close("HRB440A");
  }
}

class SaleTest : public RaisingCostTest {
 protected:
  void SetUp() override {
    RaisingCostTest::SetUp();
    DGKS::Rec cow = animal(5, 1, 410000, 0, 0);
    cow.set(DGKS::GKS_ACD, 11);
    cow.set(DGKS::GKS_SSCD, 280);
    cow.set(DGKS::GKS_SSCDH, 1);
    cow.set(DGKS::GKS_SKKDATE, 20240401);
    cow.set(DGKS::GKS_SKKNENGOU, "@");
    cow.set(DGKS::GKS_SKKGAK, 410000);
    cow.set(DGKS::GKS_KZANGAK, 0);
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(0, 0, 280, 6), cow});
    DKS::Rec a = asset(270, 7), r = asset(280, 1);
    r.set(DKS::KS_SYOKYAKUKB, 1);
    r.set(DKS::KS_SYUTOKUBI, 20240401);
    r.set(DKS::KS_SYUTOKUGK, 410000);
    r.set(DKS::KS_ZTYOBOGK, 410000);
    DKS::set_syorit(r, Decimal::from_scaled(167, 3));
    r.set(DKS::KS_SYOKIKAN, 9);
    r.set(DKS::KS_JIGYOWARI, 100);
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{a, r});
  }
};

TEST_F(SaleTest, ASaleWithinThePeriodIsTheAssetsDisposal) {
  page(3);
  ASSERT_TRUE(h.is_open("HRB440C"));
  enter("GACD", "11");
  EXPECT_EQ(h.shows("GSALENENGOUNM"), "西暦");
  h.key("Enter");
  enter("GSALEDATE", "20241031");
  EXPECT_EQ(h.shows("GSTUKI"), "7");  // proposed: April to October
  enter("GSALENAME", "やまだ牧場");
  enter("GSALEGAK", "400000");
  enter("GATHGAK", "5000");
  // Months above a year, or above those from the transfer to the sale, are refused at their
  // Enter, the focus kept on them.
  for (const char* months : {"18", "8"}) {
    SCOPED_TRACE(months);
    h.answer(IdOK);
    enter("GSTUKI", months);
    EXPECT_EQ(h.last_box_text(), "当期償却月数に誤りがあります！");
    EXPECT_TRUE(h.control("GSTUKI").has_focus());
  }
  enter("GSTUKI", "7");
  enter("GKKKHGAK", "10000");
  EXPECT_EQ(h.shows("GSKKZAN"), "370,060");
  EXPECT_EQ(h.shows("GSYOUKEI"), "360,060");
  EXPECT_EQ(h.shows("GBSONEKI"), "34,940");
  h.key("Enter");
  h.answer(IdYes);
  h.key("Enter");
  const DGKS::Rec cow = cattle()[1];
  EXPECT_EQ(cow.get_int(DGKS::GKS_SALEDATE), 20241031);
  EXPECT_EQ(cow.get(DGKS::GKS_SALNENGOU), "@");
  EXPECT_EQ(cow.get_int(DGKS::GKS_STUKI), 7);
  EXPECT_EQ(cow.get_int(DGKS::GKS_SKKZAN), 370060);
  EXPECT_EQ(cow.get_int(DGKS::GKS_BSONEKI), 34940);
  const DKS::Rec a = register_()[1];
  EXPECT_EQ(a.get_int(DKS::KS_JOKYOBI), 20241031);
  EXPECT_EQ(a.get_int(DKS::KS_JOKYOGK), 405000);
  EXPECT_EQ(a.get_int(DKS::KS_JOKYOSONEKI), 34940);
  EXPECT_EQ(a.get_int(DKS::KS_TOUKIGK), 39940);
  EXPECT_EQ(a.get_int(DKS::KS_TTYOBOGK), 0);
  EXPECT_EQ(a.get_int(DKS::KS_SYOKIKAN), 7);
}

// Two animals under one adult number, 11 (the cow of the fixture first, animal 6 filed after it):
// a sale of animal 6, chosen by its birth number, is stored on animal 6 and its own asset record,
// the first animal under the number left as it was; a number animal 6 does not hold, typed over
// the one shown, is refused at the store and nothing is written.  (The sale compared the number
// with the first animal filed under it.)
TEST_F(SaleTest, TheSaleChecksTheNumberAgainstTheAnimalChosenNotTheFirstUnderIt) {
  std::vector<DGKS::Rec> herd = cattle();
  DGKS::Rec second = herd[1];
  second.set(DGKS::GKS_BCD, 6);
  second.set(DGKS::GKS_SSCDH, 2);
  herd.push_back(second);
  fixture::write_file(DGKS::decl(), "DGKS", herd);
  std::vector<DKS::Rec> assets = register_();
  DKS::Rec its = assets[1];
  its.set(DKS::KS_CODENO, 2);
  assets.push_back(its);
  fixture::write_file(DKS::decl(), "DKS ", assets);
  auto sell_animal_6 = [&](const char* typed_number) {
    page(3);
    enter("GBCD", "6");
    enter("GBCDH", "1");
    EXPECT_EQ(h.shows("GACD"), "0011");
    enter("GSALEDATE", "20241031");
    enter("GSALEGAK", "400000");
    h.answer(IdYes);
    if (*typed_number) {
      h.type("GACD", typed_number);
      h.answer(IdOK);
    }
    h.type("GMEMO2", "");
    h.key("Enter");
  };

  sell_animal_6("12");
  EXPECT_EQ(h.last_box_text(), "成牛番号と生まれ番号が合っていません！");
  for (std::size_t i = 0; i < herd.size(); ++i) EXPECT_EQ(cattle()[i].view(), herd[i].view()) << i;
  for (std::size_t i = 0; i < assets.size(); ++i) EXPECT_EQ(register_()[i].view(), assets[i].view()) << i;
  h.click("PF12");
  h.click("PF12");

  sell_animal_6("");
  const std::vector<DGKS::Rec> now = cattle();
  ASSERT_EQ(now.size(), herd.size());
  EXPECT_EQ(now[1].view(), herd[1].view());
  EXPECT_EQ(now[2].get_int(DGKS::GKS_SALEDATE), 20241031);
  EXPECT_EQ(register_()[1].view(), assets[1].view());
  EXPECT_EQ(register_()[2].get_int(DKS::KS_JOKYOBI), 20241031);
}

TEST_F(SaleTest, ASaleNeedsADateWithinThePeriod) {
  const auto cattle_before = cattle();
  const auto register_before = register_();
  for (const char* date : {"0", "20250105", "20231231"}) {
    SCOPED_TRACE(date);
    page(3);
    enter("GACD", "11");
    h.type("GSALEDATE", date);
    h.answer(IdYes);
    h.answer(IdOK);
    h.type("GMEMO2", "");
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "売却年月日に誤りがあります！");
    EXPECT_EQ(cattle()[1].view(), cattle_before[1].view());
    EXPECT_EQ(register_()[1].view(), register_before[1].view());
    h.click("PF12");
    h.click("PF12");
  }
}

// The sale of an animal whose fixed-asset record is not there stores the animal and says that it
// stored only that.
TEST_F(SaleTest, AnAnimalWithoutItsAssetRecordIsToldOnlyItWasStored) {
  fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{asset(270, 7)});
  page(3);
  enter("GACD", "11");
  h.key("Enter");   // the era of the sale date
  enter("GSALEDATE", "20241031");
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GMEMO2", "");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "固定資産マスタが無いため、乳用牛マスタのみ更新しました。");
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_SALEDATE), 20241031);
  EXPECT_EQ(register_().size(), 1u);
}

// An animal held three months of the year (transferred on 1 April, sold on 15 June): 14 months
// typed and stored without their Enter are refused at the store, nothing written, where taken as
// typed they stored a year's depreciation and the schedule printed "14ヶ月".
TEST_F(SaleTest, MonthsBeyondTheHoldingAreRefusedAtTheStore) {
  const auto cattle_before = cattle();
  const auto register_before = register_();
  page(3);
  enter("GACD", "11");
  h.key("Enter");   // the era of the sale date
  enter("GSALEDATE", "20240615");
  EXPECT_EQ(h.shows("GSTUKI"), "3");
  h.type("GSTUKI", "14");
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GMEMO2", "");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "当期償却月数に誤りがあります！");
  EXPECT_TRUE(h.control("GSTUKI").has_focus());
  EXPECT_EQ(cattle()[1].view(), cattle_before[1].view());
  EXPECT_EQ(register_()[1].view(), register_before[1].view());
  enter("GSTUKI", "3");
  h.answer(IdYes);
  h.type("GMEMO2", "");
  h.key("Enter");
  EXPECT_EQ(cattle()[1].get_int(DGKS::GKS_STUKI), 3);
  EXPECT_EQ(register_()[1].get_int(DKS::KS_SYOKIKAN), 3);
  EXPECT_EQ(register_()[1].get_int(DKS::KS_TOUKIGK), 410000 * 167 / 1000 * 3 / 12);
}

// A sale typed through and stored, one read of the fixed-asset register failing (an I/O error) at
// each position from the page's opening on: it stores the sale as with nothing failing, or it
// tells the register's read with its code and stores nothing of it (the keys typed on after the
// box may store the whole sale once the read goes through).  (Before,
// an asset record that could not be read as the sale was stored was taken for none: the animal
// was stored as sold alone, "固定資産マスタが無いため、乳用牛マスタのみ更新しました。", the asset
// left undisposed.)
TEST_F(SaleTest, AnAssetRecordThatCannotBeReadStoresNoSaleOfTheAnimalAlone) {
  const fixture::KeptData company;
  const auto held = [] {
    std::string s;
    for (const DGKS::Rec& r : cattle()) s += std::string(r.view()) + "|";
    for (const DKS::Rec& r : register_()) s += std::string(r.view()) + "|";
    return s;
  };
  const std::string before = held();
  fixture::ToldBoxes told(h);
  const auto act = [&] {
    told.texts.clear();
    page(3);
    if (!h.is_open("HRB440C")) return;
    enter("GACD", "11");
    h.key("Enter");   // the era of the sale date
    for (auto [name, v] : {std::pair{"GSALEDATE", "20241031"}, std::pair{"GSALENAME", "やまだ牧場"}, std::pair{"GSALEGAK", "400000"},
                           std::pair{"GATHGAK", "5000"}, std::pair{"GSTUKI", "7"}, std::pair{"GKKKHGAK", "10000"}})
      enter(name, v);
    h.key("Enter");
    h.key("Enter");   // the last field: stored, on Yes
  };
  const auto close_all = [&] {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  };
  company.put_back();
  act();
  const std::string good = held();
  const std::vector<std::string> clean = told.texts;
  ASSERT_NE(good, before) << ::testing::PrintToString(clean);
  ASSERT_EQ(register_()[1].get_int(DKS::KS_JOKYOBI), 20241031);
  close_all();
  int told_runs = 0;
  fixture::sweep_failing_calls(company, hrb::testing::kRead, "D0001KS.DAT", EIO, act, [&](int) {
    EXPECT_THAT(told.texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("乳用牛マスタのみ更新"))));
    if (told.texts == clean) {
      EXPECT_EQ(held(), good) << "nothing told, and not stored as with nothing failing";
      return;
    }
    ++told_runs;
    // Told: nothing stored, or (the key's Enter pressed again once told) the whole sale.
    const std::string now = held();
    EXPECT_TRUE(now == before || now == good) << "told, and the sale stored in part";
    EXPECT_THAT(told.texts, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("固定資産マスタ"), ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
  }, close_all);
  EXPECT_GT(told_runs, 0);
}

// Each page opened with one read of a file it reads as it opens (the dairy-cattle master's
// settings, the management file's era table, the company master) failing at each position (an
// I/O error): it opens as with nothing failing, or it closes having told the read by the file's
// name; never opened on defaults of 0 or without its eras.
TEST_F(RaisingCostTest, APageWhoseOpeningReadFailsIsToldByTheFilesName) {
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto close_all = [&] {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  };
  struct Case {
    int page;
    const char* screen;
    fixture::OpenedFile file;
  };
  const Case cases[] = {
      {1, "HRB440A", {"D0001GKS.DAT", "乳用牛マスタ"}}, {1, "HRB440A", {"S0000CMS.DAT", "管理ファイル"}},
      {1, "HRB440A", {"D0001JM.DAT", "事業所マスタ"}},  {3, "HRB440C", {"D0001GKS.DAT", "乳用牛マスタ"}},
      {3, "HRB440C", {"D0001JM.DAT", "事業所マスタ"}},  {4, "HRB440D", {"D0001GKS.DAT", "乳用牛マスタ"}},
      {6, "HRB440F", {"S0000CMS.DAT", "管理ファイル"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.file.file);
    fixture::sweep_failing_calls(company, hrb::testing::kRead, c.file.file, EIO, [&] {
      told.texts.clear();
      if (h.open("HRB440.DLL", "HRB440") < 0 || !h.is_open("HRB440")) return;
      enter("GSLC", std::to_string(c.page));
    }, [&](int) {
      if (!h.is_open(c.screen)) {
        EXPECT_FALSE(told.texts.empty()) << "closed without a word";
      }
      for (const std::string& b : told.texts) {
        EXPECT_THAT(b, ::testing::AllOf(::testing::HasSubstr(c.file.label), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
      }
    }, close_all);
  }
}

TEST_F(RaisingCostTest, EraUpdateChangesLettersOfNonZeroDatesOnlyAndIsOneUnit) {
  DGKS::Rec a = animal(1, 1, 0, 0, 0), b = animal(2, 1, 0, 0, 0), c = animal(3, 1, 0, 0, 0);
  a.set(DGKS::GKS_BIRDATE, 20200101);
  a.set(DGKS::GKS_BIRNENGOU, "@");
  a.set(DGKS::GKS_SKKDATE, 20240401);
  a.set(DGKS::GKS_SKKNENGOU, "@");
  c.set(DGKS::GKS_BIRDATE, 30101);
  c.set(DGKS::GKS_BIRNENGOU, "H");
  c.set(DGKS::GKS_ACD, 50);
  const std::vector<DGKS::Rec> start{settings(0, 0, 280, 6), a, b, c};
  fixture::write_file(DGKS::decl(), "DGKS", start);
  // An era name no list offers is refused before the question, the focus on it, nothing
  // changed.  (Passed over, it kept every letter and the pass was told as done.)
  page(6);
  const std::size_t boxes = h.boxes().size();
  h.answer(IdOK);
  h.type("GBIRNENGOUNM", "ABCD");
  h.type("GSKKNENGOUNM", "西暦");
  h.click("PF11");
  EXPECT_EQ(boxes_from(boxes), std::vector<std::string>{"年号の入力に誤りがあります！"});
  EXPECT_TRUE(h.control("GBIRNENGOUNM").has_focus());
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(cattle()[i].view(), start[i].view()) << i;
  h.click("PF12");
  h.type("GSLC", "6");
  h.key("Enter");
  // A failed rewrite of the second animal: nothing changes.
  files::inject_fault(files::HostPath{h.path("DATA/D0001GKS.DAT")}, files::Op::Rewrite, 2, files::status::kNotFound);
  h.type("GBIRNENGOUNM", "令和");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PF11");
  EXPECT_EQ(h.last_box_text(), "乳用牛マスタを更新できませんでした！ ｺｰﾄﾞ=23");
  auto now = cattle();
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(now[i].view(), start[i].view()) << i;
  // The count told is of the animals changed: two birth dates the first time, none again.
  for (const char* told : {"乳用牛データの更新が完了しました。（2件）", "乳用牛データの更新が完了しました。（0件）"}) {
    h.type("GSLC", "6");
    h.key("Enter");
    h.type("GBIRNENGOUNM", "令和");
    h.answer(IdYes);
    h.answer(IdOK);
    h.click("PF11");
    EXPECT_EQ(h.last_box_text(), told);
  }
  now = cattle();
  EXPECT_EQ(now[0].view(), start[0].view());
  EXPECT_EQ(now[1].get(DGKS::GKS_BIRNENGOU), "R");
  EXPECT_EQ(now[1].get(DGKS::GKS_SKKNENGOU), "@");
  EXPECT_EQ(now[1].get_int(DGKS::GKS_BIRDATE), 20200101);
  EXPECT_EQ(now[2].view(), start[2].view());  // no birth date: its letter stays
  EXPECT_EQ(now[3].get(DGKS::GKS_BIRNENGOU), "R");
}

// The hub and its settings page (page 5), one open, read or lock of each file they open failing
// (an I/O error) at each position: each opens, or closes having told the file by its name, never
// as no company chosen.  (Before, the hub closed on a master it could not open without a word and
// told one it could not read as no company chosen; the settings page closed without a word on a
// file it could not open and showed default settings over a record it could not read.)
TEST_F(HRB440Test, AFileThatFailsAsTheHubOrItsSettingsOpenIsToldByName) {
  namespace ht = hrb::testing;
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  const fixture::KeptData company;
  struct Case {
    const char* screen;
    fixture::OpenedFile file;
  };
  const Case cases[] = {
      {"HRB440", {"S0000CMK.DAT", "コントロールファイル"}}, {"HRB440", {"D0001JM.DAT", "事業所マスタ"}},
      {"HRB440E", {"D0001KT.DAT", "固定資産テーブル"}},    {"HRB440E", {"D0001GKS.DAT", "乳用牛マスタ"}},
      {"HRB440E", {"D0001JM.DAT", "事業所マスタ"}},        {"HRB440E", {"S0000CMK.DAT", "コントロールファイル"}},
  };
  // A rate table that does not open closes the page, told: never taken for a missing table,
  // which would let any life through.
  {
    const ht::FailingCalls failing(ht::kOpen, "S0000KRS.DAT", 1, EIO, 1000);
    h.answer(IdOK);
    page(5);
    EXPECT_FALSE(h.is_open("HRB440E"));
    EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("新固定資産償却率マスタを開けません"));
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
  }
  fixture::ToldBoxes told(h);
  const auto close_all = [&] {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.file.file);
    const bool hub = std::string_view(c.screen) == "HRB440";
    fixture::sweep_failing_calls(company, ht::kOpen | ht::kRead | ht::kLock, c.file.file, EIO, [&] {
      told.texts.clear();
      if (h.open("HRB440.DLL", "HRB440") < 0 || hub || !h.is_open("HRB440")) return;
      h.type("GSLC", "5");
      h.key("Enter");
    }, [&](int) {
      if (!h.is_open(c.screen)) {
        EXPECT_FALSE(told.texts.empty()) << "closed without a word";
      }
      for (const std::string& b : told.texts) {
        EXPECT_THAT(b, ::testing::HasSubstr(c.file.label));
      }
    }, close_all);
  }
}

// The settings stored with a life, one read or lock of the new-rate sets failing at each position
// as the store checks the life: a run that tells nothing more than with nothing failing ends as
// that run did (life 7 stored, life 101 refused as a wrong life); one that tells more names the
// table and stores nothing, the page kept.  No run stores a life the tables hold no rate for.
// (Before, one failed read let any life through: 101 stored.)
TEST_F(HRB440Test, ALifeCheckedOnARateTableThatCouldNotBeReadIsNeverStored) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  const fixture::KeptData company;
  const auto life = [] { return cattle().at(0).get_int(DGKS::GKSZ_TNENSU); };
  fixture::ToldBoxes told(h);
  for (const char* typed : {"7", "101"}) {
    SCOPED_TRACE(typed);
    std::vector<std::string> clean;
    std::int64_t clean_life = 0;
    fixture::each_failing_call(
        [&](int nth) {
          company.put_back();
          told.texts.clear();
          page(5);
          ASSERT_TRUE(h.is_open("HRB440E"));
          h.type("GTNENSU", typed);
          if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead | hrb::testing::kLock, "S0000KRS.DAT");
          else hrb::testing::FailCalls::fail(hrb::testing::kRead | hrb::testing::kLock, "S0000KRS.DAT", nth, EIO);
          h.key("Enter");
        },
        [&](int nth) {
          EXPECT_NE(life(), 101) << "a life with no rate stored";
          if (nth == 0) {
            clean = told.texts;
            clean_life = life();
            EXPECT_EQ(clean_life, std::string_view(typed) == "7" ? 7 : 6);
          } else if (told.texts == clean) {
            EXPECT_EQ(life(), clean_life) << "nothing more told, and not as with nothing failing";
          } else {
            EXPECT_EQ(life(), 6) << "told, and stored: " << ::testing::PrintToString(told.texts);
            EXPECT_THAT(told.texts.back(), ::testing::HasSubstr("新固定資産償却率マスタ"));
            EXPECT_THAT(told.texts.back(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
            EXPECT_TRUE(h.is_open("HRB440E"));
          }
          while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
          h.wait(10);
        },
        "S0000KRS.DAT");
  }
}

// The settings stored by the last Enter (Yes to the question), one read, lock, write or sync of
// the dairy-cattle master failing at each position (an I/O error, a full disk): stored as with
// nothing failing, or told with its code (a full disk as full), nothing stored and the page kept
// with what was typed.  (Before, a read the disk failed was taken for no settings and a new
// record written over, a failure at the commit was told as a damaged file, and a full disk by its
// code alone.)
TEST_F(HRB440Test, OneFailingCallOfTheSettingsStoreStoresAllOrNothing) {
  namespace ht = hrb::testing;
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  const fixture::KeptData company;
  const std::string before = cattle_bytes();
  fixture::ToldBoxes told(h);
  const auto close_all = [&] {
    while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  };
  const auto act = [&] {
    told.texts.clear();
    if (h.open("HRB440.DLL", "HRB440") < 0 || !h.is_open("HRB440")) return;
    h.type("GSLC", "5");
    h.key("Enter");
    if (!h.is_open("HRB440E")) return;
    h.type("GBIRGAK", "60000");
    h.focus("GTNENSU");
    h.key("Enter");
  };
  company.put_back();
  act();
  const std::string good = cattle_bytes();
  ASSERT_NE(good, before);
  ASSERT_EQ(told.texts, std::vector<std::string>{"基本設定を更新しますか？"});
  close_all();
  const struct {
    unsigned kinds;
    int err;
  } kinds[] = {{ht::kRead | ht::kLock | ht::kWrite | ht::kSync, EIO}, {ht::kWrite, ENOSPC}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.err);
    fixture::sweep_failing_calls(company, k.kinds, "D0001GKS.DAT", k.err, act, [&](int) {
      if (told.texts == std::vector<std::string>{"基本設定を更新しますか？"}) {
        EXPECT_EQ(cattle_bytes(), good) << "nothing told, and not stored as with nothing failing";
        return;
      }
      EXPECT_EQ(cattle_bytes(), before) << "told, and something stored: " << ::testing::PrintToString(told.texts);
      const std::string& t = told.texts.back();
      EXPECT_THAT(t, ::testing::HasSubstr("ｺｰﾄﾞ="));
      EXPECT_THAT(t, ::testing::Not(::testing::HasSubstr("ｺｰﾄﾞ=92")));
      if (k.err == ENOSPC) {
        EXPECT_THAT(t, ::testing::HasSubstr("ディスク容量不足"));
      }
      if (h.is_open("HRB440E")) {
        EXPECT_EQ(h.shows("GBIRGAK"), "60,000");
      }
    }, close_all);
  }
}

// The settings stored by F12 (Yes to the question), the calls of the store failing at each
// position in turn: the dairy-cattle master's (an I/O error; a write or sync on a full disk), and
// the reads and locks of the fixed-asset table and the new-rate sets the class and the life are
// checked on.  The settings go in and the page closes as with nothing failing, or the failure is
// told with its code, nothing is stored and the page stays with what was typed; F12 then stores
// them and closes.  (Before, F12 closed the page after the failure, what was typed lost.)
TEST_F(HRB440Test, F12WhoseStoreFailedKeepsThePageWithWhatWasTyped) {
  namespace ht = hrb::testing;
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(50000, 30000, 280, 6)});
  const fixture::KeptData company;
  const std::string before = cattle_bytes();
  const std::vector<std::string> asked = {"基本設定を更新しますか？"};
  fixture::ToldBoxes told(h);
  const struct {
    const char* file;
    unsigned kinds;
    int err;
  } ways[] = {{"D0001GKS.DAT", ht::kRead | ht::kLock | ht::kWrite | ht::kSync, EIO},
              {"D0001GKS.DAT", ht::kWrite | ht::kSync, ENOSPC},
              {"D0001KT.DAT", ht::kRead | ht::kLock, EIO},
              {"S0000KRS.DAT", ht::kRead | ht::kLock, EIO}};
  std::string good;
  for (const auto& w : ways) {
    SCOPED_TRACE(std::string(w.file) + (w.err == ENOSPC ? " ENOSPC" : " EIO"));
    int kept = 0;
    fixture::each_failing_call(
        [&](int nth) {
          while (!h.rt().screens().empty()) h.frame_close(h.rt().screens().back()->name());
          company.put_back();
          page(5);
          ASSERT_TRUE(h.is_open("HRB440E"));
          h.type("GBIRGAK", "60000");
          told.texts.clear();
          if (nth == 0) ht::FailCalls::count(w.kinds, w.file);
          else ht::FailCalls::fail(w.kinds, w.file, nth, w.err);
          h.click("PF12");
        },
        [&](int nth) {
          if (nth == 0) good = cattle_bytes();
          if (told.texts == asked) {
            EXPECT_FALSE(h.is_open("HRB440E"));
            EXPECT_EQ(cattle_bytes(), good);
            return;
          }
          ++kept;
          ASSERT_TRUE(h.is_open("HRB440E")) << "closed after " << ::testing::PrintToString(told.texts);
          EXPECT_EQ(cattle_bytes(), before);
          EXPECT_EQ(h.shows("GBIRGAK"), "60,000");
          EXPECT_THAT(told.texts.back(), ::testing::ContainsRegex(w.err == ENOSPC ? "ｺｰﾄﾞ=94" : "ｺｰﾄﾞ=95"));
          told.texts.clear();
          h.click("PF12");                    // nothing failing now: stored, and closed
          EXPECT_EQ(told.texts, asked);
          EXPECT_FALSE(h.is_open("HRB440E"));
          EXPECT_EQ(cattle_bytes(), good);
        },
        w.file);
    EXPECT_GT(kept, 0) << "no failing call kept the page";
  }
  EXPECT_NE(good, before);
}

}  // namespace
}  // namespace hrb::assets
