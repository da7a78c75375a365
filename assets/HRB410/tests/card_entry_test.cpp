// The asset card as a user fills it: the Enter order, the rates whatever the order of typing
// the method, the life and the acquisition date, and the prior-year figures kept as typed; the
// card's registration and the fixed-asset table's beside another program holding the company.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb410_work_common_area.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/held_company.h"
#include "testing/company/tests/leaving.h"

namespace hrb {
namespace {

// One field typed and Entered; `box`: the message that Enter gives (answered OK), "" none;
// without `enter` the user goes on to another field.
struct Typed {
  const char* control;
  const char* text;
  const char* box = "";
  bool enter = true;
};

void enter(testing::Harness& h, const Typed& t) {
  // An empty text: the field taken up and left as it is.
  ASSERT_TRUE(*t.text ? h.type(t.control, t.text) : h.focus(t.control)) << t.control;
  if (!t.enter) return;
  if (*t.box) h.answer(form::box::IdOK);
  h.key("Enter");
  if (*t.box) {
    EXPECT_EQ(h.last_box_text(), t.box) << t.control << " " << t.text;
  }
}

// The company with the kind 203 機械装置 in its fixed-asset table.
void make_company() {
  fixture::make_company();
  DKT::Rec kind;
  kind.initialize();
  kind.set(DKT::KT_KMCD, 203);
  kind.set(DKT::KT_SYURUI, sj("機械装置"));
  kind.set(DKT::KT_SYOGEN, 95);
  fixture::write_file(DKT::decl(), "DKT", std::vector<DKT::Rec>{kind});
}

// A new asset of 203 on a card opened afresh, the focus on the field after the code.
void new_asset(testing::Harness& h) {
  if (h.is_open("HRB410")) h.key("F12");
  ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
  enter(h, {"GI-CODE", "203"});
}

// From the acquisition date to the confirmation: a machine of April 2023 for 1,000,000 over six
// years, 500,000 at the end of the last year.
void acquired(testing::Harness& h) {
  enter(h, {"GI-SYUTOKUBI", "20230401"});
  enter(h, {"GI-TAIYONEN", "6"});
  enter(h, {"GI-SYUTOKUGK", "1000000"});
  enter(h, {"GI-ZTYOBOGK", "500000"});
  for (int i = 0; i < 6; ++i) h.key("Enter");   // to the confirmation
  ASSERT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
}

// Enter goes from the number to the structure, the detail and the acquisition date; the method,
// proposed from the company, is taken up by a click, and its Enter goes on to the structure.
// (Before, Enter after the number went to the method first.)
TEST(AssetCard, EnterGoesFromTheNumberToTheStructureAndTheMethodIsClicked) {
  testing::Harness h;
  make_company();
  new_asset(h);
  EXPECT_TRUE(h.control("GI-KOUZOU").has_focus());
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-SAIMOKU").has_focus());
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-SYUTOKUBI").has_focus());
  ASSERT_TRUE(h.focus("GI-SYOKYAKUKB"));
  EXPECT_EQ(h.shows("GD-MSG"), "0:定率法,1:定額法,2:任意償却");
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-KOUZOU").has_focus());
  ASSERT_TRUE(h.focus("GI-SYUTOKUBI"));
  acquired(h);
  h.click("GI-KAKUNIN-Y");

  // An asset taken up by its number: Enter there goes on to its structure too.
  h.key("F3");
  h.wait(200);
  enter(h, {"GI-CODE", "203"});
  enter(h, {"GI-CODENO", "1"});
  EXPECT_TRUE(h.control("GI-KOUZOU").has_focus());
}

TEST(AssetCard, TheRatesFollowTheMethodLifeAndDateWhateverTheOrder) {
  struct Case {
    const char* what;
    std::vector<Typed> typed;   // after the code
    const char* rate;
    const char* revised;
    const char* guarantee;
  };
  const Case cases[] = {
      {"date, then life", {{"GI-SYUTOKUBI", "20230401"}, {"GI-TAIYONEN", "6"}}, "0.333", "0.334", "0.09911"},
      {"life, then date", {{"GI-TAIYONEN", "6"}, {"GI-SYUTOKUBI", "20230401"}}, "0.333", "0.334", "0.09911"},
      {"life alone: nothing looked up yet", {{"GI-TAIYONEN", "6"}}, "", "", ""},
      {"life, then an old date", {{"GI-TAIYONEN", "6"}, {"GI-SYUTOKUBI", "20050401"}}, "0.319", "", ""},
      {"an old date changed to a new one",
       {{"GI-SYUTOKUBI", "20050401"}, {"GI-TAIYONEN", "6"}, {"GI-SYUTOKUBI", "20230401"}},
       "0.333", "0.334", "0.09911"},
      {"a new date changed to an old one",
       {{"GI-SYUTOKUBI", "20230401"}, {"GI-TAIYONEN", "6"}, {"GI-SYUTOKUBI", "20050401"}},
       "0.319", "", ""},
      {"the method changed last",
       {{"GI-SYUTOKUBI", "20230401"}, {"GI-TAIYONEN", "6"}, {"GI-SYOKYAKUKB", "1"}}, "0.167", "", ""},
      {"the method changed first, then back last",
       {{"GI-SYOKYAKUKB", "1"}, {"GI-TAIYONEN", "6"}, {"GI-SYUTOKUBI", "20230401"}, {"GI-SYOKYAKUKB", "0"}},
       "0.333", "0.334", "0.09911"},
      {"the free method last: no life, no rates",
       {{"GI-SYUTOKUBI", "20230401"}, {"GI-TAIYONEN", "6"}, {"GI-SYOKYAKUKB", "2"}}, "", "", ""},
  };
  testing::Harness h;
  make_company();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_asset(h);
    for (const Typed& t : c.typed) enter(h, t);
    EXPECT_EQ(h.shows("GD-SYORIT"), c.rate);
    EXPECT_EQ(h.shows("GD-KAITESYORIT"), c.revised);
    EXPECT_EQ(h.shows("GD-HOSYORITU"), c.guarantee);
  }
}

// The acquisition date typed with slashes is its year, month and day: a machine of "2024/4/1"
// is bought in the fiscal year and depreciated for its nine months; a date with more parts than
// the card's is no date and the focus stays on it.
TEST(AssetCard, AnAcquisitionDateTypedWithSlashesCountsItsMonths) {
  testing::Harness h;
  make_company();
  new_asset(h);
  enter(h, {"GI-SYUTOKUBI", "2024/4/1/1", "日付が正しくありません。"});
  EXPECT_TRUE(h.control("GI-SYUTOKUBI").has_focus());
  h.control("GI-SYUTOKUBI").set_text("");
  enter(h, {"GI-SYUTOKUBI", "2024/4/1"});
  EXPECT_EQ(h.shows("GI-SYUTOKUBI"), "2024/04/01");
  enter(h, {"GI-TAIYONEN", "6"});
  enter(h, {"GI-SYUTOKUGK", "1000000"});
  enter(h, {"GI-KANBENKB", "0"});
  EXPECT_EQ(h.shows("GI-SYOKIKAN"), "9");
}

// The acquisition date is a day of the calendar of the era beside it: "1/10" (or its digits 0110)
// of 令和 would be 令和0年1月10日, a day that never was, and of 西暦 the year 0; 29 February only in
// a leap year of the western year.  Refused with the wrong-date box, the text kept and the focus
// on the date; a 令和 date counts its months in its western year.
TEST(AssetCard, AnAcquisitionDateIsADayOfItsEra) {
  const struct {
    const char* era;
    const char* typed;
  } refused[] = {{"令和", "1/10"},  {"令和", "0110"},      {"令和", "5/2/29"}, {"令和", "6/13/1"},
                 {"西暦", "1/10"},  {"西暦", "2023/2/29"}, {"西暦", "24/4/1"}};
  testing::Harness h;
  make_company();
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.era) + " " + c.typed);
    new_asset(h);
    enter(h, {"NENGOUNM", c.era});
    ASSERT_TRUE(h.control("GI-SYUTOKUBI").has_focus());
    enter(h, {"GI-SYUTOKUBI", c.typed, "日付が正しくありません。"});
    EXPECT_EQ(h.shows("GI-SYUTOKUBI"), c.typed);
    EXPECT_TRUE(h.control("GI-SYUTOKUBI").has_focus());
    h.control("GI-SYUTOKUBI").set_text("");
  }
  // 終了 stores nothing: a date being typed, refused or not, never holds it back.
  new_asset(h);
  h.type("GI-SYUTOKUBI", "5/2/29");
  const std::size_t boxes = h.boxes().size();
  h.key("F12");
  h.wait(0);
  EXPECT_FALSE(h.is_open("HRB410"));
  EXPECT_EQ(h.boxes().size(), boxes);
  // 令和6年4月1日 is 2024-04-01: nine months of the fiscal year 2024, as "2024/4/1" of 西暦.
  new_asset(h);
  enter(h, {"NENGOUNM", "令和"});
  enter(h, {"GI-SYUTOKUBI", "6/4/1"});
  EXPECT_EQ(h.shows("GI-SYUTOKUBI"), "0006/04/01");
  enter(h, {"GI-TAIYONEN", "6"});
  enter(h, {"GI-SYUTOKUGK", "1000000"});
  enter(h, {"GI-KANBENKB", "0"});
  EXPECT_EQ(h.shows("GI-SYOKIKAN"), "9");
}

