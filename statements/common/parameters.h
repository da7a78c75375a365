// The aggregation parameters as the statement pages use them: the line of a statement's profit
// and loss that an account's amount is transferred into.  And what the hubs tell of a parameter
// file that is there but cannot be read: its name and status, never a file taken for empty or a
// line passed over as missing.
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/keyed_file.h"

namespace hrb::statements {

// How a lookup of an account's line ended.
enum class LineLookup {
  Found,          // `line` is the line, within the statement
  NoParameters,   // there is no parameter file
  Unreadable,     // the parameter file cannot be opened or read (`status` says why)
  NotListed,      // no line of the statement's table lists the account
  PastLastLine,   // the first line that lists it is beyond the statement's last line
};

struct ParameterLine {
  LineLookup outcome = LineLookup::NotListed;
  int line = 0;   // the line found (also when it lies past the last line); 0 when none
  files::FileStatus status = files::status::kOk;   // Unreadable: the open's or the read's
};

// The first line, from 01 upwards in key order, of statement kind `kind`, table 1 (the profit
// and loss), whose thirty account slots list the main account `account`.  A line past
// `last_line` is refused: the statement has no such line to transfer into.  `skp` is the parameter
// file, open for input; the lookup positions it and reads on.
[[nodiscard]] ParameterLine find_parameter_line(files::KeyedFile& skp, int kind, int account, int last_line);

// The same on the parameter file at `path` (a name as FGET-PRC gives it), opened for input and
// closed again; NoParameters when it is missing ("35"), Unreadable when another status refuses it.
[[nodiscard]] ParameterLine find_parameter_line(std::string_view path, int kind, int account, int last_line);

// Reads every line of the open parameter file once, in key order: "00", or the status of the
// read that failed (a damaged file).  An aggregation reads the file through before it fills a
// line, so that what it cannot read stops it with its message instead of being passed over as a
// line that is not there.
[[nodiscard]] files::FileStatus read_through(files::KeyedFile& skp);

// The box (CP932) of the parameter file at `path` that is there but cannot be opened or read:
// "集計パラメータ（S0000KP.DAT）が読めません（ｺｰﾄﾞ=92）。" and what to do (the recovery does not
// rebuild it: a copy put back, or the file removed and the shipped lines written by what writes
// them, `mkinstall --update` as scripts/run runs it; the program's own start does not).
[[nodiscard]] std::string unreadable_parameters_message(std::string_view path, files::FileStatus st);

}  // namespace hrb::statements
