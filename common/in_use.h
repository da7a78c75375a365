// The message of a file that another program holds, as every screen tells it, and how messages
// name a data file.  A lock that another program keeps past the file layer's wait ("93": its
// entry, a save holding the company's files, a long commit) is no fault of the file: nothing was
// written for it, and the same action goes through once the other program is done.  The words of
// every other failed call of a file are common/failure_text.h's.
//
//   message_box(common::in_use_retry_text(common::file_label(refused)));
//   // "付箋データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、..."
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/status.h"

namespace hrb::form {
class Program;
}

namespace hrb::common {

class CompanyPin;

// How messages name the file of id `fid` ("DKM ", "SLS "), UTF-8: a company file by its label
// (common/company_files.h), the system files the screens name by theirs ("コントロールファイル",
// "管理ファイル", "税率マスタ", "登録リストファイル"); empty for an id messages give no name.
std::string_view label_of(std::string_view fid);

// The file id of a data file's name, as the screens name files or as a host path
// ("DATA\D0012KM.DAT" gives "DKM ", "S0000LS.DAT" "SLS "), empty for any other name.
std::string data_file_id(std::string_view name);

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

// A run stopped by another program's work other than a file it holds (it committed to the company
// the run was built from), told as in_use_retry_text tells a file in use: `first` (UTF-8), after a
// blank line `stopped` when given and the line that the run can be made again.  CP932.
std::string another_program_text(std::string_view first, std::string_view stopped = {});

// The write locks of the files a writer is about to change, taken before it writes anything of
// them (files::begin_unit: in the order of their paths, waiting for another program's commit as
// an entry waits), so that a file another program holds stops the writer with nothing of it
// written, told once.  "00", or the status; for "93" `told` gets the in-use text naming the file
// held (in_use_retry_text, with `stopped`).  A file not open for update is passed over.  The
// locks last until the next commit, and a message box commits: a writer that tells something
// between its locks and its last write has the writes before the box committed apart and may be
// stopped by another program after it, so it tells what it met once its change is committed.
files::FileStatus lock_for_writing(const std::vector<files::KeyedFile*>& files, std::string& told,
                                   std::string_view stopped = {});

// Another program of the installation made another company current since this program named
// its own (common/file_ids.h): "他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、
// もう一度行ってください。", CP932, as the menus tell it (before a screen opens, as a screen closes
// back to them, as they are switched to); they then name the company now current.
std::string company_changed_text();
// The same as a run on a screen open since tells it, with what the user can do from there: close
// the screen and see to the company at the menu, or run again on the screen's own company.  CP932.
std::string company_changed_on_screen_text();
// A run's start: when the control file no longer names the company the program names (`pin`), the
// user told so (company_changed_on_screen_text) and true, once for that change: the run does not
// run on the other company, nor on its own this time.  At the next try it goes on (false), with
// the company the program names, which is the one the screen shows.
bool told_if_changed(form::Program& screen, const CompanyPin& pin);

// The same as the question of a run that waits for the other program: after a blank line,
// `question` (UTF-8, what OK and Cancel do: "ＯＫを押すと、もう一度読みます。…").
std::string in_use_question_text(std::string_view what, std::string_view question,
                                 files::FileStatus st = files::status::kLocked);

}  // namespace hrb::common
