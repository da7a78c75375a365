// The farm hub's account aggregation into record "1": the lines of the blue return's profit and
// loss (kind 3, table 1, lines 1-48), its balance sheet (kind 3, table 2, lines 1-46) and the
// income-and-expense statement (kind 6, table 1, lines 1-38) from the aggregation parameters and
// the account master, then (after the depreciation schedule) the computed lines.  In memory only;
// the run stores the record when nothing was refused.
//
//   FarmNotice n = fill_farm_lines(rec, skp, accounts);
//   if (!n) { (the depreciation schedule) ; n = compute_farm_lines(rec); }
//   if (n) show n.message(), store nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/dka170.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "statements/HRB170/totals.h"
#include "statements/common/line_sums.h"
#include "statements/common/unplaced.h"

namespace hrb::hrb170 {

// The main accounts whose closing balance enters a line with the opposite sign.
inline constexpr auto& kFarmReversedAccounts = statements::kFarmReversed;

// The parameter kinds of the farm statements.
inline constexpr int kBlueKind = 3;
inline constexpr int kIncomeKind = 6;

enum class FarmTable { None, BlueProfitAndLoss, BalanceSheet, IncomeProfitAndLoss };

struct FarmNotice {
  enum class Kind { None, WrongAccount, TooWide, Unreadable } kind = Kind::None;
  FarmTable table = FarmTable::None;
  int line = 0;   // the parameter line (balance sheet 1-46)
  files::FileStatus status = files::status::kOk;   // Unreadable: the read's
  explicit operator bool() const { return kind != Kind::None; }
  std::string message() const;   // CP932
};

// The two forms the aggregation fills: the blue return's profit and loss and balance sheet, the
// income-and-expense statement's profit and loss; each table with its computed lines.
[[nodiscard]] std::vector<statements::StatementForm> statement_forms();

// A new record "1": the empty farm record with the cover the company master proposes for today
// (yyyymmdd), the period 01/01-12/31.
DKA170::Rec new_farm_statement(const DJM::Rec& company, std::int32_t today);

// The three parameter tables into the record.  A line absent from the parameters keeps what it
// holds; a line whose slot 1 names an account the company lacks, or whose sum its field cannot
// hold, or that could not be read, stops the fill with nothing of it stored.
[[nodiscard]] FarmNotice fill_farm_lines(DKA170::Rec& ka, files::KeyedFile& skp, const statements::AccountLookup& account);

// The computed lines of both profit and losses and the balance sheet's row 22 and totals.
[[nodiscard]] FarmNotice compute_farm_lines(DKA170::Rec& ka);

FarmBlueLines farm_blue_lines(const DKA170::Rec& ka);
FarmIncomeLines farm_income_lines(const DKA170::Rec& ka);

}  // namespace hrb::hrb170
