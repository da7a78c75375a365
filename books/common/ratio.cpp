/*
 * Computes percentages in tenths, in whole numbers only, and writes them as text.
 */
#include "books/common/ratio.h"

namespace hrb::books {

std::int64_t ratio_tenths(std::int64_t amount, std::int64_t base) {
  if (base == 0) return 0;
  // Widened before negating, so that the smallest 64-bit value and the product with 2000 both fit.
  const __int128 a = amount < 0 ? -static_cast<__int128>(amount) : amount;
  const __int128 b = base < 0 ? -static_cast<__int128>(base) : base;
  // |amount| × 1000 / |base|, rounded half away from zero: (2x + b) / 2b.
  const __int128 t = (a * 2000 + b) / (b * 2);
  const auto r = static_cast<std::int64_t>(t);
  return amount < 0 ? -r : r;
}

std::int64_t quotient_tenths(std::int64_t dividend, std::int64_t divisor) {
  const std::int64_t r = ratio_tenths(dividend, divisor);
  // -50 over -200 comes back as -250 and turns into 250.
  return divisor < 0 ? -r : r;
}

std::string ratio_text(std::int64_t tenths) {
  // The sign is written apart, since -5 / 10 is 0 and would lose it.
  const std::uint64_t a = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
  return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

}  // namespace hrb::books
