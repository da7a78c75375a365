// The sum of one aggregation parameter line over the account master: the accounts of its thirty
// slots, each by its balance side, at the start of the year and after periods 1 to 14, with the
// movements by month for the monthly sales and purchases table.  Each hub names the accounts
// whose closing balance enters a line reversed (the general: 412, 609, 909, 942; the farm: 609,
// 412).
//
//   constexpr int kReversed[] = {412, 609};
//   const LineSums s = line_sums(parameter_line, accounts, kReversed);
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
  bool first_account_missing = false;   // slot 1 names an account the company lacks: no sums
  std::int64_t opening = 0;             // the accounts' opening balances, by side
  std::int64_t closing = 0;             // their balances after period 14, reversed where due
  // Movements of rows 1-12 (index 0 is row 1): period n in row n, periods 13 and 14 in row 12.
  std::array<std::int64_t, 12> months{};
};

// The main account of a code (the code followed by "000"), or null when the company lacks it.
using AccountLookup = std::function<const DKM::Rec*(int main_code)>;

// Sums the line `p`.  A slot 1 of 000 makes the line zero, whatever the other slots hold; a
// missing account in slots 2-30 adds nothing.  A missing slot-1 account is told (and nothing is
// summed): the parameters name an account that is not there.  The closing balances of the
// `reversed` main accounts enter with the opposite sign; their opening sums and monthly
// movements keep their own.
[[nodiscard]] LineSums line_sums(const SKP::Rec& p, const AccountLookup& account, std::span<const int> reversed);

}  // namespace hrb::statements
