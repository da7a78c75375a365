// A screen's settings file of one line (HRB070.INI, HRB560.INI ...): options of a shared record
// kept as digits at fixed places of a line of the program folder's file.
//
//   const books::SettingsOption kOptions[] = {{A::WK_KMNM_KB, 0, 1, 2, 1}, ...};
//   books::read_settings_line("HRB560.INI", 128, kOptions, area.data());
//   books::write_settings_line("HRB560.INI", 128, kOptions, area.data());
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/files/record.h"

namespace hrb::books {

// One option: its field of the record (one or two digits), its place in the line (0-based), its
// values and its default, and what a value it cannot have becomes (its default unless given).
struct SettingsOption {
  files::Zoned field;
  std::size_t at;
  int low, high, fallback;
  int bad = 0;
  int wrong() const { return bad ? bad : fallback; }
};

// Every option gets its default, then the file's digit where it holds one the option can have
// (a blank reads 0, a character that is no digit as no value); a missing or empty file leaves the
// defaults.  True when a line was read.
bool read_settings_line(std::string_view file, std::uint32_t width, std::span<const SettingsOption> options, char* area);

// Writes the options as one line of `width` characters, the rest blank; a file that cannot be
// written keeps what it held.
void write_settings_line(std::string_view file, std::uint32_t width, std::span<const SettingsOption> options,
                         const char* area);

}  // namespace hrb::books
