// What of a company is not whole after damage, by the recovery's own rules, for the recovery and
// for every run that carries or copies a company (the new year, the save): the one home of what
// "set aside and not back" means, of how such records are named, and of the text that says what
// is not whole and what to do.
//
//   const auto left = recovery::not_back(km);   // km open: the accounts a rebuild set aside
//   if (left.failed()) tell(left.status());     // a read that failed says nothing of what is back
//
//   const recovery::NotWhole w = recovery::not_whole(ids);
//   if (!w.whole()) return refuse(recovery::not_whole_text(w, "年度更新"));
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "journal/common/reaggregate.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/rebuild.h"

namespace hrb::recovery {

// The records rebuilds of `file` (open) set aside (files::set_aside_of) that the file does not
// hold again under either of their keys (the key the record's bytes say, the key it was stored
// under): each back once a record is written under one of them.  A read of the file that fails,
// that of what was set aside among them, is the answer's status: it cannot say what is back.
files::Got<std::vector<files::SetAside::Record>> not_back(files::KeyedFile& file);

// Of the journal's postings set aside and not back (`left`), those nothing of whose line is left
// in the journal (`mt`, open): no posting of their slip's line on either side under either of
// their keys, so no partner to make them again from and nothing left half.  Their slip is to be
// typed again, under a number of its own: once told, they are ended (files::forget_set_aside), or
// they would stay not back for ever.  A read that fails is the answer's status.
files::Got<std::vector<files::SetAside::Record>> lines_gone(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left);

// How the boxes name records (CP932): slips by number ("伝票番号 1 3 4"), the first kNamed, then
// how many more; an account code as "100-000".
inline constexpr std::size_t kNamed = 10;
std::string slips_text(std::vector<std::array<char, 5>> slips);
// The slip of a posting's key (side, slip, line, sub-line): what slips_text names.
std::array<char, 5> slip_of(const std::array<char, 9>& key);
std::string account_text(std::int64_t code);

// The keys a record set aside is named and guarded by: those of its two keys (the one its bytes
// say, the one it was stored under: one of them was damaged) that what refers to the file's
// records names (`named`, sorted: the accounts of the postings, the table codes of the fixed
// assets); else the one its bytes say.
std::vector<std::string> names_of(const files::SetAside::Record& r, const std::vector<std::string>& named);

// The table codes the fixed assets of the asset master at `path` name (their keys' first three
// bytes: what names a table code set aside), sorted, each once; none when the file is not there.
// An open or a read that failed is the answer's status.
files::Got<std::vector<std::string>> table_codes(std::string_view path);

// What names the accounts set aside `left` (names_of's `named` for the account master): the
// codes the postings name (`postings`), and for a record neither of whose two keys they
// name, those of its keys the account model of the company's business type (`business_type`, 1
// to 4; another holds none) holds, since a user registers an account again as the model made it,
// else, when its bytes say an account the chart holds, the key it was stored under; never a code
// the chart holds (`chart`), which ④ cannot register again.  Sorted.  A
// model that cannot be read names nothing: the record is then named by its bytes' key.
std::vector<std::string> accounts_named(common::FileIds& ids, const std::vector<files::SetAside::Record>& left,
                                        const std::vector<journal::PostingFacts>& postings, const std::vector<DKM::Rec>& chart,
                                        int business_type);

// What names the records of an account's descriptions ("DTK ") or of the general descriptions
// ("DTM ") left set aside as the user types them again, names_of's `named` for them: the
// accounts of the chart (`chart` when the caller has read it, else read from `km_path`), or
// the codes the description screen's pages offer (common::descriptions_offered_upto); either
// without a record of its own in the open file `file`, which typing it again would overwrite.
// Sorted; a read that fails is the answer's status.
files::Got<std::vector<std::string>> descriptions_named(std::string_view fid, files::KeyedFile& file,
                                                        const std::vector<DKM::Rec>* chart, std::string_view km_path);

// What to do about accounts set aside (UTF-8): register them again, and type again the opening
// balances they had (an account registered anew has none), then ⑧ again.
inline constexpr const char* kAccountsRemedy =
    "設定メニューの「④ 科目台帳」で科目を登録し直し、期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、もう一度「⑧ 残高再集計」を行ってください。";

// The line that tells the records of the recovered file `fid` set aside and not back (CP932):
// "<file>の読めなかったレコード（<names>）が、退避したままです。" and what to do, each record named
// as the file's records are (the journal's by their slips; an account, a table code and a
// description by names_of with `named`).
std::string set_aside_line(std::string_view fid, const std::vector<files::SetAside::Record>& left,
                           const std::vector<std::string>& named = {});
// The line's head alone: "<file>の読めなかったレコード（<names>）", for a line that goes on in words
// of its own.
std::string set_aside_head(std::string_view fid, const std::vector<files::SetAside::Record>& left,
                           const std::vector<std::string>& named = {});

// The line that tells what of the registration list (`ls`, open; `path` its name as FGET-PRC
// gives it) is not whole, with its remedy (① 事業所選択・削除, 再作成), CP932: the entries it does
// not keep under their numbers (company::damaged_entries), named, or a walk of it that met what
// the list holds (an entry cut short: "92"); empty when it is whole.  A call that failed for
// another reason (the disk, another program's lock, a permission) is the answer's status.
files::Got<std::string> list_line(files::KeyedFile& ls, std::string_view path);

// What of the current company is not whole: records a rebuild set aside that are not back, the
// company master's record kept unrestorable, records lost that are not seen back (a file's
// "lost" mark the recovery has not ended), postings that do not decode or are stored under
// another key than their own, accounts whose opening balance does not decode, records of the
// company's other keyed files (which the recovery does not rebuild) kept under another key than
// their own or cut short, a company master's period date out of its place, pairs of the journal
// whose two postings disagree (as the aggregation judges both), entries of the registration list
// not whole (list_line).  Every
// recovered file read (common::kRecoveredFileIds), the journal, the account master, the other
// keyed files and the list read whole.
struct NotWhole {
  files::FileStatus failed = files::status::kOk;   // a read that failed: what is whole is not known
  std::string_view failed_fid;                     // its file, and its name as the screens name it
  std::string failed_path;
  std::vector<std::string> lines;                  // CP932, a line a thing not whole
  // Of them what only a saved set mends: the company master's record kept unrestorable, a file
  // the recovery does not rebuild.
  bool saved_set = false;
  std::string list;                                // CP932, the registration list's line (list_line)
  bool whole() const { return failed.ok() && lines.empty() && list.empty(); }
  // What a saved set holds is whole: the registration list is no part of a set (the registration
  // makes the company's entry from the set's master).
  bool set_whole() const { return failed.ok() && lines.empty(); }
};
// Every file judged is the one company's (a common::CompanyPin for the reads), the journal and the
// account master each read once, each record compared with the key it is stored under as it is
// read.
NotWhole not_whole(common::FileIds& ids);

// The refusal of `run` (UTF-8: "年度更新") while the company is not whole (CP932): that the run is
// not made and why, the lines, and the remedy: each line's own where it gives one (its words end in
// a request to the user), and for the lines that give none the recovery (⑧ 残高再集計) and what its
// boxes say, or a saved set when a line is of what only a saved set mends (NotWhole::saved_set), so
// that no box gives one remedy in two orders.  A read that failed is told as the runs that carry a
// company tell a read the disk failed (common::disk_failure_text), the run stopped.
std::string not_whole_text(const NotWhole& w, std::string_view run);
// The question of a save while what its set would hold is not whole (NotWhole::set_whole, CP932):
// what is not whole, when the location holds a saved set (`earlier_set`) that it would be
// replaced by it, and whether to save all the same.
std::string not_whole_question(const NotWhole& w, bool earlier_set);

}  // namespace hrb::recovery
