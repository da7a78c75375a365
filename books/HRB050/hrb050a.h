// Print record of the journal day book (form "HRB050A", item group "ALLF"): one record per
// page, 28 slots of 134 bytes (each printed as two lines: the upper description over the lower
// one) and the page part.  The record starts as blanks; a field not filled prints nothing.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb050 {

struct HRB050A : files::Layout<HRB050A, 3803> {
  static constexpr std::string_view kId = "HRB050A";
  static constexpr int kSlots = 28;
  static constexpr int kSlot = 134;

  // Slot n (1-28) at 134(n - 1).
  static constexpr files::Zoned SWNO{"仕訳番号", 0, 5, 0, false, kSlots, kSlot};
  static constexpr files::X DATE{"仕訳日付", 5, 12, kSlots, kSlot};
  static constexpr files::X DR_NAME{"借方科目名", 17, 12, kSlots, kSlot};
  static constexpr files::X CR_NAME{"貸方科目名", 29, 12, kSlots, kSlot};
  static constexpr files::X DR_CODE{"借方科目", 41, 9, kSlots, kSlot};
  static constexpr files::X CR_CODE{"貸方科目", 50, 9, kSlots, kSlot};
  static constexpr files::X CR_KIND{"貸課区", 59, 6, kSlots, kSlot};
  static constexpr files::X CR_LABEL{"貸税区", 65, 6, kSlots, kSlot};
  static constexpr files::X DESC1{"摘要１", 71, 20, kSlots, kSlot};
  static constexpr files::X DESC2{"摘要２", 91, 20, kSlots, kSlot};
  static constexpr files::Zoned AMOUNT{"金額", 111, 11, 0, true, kSlots, kSlot};
  static constexpr files::X DR_KIND{"借課区", 122, 6, kSlots, kSlot};
  static constexpr files::X DR_LABEL{"借税区", 128, 6, kSlots, kSlot};

  static constexpr files::Zoned PRINT_DATE{"作成日", 3752, 6};
  static constexpr files::Zoned PRINT_TIME{"作成時刻", 3758, 4};
  static constexpr files::Zoned PAGE{"頁", 3762, 3};
  static constexpr files::Zoned COMPANY{"事業所コード", 3765, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 3771, 20};
  static constexpr files::Zoned FROM{"開始日付", 3791, 6};
  static constexpr files::Zoned TO{"終了日付", 3797, 6};

  static constexpr files::FieldInfo kFields[] = {SWNO,     DATE,     DR_NAME,    CR_NAME,    DR_CODE, CR_CODE,
                                                 CR_KIND,  CR_LABEL, DESC1,      DESC2,      AMOUNT,  DR_KIND,
                                                 DR_LABEL, PRINT_DATE, PRINT_TIME, PAGE,     COMPANY, COMPANY_NAME,
                                                 FROM,     TO};
};
static_assert(records::fits<HRB050A>());

}  // namespace hrb::hrb050
