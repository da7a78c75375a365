// The sum of one aggregation parameter line over the account master, with the general
// statements' reversed accounts (the rule itself is every hub's: statements/common/line_sums.h).
#pragma once

#include "statements/common/line_sums.h"

namespace hrb::hrb150 {

// The main accounts whose balance enters a line with the opposite sign (事業主貸 and the
// closing stocks), and so do their months; their opening sums keep their own sign.
inline constexpr auto& kReversedAccounts = statements::kGeneralReversed;

using statements::AccountLookup;
using statements::LineSums;

[[nodiscard]] inline LineSums line_sums(const SKP::Rec& p, const AccountLookup& account) {
  return statements::line_sums(p, account, kReversedAccounts);
}

}  // namespace hrb::hrb150
