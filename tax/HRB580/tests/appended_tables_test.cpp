// The appended-table print screen driven as a user drives it: the set of tables by the period's
// edition and calendar end, only an exact number a choice, the table-3 refusals, the paper
// question, tables 4-3's computation without the old-rate inputs and their return from memory,
// and a destination that fails.

#include <gtest/gtest.h>

#include <string>

#include "common/file_ids.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"
#include "testing/company/company.h"

namespace hrb {

using namespace tax::simplified;
namespace {

using W = HRB580_WORK_COMMON_AREA;

struct AppendedTables : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();
  void SetUp() override { fixture::make_company({}); }

  // A period of the current return edition ending on `end` (era years of `era`), with 8 % sales
  // of class 1 beside the 10 % sales of class 2.
  void prepare(std::int64_t end, const char* era = "令和", int edition = 1) {
    w.initialize();
    for (int g = 1; g <= 4; ++g) {
      w.set(W::RSTX_KOKUZEIRITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
      w.set(W::RSTX_KANSANRITU.at(g), Decimal::from_scaled(10000, 2));
    }
    w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{1});
    w.set(W::RSTX_URIKZ6P.at(2), std::int64_t{10'000'000});
    w.set(W::RSTX_URIKZ4P.at(1), std::int64_t{1'000'000});
    w.set(W::RSTX_SNK_KB, std::int64_t{1});
    w.set(W::RSTX_KIKAN_KB, std::int64_t{1});
    w.set(W::RSTX_EN_KIKAN, end);
    w.set(W::RSTX_EN_NENGOU, sj(era));
    w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{edition});
    w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});   // left by an earlier period
    tax::simplified::compute_return(w);
    ASSERT_GE(h.open("HRB580.DLL", "HRB580F1"), 0);
  }
  void choose(const char* n) {
    h.type("GI-SELNO", n);
    h.key("Enter");
  }
};

TEST_F(AppendedTables, TheSetByEditionAndCalendarEnd) {
  struct Case {
    std::int64_t end;
    const char* era;
    int edition;
    const char* third;
    const char* sixth;
    int six;
  };
  for (const Case& c : std::vector<Case>{
           {20331, "令和", 1, "　付　表　５－１", "", 0},
           {20401, "令和", 1, "　付　表　４－３", "　付　表　５－３", 1},
           {320331, "平成", 1, "　付　表　５－１", "", 0},   // held in 平成 years: 令和2年3月31日
           {320401, "平成", 1, "　付　表　４－３", "　付　表　５－３", 1},
           {310930, "平成", 0, "　付　表　５－（２）", "", 0},
       }) {
    prepare(c.end, c.era, c.edition);
    EXPECT_EQ(h.shows("FUHYO3"), c.third) << c.end;
    EXPECT_EQ(h.shows("FUHYO6"), c.sixth) << c.end;
    EXPECT_EQ(w.get_int(W::RSTX_YOUSIKI_KB), c.six) << c.end;
    h.key("F12");
  }
}

TEST_F(AppendedTables, OnlyAnExactChoiceAfterYesPrints) {
  prepare(61231);
  const W::Rec before = w;
  for (const char* n : {"0", "7", "1.5", "-1", ""}) choose(n);
  EXPECT_TRUE(h.boxes().empty());
  h.answer(form::box::IdNo);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_EQ(std::string(w.view().substr(0, 3323)), std::string(before.view().substr(0, 3323)));
  h.answer(form::box::IdYes);
  choose("1");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  EXPECT_EQ(h.print_jobs()[0].records.at(0).form, "HRB58041");
  EXPECT_EQ(h.print_jobs()[0].records.at(0).bytes.size(), 630u);
  h.answer(form::box::IdYes);
  choose("1");   // a repeated choice prints again
  EXPECT_EQ(h.print_jobs().size(), 2u);
}

// Another program makes company 2 current while the table choice stands open on company 1, the
// company the program names: a choice tells it, once, with what the user can do from the screen,
// and prints nothing; the choice again asks for the paper and prints, without another word.
// (Before, the table was computed and printed from whichever company the control file named.)
TEST_F(AppendedTables, AnotherProgramsChangeOfCompanyIsToldOnceThenTheScreensCompanyPrints) {
  prepare(61231);
  common::name_company(common::current_company_number());
  fixture::set_current(2);
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
  EXPECT_TRUE(h.print_jobs().empty());
  const std::size_t boxes = h.boxes().size();
  h.answer(form::box::IdYes);
  choose("1");
  EXPECT_EQ(h.boxes().size(), boxes + 1);   // the paper question alone
  ASSERT_EQ(h.print_jobs().size(), 1u);
  EXPECT_EQ(h.print_jobs()[0].records.at(0).form, "HRB58041");
}

TEST_F(AppendedTables, FourThreeWithoutTheOldRatesWhichComeBackFromMemory) {
  prepare(61231);
  const std::int64_t line1 = w.get_int(W::WK_SNK.at(1));
  h.answer(form::box::IdYes);
  choose("3");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const std::string rec = h.print_jobs()[0].records.at(0).bytes;
  EXPECT_EQ(h.print_jobs()[0].records.at(0).form, "HRB58043");
  EXPECT_EQ(rec.size(), 360u);
  EXPECT_EQ(rec.substr(60 + 20, 9), "001000000");   // the total base: the 10 % sales alone
  EXPECT_EQ(w.get_int(W::RSTX_URIKZ4P.at(1)), 1'000'000);
  EXPECT_EQ(w.get_int(W::WK_SNK.at(1)), line1);
  // The next table is computed with them again.
  h.answer(form::box::IdYes);
  choose("2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_EQ(h.print_jobs()[1].records.at(0).bytes.substr(130, 9), "000100000");   // line 2, old subtotal
}

TEST_F(AppendedTables, TheOlderSetPrintsTheOlderForms) {
  prepare(310331, "平成", 0);
  w.set(W::WK_GENKAI_FLG, std::int64_t{0});
  for (const char* n : {"1", "2", "3", "4"}) {
    h.answer(form::box::IdYes);
    choose(n);
  }
  ASSERT_EQ(h.print_jobs().size(), 4u);
  EXPECT_EQ(h.print_jobs()[0].records.at(0).form, "HRB580F3");
  EXPECT_EQ(h.print_jobs()[1].records.at(0).form, "HRB580F4");
  ASSERT_EQ(h.print_jobs()[2].records.size(), 2u);
  EXPECT_EQ(h.print_jobs()[2].records[0].form, "HRB580F5");
  EXPECT_EQ(h.print_jobs()[2].records[1].form, "HRB580FA");
  EXPECT_EQ(h.print_jobs()[3].records.at(0).form, "HRB580F6");
  EXPECT_EQ(h.print_jobs()[3].records.at(0).bytes.size(), 446u);
}

TEST_F(AppendedTables, TableThreeRefusalsAndAFailedDestination) {
  prepare(310331, "平成", 0);
  w.set(W::WK_GENKAI_FLG, std::int64_t{1});
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "課税売上高が5000万を超過していますので印字出来ません");
  w.set(W::WK_GENKAI_FLG, std::int64_t{2});
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "課税期間が該当しない為に印字出来ません");
  EXPECT_TRUE(h.print_jobs().empty());
  h.key("F12");
  prepare(61231);
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.answer(form::box::IdYes);
  choose("2");
  print::set_failure_handler(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(h.print_jobs().empty());
}

}  // namespace
}  // namespace hrb
