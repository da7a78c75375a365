// Print records of the description list: the general descriptions one page a record (form
// "HRB324A", item group "ALLF"), the per-account descriptions one printed line a record (form
// "HRB324B"; item group "PH" the page header, "DE" a line of two texts, "DE1" a rule).
#pragma once

#include "common/records/layout_support.h"

namespace hrb::accounts {

struct HRB324A : files::Layout<HRB324A, 2714> {
  static constexpr std::string_view kId = "HRB324A";
  static constexpr int kRows = 58;
  static constexpr int kPositions = 2 * kRows;   // left column rows 1-58, then the right column

  // Row r (1-58) at 46(r - 1): the left code and text, the right code and text.
  static constexpr files::Zoned LEFT_CODE{"左コード", 0, 3, 0, false, kRows, 46};
  static constexpr files::X LEFT_TEXT{"左摘要", 3, 20, kRows, 46};
  static constexpr files::Zoned RIGHT_CODE{"右コード", 23, 3, 0, false, kRows, 46};
  static constexpr files::X RIGHT_TEXT{"右摘要", 26, 20, kRows, 46};
  static constexpr files::Zoned COMPANY_CODE{"事業所コード", 2668, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 2674, 40};

  static constexpr files::FieldInfo kFields[] = {LEFT_CODE, LEFT_TEXT, RIGHT_CODE, RIGHT_TEXT, COMPANY_CODE, COMPANY_NAME};
};
static_assert(records::fits<HRB324A>());

struct HRB324B : files::Layout<HRB324B, 238> {
  static constexpr std::string_view kId = "HRB324B";
  static constexpr int kLines = 58;              // lines of a page after its header

  static constexpr files::Zoned COMPANY_CODE{"事業所コード", 0, 6};     // PH
  static constexpr files::X COMPANY_NAME{"事業所名", 6, 40};           // PH
  // DE: the code label, the name label or blanks; the two slots of texts with their brackets.
  static constexpr files::X LABEL{"ラベル", 46, 14};
  static constexpr files::X LEFT_OPEN{"左開括弧", 60, 2};
  static constexpr files::X LEFT_TEXT{"左摘要", 62, 20};
  static constexpr files::X LEFT_CLOSE{"左閉括弧", 82, 2};
  static constexpr files::X RIGHT_OPEN{"右開括弧", 84, 2};
  static constexpr files::X RIGHT_TEXT{"右摘要", 86, 20};
  static constexpr files::X RIGHT_CLOSE{"右閉括弧", 106, 2};
  static constexpr files::X RULE{"罫線", 108, 130};                    // DE1: 130 "-"

  // The detail part of the record, cleared before each line (bytes 46-107).
  static constexpr files::X DETAIL{"明細", 46, 62};

  static constexpr files::FieldInfo kFields[] = {COMPANY_CODE, COMPANY_NAME, LABEL,      LEFT_OPEN, LEFT_TEXT,
                                                 LEFT_CLOSE,   RIGHT_OPEN,   RIGHT_TEXT, RIGHT_CLOSE, RULE};
  static constexpr files::FieldInfo kGroups[] = {DETAIL};
};
static_assert(records::fits<HRB324B>());

}  // namespace hrb::accounts
