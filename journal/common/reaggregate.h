// The re-aggregation of a company's account totals from its journal: what the recovery runs after
// an abnormal end or from the data menu, and what the totals check of the tests compares with.
//
//   journal::Reaggregation r = journal::plan_reaggregation(accounts, postings, jm);   // decides only
//   if (r.failure == journal::Reaggregation::None) journal::apply_reaggregation(r, km, mt, &fs, report);
//
// One plan, four checks run one after another on the journal as read once, in key order:
//
// 1. unpaired: a posting whose partner (the same slip, line and sub-line on the other side; side
//    0 looks for side 1, any other side for side 0) is missing is deleted, unless its slip holds
//    a posting of the other side, of the same sub-line, amount and accounts the other way round,
//    itself without a partner: the two are then one pair on two lines, as the closing journal of
//    many sides against many stored its sides' pairs before every writer kept a pair on one
//    line (posting.h, posting_pair), and both stay;
// 2. orphaned tax: a tax posting (sub-line not 0) whose own side's main posting (sub-line 0) is
//    missing takes every posting of that side, slip and line with it;
// 3. clearing: every account's 20 period totals zero, its kind KM-HJKB from its code (2 a
//    sub-account, 1 a main account with sub-accounts, 0 another), department management off
//    below main account 501, a main account's opening balances replaced by the sums of its
//    sub-accounts';
// 4. booking: a pair dated before JM-KYMD or after JM-SYMD(20), or whose account or counter
//    account is missing or a main account with sub-accounts, is deleted whole (judged on both of
//    its postings, so no amount of a deleted pair is ever booked); every other posting adds its
//    amount to its account's total of its side and period_of(), and a sub-account's to its main
//    account's too.  MT-YKFLG is brought to next_year_mark().
//
// A deleted posting takes its slip's sticky note.  Nothing is written while the plan is made:
// a company with sub-accounts that lack their main account is refused before anything is
// decided, and so is one where a field the plan decides by is not what writers write (a closing date out of
// the periods' order or not a date, a posting's code, date, key or amount, an account's
// opening balance), or where the two postings of a pair disagree (accounts, date or amount): a
// record damaged there would make whole postings be taken for invalid, or an amount be read as
// some other.  Those are damage to mend, never postings to delete.  Each of the plan's deletions
// says why (Deletion::Why), so that a caller that knows records of the journal were lost can
// refuse the first two kinds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal {

// What the checks need of a posting, as read: its key's nine bytes kept as they are.  Codes of
// six digits and dates of eight fit 32 bits: 32 bytes a posting, a million of them in 32 MB.
struct PostingFacts {
  enum Flaw : std::int8_t { Whole, BadKey, BadAccount, BadDate, BadCounter, BadAmount, BadFlag };
  std::array<char, 9> key{};          // MT-KEY: side, slip, line, sub-line
  std::int8_t next_year = 0;          // MT-YKFLG as stored
  std::int8_t flaw = Whole;           // the first field the plan decides by that does not decode
  std::int32_t account = 0;           // MT-KMCD
  std::int32_t counter = 0;           // MT-TKMC
  std::int32_t date = 0;              // MT-SWDT
  Decimal amount;                     // MT-AMOUNT
};
static_assert(sizeof(PostingFacts) == 32);
PostingFacts facts_of(const DMT::Rec& p);
PostingFacts facts_of(const char* rec);   // a posting record's bytes, as a read hands them
// Whether the two postings of a pair (`debit`, `credit`: the same slip, line and sub-line, the
// two sides) say the same of it: the accounts the other way round, the date and the amount.
bool pair_agrees(const PostingFacts& debit, const PostingFacts& credit);

// The steps of a plan, in their order (what a progress display names).
enum class ReaggregateStep { Unpaired, OrphanedTax, Clearing, RollUp, Booking, Writing };

// Progress: the step and how many records it has gone through; called at the start of each step
// and every `kProgressEvery` records.
using ReaggregateProgress = std::function<void(ReaggregateStep, std::int64_t)>;
inline constexpr std::int64_t kProgressEvery = 8192;

// A posting the plan deletes, by its key, and why: without its partner (check 1), a tax posting
// without its side's main posting and the rest of that side of the line (check 2), a pair that
// cannot be booked (check 4).
struct Deletion {
  enum Why : std::int8_t { Unpaired, OrphanTax, Invalid };
  std::array<char, 9> key{};
  Why why = Invalid;
};

struct Reaggregation {
  enum Failure {
    None,
    NoAccounts,            // the account master holds no record
    SubWithoutMain,        // sub-accounts whose main account has no record (`orphans`)
    PeriodTable,           // JM-KYMD (`period_entry` 0) or JM-SYMD(`period_entry`) is not a date in its place
    Unreadable,            // postings with a field that does not decode (`damaged`)
    PairsDisagree,         // pairs whose two postings disagree (`damaged`: the debit postings' keys)
    OpeningUnreadable,     // accounts whose opening balance does not decode (`orphans`)
    TotalTooWide,          // a period total the journal sums past the 11 digits its field holds (`too_wide`)
  } failure = None;
  TooWide too_wide;                               // TotalTooWide: the first such total, in account order
  std::vector<std::int64_t> orphans;              // their codes
  int period_entry = 0;
  std::vector<std::array<char, 9>> damaged;       // the postings' keys, in key order

