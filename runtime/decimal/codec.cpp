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

constexpr std::uint64_t kPow10[19] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                      100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                                      1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
                                      1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
                                      1000000000000000000ULL};

// A zoned field's digits as an unsigned magnitude and its sign.  Up to 18 digits the sum cannot
// pass 10^18, so no digit needs the modulo; longer fields keep their low-order 18 digits.
struct Digits { std::uint64_t v; bool neg; };

Digits zoned_digits(const char* p, int digits) {
  std::uint64_t v = 0;
  if (digits <= 18) {
    for (int i = 0; i < digits; ++i) v = v * 10 + digit_of(static_cast<unsigned char>(p[i]) & 0x0F);
  } else {
    for (int i = 0; i < digits; ++i) v = (v * 10 + digit_of(static_cast<unsigned char>(p[i]) & 0x0F)) % kKeep;
  }
  return {v, digits > 0 && (static_cast<unsigned char>(p[digits - 1]) & 0xF0) == 0x50};
}

// The two digits of a packed byte as a number 0-99 (a nibble that is no digit reads as 0): the
// account totals decode thousands of fields each time a report is shown.
struct PairTable {
  std::uint8_t v[256];
  constexpr PairTable() : v() {
    for (unsigned b = 0; b < 256; ++b) v[b] = static_cast<std::uint8_t>(digit_of(b >> 4) * 10 + digit_of(b & 0x0F));
  }
};
constexpr PairTable kPairs;

// A packed field's digits, two a byte.  The pad nibble of an even digit count is skipped; up to
// 18 digits whole bytes are taken without the modulo.
Digits packed_digits(const char* p, int digits) {
  const int bytes = packed_bytes(digits);
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  std::uint64_t v = 0;
  if (digits <= 0) {
  } else if (digits <= 18) {
    int i = 0;
    if (digits % 2 == 0) v = digit_of(b[i++] & 0x0F);   // the first byte's high nibble is padding
    for (; i < bytes - 1; ++i) v = v * 100 + kPairs.v[b[i]];
    v = v * 10 + digit_of(b[bytes - 1] >> 4);
  } else {
    const int nibbles = 2 * bytes - 1;
    for (int k = nibbles - digits; k < nibbles; ++k)
      v = (v * 10 + digit_of(k % 2 == 0 ? b[k / 2] >> 4 : b[k / 2] & 0x0F)) % kKeep;
  }
  const unsigned sign = b[bytes - 1] & 0x0F;
  return {v, sign == 0x0D || sign == 0x0B};
}

Decimal as_decimal(Digits d, int scale) {
  const auto s = static_cast<std::int64_t>(d.v);
  return Decimal::from_scaled(d.neg ? -s : s, scale);
}

// The integer part as Decimal::to_int gives it: the decimals dropped toward zero, at most 14
// integer digits (a Decimal's) kept.
std::int64_t as_int(Digits d, int scale) {
  if (scale < 0 || scale > 18) return 0;
  // Most fields are whole numbers of fewer than 15 digits: neither division is needed then (each
  // costs more than decoding the digits).
  std::uint64_t v = d.v;
  if (scale != 0) v /= kPow10[scale];
  if (v >= kPow10[14]) v %= kPow10[14];
  const auto m = static_cast<std::int64_t>(v);
  return d.neg ? -m : m;
}

}  // namespace

Decimal zoned_get(const char* p, int digits, int scale) { return as_decimal(zoned_digits(p, digits), scale); }

std::int64_t zoned_get_int(const char* p, int digits, int scale) { return as_int(zoned_digits(p, digits), scale); }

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

Decimal packed_get(const char* p, int digits, int scale) { return as_decimal(packed_digits(p, digits), scale); }

std::int64_t packed_get_int(const char* p, int digits, int scale) { return as_int(packed_digits(p, digits), scale); }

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

bool zoned_valid(const char* p, int digits) {
  for (int i = 0; i < digits; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c == ' ') continue;
    const unsigned zone = c >> 4, digit = c & 0x0F;
    if (digit > 9) return false;
    if (zone != 3 && !(i == digits - 1 && (zone == 4 || zone == 5))) return false;
  }
  return true;
}

bool packed_valid(const char* p, int digits) {
  const int bytes = packed_bytes(digits);
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  for (int k = 0; k < 2 * bytes - 1; ++k) {
    const unsigned n = k % 2 == 0 ? b[k / 2] >> 4 : b[k / 2] & 0x0F;
    if (k == 0 && digits % 2 == 0 ? n != 0 : n > 9) return false;
  }
  return (b[bytes - 1] & 0x0F) >= 0x0A;
}

std::int16_t bin16_get(const char* p) {
  std::int16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void bin16_put(char* p, std::int16_t v) { std::memcpy(p, &v, sizeof v); }

}  // namespace hrb::codec