std::string path(std::string_view id);

// The acquisition date keeps the day typed beside its era: a four-digit year is the western year,
// and a day is shown, stored and depreciated in the era that holds it (令和 began on 1 May 2019,
// 平成 on 8 January 1989), never as an era year two thousand years on.  A date after the fiscal
// year's last day has no depreciation in it and is refused with a box that names the year's end,
// the text kept and nothing stored; a western year before the first era is no day.  The fiscal
// year is 2024.  The date is taken so however it is left, by Enter, Tab or a click.  (Before, Tab
// or a click left "昭和 0001/04/30" shown where 大正15年4月30日 was stored, and took a date after the
// year's end with 12 months until the store refused it.)
TEST(AssetCard, TheAcquisitionDateIsTheDayTypedInTheEraThatHoldsIt) {
  const std::vector<fixture::Leaving> ways = fixture::ways_of_leaving("GI-TAIYONEN");
  const struct {
    const char* era;
    const char* typed;
    const char* shown_era;
    const char* shown;
    std::int64_t stored;
    const char* letter;
    int months;
  } kept[] = {
      {"令和", "2024/12/1", "令和", "0006/12/01", 61201, "R", 1},
      {"令和", "2024/2/29", "令和", "0006/02/29", 60229, "R", 11},   // 2024's leap day, not 令和2024's
      {"令和", "2018/4/1", "平成", "0030/04/01", 300401, "H", 12},
      {"令和", "1/4/30", "平成", "0031/04/30", 310430, "H", 12},
      {"平成", "31/5/1", "令和", "0001/05/01", 10501, "R", 12},
      {"昭和", "64/1/8", "平成", "0001/01/08", 10108, "H", 12},
      {"平成", "1989/1/7", "昭和", "0064/01/07", 640107, "S", 12},
      {"昭和", "1/4/30", "大正", "0015/04/30", 150430, "T", 12},   // 昭和 began on 25 December 1926
      {"令和", "6/4/1", "令和", "0006/04/01", 60401, "R", 9},
  };
  const struct {
    const char* era;
    const char* typed;
    const char* told;
  } refused[] = {
      {"令和", "19/3/1", "取得年月日が期末（2024年12月31日）より後です。"},   // 2037, meant as 平成19年
      {"令和", "2025/1/10", "取得年月日が期末（2024年12月31日）より後です。"},
      {"西暦", "2025/1/10", "取得年月日が期末（2024年12月31日）より後です。"},
      {"明治", "1867/12/31", "日付が正しくありません。"},
  };
  testing::Harness h;
  make_company();
  for (const auto& w : ways) {
    for (const auto& c : kept) {
      SCOPED_TRACE(std::string(w.how) + " " + c.era + " " + c.typed);
      new_asset(h);
      enter(h, {"NENGOUNM", c.era});
      ASSERT_TRUE(h.type("GI-SYUTOKUBI", c.typed));
      const std::size_t boxes = h.boxes().size();
      w.leave(h);
      EXPECT_EQ(h.boxes().size(), boxes);
      EXPECT_EQ(h.shows("NENGOUNM"), c.shown_era);
      EXPECT_EQ(h.shows("GI-SYUTOKUBI"), c.shown);
      enter(h, {"GI-TAIYONEN", "6"});
      enter(h, {"GI-SYUTOKUGK", "1000000"});
      for (int i = 0; i < 12 && !h.control("GI-KAKUNIN-Y").has_focus(); ++i) h.key("Enter");
      ASSERT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
      h.click("GI-KAKUNIN-Y");
      const std::vector<DKS::Rec> assets = testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "));
      ASSERT_FALSE(assets.empty());
      const DKS::Rec& r = assets.back();
      EXPECT_EQ(r.get_int(DKS::KS_SYUTOKUBI), c.stored);
      EXPECT_EQ(std::string(r.get(DKS::KS_NENGOKB)), c.letter);
      EXPECT_EQ(r.get_int(DKS::KS_SYOKIKAN), c.months);
    }
    const std::size_t stored = testing::read_all<DKS::Rec>(DKS::decl(), path("DKS ")).size();
    for (const auto& c : refused) {
      SCOPED_TRACE(std::string(w.how) + " " + c.era + " " + c.typed);
      new_asset(h);
      enter(h, {"NENGOUNM", c.era});
      ASSERT_TRUE(h.type("GI-SYUTOKUBI", c.typed));
      h.answer(form::box::IdOK);
      w.leave(h);
      EXPECT_EQ(h.last_box_text(), c.told);
      EXPECT_EQ(h.shows("GI-SYUTOKUBI"), c.typed);
      EXPECT_TRUE(h.control("GI-SYUTOKUBI").has_focus());
      EXPECT_EQ(h.shows("GI-SYOKIKAN"), "");
      h.control("GI-SYUTOKUBI").set_text("");
    }
    EXPECT_EQ(testing::read_all<DKS::Rec>(DKS::decl(), path("DKS ")).size(), stored);
  }
}

