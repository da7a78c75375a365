// The hand-over file of the blue-return special-deduction limit with a balance sheet attached
// (貸借添付時の青色申告特別控除限度額): a hub's special-deduction page keeps it there when it saves,
// reads it back when it opens, and the hub's blue-return print reads it.  One file per company, beside its
// statement data: file id "DEX " (D<nnnn>EX.DAT), one line-sequential record of 18 characters.
//
//   common::FileIds ids;
//   const std::string path = ids.path(kDeductionLimitId);
//   files::Got<std::int64_t> limit = read_deduction_limit(path);      // none saved: none()
//   if (!write_deduction_limit(path, 650'000)) { (the limit was not kept) }
//   std::optional<int> units = deduction_limit_units(limit);             // 65, printed in 万円
//   std::int64_t in_use = deduction_limit_in_use(limit);                 // none saved: 550,000
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/dex.h"
#include "runtime/files/got.h"
#include "runtime/form/program.h"

namespace hrb::statements {

// The record (common/records/dex.h): the limit in whole yen, signed zoned, then X'00' bytes.
using ::hrb::HRB150EX;

inline constexpr std::string_view kDeductionLimitId = "DEX ";

// The largest limit with the balance sheet attached that the hand-over record and the print's
// two digits of ten thousands can carry.
inline constexpr std::int64_t kMaxDeductionLimit = 990'000;

// A limit typed on the special deduction page: 0 to 990,000 yen in whole ten thousands.
[[nodiscard]] constexpr bool valid_deduction_limit(std::int64_t limit) {
  return limit >= 0 && limit <= kMaxDeductionLimit && limit % 10'000 == 0;
}

// The limit proposed while none has been saved for the company: the one that applies to a
// return filed on paper with the balance sheet attached.
inline constexpr std::int64_t kProposedDeductionLimit = 550'000;

// The limit that applies to a company: the one it saved, else the proposal.  The special-deduction
// pages show it and every hub's blue-return print prints it, so a page never opened prints the
// limit it would have proposed.
constexpr std::int64_t deduction_limit_in_use(std::optional<std::int64_t> saved) {
  return saved.value_or(kProposedDeductionLimit);
}

// The print shows the limit in 10,000 yen.
inline constexpr std::int64_t kDeductionLimitUnit = 10'000;

// The limit saved for the company whose file is at `path`: read; none when the file is missing
// or empty, or its first line does not hold a limit the page accepts (valid_deduction_limit: a
// limit is never guessed, so nothing wrong is printed); failed, with its status, when the file
// is there but could not be opened or read (never taken for none saved, which would print the
// proposal and have the page store it over the limit saved).
[[nodiscard]] files::Got<std::int64_t> read_deduction_limit(std::string_view path);

// The same for the current company as a screen takes it before it shows or prints it: read, the
// limit saved or none; failed when the file could not be opened or read, told in a box of
// `screen` by the file's name and the code (the screen then shows and prints nothing of it).
[[nodiscard]] files::Got<std::optional<std::int64_t>> saved_deduction_limit(form::Program& screen);

// Replaces the file's contents by the one record of `yen`.  False, the file untouched, for a
// limit the page does not accept; false too when the file cannot be written.
[[nodiscard]] bool write_deduction_limit(std::string_view path, std::int64_t yen);

// The limit in 10,000 yen as the print shows it; none stays none.
constexpr std::optional<int> deduction_limit_units(std::optional<std::int64_t> yen) {
  if (!yen) return std::nullopt;
  return static_cast<int>(*yen / kDeductionLimitUnit);
}

}  // namespace hrb::statements
