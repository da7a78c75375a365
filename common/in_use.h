// The message of a file that another program holds, as every screen tells it, and how messages
// name a data file.  A lock that another program keeps past the file layer's wait ("93": its
// entry, a save holding the company's files, a long commit) is no fault of the file: nothing was
// written for it, and the same action goes through once the other program is done.
//
//   message_box(common::in_use_retry_text(common::file_label(refused)));
//   // "付箋データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、..."
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::common {

// How messages name the file of id `fid` ("DKM ", "SLS "), UTF-8: a company file by its label
// (common/company_files.h), the system files the screens name by theirs ("コントロールファイル",
// "管理ファイル", "税率マスタ", "登録リストファイル"); empty for an id messages give no name.
std::string_view label_of(std::string_view fid);

// How messages name the data file `name`, UTF-8: as the screens name files ("DATA\D0012KM.DAT",
// padded or not) or a host path; by its id's label (label_of), else by the file's own name.
std::string file_label(std::string_view name);

// "<what>は他のプログラムが使用中です。 ｺｰﾄﾞ=93", CP932; `what` UTF-8.
std::string in_use_text(std::string_view what, files::FileStatus st = files::status::kLocked);

// The same from a run the lock stopped: after a blank line, `stopped` when given (UTF-8, the run's
// own closing line: "変換登録を中止します。") and the line that the run can be made again once the
// other program is done ("他のプログラムの処理が終わってから、もう一度行ってください。").
std::string in_use_retry_text(std::string_view what, std::string_view stopped = {},
                              files::FileStatus st = files::status::kLocked);

// The same as the question of a run that waits for the other program: after a blank line,
// `question` (UTF-8, what OK and Cancel do: "ＯＫを押すと、もう一度読みます。…").
std::string in_use_question_text(std::string_view what, std::string_view question,
                                 files::FileStatus st = files::status::kLocked);

}  // namespace hrb::common
