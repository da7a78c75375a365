// The dairy-cattle schedule's opening refusals and its print selection's ranges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/schedule/forms.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/leaving.h"

namespace hrb::assets {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using ::testing::ElementsAre;

DKS::Rec animal(int code, int number) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_NENGOKB, "@");
  r.set(DKS::KS_SYUTOKUBI, 20200401);
  r.set(DKS::KS_SYUTOKUGK, 300000);
  return r;
}

DGKS::Rec settings(int code) {
  DGKS::Rec s;
  s.initialize();
  s.set(DGKS::GKS_KEY, DGKS::kSettingsKey);
  s.set(DGKS::GKSZ_SSCD, code);
  return s;
}

class HRB460Test : public ::testing::Test {
 protected:
  void SetUp() override { fixture::make_company(); }
  std::vector<std::string> boxes_after(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < h.boxes().size(); ++i) out.push_back(to_utf8(h.boxes()[i]->text));
    return out;
  }
  testing::Harness h;
};

TEST_F(HRB460Test, NoSettingsNoSettingsRecordNoAnimals) {
  // No dairy file; one without the settings record; settings whose code has no asset.
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{animal(300, 1)});
  h.answer(IdOK);
  h.open("HRB460.DLL", "HRB460");
  EXPECT_FALSE(h.is_open("HRB460"));
  DGKS::Rec cow = settings(250);
  cow.set(DGKS::GKS_KEY, "000100");
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{cow});
  h.answer(IdOK);
  h.open("HRB460.DLL", "HRB460");
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(250)});
  h.answer(IdOK);
  h.answer(IdOK);
  h.open("HRB460.DLL", "HRB460");
  EXPECT_FALSE(h.is_open("HRB460"));
  EXPECT_THAT(boxes_after(0), ElementsAre("基本設定がされていません", "乳用牛設定がされていません！",
                                          "減価償却データが有りません！", "乳用牛データが１件も有りません！"));
}

TEST_F(HRB460Test, RangesWithNothingKeepThePrintSelectionAndNoPrintsNothing) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(250)});
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{animal(250, 1), animal(250, 2), animal(250, 3), animal(251, 1)});
  ASSERT_GE(h.open("HRB460.DLL", "HRB460"), 0);
  h.wait(0);
  EXPECT_EQ(h.shows("GCODE2(3)"), "3");
  EXPECT_EQ(h.shows("GKOUZOU(4)"), "＊＊総合計＊＊");
  h.click("F2");
  ASSERT_TRUE(h.is_open("HRB460H1"));
  EXPECT_FALSE(h.screen("HRB460").enabled());
  const std::size_t before = h.boxes().size();
  // From serial 5 to 2; from 9000 on (only the grand total lies there).
  for (auto [from, to] : {std::pair{"5", "2"}, std::pair{"9000", "9999"}}) {
    h.type("GI-STCD", from);
    h.key("Enter");
    h.type("GI-EDCD", to);
    h.key("Enter");
    h.answer(IdOK);
    h.click("GI-KAISI");
    EXPECT_TRUE(h.is_open("HRB460H1"));
    EXPECT_TRUE(h.control("GI-STCD").has_focus());
  }
  EXPECT_THAT(boxes_after(before), ElementsAre("印刷データが有りません1", "印刷データが有りません1"));
  h.type("GI-STCD", "0");
  h.key("Enter");
  h.answer(IdNo);
  h.click("GI-KAISI");
  EXPECT_FALSE(h.is_open("HRB460H1"));
  EXPECT_TRUE(h.screen("HRB460").enabled());
  ASSERT_EQ(h.print_jobs().size(), 3u);
  for (const auto& j : h.print_jobs()) EXPECT_TRUE(j.records.empty());
}

// The print takes the processing date the field shows, however its typing ended: Enter, Tab, a
// click on another field, or none before 印刷開始.  (Before, the date of the last Enter, today's
// when the date was typed and left without one.)
TEST_F(HRB460Test, ThePrintTakesTheProcessingDateTheFieldShows) {
  fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(250)});
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{animal(250, 1)});
  ASSERT_GE(h.open("HRB460.DLL", "HRB460"), 0);
  h.wait(0);
  for (const fixture::Leaving& w : fixture::ways_of_leaving("GI-STCD", fixture::AndStaying)) {
    SCOPED_TRACE(w.how);
    h.click("F2");
    ASSERT_TRUE(h.is_open("HRB460H1"));
    h.type("GI-YMD", "23/05/10");
    w.leave(h);
    h.answer(form::box::IdYes);
    h.click("GI-KAISI");
    EXPECT_FALSE(h.is_open("HRB460H1"));
    ASSERT_FALSE(h.print_jobs().back().records.empty());
    EXPECT_EQ(HRB460A::YMD.get(h.print_jobs().back().records.front().bytes.data()).str(), "230510");
  }
}

// Both depreciation schedules opened with one open, read or lock of the control file or of the
// company master failing at each position: each opens as with nothing failing, or closes having
// told why, the file named.  (Before, a master the disk failed to read was told as no company
// chosen, "事業所が選択されていません！".)
TEST(ScheduleOpening, AFailingCallOfTheCompanyIsToldByItsFile) {
  for (const char* screen : {"HRB430", "HRB460"}) {
    SCOPED_TRACE(screen);
    testing::Harness h;
    fixture::make_company();
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings(250)});
    fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{animal(250, 1), animal(300, 1)});
    const fixture::KeptData company;
    fixture::expect_opening_tells(h, company, [&] { h.open(std::string(screen) + ".DLL", screen); }, screen,
                                  {{"S0000CMK.DAT", "コントロールファイル"}, {"D0001JM.DAT", "事業所マスタ"}});
  }
}

}  // namespace
}  // namespace hrb::assets
