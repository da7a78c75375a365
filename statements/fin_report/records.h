// The print records of the financial statements report: the cover (A), the balance sheet (B), the
// profit and loss (C), the cost report (D) and the statement of changes in equity (K).  Dates are
// YYYYMMDD as the report screen shows them; amounts are signed 11-digit zoned numbers, blank when
// a line prints no amount.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::fin_report {

// The cover, item group "SCREEN".
struct CoverRec : files::Layout<CoverRec, 186> {
  static constexpr files::X ADR1{"住所1", 2, 40};
  static constexpr files::X ADR2{"住所2", 42, 40};
  static constexpr files::X NAME{"事業所名", 82, 40};
  static constexpr files::X DNAM{"代表者", 122, 40};
  static constexpr files::Zoned FROM{"開始日", 162, 8};
  static constexpr files::Zoned TO{"終了日", 170, 8};
  static constexpr files::X TERM{"期", 178, 8};
  static constexpr files::FieldInfo kFields[] = {ADR1, ADR2, NAME, DNAM, FROM, TO, TERM};
};

// The balance sheet and the profit and loss: 55 rows of a left and a right caption and amount.
template <class Self, std::size_t Size>
struct SheetRows : files::Layout<Self, Size> {
  static constexpr int kRows = 55, kRow = 50;
  static constexpr files::X LNAME{"左科目", 0, 14, kRows, kRow};
  static constexpr files::Zoned LAMT{"左金額", 14, 11, 0, true, kRows, kRow};
  static constexpr files::X RNAME{"右科目", 25, 14, kRows, kRow};
  static constexpr files::Zoned RAMT{"右金額", 39, 11, 0, true, kRows, kRow};
  static constexpr files::X COMPANY{"事業所名", 2750, 40};
};
struct BalanceRec : SheetRows<BalanceRec, 2798> {
  static constexpr files::Zoned TO{"終了日", 2790, 8};
  static constexpr files::FieldInfo kFields[] = {LNAME, LAMT, RNAME, RAMT, COMPANY, TO};
};
struct ProfitRec : SheetRows<ProfitRec, 2806> {
  static constexpr files::Zoned FROM{"開始日", 2790, 8};
  static constexpr files::Zoned TO{"終了日", 2798, 8};
  // The footnote amounts: right rows 42 (受取手形割引高) and 46 (受取手形裏書高).
  static constexpr files::Zoned WARIBIKI{"割引高", 50 * 41 + 39, 11, 0, true};
  static constexpr files::Zoned URAGAKI{"裏書高", 50 * 45 + 39, 11, 0, true};
  static constexpr files::FieldInfo kFields[] = {LNAME, LAMT, RNAME, RAMT, COMPANY, FROM, TO, WARIBIKI, URAGAKI};
};

// The cost report: 47 rows of a caption and an amount, the title word in the trailer.
struct CostRec : files::Layout<CostRec, 1236> {
  static constexpr int kRows = 47, kRow = 25;
  static constexpr files::X NAME{"科目", 0, 14, kRows, kRow};
  static constexpr files::Zoned AMT{"金額", 14, 11, 0, true, kRows, kRow};
  static constexpr files::X COMPANY{"事業所名", 1175, 40};
  static constexpr files::Zoned FROM{"開始日", 1215, 8};
  static constexpr files::Zoned TO{"終了日", 1223, 8};
  static constexpr files::X TITLE{"表題", 1231, 5};
  static constexpr files::FieldInfo kFields[] = {NAME, AMT, COMPANY, FROM, TO, TITLE};
};

// The statement of changes in equity: 57 lines of caption, amount, label and sub-label.
struct EquityRec : files::Layout<EquityRec, 4451> {
  static constexpr int kLines = 57, kLine = 77;
  static constexpr files::X CAPTION{"項目", 0, 26, kLines, kLine};
  static constexpr files::Zoned AMOUNT{"金額", 26, 11, 0, true, kLines, kLine};
  static constexpr files::X LABEL{"区分", 37, 18, kLines, kLine};
  static constexpr files::X SUBLABEL{"変動事由", 55, 22, kLines, kLine};
  static constexpr files::X COMPANY{"事業所名", 4395, 40};
  static constexpr files::Zoned TO{"終了日", 4443, 8};
  static constexpr files::FieldInfo kFields[] = {CAPTION, AMOUNT, LABEL, SUBLABEL, COMPANY, TO};
};

// The older edition's profit appropriation statement with the audit report: 18 lines of a caption
// and an amount, the 確定日付, the seven audit lines, the company, the representative, the era
// names of the end date and of the 確定日付.
struct AppropriationRec : files::Layout<AppropriationRec, 1060> {
  static constexpr int kLines = 18, kLine = 25;
  static constexpr files::X NAME{"科目", 0, 14, kLines, kLine};
  static constexpr files::Zoned AMT{"金額", 14, 11, 0, true, kLines, kLine};
  static constexpr files::Zoned KAKUTEI{"確定日付", 450, 8};
  static constexpr files::X AUDIT{"監査報告", 458, 72, 7, 72};
  static constexpr files::X COMPANY{"事業所名", 962, 40};
  static constexpr files::X DNAM{"代表者", 1002, 36};
  static constexpr files::X END_ERA{"終了日元号", 1038, 4};
  static constexpr files::Zoned TO{"終了日", 1042, 8};
  static constexpr files::X KAKUTEI_ERA{"確定日付元号", 1050, 4};
  static constexpr files::X YMD{"年月日", 1054, 6};
  static constexpr files::FieldInfo kFields[] = {NAME, AMT, KAKUTEI, AUDIT, COMPANY, DNAM, END_ERA, TO, KAKUTEI_ERA, YMD};
};

static_assert(records::fits<AppropriationRec>());
static_assert(records::fits<CoverRec>() && records::fits<BalanceRec>() && records::fits<ProfitRec>() &&
              records::fits<CostRec>() && records::fits<EquityRec>());

}  // namespace hrb::fin_report
