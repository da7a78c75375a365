// The closing year's profit of the new fiscal year screen, twice: from the balance-sheet accounts
// (main accounts below 500: debit-side balances less credit-side balances) and from the
// profit-and-loss accounts (from 501000 on: credit-side balances less debit-side balances).  Only
// main accounts count; a balance is the opening pair and periods 1 to 14 on the account's own
// side (side 0 debit, any other digit credit); every sum keeps its low 11 digits.
#pragma once

#include <cstdint>
#include <optional>

#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::company {

// The closing balance on the account's own side: opening plus periods 1 to 14.
std::int64_t own_balance(const DKM::Rec& km);
// True for a debit-side account (KM-TSSW 0).
bool debit_side(const DKM::Rec& km);

struct Profits {
  std::optional<std::int64_t> bs;   // none: the balance-sheet pass did not reach its end
  std::optional<std::int64_t> pl;   // none: no account from 501000 on could be positioned
  files::FileStatus failed = files::status::kOk;   // a read of the master that failed: neither is known
};
// Reads the account master in code order (it must be open for reading).
Profits closing_profits(files::KeyedFile& km);

// The fixed accounts of the appropriation.
inline constexpr std::int64_t kCarriedIndividual = 407000, kCarriedCorporation = 414000;
inline constexpr std::int64_t kDrawings = 412000, kBorrowings = 413000;

// What the appropriation lines are made from: the two profits and the balances of the owner's
// drawings and borrowings (none: the account is not in the master).  The screen shows them and
// fills its lines from them; the year update reads them again under its hold of the company and
// refuses when they are no longer the same (another program changed the company meanwhile).
struct LineFigures {
  std::optional<std::int64_t> bs, pl, drawings, borrowings;
  files::FileStatus failed = files::status::kOk;   // a read of the master that failed: none is known
  bool same_as(const LineFigures& o) const {
    return bs == o.bs && pl == o.pl && drawings == o.drawings && borrowings == o.borrowings;
  }
};
// Reads the account master (open for reading) as closing_profits does, then the two owner's
// accounts by their codes.
LineFigures line_figures(files::KeyedFile& km);

}  // namespace hrb::company
