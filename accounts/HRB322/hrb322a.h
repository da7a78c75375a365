// Print record of the account list (form "HRB322A", item group "ALLF"): one record per page, two
// columns of 58 rows, each cell a class heading or an account line of 30 bytes.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::accounts {

struct HRB322A : files::Layout<HRB322A, 3522> {
  static constexpr std::string_view kId = "HRB322A";
  static constexpr int kRows = 58;                 // rows of each column
  static constexpr int kPositions = 2 * kRows;     // positions of a page: left column first

  static constexpr files::Zoned PAGE_NO{"ページ", 0, 2};                   // 1 for the first page
  static constexpr files::X KAMOKU_L{"科目左", 2, 30, kRows, 60};          // row r at 2 + 60(r - 1)
  static constexpr files::X KAMOKU_R{"科目右", 32, 30, kRows, 60};         // row r at 32 + 60(r - 1)
  static constexpr files::X COMPANY_NAME{"事業所名", 3482, 40};

  static constexpr files::FieldInfo kFields[] = {PAGE_NO, KAMOKU_L, KAMOKU_R, COMPANY_NAME};
};
static_assert(records::fits<HRB322A>());

}  // namespace hrb::accounts
