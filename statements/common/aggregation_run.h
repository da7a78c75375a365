// The account aggregation run every statements hub makes on F2 (科目集計): after the question,
// opens the statement data (made on first use; a record of another kind or a file of another
// layout replaced only after the kind question), lets the hub's steps fill record "1" from the
// parameters, the account master and the fixed-asset register, and stores it.  A new record is
// the hub's own builder's (its cover from the company master); a record kept keeps every part
// the steps do not fill, but for a record the new year carried from the closing year, whose cover
// then names this year as a new one's does (its year and preparation date), the closing year's
// copy kept beside it (closing_year.h), and whose lines (both profit and losses and the balance
// sheet) the steps do not fill hold only what was made this year's since the new year: every line
// still the closing year's (a page's transfer, a line typed) is blank before the steps fill the
// lines from this year's books, and every line is this year's after them.
//
//   run_aggregation<DKA>(hub, {.kind = DKA::kGeneral, .fresh = new_statement,
//                              .steps = [](DKA::Rec& rec, Hub& hub, MainAccounts& accounts) {
//                                return first notice (CP932), empty when every step went through; }});
//
// A parameter file that is missing is told as such; one that cannot be opened or read (read through
// first) by its name and status, before anything is filled.
// 完了 is said only once record "1" is stored; a notice, a refused store or No to the kind
// question stores nothing (No closes the hub: the record is another program's), and the
// statement data is closed on every ending, so the next run opens it afresh.  Before 完了 the run
// tells what leaves the stored statements apart from the books (unplaced.h): each account with a
// balance that a form of the hub leaves off its lines, and a balance sheet whose sides differ.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "statements/common/closing_year.h"
#include "statements/common/hub.h"
#include "statements/common/line_sums.h"
#include "statements/common/unplaced.h"

namespace hrb::statements {

// The main accounts of the account master by code, read once in key order for one run.
class MainAccounts {
 public:
  explicit MainAccounts(files::KeyedFile& km) : km_(km) {}
  const DKM::Rec* operator()(int code);
  AccountLookup lookup() {
    return [this](int code) { return (*this)(code); };
  }
  // Every main account, in code order.
  std::span<const DKM::Rec> all();
  // The read of the master that failed as the accounts were loaded ("00" when none did): the
  // accounts are then not all of them, and nothing may be summed over them.
  files::FileStatus failure();

 private:
  void load();
  files::KeyedFile& km_;
  bool loaded_ = false;
  files::FileStatus failure_;
  std::vector<DKM::Rec> accounts_;
  std::unordered_map<int, std::size_t> index_;
};

// The question asked when the register holds more assets than the schedule has rows: true for
// Yes (the schedule left empty).
bool ask_schedule_full(Hub& hub);

// The run over the record area `rec` of layout `decl` (see the template below).
struct AggregationRun {
  const files::FileDecl& decl;
  int kind;
  std::function<void(std::span<char>)> fresh;                  // a new record "1", cover filled
  std::function<std::string(Hub&, MainAccounts&)> steps;       // the first notice, or empty
  // After a store: the boxes (CP932) that tell where the statements stay apart from the books.
  std::function<std::vector<std::string>(Hub&, MainAccounts&)> warnings;
  // The statement's lines (statement_lines): both profit and losses and the balance sheet.
  std::span<const files::FieldInfo> lines;
};
void run_aggregation(Hub& hub, std::span<char> rec, const AggregationRun& run);

// A hub's aggregation over its record layout L.
template <class L>
struct Aggregation {
  int kind = 0;
  // A new record "1": the layout's empty record with the cover the company master proposes.
  std::function<void(typename L::Rec&, const DJM::Rec& company)> fresh;
  // Fills the record; the first notice (CP932) stops the run with nothing stored.
  std::function<std::string(typename L::Rec&, Hub&, MainAccounts&)> steps;
  // The hub's forms as the steps fill them, for the accounts a form leaves off.
  std::function<std::vector<StatementForm>(Hub&)> forms;
};

// The boxes of the accounts that a form of `forms` leaves off, then of a balance sheet whose sides
// differ (unplaced.h).
std::vector<std::string> statement_warnings(Hub& hub, MainAccounts& accounts, std::span<const StatementForm> forms,
                                            const BalanceSheet& b);

template <class L>
void run_aggregation(Hub& hub, const Aggregation<L>& a) {
  typename L::Rec rec;
  static constexpr auto kLines = statement_lines<L>();
  run_aggregation(hub, rec.bytes(),
                  {L::decl(), a.kind,
                   [&](std::span<char> r) {
                     typename L::Rec fresh;
                     a.fresh(fresh, hub.company_record());
                     std::copy(fresh.view().begin(), fresh.view().end(), r.begin());
                   },
                   [&](Hub& h, MainAccounts& accounts) { return a.steps(rec, h, accounts); },
                   [&](Hub& h, MainAccounts& accounts) {
                     return statement_warnings(h, accounts, a.forms(h), balance_sheet(rec));
                   },
                   kLines});
}

}  // namespace hrb::statements
