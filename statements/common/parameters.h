// The aggregation parameters as the statement pages use them: the line of a statement's profit
// and loss that an account's amount is transferred into.
#pragma once

#include <string_view>

#include "runtime/files/keyed_file.h"

namespace hrb::statements {

// How a lookup of an account's line ended.
enum class LineLookup {
  Found,          // `line` is the line, within the statement
  NoParameters,   // the parameter file cannot be opened
  NotListed,      // no line of the statement's table lists the account
  PastLastLine,   // the first line that lists it is beyond the statement's last line
};

struct ParameterLine {
  LineLookup outcome = LineLookup::NotListed;
  int line = 0;   // the line found (also when it lies past the last line); 0 when none
};

// The first line, from 01 upwards in key order, of statement kind `kind`, table 1 (the profit
// and loss), whose thirty account slots list the main account `account`.  A line past
// `last_line` is refused: the statement has no such line to transfer into.  `skp` is the parameter
// file, open for input; the lookup positions it and reads on.
[[nodiscard]] ParameterLine find_parameter_line(files::KeyedFile& skp, int kind, int account, int last_line);

// The same on the parameter file at `path` (a name as FGET-PRC gives it), opened for input and
// closed again; NoParameters when the open does not give "00".
[[nodiscard]] ParameterLine find_parameter_line(std::string_view path, int kind, int account, int last_line);

}  // namespace hrb::statements
