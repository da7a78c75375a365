// The hub HRB150 on a company made from the general models: the page boxes' colours through a
// walk, the parameter screen (F10) and the aggregation's endings that store nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/records/dka.h"
#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "runtime/files/file.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using statements::testing::f2;

constexpr form::Color kGrey = form::Color::rgb(128, 128, 128);
constexpr const char* kStatement = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";

struct Hub {
  testing::Harness h;
  Hub() {
    fixture::make_company();
    open();
  }
  void open() { ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0); }
  form::Control& box(int page) { return h.control("HRB150", "CHECK1(" + std::to_string(page) + ")"); }
  // The statement record as stored, or an empty name when the file is missing.
  std::string stored_name() {
    if (!h.exists(kStatement)) return "(no file)";
    files::KeyedFile f(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    EXPECT_EQ(f.open(kStatement, files::OpenMode::Input), "00");
    EXPECT_EQ(f.read(r), "00");
    EXPECT_EQ(f.close(), "00");
    return to_utf8(text::rtrim(r.get(DKA::KA_NAME)));
  }
};

TEST(Hub, BoxesTickedAtTheEndOfAWalkTurnGreyAndAClickMakesOneBlackAgain) {
  Hub x;
  x.h.click("CHECK1(3)");
  x.h.type("GSLC", "5");
  x.h.key("Enter");
  EXPECT_EQ(x.h.active().name(), "HRB150E");
  x.h.key("F9");   // no ticked page after 5: the walk ends
  EXPECT_EQ(x.h.active().name(), "HRB150");
  for (int page : {3, 5}) {
    EXPECT_FALSE(x.box(page).checked()) << page;
    EXPECT_EQ(x.box(page).fore_color(), kGrey) << page;
  }
  EXPECT_EQ(x.box(4).fore_color(), form::colors::black);
  // Ticked by the processing number a grey box stays grey; clicked it turns black.
  x.h.type("GSLC", "5");
  x.h.key("Enter");
  x.h.key("F12");
  EXPECT_EQ(x.box(5).fore_color(), kGrey);
  x.h.click("CHECK1(3)");
  EXPECT_TRUE(x.box(3).checked());
  EXPECT_EQ(x.box(3).fore_color(), form::colors::black);
}

TEST(Hub, ClosingTheParameterScreenEndsTheWalkAndTheNextAggregationReadsTheParametersAnew) {
  testing::Harness h;
  fixture::make_company();
  // The shipped parameters taken away before the hub opens, put back by the parameter screen.
  std::filesystem::rename(h.path(kParameters), h.path("DATA/KP.KEEP"));
  h.add_screen("AGGRSET.DLL", "AGGRSET", [] { return form::FormDef("AGGRSET", "p", {0, 0, 200, 100}); },
               [&](testing::ScratchScreen& s) {
                 s.on("AGGRSET-OPENED", [&] { std::filesystem::rename(h.path("DATA/KP.KEEP"), h.path(kParameters)); });
               });
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "パラメタが設定されていないので集計できません！");
  EXPECT_FALSE(h.exists(kStatement));

  h.click("CHECK1(2)");
  h.key("F10");
  EXPECT_EQ(h.active().name(), "AGGRSET");
  EXPECT_FALSE(h.screen("HRB150").enabled());
  EXPECT_TRUE(h.screen("HRB150").visible());
  h.frame_close("AGGRSET");
  EXPECT_TRUE(h.screen("HRB150").enabled());
  EXPECT_FALSE(h.control("HRB150", "CHECK1(2)").checked());

  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "科目集計を完了しました！");
}

TEST(Hub, AParameterScreenThatCannotOpenIsToldAndTheHubStaysUsable) {
  testing::Harness h;
  fixture::make_company();
  h.add_screen("AGGRSET.DLL", "OTHER", [] { return form::FormDef("OTHER", "p", {0, 0, 200, 100}); });
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  h.answer(IdOK);
  h.key("F10");
  EXPECT_EQ(h.last_box_text(), "パラメータファイル保守のシートがオープン出来ませんでした！");
  EXPECT_TRUE(h.active().enabled());
}

