// The message of a file that is there but cannot be opened or read: what it is, its name, the
// status, and where the recovery is.  Screens show it instead of taking the file for empty.  And
// the code a write's failure ends with, with the line it adds where the code alone would name the
// wrong cause.  And the rollback journals kept for want of a file or a permission, as the start
// and the recovery tell them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/status.h"

namespace hrb::common {

// The remedies the boxes give for what the recovery cannot mend (UTF-8): a saved set registered
// again through ② 事業所登録; the registration list made again through ①'s 再作成.
inline constexpr const char* kSavedSetRemedy = "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
inline constexpr const char* kListRemedy = "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。";

// What the caller knows of a file the recovery rebuilds beside the status it met: whether a
// rebuild has found the record the file cannot do without unrestorable and left the file as it
// was (files::SetAside::unrestorable), so that the advice never sends the user round to the
// recovery again.  The caller reads it through its own open handle (rebuild_of), a read like any
// other: one that fails is its status, which the caller tells in its own words (the advice cannot
// be chosen then).
enum class Rebuild { Restores, KeptItAsItWas };
files::Got<Rebuild> rebuild_of(files::KeyedFile& file);

// "<what>（D0012MT.DAT）が読めません（ｺｰﾄﾞ=92）。" and what to do by the kind of the failure, CP932:
// for what the file holds ("92" damage, "23" a record missing, "39" another layout) what mends
// that file: the recovery ("⑧ 残高再集計") only for a company file it rebuilds
// (common::kRecoveredFileIds of recovered_files.h) and whose record a rebuild has not already found unrestorable
// (`rebuild`, what the caller knows: a saved set then), nor lacks the record the file cannot do
// without ("23" of the company master), nor is of another layout where the file has but one
// ("39": a rebuild reads no such file; a saved set then too), the company list's rebuild for the
// registration list, a saved set for a company's other files, a look at the data folder for any
// other; for "37" (the file, or its journal, may not be read or written) the permissions to
// check.  A call the system failed ("95" an input-output error, "94", "96") is told as every
// failed call is (common::call_failure_text of failure_text.h, a thin call of it): the read, or the
// call the file layer noted, with its code and kind, never the recovery of a file a disk failed
// to read once.  `what` is UTF-8 ("元帳データ"); `path` the file's name as FGET-PRC gives it
// (folder and trailing blanks are left out of the message; an empty one names none).  `remedy`
// (UTF-8), when given, takes the place of either but the permissions: what to do where the
// caller knows better (a file the recovery does not rebuild, a start that stops there), the call
// the system failed then told in this message's form with its code and the line of its kind (a
// full disk as full) before the remedy.  Words only: no file is
// opened or read to choose them.
std::string unreadable_text(std::string_view what, std::string_view path, files::FileStatus st,
                            std::string_view remedy = {}, Rebuild rebuild = Rebuild::Restores);

// Whether `st` is a call the system failed (an input-output error "95", a full disk "94", no
// memory "96"), not what a file holds: the words and the remedy of every failure text go by it.
bool system_failure(files::FileStatus st);
// Whether `st` is a call that failed for what it met, not for what the file holds: a call the
// system failed (system_failure), another program's lock ("93"), a file that may not be read or
// written ("37").  Such a failure is told as that call, never as damage.
bool call_failed(files::FileStatus st);

// Whether `st` says a file's contents are at fault: damage ("92") or another layout ("39"), which
// what mends the contents (the recovery, a rebuild, a saved set) mends; a lock, a permission or a
// call the system failed is no fault of the contents.
bool contents_at_fault(files::FileStatus st);

// The code of a write or a lock of a file that was open, as its failure's message ends (UTF-8):
// "ｺｰﾄﾞ=NN", and for "35" a line of its own after it that the file is gone from its name
// ("\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。":
// the data folder, or the file, moved, removed or renamed under the program, which the code
// alone would not say).
std::string code_text(files::FileStatus st);

// `first` (UTF-8), then a line for each kept journal naming what holds its rollback back (the
// file missing, or the one that cannot be read or written: "D0012MT.DAT-journalに書き込めません。
// ｺｰﾄﾞ=37") and what to do: the journals are kept, the file to be put back or made readable and
// writable, the program started again.  CP932.
std::string kept_journals_text(std::string_view first, const std::vector<files::KeptJournal>& kept);

// A run refused for such journals, as every run that copies, replaces or rebuilds a company's
// files tells it: "前回、更新の途中で終了したファイルを更新前に戻せないため、<run>を行いません。"
// (`run` UTF-8: "年度更新", "登録" ...) and the journals, as kept_journals_text tells them.  CP932.
std::string kept_journals_refusal(std::string_view run, const std::vector<files::KeptJournal>& kept);

}  // namespace hrb::common
