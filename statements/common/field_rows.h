// A statement page whose table stands in rows of entry fields, one control per row and column,
// named by the column's stem and the row number ("GHANBAI3"): each column bound to a field of
// the record's table, element n for row n, and present on the rows of its mask.  One list
// drives the display, the store and the column sums, so a field is exactly as wide as its
// record field.
//
//   constexpr statements::TextRow kTexts[] = {{"GSYURUI", DKA170::KA_HB_SYURUI, rows(1, 12)}};
//   constexpr statements::NumberRow kNumbers[] = {{"GHANBAI", DKA170::KA_HB_HANBAI, rows(1, 12)}};
//   declare_rows(*this, kTexts, kNumbers);                 // in the constructor
//   show_rows(*this, record(), kTexts, kNumbers);          // zero numbers stay empty
//   store_rows(*this, record(), kTexts, kNumbers);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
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
  std::string_view stem;
  files::X field;
  std::uint32_t rows;
};
struct NumberRow {
  std::string_view stem;
  files::Packed field;
  std::uint32_t rows;
};

// The control of a column's row.
inline std::string row_field(std::string_view stem, int row) { return std::string(stem) + std::to_string(row); }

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
  for (const TextRow& t : texts)
    for (int n = 1; n < 32; ++n)
      if (has_row(t.rows, n)) p.stores_into(row_field(t.stem, n), 0, t.field);
  for (const NumberRow& c : numbers)
    for (int n = 1; n < 32; ++n)
      if (has_row(c.rows, n)) p.stores_into(row_field(c.stem, n), 0, c.field);
}

// Every row of every column: texts always, numbers only when not zero.  True when a stored
// number could not be read (shown empty; the page tells it once).
template <class Rec>
bool show_rows(form::Program& p, const Rec& r, std::span<const TextRow> texts, std::span<const NumberRow> numbers) {
  bool unreadable = false;
  for (const TextRow& t : texts)
    for (int n = 1; n < 32; ++n)
      if (has_row(t.rows, n)) p.field(row_field(t.stem, n)).set_text(r.get(t.field.at(n)));
  for (const NumberRow& c : numbers)
    for (int n = 1; n < 32; ++n)
      if (has_row(c.rows, n)) show_nonzero(p.field(row_field(c.stem, n)), shown_number(r, c.field.at(n), unreadable));
  return unreadable;
}

// Every row of every column into the record: texts cut on a character, numbers to their
// field's decimals (the pictures keep them within its digits).
template <class Rec>
void store_rows(const form::Program& p, Rec& r, std::span<const TextRow> texts, std::span<const NumberRow> numbers) {
  for (const TextRow& t : texts)
    for (int n = 1; n < 32; ++n)
      if (has_row(t.rows, n)) r.set(t.field.at(n), p.field(row_field(t.stem, n)).text(t.field.len));
  for (const NumberRow& c : numbers)
    for (int n = 1; n < 32; ++n)
      if (has_row(c.rows, n)) r.set(c.field.at(n), p.field(row_field(c.stem, n)).value());
}

// The sum of a column's rows in `mask` as the screen shows them.
inline Decimal screen_sum(const form::Program& p, std::string_view stem, std::uint32_t mask) {
  Decimal total;
  for (int n = 1; n < 32; ++n)
    if (has_row(mask, n)) total = total + p.field(row_field(stem, n)).value();
  return total;
}

}  // namespace hrb::statements