// With periods closing on the 20th (the last on December 31) an asset is depreciated for the
// calendar months from the month it was bought to December, that month whole, whatever period
// holds the day: January 25 lies in the second period and still gives 12.
TEST(AssetCard, TheMonthsAreCalendarMonthsWhateverDayThePeriodsCloseOn) {
  const struct {
    const char* acquired;
    const char* months;
  } cases[] = {{"20240125", "12"}, {"20240120", "12"}, {"20241125", "2"}, {"20241231", "1"}};
  testing::Harness h;
  make_company();
  DJM::Rec jm = fixture::company_master();
  for (int i = 1; i <= 11; ++i) jm.set(DJM::JM_SYMD.at(i), 20240020 + i * 100);
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acquired);
    new_asset(h);
    enter(h, {"GI-SYUTOKUBI", c.acquired});
    enter(h, {"GI-TAIYONEN", "6"});
    enter(h, {"GI-SYUTOKUGK", "1000000"});
    enter(h, {"GI-KANBENKB", "0"});
    EXPECT_EQ(h.shows("GI-SYOKIKAN"), c.months);
  }
  // Months typed over the proposal are 0 to 12: 13 or 24 is refused, the focus kept on them.
  for (const char* months : {"13", "24"}) {
    SCOPED_TRACE(months);
    h.answer(form::box::IdOK);
    enter(h, {"GI-SYOKIKAN", months});
    EXPECT_EQ(h.last_box_text(), "償却期間（月数）の入力が間違っています。");
    EXPECT_TRUE(h.control("GI-SYOKIKAN").has_focus());
  }
}

TEST(AssetCard, APriorYearFigureTypedIsKeptOrRefused) {
  constexpr const char* kAbove = "前期末までの償却累計が取得価額を超えています。";
  struct Case {
    const char* what;
    const char* method;
    const char* acquired;
    std::vector<Typed> typed;   // after the cost
    const char* accumulated;
    const char* book;
  };
  const Case cases[] = {
      {"the accumulated typed, the book value left empty", "0", "20200401",
       {{"GI-SRUIKEIGK", "900000"}, {"GI-ZTYOBOGK", ""}}, "900,000", "100,000"},
      {"the same with free depreciation", "2", "20200401",
       {{"GI-SRUIKEIGK", "900000"}, {"GI-ZTYOBOGK", ""}}, "900,000", "100,000"},
      {"the accumulated typed without Enter", "0", "20200401",
       {{"GI-SRUIKEIGK", "900000", "", false}, {"GI-ZTYOBOGK", ""}}, "900,000", "100,000"},
      {"the book value typed after the accumulated", "0", "20200401",
       {{"GI-SRUIKEIGK", "900000"}, {"GI-ZTYOBOGK", "200000"}}, "800,000", "200,000"},
      {"the accumulated typed over a book value", "0", "20200401",
       {{"GI-ZTYOBOGK", "200000"}, {"GI-SRUIKEIGK", "900000"}, {"GI-ZTYOBOGK", "100000"}}, "900,000", "100,000"},
      {"neither typed: the book value is the cost", "0", "20200401", {{"GI-ZTYOBOGK", ""}}, "0", "1,000,000"},
      {"the accumulated above the cost", "0", "20200401", {{"GI-SRUIKEIGK", "1200000", kAbove}}, "1,200,000", ""},
      {"the same, the book value left empty", "0", "20200401",
       {{"GI-SRUIKEIGK", "1200000", "", false}, {"GI-ZTYOBOGK", "", kAbove}}, "1,200,000", ""},
      {"an asset of the year has no history", "0", "20240401",
       {{"GI-SRUIKEIGK", "900000", "当期取得の資産に前期末までの償却累計は入力できません。"}}, "0", "1,000,000"},
  };
  testing::Harness h;
  make_company();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_asset(h);
    enter(h, {"GI-SYOKYAKUKB", c.method});
    enter(h, {"GI-SYUTOKUBI", c.acquired});
    if (*c.method != '2') enter(h, {"GI-TAIYONEN", "6"});
    enter(h, {"GI-SYUTOKUGK", "1000000"});
    for (const Typed& t : c.typed) enter(h, t);
    EXPECT_EQ(h.shows("GI-SRUIKEIGK"), c.accumulated);
    EXPECT_EQ(h.shows("GI-ZTYOBOGK"), c.book);
  }
}

