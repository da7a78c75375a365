// Small helpers the company screens share for reading their entry fields the way the screens
// take values: a code or flag keeps only as many low-order integer digits as its record field is
// wide, without sign or decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/form/control.h"

namespace hrb::company {

// The last `digits` integer digits of a field's value, without sign (low_digits of a Decimal).
using hrb::low_digits;
inline std::int64_t low_digits(const form::Control& c, int digits) { return low_digits(c.value(), digits); }
// The units digit of a field's value.
inline int unit_digit(const form::Control& c) { return static_cast<int>(low_digits(c, 1)); }
// The integer part of a field's value, sign kept.
inline std::int64_t int_value(const form::Control& c) { return c.value().to_int(); }

}  // namespace hrb::company
