// Decimal numbers as fields, controls and printed forms exchange them, and the codecs of the
// record fields that hold them.
#pragma once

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

// Whether a field's bytes are a number of its kind, as writers make them (readers take any
// bytes): zoned, each byte a digit or a blank, the last one's zone 3, 4 or 5; packed, every
// digit nibble 0-9, the pad nibble of an even digit count 0, the sign nibble A-F.
bool zoned_valid(const char* p, int digits);
bool packed_valid(const char* p, int digits);

// 16-bit binary in the machine's byte order.
std::int16_t bin16_get(const char* p);
void bin16_put(char* p, std::int16_t v);

}  // namespace codec
}  // namespace hrb