std::string path(std::string_view id) { return common::FileIds().path(id); }

// Two cards at once register under one proposed number: the second one's はい finds the number
// taken since, is told so, saves nothing and proposes the next free number, which its next はい
// saves; the other program's asset stays as it was.  (Before: "固定資産マスタの更新に失敗しました
// ｺｰﾄﾞ=22", and はい again the same.)
TEST(AssetCard, ANumberAnotherProgramRegisteredMeanwhileIsToldAndTheNextOneProposed) {
  testing::Harness h;
  make_company();
  new_asset(h);
  ASSERT_EQ(h.shows("GI-CODENO"), "1");
  for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
  ASSERT_NO_FATAL_FAILURE(acquired(h));
  DKS::Rec theirs;
  theirs.initialize();
  theirs.set(DKS::KS_CODE, 203);
  theirs.set(DKS::KS_CODENO, 1);
  theirs.set(DKS::KS_KOUZOU, sj("他の資産"));
  {
    files::KeyedFile ks(DKS::decl());
    ASSERT_EQ(ks.open(path("DKS "), files::OpenMode::IO), "00");
    ASSERT_EQ(ks.write(theirs), "00");
    ASSERT_EQ(ks.close(), "00");
  }
  h.answer(form::box::IdOK);
  h.click("GI-KAKUNIN-Y");
  EXPECT_EQ(h.last_box_text(), "この番号は、入力している間に他のプログラムで作成されました。\r"
                               "空いている番号（2）にしました。確かめてから、もう一度「はい」を押してください。");
  EXPECT_EQ(h.shows("GI-CODENO"), "2");
  EXPECT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
  EXPECT_EQ(testing::read_all<DKS::Rec>(DKS::decl(), path("DKS ")).size(), 1u);
  h.click("GI-KAKUNIN-Y");
  const std::vector<DKS::Rec> stored = testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].view(), theirs.view());
  EXPECT_EQ(stored[1].get_int(DKS::KS_CODENO), 2);
  EXPECT_EQ(stored[1].get_int(DKS::KS_SYUTOKUGK), 1000000);
}

