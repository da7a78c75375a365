// The hand-over file of the special-deduction limit, as the general hub's pages and prints name
// it (the file is every hub's: statements/common/deduction_limit.h).
#pragma once

#include "statements/common/deduction_limit.h"

namespace hrb::hrb150 {

using statements::deduction_limit_units;
using statements::HRB150EX;
using statements::kDeductionLimitId;
using statements::kDeductionLimitUnit;
using statements::read_deduction_limit;
using statements::write_deduction_limit;

// The limit proposed while none has been saved for the company: the one that applies to a
// return filed on paper with the balance sheet attached.  The special deduction page shows it
// for typing over and the page-2 print prints it, so a page never opened prints the limit it
// would have proposed:
//   std::int64_t in_use = read_deduction_limit(path).value_or(kProposedDeductionLimit);
inline constexpr std::int64_t kProposedDeductionLimit = 550'000;

}  // namespace hrb::hrb150
