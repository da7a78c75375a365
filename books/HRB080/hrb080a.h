// Print record of the total and balance trial balance (form "HRB080A", item group "ALLF"): one
// record per page, 56 lines of 71 bytes that the report breaks itself, then the page heading.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb080 {

struct HRB080A : files::Layout<HRB080A, 4047> {
  static constexpr std::string_view kId = "HRB080A";
  static constexpr int kLines = 56;
  static constexpr int kLine = 71;

  // Line n (1-56) at 71(n - 1): code "(101-002)", name, four signed 10-digit amounts, side.
  static constexpr files::X CODE{"科目コード", 0, 9, kLines, kLine};
  static constexpr files::X NAME{"科目名", 9, 20, kLines, kLine};
  static constexpr files::Zoned ZEN{"前月残", 29, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KAR{"借方", 39, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KAS{"貸方", 49, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned ZAN{"残高", 59, 10, 0, true, kLines, kLine};
  static constexpr files::X SIDE{"貸借", 69, 2, kLines, kLine};

  static constexpr files::Zoned PAGE{"頁", 3976, 3};
  static constexpr files::Zoned COMPANY{"事業所コード", 3979, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 3985, 36};
  static constexpr files::Zoned FROM_Y{"開始年", 4021, 4};
  static constexpr files::Zoned FROM_M{"開始月", 4025, 2};
  static constexpr files::Zoned FROM_D{"開始日", 4027, 2};
  static constexpr files::Zoned TO_Y{"終了年", 4029, 4};
  static constexpr files::Zoned TO_M{"終了月", 4033, 2};
  static constexpr files::Zoned TO_D{"終了日", 4035, 2};
  static constexpr files::Zoned PRINT_DATE{"作成日", 4037, 6};
  static constexpr files::Zoned PRINT_TIME{"作成時刻", 4043, 4};

  static constexpr files::FieldInfo kFields[] = {CODE,    NAME,   ZEN,    KAR,  KAS,  ZAN,  SIDE,      PAGE,
                                                 COMPANY, COMPANY_NAME, FROM_Y, FROM_M, FROM_D, TO_Y, TO_M, TO_D,
                                                 PRINT_DATE, PRINT_TIME};
};
static_assert(records::fits<HRB080A>());

}  // namespace hrb::hrb080
