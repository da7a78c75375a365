// How a hub's print pages put the statement record's values into their fields: a value its
// field cannot hold is the overflow mark ('*' in every place, a minus first for a negative value),
// never its low digits, and so is a negative value in an unsigned field (it has no room for the
// sign: a minus is never dropped);
// the forms' short texts of a year and month ("12. 4") and of the
// months depreciated (" 6/12").
//
//   put(page, P::NENGAKU.at(21), total);              // or the mark
//   page.set(P::KIKANJI.at(n), year_month(5, 4));     // " 5. 4"
#pragma once

#include <cstdint>
#include <string>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
#include "runtime/print/overflow_mark.h"
#include "statements/common/amounts.h"

namespace hrb::statements {

// A whole number.
template <class P>
void put(P& r, const files::Zoned& f, std::int64_t v) {
  print::put_whole(r, f, v);
}

// A quantity with the decimals its field keeps, or the mark.
using print::put_decimal;

// Two characters of a number 0-99: a leading zero as a space, zero as two spaces (the sign
// dropped).
inline std::string two_chars(std::int64_t v) {
  if (v < 0) v = -v;
  v %= 100;
  if (v == 0) return "  ";
  return (v < 10 ? " " : "") + std::to_string(v);
}

// "YY.MM" (5 characters) when the year or the month is not zero; empty otherwise.
inline std::string year_month(std::int64_t yy, std::int64_t mm) {
  if (yy <= 0 && mm <= 0) return {};
  return two_chars(yy) + "." + two_chars(mm);
}

// "MM/12" (5 characters) for the months depreciated this year; empty for none.
inline std::string months_of_year(std::int64_t months) {
  if (months <= 0) return {};
  return two_chars(months) + "/12";
}

}  // namespace hrb::statements
