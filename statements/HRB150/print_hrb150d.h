// Print record of page 4 of the blue return (form "HRB150D", item group "ALLF"), 2050 bytes:
// 23 rows of the balance sheet's two sides with the manufacturing cost beside them, then the
// heading and manufacturing-cost line 1.
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150D : files::Layout<HRB150D, 2050> {
  static constexpr std::string_view kId = "HRB150D";
  static constexpr std::string_view kForm = "HRB150D";
  static constexpr std::string_view kGroup = "ALLF";

  // Row i (1-23), one every 87 bytes: asset line i, liability-and-capital line i and
  // manufacturing-cost line i + 1.
  static constexpr files::X TF_KAMOKU{"科目２", 0, 14, 23, 87};
  static constexpr files::Zoned TS_KIMATU{"期末残高１", 14, 9, 0, true, 23, 87};
  static constexpr files::Zoned TS_KISYU{"期首残高１", 23, 9, 0, true, 23, 87};
  static constexpr files::X TS_KAMOKU{"科目１", 32, 14, 23, 87};
  static constexpr files::Zoned TF_KISYU{"期首残高２", 46, 9, 0, true, 23, 87};
  static constexpr files::Zoned TF_KIMATU{"期末残高２", 55, 9, 0, true, 23, 87};
  static constexpr files::Zoned S_KISYU{"期首残高３", 64, 9, 0, true, 23, 87};
  static constexpr files::X S_KAMOKU{"科目３", 73, 14, 23, 87};

  // The heading: the era as stored, the year, and the period as five month/day pairs (end,
  // start, end, start, end): the balance-sheet date and the two sides' column heads.
  static constexpr files::X NENGOU{"年号", 2001, 4};
  static constexpr files::Zoned NENDO{"年度", 2005, 2};
  static constexpr files::Zoned END_MM{"現在月", 2007, 2};
  static constexpr files::Zoned END_DD{"現在日", 2009, 2};
  static constexpr files::Zoned START1_MM{"資産期首月", 2011, 2};
  static constexpr files::Zoned START1_DD{"資産期首日", 2013, 2};
  static constexpr files::Zoned END1_MM{"資産期末月", 2015, 2};
  static constexpr files::Zoned END1_DD{"資産期末日", 2017, 2};
  static constexpr files::Zoned START2_MM{"負債期首月", 2019, 2};
  static constexpr files::Zoned START2_DD{"負債期首日", 2021, 2};
  static constexpr files::Zoned END2_MM{"負債期末月", 2023, 2};
  static constexpr files::Zoned END2_DD{"負債期末日", 2025, 2};

  // Manufacturing-cost line 1.
  static constexpr files::X S_KAMOKU1{"製造科目１", 2027, 14};
  static constexpr files::Zoned S_KISYU1{"製造金額１", 2041, 9, 0, true};

  static constexpr files::FieldInfo kFields[] = {
      TF_KAMOKU, TS_KIMATU, TS_KISYU, TS_KAMOKU, TF_KISYU, TF_KIMATU, S_KISYU, S_KAMOKU, NENGOU, NENDO, END_MM,
      END_DD, START1_MM, START1_DD, END1_MM, END1_DD, START2_MM, START2_DD, END2_MM, END2_DD, S_KAMOKU1, S_KISYU1};
};
static_assert(records::fits<HRB150D>());

}  // namespace hrb::hrb150
