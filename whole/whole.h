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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/recovered_files.h"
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
// typed again, under a number of its own: they stay not back until the user says it is
// (journal_left, then files::forget_set_aside).  A read that fails is the answer's status.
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

// Of the two keys of an account set aside `r` (the one its bytes say, the one it was stored
// under), the one the chart (`chart`: its keys, sorted) makes a sub-account's own: a sub-account's
// code is its main account's and a sub number, so a sub code whose main account the chart holds
// against one whose main account it does not.  None when that tells neither apart, or the chart
// holds the code already.
std::optional<std::string> own_by_main_account(const files::SetAside::Record& r, const std::vector<std::string>& chart);

// What names the accounts set aside `left` (names_of's `named` for the account master): the
// codes the postings name (`postings`), and for a record neither of whose two keys they
// name, those of its keys the account model of the company's business type (`business_type`, 1
// to 4; another holds none) holds, since a user registers an account again as the model made it,
// else the sub code the chart makes its own (own_by_main_account), else, when its bytes say an
// account the chart holds, the key it was stored under; never a code the chart holds (`chart`),
// which ④ cannot register again.  Sorted.  A model that is not there names nothing; an open or a
// read of it that failed is the answer's status, never a smaller model's names.
files::Got<std::vector<std::string>> accounts_named(common::FileIds& ids, const std::vector<files::SetAside::Record>& left,
                                                    const std::vector<journal::PostingFacts>& postings,
                                                    const std::vector<DKM::Rec>& chart, int business_type);

// What to do about accounts set aside (UTF-8): the row of the account master in
// common/recovered_files.h.
using common::kAccountsRemedy;

// What refers to the records of the recovered files (common::Referent), read from the company's
// files as it is first asked for, or taken from a caller that has read it (the journal's
// postings, the chart): what names a record set aside (names_of) and what a record whose bytes
// are whole under a stored key that is wrong must agree with to be put back under its own.
class Referents {
 public:
  explicit Referents(common::FileIds& ids, const std::vector<journal::PostingFacts>* postings = nullptr,
                     const std::vector<DKM::Rec>* chart = nullptr);
  // The keys `r` names, sorted (for Pages, the codes the open file `file` offers; none for
  // None and Pairs).  A read that fails is the answer's status.
  files::Got<std::vector<std::string>> keys(common::Referent r, files::KeyedFile& file);
  // Of those, the keys the open file `file` holds no record under, sorted: what it lacks that is
  // named (an account a posting names, a table code an asset names).
  files::Got<std::vector<std::string>> missing(common::Referent r, files::KeyedFile& file);
  // names_of's `named` for the records `left` of the recovered file `f`, open as `file`: the
  // accounts the postings name, else those of the model (accounts_named); for the descriptions
  // the accounts of the chart or the codes the description screen's pages offer
  // (common::descriptions_offered_upto) that have no record in `file`, which typing one again
  // would overwrite; the table codes the assets name.
  files::Got<std::vector<std::string>> named(const common::RecoveredFile& f, files::KeyedFile& file,
                                             const std::vector<files::SetAside::Record>& left);
  // The journal's postings and the chart as read (read here when the caller gave none).
  files::Got<const std::vector<journal::PostingFacts>*> postings();
  files::Got<const std::vector<DKM::Rec>*> chart();
  // The file whose read failed in the last call of keys or named that failed, where it is another
  // than the file asked about (the journal, the chart, the company master, the account model, the
  // asset master); empty when it is that file.
  std::string_view failed_fid() const { return failed_fid_; }

 private:
  files::Got<std::vector<std::string>> failed(std::string_view fid, files::FileStatus st);

  common::FileIds& ids_;
  const std::vector<journal::PostingFacts>* postings_;
  const std::vector<DKM::Rec>* chart_;
  std::vector<journal::PostingFacts> read_postings_;
  std::vector<DKM::Rec> read_chart_;
  std::optional<files::Got<std::vector<std::string>>> tables_;
  std::string_view failed_fid_;
};

// The line that tells the records of the recovered file `fid` set aside and not back (CP932):
// "<file>の読めなかったレコード（<names>）が、退避したままです。" and what to do (the file's row of
// common::kRecovered), each record named as the row says (the journal's and the sticky notes' by
// their slips; an account, a table code and a description by names_of with `named`).  An
// account whose kept bytes give its opening balance is told with it, to type it again.
// A main account whose kept bytes are not its own (accounts::kept_bytes_are_its_own) is told the
// opening its sub-accounts of the chart `chart` give it, where that is given.
std::string set_aside_line(std::string_view fid, const std::vector<files::SetAside::Record>& left,
                           const std::vector<std::string>& named = {}, const std::vector<DKM::Rec>* chart = nullptr);
