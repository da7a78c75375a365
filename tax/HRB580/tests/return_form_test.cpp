// The simplified return form as its method makes it: the lines its computation gives at the
// opening and the return printed by its edition.  What the form shares with the standard return
// (titles, notes, the interim and amended screens, the paper question) is tested in
// tax/common/tests/return_form_test.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "tax/common/tests/prepared_returns.h"
#include "tax/simplified/computation.h"

namespace hrb {

using namespace tax::simplified;
namespace {

using W = HRB580_WORK_COMMON_AREA;

struct ReturnForm : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();

  // Line 9 157,300, line 20 44,300 (tax/common/tests/prepared_returns.h).
  void prepare(int kind, int period_class = 1) {
    tax::testing::prepare_simplified(kind, period_class);
    ASSERT_GE(h.open("HRB580.DLL", "HRB580M2"), 0);
  }
  std::int64_t shown(int n) {
    return h.control("HRB580M2", std::string("GI-SNK") + (n < 10 ? "0" : "") + std::to_string(n)).value().to_int();
  }
};

TEST_F(ReturnForm, OpensComputed) {
  prepare(1);
  EXPECT_EQ(shown(9), 157'300);
  EXPECT_EQ(shown(20), 44'300);
  EXPECT_EQ(shown(26), 201'600);
}

// Line 9 names the table row its net tax is carried from: 4-3's ⑨ for a period of the newer
// rates alone, 4-1's ⑩ where any old-rate input is in it (the prepared return's recovery at 8 %)
// or the period has no 4-3; the older edition keeps its caption.
TEST_F(ReturnForm, LineNineNamesTheTableRowOfItsNetTax) {
  struct Case {
    const char* what;
    std::function<void(W::Rec&)> change;
    const char* caption;
  };
  const Case cases[] = {
      {"the newer rates alone", [](W::Rec& r) { r.set(W::RSTX_KAISYU4P, std::int64_t{0}); },
       "　差 引 税 額 （付表4-3⑨）"},
      {"a recovery at 8 %", [](W::Rec&) {}, "　差 引 税 額 （付表4-1⑩）"},
      {"sales of class 1 at 5 %",
       [](W::Rec& r) {
         r.set(W::RSTX_KAISYU4P, std::int64_t{0});
         r.set(W::RSTX_URIKZ3P.at(1), std::int64_t{105'000});
       },
       "　差 引 税 額 （付表4-1⑩）"},
      {"a period ending before 1 April 2020 (no 4-3)",
       [](W::Rec& r) {
         r.set(W::RSTX_KAISYU4P, std::int64_t{0});
         r.set(W::RSTX_YOUSIKI_KB, std::int64_t{0});
       },
       "　差 引 税 額 （付表4-1⑩）"},
      {"the older edition", [](W::Rec& r) { r.set(W::RSTX_SINZEIRITU_SW, std::int64_t{0}); },
       "　差 引 税 額 （付表4-1）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tax::testing::prepare_simplified(1);
    c.change(w);
    ASSERT_GE(h.open("HRB580.DLL", "HRB580M2"), 0);
    EXPECT_EQ(h.shows("LABEL9"), c.caption);
    h.key("F12");
  }
}

TEST_F(ReturnForm, PrintsByEdition) {
  prepare(1);
  h.answer(form::box::IdYes);
  h.key("F2");
  // The two pages are one document.
  ASSERT_EQ(h.print_jobs().size(), 1u);
  ASSERT_EQ(h.print_jobs()[0].records.size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].records[0].form, "HRB580S1");
  EXPECT_EQ(h.print_jobs()[0].records[0].bytes.size(), 622u);
  EXPECT_EQ(h.print_jobs()[0].records[1].form, "HRB580S2");
  EXPECT_EQ(h.print_jobs()[0].records[1].bytes.size(), 460u);
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{0});
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  ASSERT_EQ(h.print_jobs()[1].records.size(), 1u);
  EXPECT_EQ(h.print_jobs()[1].records[0].form, "HRB580FF");
  EXPECT_EQ(h.print_jobs()[1].records[0].bytes.size(), 660u);
}

}  // namespace
}  // namespace hrb
