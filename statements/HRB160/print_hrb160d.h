// Print record of page 4 of the blue real-estate return (form "HRB160D", item group "ALLF"),
// 2004 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160D : files::Layout<HRB160D, 2004> {
  static constexpr std::string_view kId = "HRB160D";
  static constexpr std::string_view kForm = "HRB160D";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::Zoned KIMATU_L{"期末残左", 0, 11, 0, true, 23, 86};
  static constexpr files::Zoned KIMATU_R{"期末残右", 11, 11, 0, true, 23, 86};
  static constexpr files::X KAMOKU_R{"科目名右", 22, 14, 23, 86};
  static constexpr files::Zoned KISYU_R{"期首残右", 36, 11, 0, true, 23, 86};
  static constexpr files::X TOKUSYU{"特殊事情", 47, 14, 23, 86};
  static constexpr files::X KAMOKU_L{"科目名左", 61, 14, 23, 86};
  static constexpr files::Zoned KISYU_L{"期首残高左", 75, 11, 0, true, 23, 86};
  static constexpr files::X NENGO{"年号", 1978, 4};
  static constexpr files::Zoned NENDO{"年度", 1982, 2, 0, false};
  static constexpr files::Zoned H_IMM{"現在月", 1984, 2, 0, false};
  static constexpr files::Zoned H_IDD{"現在日", 1986, 2, 0, false};
  static constexpr files::Zoned L_JMM{"資産期首月", 1988, 2, 0, false};
  static constexpr files::Zoned L_JDD{"資産期首日", 1990, 2, 0, false};
  static constexpr files::Zoned L_IMM{"資産期末月", 1992, 2, 0, false};
  static constexpr files::Zoned L_IDD{"資産期末日", 1994, 2, 0, false};
  static constexpr files::Zoned R_JMM{"負債期首月", 1996, 2, 0, false};
  static constexpr files::Zoned R_JDD{"負債期首日", 1998, 2, 0, false};
  static constexpr files::Zoned R_IMM{"負債期末月", 2000, 2, 0, false};
  static constexpr files::Zoned R_IDD{"負債期末日", 2002, 2, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      KIMATU_L, KIMATU_R, KAMOKU_R, KISYU_R, TOKUSYU, KAMOKU_L, KISYU_L, NENGO, NENDO, H_IMM, H_IDD, L_JMM,
      L_JDD, L_IMM, L_IDD, R_JMM, R_JDD, R_IMM, R_IDD,
  };
};
static_assert(records::fits<HRB160D>());

}  // namespace hrb::hrb160