// The asset masters' writers store while another program holds the company as a save holds it,
// past the wait: each is told once as the file in use, with the line that the store can be made
// again, and not a byte of the file is written; the screen keeps what was typed, and once the
// other program is done the same key stores it.  (Before, the card told that the master could
// not be updated, and the table screen that its table would not open, closing.)
TEST(AssetMasters, AFileHeldByAnotherProgramIsToldOnceAsInUseAndTheStoreGoesThroughAfter) {
  struct Writer {
    const char* what;
    const char* fid;                                 // the file it writes
    const char* label;                               // as the message names it
    std::function<void(testing::Harness&)> type;     // the screen opened, what is stored typed
    bool asks;                                       // the store asks first (answered Yes)
    std::function<void(testing::Harness&)> store;    // the key that stores it
    std::function<bool()> stored;                    // what was typed is in the file
  };
  const Writer writers[] = {
      {"the asset card registers an asset", "DKS ", "固定資産マスタ",
       [](testing::Harness& h) {
         new_asset(h);
         for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
         acquired(h);
       },
       false, [](testing::Harness& h) { h.click("GI-KAKUNIN-Y"); },
       [] { return testing::read_all<DKS::Rec>(DKS::decl(), path("DKS ")).size() == 1; }},
      {"the fixed-asset table creates a kind", "DKT ", "固定資産テーブル",
       [](testing::Harness& h) {
         ASSERT_GE(h.open("HRB960.DLL", "HRB960"), 0);
         enter(h, {"GI-SYORIKB", "1"});
         enter(h, {"GI-SENTAKU", "1"});
         enter(h, {"GI-CODE", "210"});
         enter(h, {"GI-SYURUI", "器具備品"});
         enter(h, {"GI-SYOGEN", "95"});
       },
       true, [](testing::Harness& h) { h.key("F2"); },
       [] {
         for (const DKT::Rec& r : testing::read_all<DKT::Rec>(DKT::decl(), path("DKT ")))
           if (r.get_int(DKT::KT_KMCD) == 210) return true;
         return false;
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    testing::Harness h;
    make_company();
    {
      // The register there, empty, so that the other program holds it too.
      files::KeyedFile ks(DKS::decl());
      ASSERT_EQ(ks.open(path("DKS "), files::OpenMode::Output), "00");
      ASSERT_EQ(ks.close(), "00");
    }
    w.type(h);
    const std::string file = files::map_name(path(w.fid)).path.string();
    const std::string before = h.bytes(file);
    if (w.asks) h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    const std::vector<std::string> told = fixture::told_while_held(h, [&] { w.store(h); });
    ASSERT_EQ(told.size(), w.asks ? 2u : 1u);   // the question, and the one box that tells it
    EXPECT_EQ(told.back(),
              std::string(w.label) + "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_EQ(h.bytes(file), before);
    EXPECT_FALSE(w.stored());
    if (w.asks) h.answer(form::box::IdYes);
    w.store(h);
    EXPECT_TRUE(w.stored());
  }
}

}  // namespace
// A read of the register that the disk fails, as a number is taken up, is neither the asset
// found nor its number free: told by its kind, the file named, in a change and a new asset alike.
TEST(AssetCard, AFailedReadOfTheRegisterIsToldNotTakenForNoAsset) {
  testing::Harness h;
  make_company();
  new_asset(h);
  for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
  acquired(h);
  h.click("GI-KAKUNIN-Y");
  const std::string file = files::map_name(path("DKS ")).path.string();
  const std::string before = h.bytes(file);
  for (const char* mode : {"F3", ""}) {
    SCOPED_TRACE(*mode ? "a change" : "a new asset");
    if (*mode) {
      h.key(mode);
      h.wait(200);
      enter(h, {"GI-CODE", "203"});
    } else {
      new_asset(h);
    }
    h.type("GI-CODENO", "1");
    h.answer(form::box::IdOK);
    testing::FailCalls::fail(testing::kRead, "KS", 1, EIO, 1000);
    h.key("Enter");
    testing::FailCalls::off();
    EXPECT_NE(h.last_box_text().find("ｺｰﾄﾞ=95"), std::string::npos) << h.last_box_text();
    EXPECT_TRUE(h.control("GI-CODENO").has_focus());
  }
  EXPECT_EQ(h.bytes(file), before);
}

// The register's records as stored, one after another.
std::string register_records() {
  std::string all;
  for (const DKS::Rec& r : testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "))) all += r.str();
  return all;
}

// Enter pressed until the confirmation has the focus (at most `most` times); true when it has.
bool to_confirmation(testing::Harness& h, int most = 20) {
  for (int i = 0; i < most && !h.control("GI-KAKUNIN-Y").has_focus(); ++i) h.key("Enter");
  return h.control("GI-KAKUNIN-Y").has_focus();
}

// The asset alone in the register disposed of on `date` for nothing, through a card opened
// afresh: the months the card showed after the date's Enter, whether the card reached its
// confirmation, and the register after it.
struct Disposed {
  std::string months;
  bool confirmed = false;
  std::vector<DKS::Rec> stored;
};
Disposed dispose(testing::Harness& h, const DKS::Rec& asset, const char* date) {
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{asset});
  if (h.is_open("HRB410")) h.key("F12");
  if (h.open("HRB410.DLL", "HRB410") < 0) {
    ADD_FAILURE() << "HRB410 not opened";
    return {};
  }
  h.key("F5");
  h.wait(200);
  enter(h, {"GI-CODE", std::to_string(asset.get_int(DKS::KS_CODE)).c_str()});
  enter(h, {"GI-CODENO", std::to_string(asset.get_int(DKS::KS_CODENO)).c_str()});
  enter(h, {"GI-JOKYOBI", date});
  Disposed d;
  d.months = h.shows("GI-SYOKIKAN");
  enter(h, {"GI-JOKYOGK", "0"});
  d.confirmed = to_confirmation(h);
  if (!d.confirmed) return d;
  h.click("GI-KAKUNIN-Y");
  d.stored = testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "));
  return d;
}

// From the current-year depreciation on to the confirmation and Yes: `told` the box that refuses
// it (none: the store goes through).
void click_on_and_confirm(testing::Harness& h, const char* told) {
  h.focus("GI-TOUKIGK");
  h.key("Enter");
  ASSERT_TRUE(h.control("GI-KAKUNIN-Y").has_focus());
  if (*told) h.answer(form::box::IdOK);
  h.click("GI-KAKUNIN-Y");
  if (*told) {
    EXPECT_EQ(h.last_box_text(), told);
  }
}

// After a refusal for a year not worked, the focus on the cost: nothing stored yet; the Enter
// order works the year and the asset of 800,000 (6 years from April) is stored with its figures.
void stored_once_worked(testing::Harness& h) {
  EXPECT_TRUE(h.control("GI-SYUTOKUGK").has_focus());
  EXPECT_EQ(register_records(), "");
  ASSERT_TRUE(to_confirmation(h));
  h.click("GI-KAKUNIN-Y");
  const std::vector<DKS::Rec> stored = testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].get_int(DKS::KS_TOUKIGK), 199800);
  EXPECT_EQ(stored[0].get_int(DKS::KS_TTYOBOGK), 600200);
}

