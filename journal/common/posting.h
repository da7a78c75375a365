// Posting rules shared by everything that writes journal postings (the single-line entry, the
// slip entries, the cash book, the journal import) and by the recovery that re-aggregates the
// account totals from them.
//
//   journal::AccountTotals totals(km_file, jm);
//   DMT::Rec p = ...;                                   // the posting just written
//   if (!totals.apply(p, journal::TotalsOp::Add, report)) ...   // a rewrite failed: stop
//
// A posting's period is the first of the company master's period dates JM-SYMD(1..19) that is
// not earlier than its date (20 when there is none), moved on by one when that entry has day 99
// and the date has not.  Every posting added to the journal is added to the period total of its
// account, side and period in the account master, and subtracted again when it is removed; a
// posting to a sub-account also changes its main account's total.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"

namespace hrb::company {
class ChangeStamps;
}
namespace hrb::form {
class Program;
}

namespace hrb::journal {

// The period (1-20) whose totals a posting dated `date` goes into, by the search alone, for the
// entry screens and the re-aggregation alike: a date no entry screen accepts (day 99 of another
// month, month 13) goes where the search puts it, as 8-digit numbers compare.  A date that would fall after
// period 20 (entry 20 with day 99) stays in period 20: the bytes after the 20 period totals hold
// the previous year's opening balance.
int period_of(std::int64_t date, const DJM::Rec& jm);

// The same on the company's period closing dates (JM-SYMD) read once, for a pass over many
// postings (the first and last days of the periods are calendar::PeriodDays, common/calendar.h).
struct ClosingDates {
  std::array<std::int64_t, 21> end{};     // JM-SYMD(1..20); [0] unused
  ClosingDates() = default;
  explicit ClosingDates(const DJM::Rec& jm);
};
int period_of(std::int64_t date, const ClosingDates& dates);

// MT-YKFLG of a posting dated `date`: 0 for a day-99 date, else 1 when the date is after the fiscal
// year (later than JM-SYMD(13)).
int next_year_mark(std::int64_t date, const DJM::Rec& jm);
int next_year_mark(std::int64_t date, const ClosingDates& dates);

// The two description fields of a posting from a description text: split at byte 20, or after
// byte 19 when byte 20 is the first byte of a double-byte character (text::split_at_char), so that
// no character is cut; the second part is the 20 bytes that follow the split.  A pure rule: it
// calls no support library, so nothing is committed while an entry is being written.
struct Description {
  std::string first, second;   // 20 bytes each, CP932 padded with blanks
};
Description split_description(std::string_view text);

// Every full-width blank (0x81 0x40) of a description or memo becomes two half-width blanks.  The
// scan goes byte by byte and does not follow character boundaries, as the entry screens have
// always cleaned their texts.
std::string blank_fullwidth_spaces(std::string text);

enum class TotalsOp { Add, Subtract };

// A total that could not be changed.
struct TotalsProblem {
  enum Kind {
    Missing,          // the posting's own account has no record
    MainMissing,      // the main account of a sub-account posting has no record
    RewriteFailed,    // the rewrite of the account record failed (status)
    ReadFailed,       // the read of the account record failed otherwise than "not found" (status)
  } kind;
  std::int64_t main = 0, sub = 0;       // the key that was read
  files::FileStatus status;
};

// The message of a missing account record (CP932): "科目マスタ加算ｴﾗｰ: (501-002)",
// "主科目マスタ減算ｴﾗｰ: (501-000)" ...; `tag` (the slip entries' posting tag) goes in front.
std::string missing_account_message(const TotalsProblem& p, TotalsOp op, std::string_view tag = {});

// An amount of whole yen as the entry boxes show it (CP932): grouped by threes, a minus sign in
// front of a negative one, no blanks ("110,000,009,652", "-20,000", "0").
std::string amount_text(std::int64_t yen);

// An account as the entry boxes name it (CP932): the code the user types, with the sub-account
// after a hyphen when there is one ("100", "100-001"), then, when `name` is given, a blank and
// the name without its trailing blanks ("100 現金"; a blank name leaves the blank).
std::string account_words(std::int64_t external, std::int64_t sub, std::optional<std::string_view> name = std::nullopt);

// An account's period total (KM-TTKR / KM-TTKS) that an entry would carry past the 11 digits a
// total holds: the account by its codes and as the user knows it, the side, the period and the
// total the entry would leave.  Written, the total would keep its low digits only, the books then
// apart from the journal with nothing told.
struct TooWide {
  std::int64_t main = 0, sub = 0;   // the account record's key
  std::int64_t external = 0;        // its external code (KM-GBCD)
  std::string name;                 // its short name (KM-RNAM), CP932 padded
  bool debit = true;
  int period = 0;
  Decimal total;                    // the total as the entry would leave it
};

// The box of an entry refused for such a total (CP932): "科目 100 現金 の貸方の合計が
// 110,000,009,652 になり、11桁を超えるため登録できません！" (a sub-account as "100-001"), then after a
// blank line `stopped` when given.  `refused` (UTF-8) in place of "登録できません！" says what else a
// total too wide stops (the re-aggregation: "集計を行いません。").
std::string too_wide_text(const TooWide& w, std::string_view stopped = {}, std::string_view refused = "登録できません！");

// What AccountTotals::check found: every total holds ("00", no too_wide), a total that would not
// hold, or the read of an account record that failed otherwise than "not found" (`read`, the
// account in main/sub).  `posting` points at the posting the check stopped at.
struct TotalsCheck {
  files::FileStatus read;
  std::int64_t main = 0, sub = 0;
  std::optional<TooWide> too_wide;
  const DMT::Rec* posting = nullptr;
  bool ok() const { return read.ok() && !too_wide; }
};

class AccountTotals {
 public:
  // `km` is the account master opened for update.  With `stop_at_rewrite_failure` a failed
  // rewrite ends apply() at once (the single-line entry closes its screen then); otherwise it is
  // reported and the main account's total is still changed.
  AccountTotals(files::KeyedFile& km, const DJM::Rec& jm, bool stop_at_rewrite_failure = true);
  // The company master is kept by reference for the totals' life: a temporary would be gone at
  // the end of the statement that made them.
  AccountTotals(files::KeyedFile& km, const DJM::Rec&& jm, bool stop_at_rewrite_failure = true) = delete;

