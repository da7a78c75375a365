// How the farm print pages put the statement record's values into their fields: a value its
// field cannot hold is the overflow mark ('*' in every place), never its low digits; an unsigned
// field prints the magnitude.
#pragma once

#include <cstdint>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
#include "runtime/print/overflow_mark.h"
#include "statements/common/amounts.h"

namespace hrb::hrb170 {

// A whole number.
template <class P>
void put(P& r, const files::Zoned& f, std::int64_t v) {
  if (!f.sign && v < 0) v = -v;
  if (!statements::fits_field(v, f.digits)) {
    print::mark_overflow(r.data(), f);
    return;
  }
  r.set(f, v);
}

// A quantity with the decimals its field keeps (an area with its tenth, a rate with three, or
// whole units: the rest dropped toward zero).
template <class P>
void put_decimal(P& r, const files::Zoned& f, const Decimal& v) {
  std::int64_t units = v.scaled(f.scale);
  if (!f.sign && units < 0) units = -units;
  if (!statements::fits_field(units, f.digits)) {
    print::mark_overflow(r.data(), f);
    return;
  }
  r.set(f, Decimal::from_scaled(units, f.scale));
}


// The sum of rows 1..rows of a table of amounts, or of areas in tenths.
template <class R>
std::int64_t sum(const R& rec, const files::Packed& f, int rows) {
  std::int64_t total = 0;
  for (int r = 1; r <= rows; ++r) total += rec.get_int(f.at(r));
  return total;
}
template <class R>
Decimal sum_tenths(const R& rec, const files::Packed& f, int rows) {
  std::int64_t tenths = 0;
  for (int r = 1; r <= rows; ++r) tenths += rec.get(f.at(r)).scaled(1);
  return Decimal::from_scaled(tenths, 1);
}

}  // namespace hrb::hrb170
