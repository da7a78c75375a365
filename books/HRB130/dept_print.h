// The departmental profit and loss's print on A4 (form HRB130A, one record a page): the lines of
// the last computation as the view and the scope it was built for show them, with the
// separators the statement owes after its profit lines, 56 rows a page.
#pragma once

#include <functional>
#include <string_view>

#include "books/common/departmental.h"
#include "common/records/djm.h"
#include "common/records/layout_support.h"
#include "runtime/platform/clock.h"

namespace hrb::hrb130 {

// A page: 56 rows of 62 bytes, then the head.  Every byte no rule sets is a space.
struct HRB130A : files::Layout<HRB130A, 3583> {
  static constexpr std::string_view kId = "HRB130A";
  static constexpr int kRows = 56, kRow = 62;
  static constexpr files::X NAME{"科目名", 0, 18, kRows, kRow};
  static constexpr files::Zoned ZEN{"前月繰越", 18, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned KAR{"借方金額", 28, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned KAS{"貸方金額", 38, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned ZAN{"当月残高", 48, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned RIT{"構成率", 58, 4, 1, true, kRows, kRow};
  static constexpr files::Zoned PR_DATE{"PR-DATE", 3472, 6};
  static constexpr files::Zoned PR_TIME{"PR-TIME", 3478, 4};
  static constexpr files::X PR_TITLE{"PR-TITLE", 3482, 20};
  static constexpr files::Zoned PR_JCD{"PR-JCD", 3505, 6};
  static constexpr files::X PR_JNAME{"PR-JNAME", 3511, 36};
  static constexpr files::X PR_BUMON{"PR-BUMON", 3547, 20};
  static constexpr files::Zoned PR_FROM{"PR-FROM", 3567, 8};
  static constexpr files::Zoned PR_TO{"PR-TO", 3575, 8};
  static constexpr files::FieldInfo kFields[] = {NAME,   ZEN,      KAR,     KAS,      ZAN,      RIT,   PR_DATE,
                                                 PR_TIME, PR_TITLE, PR_JCD, PR_JNAME, PR_BUMON, PR_FROM, PR_TO};
};
static_assert(records::fits<HRB130A>());

// The print's title by the view (16 bytes CP932).
std::string_view print_title(books::DeptView view);

// Writes every page through `write`; the number of pages.
int print_departmental(const books::DeptTable& t, const DJM::Rec& jm, const platform::DateTime& now,
                       const std::function<void(std::string_view record)>& write);

}  // namespace hrb::hrb130