  // Adds (or subtracts) the posting's MT-AMOUNT to the total of its side and period, for its own
  // account and, when it is a sub-account, for its main account.  A zero amount changes nothing.
  // `report` hears every total that could not be changed.  False when an account record could
  // not be read (a status other than "not found": the posting would stand without its total), or
  // when a rewrite failed and stop_at_rewrite_failure is set; the posting's own account, when it
  // was already changed, is then put back, so that a posting that stops has changed no total.
  bool apply(const DMT::Rec& posting, TotalsOp op, const std::function<void(const TotalsProblem&)>& report = {});

  // Whether every total that the postings change stays within the 11 digits a total holds, the
  // stored postings `removed` taken out and then `added` put in, in that order, as apply() would
  // change them one by one (an account's own total and a sub-account's main account's).  Nothing
  // is written; the accounts are read as they stand (the held records while holding).  An account
  // without a record is passed over, as apply() passes it over.
  TotalsCheck check(const std::vector<DMT::Rec>& removed, const std::vector<DMT::Rec>& added);

  // For a run that posts many entries in one unit of the file layer: from hold() on, each account
  // record is read once and changed in memory, however many postings change it, and flush()
  // rewrites every changed record once, in key order, before the unit commits.  A missing
  // account is still reported at every posting.  A rewrite fails only at flush(): the run then
  // gives its unit up and nothing of the unit stands.  The held records are those of one unit:
  // flush() or drop() ends the hold, and a hold while one is under way is refused (false,
  // nothing held is lost).  A run holds through a PostingUnit, which pairs these for it.
  bool hold();
  bool holding() const { return holding_; }
  // "00", or the first rewrite that failed; `failed` then names its account.  Ends the hold.
  files::FileStatus flush(TotalsProblem* failed = nullptr);
  // The held records forgotten unwritten.  Ends the hold.
  void drop();

  files::KeyedFile& file() const { return km_; }

 private:
  enum class Step { Done, RewriteFailed, ReadFailed };
  Step one(std::int64_t main, std::int64_t sub, bool debit, int period, Decimal amount, TotalsOp op,
           TotalsProblem::Kind missing, const std::function<void(const TotalsProblem&)>& report,
           bool* changed = nullptr);
  int period(std::int64_t date);

