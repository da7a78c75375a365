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

// The cover particulars both first pages carry (blue page 1, income page 1), as the statement
// record holds them: texts cut on a character to their fields, the creation date's era year,
// month and day apart.
template <class P>
void farm_cover(typename P::Rec& p, const DKA170::Rec& ka) {
  using R = DKA170;
  p.set(P::NENGOU, ka.get(R::KA_NENGOU));
  put(p, P::NENDO, ka.get_int(R::KA_NENDO));
  p.set(P::ADDR1, ka.get(R::KA_ADDR1));
  p.set(P::ADDR2, ka.get(R::KA_ADDR2));
  p.set(P::KANA, ka.get(R::KA_KANA));
  p.set(P::NAME, ka.get(R::KA_NAME));
  p.set(P::TEL, ka.get(R::KA_TEL));
  p.set(P::GYOUSYU, ka.get(R::KA_GYOUSYU));
  p.set(P::YAGOU, ka.get(R::KA_YAGOU));
  p.set(P::ZEI_ADDR, ka.get(R::KA_ZEI_ADDR));
  p.set(P::ZEI_NAME, ka.get(R::KA_ZEI_NAME));
  p.set(P::ZEI_TEL, ka.get(R::KA_ZEI_TEL));
  put(p, P::KAISI_MM, ka.get_int(R::KA_KAISI_MM));
  put(p, P::KAISI_DD, ka.get_int(R::KA_KAISI_DD));
  put(p, P::OWARI_MM, ka.get_int(R::KA_OWARI_MM));
  put(p, P::OWARI_DD, ka.get_int(R::KA_OWARI_DD));
  p.set(P::SAKUSEI_NENGOU, ka.get(R::KA_SAKUSEI_NENGOU));
  const std::int64_t made = ka.get_int(R::KA_SAKUSEIBI);
  put(p, P::SAK_YY, made / 10000 % 100);
  put(p, P::SAK_MM, made / 100 % 100);
  put(p, P::SAK_DD, made % 100);
}

// The depreciation rows of blue page 3 and income page 2: nine entries one a row, the year and
// month of acquisition and the months of the year as digits.
inline constexpr statements::DepreciationPrint kDepreciationPrint{.listed = 9, .dates = statements::DateColumns::Digits};

}  // namespace hrb::hrb170
