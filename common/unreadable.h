// The message of a file that is there but cannot be opened or read: what it is, its name, the
// status, and where the recovery is.  Screens show it instead of taking the file for empty.
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::common {

// "<what>（D0012MT.DAT）が読めません（ｽﾃｰﾀｽ=92）。" and the pointer to the recovery, CP932.
// `what` is UTF-8 ("元帳データ"); `path` the file's name as FGET-PRC gives it (folder and
// trailing blanks are left out of the message).
std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st);

}  // namespace hrb::common
