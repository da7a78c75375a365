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

// A caption of a statement line, an appropriation or an account as the report keeps it: 20 bytes,
// printed whole (a print record is no stored file; a shorter field would cut 売上（収入）金額).
inline constexpr std::uint32_t kCaption = 20;

// The balance sheet and the profit and loss: 55 rows of a left and a right caption and amount.
template <class Self, std::size_t Size>
struct SheetRows : files::Layout<Self, Size> {
  static constexpr int kRows = 55, kRow = 2 * (kCaption + 11);
  static constexpr files::X LNAME{"左科目", 0, kCaption, kRows, kRow};
  static constexpr files::Zoned LAMT{"左金額", kCaption, 11, 0, true, kRows, kRow};
  static constexpr files::X RNAME{"右科目", kCaption + 11, kCaption, kRows, kRow};
  static constexpr files::Zoned RAMT{"右金額", 2 * kCaption + 11, 11, 0, true, kRows, kRow};
  static constexpr std::uint32_t kTrailer = kRows * kRow;   // 3410
  static constexpr files::X COMPANY{"事業所名", kTrailer, 40};
};
struct BalanceRec : SheetRows<BalanceRec, 3458> {
  static constexpr files::Zoned TO{"終了日", kTrailer + 40, 8};
  static constexpr files::FieldInfo kFields[] = {LNAME, LAMT, RNAME, RAMT, COMPANY, TO};
};
struct ProfitRec : SheetRows<ProfitRec, 3466> {
  static constexpr files::Zoned FROM{"開始日", kTrailer + 40, 8};
  static constexpr files::Zoned TO{"終了日", kTrailer + 48, 8};
  // The footnote amounts: right rows 42 (受取手形割引高) and 46 (受取手形裏書高).
  static constexpr files::Zoned WARIBIKI{"割引高", kRow * 41 + RAMT.off, 11, 0, true};
  static constexpr files::Zoned URAGAKI{"裏書高", kRow * 45 + RAMT.off, 11, 0, true};
  static constexpr files::FieldInfo kFields[] = {LNAME, LAMT, RNAME, RAMT, COMPANY, FROM, TO, WARIBIKI, URAGAKI};
};

// The cost report: 47 rows of a caption and an amount, the title word in the trailer.
struct CostRec : files::Layout<CostRec, 1518> {
  static constexpr int kRows = 47, kRow = kCaption + 11;
  static constexpr files::X NAME{"科目", 0, kCaption, kRows, kRow};
  static constexpr files::Zoned AMT{"金額", kCaption, 11, 0, true, kRows, kRow};
  static constexpr std::uint32_t kTrailer = kRows * kRow;   // 1457
  static constexpr files::X COMPANY{"事業所名", kTrailer, 40};
  static constexpr files::Zoned FROM{"開始日", kTrailer + 40, 8};
  static constexpr files::Zoned TO{"終了日", kTrailer + 48, 8};
  static constexpr files::X TITLE{"表題", kTrailer + 56, 5};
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
struct AppropriationRec : files::Layout<AppropriationRec, 1168> {
  static constexpr int kLines = 18, kLine = kCaption + 11;
  static constexpr files::X NAME{"科目", 0, kCaption, kLines, kLine};
  static constexpr files::Zoned AMT{"金額", kCaption, 11, 0, true, kLines, kLine};
  static constexpr std::uint32_t kTrailer = kLines * kLine;   // 558
  static constexpr files::Zoned KAKUTEI{"確定日付", kTrailer, 8};
  static constexpr files::X AUDIT{"監査報告", kTrailer + 8, 72, 7, 72};
  static constexpr files::X COMPANY{"事業所名", kTrailer + 512, 40};
  static constexpr files::X DNAM{"代表者", kTrailer + 552, 36};
  static constexpr files::X END_ERA{"終了日元号", kTrailer + 588, 4};
  static constexpr files::Zoned TO{"終了日", kTrailer + 592, 8};
  static constexpr files::X KAKUTEI_ERA{"確定日付元号", kTrailer + 600, 4};
  static constexpr files::X YMD{"年月日", kTrailer + 604, 6};
  static constexpr files::FieldInfo kFields[] = {NAME, AMT, KAKUTEI, AUDIT, COMPANY, DNAM, END_ERA, TO, KAKUTEI_ERA, YMD};
};

static_assert(records::fits<AppropriationRec>());
static_assert(records::fits<CoverRec>() && records::fits<BalanceRec>() && records::fits<ProfitRec>() &&
              records::fits<CostRec>() && records::fits<EquityRec>());

}  // namespace hrb::fin_report