// What that line goes on with once it has named the records `left` of the recovered file `f`
// (CP932), and what ⑧'s refusal for accounts set aside goes on with: the opening balances their
// kept bytes give where the file's row says they give one (kept_openings_text), then the row's
// remedy, each after `between` ("\r" in the refusal, nothing in the line).
std::string set_aside_remedy(const common::RecoveredFile& f, const std::vector<files::SetAside::Record>& left,
                             const std::vector<std::string>& named, std::string_view between = {},
                             const std::vector<DKM::Rec>* chart = nullptr);
// The opening balances of the accounts set aside `left` that their kept bytes give (CP932, named
// by names_of with `named`): "科目 100-000 の期首残高は 借方 50,000 でした。", for each account that
// had one; empty when none did, or its bytes do not give it.  Bytes that are another account's
// (accounts::kept_bytes_are_its_own, judged by the chart `chart`) give nothing of it: a main
// account that the chart keeps by sub-accounts is told the sum of theirs, which ⑧ makes its
// opening again ("科目 101-000 の期首残高は、補助科目の期首残高の合計 借方 30,000 です。").
std::string kept_openings_text(const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named,
                               const std::vector<DKM::Rec>* chart = nullptr);

// The line's head alone: "<file>の読めなかったレコード（<names>）", for a line that goes on in words
// of its own; and the names alone, as the file's row names its records.
std::string set_aside_head(std::string_view fid, const std::vector<files::SetAside::Record>& left,
                           const std::vector<std::string>& named = {});
std::string records_text(std::string_view fid, const std::vector<files::SetAside::Record>& left,
                         const std::vector<std::string>& named = {});
// The slips the records `left` of a file named by its slips (common::Naming::Slips) are named by,
// a record once, sorted: its one slip, or the two its keys say where they differ (and, for a
// sticky note, the postings name both), of which it is one: the boxes say "伝票番号 1 または 201",
// and the remedy "この伝票" of one, "これらの伝票" of more.
using SlipOrOther = std::vector<std::array<char, 5>>;
std::vector<SlipOrOther> slips_named(const std::vector<files::SetAside::Record>& left, const std::vector<std::string>& named = {});

// The prime key of a record of the file `decl` declares, made of its bytes (`bytes`, as a rebuild
// kept them); none when they are not of the record's length (cut short, or not kept).
std::optional<std::string> own_key(const files::FileDecl& decl, const std::string& bytes);

// The journal's postings set aside and not back (`left`, of `mt` open), as the boxes tell them:
// those whose line holds a posting still (to be made again from it, or checked), and the lines of
// which nothing is left (lines_gone), each told by its slip and its line where the slip has other
// lines left, with the date and the amounts their kept bytes still give.  Such a line is never
// back by itself: the slip is typed again under a number of its own, and the loss ends only when
// the user says so at ⑧ (the records of the slips said typed again), or when a saved set is
// registered.
struct GoneSlip {
  std::array<char, 5> slip{};                   // as its postings' bytes say it
  std::vector<files::SetAside::Record> records; // the postings of its lines of which nothing is left
  std::string text;                             // CP932: "伝票番号 1 は、2 行目の仕訳が残っていません（…）。"
};
struct JournalLeft {
  std::string half_line;         // CP932: the postings whose line holds a posting still; empty when none
  std::vector<GoneSlip> gone;    // the slips with lines of which nothing is left, in slip order
  std::string gone_line;         // CP932: the line that tells them all (gone_line below); empty when none
};
files::Got<JournalLeft> journal_left(files::KeyedFile& mt, const std::vector<files::SetAside::Record>& left);
// The question the recovery asks about the slips `gone` (CP932), naming them ("元帳データの読めな
// かったレコード（伝票番号 1）のうち、伝票番号 1 は、…。"): whether they have been typed again; a Yes
// ends them (files::forget_set_aside), no longer counted.  And the line of what is not whole that
// tells them, with what to do.
std::string gone_question(const std::vector<GoneSlip>& gone);
std::string gone_line(const std::vector<GoneSlip>& gone);

