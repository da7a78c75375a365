// The work behind the exported support functions, on plain C++ values (tqsup.cpp turns the
// caller's fields into these arguments and the results back into the fields).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::support {

// ---- files and drives (names already read by the first-word rule; empty names are the
// caller's status 1)
std::int16_t file_exists_status(std::string_view name);
std::int16_t delete_status(std::string_view name);
std::int16_t rename_status(std::string_view from, std::string_view to);
std::int16_t copy_status(std::string_view from, std::string_view to);
// The drive of a letter byte: 'A'..'Z' ('a'..'z' count as upper case); 0 for any other byte.
char drive_of(char first_byte);
std::int16_t drive_ready_status(char first_byte);
std::int64_t drive_free_bytes(char first_byte);

// The short form of an existing path: the path itself when it has no blank and at most 63 bytes,
// else an alias in the installation's folder SPATH ("SPATH\S0001\LINK.CSV": a link to the file's
// folder, so every file operation on the alias acts on the real folder's entries); empty when the
// path does not exist.
std::string short_path(std::string_view long_path);
inline constexpr std::size_t kShortPathMax = 63;

// ---- Shift-JIS bytes
int byte_kind(const char* text, int position);
void trim_half_character(char* text, int length);

// ---- archives
struct ArchiveCommand {
  char command = 0;                      // 'e' or 'x'
  std::vector<std::string> switches;     // as given, without the leading '-'
  std::string archive;                   // Windows-style name
  std::string destination;               // Windows-style folder ending in "\" or "/"; empty: current folder
  std::vector<std::string> patterns;     // names to extract; empty: all
};
// Whether an archive entry (its folder and file names, UTF-8, below the destination) is one of
// the program files an installation holds: a file of the program folder itself, or a print layout
// in layouts/.  Never the data folder or another folder, a company file (D????*.DAT), a system
// file (S0000*.DAT), a settings file (*.SET) or the list of installed program files.  The switch
// -P of an extraction command refuses the whole archive when an entry is anything else.
bool program_file_entry(const std::vector<std::string>& parts);

// Splits an extraction command line: blanks separate words, double quotes group a word; words
// beginning with '-' are switches.  nullopt when the command is not e/x or names no archive.
std::optional<ArchiveCommand> parse_archive_command(std::string_view line);
// Runs the command: 0, or one of the results of tqsup.h.  `message` receives a short account.
std::int32_t run_archive_command(std::string_view line, std::string& message);

// ---- the settings file of registry integers
std::optional<std::int32_t> read_registry_number(std::string_view key, std::string_view section,
                                                 std::string_view name);
void write_registry_number(std::string_view key, std::string_view section, std::string_view name,
                           std::int32_t value);
inline constexpr std::string_view kRegistryFile = "TQREG.SET";

}  // namespace hrb::support
