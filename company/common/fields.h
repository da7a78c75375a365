// Small helpers the company screens share for reading their entry fields the way the screens
// take values: a code or flag keeps only as many low-order integer digits as its record field is
// wide, without sign or decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/form/control.h"

namespace hrb::company {

// The last `digits` integer digits of a field's value, without sign.
inline std::int64_t low_digits(const form::Control& c, int digits) {
  std::int64_t v = c.value().to_int();
  if (v < 0) v = -v;
  std::int64_t m = 1;
  for (int i = 0; i < digits; ++i) m *= 10;
  return v % m;
}
// The units digit of a field's value.
inline int unit_digit(const form::Control& c) { return static_cast<int>(low_digits(c, 1)); }
// The integer part of a field's value, sign kept.
inline std::int64_t int_value(const form::Control& c) { return c.value().to_int(); }

}  // namespace hrb::company