// The line that tells the records of the recovered file `f` lost from pages a rebuild could not
// read, whose keys nobody knows (the file's "lost" mark), CP932: "<file>の読めなかったページのレコー
// ドが、失われたままです。", and for a file whose loss the user ends (the row gives the step that
// types them again) what to do: type them again, then ⑧ again, answering its question Yes
// (lost_question).
std::string lost_line(const common::RecoveredFile& f);
// The question the recovery asks about them, CP932: whether they have been typed again; a Yes
// ends the mark (files::forget_set_aside), the loss no longer counted.
std::string lost_question(const common::RecoveredFile& f);

// What of the opening balances of the chart `chart` (the account master read whole, in key order)
// is not whole, CP932, empty when nothing is: the sums of the debits and of the credits of the
// accounts that book them apart (journal::opening_sums), named with their difference and the main
// accounts whose own opening balances are no longer the sums of their sub-accounts' (a sub-account
// cut: the roll-up would take its balance out of the main account too), in the words `words` ask:
// the line of what is not whole with its remedy, or ⑧ refusing to aggregate.
enum class Words { Line, Refusal };
std::string openings_apart_text(const std::vector<DKM::Rec>& chart, Words words = Words::Line);
// Sub-accounts of the chart whose main account has no record (CP932, empty when none): they drop
// out of every roll-up, and ④ registers the main account again.  `words` as above.
std::string orphans_text(const std::vector<DKM::Rec>& chart, Words words = Words::Line);

// The line that tells what of the registration list (`ls`, open; `path` its name as FGET-PRC
// gives it) is not whole, with its remedy (① 事業所選択・削除, 再作成), CP932: the entries whose
// numbers it leaves in doubt (company::damaged_entries), named, or a walk of it that met what
// the list holds (an entry cut short: "92"); empty when it is whole.  A call that failed for
// another reason (the disk, another program's lock, a permission) is the answer's status.
files::Got<std::string> list_line(files::KeyedFile& ls, std::string_view path);

// The mark ⑧ keeps in the account master (files::set_mark, carried by every rebuild of it) from
// the moment one of its runs changes what the account totals are worked from (the journal or the
// chart: a rebuild of either that set records aside or lost them, records put back, postings made
// again) or begins its aggregation, until an aggregation is committed: a run that stops between
// leaves totals that are not the journal's.  Set and committed before the step's own writes (a
// rebuild's after it, which keeps what it set aside known meanwhile), cleared only by an
// aggregation that ended.
inline constexpr std::string_view kTotalsBehind = "totals-behind";
// Whether the current company's account master holds the mark: none when the file is not there
// or does not open with its layout (what the recovery judges of its own); a read that fails is
// the answer's status.
files::Got<bool> totals_behind(common::FileIds& ids);
// The line that tells it (CP932), with what to do: ⑧ again, to its end.
std::string totals_behind_line();

// What of the current company is not whole: records a rebuild set aside that are not back (a
// slip of which nothing is left among them until the user has said it is typed again), the
// company master's record kept unrestorable, records lost with pages whose keys nobody knows (a
// file's "lost" mark, lost_line, until the user has said at the recovery that they are typed
// again: the account master's and the table's asked about once nothing the postings or the
// assets name is missing), postings that do not decode or are stored under
// another key than their own, or cut short, account totals a ⑧ that stopped left behind the
// journal (totals_behind), accounts whose opening balance does not decode,
// opening balances whose debits and credits are apart, sub-accounts without their main account,
// records of the company's other keyed files (which the recovery does not rebuild) kept under
// another key than their own or cut short, a company master's period date out of its place,
// pairs of the journal whose two postings disagree (as the aggregation judges both), entries of
// the registration list not whole (list_line).  Every recovered file read
// (common::kRecoveredFileIds), the journal, the account master, the other keyed files and the
// list read whole.
//
// A line of it: its words (CP932), and whether they give what to do, made with the words: the box
// follows a line that gives its own remedy as it says, and gives the whole's remedy only for the
// lines that give none.
struct Line {
  enum class Remedy {
    None,       // its words say what is not whole, not what to do
    Own,        // they end in what to do
    SavedSet,   // they end in a saved set registered again (common::kSavedSetRemedy)
  };
  std::string text;
  Remedy remedy = Remedy::None;
  bool remedy_given() const { return remedy != Remedy::None; }
};
struct NotWhole {
  files::FileStatus failed = files::status::kOk;   // a read that failed: what is whole is not known
  std::string_view failed_fid;                     // its file, and its name as the screens name it
  std::string failed_path;
  std::vector<Line> lines;                         // a line a thing not whole
  // Of them what only a saved set mends: the company master's record kept unrestorable, a file
  // the recovery does not rebuild.
  bool saved_set = false;
  std::string list;                                // CP932, the registration list's line (list_line)
  bool whole() const { return failed.ok() && lines.empty() && list.empty(); }
  // What a saved set holds is whole: the registration list is no part of a set (the registration
  // makes the company's entry from the set's master).
  bool set_whole() const { return failed.ok() && lines.empty(); }
  // The lines' words alone, in their order.
  std::vector<std::string> texts() const;
};
// Every file judged is the one company's (a common::CompanyPin for the reads), the journal and the
// account master each read once, each record compared with the key it is stored under as it is
// read.  A recovered file gone (files_gone below) is told first, and nothing else is judged of it.
NotWhole not_whole(common::FileIds& ids);

