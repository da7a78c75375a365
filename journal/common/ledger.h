// An account's ledger: the period of a date, the balance before a date or a posting, the walk
// over the account's postings with their running balance, and the names a ledger line shows (the
// counter account, the tax class).  The general ledger screen, its print and the cash book read
// the journal through these, so that a balance is worked out one way.
//
//   journal::LedgerScope scope{.account = 101000, .order = journal::LedgerOrder::ReceiptsFirst};
//   journal::Balance b = journal::balance_before(mt, km_rec, jm, 20240315, scope, credit_natured);
//   journal::LedgerWalker walk(mt, jm, scope, credit_natured);
//   walk.from(journal::bound_of(20240315, jm), b);
//   while (auto row = walk.next()) { ... row->posting, row->period, row->balance ... }
//
// A balance follows the account's balance side (KM-TSSW): a debit-natured account's balance is
// debits minus credits, a credit-natured one's credits minus debits.  Amounts and balances are
// signed 11-digit figures; a balance that passes 11 digits is reported, never cut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal {

// ---- Periods

// The period (1-20) of a date in the ledgers, 0 outside the year: before JM-KYMD or after
// JM-SYMD(20).  The first period whose closing date is not before the date: the closing date
// belongs to its period, the closing-adjustment date (day 99) to period 14, an unused period 13
// (a copy of 12) gets no date.  Inside the year it agrees with period_of.
int ledger_period(std::int64_t date, const DJM::Rec& jm);

// The year start and the 20 closing dates of a company, for finding the periods of many dates.
class LedgerPeriods {
 public:
  explicit LedgerPeriods(const DJM::Rec& jm);
  int period(std::int64_t date) const;   // ledger_period
  std::int64_t start() const { return start_; }
  std::int64_t closing(int n) const { return closing_[static_cast<std::size_t>(n - 1)]; }

 private:
  std::int64_t start_ = 0;
  std::array<std::int64_t, 20> closing_{};
};

// What a carry-forward line is called by the date it starts from: 0 the fiscal-year start
// ("期首残高"), 1 the closing date of its period ("前月残高"), 2 any other date ("前回残高").
enum class DateKind { YearStart = 0, PeriodClose = 1, Other = 2 };
struct DatePeriod {
  int period = 0;                       // ledger_period; 0 outside the year
  DateKind kind = DateKind::Other;
};
DatePeriod date_period(std::int64_t date, const DJM::Rec& jm);

// A place in an account's postings by next-year mark and date, the order of the ledger keys.
struct LedgerBound {
  int ykflg = 0;
  std::int64_t date = 0;
  constexpr std::int64_t value() const { return ykflg * 100000000LL + date; }
};
// A date with its next-year mark (next_year_mark).
LedgerBound bound_of(std::int64_t date, const DJM::Rec& jm);

// ---- Balances

// The largest amount or balance a ledger stores and shows: 11 digits.
inline constexpr std::int64_t kAmountLimit = 99'999'999'999;

struct Balance {
  Decimal value;
  bool overflow = false;   // the balance has more than 11 digits: it is not a figure to show
  bool lost = false;       // a sum passed even what a figure carries: overflow for good
  void add(Decimal d);
  friend bool operator==(const Balance&, const Balance&) = default;
};

// The effect of a posting on its account's balance: its amount, with the sign of its side
// (MT-KIND 0 debit) against the account's balance side.
Decimal posting_effect(const DMT::Rec& posting, bool credit_natured);

// The balance side of an account record: KM-TSSW other than 0 is credit-natured.
bool credit_natured(const DKM::Rec& account);

// The opening balance with the totals of the periods before `period` (1-21; 1 the opening balance
// alone), read from the account master only.
Balance balance_before_period(const DKM::Rec& account, int period, bool credit_natured);

// ---- Walking the journal

// The ledger keys of the journal: 入金優先 (keys 1 and 3: the debit side first within a date, then
// slip and line) or 入力順 (keys 2 and 4: MT-SEQN, then slip and line).
enum class LedgerOrder { ReceiptsFirst = 1, InputOrder = 2 };

// Whose postings: one account (MT-KMCD, keys 1 and 2), or with `whole_main` a main account with
// all its sub-accounts (the first three digits of `account`, keys 3 and 4).
struct LedgerScope {
  std::int64_t account = 0;
  LedgerOrder order = LedgerOrder::ReceiptsFirst;
  bool whole_main = false;
  int key() const;
  bool holds(const DMT::Rec& posting) const;
};

// The balance at the beginning of `date`: the opening balance, the totals of the periods before
// the date's own period and the postings of that period dated before it (a date outside the year
// takes every period total it follows and the postings between).  Only the date's own period is
// read from the journal: from its start, or, for a date nearer its end, the period's postings
// from the date on are taken out of the totals through it (the totals agree with the postings).
// Failed when the journal could not be read: the balance is not known.
files::Got<Balance> balance_before(files::KeyedFile& mt, const DKM::Rec& account, const DJM::Rec& jm, std::int64_t date,
                       const LedgerScope& scope, bool credit_natured);

