// A statement page whose table stands in rows of entry fields, one control per row and column,
// written with '#' for the row number ("GHANBAI#": GHANBAI3, form::row_name): each column bound
// to a field of the record's table, element n for row n, and present on the rows of its mask.
// One list drives the display, the store and the column sums, so a field is exactly as wide as
// its record field.  The show and the store are form::Binding's, row by row over the mask; the
// show adds what the statements need beyond it: a zero number stays empty, and one whose bytes
// are no packed number (a damaged record) shows empty and is reported.
//
//   constexpr statements::TextRow kTexts[] = {{"GSYURUI#", DKA170::KA_HB_SYURUI, rows(1, 12)}};
//   constexpr statements::NumberRow kNumbers[] = {{"GHANBAI#", DKA170::KA_HB_HANBAI, rows(1, 12)}};
//   declare_rows(*this, kTexts, kNumbers);                 // in the constructor
//   show_rows(*this, record(), kTexts, kNumbers);          // zero numbers stay empty
//   store_rows(*this, record(), kTexts, kNumbers);
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"
#include "statements/common/amount_fields.h"

namespace hrb::statements {

// Rows first..last as a mask (bit n for row n).
constexpr std::uint32_t rows(int first, int last) {
  std::uint32_t m = 0;
  for (int n = first; n <= last; ++n) m |= std::uint32_t{1} << n;
  return m;
}
constexpr bool has_row(std::uint32_t mask, int row) { return (mask >> row) & 1U; }

struct TextRow {
  std::string_view control;   // with '#' for the row
  files::X field;
  std::uint32_t rows;
};
struct NumberRow {
  std::string_view control;   // with '#' for the row
  files::Packed field;
  std::uint32_t rows;
};

// f(binding, n) for each row n of each column's mask.
template <class Row, class F>
void each_row(std::span<const Row> cols, F f) {
  for (const Row& c : cols) {
    const form::Binding b{c.control, c.field};
    for (int n = 1; n < 32; ++n)
      if (has_row(c.rows, n)) f(b, n);
  }
}

// A stored number for the screen, its decimals kept: 0, with `unreadable` set, when the field's
// bytes are no packed number.
template <class Rec>
Decimal shown_number(const Rec& r, const files::FieldInfo& f, bool& unreadable) {
  if (codec::packed_valid(r.view().data() + f.off, f.digits)) return files::number_of(r.data(), f);
  unreadable = true;
  return Decimal();
}

// Says which field each row's control stores into (Program::stores_into), in the page's constructor.
inline void declare_rows(form::Program& p, std::span<const TextRow> texts, std::span<const NumberRow> numbers) {
  const auto declare = [&p](const form::Binding& b, int n) { p.stores_into(std::span(&b, 1), n); };
  each_row(texts, declare);
  each_row(numbers, declare);
}

// Every row of every column: texts always, numbers only when not zero.  True when a stored
// number could not be read (shown empty; the page tells it once).
template <class Rec>
bool show_rows(form::Program& p, const Rec& r, std::span<const TextRow> texts, std::span<const NumberRow> numbers) {
  bool unreadable = false;
  each_row(texts, [&](const form::Binding& b, int n) { form::show_fields(p, {&b, 1}, r.data(), n); });
  each_row(numbers, [&](const form::Binding& b, int n) {
    show_nonzero(form::bound_control(p, b, n), shown_number(r, form::bound_field(b, n), unreadable));
  });
  return unreadable;
}

// Every row of every column into the record: texts cut on a character, numbers to their
// field's decimals (the pictures keep them within its digits).
template <class Rec>
void store_rows(const form::Program& p, Rec& r, std::span<const TextRow> texts, std::span<const NumberRow> numbers) {
  const auto take = [&](const form::Binding& b, int n) { form::take_fields(p, {&b, 1}, r.data(), n); };
  each_row(texts, take);
  each_row(numbers, take);
}

// The sum of a column's rows in `mask` as the screen shows them (`control` with '#' for the row).
inline Decimal screen_sum(const form::Program& p, std::string_view control, std::uint32_t mask) {
  Decimal total;
  for (int n = 1; n < 32; ++n)
    if (has_row(mask, n)) total = total + p.field(form::row_name(control, n)).value();
  return total;
}

}  // namespace hrb::statements
