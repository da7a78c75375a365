// The overflow mark of a print record: a report that cannot fit a value into a zoned field fills
// the field with '*', its first byte a minus for a negative figure (overflow_mark_of); the page
// prints '*' in every digit place, the form's minus text ("△", else "-") before them for a
// negative figure, and a golden text says "(overflow)" or "(overflow, negative)" (paginate.h), so
// a figure too wide for its box is never printed cut, nor a refund as a payment.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/record.h"

namespace hrb::print {

inline void mark_overflow(char* record, const files::Zoned& f, bool negative) {
  const std::string mark = overflow_mark_of(f.digits, negative);
  std::memcpy(record + f.off, mark.data(), mark.size());
}

// The value, or the mark of its sign when `overflow` says the value is not a figure the field
// can show.
template <class Rec>
void set_or_mark(Rec& r, const files::Zoned& f, const Decimal& v, bool overflow) {
  if (overflow) mark_overflow(r.data(), f, v.is_negative());
  else r.set(f, v);
}

// A whole number into a zoned field, or the mark of its sign where the field cannot hold it: more
// digits than the field has, or negative in a field without a sign (a minus is never dropped).
inline void put_whole(char* record, const files::Zoned& f, std::int64_t v) {
  if ((!f.sign && v < 0) || !fits_digits(v, f.digits)) mark_overflow(record, f, v < 0);
  else f.set(record, v);
}

template <class Rec>
void put_whole(Rec& r, const files::Zoned& f, std::int64_t v) { put_whole(r.data(), f, v); }

// A quantity with the decimals its field keeps (an area with its tenth, a rate with three, or
// whole units: the rest dropped toward zero), or the mark where the field cannot hold it, as
// put_whole decides for a whole number.
template <class Rec>
void put_decimal(Rec& r, const files::Zoned& f, const Decimal& v) {
  const std::int64_t units = v.scaled(f.scale);
  if ((!f.sign && units < 0) || !fits_digits(units, f.digits)) mark_overflow(r.data(), f, units < 0);
  else r.set(f, Decimal::from_scaled(units, f.scale));
}

}  // namespace hrb::print
