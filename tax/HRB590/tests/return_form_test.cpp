// The standard return form as its method makes it: the lines and captions at the opening, the two
// sheets or the older form by edition, and a computation that refuses a figure too wide.  What
// the form shares with the simplified return (titles, notes, the interim and amended screens, the
// paper question) is tested in tax/common/tests/return_form_test.cpp.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "common/records/hrb590_work_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "tax/common/tests/prepared_returns.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using W = HRB590_WORK_COMMON_AREA;

struct Hrb590ReturnForm : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();

  // Line 9 468,000, line 20 132,000 (tax/common/tests/prepared_returns.h).
  void prepare(int kind, int period_class = 1) {
    tax::testing::prepare_standard(kind, period_class);
    ASSERT_GE(h.open("HRB590.DLL", "HRB590M2"), 0);
  }
  std::int64_t shown(int n) {
    return h.control("HRB590M2", std::string("GI-SNK") + (n < 10 ? "0" : "") + std::to_string(n)).value().to_int();
  }
};

TEST_F(Hrb590ReturnForm, OpensComputedWithTheMethodsCaptions) {
  prepare(1);
  EXPECT_EQ(h.active().name(), "HRB590M2");
  EXPECT_EQ(shown(2), 780'000);
  EXPECT_EQ(shown(4), 312'000);
  EXPECT_EQ(shown(9), 468'000);
  EXPECT_EQ(shown(20), 132'000);
  EXPECT_EQ(shown(26), 600'000);
  EXPECT_EQ(h.shows("LABEL3"), "　控 除 過 大 調 整 税 額");
}

// Line 9 names the table row its net tax is carried from: 1-3's ⑨ for a period of the newer
// rates alone, 1-1's ⑩ where any amount of the old rates is in it or the period has no 1-3; the
// older edition keeps its caption.
TEST_F(Hrb590ReturnForm, LineNineNamesTheTableRowOfItsNetTax) {
  struct Case {
    const char* what;
    std::function<void(W::Rec&)> change;
    const char* caption;
  };
  const Case cases[] = {
      {"the newer rates alone", [](W::Rec&) {}, "　差 引 税 額 （付表1-3⑨）"},
      {"sales at 8 %", [](W::Rec& r) { r.set(W::RSTX_URIKZ4P.at(1), 300'000); }, "　差 引 税 額 （付表1-1⑩）"},
      {"a bad debt at 5 %", [](W::Rec& r) { r.set(W::RSTX_KASIDAORE3P, 10'500); }, "　差 引 税 額 （付表1-1⑩）"},
      {"purchases at 8 %", [](W::Rec& r) { r.set(W::RSTX_SHIKZ.at(2), 108'000); }, "　差 引 税 額 （付表1-1⑩）"},
      {"a period ending before 1 April 2020 (no 1-3)",
       [](W::Rec& r) {
         r.set(W::CTL_KIKAN_FROM, 20190401);
         r.set(W::CTL_KIKAN_TO, 20200331);
       },
       "　差 引 税 額 （付表1-1⑩）"},
      {"the older edition", [](W::Rec& r) { r.set(W::RSTX_FORM_KB, 0); }, "　差 引 税 額 （付表1-1）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tax::testing::prepare_standard(1);
    c.change(w);
    ASSERT_GE(h.open("HRB590.DLL", "HRB590M2"), 0);
    EXPECT_EQ(h.shows("LABEL9"), c.caption);
    h.key("F12");
  }
}

TEST_F(Hrb590ReturnForm, PrintsTheTwoSheetsOrTheOlderForm) {
  prepare(1);
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(text::rtrim(w.get(W::CTL_MSG_TITLE)), sj("消費税申告書を印刷します"));
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  ASSERT_EQ(h.print_jobs()[0].records.size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].records[0].form, "HRB590S1");
  EXPECT_EQ(h.print_jobs()[0].records[0].bytes.size(), 570u);
  EXPECT_EQ(h.print_jobs()[0].records[1].form, "HRB590S2");
  EXPECT_EQ(h.print_jobs()[0].records[1].bytes.size(), 460u);
  w.set(W::RSTX_FORM_KB, 0);
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  ASSERT_EQ(h.print_jobs()[1].records.size(), 1u);
  EXPECT_EQ(h.print_jobs()[1].records[0].form, "HRB590FF");
  EXPECT_EQ(h.print_jobs()[1].records[0].bytes.size(), 605u);
}

TEST_F(Hrb590ReturnForm, AComputationThatRefusesTellsTheLineAndPrintsNothing) {
  w.initialize();
  for (const files::Packed* f : {&W::RSTX_URIKZ3P, &W::RSTX_URIKZ4P, &W::RSTX_URIKZ5P, &W::RSTX_URIKZ6P})
    w.set(f->at(1), 99'999'999'999);
  for (int g = 1; g <= 4; ++g) w.set(W::CTL_KAKE.at(g), Decimal(100));
  w.set(W::CTL_KIKAN_KB, 1);
  h.answer(form::box::IdOK);
  ASSERT_GE(h.open("HRB590.DLL", "HRB590M2"), 0);
  EXPECT_NE(h.last_box_text().find("計算結果が桁数を超えるため申告書を作成できません"), std::string::npos);
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_EQ(shown(1), 0);
}

}  // namespace
}  // namespace hrb
