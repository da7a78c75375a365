// The two-character file status every file operation returns, exactly as COBOL programs test it:
// "00" success, "02" success with a duplicate alternate key, "10" end of file, "22" duplicate key,
// "23" record not found, "35" file missing, "37" no permission, "39" declaration differs from the
// file, "41" already open, "42" not open, "46"-"49" sequence and mode errors, "9x" failures
// (damage, locks, full disk, bad path).
#pragma once

#include <string>
#include <string_view>

namespace hrb::files {

class FileStatus {
 public:
  constexpr FileStatus() : c_{'0', '0'} {}
  constexpr FileStatus(const char* s) : c_{s[0], s[0] ? s[1] : '0'} {}
  constexpr FileStatus(char a, char b) : c_{a, b} {}

  constexpr char first() const { return c_[0]; }
  constexpr char second() const { return c_[1]; }
  // Success: any status beginning with "0".
  constexpr bool ok() const { return c_[0] == '0'; }
  std::string_view str() const { return {c_, 2}; }

  friend constexpr bool operator==(FileStatus a, FileStatus b) { return a.c_[0] == b.c_[0] && a.c_[1] == b.c_[1]; }
  friend constexpr bool operator==(FileStatus a, const char* s) { return a == FileStatus(s); }

 private:
  char c_[2];
};

}  // namespace hrb::files
