#include "runtime/decimal/decimal.h"

#include <array>

namespace hrb {
namespace {

constexpr std::array<std::int64_t, 19> kPow10 = [] {
  std::array<std::int64_t, 19> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// 10^18: a value of 14 integer and 4 decimal digits is below it in raw units.
constexpr std::int64_t kRawLimit = kPow10[18];

// Keeps the low-order 18 digits of a raw value (the 14 integer and 4 decimal digits a Decimal
// holds), as a MOVE into the largest field does.
std::int64_t wrap_raw(__int128 v) { return static_cast<std::int64_t>(v % kRawLimit); }

}  // namespace

Decimal Decimal::from_scaled(std::int64_t value, int scale) {
  if (scale <= kScaleDigits) {
    const int up = kScaleDigits - scale;
    if (up > 18) return Decimal{};
    return from_raw(wrap_raw(static_cast<__int128>(value) * kPow10[up]));
  }
  const int down = scale - kScaleDigits;
  if (down > 18) return Decimal{};
  return from_raw(value / kPow10[down]);
}

std::optional<Decimal> Decimal::parse(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  if (i == n) return std::nullopt;
  bool neg = false;
  if (s[i] == '-' || s[i] == '+') { neg = s[i] == '-'; ++i; }
  std::int64_t ip = 0, fp = 0;
  int int_digits = 0, frac_digits = 0, digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      if (!point) {
        if (ip == 0 && c == '0') continue;   // leading zeros do not count against the 14 digits
        if (++int_digits > 18 - kScaleDigits) return std::nullopt;
        ip = ip * 10 + (c - '0');
      } else if (frac_digits < kScaleDigits) {
        fp = fp * 10 + (c - '0');
        ++frac_digits;
      }
    } else if (c == ',' && !point) {
      continue;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  std::int64_t raw = ip * kScale + fp * kPow10[kScaleDigits - frac_digits];
  return from_raw(neg ? -raw : raw);
}

std::int64_t Decimal::scaled(int scale) const {
  if (scale >= kScaleDigits) {
    const int up = scale - kScaleDigits;
    return up > 18 ? 0 : static_cast<std::int64_t>(static_cast<__int128>(raw_) * kPow10[up]);
  }
  const int down = kScaleDigits - scale;
  return down > 18 ? 0 : raw_ / kPow10[down];
}

Decimal Decimal::truncate(int decimals) const {
  if (decimals >= kScaleDigits) return *this;
  const int drop = kScaleDigits - decimals;
  if (drop > 18) return Decimal{};
  return from_raw(raw_ - raw_ % kPow10[drop]);
}

Decimal Decimal::round(int decimals) const {
  if (decimals >= kScaleDigits) return *this;
  const int drop = kScaleDigits - decimals;
  if (drop > 18) return Decimal{};
  const std::int64_t unit = kPow10[drop];
  const std::int64_t rest = raw_ % unit;
  std::int64_t r = raw_ - rest;
  if (rest >= unit / 2) r += unit;
  else if (rest <= -(unit / 2)) r -= unit;
  return from_raw(wrap_raw(r));
}

Decimal Decimal::fit(int int_digits, int decimals, bool is_signed) const {
  if (int_digits < 0) int_digits = 0;
  if (int_digits > 18 - kScaleDigits) int_digits = 18 - kScaleDigits;
  std::int64_t r = truncate(decimals).raw_ % kPow10[int_digits + kScaleDigits];
  if (!is_signed && r < 0) r = -r;
  return from_raw(r);
}

std::int64_t low_digits(Decimal v, int digits) {
  const std::int64_t i = v.to_int();
  return (i < 0 ? -i : i) % kPow10[digits < 0 ? 0 : digits > 18 ? 18 : digits];
}

std::int64_t signed_low_digits(std::int64_t amount, int digits) {
  return amount % kPow10[digits < 0 ? 0 : digits > 18 ? 18 : digits];
}

Decimal operator*(Decimal a, Decimal b) {
  const __int128 p = static_cast<__int128>(a.raw_) * b.raw_ / Decimal::kScale;
  return Decimal::from_raw(wrap_raw(p));
}

Decimal operator/(Decimal a, Decimal b) {
  // A division by zero has no result; it gives zero rather than stopping the program.
  if (b.raw_ == 0) return Decimal{};
  const __int128 q = static_cast<__int128>(a.raw_) * Decimal::kScale / b.raw_;
  return Decimal::from_raw(wrap_raw(q));
}

std::string Decimal::str() const {
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  std::uint64_t v = raw_ < 0 ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  std::uint64_t ip = v / kScale, fp = v % kScale;
  if (fp != 0) {
    int nd = kScaleDigits;
    while (fp % 10 == 0) { fp /= 10; --nd; }
    for (int k = 0; k < nd; ++k) { *--p = static_cast<char>('0' + fp % 10); fp /= 10; }
    *--p = '.';
  }
  do { *--p = static_cast<char>('0' + ip % 10); ip /= 10; } while (ip != 0);
  if (raw_ < 0) *--p = '-';
  return std::string(p, end);
}

}  // namespace hrb