// The balance before the posting whose key fields `kept` holds (MT-KMCD, MT-YKFLG, MT-SWDT,
// MT-KEY, MT-SEQN), in the scope's order: the postings of the kept posting's period that come
// before it are read.  Failed likewise.
files::Got<Balance> balance_before(files::KeyedFile& mt, const DKM::Rec& account, const DJM::Rec& jm, const DMT::Rec& kept,
                       const LedgerScope& scope, bool credit_natured);

// One posting as the walk meets it.
struct LedgerRow {
  DMT::Rec posting;
  int period = 0;            // ledger_period of its date
  Balance balance;           // the balance after it
};

// The postings of a scope in key order, forward or backward, between two bounds (both included),
// each with its period and the running balance after it.  A walk ends at the end of the journal,
// at the first posting outside the scope or the bounds, and at the first posting dated outside
// the year.  No position survives a restart: every walk starts from a bound or a kept key.
class LedgerWalker {
 public:
  LedgerWalker(files::KeyedFile& mt, const DJM::Rec& jm, LedgerScope scope, bool credit_natured);

  // Postings outside [low, high] end the walk (both by next-year mark and date).
  void limit(LedgerBound low, LedgerBound high);

  // Forward from the first posting at or after `b`; `before` is the balance before it.
  bool from(LedgerBound b, Balance before);
  // Forward from the posting after the kept key (or at it, `inclusive`); `before` is the balance
  // before the first posting read.
  bool after(const DMT::Rec& kept, Balance before, bool inclusive = false);
  // Backward from the posting before the kept key (or at it, `inclusive`); `after` is the balance
  // after the first posting read.
  bool before(const DMT::Rec& kept, Balance after, bool inclusive = false);

  // The next posting in the walk's direction; nullopt once the walk has ended.
  std::optional<LedgerRow> next();

  // The other posting of `p`'s line (same slip and line, the other side), nullopt when there is
  // none, or when it could not be read (noted as the walk's failure()).  The walk goes on where
  // it was.
  std::optional<DMT::Rec> counter(const DMT::Rec& p);

  // The running balance: after the last posting read forward, before it backward.
  Balance balance() const { return balance_; }
  bool backward() const { return backward_; }

  // The first status that ended the walk because the journal could not be read (a status of
  // the 3x or 9x kind, or the file not open), "00" while none has: a walk ended by it is not
  // the end of the account's postings.
  files::FileStatus failure() const { return failure_; }
  // The failure forgotten, for a walk begun again.
  void forget_failure() { failure_ = files::status::kOk; }
  // A failure met beside the walk (the read of the balance it starts from) noted as its own, so
  // that what was read with it is not taken for the account's postings.
  void note_failure(files::FileStatus st);

 private:
  bool took(files::FileStatus st);   // st is "00"; notes it when it is a failure
  bool position(const DMT::Rec& key, files::Rel rel, bool reversed, std::size_t key_len);
  bool resume();

  files::KeyedFile& mt_;
  LedgerPeriods periods_;
  LedgerScope scope_;
  bool credit_;
  LedgerBound low_{0, 0}, high_{9, 99999999};
  Balance balance_;
  bool backward_ = false;
  bool live_ = false;          // the walk has a position
  bool moved_ = false;         // a lookup moved the file: the next read positions again
  std::optional<DMT::Rec> last_;  // the posting read last
  DMT::Rec start_;                // where the walk started, for a restart before any read
  files::Rel start_rel_ = files::Rel::GE;
  std::size_t start_len_ = 0;
  files::FileStatus failure_ = files::status::kOk;
};

// The key fields of a posting (what a ledger line keeps to walk on from it).
DMT::Rec posting_key(const DMT::Rec& p);

// ---- Names on a ledger line

// The counter account as a ledger line names it: its external code, the first name line and the
// second (a department's or an ordinary sub-account's), each 14 bytes (a name and two blanks).
// A main account shows its short name; a department sub-account its own short name over the
// department's name ("？？？" when the company has no such department); an ordinary sub-account
// its main account's short name over its own.  A missing account has a blank name, external code
// 0 and no department.  The consumption-tax ledger names a department sub-account by its main
// account's short name over the department's (DepartmentLine::MainName).
struct CounterName {
  std::int64_t external = 0;
  std::string name, name2;
  // A read of the account master that failed for the names ("00" none): they are then blank,
  // not the account's, and a caller that prints them tells the failure instead.
  files::FileStatus failure = files::status::kOk;
};
enum class DepartmentLine { OwnName, MainName };
CounterName counter_name(files::KeyedFile& km, const DJM::Rec& jm, std::int64_t account,
                         DepartmentLine department = DepartmentLine::OwnName);

// The name of a tax class by its kind digit (1 乗用車, 2 課税, 7 免税, 8 非課税) and transaction
// digit (1 売上 ... 4 貸倒), 10 bytes CP932 ("課税仕入" and blanks); empty when there is none.
std::string tax_class_label(std::int64_t zkbn);

// The two tax-class lines of a posting: the label and the tax-rate master's short text (6
// bytes; `rate_text` all 10).  Blank for a tax line's posting (MT-LNSUB not 0), a class without a label or a class
// the master does not hold.
struct TaxNames {
  std::string label = std::string(10, ' ');
  std::string short_text = std::string(6, ' ');
  std::string rate_text = std::string(10, ' ');   // the master's whole rate text, for the print
};
TaxNames tax_names(files::KeyedFile& zr, const DMT::Rec& posting);

}  // namespace hrb::journal
