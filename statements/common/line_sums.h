// The sum of one aggregation parameter line over the account master: the accounts of its thirty
// slots, each by its balance side, at the start of the year and after periods 1 to 14, with the
// movements by month for the monthly sales and purchases table.  Each hub names the accounts
// whose closing balance enters a line reversed: its list is below, with every hub's, so that one
// test checks the shipped charts and parameters against all of them.
//
//   const LineSums s = line_sums(parameter_line, accounts, kFarmReversed);
//   if (s.first_account_missing) (tell it, store nothing)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "common/records/dkm.h"
#include "common/records/skp.h"

namespace hrb::statements {

struct LineSums {
  bool first_account_missing = false;   // slot 1 names an account the company lacks
  std::int64_t opening = 0;             // the accounts' opening balances, by side
  std::int64_t closing = 0;             // their balances after period 14, reversed where due
  // `closing` by month, rows 1-12 (index 0 is row 1): period n's movements in row n, periods 13
  // and 14 in row 12, the opening balances in row 1 (brought into the year before its first
  // month), each as the line counts it (a reversed account's with the opposite sign); so the rows
  // always add up to the line, and a table of months that says the line loses nothing of it.
  std::array<std::int64_t, 12> months{};
};

// The main accounts whose closing balance enters a line with the opposite sign, by hub: 事業主貸
// (kept on the credit side, debited through the year, shown among the assets) and the closing
// inventories (kept on the debit side like the opening ones, credited at the year end, shown as
// amounts the statement subtracts).  The general chart's 608 is 他勘定振替高, which lowers its
// purchases line as it stands; the farm chart's 608 is 期末棚卸高（その他）, a closing inventory.
inline constexpr int kGeneralReversed[] = {412, 609, 909, 942};
inline constexpr int kFarmReversed[] = {412, 608, 609};
inline constexpr int kRealEstateReversed[] = {412, 609};

// One account's balance by its balance side (a debit-side account debits less credits, any other
// credits less debits), unreversed: at the start of the year, after period 14 (periods 15-20 are
// not the year's), and the movements of rows 1-12.
struct AccountSums {
  std::int64_t opening = 0, closing = 0;
  std::array<std::int64_t, 12> months{};
};
[[nodiscard]] AccountSums account_sums(const DKM::Rec& km);

// The main account of a code (the code followed by "000"), or null when the company lacks it.
using AccountLookup = std::function<const DKM::Rec*(int main_code)>;

// Sums the line `p`.  A slot 1 of 000 makes the line zero, whatever the other slots hold; a
// missing account adds nothing, in any slot.  A missing slot-1 account is marked: the parameters
// name an account that is not there, and the fill stops on it (line_fill.h), nothing of the line
// taken.  The
// closing balances of the `reversed` main accounts enter with the opposite sign, and so do their
// months; their opening sums keep their own.
[[nodiscard]] LineSums line_sums(const SKP::Rec& p, const AccountLookup& account, std::span<const int> reversed);

}  // namespace hrb::statements
