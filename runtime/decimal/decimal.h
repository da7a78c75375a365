// Decimal numbers as fields, controls and printed forms exchange them, and the codecs of the
// record fields that hold them.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hrb {

// A signed value of at most 14 integer and 4 decimal digits, held as a 64-bit integer scaled by
// 10^4.  Products and quotients go through 128 bits and are truncated toward zero, as COBOL does
// unless a rule asks to round.
class Decimal {
 public:
  static constexpr int kScaleDigits = 4;
  static constexpr std::int64_t kScale = 10000;

  constexpr Decimal() = default;
  constexpr Decimal(int v) : raw_(std::int64_t{v} * kScale) {}
  constexpr Decimal(long v) : raw_(std::int64_t{v} * kScale) {}
  constexpr Decimal(long long v) : raw_(std::int64_t{v} * kScale) {}
  static constexpr Decimal from_raw(std::int64_t raw) { Decimal d; d.raw_ = raw; return d; }
  // value / 10^scale, e.g. from_scaled(12345, 2) == 123.45; digits beyond 4 decimals are truncated.
  static Decimal from_scaled(std::int64_t value, int scale);
  // "-1234.5", "+12", "0.0001", "1,234" (commas ignored), surrounding spaces allowed; decimals
  // past the 4th are dropped.  Empty, malformed or more than 14 integer digits -> nullopt.
  static std::optional<Decimal> parse(std::string_view s);

  constexpr std::int64_t raw() const { return raw_; }
  // The integer part, truncated toward zero.
  constexpr std::int64_t to_int() const { return raw_ / kScale; }
  // value * 10^scale truncated toward zero (the digits a field with `scale` decimals stores).
  std::int64_t scaled(int scale) const;
  constexpr bool is_zero() const { return raw_ == 0; }
  constexpr bool is_negative() const { return raw_ < 0; }
  Decimal abs() const { return from_raw(raw_ < 0 ? -raw_ : raw_); }

  // Keep `decimals` decimal digits, dropping the rest toward zero / rounding half away from zero.
  Decimal truncate(int decimals) const;
  Decimal round(int decimals) const;
  // What a field of `int_digits` integer and `decimals` decimal digits keeps when this value is
  // moved into it (COBOL MOVE): the low-order integer digits, the decimals truncated.  Unsigned
  // fields drop the sign.
  Decimal fit(int int_digits, int decimals, bool is_signed = true) const;

  friend Decimal operator+(Decimal a, Decimal b) { return from_raw(a.raw_ + b.raw_); }
  friend Decimal operator-(Decimal a, Decimal b) { return from_raw(a.raw_ - b.raw_); }
  friend Decimal operator-(Decimal a) { return from_raw(-a.raw_); }
  // Truncated to 4 decimals toward zero; a result past 14 integer digits keeps its low-order
  // digits, as a MOVE into the largest field would.  A division by zero gives 0.
  friend Decimal operator*(Decimal a, Decimal b);
  friend Decimal operator/(Decimal a, Decimal b);
  Decimal& operator+=(Decimal b) { raw_ += b.raw_; return *this; }
  Decimal& operator-=(Decimal b) { raw_ -= b.raw_; return *this; }
  Decimal& operator*=(Decimal b) { return *this = *this * b; }
  Decimal& operator/=(Decimal b) { return *this = *this / b; }
  friend constexpr auto operator<=>(Decimal a, Decimal b) = default;
  friend constexpr bool operator==(Decimal a, Decimal b) = default;

  // Plain text: "-1234.5" (no trailing zero decimals, no "." for integers).
  std::string str() const;

 private:
  std::int64_t raw_ = 0;
};

// The largest whole number of `digits` digits (0 to 18): all_nines(9) == 999'999'999.  What a
// field or picture of that many digits holds at most.
constexpr std::int64_t all_nines(int digits) {
  std::int64_t v = 0;
  for (int i = 0; i < digits; ++i) v = v * 10 + 9;
  return v;
}

// Whether a whole number has at most `digits` integer digits, either sign: what a signed field of
// that many digits holds.  fits_digits(-99'999, 5) is true, fits_digits(100'000, 5) false.
constexpr bool fits_digits(std::int64_t v, int digits) { return v >= -all_nines(digits) && v <= all_nines(digits); }

// The lowest `digits` integer digits of a value, its sign and decimals dropped: what an unsigned
// whole-number field of `digits` digits keeps (a code, a flag or a date taken from an entry field).
// low_digits(Decimal(-1234), 3) == 234.
std::int64_t low_digits(Decimal v, int digits);
// The lowest `digits` digits of a whole amount, its sign kept: what a signed amount field of
// `digits` digits keeps of a sum.  signed_low_digits(-123456789012, 11) == -23456789012.
std::int64_t signed_low_digits(std::int64_t amount, int digits);

// The integer digits of an amount field: the books, the entries, the assets and the returns keep
// every amount in a signed field of eleven digits.
inline constexpr int kAmountDigits = 11;
// What an amount field keeps of a whole amount: its lowest eleven digits, the sign kept (the
// rest of a division truncated toward zero).  amount_digits(-123456789012) == -23456789012.
constexpr std::int64_t amount_digits(std::int64_t amount) { return amount % (all_nines(kAmountDigits) + 1); }