// One read or lock of a rate table failing at each position as the life of a new asset is left,
// then the card taken to its confirmation and confirmed: told, the box names the table and the
// asset is not stored; not told, it is stored as with nothing failing.  The new rules read the
// new-rate sets, an asset of 2005 the old-rate table.  (Before, the failure was told as a wrong
// acquisition date or life, the rates showed blank, and the confirmation stored the asset with
// rate 0 and no depreciation.)
TEST(AssetCard, ARateTableThatCouldNotBeReadIsToldAndTheAssetIsNotStored) {
  struct Case {
    const char* what;
    const char* fid;
    const char* label;
    const char* acquired;
  };
  const Case cases[] = {
      {"the new rules", "SKRS", "新固定資産償却率マスタ", "20230401"},
      {"the old rules", "SKR ", "減価償却率マスタ", "20050401"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    make_company();
    const fixture::KeptData company;
    fixture::ToldBoxes told(h);
    const std::string file = files::map_name(path(c.fid)).path.filename().string();
    std::string clean;
    fixture::each_failing_call(
        [&](int nth) {
          company.put_back();
          told.texts.clear();
          new_asset(h);
          for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
          enter(h, {"GI-SYUTOKUBI", c.acquired});
          if (nth == 0) testing::FailCalls::count(testing::kRead | testing::kLock, file);
          else testing::FailCalls::fail(testing::kRead | testing::kLock, file, nth, EIO);
          enter(h, {"GI-TAIYONEN", "6"});
          enter(h, {"GI-SYUTOKUGK", "1000000"});
          enter(h, {"GI-ZTYOBOGK", "500000"});
          if (to_confirmation(h)) h.click("GI-KAKUNIN-Y");
        },
        [&](int nth) {
          const std::string stored = register_records();
          fixture::close_if_open(h, "HRB410");
          if (nth == 0) {
            clean = stored;
            EXPECT_FALSE(clean.empty());
            EXPECT_TRUE(told.texts.empty());
            return;
          }
          if (told.texts.empty()) {
            EXPECT_EQ(stored, clean) << "nothing told, and not stored as with nothing failing";
            return;
          }
          EXPECT_EQ(stored, "") << "stored on a rate that could not be read";
          for (const std::string& b : told.texts) EXPECT_THAT(b, ::testing::HasSubstr(c.label));
        },
        file);
  }
}

// A life refused keeps no other life's rates, and the confirmation stores no life the tables hold
// no rate for, however the card came to show its figures: life 8 (0.250 / 0.334 / 0.07909), then a
// life below 2 or past the tables, Entered or only typed before the user goes on.  (Before, life 1
// kept life 8's rates and the asset was stored with life 1 on them; life 150 was stored with a
// rate of 0.)
TEST(AssetCard, ALifeTheTablesRefuseKeepsNoRatesAndIsNeverStored) {
  struct Case {
    const char* life;
    bool entered;
    const char* rate;   // what the card shows after it
  };
  const Case cases[] = {{"1", true, ""}, {"150", true, ""}, {"150", false, "0.250"}};
  testing::Harness h;
  make_company();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.life) + (c.entered ? " entered" : " typed"));
    new_asset(h);
    for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
    enter(h, {"GI-SYUTOKUBI", "20230401"});
    enter(h, {"GI-TAIYONEN", "8"});
    ASSERT_EQ(h.shows("GD-SYORIT"), "0.250");
    ASSERT_EQ(h.shows("GD-KAITESYORIT"), "0.334");
    ASSERT_EQ(h.shows("GD-HOSYORITU"), "0.07909");
    enter(h, {"GI-TAIYONEN", c.life, c.entered ? "耐用年数の入力に誤りが有ります！！" : "", c.entered});
    EXPECT_TRUE(h.control("GI-TAIYONEN").has_focus());
    EXPECT_EQ(h.shows("GD-SYORIT"), c.rate);
    EXPECT_EQ(h.shows("GD-KAITESYORIT"), *c.rate ? "0.334" : "");
    EXPECT_EQ(h.shows("GD-HOSYORITU"), *c.rate ? "0.07909" : "");
    enter(h, {"GI-SYUTOKUGK", "1000000"});
    enter(h, {"GI-ZTYOBOGK", "750000"});
    ASSERT_TRUE(to_confirmation(h));
    h.answer(form::box::IdOK);
    h.click("GI-KAKUNIN-Y");
    EXPECT_EQ(h.last_box_text(), "耐用年数の入力に誤りが有ります！！");
    EXPECT_TRUE(h.control("GI-TAIYONEN").has_focus());
    EXPECT_EQ(register_records(), "");
  }
}

// A stored asset taken up for a change and confirmed with nothing changed, one read or lock of the
// new-rate sets failing at each position from its number on: the record stays as it was, and what
// is told names the table.  (Before, a failed lookup as the asset was loaded left its figures to
// be computed again without the revised and guarantee rates, and the confirmation rewrote it so.)
TEST(AssetCard, AChangeConfirmedOnRatesThatCouldNotBeReadLeavesTheAssetAsItWas) {
  testing::Harness h;
  make_company();
  new_asset(h);
  for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
  enter(h, {"GI-SYUTOKUBI", "20230401"});
  enter(h, {"GI-TAIYONEN", "8"});
  enter(h, {"GI-SYUTOKUGK", "1000000"});
  enter(h, {"GI-ZTYOBOGK", "750000"});
  ASSERT_TRUE(to_confirmation(h));
  h.click("GI-KAKUNIN-Y");
  fixture::close_if_open(h, "HRB410");
  const std::string before = register_records();
  ASSERT_FALSE(before.empty());
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const std::string file = files::map_name(path("SKRS")).path.filename().string();
  fixture::each_failing_call(
      [&](int nth) {
        company.put_back();
        told.texts.clear();
        ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
        h.key("F3");
        h.wait(200);
        enter(h, {"GI-CODE", "203"});
        if (nth == 0) testing::FailCalls::count(testing::kRead | testing::kLock, file);
        else testing::FailCalls::fail(testing::kRead | testing::kLock, file, nth, EIO);
        enter(h, {"GI-CODENO", "1"});
        if (to_confirmation(h)) h.click("GI-KAKUNIN-Y");
      },
      [&](int nth) {
        EXPECT_EQ(register_records(), before);
        fixture::close_if_open(h, "HRB410");
        if (nth == 0) {
          EXPECT_TRUE(told.texts.empty());
        }
        for (const std::string& b : told.texts) EXPECT_THAT(b, ::testing::HasSubstr("新固定資産償却率マスタ"));
      },
      file);
}

