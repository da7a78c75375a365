// How the farm print pages put the statement record's values into their fields: a value its
// field cannot hold is the overflow mark ('*' in every place), never its low digits, and so is a
// negative value in an unsigned field (statements/common/print_fill.h).
#pragma once

#include <cstdint>

#include "common/records/dka170.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
#include "runtime/print/overflow_mark.h"
#include "statements/common/amounts.h"
#include "statements/common/print_depreciation.h"
#include "statements/common/print_fill.h"

namespace hrb::hrb170 {

// A whole number, a quantity with its decimals (statements/common/print_fill.h).
using statements::put;
using statements::put_decimal;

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

// The depreciation rows of blue page 3 and income page 2: nine entries one a row, the year and
// month of acquisition and the months of the year as digits.
inline constexpr statements::DepreciationPrint kDepreciationPrint{.listed = 9, .dates = statements::DateColumns::Digits};

}  // namespace hrb::hrb170
