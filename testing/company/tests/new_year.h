// For screen tests: the current company carried into its next fiscal year as a user carries it
// from the year-end menu's 新年度作成 (HRB220, which the test's CTest entry DEPENDS on): the
// closing year kept as a company of its own, western dates, the fixed assets renumbered, the
// appropriation the screen proposes, F6 and its two boxes.  What the new year carries of the
// closing year (the statement data, the tax masters) is then met as the user meets it.
//
//   fixture::into_next_year(h);     // the company of 2024 now in 2025
//   ASSERT_GE(h.open("HRB590.DLL", "HRB590"), 0);
#pragma once

#include <gtest/gtest.h>

#include "runtime/form/types.h"
#include "runtime/testing/harness.h"

namespace hrb::fixture {

inline void into_next_year(::hrb::testing::Harness& h) {
  ASSERT_GE(h.open("HRB220.DLL", "HRB220"), 0);
  h.type("GSLC", "1");   // the closing year kept
  h.key("Enter");
  h.type("2");           // western dates
  h.key("Enter");
  h.type("1");           // renumbered
  h.key("Enter");
  h.answer(form::box::IdYes);   // 年度更新を開始しますか
  h.answer(form::box::IdOK);    // 正常終了
  h.key("F6");
  ASSERT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  ASSERT_FALSE(h.is_open("HRB220"));
}

}  // namespace hrb::fixture
