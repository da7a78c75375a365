// What the schedule pages of the income-and-expense statement's second page share: the total of
// a column as it stands on the screen, and the transfer of the stored rows' sum on save.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/amount_fields.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb150 {

// The look the schedule pages share: a silver sheet, white headings and fields, a cyan total;
// row n of a schedule's table at top 55 + 20 × (n − 1).
namespace schedule_form {

inline constexpr form::Color kSilver = form::Color::rgb(192, 192, 192);
inline constexpr form::Color kWhite = form::Color::rgb(255, 255, 255);
inline constexpr form::Color kCyan = form::Color::rgb(0, 255, 255);

constexpr int top(int row) { return 55 + 20 * (row - 1); }
constexpr form::RowBuilder heading(std::string_view name, form::Rect r, std::string_view text) {
  return form::label(name, r, text).back(kWhite).align(form::Align::Center);
}
constexpr form::RowBuilder text_f(std::string_view name, form::Rect r, std::string_view picture) {
  return form::field(name, r, picture).back(kWhite);
}
constexpr form::RowBuilder number_f(std::string_view name, form::Rect r, std::string_view picture) {
  return form::field(name, r, picture).align(form::Align::Right).ime(form::Ime::Off).back(kWhite);
}

}  // namespace schedule_form

using statements::row_name;

// The sum of rows `first`..`last` of `column` as typed: each field's whole yen (toward zero),
// added exactly.  Shown by the total field; never stored.
inline std::int64_t screen_total(const form::Program& p, std::string_view column, int first, int last) {
  std::int64_t sum = 0;
  for (int row = first; row <= last; ++row) sum += p.field(row_name(column, row)).value().to_int();
  return sum;
}

}  // namespace hrb::hrb150
