// The account aggregation of a landlord's statements into record "1": the lines of the blue
// return's profit and loss (kind 2, table 1, lines 1-23), of the balance sheet (kind 2, table 2,
// lines 1-46) and of the income-and-expense profit and loss (kind 5, table 1, lines 1-23) from
// the aggregation parameters and the account master, then the computed lines.  In memory only;
// the run stores the record when nothing was refused.
//
//   std::string n = fill_statement_lines(rec, skp, accounts);
//   if (n.empty()) n = compute_statement_lines(rec);
//   if (!n.empty()) show n, store nothing.
#pragma once

#include <string>
#include <vector>

#include "common/records/dka160.h"
#include "runtime/files/keyed_file.h"
#include "statements/common/line_sums.h"
#include "statements/common/unplaced.h"

namespace hrb::hrb160 {

// The main accounts whose closing balance enters a line with the opposite sign (事業主貸 and the
// closing stock).
inline constexpr auto& kReversedAccounts = statements::kRealEstateReversed;

// Balance-sheet parameter lines whose start of the year is always 0 (assets 22, liabilities and
// capital rows 20 and 22: the latter is the income of the year).
inline constexpr int kNoStartLines[] = {22, 43, 45};

// The three tables of the record, for the notices that name one of their lines.
enum class Table { Blue, BalanceSheet, Income };

// "損益計算書の4行目の金額が桁数を超えています" and its like (CP932): a line of `t` whose amount
// does not fit its field.
[[nodiscard]] std::string too_wide_message(Table t, int line);

// The two forms the aggregation fills: the blue return's profit and loss and balance sheet, the
// income-and-expense statement's profit and loss; each table with its computed lines.
[[nodiscard]] std::vector<statements::StatementForm> statement_forms();

// The three tables in their order.  A line absent from the parameters keeps what it holds; a
// line whose slot 1 names an account the company lacks stops it with the table's notice, a sum
// its 9- or 11-digit field cannot hold with the line named, a line that could not be read with
// the parameter file named and the code.  The first notice (CP932), or empty.
[[nodiscard]] std::string fill_statement_lines(DKA160::Rec& ka, files::KeyedFile& skp,
                                               const statements::AccountLookup& account);

// The computed lines of both profit and losses, then the balance sheet: liabilities row 22 at the
// end of the year = blue-return line 21 (the income before the special deduction) and row 23 of
// each side and column the sum of rows 1-22.  Nothing is stored when a line does not fit: the
// notice names it.
[[nodiscard]] std::string compute_statement_lines(DKA160::Rec& ka);

}  // namespace hrb::hrb160
