// The files a journal-entry screen opens when it opens, in their order, and the telling of a file
// that another program holds; the entry screens' reads of the masters (a class's rate, a tax
// account's external code) and how they tell a master record that cannot be read.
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
//   const common::NamedOpen files[] = {common::named_open(cmk_, ids_, "SCMK", OpenMode::Input), ...};
//   common::open_in_order(files, [this] { close_files(); }, retry);
//
// An entry screen asks and tells in boxes under its caption (common::open_boxes):
//
//   const common::OpenBoxes boxes = common::open_boxes(*this);
//   journal::EntryFiles{...}.open(ids_, boxes.retry, boxes.tell);
//
// A read that fails while the screen opens (the company master, the next slip number, the
// accounts of what it shows) is told as the screen closing (read_failure_at_opening) and the
// screen closes: it never sits open on a blank number or an account shown as 000.  Its close
// stamps the journal's last slip number (ChangeStamps::number) only after an opening that went
// whole: one that told a failure wrote nothing and stores nothing as it closes, the number left
// for the next close to bring up.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/szr.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal {

// The external code (KM-GBCD) of account `internal` (its sub-account `sub`, 000 the main account)
// in the account master `km`, as the screens that show accounts by their external codes need a
// tax account's or a posted account's: read; none ("23") when the company has no such account (a
// tax line booked on it is told as a missing account); failed when the read failed (read_failed):
// the code is unknown, never shown as 000, and no tax line is booked on it until it is read.
files::Got<int> external_code(files::KeyedFile& km, int internal, int sub = 0);

// Whether a read of this status failed: a status other than "00" and "23" (a record not there).
constexpr bool read_failed(files::FileStatus st) { return !st.ok() && st != files::status::kNotFound; }
// A class's record of the rate master (SZR) as the entry screens read it, for its name, rate and
// mark: read; none ("23") when the master holds no such class (shown as a class without a record:
// name blank, rate 0, blank_rate); failed when the read failed (an I/O error, a lock the system
// refused, a damaged page).  A read that failed is no class without a record: its rate is
// unknown, and a tax worked out at rate 0 would be posted without a word.  Every entry screen
// reads the master through it, tells a failed read (rate_read_failure) and works no tax out, nor
// posts an entry whose tax needs that rate, until the class's rate is read.
files::Got<SZR::Rec> read_rate(files::KeyedFile& zr, int zkbn);
// The record a class without one in the rate master shows: its class, name blank, rate 0.
SZR::Rec blank_rate(int zkbn);
// What an entry screen tells of a read of a master that failed: the one text of every screen's
// (common/failure_text.h).
using common::read_failure_text;
// The same for the rate master: "税率マスタ読込エラー。 ｺｰﾄﾞ=NN".
std::string rate_read_failure(files::FileStatus st);

// A master record that an opening could not read (`what` UTF-8, as label_of names the file; `st`
// a read that failed, read_failed), as the screens tell it before they close: a thin call of
// common::read_failure_at_opening (failure_text.h).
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
// A read of the next slip number that failed after a new entry went in (CP932): `failure` (the
// read's own text), then after a blank line "仕訳は登録されました。".  The screen stays open with
// no number shown: the next entry reads it again under its lock.  Told so, the user does not post
// the entry again, as a bare read error right after posting would have them do.
std::string stored_but_not_numbered(std::string_view failure);

struct EntryFiles {
  files::RelativeFile& cmk;
  files::KeyedFile &cms, &jm, &km, &mt, &fs, &tm, &tk, &zr;
  company::ChangeStamps& stamps;

  // The nine files for update, by open_in_order ("SCMK", "SCMS", "DJM", "DKM", "DMT", "DFS", "DTM",
  // "DTK", "SZR"), then the stamps on the company master with the journal's last slip number
  // (before anything is read or written: they commit with the entries only on the entries'
  // connection).
  bool open(common::FileIds& ids, const common::OpenRetry& retry = {}, const common::OpenTell& tell = {});
  // Every file closed, the stamps' too; a file that never opened closes silently.
  void close();
};

}  // namespace hrb::journal