// A year from 21 January 2024 to 20 January 2025, its periods closing on the 20th: its months
// run from the 21st to the 20th, a part month whole.  A machine bought on 21 June has seven months
// of it, one bought on 25 December the last; an older asset of 1,200,000 at 10 % straight line,
// 300,000 at the end of the last year, disposed of on 5 March for nothing has two months, 20,000,
// and the loss 280,000.  (Before, the calendar months of the dates: 8, 2, and 3 months, 30,000
// and a loss of 270,000.)
TEST(AssetCard, TheMonthsOfAYearFromThe21stRunFromThe21st) {
  testing::Harness h;
  make_company();
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_KYMD, 20240121);
  for (int i = 1; i <= 12; ++i) jm.set(DJM::JM_SYMD.at(i), i < 12 ? 20240120 + i * 100 : 20250120);
  jm.set(DJM::JM_SYMD.at(13), 20250120);
  jm.set(DJM::JM_SYMD.at(14), 20250199);
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  for (const auto& [acquired, months] : {std::pair{"20240621", "7"}, {"20240620", "8"}, {"20241225", "1"}}) {
    SCOPED_TRACE(acquired);
    new_asset(h);
    enter(h, {"GI-SYUTOKUBI", acquired});
    enter(h, {"GI-TAIYONEN", "6"});
    enter(h, {"GI-SYUTOKUGK", "1000000"});
    enter(h, {"GI-KANBENKB", "0"});
    EXPECT_EQ(h.shows("GI-SYOKIKAN"), months);
  }
  DKS::Rec old = fixture::asset(203, 1, 1200000);
  old.set(DKS::KS_ZTYOBOGK, 300000);
  const Disposed d = dispose(h, old, "20240305");
  EXPECT_EQ(d.months, "2");
  ASSERT_TRUE(d.confirmed);
  const std::vector<DKS::Rec>& stored = d.stored;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].get_int(DKS::KS_SYOKIKAN), 2);
  EXPECT_EQ(stored[0].get_int(DKS::KS_TOUKIGK), 20000);
  EXPECT_EQ(stored[0].get_int(DKS::KS_JOKYOSONEKI), -280000);
}

// An asset disposed of on 1 August 2024 is depreciated from its acquisition when it was bought
// in the year, from the year's first month otherwise, whichever calendar its acquisition date is
// kept in: 令和6年3月15日 is 15 March 2024, six months, as for the same day kept in western years;
// 平成30年6月1日 is 2018, eight.  The disposal stores the months it shows.  (An asset kept in era
// years counted from the year's first month, bought in the year or not: eight months for both.)
TEST(AssetCard, ADisposalCountsFromAnAcquisitionInTheYearWhicheverCalendarKeepsIt) {
  const struct {
    const char* what;
    const char* letter;
    std::int64_t acquired;
    int months;
  } cases[] = {
      {"bought this year, kept in 令和", "R", 60315, 6},
      {"bought this year, kept in western years", "@", 20240315, 6},
      {"bought in 平成30", "H", 300601, 8},
      {"bought in 2018, kept in western years", "@", 20180601, 8},
  };
  testing::Harness h;
  make_company();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DKS::Rec a = fixture::asset(203, 1, 1200000);
    a.set(DKS::KS_NENGOKB, c.letter);
    a.set(DKS::KS_SYUTOKUBI, c.acquired);
    const Disposed d = dispose(h, a, "20240801");
    EXPECT_EQ(d.months, std::to_string(c.months));
    ASSERT_TRUE(d.confirmed);
    ASSERT_EQ(d.stored.size(), 1u);
    EXPECT_EQ(d.stored[0].get_int(DKS::KS_JOKYOBI), 20240801);
    EXPECT_EQ(d.stored[0].get_int(DKS::KS_SYOKIKAN), c.months);
  }
}

// One read or lock of the fixed-asset table failing at each position from the card's opening to
// its confirmation, for a machine of the year typed in (800,000 on 1 April 2024), the user going
// on after the cost's Enter by Enter, by Tab, by a click on the current-year depreciation: told,
// the asset is stored as with nothing failing or not at all; not told, stored as with nothing
// failing.  The store refuses a card whose figures were worked on the kind it could not read
// until the cost's Enter has read it and the year's figures are worked again.  (Before, the cost's
// figures stayed blank after the failure was told, and the confirmation stored 800,000 with a
// book value of 0 and no depreciation.)
TEST(AssetCard, AKindThatCouldNotBeReadIsNeverStoredWithFiguresLeftUnworked) {
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  make_company();
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  const std::string file = files::map_name(path("DKT ")).path.filename().string();
  for (const fixture::Leaving& w : fixture::ways_of_leaving("GI-TOUKIGK")) {
    SCOPED_TRACE(w.how);
    h.put_folder_bytes("DATA", made);
    fixture::CallSweep sweep(h, made, testing::kRead | testing::kLock, file);
    const fixture::Swept good = sweep.run(
        [&] {
          sweep.arm();
          if (h.open("HRB410.DLL", "HRB410") < 0 || !h.is_open("HRB410")) return;
          enter(h, {"GI-CODE", "203"});
          for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
          for (const Typed& t :
               {Typed{"GI-SYUTOKUBI", "20240401"}, Typed{"GI-TAIYONEN", "6"}, Typed{"GI-SYUTOKUGK", "800000"}})
            enter(h, t);
          w.leave(h);
          if (to_confirmation(h)) h.click("GI-KAKUNIN-Y");
        },
        register_records, "");
    ASSERT_FALSE(good.stored.empty());
    EXPECT_TRUE(good.told.empty());
  }
}

// The kind's read failing at the cost's Enter, the user clicks on to the current-year
// depreciation and confirms: refused as the read it could not make, the focus on the cost; the
// cost's Enter reads it and the user clicks on again: refused until the year is worked again, the
// focus on the cost, from where the Enter order works it; then stored with the year's figures.
TEST(AssetCard, AFailedKindReadIsRefusedUntilTheYearIsWorkedAgain) {
  testing::Harness h;
  make_company();
  const std::string file = files::map_name(path("DKT ")).path.filename().string();
  new_asset(h);
  for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
  enter(h, {"GI-SYUTOKUBI", "20240401"});
  enter(h, {"GI-TAIYONEN", "6"});
  h.type("GI-SYUTOKUGK", "800000");
  {
    const testing::FailingCalls failing(testing::kRead | testing::kLock, file, 1, EIO, 1000);
    h.answer(form::box::IdOK);
    h.key("Enter");
  }
  EXPECT_EQ(h.last_box_text(), "固定資産テーブル読込エラー。 ｺｰﾄﾞ=95");
  click_on_and_confirm(h, "固定資産テーブル読込エラー。 ｺｰﾄﾞ=95");
  EXPECT_TRUE(h.control("GI-SYUTOKUGK").has_focus());
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-ZTYOBOGK"), "800,000");
  click_on_and_confirm(h, "償却額が計算されていません");
  ASSERT_NO_FATAL_FAILURE(stored_once_worked(h));
  EXPECT_EQ(testing::read_all<DKS::Rec>(DKS::decl(), path("DKS "))[0].get_int(DKS::KS_ZTYOBOGK), 800000);
}

