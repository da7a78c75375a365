// The bad-debt allowance limit (繰入限度額): 5.5 % of the year-end receivables covered, in whole
// yen.  The hubs differ only in how the fraction of a yen goes, so each names its rounding, and
// its page and its print take the limit from here with that rounding.
//
//   allowance_limit(1'000'010, LimitRounding::DropFraction)       // 55,000
//   allowance_limit(1'000'010, LimitRounding::HalfAwayFromZero)   // 55,001 (55,000.55)
#pragma once

#include <cstdint>

namespace hrb::statements {

enum class LimitRounding {
  // The fraction dropped, so the limit never passes 5.5 %; a total of 0 or less gives 0.
  DropFraction,
  // Halves rounded away from zero; a negative total gives its negative limit (-100: -6).
  HalfAwayFromZero,
};

// The rate, 55 thousandths.
inline constexpr std::int64_t kAllowanceThousandths = 55;

[[nodiscard]] constexpr std::int64_t allowance_limit(std::int64_t receivables, LimitRounding rounding) {
  const std::int64_t thousandths = receivables * kAllowanceThousandths;   // in thousandths of a yen
  if (rounding == LimitRounding::DropFraction) return receivables > 0 ? thousandths / 1000 : 0;
  return (thousandths + (thousandths >= 0 ? 500 : -500)) / 1000;
}

}  // namespace hrb::statements
