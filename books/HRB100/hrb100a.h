// Print record of the monthly balance list (form "HRB100A", item group "ALLF"): one record per
// account, one page: 20 period rows of 56 bytes, the company, the account, the print date and
// the year's figures.  Amounts are signed 10-digit zoned numbers holding the low 10 digits.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb100 {

struct HRB100A : files::Layout<HRB100A, 1241> {
  static constexpr std::string_view kId = "HRB100A";
  static constexpr int kRows = 20;
  static constexpr int kRow = 56;

  static constexpr files::X NO{"ナンバー", 0, 5, kRows, kRow};
  static constexpr files::X KIKAN{"期間", 5, 21, kRows, kRow};
  static constexpr files::Zoned KARI{"借方", 26, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned KASI{"貸方", 36, 10, 0, true, kRows, kRow};
  static constexpr files::Zoned ZAN{"残高", 46, 10, 0, true, kRows, kRow};

  static constexpr files::Zoned COMPANY{"事業所コード", 1120, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 1126, 40};
  static constexpr files::X CODE{"科目コード", 1166, 7};
  static constexpr files::X NAME{"科目名", 1173, 20};
  static constexpr files::Zoned PRINT_DATE{"作成日", 1193, 8};
  static constexpr files::Zoned OPENING{"期首残高", 1201, 10, 0, true};
  static constexpr files::Zoned KARI_TOTAL{"借方合計", 1211, 10, 0, true};
  static constexpr files::Zoned KASI_TOTAL{"貸方合計", 1221, 10, 0, true};
  static constexpr files::Zoned CLOSING{"期末残高", 1231, 10, 0, true};

  static constexpr files::FieldInfo kFields[] = {NO,   KIKAN,      COMPANY, COMPANY_NAME, CODE,       NAME, PRINT_DATE,
                                                 KARI, KASI,       ZAN,     OPENING,      KARI_TOTAL, KASI_TOTAL,
                                                 CLOSING};
};
static_assert(records::fits<HRB100A>());

}  // namespace hrb::hrb100