  struct Held {
    bool found = false;   // false: the account has no record
    bool changed = false;
    DKM::Rec rec;
  };

  files::KeyedFile& km_;
  const DJM::Rec& jm_;
  bool stop_;
  bool holding_ = false;
  std::map<std::pair<std::int64_t, std::int64_t>, Held> held_;
  // The period dates as last read from the company master (read again when its bytes change).
  std::string period_bytes_;
  ClosingDates dates_;
};

// One unit of a batch writer (the link import's lines, the consolidation): the files that commit
// together and, for a run that posts, the account totals held for the unit, begun and ended as
// one; with `at_commit` (the company's change stamps) the unit carries it (files::begin_unit).  A
// unit not committed is given up when the guard goes (everything its files wrote since the last
// commit undone, the held totals forgotten), however the run leaves.
//
//   journal::PostingUnit unit({&mt, &km, &work}, &totals, &stamps);
//   if (const files::FileStatus b = unit.begin(&refused); !b.ok()) ...   // "93": nothing written
//   ... post through `totals` ...
//   if (const auto c = unit.commit(); !c.ok()) ...    // given up already; c.what says which step
class PostingUnit {
 public:
  explicit PostingUnit(std::vector<files::KeyedFile*> files, AccountTotals* totals = nullptr,
                       files::AtCommit* at_commit = nullptr);
  ~PostingUnit();
  PostingUnit(const PostingUnit&) = delete;
  PostingUnit& operator=(const PostingUnit&) = delete;

  // The files' write locks (files::begin_unit, waiting for another program's commit), then the
  // totals held.  "00"; the lock's status ("93") with `refused` naming the file; "90" when the
  // totals are held by another unit already.  Nothing is begun on a failure.
  files::FileStatus begin(files::KeyedFile** refused = nullptr);
  bool active() const { return active_; }

  struct Committed {
    enum What { None, Totals, Files } what = None;   // Totals: a held account's rewrite; Files: the commit
    files::FileStatus status;
    std::filesystem::path file;   // for Files: the file whose call failed, as the commit names it
    TotalsProblem failed{TotalsProblem::RewriteFailed, 0, 0, {}};   // the account, for Totals
    bool ok() const { return what == None; }
  };
  // The held totals rewritten, then every pending write of the process committed
  // (files::commit_all, with what the unit carries).  A step that fails gives the unit up.
  Committed commit();
  // Everything written since the last commit undone, the held totals forgotten.
  void abandon();

