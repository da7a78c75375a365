// Byte images of the numeric record fields.  Readers never fail: a byte that is not a digit
// reads as 0 (a blank field is zero), so a damaged record shows odd numbers rather than stopping
// the program.

#include <cstring>

#include "runtime/decimal/decimal.h"

namespace hrb::codec {
namespace {

// A field's digits (at most 18 are kept: the low-order ones) as an unsigned magnitude.
std::uint64_t magnitude(Decimal v, int digits, int scale, bool is_signed) {
  const Decimal kept = v.fit(digits - scale, scale, is_signed);
  const std::int64_t s = kept.scaled(scale);
  return s < 0 ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
}

constexpr int digit_of(unsigned nibble) { return nibble <= 9 ? static_cast<int>(nibble) : 0; }

constexpr std::uint64_t kKeep = 1000000000000000000ULL;   // 10^18

}  // namespace

Decimal zoned_get(const char* p, int digits, int scale) {
  std::uint64_t v = 0;
  for (int i = 0; i < digits; ++i) v = (v * 10 + digit_of(static_cast<unsigned char>(p[i]) & 0x0F)) % kKeep;
  const bool neg = digits > 0 && (static_cast<unsigned char>(p[digits - 1]) & 0xF0) == 0x50;
  const auto s = static_cast<std::int64_t>(v);
  return Decimal::from_scaled(neg ? -s : s, scale);
}

void zoned_put(char* p, int digits, int scale, bool is_signed, Decimal v) {
  std::uint64_t m = magnitude(v, digits, scale, is_signed);
  const bool neg = is_signed && m != 0 && v.is_negative();
  for (int i = digits - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  if (is_signed && digits > 0) {
    const auto last = static_cast<unsigned char>(p[digits - 1]) & 0x0F;
    p[digits - 1] = static_cast<char>((neg ? 0x50 : 0x40) | last);
  }
}

Decimal packed_get(const char* p, int digits, int scale) {
  const int bytes = packed_bytes(digits);
  const int nibbles = 2 * bytes - 1;      // digit nibbles; with an even digit count the first is padding
  std::uint64_t v = 0;
  for (int k = nibbles - digits; k < nibbles; ++k) {
    const auto b = static_cast<unsigned char>(p[k / 2]);
    v = (v * 10 + digit_of(k % 2 == 0 ? b >> 4 : b & 0x0F)) % kKeep;
  }
  const unsigned sign = static_cast<unsigned char>(p[bytes - 1]) & 0x0F;
  const auto s = static_cast<std::int64_t>(v);
  return Decimal::from_scaled(sign == 0x0D || sign == 0x0B ? -s : s, scale);
}

void packed_put(char* p, int digits, int scale, bool is_signed, Decimal v) {
  const int bytes = packed_bytes(digits);
  std::uint64_t m = magnitude(v, digits, scale, is_signed);
  const bool neg = is_signed && m != 0 && v.is_negative();
  std::memset(p, 0, static_cast<std::size_t>(bytes));
  unsigned sign = !is_signed ? 0x0F : neg ? 0x0D : 0x0C;
  p[bytes - 1] = static_cast<char>(sign);
  // Digit nibbles from the right: the high nibble of the last byte, then both nibbles of each
  // byte before it.
  for (int k = 2 * bytes - 2; k >= 0 && m != 0; --k) {
    const unsigned d = static_cast<unsigned>(m % 10);
    m /= 10;
    auto& b = reinterpret_cast<unsigned char&>(p[k / 2]);
    b = static_cast<unsigned char>(k % 2 == 0 ? (b | d << 4) : (b | d));
  }
}

std::int16_t bin16_get(const char* p) {
  std::int16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void bin16_put(char* p, std::int16_t v) { std::memcpy(p, &v, sizeof v); }

}  // namespace hrb::codec