// Codecs of the numeric field kinds of records.  `scale` is the number of implied decimals.
namespace codec {

// Zoned decimal (DISPLAY): one byte per digit, the low nibble is the digit (a blank counts as 0).
// A signed field carries its sign in the zone of the last byte: 0x4n plus, 0x5n minus (a plain
// digit 0x3n reads as plus).  Writers of signed fields use 0x4n / 0x5n, unsigned fields plain digits;
// values are cut to the field's digits as a MOVE does.
Decimal zoned_get(const char* p, int digits, int scale = 0);
// The same field's integer part without a Decimal (zoned_get(...).to_int(), the fast path).
std::int64_t zoned_get_int(const char* p, int digits, int scale = 0);
void zoned_put(char* p, int digits, int scale, bool is_signed, Decimal v);

// Packed decimal (COMP-3): `digits` digits in digits/2+1 bytes, sign in the last nibble
// (C or F plus, D or B minus).  Writers use C/D for signed fields and F for unsigned ones.
constexpr int packed_bytes(int digits) { return digits / 2 + 1; }
Decimal packed_get(const char* p, int digits, int scale = 0);
std::int64_t packed_get_int(const char* p, int digits, int scale = 0);   // packed_get(...).to_int()
void packed_put(char* p, int digits, int scale, bool is_signed, Decimal v);

// Whole numbers straight to and from packed bytes, without a Decimal on the way: the fast path
// of code that moves many amounts (the tax computations write some hundreds on every run).
// packed_put_int writes the bytes packed_put writes for Decimal(v) without decimals (the
// low-order digits of a wider value, as a MOVE keeps them); packed_get_whole reads a field of up
// to 18 digits whole, as packed_get_int(p, digits) reads one of up to 14, its bytes read each on
// its own rather than one after the other.
void packed_put_int(char* p, int digits, bool is_signed, std::int64_t v);
std::int64_t packed_get_whole(const char* p, int digits);

// Whether a field's bytes are a number of its kind, as writers make them (readers take any
// bytes): zoned, each byte a digit or a blank, the last one's zone 3, 4 or 5; packed, every
// digit nibble 0-9, the pad nibble of an even digit count 0, the sign nibble A-F.
bool zoned_valid(const char* p, int digits);
bool packed_valid(const char* p, int digits);

// 16-bit binary in the machine's byte order.
std::int16_t bin16_get(const char* p);
void bin16_put(char* p, std::int16_t v);

namespace packed_detail {
// The byte of two digits 00-99, and the number 0-99 of a byte (a nibble that is no digit as 0).
inline constexpr auto kByteOf = [] {
  std::array<unsigned char, 100> t{};
  for (unsigned i = 0; i < 100; ++i) t[i] = static_cast<unsigned char>((i / 10) << 4 | i % 10);
  return t;
}();
inline constexpr auto kPairOf = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b)
    t[b] = static_cast<std::uint8_t>(((b >> 4) <= 9 ? (b >> 4) : 0) * 10 + ((b & 0x0F) <= 9 ? (b & 0x0F) : 0));
  return t;
}();
inline constexpr std::array<std::uint64_t, 10> kHundreds{1ULL, 100ULL, 10'000ULL, 1'000'000ULL, 100'000'000ULL,
                                                        10'000'000'000ULL, 1'000'000'000'000ULL,
                                                        100'000'000'000'000ULL, 10'000'000'000'000'000ULL,
                                                        1'000'000'000'000'000'000ULL};
inline constexpr std::array<std::uint64_t, 19> kTens = [] {
  std::array<std::uint64_t, 19> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();
}  // namespace packed_detail

inline void packed_put_int(char* at, int digits, bool is_signed, std::int64_t v) {
  using namespace packed_detail;
  auto* p = reinterpret_cast<unsigned char*>(at);
  const int bytes = packed_bytes(digits);
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (digits < 19 && u >= kTens[static_cast<std::size_t>(digits)]) u %= kTens[static_cast<std::size_t>(digits)];
  const unsigned sign = !is_signed ? 0x0F : v < 0 && u != 0 ? 0x0D : 0x0C;
  const std::uint64_t q = u / 10;   // the digits before the last, two to a byte
  p[bytes - 1] = static_cast<unsigned char>(((u - q * 10) << 4) | sign);
  // Each byte from q by a division of its own, so that the bytes do not wait on each other.
  for (int i = bytes - 2; i >= 0; --i) p[i] = kByteOf[q / kHundreds[static_cast<std::size_t>(bytes - 2 - i)] % 100];
  if (digits % 2 == 0) p[0] &= 0x0F;   // the pad nibble of an even digit count
}

inline std::int64_t packed_get_whole(const char* at, int digits) {
  using namespace packed_detail;
  const auto* p = reinterpret_cast<const unsigned char*>(at);
  const int bytes = packed_bytes(digits);
  // The pairs before the last byte, each scaled by its own power of 100.
  std::uint64_t v = 0;
  for (int i = 0; i < bytes - 1; ++i) {
    const unsigned b = i == 0 && digits % 2 == 0 ? p[0] & 0x0F : p[i];
    v += kPairOf[b] * kHundreds[static_cast<std::size_t>(bytes - 2 - i)];
  }
  const unsigned last = p[bytes - 1] >> 4;
  v = v * 10 + (last <= 9 ? last : 0);
  const unsigned sign = p[bytes - 1] & 0x0F;
  const auto m = static_cast<std::int64_t>(v);
  return sign == 0x0D || sign == 0x0B ? -m : m;
}

}  // namespace codec
}  // namespace hrb
