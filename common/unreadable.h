// The message of a file that is there but cannot be opened or read: what it is, its name, the
// status, and where the recovery is.  Screens show it instead of taking the file for empty.  And
// the code a write's failure ends with, with the line it adds where the code alone would name the
// wrong cause.
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::common {

// "<what>（D0012MT.DAT）が読めません（ｺｰﾄﾞ=92）。" and the pointer to the recovery, CP932; for
// "37" (the file, or its journal, may not be read or written) the permissions to check instead.
// `what` is UTF-8 ("元帳データ"); `path` the file's name as FGET-PRC gives it (folder and
// trailing blanks are left out of the message).
std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st);

// The code of a write or a lock of a file that was open, as its failure's message ends (UTF-8):
// "ｺｰﾄﾞ=NN", and for "35" a line of its own after it that the file is gone from its name
// ("\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。":
// the data folder, or the file, moved, removed or renamed under the program, which the code
// alone would not say).
std::string code_text(files::FileStatus st);

}  // namespace hrb::common
