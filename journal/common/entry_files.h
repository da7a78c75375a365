// The files a journal-entry screen opens when it opens, in their order, and the telling of a file
// that another program holds; and how the entry screens tell an account master record that cannot
// be read.
//
// EntryFiles: the nine data files the single-line entry and the slips open for update and close
// when they close: the control file, the management file, the company master, the account
// master, the journal, the sticky notes, the descriptions, the accounts' descriptions and the
// tax-rate master; with them the company's change stamps (store/companies/change_stamps.h) on
// that master, which each entry's unit carries.  The screen keeps the files; this names them
// once.
//
//   journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_, stamps_}.open(ids_, retry)
//
// A screen that opens other files or other modes (the cash book) lists them as NamedOpen and
// opens them with open_in_order, the same opening with the same message:
//
//   const journal::NamedOpen files[] = {journal::named_open(cmk_, ids_, "SCMK", OpenMode::Input), ...};
//   journal::open_in_order(files, [this] { close_files(); }, retry);
//
// An entry screen asks and tells in boxes under its caption (open_boxes):
//
//   const journal::OpenBoxes boxes = journal::open_boxes(*this);
//   journal::EntryFiles{...}.open(ids_, boxes.retry, boxes.tell);
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal {

// Says whether to try the opening again, given the message (CP932, naming the file).
using OpenRetry = std::function<bool(const std::string& message)>;
// Tells why the opening failed, given the message (CP932, naming the file and its status).
using OpenTell = std::function<void(const std::string& message)>;

// The opening's boxes of an entry screen, under its caption: a file another program holds is
// asked about (OK tries again, Cancel gives up), any other failure told with OK.
struct OpenBoxes {
  OpenRetry retry;
  OpenTell tell;
};
OpenBoxes open_boxes(form::Program& p);

// One file of a screen's opening: how it opens, and the name its message gives it.  `open` may
// name another file as the one that failed (the control file, which the path of a company file is
// read from).
struct NamedOpen {
  std::function<files::FileStatus(std::string_view& failed)> open;
  std::string_view name;   // as the message names the file (UTF-8)
};

// The file of id `id` ("SCMK", "DKM " ...) opened in `mode`, named as the entry screens name it
// ("コントロールファイル", "科目マスタ" ...: a company file by its label in common/company_files.h;
// the id itself for a file they do not name).  A company file whose path could not be had because
// the control file could not be read (common::FileIds::control_file_status) fails with that
// read's status, naming the control file, not as a blank name ("91").
NamedOpen named_open(files::KeyedFile& f, common::FileIds& ids, const char* id, files::OpenMode mode);
NamedOpen named_open(files::RelativeFile& f, common::FileIds& ids, const char* id, files::OpenMode mode);

// The files opened in their order; false at the first that does not open, the screen then
// closing itself.  A file that another program holds past the layer's wait ("93") is asked
// about: `retry` hears "<name>は他のプログラムが使用中です。 ｺｰﾄﾞ=93" and whether to open again,
// and says whether to try again, every file closed first by `close_all`; without it, or when it
// says no, the opening fails as above (the files the screen closes in its close).  Any other
// failure is told to `tell`, when given, before the opening fails: "<name>に書き込めません…"
// for a file or folder that may not be written ("37", a read-only data folder), else
// "<name>を開けません。 ｺｰﾄﾞ=NN"; without it the screen closes without a word.
bool open_in_order(std::span<const NamedOpen> files, const std::function<void()>& close_all, const OpenRetry& retry = {},
                   const OpenTell& tell = {});

// The company master's record "1" read into `jm` as an entry screen opens: true when read, and
// when the master has no such record ("23": a blank record, as before).  A read that failed
// otherwise (a lock or a read the disk failed, damage) is told as a file that is there but cannot
// be read (common::unreadable_text: its name, the code and the recovery) and gives false: the
// screen closes, where it would take the company for one without a year and refuse every date
// typed ("期間内の日付を入力してください。").
bool read_master_at_opening(form::Program& screen, files::KeyedFile& jm_file, common::FileIds& ids, DJM::Rec& jm);
// The same for an opening whose boxes are told through `tell` (none: nothing is told), for a run
// apart from its screen (the link import's work).
bool read_master_at_opening(files::KeyedFile& jm_file, common::FileIds& ids, DJM::Rec& jm, const OpenTell& tell);

// A master record that an opening could not read (`what` UTF-8, as label_of names the file; `st`
// a read that failed, tax.h read_failed), as the screens tell it before they close (CP932):
// "<what>読込エラー。 ｺｰﾄﾞ=NN" (journal::read_failure_text), then after a blank line "画面を閉じます。".
std::string read_failure_at_opening(std::string_view what, files::FileStatus st);

// An account master read that failed for another reason than a record not there ("23": no
// account of the code typed), as the entry screens tell it (CP932): "科目マスタ読込エラー。
// ｺｰﾄﾞ=NN" (a record of the wrong length, a damaged page), never taken for a code typed wrong.
// Empty for "00" and "23".
std::string account_read_failure(files::FileStatus st);

struct EntryFiles {
  files::RelativeFile& cmk;
  files::KeyedFile &cms, &jm, &km, &mt, &fs, &tm, &tk, &zr;
  company::ChangeStamps& stamps;

  // The nine files for update, by open_in_order ("SCMK", "SCMS", "DJM", "DKM", "DMT", "DFS", "DTM",
  // "DTK", "SZR"), then the stamps on the company master with the journal's last slip number
  // (before anything is read or written: they commit with the entries only on the entries'
  // connection).
  bool open(common::FileIds& ids, const OpenRetry& retry = {}, const OpenTell& tell = {});
  // Every file closed, the stamps' too; a file that never opened closes silently.
  void close();
};

}  // namespace hrb::journal
