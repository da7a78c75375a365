// A composition ratio: an amount as a percentage of a base, in tenths of a percent.
//
//   std::int64_t r = books::ratio_tenths(row_balance, net_sales);   // 1 of 3 -> 333 (33.3 %)
//
// The base counts without its sign; the result takes the amount's sign, rounded half away from
// zero to one decimal (0.05 % -> 0.1 %), and is 0 for a zero base.  A ratio that a field cannot
// show (1000 % or more) is returned as it is: clamping is the caller's.
#pragma once

#include <cstdint>
#include <string>

namespace hrb::books {

std::int64_t ratio_tenths(std::int64_t amount, std::int64_t base);

// A quotient as a percentage in tenths: dividend × 100 ÷ divisor, rounded half away from zero,
// negative when exactly one of the two is, 0 for a zero divisor (a change against an earlier
// year's loss, a share of a negative base).
std::int64_t quotient_tenths(std::int64_t dividend, std::int64_t divisor);

// Tenths of a percent as the screens show them, whole: "0.0", "-6.3", "1234.5".
std::string ratio_text(std::int64_t tenths);

}  // namespace hrb::books
