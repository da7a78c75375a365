// Department names (SET-BUIX): the sub-accounts of a department-managed account are department
// codes, named by the company master's department table.  The single-line entry, the slip
// entries and the preset screen look a department up the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/records/djm.h"

namespace hrb::journal {

// The 12-byte name of the first of the 9 department entries whose code equals `code` (a code of
// 100 or more never matches), or "？？？" followed by six blanks.
std::string set_buix(const DJM::Rec& jm, std::int64_t code);

// The 12-byte name of the first department entry whose code equals `code`; none when no entry
// has it.
std::optional<std::string> department_name(const DJM::Rec& jm, std::int64_t code);

}  // namespace hrb::journal
