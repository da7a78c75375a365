// The slip entries' grid as a user types it, for the screen tests of the slips and of the screens
// that meet them (the cash book): a cell typed and completed, a side of a line, the date, 入力完了,
// a new slip typed and posted, a stored slip loaded in 修正.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/types.h"
#include "runtime/testing/harness.h"

namespace hrb::slip_test {

// Grid columns of the items typed.
inline constexpr int kDebitAmount = 2, kDebitCode = 5, kDescription = 7, kCreditCode = 8, kCreditAmount = 12;

// A cell of slip line `line` (upper row, or the lower with `lower`) typed and completed.
inline void put(testing::Harness& h, int line, int col, std::string_view text, bool lower = false) {
  ASSERT_TRUE(h.click("I-MTBL", 2 * line - 1 + (lower ? 1 : 0), col));
  h.type(text);
  h.key("Enter");
}
inline void date(testing::Harness& h, const char* d = "20240415") {
  ASSERT_TRUE(h.type("I-DATE", d));
  h.key("Enter");
}
// One side of a line, in the order the line is walked: the debit amount and its account, the
// credit account and its amount.
inline void debit(testing::Harness& h, int line, int code, std::int64_t amount) {
  put(h, line, kDebitAmount, std::to_string(amount));
  put(h, line, kDebitCode, std::to_string(code));
}
inline void credit(testing::Harness& h, int line, int code, std::int64_t amount) {
  put(h, line, kCreditCode, std::to_string(code));
  put(h, line, kCreditAmount, std::to_string(amount));
}
// 入力完了 from the slip grid (in the date and number fields F9 is 元帳), its question answered.
inline void f9(testing::Harness& h) {
  ASSERT_TRUE(h.click("I-MTBL", 1, kDescription));
  h.key("F9");
}
inline void confirm(testing::Harness& h) {
  h.answer(form::box::IdYes);
  f9(h);
}
// A line of a slip as it is typed: each side's account code and amount (0: the side is empty).
struct Typed {
  int debit_code = 0;
  std::int64_t debit_amount = 0;
  int credit_code = 0;
  std::int64_t credit_amount = 0;
};
// A new slip typed into the open slip screen, line by line from line 1, dated `day`, with the
// sticky-note mark when `note`; posted with 入力完了, and the screen closed.
inline void post(testing::Harness& h, const char* day, const std::vector<Typed>& lines, bool note = false) {
  date(h, day);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (lines[i].debit_code != 0) debit(h, n, lines[i].debit_code, lines[i].debit_amount);
    if (lines[i].credit_code != 0) credit(h, n, lines[i].credit_code, lines[i].credit_amount);
  }
  if (note) h.click("CK-FUSEN");
  confirm(h);
  h.answer(form::box::IdYes);
  h.key("F12");
}
// A stored slip loaded in 修正.
inline void change(testing::Harness& h, int slip) {
  ASSERT_TRUE(h.select("IMODE", 2));
  ASSERT_TRUE(h.type("I-SWNO", std::to_string(slip)));
  h.key("Enter");
}

}  // namespace hrb::slip_test