  std::vector<DKM::Rec> accounts;                  // every account as it is to be rewritten
  std::vector<Deletion> deletions;                 // postings to delete, in the order of the checks
  std::vector<std::array<char, 5>> notes;          // slips (MT-SWNO as read) whose sticky note goes
  std::vector<std::pair<std::array<char, 9>, int>> flags;   // postings whose MT-YKFLG changes
  std::vector<std::array<char, 9>> within_slip;   // postings paired within their slip (check 1), in key order

  // The counts the recovery screen shows: postings seen by each check (tax postings by the
  // second), postings deleted by each, accounts rewritten by the clearing and the roll-up,
  // postings booked.
  std::int64_t seen_unpaired = 0, seen_tax = 0, seen_booking = 0;
  std::int64_t deleted_unpaired = 0, deleted_tax = 0, deleted_invalid = 0;
  std::int64_t cleared = 0, rolled_up = 0, valid = 0;
  std::int64_t paired_within_slip = 0;            // postings kept as pairs on two lines (check 1)
  std::int64_t deleted() const { return deleted_unpaired + deleted_tax + deleted_invalid; }
};

// The plan for `accounts` (in key order) and `postings` (in prime-key order).
Reaggregation plan_reaggregation(std::vector<DKM::Rec> accounts, const std::vector<PostingFacts>& postings,
                                 const DJM::Rec& jm, const ReaggregateProgress& progress = {});

// The keys of the postings of pairs whose two postings disagree (accounts, date or amount), in
// key order, judged as the plan judges them (Reaggregation::PairsDisagree) and nothing else of
// it: `postings` in prime-key order, every one of them whole (PostingFacts::Whole).
std::vector<std::array<char, 9>> disagreeing_pairs(const std::vector<PostingFacts>& postings);

// The codes of the accounts whose opening balance of either side does not decode
// (opening_decodes of common/records/dkm.h), in the order of `accounts`: damage, never a balance of 0, which
// stops the aggregation (Reaggregation::OpeningUnreadable) and every run that carries the company.
std::vector<std::int64_t> openings_unread(const std::vector<DKM::Rec>& accounts);

// The entry (1-20) of JM-SYMD, or 0 for JM-KYMD, that is not a date in its place (stored digits
// that do not decode, a day the calendar does not have, out of the periods' order:
// calendar::misplaced_closing), or -1 when the table is whole.
int unreadable_period(const DJM::Rec& jm);

// The posting of a pair made again from its other posting `partner`, as the entry screens write
// a pair: the side, the accounts and the entry kinds the other way round, the rest as `partner`
// has it.  A line's own posting (sub-line 0) takes the tax class and the tax amount of its side's
// tax line (`tax_line`, a posting of sub-line 1 for the debit side, 2 for the credit side), and
// without one the class `own_class` and no tax.
DMT::Rec other_half(const DMT::Rec& partner, const DMT::Rec* tax_line, int own_class);

// The postings of `postings` (what one writer writes, in any order) whose partner is not under
// their own key on the other side, by their index in it: a writer's entries give none.
std::vector<std::size_t> unpaired_postings(const std::vector<DMT::Rec>& postings);

// The account master (`km`) and the journal (`mt`) read whole, each in key order: "00", or the
// status of the read that failed; "92" when a record says another key than the one it is stored
// under, compared in the same pass (files::stored_under_its_key), everything read all the same.
files::FileStatus read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out);
files::FileStatus read_postings(files::KeyedFile& mt, std::vector<PostingFacts>& out,
                                const ReaggregateProgress& progress = {});

// A plan written: every account rewritten once, then the deletions (journal and sticky notes,
// `fs` may be null or closed) and the MT-YKFLG rewrites.  First every account and every posting
// it rewrites or deletes, or pairs within its slip, is read by its own key (Verify): one that is
// not there ("92": a record whose bytes say another key than the one it is stored under), or a
// read that fails, stops it before anything is written.  The first call that fails stops it: its step and status come
// back, with the account's code or the posting's key, and the deletions made before it are
// counted, so that they can be told.  A slip without a sticky note has none to delete.
struct ApplyResult {
  enum Step { Verify, Accounts, Deletions, Notes, Flags };
  std::optional<Step> step;          // the step that failed; none when every step was done
  files::FileStatus status;          // "00" or the failed call's
  bool reading = false;              // the failed call was a read (Verify, a flag's posting read again)
  std::int64_t failed_account = 0;
  std::array<char, 9> failed_posting{};
  std::size_t deleted = 0;           // postings of plan.deletions deleted
  bool ok() const { return status == files::status::kOk; }
};
ApplyResult apply_reaggregation(const Reaggregation& plan, files::KeyedFile& km, files::KeyedFile& mt,
                                files::KeyedFile* fs, const ReaggregateProgress& progress = {});

// The period totals every account should hold for `postings`, as the booking step adds them
// (every posting counted, none judged): code -> [period 1-20][0 debit, 1 credit].
using PeriodTotals = std::array<std::array<Decimal, 2>, 21>;
std::vector<std::pair<std::int64_t, PeriodTotals>> posting_sums(const std::vector<PostingFacts>& postings,
                                                                 const DJM::Rec& jm);

// The same taken posting by posting, nothing of the postings kept (a pass over a million of them
// holds only the accounts' sums).
class PostingSums {
 public:
  explicit PostingSums(const DJM::Rec& jm);
  ~PostingSums();
  PostingSums(PostingSums&&) noexcept;
  PostingSums& operator=(PostingSums&&) noexcept;
  void add(const PostingFacts& p);
  // The sums by account code, in code order.
  std::vector<std::pair<std::int64_t, PeriodTotals>> sums() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> p_;
};

}  // namespace hrb::journal