// How a recovered file (common::kRecovered: the files every company is made and registered with)
// stands as a whole: holding records, holding none (every row gone, the file a store all the
// same, and nothing of it set aside or lost by a rebuild), not there, or no store at all (a file
// of size 0, other bytes), which nothing reads, no rebuild either.
enum class Standing { Holds, NoRecords, Missing, Unusable };
// A recovered file gone as a whole where the company's own records say it held records: the
// journal where the company master or its list entry gives a last slip number, or the account
// totals hold what a journal fed them (a note left behind by a slip's deletion that failed is no
// such word); the account master where the
// journal holds postings, or the last slip number, or the account descriptions name accounts; the
// company master where the account master or the journal stands; the sticky notes where postings
// carry the note mark; the descriptions where the models the company was made from hold some (no
// screen removes a description); the fixed-asset table where the fixed assets name its codes;
// the fixed assets where the journal holds this year's closing depreciation slip.  A file no store
// of its layouts is gone whatever else says, since no program reads it: its records are lost to
// every rebuild.  None of it comes back by the recovery: a saved set registered again mends it,
// or, for the notes and the table, typing them again on their screens.
struct GoneFile {
  std::string_view fid;
  Standing standing = Standing::Holds;
  std::string said;        // CP932: what of the company says it held records, empty for a file unusable
  std::size_t slips = 0;   // the slips `said` names, where it names slips (the notes' marks)
};
// The recovered files of the current company gone, in the table's order; a read that failed is
// the answer's status (its file, when another than the one judged, in `failed_fid`).  `refs`
// gives the postings and the chart where the caller has read them.
files::Got<std::vector<GoneFile>> files_gone(common::FileIds& ids, Referents& refs, std::string_view* failed_fid = nullptr);
files::Got<std::vector<GoneFile>> files_gone(common::FileIds& ids, std::string_view* failed_fid = nullptr);
// The line that tells it, with what mends it (CP932): "元帳データ（D0001MT.DAT）にレコードがありません
// が、事業所マスタの最後の伝票番号は 303 です。" and a saved set registered again, or for the notes
// and the table the screen that types them again; a file unusable told as unreadable_text tells
// it, with the saved set.
Line gone_line(common::FileIds& ids, const GoneFile& g);
// Whether `gone` holds the file `fid`.
bool is_gone(const std::vector<GoneFile>& gone, std::string_view fid);
// Of that, the company's other keyed files alone (the statement data, the consumption-tax
// masters, the dairy cattle ...: records kept under another key than their bytes say, or cut
// short), whose remedy is a saved set: what ⑧, which does not rebuild them, names at its end
// rather than a success.
NotWhole others_not_whole(common::FileIds& ids);

// The refusal of `run` (UTF-8: "年度更新") while the company is not whole (CP932): that the run is
// not made and why, the lines, and the remedy: each line's own where it gives one
// (Line::remedy_given), and for the lines that give none the recovery (⑧ 残高再集計) and what its
// boxes say, or a saved set when a line is of what only a saved set mends (NotWhole::saved_set),
// once, so that no box gives one remedy in two orders.  A read that failed is told as the runs
// that carry a company tell a read the disk failed (common::disk_failure_text), the run stopped.
std::string not_whole_text(const NotWhole& w, std::string_view run);
// The question of a save while what its set would hold is not whole (NotWhole::set_whole, CP932):
// what is not whole, when the location holds a saved set (`earlier_set`) that it would be
// replaced by it, and whether to save all the same.
std::string not_whole_question(const NotWhole& w, bool earlier_set);

}  // namespace hrb::recovery
