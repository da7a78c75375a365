// The balance sheet of the statement record and the blue return's income before the special
// deduction: liabilities-and-capital line 22 at the end of the year is blue-return line 46, and
// row 23 of each column the sum of lines 1-22.  Every write of line 46 (the aggregation, a
// posting, the profit-and-loss page, the balance-sheet page) closes with this step, so page 4
// never disagrees with page 1.
#pragma once

#include <cstdint>

#include "common/records/dka.h"
#include "statements/HRB150/totals.h"

namespace hrb::hrb150 {

// The four amount columns of record "1"'s balance sheet, rows 1-23.
BalanceSheet balance_sheet(const DKA::Rec& ka);
// Row 22 of the liabilities' end column and the four totals (as bs_totals worked them out) into
// the record.
void store_balance_totals(DKA::Rec& ka, const BalanceSheet& b);

// bs_totals over the record's balance sheet with `income_before_deduction`; stores when all fit.
// Returns the line that does not fit (bs_totals numbering), 0 when stored.
[[nodiscard]] int balance_sheet_follows(DKA::Rec& ka, std::int64_t income_before_deduction);

}  // namespace hrb::hrb150
