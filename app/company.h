// What the program's screens read of the current company and the control file, and the
// arguments of the user's backup batch file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "runtime/files/status.h"
#include "runtime/form/program.h"

namespace hrb::app {

// The company master step shared by the menus: the record area is cleared (digits 0, texts
// blank), the current company's master ("DJM ") opened for input and, when that gives "00",
// the record "1" read into it and the file closed.  A missing record leaves the cleared area.
struct CompanyRead {
  files::FileStatus open;        // status of the open ("00" when the file was opened)
  files::FileStatus read;        // status of the read; "42" when the file did not open
  bool found() const { return read == files::status::kOk; }
};
CompanyRead read_company(common::FileIds& ids, DJM::Rec& jm);

// A digit field judged by its digit value (blanks count as 0).
inline bool is_zero(Decimal v) { return v.is_zero(); }

// Record 1 of the control file, read with the file opened for update; nullopt when it cannot be read.
std::optional<CMK::Rec> read_control_record();

// A text padded with blanks to `width` (cut at a character boundary when longer).
std::string padded(std::string_view cp932, std::size_t width);

// The four arguments of the backup batch file: "D" and the company number as the control file
// holds it, the 40-byte company name, the 4-byte era name and the 8-digit first day of the
// accounting period, each at its full width.
std::vector<std::string> backup_arguments(const CMK::Rec& cmk, const DJM::Rec& jm);

// The backup batch file to start: "BackUp.bat" where a batch file can run; elsewhere "BackUp.sh"
// of the current (program) folder or beside the program, when there is one (empty program:
// nothing to start), run by the shell when it is not executable itself.  `args` are the
// arguments that come before the four of the company.
struct BackupStart {
  std::string program;
  std::vector<std::string> args;
};
BackupStart backup_program();

// Starts the backup batch file for the company the control file names (hidden, without
// waiting; the result is not used).  Does nothing when the record names no company.
void start_backup(form::Program& caller, const CMK::Rec& cmk, const DJM::Rec& jm);

// The open request of SYSTEM-WORK-COMMON-EXT-AREA: an entry leaves it (library file and screen,
// each blank-padded to 64), the open step takes it, blanks it and opens that screen as the
// caller's child (library as 260 bytes, screen as the first 14), without waiting.
void leave_request(std::string_view library, std::string_view screen);
bool request_pending();                       // SYS-OPEN-DLL-NAME is not blank
int open_request(form::Program& caller);      // the open's result (negative: not opened)

}  // namespace hrb::app
