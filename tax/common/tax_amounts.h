// Whole-yen arithmetic of the consumption-tax returns: the national rates and tax-inclusion
// divisors of the four rate groups, an amount cut toward zero to whole hundreds or thousands,
// and the tax on an amount at a rate over a divisor, truncated toward zero.  Rates and divisors
// are held in hundredths (6.30 % as 630, 108.00 as 10800); products are formed exactly.
//
//   tax::cut_to(-1'234'567, 1000)        // -1'234'000
//   tax::tax_at(108'000, 630, 10800)      // 6'300: the national tax inside 108,000 at 8 %
//   tax::muldiv(1'000, 647'400, 780'000)  // 830: a x n / d, exact product, truncated
//   tax::local_tax(1'000, 6'300, 0)       // 250 + 1'700: the local shares of net tax by rate
//   tax::prorated(50'000'000, 7)          // 29'166'000: a bound for a seven-month period
#pragma once

#include <array>
#include <cstdint>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"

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

// The local consumption tax on national tax amounts, each share truncated on its own: 25/100 of
// the 4 % rate's, 17/63 of the 6.3 % rate's, 22/78 of the 6.24 % and 7.8 % rates' together.
constexpr std::int64_t local_tax(std::int64_t at4, std::int64_t at63, std::int64_t newer) {
  return muldiv(at4, 25, 100) + muldiv(at63, 17, 63) + muldiv(newer, 22, 78);
}

// A sales bound of appended table 3 for a period of `months` months: amount x months / 12, cut
// toward zero to 1,000.
constexpr std::int64_t prorated(std::int64_t amount, std::int64_t months) {
  return cut_to(muldiv(amount, months, 12), 1000);
}

// An amount that fits a signed 11-digit field.
inline constexpr std::int64_t kMax11 = 99'999'999'999;
constexpr bool fits11(std::int64_t v) { return v >= -kMax11 && v <= kMax11; }

// The raw digits of packed field f of a record: whole yen, or hundredths of a rate or divisor.
inline std::int64_t packed_raw(const char* rec, const files::Packed& f) {
  return codec::packed_get_whole(rec + f.off, static_cast<int>(f.digits));
}

// Amounts a[0..N) into the 11-digit occurrences `first`, first + 1, ... of packed field f.
template <std::size_t N>
void put_packed11(char* rec, const files::Packed& f, const std::array<std::int64_t, N>& a, int first = 1) {
  char* at = rec + f.at(first).off;
  (void)f.at(first + static_cast<int>(N) - 1);   // the last occurrence is one of the field's
  for (std::size_t i = 0; i < N; ++i) codec::packed_put_int(at + i * f.stride, 11, true, a[i]);
}

}  // namespace hrb::tax
