// The account aggregation into the statement record "1": the lines of the four statement tables
// from the aggregation parameters and the account master, the monthly sales and purchases, and
// the computed lines.  In memory only; the run stores the record when nothing was refused.
//
//   AggregationNotice n = fill_statement_lines(rec, skp, accounts);
//   if (!n) { (the depreciation schedule) ; n = compute_statement_lines(rec); }
//   if (n) show n.message(), store nothing.
#pragma once

#include <string>

#include "common/records/dka.h"
#include "runtime/files/keyed_file.h"
#include "statements/HRB150/line_sums.h"

namespace hrb::hrb150 {

// The statement tables, as the notices name them.
enum class StatementTable { None, BlueProfitAndLoss, BalanceSheet, ManufacturingCost, IncomeProfitAndLoss };

struct AggregationNotice {
  enum class Kind { None, WrongAccount, TooWide } kind = Kind::None;
  StatementTable table = StatementTable::None;
  int line = 0;   // the parameter line (balance sheet 1-46)
  explicit operator bool() const { return kind != Kind::None; }
  std::string message() const;   // CP932
};

// Steps 1-6 of the aggregation: blue-return profit and loss 1-48 (lines 1 and 3 feeding the
// monthly table: line 1's household consumption and sundry income, the accounts of the
// income-and-expense statement's lines 2 and 3, into rows 13 and 14 with their year totals, its
// other accounts by month), row 15 of the monthly table, balance sheet 1-46, manufacturing cost 1-24 with
// its computed lines and the two manufactured-goods fields, income-and-expense 1-38.  A line
// absent from the parameters keeps what it holds.  Stops at the first line whose slot 1 names
// an account the company lacks, or whose sum its field cannot hold.
[[nodiscard]] AggregationNotice fill_statement_lines(DKA::Rec& ka, files::KeyedFile& skp, const AccountLookup& account);

// The computed lines of the blue-return profit and loss, the balance sheet and the
// income-and-expense statement, after the depreciation schedule.
[[nodiscard]] AggregationNotice compute_statement_lines(DKA::Rec& ka);

}  // namespace hrb::hrb150
