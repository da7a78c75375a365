// The hand-over file of the special-deduction limit, as the general hub's pages and prints name
// it (the file is every hub's: statements/common/deduction_limit.h).
#pragma once

#include "statements/common/deduction_limit.h"
#include "statements/common/deduction_page.h"

namespace hrb::hrb150 {

using statements::deduction_limit_in_use;
using statements::deduction_limit_units;
using statements::HRB150EX;
using statements::kDeductionLimitId;
using statements::kDeductionLimitUnit;
using statements::read_deduction_limit;
using statements::write_deduction_limit;

// The limit proposed while none has been saved for the company (deduction_limit_in_use):
using statements::kProposedDeductionLimit;

}  // namespace hrb::hrb150
