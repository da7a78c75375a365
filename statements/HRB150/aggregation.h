// The account aggregation into the statement record "1": the lines of the four statement tables
// from the aggregation parameters and the account master, the monthly sales and purchases, and
// the computed lines.  In memory only; the run stores the record when nothing was refused.
//
//   AggregationNotice n = fill_statement_lines(rec, skp, accounts);
//   if (!n) { (the depreciation schedule) ; n = compute_statement_lines(rec); }
//   if (n) show n.message(), store nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "statements/HRB150/line_sums.h"
#include "statements/common/hub.h"
#include "statements/common/unplaced.h"

namespace hrb::hrb150 {

// The parameter kinds of the two general statements.  A builder (business type 2) keeps codes of
// the general chart with meanings of its own, so it takes the builder's kinds 7 and 8, each where
// the parameter file has lines of it; a file made before them has none, and the general kinds
// stand in.  The hub chooses them (statements::Hub::kinds) for its aggregation and its pages.
// Failed, with the read's status, when the parameter file could not be read: a builder would
// otherwise take the general kinds' lines.
using statements::StatementKinds;
inline constexpr StatementKinds kGeneralKinds{SKP::kBlueGeneral, SKP::kIncomeGeneral};
[[nodiscard]] files::Got<StatementKinds> statement_kinds(files::KeyedFile& skp, std::int64_t business_type);
// The current company's, on the parameter file at `skp_path` (opened for input and closed again;
// the general kinds when there is none, or no company is current), for a page `page` whose hub
// did not choose them.  No kinds when a read failed: the company master's is told through the
// page's boxes by its file and code (its opening's words); the parameter file's comes back with
// its status, for the page to tell in the words of where it met it (its opening, its save).
struct PageKinds {
  std::optional<StatementKinds> kinds;
  files::FileStatus unread_parameters = files::status::kOk;   // the parameter file's failed read
};
[[nodiscard]] PageKinds statement_kinds(form::Program& page, std::string_view skp_path);

// The two forms the aggregation fills, by `kinds`: the blue return's three tables and the
// income-and-expense statement's profit and loss with the blue return's manufacturing cost, which
// its cost of goods takes; each table with its computed lines.
[[nodiscard]] std::vector<statements::StatementForm> statement_forms(StatementKinds kinds);

// The statement tables, as the notices name them.
enum class StatementTable { None, BlueProfitAndLoss, BalanceSheet, ManufacturingCost, IncomeProfitAndLoss };

struct AggregationNotice {
  enum class Kind { None, WrongAccount, TooWide, Unreadable } kind = Kind::None;
  StatementTable table = StatementTable::None;
  int line = 0;   // the parameter line (balance sheet 1-46)
  files::FileStatus status = files::status::kOk;   // Unreadable: the read's
  explicit operator bool() const { return kind != Kind::None; }
  std::string message() const;   // CP932
};

// Steps 1-6 of the aggregation: blue-return profit and loss 1-48 (lines 1 and 3 feeding the
// monthly table: line 1's household consumption and sundry income, the accounts of the
// income-and-expense statement's lines 2 and 3, into rows 13 and 14 with their year totals, its
// other accounts by month), row 15 of the monthly table, balance sheet 1-46, manufacturing cost 1-24 with
// its computed lines and the two manufactured-goods fields, income-and-expense 1-38.  A line
// absent from the parameters keeps what it holds.  Stops at the first line whose slot 1 names
// an account the company lacks, or whose sum its field cannot hold, or that could not be read.
[[nodiscard]] AggregationNotice fill_statement_lines(DKA::Rec& ka, files::KeyedFile& skp, const AccountLookup& account,
                                                   StatementKinds kinds = kGeneralKinds);

// The computed lines of the blue-return profit and loss, the balance sheet and the
// income-and-expense statement, after the depreciation schedule.
[[nodiscard]] AggregationNotice compute_statement_lines(DKA::Rec& ka);

}  // namespace hrb::hrb150
