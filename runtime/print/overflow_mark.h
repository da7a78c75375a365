// The overflow mark of a print record: a report that cannot fit a value into a zoned field fills
// the field with '*', its first byte a minus for a negative figure (overflow_mark_of); the page
// prints '*' in every digit place, the form's minus text ("△", else "-") before them for a
// negative figure, and a golden text says "(overflow)" or "(overflow, negative)" (paginate.h), so
// a figure too wide for its box is never printed cut, nor a refund as a payment.
#pragma once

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

}  // namespace hrb::print
