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
#include "statements/common/print_fill.h"

namespace hrb::hrb170 {

// A whole number (statements/common/print_fill.h).
using statements::put;

// A quantity with the decimals its field keeps (an area with its tenth, a rate with three, or
// whole units: the rest dropped toward zero).
template <class P>
void put_decimal(P& r, const files::Zoned& f, const Decimal& v) {
  const std::int64_t units = v.scaled(f.scale);
  if ((!f.sign && units < 0) || !statements::fits_field(units, f.digits)) {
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

// Schedule entry `e` into depreciation row `row` (1-9) of a page whose record names the row's
// fields after the schedule's columns (blue page 3, income page 2: print/form_table.py).
template <class P>
void depreciation_row(typename P::Rec& p, int row, const DKA170::Rec& ka, int e) {
  using R = DKA170;
  put(p, P::SYOKIKAN.at(row), ka.get_int(R::KA_G_SYOKIKAN.at(e)));
  p.set(P::GENKANM.at(row), ka.get(R::KA_G_GENKANM.at(e)));
  put_decimal(p, P::MENSEKI.at(row), ka.get(R::KA_G_MENSEKI.at(e)));
  put(p, P::SYUTOKUYY.at(row), ka.get_int(R::KA_G_SYUTOKUYY.at(e)));
  put(p, P::SYUTOKUMM.at(row), ka.get_int(R::KA_G_SYUTOKUMM.at(e)));
  put(p, P::SYUTOKUGAK.at(row), ka.get_int(R::KA_G_SYUTOKUGAK.at(e)));
  put(p, P::KISOGAK.at(row), ka.get_int(R::KA_G_KISOGAK.at(e)));
  p.set(P::HOHO.at(row), ka.get(R::KA_G_HOHO.at(e)));
  put(p, P::TAIYO.at(row), ka.get_int(R::KA_G_TAIYO.at(e)));
  put_decimal(p, P::SYORIT.at(row), ka.get(R::KA_G_SYORIT.at(e)));
  put(p, P::HUTU.at(row), ka.get_int(R::KA_G_HUTU.at(e)));
  put(p, P::WARI.at(row), ka.get_int(R::KA_G_WARI.at(e)));
  put(p, P::GOKEI.at(row), ka.get_int(R::KA_G_GOKEI.at(e)));
  put(p, P::WARIA.at(row), ka.get_int(R::KA_G_WARIA.at(e)));
  put(p, P::KEIHI.at(row), ka.get_int(R::KA_G_KEIHI.at(e)));
  put(p, P::ZANDAKA.at(row), ka.get_int(R::KA_G_ZANDAKA.at(e)));
}

}  // namespace hrb::hrb170
