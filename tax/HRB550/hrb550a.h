// Print record of the consumption-tax trial balance (form "HRB550A", item group "ALLF"): one
// record a page, 28 lines of 130 bytes (an account row or a class subtotal, two rates side by
// side), then the page heading.  The record is blank between pages, so that every item no row
// fills prints nothing, numeric ones included.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb550 {

struct HRB550A : files::Layout<HRB550A, 3729> {
  static constexpr std::string_view kId = "HRB550A";
  static constexpr int kLines = 28;
  static constexpr int kLine = 130;

  // Line n (1-28) at 130(n - 1).
  static constexpr files::X CODE{"科目コード", 0, 14, kLines, kLine};
  // The first rate slot: its caption and five signed amounts.
  static constexpr files::X RATE1{"旧", 14, 4, kLines, kLine};
  static constexpr files::Zoned TAISON1{"貸借損益旧", 18, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KAZEI1{"課税対象旧", 28, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned TAX1{"消費税旧", 38, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned HIKAZEI1{"非課税額旧", 47, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned OUTSIDE1{"課税対象外旧", 56, 9, 0, true, kLines, kLine};
  static constexpr files::X NAME{"科目名", 65, 14, kLines, kLine};
  // The second rate slot.
  static constexpr files::X RATE2{"新", 79, 4, kLines, kLine};
  static constexpr files::Zoned TAISON2{"貸借損益４", 83, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KAZEI2{"課税対象４", 93, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned TAX2{"消費税４", 103, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned HIKAZEI2{"非課税額４", 112, 9, 0, true, kLines, kLine};
  static constexpr files::Zoned OUTSIDE2{"課税対象外４", 121, 9, 0, true, kLines, kLine};

  // The heading.
  static constexpr files::Zoned COMPANY{"事業所コード", 3640, 6};
  static constexpr files::X COMPANY_NAME{"事業所略称", 3646, 20};
  static constexpr files::Zoned FROM{"開始年月日", 3666, 6};
  static constexpr files::Zoned TO{"終了年月日", 3672, 6};
  static constexpr files::Zoned PAGE{"頁番号", 3678, 3};
  static constexpr files::X TAXATION{"課税方式", 3681, 8};
  static constexpr files::X BOOKKEEPING{"税込税抜", 3689, 8};
  // After the heading, the range's first and last days as the page prints them, each with its
  // calendar ("令和 6年 1月 1日", "2024年12月31日").
  static constexpr files::X FROM_TEXT{"開始年月日（暦）", 3697, 16};
  static constexpr files::X TO_TEXT{"終了年月日（暦）", 3713, 16};

  static constexpr files::FieldInfo kFields[] = {CODE,     RATE1,    TAISON1,  KAZEI1,  TAX1,         HIKAZEI1,
                                                 OUTSIDE1, NAME,     RATE2,    TAISON2, KAZEI2,       TAX2,
                                                 HIKAZEI2, OUTSIDE2, COMPANY,  COMPANY_NAME, FROM, TO,
                                                 PAGE,     TAXATION, BOOKKEEPING, FROM_TEXT, TO_TEXT};
};
static_assert(records::fits<HRB550A>());

}  // namespace hrb::hrb550