 private:
  std::vector<files::KeyedFile*> files_;
  AccountTotals* totals_;
  files::AtCommit* at_commit_;
  bool active_ = false;
};

// An account of a posting: the main account (KM-SYCD) and its sub-account (a department for a
// department-managed account), stored as MT-KMCD / MT-TKMC = main x 1000 + sub.
struct Account {
  std::int64_t main = 0, sub = 0;
  constexpr std::int64_t code() const { return main * 1000 + sub; }
};

// What a posting says, by name.  make_posting() turns it into the stored record; the fields the
// entry screens leave alone (MT-SEQN, MT-DTYPE, MT-SKPKB, MT-FDLN) default to what the
// single-line entry writes.
struct PostingDesc {
  int kind = 0;                       // MT-KIND: 0 debit, 1 credit
  std::int64_t slip = 0;              // MT-SWNO
  int line = 0;                       // MT-LNNO: 00 a single-line entry, 01 on a slip's lines
  int sub_posting = 0;                // MT-LNSUB: 0 the line's own, 1 its debit tax line, 2 its credit tax line
  std::int64_t date = 0;              // MT-SWDT (MT-YKFLG follows from it)
  Account account, counter;           // MT-KMCD, MT-TKMC
  std::int64_t amount = 0;            // MT-AMOUNT
  std::int64_t tax_amount = 0;        // MT-TAX-AMOUNT: the same side's tax line on a line's own posting
  int tax_class = 0;                  // MT-ZKBN
  int entry_kind = 0;                 // MT-SNKB: 0 none, 1 tax-inclusive, 2 tax-exclusive entry
  int counter_entry_kind = 0;         // MT-TSNK: the same for the counter side
  bool with_description = false;      // MT-DESC1/2 carry `description`; blank otherwise
  Description description;
  int note = 0;                       // MT-FSFLG: 1 a sticky note is on
  int sequence = 0;                   // MT-SEQN
  int slip_line_kind = 0;             // MT-DTYPE
  int sundry = 0;                     // MT-SKPKB: 1 a posting to 諸口 (999)
  int slip_line = 0;                  // MT-FDLN
};

// The posting record of a description; MT-YKFLG is next_year_mark() of its date.
DMT::Rec make_posting(const PostingDesc& d, const DJM::Rec& jm);

// How a slip of several lines is stored: as pairs, each a debit posting (side 0) and its credit
// posting (side 1) of one amount, each naming the other's account as its counter, and both under
// the one key of the pair (slip, line, sub-posting).  The slip numbers its pairs 01, 02 ... in the
// order it writes them; a side's tax line is a pair of its own under the number of its line's
// pair, sub-posting 1 (the debit side's) or 2 (the credit side's).  The recovery finds a posting's
// partner by that key alone (reaggregate.h): the two postings of a pair never go on two lines.
//
// The pair of `debit`, which describes its debit posting: the credit posting is the same with
// side 1, the accounts swapped and the entry kinds swapped.  Fields that differ between the two
// postings (MT-SKPKB, MT-FDLN, the tax fields of a slip's sides) are the caller's to set after.
std::array<PostingDesc, 2> posting_pair(PostingDesc debit);

// The two postings of a tax line: `tax_line` describes its debit posting (side 0, the tax line's
// debit account, its credit account as counter); the credit posting is the same with the side
// and the accounts swapped.  Neither carries a tax amount or a description, and both take the
// tax line's entry kind for both sides.
std::array<PostingDesc, 2> tax_line_pair(PostingDesc tax_line);

// A posting written into the journal (by its prime key) and added into the totals.  The write's
// status comes back; a posting that was not written ("00" expected) is not added.
struct Posted {
  files::FileStatus write;      // the write of the posting
  bool totals = true;           // false: the totals stopped at a failed rewrite
  bool ok() const { return write == files::status::kOk && totals; }
};
Posted post(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& posting,
            const std::function<void(const TotalsProblem&)>& report = {});

// The stored posting with the prime key of `key` (side, slip, line, posting of the line) read,
// deleted and subtracted from the totals as it was stored.  A posting that is not stored, or that
// cannot be deleted, changes no total.  False when the totals stopped at a failed rewrite.
bool unpost(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& key,
            const std::function<void(const TotalsProblem&)>& report = {});

// The postings of one entry as they are written and removed, so that an entry that fails part
// way (a posting that cannot be written, an account total that cannot be rewritten) is taken back
// whole: the journal keeps neither half an entry nor the loss of the entry a failed change was
// replacing, and the totals stay the sums of the postings.
//
//   files::Loaded loaded;                                      // the screen's, as it loads
//   journal::load_slip(loaded, mt, slip);                      // the postings it shows (slips.h)
//   ...
//   journal::EntryPostings entry(mt, totals);
//   const journal::EntryPostings::Failure f = entry.write_entry(loaded, new_postings, missing);
//   if (f.changed()) ...                                       // another program's change: nothing
//   else if (!f.ok()) tell(f);                                 // nothing of the entry is left written
//   else if (!journal::EntryPostings::commit_entry(screen).ok()) ...
//
// The totals are changed posting by posting as they are written and removed; a posting whose
// totals could not all be changed has none of them changed (the account changed before the
// failing rewrite is put back), so undo() knows what to reverse.
class EntryPostings {
 public:
  EntryPostings(files::KeyedFile& mt, AccountTotals& totals) : mt_(mt), totals_(totals) {}

  // Newest first: a posting written is removed again and its totals subtracted, a posting removed
  // is written back and its totals added.  Nothing is reported (a missing account was told when
  // the posting was first applied).  False when a step could not be taken back; the steps after
  // it are still tried.
  bool undo();

  // Whether anything was written or removed.
  bool empty() const { return done_.empty(); }

