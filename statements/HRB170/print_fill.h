// How the farm print pages put the statement record's values into their fields: a value its
// field cannot hold is the overflow mark ('*' in every place), never its low digits, and so is a
// negative value in an unsigned field (statements/common/print_fill.h).
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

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

// The depreciation schedule of blue page 3 and income page 2: the entries in use, one a row (more
// than nine: the reference to the schedule with the count), and the totals of all entries.
template <class P>
void farm_depreciation(typename P::Rec& p, const DKA170::Rec& ka) {
  statements::depreciation_rows<kDepreciationPrint, P>(p, ka);
  const statements::DepreciationTotals t = statements::depreciation_totals(ka);
  put(p, P::G_HUTU_TOTAL, t.hutu);
  put(p, P::G_WARI_TOTAL, t.wari);
  put(p, P::G_GOKEI_TOTAL, t.gokei);
  put(p, P::G_KEIHI_TOTAL, t.keihi);
  put(p, P::G_ZANDAKA_TOTAL, t.zandaka);
}

// The raising cost of fruit trees and livestock as blue page 3 (two rows) and income page 2
// (three) print it: each row's name, acquisition date and eight amounts, the amounts' totals over
// the page's rows, the method's five lines.
template <class P>
void raising_cost(typename P::Rec& p, const DKA170::Rec& ka) {
  using R = DKA170;
  struct Column {
    const files::Packed& from;
    std::span<const files::Zoned> to;
    const files::Zoned& total;
  };
  const Column columns[] = {
      {R::KA_IK_KURIKOSI, P::IK_KURIKOSI, P::IK_KURIKOSI_TOTAL}, {R::KA_IK_SYUBYO, P::IK_SYUBYO, P::IK_SYUBYO_TOTAL},
      {R::KA_IK_HIRYO, P::IK_HIRYO, P::IK_HIRYO_TOTAL},          {R::KA_IK_SYOKEI, P::IK_SYOKEI, P::IK_SYOKEI_TOTAL},
      {R::KA_IK_KAJITU, P::IK_KAJITU, P::IK_KAJITU_TOTAL},       {R::KA_IK_KASAN, P::IK_KASAN, P::IK_KASAN_TOTAL},
      {R::KA_IK_SEIJUKU, P::IK_SEIJUKU, P::IK_SEIJUKU_TOTAL},    {R::KA_IK_JINEN, P::IK_JINEN, P::IK_JINEN_TOTAL}};
  constexpr int kRows = static_cast<int>(std::size(P::IK_NAME));
  for (int r = 1; r <= kRows; ++r) {
    p.set(P::IK_NAME[r - 1], ka.get(R::KA_IK_NAME.at(r)));
    put(p, P::IK_SYUTOKUBI[r - 1], ka.get_int(R::KA_IK_SYUTOKUBI.at(r)));
    for (const Column& c : columns) put(p, c.to[r - 1], ka.get_int(c.from.at(r)));
  }
  for (const Column& c : columns) put(p, c.total, sum(ka, c.from, kRows));
  for (int line = 1; line <= static_cast<int>(std::size(P::IK_HOUHOU)); ++line)
    p.set(P::IK_HOUHOU[line - 1], ka.get(R::KA_IK_HOUHOU.at(line)));
}

// The amounts of a wages table (the hired labour of both pages, the family employees of blue
// page 3): the statement record's columns of the two amounts paid (in cash and in kind, or the
// salary and the bonus) and of the tax withheld; the page's columns of them and of the two
// amounts' sum, one element a row, and their totals.
struct Wages {
  const files::Packed &first, &second, &tax;
  std::span<const files::Zoned> first_to, second_to, both_to, tax_to;
  const files::Zoned &first_total, &second_total, &both_total, &tax_total;
};

// Row r of a wages table.
template <class Rec>
void wages_row(Rec& p, const DKA170::Rec& ka, const Wages& w, int r) {
  const std::int64_t first = ka.get_int(w.first.at(r));
  const std::int64_t second = ka.get_int(w.second.at(r));
  put(p, w.first_to[r - 1], first);
  put(p, w.second_to[r - 1], second);
  put(p, w.both_to[r - 1], first + second);
  put(p, w.tax_to[r - 1], ka.get_int(w.tax.at(r)));
}

// The totals of a wages table over the page's rows.
template <class Rec>
void wages_totals(Rec& p, const DKA170::Rec& ka, const Wages& w) {
  const int rows = static_cast<int>(w.first_to.size());
  const std::int64_t first = sum(ka, w.first, rows);
  const std::int64_t second = sum(ka, w.second, rows);
  put(p, w.first_total, first);
  put(p, w.second_total, second);
  put(p, w.both_total, first + second);
  put(p, w.tax_total, sum(ka, w.tax, rows));
}

// Row r of the rent (blue page 2, income page 2): the payee, the address, what is rented (cut on
// a character to its field), its area and the year's rent.
template <class P>
void rent_row(typename P::Rec& p, const DKA170::Rec& ka, int r) {
  using R = DKA170;
  p.set(P::C_NAME[r - 1], ka.get(R::KA_C_NAME.at(r)));
  p.set(P::C_ADDR[r - 1], ka.get(R::KA_C_ADDR.at(r)));
  p.set(P::C_BETU[r - 1], ka.get(R::KA_C_BETU.at(r)));
  put_decimal(p, P::C_MENSEKI[r - 1], ka.get(R::KA_C_MENSEKI.at(r)));
  put(p, P::C_SIHARAI[r - 1], ka.get_int(R::KA_C_SIHARAI.at(r)));
}

}  // namespace hrb::hrb170
