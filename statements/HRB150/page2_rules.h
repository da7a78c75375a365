// The rules of the pages of page 2 of the blue return and of its cover that hold without a
// screen: the bad-debt allowance limit, the special deduction's rows ④ to ⑨ and its limit, and
// the particulars the cover proposes from the company master.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/djm.h"
#include "statements/common/deduction_limit.h"

namespace hrb::hrb150 {

// The allowance limit of the receivables covered: 5.5 % of them in whole yen, halves rounded
// away from zero (a negative total gives a negative limit); nothing caps the provision by it.
[[nodiscard]] std::int64_t allowance_limit(std::int64_t receivables);

// The limit without the balance sheet attached.
inline constexpr std::int64_t kDeductionWithoutBalanceSheet = 100'000;
// A limit typed on the special deduction page: 0 to 990,000 yen in whole ten thousands
// (statements/common/deduction_limit.h).
using statements::kMaxDeductionLimit;
using statements::valid_deduction_limit;

// Row ⑥ (or ⑧): the lesser of the limit and the real-estate income ④; a loss counts as 0.
[[nodiscard]] std::int64_t deduction_first(std::int64_t real_estate_income, std::int64_t limit);
// Row ⑦ (or ⑨): the lesser of the business income ⑤ and what the limit leaves after ⑥ (or ⑧);
// a loss counts as 0 and the result is never below 0, so the deduction lies within the limit.
[[nodiscard]] std::int64_t deduction_second(std::int64_t first, std::int64_t business_income, std::int64_t limit);

// The cover particulars proposed after the statement data was created or re-initialised.
struct CoverProposal {
  std::string trade_name, name, address1, address2;   // CP932, as the company master holds them
  std::string era;                                     // the company's era name, 4 bytes
  int statement_year = 0;                              // era year of the statement, 0-99
  int prepared = 0;                                    // today as era year, month, day: YYMMDD
  int from_month = 1, from_day = 1, to_month = 12, to_day = 31;
};

// From the company master record (the empty record when it cannot be read) and today's date
// (yyyymmdd).  The statement year: digits 3 and 4 of the fiscal-year start under a calendar
// kind of 1, else its year in the company's era; both years keep their last two digits.
[[nodiscard]] CoverProposal cover_proposal(const DJM::Rec& company, std::int32_t today);

}  // namespace hrb::hrb150
