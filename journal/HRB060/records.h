// The records of the transfer-slip print HRB060: its work file HRB060.DAT (the journal lines of
// the ranges as slip lines, debit side and credit side on one row) and its print record, one
// transfer slip of the form "HRB060A".
#pragma once

#include "common/records/layout_support.h"

namespace hrb::slips {

// Work file HRB060.DAT: one slip line a record, in the order of its key (date, slip number, line
// number).  Indexed, in the program folder.
struct HRB060W : files::Layout<HRB060W, 108> {
  static constexpr std::string_view kId = "HRB060W";

  static constexpr files::Zoned TMP_DATE{"TMP-DATE", 0, 8};
  static constexpr files::Zoned TMP_SLIP_NO{"TMP-SLIP-NO", 8, 5};
  static constexpr files::Zoned TMP_LINE_NO{"TMP-LINE-NO", 13, 3};
  // The short name of the account (12 bytes) and 8 blanks; blank when the side has no account.
  static constexpr files::X TMP_DEBIT_NAME{"TMP-DEBIT-NAME", 16, 20};
  static constexpr files::Packed TMP_DEBIT_AMOUNT{"TMP-DEBIT-AMOUNT", 36, 11};
  static constexpr files::X TMP_CREDIT_NAME{"TMP-CREDIT-NAME", 42, 20};
  static constexpr files::Packed TMP_CREDIT_AMOUNT{"TMP-CREDIT-AMOUNT", 62, 11};
  static constexpr files::X TMP_DESC1{"TMP-DESC1", 68, 20};
  static constexpr files::X TMP_DESC2{"TMP-DESC2", 88, 20};

  // The key: date, slip number, line number.
  static constexpr files::X TMP_KEY{"TMP-KEY", 0, 16};
  static constexpr int kKeyLength = 16;

  static constexpr files::FieldInfo kFields[] = {TMP_DATE,         TMP_SLIP_NO,     TMP_LINE_NO,       TMP_DEBIT_NAME,
                                                 TMP_DEBIT_AMOUNT, TMP_CREDIT_NAME, TMP_CREDIT_AMOUNT, TMP_DESC1,
                                                 TMP_DESC2};
  static constexpr files::FieldInfo kGroups[] = {TMP_KEY};

  static const files::FileDecl& decl();
};
static_assert(records::fits<HRB060W>());

// Print record of the form "HRB060A", item group "ALLF": one transfer slip, seven lines.  The
// amounts are signed and take the journal's 11 digits; a slip that continues on the next one
// leaves its totals blank, and a slip of a date's second and later lines has slip number 00000.
struct HRB060A : files::Layout<HRB060A, 678> {
  static constexpr std::string_view kId = "HRB060A";
  static constexpr int kLines = 7;
  static constexpr int kLineBytes = 92;
  static constexpr int kFirstLine = 12;

  static constexpr files::Zoned PR_YY{"PR-YY", 1, 2};
  static constexpr files::Zoned PR_MM{"PR-MM", 3, 2};
  static constexpr files::Zoned PR_DD{"PR-DD", 5, 2};
  static constexpr files::Zoned PR_SLIP_NO{"PR-SLIP-NO", 7, 5};
  // Line n at 12 + 92 (n - 1).
  static constexpr files::X DESC1{"摘要１", kFirstLine + 0, 22, kLines, kLineBytes};
  static constexpr files::Zoned DEBIT_AMOUNT{"借方金額", kFirstLine + 22, 11, 0, true, kLines, kLineBytes};
  static constexpr files::X DEBIT_NAME{"借方科目名", kFirstLine + 33, 13, kLines, kLineBytes};
  static constexpr files::X DESC2{"摘要２", kFirstLine + 46, 22, kLines, kLineBytes};
  static constexpr files::X CREDIT_NAME{"貸方科目名", kFirstLine + 68, 13, kLines, kLineBytes};
  static constexpr files::Zoned CREDIT_AMOUNT{"貸方金額", kFirstLine + 81, 11, 0, true, kLines, kLineBytes};
  static constexpr files::Zoned PR_DEBIT_TOTAL{"PR-DEBIT-TOTAL", 656, 11, 0, true};
  static constexpr files::Zoned PR_CREDIT_TOTAL{"PR-CREDIT-TOTAL", 667, 11, 0, true};

  static constexpr files::FieldInfo kFields[] = {PR_YY,      PR_MM, PR_DD,       PR_SLIP_NO,    DESC1,          DEBIT_AMOUNT,
                                                 DEBIT_NAME, DESC2, CREDIT_NAME, CREDIT_AMOUNT, PR_DEBIT_TOTAL, PR_CREDIT_TOTAL};
  static constexpr files::FieldInfo kFiller[] = {records::filler(0, 1)};
};
static_assert(records::fits<HRB060A>());

}  // namespace hrb::slips
