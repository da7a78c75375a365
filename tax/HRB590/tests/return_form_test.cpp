// The standard return form as its method makes it: the lines and captions at the opening, the two
// sheets or the older form by edition, and a computation that refuses a figure too wide.  What
// the form shares with the simplified return (titles, notes, the interim and amended screens, the
// paper question) is tested in tax/common/tests/return_form_test.cpp.

#include <gtest/gtest.h>

#include <array>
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
