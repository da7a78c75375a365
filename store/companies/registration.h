// The registration list (SLS) as the company functions fill it: the entry of a company built from
// its company master, free entries, and the file ids of a company's file set (whose paths under a
// given number common::FileIds::path_for gives).
//
//   const files::Got<SLS::Rec> e = company::entry_from_master(5, ids.path_for("DJM ", 5));
//   company::copy_master_fields(entry, jm);        // the fields the list repeats
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/company_files.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::company {

// Copies the company-master fields that a list entry repeats: code, reading, fiscal-year start
// and end (entry 13), last slip number, saved mark and date, short name, the first
// 20 bytes of the representative, accounting class, name, the password mark (0 when the
// password is blank) and the consolidated mark (LS-GSKB from JM-GASSANKB: "合算" in the list).
// LS-FLNO, LS-SAISYUBI (the date of the last choice, which the company information screen never
// rewrites), LS-DELKB and the spare bytes are left alone.
void copy_master_fields(SLS::Rec& ls, const DJM::Rec& jm);

// An entry with every field at its blank value (spaces, zeros) for file number n, deleted mark 0.
SLS::Rec blank_entry(int n);
// The free entry of n: the blank entry with deleted mark 1.
SLS::Rec free_entry(int n);

// Whether list entry `e` is the company of code `code`, fiscal year `start` to `end` and whole
// name `name` (its bytes, blanks and all): the one rule by which a registered company is the
// company of a saved set.
bool same_company(const SLS::Rec& e, std::int64_t code, std::int64_t start, std::int64_t end, std::string_view name);

// The entry of number n built from the company master at `master_path`: a master whose contents
// are at fault (damage, another layout, a name that cannot be used) gives code 000001 and the name
// "破損データ"; one that opens but holds no record leaves the blank values; otherwise its fields,
// LS-GSKB included.  A master whose open or read failed for a call that failed (another program's
// lock, a file that may not be read, the disk) gives that status and no entry: the company is
// whole as far as anyone knows, never to be listed as damaged.  One not there: "35".
files::Got<SLS::Rec> entry_from_master(int n, std::string_view master_path);

// Whether the company of list entry `entry` has changes since its last save, as the registration
// of a saved set asks before it replaces the company: its entry (LS-HZKB) or its company master at
// `master_path` (JM-HZKB) reads unsaved.  Every change stamps the two together (change_stamps.h);
// either one is enough, so that a company whose mark reached one of them alone (a list written
// apart from its master by an older program, a disk fault) is never replaced unasked.  Read: the
// answer (a master with no record is unsaved).  Failed: the status of the master's open or read
// that failed, the mark then in doubt, which the caller takes as unsaved and tells with the
// question; an entry that reads unsaved is the answer without the master's read.
//
//   const files::Got<bool> changed = company::unsaved(entry, ids.path_for("DJM ", n));
//   if (changed && !*changed) return go_on();          // saved: nothing to ask
//   ask(changed.failed() ? told(changed.status()) : "");
files::Got<bool> unsaved(const SLS::Rec& entry, std::string_view master_path);

// An entry of the registration list that no screen chooses or deletes, and that a run judging the
// list whole tells: the number the list keeps it under (its key as stored; -1 a key that is no
// number), its bytes, and why.
struct EntryAtFault {
  enum class Why {
    OtherNumber,   // its bytes name another number than the one it is kept under (a key damaged,
                   // or another entry's bytes written over it)
    NamedTwice,    // kept under its own number, while another entry names that number too: which
                   // of them is the company's, nothing tells
  };
  int kept_under = 0;
  SLS::Rec entry;
  Why why = Why::OtherNumber;
};

// The entries of the list `ls` (open) at fault, in the order of the numbers it keeps them under:
// the whole list read with the key each entry is stored under (KeyedFile::read_parts), an entry
// whose bytes name another number than its key, and an entry kept under its number that another
// entry's bytes name as well (a company entry, not a free one).  Judged by the numbers alone, so
// that two entries of one company whose bytes are the same are both at fault, and the company the
// list hides under the number of one of them is never taken for the other.  A read that fails part
// way (an entry cut short: "92") is the answer's status: what the rest holds is not known.  The
// position of `ls` is lost.
//
//   const auto bad = company::damaged_entries(ls);
//   if (bad.failed()) tell(common::unreadable_text("登録リストファイル", path, bad.status()));
//   else if (!bad->empty()) tell(company::damaged_entries_text(*bad, "…再作成してください。"));
files::Got<std::vector<EntryAtFault>> damaged_entries(files::KeyedFile& ls);

// Whether number n is one that such entries leave in doubt, never to be chosen or deleted by it:
// an entry at fault is kept under n, or is a company entry whose bytes name n.  A whole entry
// kept under n is never in doubt (any other entry that names n is at fault, and makes n's own
// one at fault too).
bool in_doubt(const std::vector<EntryAtFault>& faults, int n);

// The box of such entries, CP932: that they are not right and their companies can be neither
// chosen nor deleted, the entries a line each ("ｺｰﾄﾞ 202 支店"; entries whose lines read alike one
// line, naming the numbers they are kept under: "ｺｰﾄﾞ 101 山田商店（ﾌｧｲﾙNo 0001・0002）"; a free
// entry by its number; the first ten lines, then how many more), and `remedy` (UTF-8) on a line
// of its own: where the list is made anew.
std::string damaged_entries_text(const std::vector<EntryAtFault>& entries, std::string_view remedy);

// The files of a company's file set (common/company_files.h), the company master first.
using common::kCompanyFileIds;

}  // namespace hrb::company
