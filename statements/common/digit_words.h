// A typing aid of the schedule grids: a lone full-width digit typed into a cell of words stands
// for a word of the column's table ("１" for the first, "２" for the second ...), written into the
// cell at Enter.  Anything else typed stays as it is: a half-width digit, a digit with more text,
// a digit the table has no word for, a word already written.
//
//   constexpr std::string_view kMethods[] = {"定率", "定額"};
//   digit_word(grid, {row, 6}, kMethods);             // "１" -> "定率", "２" -> "定額"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/common/grid_table.h"

namespace hrb::statements {

// The word (UTF-8, from `words`) a cell's text (CP932) stands for, or none.
inline std::optional<std::string_view> word_of_digit(std::string_view cell, std::span<const std::string_view> words) {
  const std::string_view typed = text::rtrim(cell);
  for (std::size_t n = 0; n < words.size() && n < 9; ++n) {
    // The full-width digits "１" to "９" follow one another in CP932 (0x8250 + n, "１" first).
    const char digit[] = {static_cast<char>(0x82), static_cast<char>(0x50 + n)};
    if (typed == std::string_view(digit, 2)) return words[n];
  }
  return std::nullopt;
}

// Writes the word the cell stands for into it; true when it did.
inline bool digit_word(form::Control& grid, TableCell at, std::span<const std::string_view> words) {
  const std::optional<std::string_view> word = word_of_digit(grid.cell(at.row, at.col), words);
  if (!word) return false;
  grid.set_cell(at.row, at.col, sj(*word));
  return true;
}

}  // namespace hrb::statements
