// The words of a failed call of a file, as every screen and run tells it: the call that failed
// chosen once (failed_call_of), worded by its kind, the file named, its code and the line of its
// kind; another program's lock as the file in use (common/in_use.h).
//
//   message_box(common::call_failure_text({.what = "元帳データ", .status = st, .own = "元帳データ書込エラー"}));
//   // "元帳データ書込エラー ｺｰﾄﾞ=95"
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/in_use.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/status.h"

namespace hrb::common {

class FileIds;

// The call a failure `st` is told as, which every wording of a failed call below asks: the call
// the file layer noted as failing with it (files::failed_call_of), but for none noted and for a
// lock (taken for a read or a write), told as `made`, the call the caller made.  An open the layer
// noted is told as `made` where the caller's call needed it (the step's read or write opened its
// journal: NotedOpen::AsTheCallMade), or as the open it was where the caller's step opens or makes
// files itself (a file made anew: NotedOpen::AsAnOpen).  A new kind of call is told once it is
// added here.
enum class NotedOpen { AsTheCallMade, AsAnOpen };
files::FailedCall::Kind failed_call_of(files::FileStatus st, files::FailedCall::Kind made, NotedOpen open);

// A call of a file that failed, as a screen or a run tells it (call_failure_text).  Every text of
// a failed read, write, lock, sync or open is made by that one function; the functions below that
// word a failure of a kind of their own are thin calls of it.
struct CallFailure {
  // The file as messages name it (UTF-8, label_of / file_label); empty: the file of the call that
  // failed, as the file layer keeps it (files::failed_call_of).
  std::string_view what = {};
  // Its name as the screens name it ("DATA\D0012KM.DAT") or its host path, named in the message of
  // a damaged file; may be empty.
  std::string_view file = {};
  files::FileStatus status = files::status::kFailed;
  // The call of the step that failed, as the caller knows it (a commit writes, a look-up reads):
  // its words are `own`'s.  The file layer's own record of the call that failed goes before it.
  files::FailedCall::Kind step = files::FailedCall::Kind::Write;
  // UTF-8, the screen's own words of a failure of that call without the code
  // ("元帳データ書込エラー"); empty: "<what>読込エラー。", "<what>書込エラー。", "<what>を開けません。",
  // "<what>のロックエラー。" by the call.
  std::string_view own = {};
  // UTF-8, the run's closing line ("変換登録を中止します。"), after a blank line.
  std::string_view stopped = {};
  // UTF-8, the screen's own words of a failure that is no failed call: what the file holds
  // (damage, a record missing, another layout) or the file not there ("科目モデルが異常です！"),
  // told as they are, in place of the recovery.
  std::string_view held = {};
  // CP932, the own words of an older caller with their code in them, told as they are with the
  // kind's line after them; for the thin calls below, and a screen whose own texts hold their code
  // in a form of their own ("元帳データ書込エラー③ｺｰﾄﾞ=95").
  std::string_view own_coded = {};
};

// The words of a failed call of a file, CP932, decided once for every screen and run:
//  - another program's lock ("93"): the file in use and that the action can be made again
//    (in_use_retry_text, with `stopped`);
//  - a damaged file ("92"): unreadable_text, the file named and the recovery pointed to;
//  - a file or folder that may not be read or written ("37"), without words of the screen's own:
//    a read as unreadable_text tells it (the permissions to check), a write or an open as
//    read_only_text;
//  - any other: the words of the call that failed, the file's name in brackets after the
//    screen's own words where they do not name it, then " ｺｰﾄﾞ=NN" and the line of its kind where
//    the code alone does not say it (a full disk, a file or folder that may not be read or
//    written, the file gone: code_text, kind_line).
// The call is the one the file layer noted as failing with this status (a read, a write, a sync,
// a lock, an open, a removal) and otherwise the caller's `step`; the screen's `own` words are
// told only for a call of the step's kind of the file `what` names, so that a read the disk
// failed in a step that writes is told as a read, never as a write, and a call of another file
// in it (the sticky notes in an entry's commit) names that file.  A lock or an open is made for
// the step's own read or write, and told in the step's words: the lock of a read as that read.
//
//   message_box(common::call_failure_text({.what = "元帳データ", .status = st, .own = "元帳データ書込エラー"}));
std::string call_failure_text(const CallFailure& f);

// What a writer tells of a call of `what` (UTF-8, as label_of names it) made for its step `step`
// (a write, unless told) that failed with `st`: a thin call of call_failure_text, the screen's own
// words `own` (CP932, without the code: "固定資産マスタの更新に失敗しました") with the code and the line
// of its kind, "93" as in_use_retry_text tells it (with `stopped`), a call of another kind or file
// in the step in that call's own words.
//
//   if (!st.ok()) message_box(common::failure_text(st, common::label_of("DKS "), sj("固定資産マスタの更新に失敗しました")));
//   // "固定資産マスタの更新に失敗しました ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"
std::string failure_text(files::FileStatus st, std::string_view what, std::string_view own, std::string_view stopped = {},
                         files::FailedCall::Kind step = files::FailedCall::Kind::Write);

// A call of control record 1 that failed with `st`, `step` its kind (the control file's open, the
// read of record 1, its rewrite or close), as every screen and run that has the record read or
// rewritten tells it (CP932): by its file, kind and code (call_failure_text), a rewrite that
// failed in `own` when given (UTF-8, the screen's own words without the code:
// "コントロールファイル(ｸﾗｲｱﾝﾄ)を更新出来ませんでした"); a record 1 that the read did not find as
// `missing` (UTF-8; empty: "ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMK)が開けません。").
std::string control_record_failure_text(FileIds& ids, files::FileStatus st, files::FailedCall::Kind step,
                                        std::string_view missing = {}, std::string_view own = {});

// A file, or its folder, that may not be written ("37": the data folder made read-only, the
// file's permissions), as every screen tells it at its opening and at a write or a commit alike:
// "<what>に書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37", CP932; `what`
// UTF-8.  Nothing was written for it: the same action goes through once the folder may be written.
std::string read_only_text(std::string_view what, files::FileStatus st = files::status::kNoPermission);

// What every screen tells of a read of a file that failed with `st` (CP932; empty for "00"): a
// thin call of call_failure_text for a read of `what` (UTF-8, as label_of names the file, or the
// file's id: "DKS "), `path` its name as the screens name it, for the message of a damaged file
// (may be empty).  Another program's lock as the file in use, a call the system failed as the read
// it was ("<what>読込エラー。 ｺｰﾄﾞ=95"), a file that may not be read with the permissions to check,
// damage with the recovery; `held` (CP932), when given, the screen's own words of what the file
// holds (damage, a record missing, another layout) or of the file not there ("科目モデルが異常
// です！"), told for those alone, never for a call that failed.
std::string read_failure_text(std::string_view what, files::FileStatus st, std::string_view path = {},
                              std::string_view held = {});

// What a writer tells of the commit of its change that failed (form::Program::commit: nothing of
// the change is stored, now or later): a thin call of call_failure_text for a write of `file` (a
// damaged file with the recovery, another program's lock, a folder that may not be written, a read
// the commit met told as a read), then, after a blank line, `stopped` when given (UTF-8, the
// writer's closing line).  A write or a sync the disk failed is told as `own`, the writer's own
// text of a write that failed (CP932, its code in it), with the line of its kind after it (a full
// disk).  A new writer gives call_failure_text its words without the code.
std::string commit_failure_text(files::FileStatus st, const std::filesystem::path& file, std::string_view own,
                                std::string_view stopped = {});

// What a writer tells of a file it could not make, write, sync, move or remove (`st`, the system's
// error as a status, files::status_of_errno, or the file layer's): a thin call of
// call_failure_text for a write, `own` (CP932, its own text of that failure: "科目マスタの作成に
// 失敗しました") with the code and the line of its kind (a full disk as full, a file or folder
// that may not be written or read, the file gone); another program's lock as the file in use
// (`what`, UTF-8, as label_of names it), a damaged file as unreadable_text tells it (`path`, as the
// screens name files), a read the disk failed as a read of the file it failed.  CP932.
std::string file_failure_text(std::string_view own, std::string_view what, std::string_view path, files::FileStatus st);

// The line that file_failure_text adds after a code that alone does not say what happened (CP932,
// "\r" first): a full disk as full ("ディスク容量不足で続行出来ません"), a file or folder that may not
// be written or read; "" for any other status.  For a writer whose own text carries its code in
// its own form ("元帳データ書込エラー③ｺｰﾄﾞ=94").
std::string kind_line(files::FileStatus st);
// The code then the kind's line, as a writer's own text ends with them (CP932):
// sj(code_text(st)) + kind_line(st), "ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません".
std::string code_and_kind(files::FileStatus st);

// The same for a run with no text of its own for the step (the new year, the consolidation):
// `path` (CP932) on a line of its own, a blank line, then a full disk as "ディスク容量不足で続行
// 出来ません", any other failure as a write error of `what` ("科目マスタの書き込み中にエラー発生！"),
// or a read error when `reading` or when the call the disk failed was a read, a removal's
// ("…の削除中にエラー発生！") when it was a removal (the file layer's record of the call), as
// file_failure_text tells it; then, after a blank line,
// `stopped` (UTF-8, the run's closing line) when given.  Another program's lock is told as
// in_use_retry_text tells it, `what` in use with `stopped` and the try-again line.
//
//   message_box(common::disk_failure_text("科目マスタ", yc.work_path("DKM "), st, false, "年度更新を中止します。"));
std::string disk_failure_text(std::string_view what, std::string_view path, files::FileStatus st, bool reading = false,
                              std::string_view stopped = {});

// A call of a file that failed in a step of a run with words of its own for the step's calls
// (step_failure_text).
struct StepFailure {
  // The file as messages name it (UTF-8, label_of / file_label), and its name as the screens name
  // it (the file the step works on: a work file under its work name).
  std::string_view what = {};
  std::string_view path = {};
  files::FileStatus status = files::status::kFailed;
  // The call the run made that gave the failure (the open of the file, a read, a write), for a
  // failure the file layer noted no call of.
  files::FailedCall::Kind made = files::FailedCall::Kind::Write;
  // The kind of the step's own calls of the file (its writes, or its reads) and the run's words of
  // one of them failing (UTF-8, told as they are before the code: "科目マスタ書込エラー " gives
  // "科目マスタ書込エラー  ｺｰﾄﾞ=95"; empty: none).
  files::FailedCall::Kind step = files::FailedCall::Kind::Write;
  std::string_view own = {};
  // UTF-8, the run's closing line ("変換登録を中止します。"), after a blank line.
  std::string_view stopped = {};
};

// The same for such a run: `path` on a line of its own, a blank line, then the call that failed,
// the one the file layer noted (files::failed_call_of) or else the one the run made, in the words
// of its kind: a call of the step's kind (a sync of a write being the write, a lock the call it
// was taken for) in `own`; any other as call_failure_text words it (an open "<what>を開けません。", a
// read "<what>読込エラー。", a write "<what>書込エラー。", a call of another file in the step naming
// that file), a removal as "<what>の削除中にエラー発生！"; each with its code and the line of its
// kind (a full disk); then `stopped`.  Another program's lock is told as in_use_retry_text tells
// it.  CP932.
//
//   fail(common::step_failure_text({.what = "事業所マスタ", .path = nc.work_path("DJM "), .status = st,
//                                   .made = Kind::Open, .own = "事務所マスタ書込エラー ", .stopped = "変換登録を中止します。"}));
std::string step_failure_text(const StepFailure& f);

// What a run tells whose change is in (its commit past the point from which the next start
// finishes it) when a step after that point failed, and failed again when tried once more: `done`
// (UTF-8, the run's line that it is done: "年度更新は完了しました。"), after a blank line the
// failure as disk_failure_text words it (another program's lock as the file in use, without the
// try-again line), then that the rest is made at the next start, which the program is to be
// started again for.  `step` is the kind of the run's calls of that file: a run that removes files
// (a company's deletion: Kind::Remove) tells the call that failed as a removal
// ("…の削除中にエラー発生！") and that the rest of the deletion is made at the next start
// ("残りの削除は次回の起動時に行います。"); any other, the rest of the writing.  CP932.  Never the
// run's closing line of a run that stopped: made again, it would make its change a second time.
std::string rest_at_next_start_text(std::string_view done, std::string_view what, std::string_view path,
                                    files::FileStatus st, files::FailedCall::Kind step = files::FailedCall::Kind::Write);

// A file a screen's opening could not open for another reason than another program holding it
// (`st` not "93"), as the screens tell it before they close (CP932; `what` UTF-8, as label_of names
// the file): a thin call of call_failure_text for an open, "<what>を開けません。 ｺｰﾄﾞ=NN" (a read of
// its first page the disk failed as a read, a damaged file with the recovery, a file or folder that
// may not be written as "<what>に書き込めません（データフォルダまたはファイルが読取専用です）。
// ｺｰﾄﾞ=37"), then after a blank line "画面を閉じます。".
std::string open_failure_text(std::string_view what, files::FileStatus st);

// A record that a screen's opening could not read (`st` a read that failed: neither "00" nor "23";
// `what` UTF-8, as label_of names the file), as the screens tell it before they close (CP932): a
// thin call of call_failure_text for a read ("<what>読込エラー。 ｺｰﾄﾞ=NN" ...), then after a blank
// line "画面を閉じます。".
std::string read_failure_at_opening(std::string_view what, files::FileStatus st);

// A call of the file of id `fid` that failed in a screen's step `step` (an open, a read), told
// by call_failure_text in the screen's own words `own` (UTF-8: "固定資産マスタオープンエラー")
// with the file's label after them in brackets where they do not name it, so that every box names
// its file: "固定資産マスタテーブルオープンエラー（固定資産テーブル） ｺｰﾄﾞ=95".
std::string own_failure_text(std::string_view own, std::string_view fid, files::FileStatus st,
                             files::FailedCall::Kind step = files::FailedCall::Kind::Open);

}  // namespace hrb::common
