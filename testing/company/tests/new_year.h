// For screen tests: the current company carried into its next fiscal year as a user carries it
// from the year-end menu's 新年度作成 (HRB220, loaded by name, which the test's CTest entry DEPENDS
// on), once the fiscal year is over: the closing year kept as a company of its own, western
// dates, the fixed assets renumbered, the appropriation the screen proposes, F6 and its two boxes.
// What the new year carries of the closing year (the statement data, the tax masters) is then met
// as the user meets it.
//
//   fixture::into_next_year(h);     // the company of 2024 now in 2025, the day 2025-02-20
//   ASSERT_GE(h.open("HRB590.DLL", "HRB590"), 0);
//   EXPECT_THAT(fixture::new_year(h), ElementsAre("年度更新を開始しますか", "年度更新は正常終了しました。"));
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "runtime/form/types.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::fixture {

// The texts of the boxes shown from the `from`th on (UTF-8).
inline std::vector<std::string> boxes_since(const testing::Harness& h, std::size_t from) {
  std::vector<std::string> texts;
  const auto all = h.boxes();
  for (std::size_t i = from; i < all.size(); ++i) texts.push_back(to_utf8(all[i]->text));
  return texts;
}

// The new year (新年度作成 HRB220, loaded by name) as a user takes it once the fiscal year is
// over (the day is set to 20 February after the fixture's year): the closing year kept, western
// years, the profit lines as the screen proposes them, F6 and はい; the texts of the boxes it
// showed, its question first (none when F6 was off: the profits disagreed).  `closed_itself`,
// when given: whether the screen had closed by itself after F6, as a new year that ran closes it.
inline std::vector<std::string> new_year(testing::Harness& h, bool* closed_itself = nullptr) {
  h.set_date(static_cast<int>(fixture::company_master().get_int(DJM::JM_KYMD) / 10000) + 1, 2, 20);
  if (h.open("HRB220.DLL", "HRB220") < 0) return {"(the new year did not open)"};
  const std::size_t before = h.boxes().size();
  for (const char* answer : {"1", "2", "1"}) {
    h.type(answer);
    h.key("Enter");
  }
  h.answer(form::box::IdYes);   // 年度更新を開始しますか
  h.answer(form::box::IdOK);
  h.key("F6");
  h.drop_answers();
  if (closed_itself) *closed_itself = !h.is_open("HRB220");
  if (h.is_open("HRB220")) h.key("F12");
  return boxes_since(h, before);
}

// The new year as new_year takes it, which must end as it does for a user: its last box the
// success, the screen closed by itself.
inline void into_next_year(::hrb::testing::Harness& h) {
  bool closed_itself = false;
  const std::vector<std::string> told = new_year(h, &closed_itself);
  ASSERT_FALSE(told.empty());
  ASSERT_EQ(told.back(), "年度更新は正常終了しました。");
  ASSERT_TRUE(closed_itself);
}

}  // namespace hrb::fixture
