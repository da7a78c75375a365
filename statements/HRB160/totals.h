// The computed lines of a landlord's statements: the totals of the blue-return profit and loss
// and of the income-and-expense profit and loss, 23 lines each.  One function per statement,
// over its amounts in whole yen, for the aggregation on the statement record and for a page on
// its screen values alike.
//
// Each function fills the computed lines in place, in the order of their formulas (sums formed
// without a cut), and returns the first computed line whose amount its 9-digit field cannot
// hold (0 when all fit): the caller then stores nothing and names that line.
#pragma once

#include <array>
#include <cstdint>

namespace hrb::hrb160 {

// Lines numbered from 1, as the aggregation parameters number them; element 0 is not used.
using Lines = std::array<std::int64_t, 24>;

// The lines each function computes, in the order of its formulas.
inline constexpr int kBlueComputedLines[] = {4, 18, 19, 21, 23};
inline constexpr int kIncomeComputedLines[] = {5, 6, 18, 19, 20, 23};

// The blue-return line the balance sheet's liabilities row 22 follows at the end of the year:
// the income before the special deduction.
inline constexpr int kIncomeBeforeDeductionLine = 21;

// 4 = 1 + 2 + 3 (the income); 18 = 5 + ... + 17 (the expenses); 19 = 4 - 18; 21 = 19 - 20
// (less the family employee); 23 = 21 - 22 (less the special deduction).
[[nodiscard]] int blue_pl_totals(Lines& l);

// 5 = 2 + 3 + 4 (the other income); 6 = 1 + 5; 18 = 12 + ... + 17 (the other expenses);
// 19 = 7 + ... + 11 + 18 (the expenses); 20 = 6 - 19; 23 = 20 - 21 (less the family-employee
// deduction; line 22, the interest on debt for land, is shown, not subtracted).
[[nodiscard]] int ie_pl_totals(Lines& l);

}  // namespace hrb::hrb160