// A failed read is refused at the confirmation until it is made again and the year's figures are
// worked after it; a lookup of the rates made again in between works nothing.  The rates failing
// at the life's Enter, the user going on by Enter (the year worked on no rates) and confirming:
// refused as the read it could not make; the life's Enter reads them, the user clicks on to the
// current-year depreciation: refused until the year is worked again, the focus on the cost, and
// again after the date's Enter has looked the rates up once more.  The kind failing at the cost's
// Enter and read again by it, the life's Enter looking the rates up again: refused the same way.
// Then stored with the year's figures.
TEST(AssetCard, AReadMadeAgainIsRefusedUntilTheYearIsWorkedAfterIt) {
  testing::Harness h;
  make_company();
  const char* const unworked = "償却額が計算されていません";
  const auto failing = [&](const char* fid, const Typed& t) {
    const std::string file = files::map_name(path(fid)).path.filename().string();
    const testing::FailingCalls calls(testing::kRead | testing::kLock, file, 1, EIO, 1000);
    enter(h, t);
  };
  const auto typed_to_the_life = [&] {
    new_asset(h);
    for (int i = 0; i < 2; ++i) h.key("Enter");   // the structure, the detail
    enter(h, {"GI-SYUTOKUBI", "20240401"});
  };
  {
    SCOPED_TRACE("the rates");
    typed_to_the_life();
    const char* const rates = "新固定資産償却率マスタ読込エラー。 ｺｰﾄﾞ=95";
    failing("SKRS", {"GI-TAIYONEN", "6", rates});
    enter(h, {"GI-SYUTOKUGK", "800000"});
    ASSERT_TRUE(to_confirmation(h));
    h.answer(form::box::IdOK);
    h.click("GI-KAKUNIN-Y");
    EXPECT_EQ(h.last_box_text(), rates);
    enter(h, {"GI-TAIYONEN", ""});
    click_on_and_confirm(h, unworked);
    enter(h, {"GI-SYUTOKUBI", ""});
    click_on_and_confirm(h, unworked);
    stored_once_worked(h);
  }
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{});
  {
    SCOPED_TRACE("the kind");
    typed_to_the_life();
    enter(h, {"GI-TAIYONEN", "6"});
    failing("DKT ", {"GI-SYUTOKUGK", "800000", "固定資産テーブル読込エラー。 ｺｰﾄﾞ=95"});
    enter(h, {"GI-SYUTOKUGK", ""});
    enter(h, {"GI-TAIYONEN", ""});
    click_on_and_confirm(h, unworked);
    stored_once_worked(h);
  }
}

// Enter on the current-year depreciation of a disposed asset being changed (F3), or of an asset
// being deleted (F4), goes on to the disposal date with the carry-over worked from the figures on
// the card: 100,000 ordinary and 20,000 special depreciation claimable, 90,000 taken, 30,000
// carried; the expense share of the 90,000 with it.  (Before, the carry-over stayed 0.)
TEST(AssetCard, OnToTheDisposalDateTheCarryOverIsWorked) {
  testing::Harness h;
  make_company();
  DKS::Rec disposed = fixture::asset(203, 1, 1'000'000);
  disposed.set(DKS::KS_TOKUBEGK, 20000);
  disposed.set(DKS::KS_TOUKIGK, 120000);
  disposed.set(DKS::KS_JOKYOBI, 20240601);
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{disposed});
  for (const char* mode : {"F3", "F4"}) {
    SCOPED_TRACE(mode);
    fixture::close_if_open(h, "HRB410");
    ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
    h.key(mode);
    h.wait(200);
    enter(h, {"GI-CODE", "203"});
    enter(h, {"GI-CODENO", "1"});
    enter(h, {"GI-TOUKIGK", "90000"});
    EXPECT_TRUE(h.control("GI-JOKYOBI").has_focus());
    EXPECT_EQ(h.shows("GI-JKURIGK"), "30,000");
    EXPECT_EQ(h.shows("GI-TKEIHIGK"), "90,000");
  }
}

// The closing journal opened by F7 and closed again leaves the card as it was, whatever answer a
// picker left in the module's record earlier in the run: no asset kind or useful life is put on
// the card, no rate looked up and nothing told.  (Taken as the picker's answer again, the kind or
// the life picked before would fill the card waiting for a new asset, the life with the box that
// the acquisition date is wrong.)
TEST(AssetCard, TheClosingJournalClosedLeavesTheCardAsItWas) {
  using W = HRB410_WORK_COMMON_AREA;
  for (const char* picker : {"HRB410S1", "HRB410S2"}) {
    SCOPED_TRACE(picker);
    testing::Harness h;
    make_company();
    auto& area = shared::record<W>();
    ASSERT_GE(h.open("HRB410.DLL", "HRB410"), 0);
    area.set(W::W410_CHILD_SHEET, picker);
    area.set(W::W410_TAIYONEN, 10);
    area.set(W::W410_KTCD, 203);
    const std::size_t boxes = h.boxes().size();
    h.key("F7");
    h.wait(200);
    ASSERT_TRUE(h.is_open("HRB410K1"));
    h.key("F12");
    h.wait(200);
    ASSERT_FALSE(h.is_open("HRB410K1"));
    EXPECT_EQ(h.shows("GI-CODE"), "");
    EXPECT_EQ(h.shows("GI-TAIYONEN"), "");
    EXPECT_EQ(h.shows("GD-SYUNAME"), "");
    EXPECT_EQ(h.boxes().size(), boxes);
  }
}

}  // namespace hrb
