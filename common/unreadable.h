// The message of a file that is there but cannot be opened or read: what it is, its name, the
// status, and where the recovery is.  Screens show it instead of taking the file for empty.  And
// the line a write's failure adds where its code alone would name the wrong cause.
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::common {

// "<what>（D0012MT.DAT）が読めません（ｺｰﾄﾞ=92）。" and the pointer to the recovery, CP932.
// `what` is UTF-8 ("元帳データ"); `path` the file's name as FGET-PRC gives it (folder and
// trailing blanks are left out of the message).
std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st);

// What a write or a lock of a file that was open says beyond its code, as a line of its own after
// it (UTF-8, "\r" first): for "35", the file is gone from its name ("データフォルダまたはファイルが
// 見つかりません（移動、削除または名前の変更がされています）。": the data folder, or the file, moved,
// removed or renamed under the program); empty for any other status.
std::string gone_line(files::FileStatus st);

}  // namespace hrb::common