TEST(Hub, AggregationEndingsThatStoreNothingSayNo完了AndLeaveTheFileClosed) {
  // A line naming an account the company lacks: the notice, nothing stored, and the next run,
  // the account there again, works (the file was closed at the notice).
  Hub x;
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
  {
    // The record kept with a mark; the company's 旅費交通費 removed.
    files::KeyedFile f(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    ASSERT_EQ(f.open(kStatement, files::OpenMode::IO), "00");
    ASSERT_EQ(f.read(r), "00");
    r.set(DKA::KA_NAME, "MARK");
    ASSERT_EQ(f.rewrite(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  x.h.key("F12");
  const DKM::Rec travel = *fixture::account(734, 0);
  {
    files::KeyedFile km(DKM::decl());
    ASSERT_EQ(km.open("DATA/D0001KM.DAT", files::OpenMode::IO), "00");
    ASSERT_EQ(km.remove(travel), "00");
    ASSERT_EQ(km.close(), "00");
  }
  x.open();
  const std::vector<std::string> said = f2(x.h, {IdYes, IdOK});
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said.back().find("パラメータファイルの損益計算書の集計科目が間違っています"), std::string::npos);
  EXPECT_EQ(x.stored_name(), "MARK");
  x.h.key("F12");
  fixture::put_account(travel);
  x.open();
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
  EXPECT_EQ(x.stored_name(), "MARK");   // a kept record keeps its cover

  // No to the kind question: the hub closes, no 完了, the record as it was.
  {
    files::KeyedFile f(DKA::decl());
    DKA::Rec r;
    r.set(DKA::KA_KEY, std::int64_t{1});
    ASSERT_EQ(f.open(kStatement, files::OpenMode::IO), "00");
    ASSERT_EQ(f.read(r), "00");
    r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kRealEstate});
    ASSERT_EQ(f.rewrite(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  x.h.key("F12");
  x.h.answer(IdOK);   // 業種が違います！ on opening
  x.open();
  const std::vector<std::string> no = f2(x.h, {IdYes, IdNo});
  EXPECT_EQ(no, (std::vector<std::string>{"科目集計を開始しますか？", "業種が違います　初期化しますか"}));
  EXPECT_FALSE(x.h.is_open("HRB150"));
  EXPECT_EQ(x.stored_name(), "MARK");
}

// A builder's pages transfer on the kinds the hub chose once for its statements (the builder's
// own), the ones its aggregation filled: a company master that cannot be read while a page is
// open changes nothing, as the page reads neither it nor the parameter file to choose again.  A
// page opened on its own chooses them itself.  A grid page (rent, 746) and a page of fields
// (wages, 701), each with its account on line 25 of the builder's blue return only.
TEST(Hub, APageTransfersOnTheKindsTheHubChose) {
  struct Case {
    const char* number;    // typed on the hub
    const char* screen;
    int account, general_line;
    void (*type_amount)(testing::Harness& h);
  };
  const Case cases[] = {
      {"10", "HRB150J", 746, 23,
       [](testing::Harness& h) {
         ASSERT_TRUE(h.click("TABLE1", 1, 7));
         h.type("120000");
       }},
      {"7", "HRB150G", 701, 20,
       [](testing::Harness& h) {
         h.type("GKYUYO(1)", "120000");
         h.key("Enter");
       }},
  };
  for (const Case& c : cases) {
    for (const bool alone : {false, true}) {
      SCOPED_TRACE(std::string(c.screen) + (alone ? " opened on its own" : " opened from the hub"));
      testing::Harness h;
      fixture::make_company({.business_type = 2});
      // The general kind and the builder's shipped one list the account on the same line: here the
      // builder's takes it on line 25 instead.
      statements::testing::set_parameter_line(kParameters, SKP::kBlueBuilder, SKP::kProfitAndLoss, c.general_line, {});
      statements::testing::set_parameter_line(kParameters, SKP::kBlueBuilder, SKP::kProfitAndLoss, 25, {c.account});
      if (alone) {
        ASSERT_GE(h.open("HRB150.DLL", c.screen), 0);
      } else {
        ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
        files::inject_fault(common::FileIds().path("DJM "), files::Op::Open, 1, files::FileStatus{"9D"});
        h.type("GSLC", c.number);
        h.key("Enter");
      }
      ASSERT_EQ(h.active().name(), c.screen);
      c.type_amount(h);
      h.click("CHECK1");
      h.key("F12");
      files::clear_faults();
      EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
      const DKA::Rec r = statements::testing::read_record<DKA>(kStatement);
      EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(25)), 120'000);
      EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(c.general_line)), 0);
    }
  }
}

}  // namespace
}  // namespace hrb::hrb150
