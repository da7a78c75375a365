// The rules of the pages of page 2 of the blue return and of its cover that hold without a
// screen: the bad-debt allowance limit, the special deduction's rows ④ to ⑨ and its limit, and
// the particulars the cover proposes from the company master.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/djm.h"
#include "statements/common/allowance_limit.h"
#include "statements/common/cover.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/deduction_page.h"

namespace hrb::hrb150 {

// The allowance limit of the receivables covered: 5.5 % of them in whole yen, the fraction
// dropped as the form's rule says (so the limit never passes 5.5 %); a total of 0 or below gives
// 0 (statements/common/allowance_limit.h).  Nothing caps the provision by it.
inline constexpr statements::LimitRounding kAllowanceRounding = statements::LimitRounding::DropFraction;

// The limit without the balance sheet attached (statements/common/deduction_page.h).
using statements::kDeductionWithoutBalanceSheet;
// A limit typed on the special deduction page: 0 to 990,000 yen in whole ten thousands
// (statements/common/deduction_limit.h).
using statements::kMaxDeductionLimit;
using statements::valid_deduction_limit;

// Rows ⑥ to ⑨ of the special deduction (statements/common/deduction_page.h).
using statements::deduction_first;
using statements::deduction_second;

// The cover particulars the company master proposes (statements/common/cover.h).
using statements::cover_proposal;
using statements::CoverProposal;

}  // namespace hrb::hrb150
