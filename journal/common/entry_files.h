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
// opens them with open_in_order (common/opening.h), the same opening with the same message:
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
#include "common/opening.h"
#include "common/records/djm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal {

// A screen's opening of its files, shared by every screen that opens a company's files
// (common/opening.h), by the names the entry screens have used.
using common::named_open;
using common::NamedOpen;
using common::open_boxes;
using common::open_in_order;
using common::OpenBoxes;
using common::OpenRetry;
using common::OpenTell;
using common::read_master_at_opening;

// A master record that an opening could not read (`what` UTF-8, as label_of names the file; `st`
// a read that failed, tax.h read_failed), as the screens tell it before they close (CP932):
// "<what>読込エラー。 ｺｰﾄﾞ=NN" (journal::read_failure_text), then after a blank line "画面を閉じます。".
std::string read_failure_at_opening(std::string_view what, files::FileStatus st);

// An account master read that failed for another reason than a record not there ("23": no
// account of the code typed), as the entry screens tell it (CP932): "科目マスタ読込エラー。
// ｺｰﾄﾞ=NN" (a record of the wrong length, a damaged page), never taken for a code typed wrong.
// Empty for "00" and "23".
std::string account_read_failure(files::FileStatus st);

// A read that failed after the entry it follows went in (the screen reading its book again, or
// the next line's masters), as the entry screens tell it before they close (CP932): `failure`
// (the read's own text, read_failure_text), then after a blank line that the entry (new, changed
// or deleted) is stored and the book could not be shown again: "仕訳は登録されました。帳簿を表示
// し直せないため、画面を閉じます。".  The user, told the entry is in, does not post it again.
enum class StoredEntry { New, Changed, Deleted };
std::string stored_but_not_shown(std::string_view failure, StoredEntry what);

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
