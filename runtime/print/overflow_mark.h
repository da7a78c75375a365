// The overflow mark of a print record: a report that cannot fit a value into a zoned field fills
// the field with '*'; the page prints '*' in every digit place and a golden text says
// "(overflow)" (paginate.h), so a figure too wide for its box is never printed cut.
#pragma once

#include <cstring>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"

namespace hrb::print {

inline void mark_overflow(char* record, const files::Zoned& f) {
  std::memset(record + f.off, '*', static_cast<std::size_t>(f.digits));
}

// The value, or the mark when `overflow` says the value is not a figure the field can show.
template <class Rec>
void set_or_mark(Rec& r, const files::Zoned& f, const Decimal& v, bool overflow) {
  if (overflow) mark_overflow(r.data(), f);
  else r.set(f, v);
}

}  // namespace hrb::print
