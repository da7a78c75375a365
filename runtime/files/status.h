// The two-character file status every file operation returns, exactly as COBOL programs test it:
// "00" success, "02" success with a duplicate alternate key, "10" end of file, "22" duplicate key,
// "23" record not found, "35" file missing (also a write to a file that was open once its folder or
// the file itself is moved or removed), "37" no permission, "39" declaration differs from the
// file, "41" already open, "42" not open, "46"-"49" sequence and mode errors, "9x" failures
// (damage, locks, full disk, bad path).
//
// The failures this file layer reports:
//   "90" any other failure          "91" blank or unusable file name (also a ".." out of its root)
//   "92" damaged file, or a record that is not whole (a partial last record)
//   "93" locked or in use elsewhere  "94" disk full   "95" input-output error   "96" no memory
//   "9C" the records a change was loaded from were changed since by another program (loaded.h)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hrb::files {

// A status is never dropped without a decision: the compiler warns when a returned status is
// thrown away, and files::ignore (below) drops one on purpose, with its reason.
class [[nodiscard]] FileStatus {
 public:
  constexpr FileStatus() : c_{'0', '0'} {}
  constexpr FileStatus(const char* s) : c_{s[0], s[0] ? s[1] : '0'} {}
  constexpr FileStatus(char a, char b) : c_{a, b} {}

  constexpr char first() const { return c_[0]; }
  constexpr char second() const { return c_[1]; }
  // Success: any status beginning with "0".
  constexpr bool ok() const { return c_[0] == '0'; }
  std::string_view str() const { return {c_, 2}; }

  // The failed call of a file this status is the failure of, by the number the file layer gave it
  // as it noted the call (failed_call.h: failed_call_of); 0 for a status of no such call.  The
  // status goes with its call wherever it is kept or passed, so that the words told of it are
  // the words of that call, whatever failed or began since.  Never compared: "95" is "95".
  constexpr std::uint32_t call() const { return call_; }
  // The same status as the failure of call number `call` (the file layer's own).
  constexpr FileStatus of_call(std::uint32_t call) const {
    FileStatus s = *this;
    s.call_ = call;
    return s;
  }

  friend constexpr bool operator==(FileStatus a, FileStatus b) { return a.c_[0] == b.c_[0] && a.c_[1] == b.c_[1]; }
  friend constexpr bool operator==(FileStatus a, const char* s) { return a == FileStatus(s); }

 private:
  char c_[2];
  std::uint32_t call_ = 0;
};

// Named statuses: callers compare against these, not against string literals.
namespace status {
inline constexpr FileStatus kOk{"00"};
inline constexpr FileStatus kDuplicateAlternate{"02"};
inline constexpr FileStatus kAtEnd{"10"};
inline constexpr FileStatus kDuplicateKey{"22"};
inline constexpr FileStatus kNotFound{"23"};
inline constexpr FileStatus kBoundary{"24"};
inline constexpr FileStatus kMissing{"35"};
inline constexpr FileStatus kNoPermission{"37"};
inline constexpr FileStatus kMismatch{"39"};
inline constexpr FileStatus kAlreadyOpen{"41"};
inline constexpr FileStatus kNotOpen{"42"};
inline constexpr FileStatus kNoCurrentRecord{"43"};
inline constexpr FileStatus kWrongLength{"44"};
inline constexpr FileStatus kNoPosition{"46"};
inline constexpr FileStatus kNotOpenForInput{"47"};
inline constexpr FileStatus kNotOpenForOutput{"48"};
inline constexpr FileStatus kNotOpenForUpdate{"49"};
inline constexpr FileStatus kFailed{"90"};
inline constexpr FileStatus kBadName{"91"};
inline constexpr FileStatus kDamaged{"92"};
inline constexpr FileStatus kLocked{"93"};
inline constexpr FileStatus kNoSpace{"94"};
inline constexpr FileStatus kIoError{"95"};
inline constexpr FileStatus kNoMemory{"96"};
inline constexpr FileStatus kChangedSinceLoaded{"9C"};
}  // namespace status

// The file could not be used (a status of the 3x or 9x kind, or the file not open): the status
// is no answer about the records, and a reader that stops on it has not met the end.
constexpr bool unusable(FileStatus st) {
  return st.first() == '3' || st.first() == '9' || st == status::kNotOpen || st == status::kNotOpenForInput;
}

// The status of a system call that failed with `err` (errno), as the layer tells its own: "35" no
// such file or folder, "37" no permission or a read-only file system, "94" a full disk, "95" an
// input-output error, "93" busy, "96" no memory, "91" a name that cannot be used; "95" for any
// other.  For a run that renames, syncs or removes files itself (a company's commit).
FileStatus status_of_errno(int err);

// Drops a status on purpose: where the screen's rule is to go on whatever the operation gave (a
// close before a reopen, a delete of what may not be there).  `reason` says why, in a few words;
// every dropped status is found by searching for files::ignore.
constexpr void ignore(FileStatus, const char* /*reason*/) {}

}  // namespace hrb::files
