// Whole-yen arithmetic of the consumption-tax returns: the national rates and tax-inclusion
// divisors of the four rate groups, an amount cut toward zero to whole hundreds or thousands,
// and the tax on an amount at a rate over a divisor, truncated toward zero.  Rates and divisors
// are held in hundredths (6.30 % as 630, 108.00 as 10800); products are formed exactly.
//
//   tax::cut_to(-1'234'567, 1000)        // -1'234'000
//   tax::tax_at(108'000, 630, 10800)      // 6'300: the national tax inside 108,000 at 8 %
//   tax::muldiv(1'000, 647'400, 780'000)  // 830: a x n / d, exact product, truncated
#pragma once

#include <array>
#include <cstdint>

namespace hrb::tax {

// The four rate groups 5 %, 8 %, reduced 8 % and 10 %: national rates and the divisors of books
// that carry amounts with tax (those without tax divide by 100.00).
inline constexpr std::array<std::int64_t, 4> kNationalRate{400, 630, 624, 780};
inline constexpr std::array<std::int64_t, 4> kInclusiveDivisor{10500, 10800, 10800, 11000};
inline constexpr std::int64_t kExclusiveDivisor = 10000;

// a cut toward zero to a multiple of unit (100 or 1,000); a zero result is plain zero.
constexpr std::int64_t cut_to(std::int64_t a, std::int64_t unit) { return a / unit * unit; }

// trunc(a x n / d) with the product formed exactly; zero when d is zero.
constexpr std::int64_t muldiv(std::int64_t a, std::int64_t n, std::int64_t d) {
  if (d == 0) return 0;
  std::int64_t p = 0;
  if (!__builtin_mul_overflow(a, n, &p)) return p / d;   // the common case, without 128-bit division
  return static_cast<std::int64_t>(static_cast<__int128>(a) * n / d);
}

// The tax on amount a at national rate `rate` over divisor `divisor`, both in hundredths:
// trunc(a x rate / divisor), a negative amount giving the negative of the positive one's tax.
constexpr std::int64_t tax_at(std::int64_t a, std::int64_t rate, std::int64_t divisor) {
  return muldiv(a, rate, divisor);
}

}  // namespace hrb::tax