  // An entry written whole, the one way an entry screen stores, changes or deletes an entry: the
  // stored postings the screen loaded for the change taken out (`loaded`'s records of the
  // journal: files::Loaded, as journal::load_slip keeps them; nothing loaded for a new entry),
  // then the postings of `write` written, in that order.  Under the entry's locks and before
  // anything is written, what the screen loaded is compared with what the files hold
  // (files::Loaded::stands): when another program has changed it since the screen loaded it (a
  // posting rewritten, deleted, or one added to what was loaded), nothing is written and a
  // Changed failure comes back (changed()), which the screen tells
  // (common::ask_to_load_again) and offers to load again; a read of that comparison that fails
  // is a Journal failure of that read, a lock another program holds one of that lock.  A
  // missing account is told through `missing` and does not stop the entry.  At the
  // first posting that cannot be written or removed, or whose totals cannot be rewritten,
  // everything done so far is taken back (undo()) and the failure comes back.  Under the entry's
  // locks and before anything is written, the totals the entry changes are checked
  // (AccountTotals::check): an entry that would carry one past its 11 digits writes nothing and
  // comes back as a TooWide failure naming the total; an account that cannot be read for the
  // check as a Totals failure of its read.
  //
  // The entry is one unit of the file layer (files::begin_unit): the journal, the account master
  // and the other files of the entry's folder the screen writes until the next commit (the
  // sticky note, and with it what the unit carries: the company's save mark) reach the disk
  // together, also when the program dies on the way.  An entry taken back whole (undo()) counts
  // as no write of its unit.  Their write locks are taken first, waiting for another
  // program's entry; a lock that cannot be had comes back as a Journal failure with "93" before
  // anything is written, as a Totals failure when the account master's lock was the one that
  // could not be had.  A screen that reads what it then writes (the next slip number) begins the
  // unit itself first, with begin().  The entry is posted only once its unit is committed
  // (commit_entry).
  struct Failure {
    // Journal: a posting's write or delete; Totals: an account's rewrite; TooWide: a total the entry
    // would carry past its digits (too_wide), found before anything was written; Changed: what the
    // entry was loaded from is no longer what the files hold ("9C", `file` the file changed),
    // found before anything was written.
    enum What { None, Journal, Totals, TooWide, Changed } what = None;
    files::FileStatus status;
    bool read = false;           // a read failed, not a write: the account's (Totals), the journal's (Journal)
    DMT::Rec posting;            // the posting whose write, removal or totals failed
    std::filesystem::path held;  // "93" at the locks: the file another program holds (host path)
    std::filesystem::path file;  // the file whose lock, write or commit failed (host path)
    journal::TooWide too_wide;   // TooWide: the total
    bool ok() const { return what == None; }
    bool changed() const { return what == Changed; }
  };
  Failure write_entry(const files::Loaded& loaded, const std::vector<DMT::Rec>& write,
                      const std::function<void(const TotalsProblem&, TotalsOp)>& missing = {});
  // Begins the entry's unit on the journal, the account master and `others`: "00", or a Failure
  // with the lock's status ("93"), Totals when the account master's lock could not be had.
  Failure begin(std::initializer_list<files::KeyedFile*> others = {});
  // The same for a screen that begins the unit before it has an EntryPostings.
  static Failure begin_entry(files::KeyedFile& mt, files::KeyedFile& km, std::initializer_list<files::KeyedFile*> others = {});
  // An entry screen's unit: the journal, the account master and the sticky notes, carrying the
  // company's change stamps.
  static Failure begin_entry(files::KeyedFile& mt, files::KeyedFile& km, files::KeyedFile& fs, company::ChangeStamps& stamps);
  // The entry's unit committed by `screen` (form::Program::commit), the one place where an entry
  // screen takes its entry as posted: its postings and totals, what the screen wrote after them
  // (the sticky note) and what the unit carries (the company's stamps) reach the disk now.  A
  // commit that fails stores nothing of the entry, now or later (the file layer gives it up
  // whole): a Journal failure comes back with the commit's status and the file it names (`file`,
  // and `held` for "93"), which the screen tells (common::commit_failure_text) keeping the entry
  // on the screen to be posted again; its slip number is free again.  Nothing is told in a box
  // between write_entry and this commit: a box commits the entry before it.
  static Failure commit_entry(form::Program& screen);
  // While `missing` runs: the posting whose totals are being changed (the slip entries name its
  // writing step in front of the message).
  const DMT::Rec& applying() const { return *applying_; }

