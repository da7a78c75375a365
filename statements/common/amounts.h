// Amounts stored into the statement records: a field keeps an amount only when it has the digits
// for all of it.  Storing the low digits of a wider sum would print a plainly wrong figure, so the
// store refuses it and the caller names the line instead.
#pragma once

#include <cstdint>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"

namespace hrb::statements {

// The largest whole amount of a field of `digits` digits (9: 999,999,999).
constexpr std::int64_t field_limit(int digits) { return all_nines(digits); }

constexpr bool fits_field(std::int64_t amount, int digits) { return fits_digits(amount, digits); }

// Stores `amount` into the whole-yen amount field `f`; false, with the record unchanged, when
// the field cannot hold it.
template <class L>
[[nodiscard]] bool store_amount(files::Record<L>& r, const files::Packed& f, std::int64_t amount) {
  if (!fits_field(amount, f.digits)) return false;
  r.set(f, amount);
  return true;
}

}  // namespace hrb::statements
