// Print record of the opening balance list (form "HRB330A", item group "ALLF"): one record per
// page, 58 lines of a debit-side account on the left and a credit-side account on the right.
// Amounts are signed zoned numbers of 10 digits; the period's days follow the divider.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::accounts {

struct HRB330A : files::Layout<HRB330A, 5452> {
  static constexpr std::string_view kId = "HRB330A";
  static constexpr int kLines = 58;
  static constexpr std::uint32_t kLine = 92;       // bytes of a line
  static constexpr std::uint32_t kFirst = 82;      // line k at 82 + 92(k - 1)

  static constexpr files::Zoned COMPANY_CODE{"事業所コード", 0, 6};
  static constexpr files::X COMPANY_NAME{"事業所名", 6, 40};
  static constexpr files::Zoned PRINT_DATE{"印刷日付", 46, 6};      // YYMMDD
  static constexpr files::Zoned PRINT_TIME{"印刷時刻", 52, 4};      // hhmm
  // Bytes 56-79 are blank.
  // The period as the screen shows it, with its calendar ("令和 6年 4月 1日", "2024年 1月 1日").
  static constexpr files::X PERIOD_START{"期首日付", 5420, 16};
  static constexpr files::X PERIOD_END{"期末日付", 5436, 16};
  static constexpr files::Zoned PAGE_NO{"ページ", 80, 2};

  // The left item of line k: a debit-side account (or a caption of the totals block).
  static constexpr files::X KR_CODE{"借方科目コード", kFirst + 0, 7, kLines, kLine};
  static constexpr files::X KR_NAME{"借方科目名", kFirst + 7, 18, kLines, kLine};
  static constexpr files::Zoned KR_DEBIT{"借方期首借方", kFirst + 25, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KR_CREDIT{"借方期首貸方", kFirst + 35, 10, 0, true, kLines, kLine};
  // The right item: a credit-side account.
  static constexpr files::X KS_CODE{"貸方科目コード", kFirst + 45, 7, kLines, kLine};
  static constexpr files::X KS_NAME{"貸方科目名", kFirst + 52, 18, kLines, kLine};
  static constexpr files::Zoned KS_DEBIT{"貸方期首借方", kFirst + 70, 10, 0, true, kLines, kLine};
  static constexpr files::Zoned KS_CREDIT{"貸方期首貸方", kFirst + 80, 10, 0, true, kLines, kLine};
  // The vertical line between the two items.
  static constexpr files::X CENTER{"中央線", kFirst + 90, 2, kLines, kLine};
  // The same line character once more, on every page.
  static constexpr files::X DIVIDER{"区切線", 5418, 2};

  // Page number and lines: what is cleared after each page.
  static constexpr files::X BODY{"本文", 80, 5338};

  static constexpr files::FieldInfo kFields[] = {COMPANY_CODE, COMPANY_NAME, PRINT_DATE, PRINT_TIME, PERIOD_START,
                                                 PERIOD_END,   PAGE_NO,      KR_CODE,    KR_NAME,    KR_DEBIT,
                                                 KR_CREDIT,    KS_CODE,      KS_NAME,    KS_DEBIT,   KS_CREDIT,
                                                 CENTER,       DIVIDER};
  static constexpr files::FieldInfo kGroups[] = {BODY};
};
static_assert(records::fits<HRB330A>());

}  // namespace hrb::accounts