 private:
  // One step of an entry, apart from the totals check and the unit that only write_entry makes
  // (the free post() and unpost() take a posting alone): the posting written and added into the
  // totals; the stored posting with the prime key of `key` read, deleted and subtracted, `write`
  // then the status of the delete ("00" also when nothing is stored under the key), or of the
  // read when the posting could not be read.
  Posted post(const DMT::Rec& posting, const std::function<void(const TotalsProblem&)>& report = {});
  Posted unpost(const DMT::Rec& key, const std::function<void(const TotalsProblem&)>& report = {});
  // The stored posting `stored`, as it is stored, deleted and subtracted: unpost without its read.
  Posted take_out(const DMT::Rec& stored, const std::function<void(const TotalsProblem&)>& report = {});
  friend Posted post(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& posting,
                     const std::function<void(const TotalsProblem&)>& report);
  friend bool unpost(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& key,
                     const std::function<void(const TotalsProblem&)>& report);

  struct Done {
    DMT::Rec posting;
    bool written;        // true: post() wrote it; false: unpost() removed it
    bool totals;         // its totals were changed
  };
  files::KeyedFile& mt_;
  AccountTotals& totals_;
  std::vector<Done> done_;
  bool unit_wrote_ = false;   // the unit had written before the first step in done_
  const DMT::Rec* applying_ = nullptr;
};

// A failure after which the entry screens keep the entry on the screen, as they tell it (CP932):
// an entry refused because a total would pass its digits (too_wide_text, `stopped` after it); and
// the failures that are no fault of the entry nor of the files' contents: another program's hold ("93":
// its entry, a save holding the company, past the layer's wait), the file in use named
// (common::in_use_retry_text, `stopped` the screen's closing line after it) with the line that
// the entry can be made again once the other program is done; a file or its folder that may not
// be written ("37": the data folder made read-only under the screen), the file named as the
// screens' openings name it (common::read_only_text, `stopped` after a blank line); an entry
// whose loaded postings another program changed (Changed: common::changed_since_loaded_text, for a
// writer that does not offer to load them again).  Empty for any other failure, which the screen
// words itself.  Before, a folder made read-only was told as
// a write error, with no code or with "35" (the folder gone), and the single-line entry closed.
std::string kept_entry_text(const EntryPostings::Failure& f, std::string_view stopped = {});
// The words of an entry's failure as every writer tells it (CP932): kept_entry_text's where it
// has them; else the failed call of the file the failure names (common::call_failure_text), the
// journal's for a Journal failure and the account master's for a Totals one (entry_file_label),
// its read where the read failed and otherwise `step` (a write; a lock where the entry's unit
// could not begin), in the writer's own words `own` of that call (UTF-8, without the code; empty:
// the call's own), `stopped` after them.
std::string entry_failure_text(const EntryPostings::Failure& f, std::string_view own = {}, std::string_view stopped = {},
                               files::FailedCall::Kind step = files::FailedCall::Kind::Write);
// The file an entry's failure names as messages name it (UTF-8): "科目マスタ" for a Totals
// failure, "元帳データ" for any other.
std::string_view entry_file_label(const EntryPostings::Failure& f);

// The kind of slip number `slip` in the journal `mt` (open for input or update), told by its debit
// postings (side 0), which carry the slip's pairs: 0 no debit posting has that number; 1 a
// single-line entry (its first posting has line 00); else 3 a multi-line slip when its last pair
// is 08 or higher or a posting of either side was made from a slip line above 07 (MT-FDLN), 2 a
// transfer slip.  These are the codes of JRF-DNTYPE in JRFIND-COMMON-AREA.  Failed when the
// journal could not be read: the kind is not known (a slip's lines may not be loaded as another
// kind's).  The journal's current position moves.
inline constexpr int kNoSlip = 0, kSingleLineEntry = 1, kTransferSlip = 2, kMultiLineSlip = 3;
files::Got<int> slip_kind(files::KeyedFile& mt, std::int64_t slip);
// A slip of the slip entries (a transfer or a multi-line slip), which their own screens keep.
constexpr bool is_slip_entry(int kind) { return kind == kTransferSlip || kind == kMultiLineSlip; }

// The debit and credit totals of one account and period as stored (for checks and tests).
Decimal stored_total(const DKM::Rec& account, int period, bool debit);

}  // namespace hrb::journal
