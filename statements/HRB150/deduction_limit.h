// The hand-over file of the special-deduction limit, as the general hub's pages and prints name
// it (the file is every hub's: statements/common/deduction_limit.h).
#pragma once

#include "statements/common/deduction_limit.h"
#include "statements/common/deduction_page.h"

namespace hrb::hrb150 {

using statements::deduction_limit_units;
using statements::HRB150EX;
using statements::kDeductionLimitId;
using statements::kDeductionLimitUnit;
using statements::read_deduction_limit;
using statements::write_deduction_limit;

// The limit proposed while none has been saved for the company (statements/common/
// deduction_page.h); the page-2 print prints it too, so a page never opened prints the limit it
// would have proposed:
//   std::int64_t in_use = read_deduction_limit(path).value_or(kProposedDeductionLimit);
using statements::kProposedDeductionLimit;

}  // namespace hrb::hrb150
