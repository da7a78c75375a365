/*
 * Works out an account's balance from the account master's totals plus a partial read of the
 * journal, then walks the postings in ledger-key order while carrying that balance along. The two
 * balance_before functions produce the starting Balance; a LedgerWalker takes it through from,
 * after or before and is then read with next. Scope and balance side have to be the same in both
 * steps, or the running figures do not join up. The walker's counter lookups share the file
 * position with the walk, which therefore positions again after one. The remaining functions turn
 * accounts and tax classes into fixed-width text.
 */
#include "journal/common/ledger.h"

#include <algorithm>
#include <cstring>

#include "common/calendar.h"
#include "common/records/szr.h"
#include "journal/common/departments.h"
#include "journal/common/each_record.h"
#include "journal/common/posting.h"
#include "journal/common/tax.h"
#include "runtime/text/text.h"

namespace hrb::journal {

namespace {

std::int64_t closing(const DJM::Rec& jm, int n) { return jm.get(DJM::JM_SYMD.at(n)).to_int(); }

// Takes the mark stored in the posting instead of deriving one from its date, so the comparison
// follows the order the keys are really in.
LedgerBound bound_in(const DMT::Rec& p) {
  return {static_cast<int>(p.get_int(DMT::MT_YKFLG)), p.get_int(DMT::MT_SWDT)};
}

// The bytes of the scope's ledger key of a posting, as the journal compares them.
std::string key_image(const DMT::Rec& p, int key) {
  // Segments are joined in key order, and std::string compares bytes as unsigned, so `<` on two
  // images orders postings by the whole key.
  std::string out;
  for (const files::Segment& s : DMT::decl().keys[static_cast<std::size_t>(key)].segments)
    out.append(p.data() + s.off, s.len);
  return out;
}

// The key bytes that name the scope's account with a next-year mark and a date.
constexpr std::size_t prefix_len(const LedgerScope& s) { return (s.whole_main ? 3 : 6) + 1 + 8; }

// Fields after the date stay at the record's defaults, so this key is meant for a start over
// prefix_len bytes: 6 + 1 + 8 = 15 for one account, 12 for a whole main account.
DMT::Rec bound_key(const LedgerScope& scope, LedgerBound b) {
  DMT::Rec k;
  k.set(DMT::MT_KMCD, scope.account);
  k.set(DMT::MT_YKFLG, b.ykflg);
  k.set(DMT::MT_SWDT, b.date);
  return k;
}

// Where the scan of a date's own period starts, and how many periods the totals cover: the
// opening balance and the totals of the periods before `totals_before`, then the postings from
// `start` (after it unless `at_start`).
struct PeriodStart {
  int totals_before = 1;
  LedgerBound start;
  bool at_start = true;
};

PeriodStart period_start(std::int64_t date, const DJM::Rec& jm) {
  const int p = ledger_period(date, jm);
  const std::int64_t kymd = jm.get_int(DJM::JM_KYMD);
  if (p == 1) return {1, bound_of(kymd, jm), true};
  // The previous closing date already belongs to the totals, so the scan starts after it. With
  // closings 20240331 and 20240430, a date in April starts behind every posting of 20240331.
  if (p > 1) return {p, bound_of(closing(jm, p - 1), jm), false};
  // Outside the year: before it nothing is in a total; after it every total is.
  if (date < kymd) return {1, {0, 0}, true};
  // 21 makes balance_before_period add all 20 period totals; what is left to scan is dated after
  // the last closing.
  return {21, bound_of(closing(jm, 20), jm), false};
}

// Adds the scope's postings from the period start while `before` holds of them.
template <class Before>
files::FileStatus scan(files::KeyedFile& mt, const LedgerScope& scope, const PeriodStart& ps, bool credit, Balance& b,
                       Before before) {
  // With GT over the prefix, every posting of the start date is passed over, not just one record.
  const DMT::Rec k = bound_key(scope, ps.start);
  return each_record<DMT::Rec>(
      mt, mt.start(k, ps.at_start ? files::Rel::GE : files::Rel::GT, scope.key(), false, prefix_len(scope)),
      [&](const DMT::Rec& r) {
        // The scan stops at the first posting that fails, so `before` must hold for an unbroken
        // run from the start in this key's order.
        if (!scope.holds(r) || !before(r)) return false;
        b.add(posting_effect(r, credit));
        return true;
      });
}

// Days from a fixed origin, a day-99 date as the month's 32nd: only to tell which end of its
// period a date is nearer.
constexpr std::int64_t day_count(std::int64_t d) {
  // Months count 31 days, so distances are approximate across a short month: 20240229 to 20240301
  // gives 3. 20240331 and 20240401 are 1 apart.
  return d / 10000 * 372 + d / 100 % 100 * 31 + std::min<std::int64_t>(d % 100, 32);
}

// Whether `date` lies nearer the end of its period `p` than its start: its balance is then the
// totals through p less p's postings from the date on, the shorter read of the two.  Not for
// periods 1 and 20, whose totals also hold the postings the posting rule puts there from before
// and after the year.
bool nearer_end(std::int64_t date, int p, const DJM::Rec& jm) {
  if (p < 2 || p > 19) return false;
  const std::int64_t from = closing(jm, p - 1);
  // With closings 20240331 and 20240430, 20240420 is 20 from the start and 10 from the end, so it
  // reads from the end. 20240415 is 15 from both, and a tie reads forward.
  return day_count(date) - day_count(from) > day_count(closing(jm, p)) - day_count(date);
}

// Takes the scope's postings back out from `k` on (by the whole key, or its first `key_len`
// bytes) while they lie in the period whose closing bound is `end`.
files::FileStatus scan_back(files::KeyedFile& mt, const LedgerScope& scope, const DMT::Rec& k, std::size_t key_len,
                            std::int64_t end, bool credit, Balance& b) {
  return each_record<DMT::Rec>(mt, mt.start(k, files::Rel::GE, scope.key(), false, key_len), [&](const DMT::Rec& r) {
    // The end is inclusive: postings on the closing date are in the period's total and so must be
    // taken out as well.
    if (!scope.holds(r) || bound_in(r).value() > end) return false;
    b.add(-posting_effect(r, credit));
    return true;
  });
}

}  // namespace

LedgerPeriods::LedgerPeriods(const DJM::Rec& jm) : start_(jm.get_int(DJM::JM_KYMD)) {
  // Slot n - 1 holds closing n. The qualified name is needed because the member closing hides the
  // free function inside the class.
  for (int n = 1; n <= 20; ++n) closing_[static_cast<std::size_t>(n - 1)] = ::hrb::journal::closing(jm, n);
}

int LedgerPeriods::period(std::int64_t date) const {
  return calendar::ledger_period(date, start_, [this](int n) { return closing(n); });
}

DatePeriod date_period(std::int64_t date, const DJM::Rec& jm) {
  const LedgerPeriods t(jm);
  DatePeriod r;
  r.period = t.period(date);
  // Period 0 is tested first because closing(0) would index before the array. A date that is both
  // a closing date and the year start counts as PeriodClose.
  if (r.period != 0 && date == t.closing(r.period)) r.kind = DateKind::PeriodClose;
  else if (date == t.start()) r.kind = DateKind::YearStart;
  return r;
}

// Reads all 20 closing dates on each call; for many dates, build one LedgerPeriods and reuse it.
int ledger_period(std::int64_t date, const DJM::Rec& jm) { return LedgerPeriods(jm).period(date); }

LedgerBound bound_of(std::int64_t date, const DJM::Rec& jm) { return {next_year_mark(date, jm), date}; }

void Balance::add(Decimal d) {
  std::int64_t raw = 0;
  // On overflow the value stays at the last good sum and `lost` is set, which keeps `overflow`
  // true through later additions.
  if (__builtin_add_overflow(value.raw(), d.raw(), &raw)) {
    // Past what any figure can carry: the balance is lost for good.
    lost = true;
    overflow = true;
    return;
  }
  value = Decimal::from_raw(raw);
  // Passing 11 digits is not final: 99,999,999,999 plus 1 sets overflow, and a following -1 clears
  // it, unless the sum was lost before.
  overflow = lost || value.abs() > Decimal(kAmountLimit);
}

Decimal posting_effect(const DMT::Rec& p, bool credit) {
  const Decimal amount = p.get(DMT::MT_AMOUNT);
  const bool debit_posting = p.get(DMT::MT_KIND).is_zero();
  // A posting on the account's own balance side adds, the other subtracts: a debit of 500 gives
  // +500 on a debit-natured account and -500 on a credit-natured one.
  return debit_posting != credit ? amount : -amount;
}

bool credit_natured(const DKM::Rec& account) { return !account.get(DKM::KM_TSSW).is_zero(); }

// Debit-natured, opening debit 1000, period 1 with debits 300 and credits 200: period 1 gives
// 1000, period 2 gives 1100. The credit-natured result has the opposite sign.
Balance balance_before_period(const DKM::Rec& a, int period, bool credit) {
  Balance b;
  const Decimal dr = a.get(DKM::KM_KSZR), cr = a.get(DKM::KM_KSZS);
  b.add(credit ? cr : dr);
  b.add(credit ? -dr : -cr);
  for (int n = 1; n < period && n <= 20; ++n) {
    const Decimal r = a.get(DKM::KM_TTKR.at(n)), s = a.get(DKM::KM_TTKS.at(n));
    b.add(credit ? s : r);
    b.add(credit ? -r : -s);
  }
  return b;
}

int LedgerScope::key() const {
  const bool input = order == LedgerOrder::InputOrder;
  // Must match the journal's key numbers: 1 and 2 start with the full account, 3 and 4 with the
  // main account, and the even ones are in input order.
  return whole_main ? (input ? 4 : 3) : (input ? 2 : 1);
}

bool LedgerScope::holds(const DMT::Rec& p) const {
  const std::int64_t code = p.get_int(DMT::MT_KMCD);
  // Dropping the last three digits leaves the main account: 101005 and 101000 both give 101.
  return whole_main ? code / 1000 == account / 1000 : code == account;
}

files::Got<Balance> balance_before(files::KeyedFile& mt, const DKM::Rec& account, const DJM::Rec& jm, std::int64_t date,
                                   const LedgerScope& scope, bool credit) {
  if (const int p = ledger_period(date, jm); nearer_end(date, p, jm)) {
    // p + 1 brings in period p's own total; scan_back then removes the postings from the date to
    // the closing, leaving the balance at the start of the date.
    Balance b = balance_before_period(account, p + 1, credit);
    const files::FileStatus st = scan_back(mt, scope, bound_key(scope, bound_of(date, jm)), prefix_len(scope),
                                           bound_of(closing(jm, p), jm).value(), credit, b);
    return {st, b};
  }
  const PeriodStart ps = period_start(date, jm);
  Balance b = balance_before_period(account, ps.totals_before, credit);
  const std::int64_t target = bound_of(date, jm).value();
  // Strictly less, so postings on the date itself stay out of the balance.
  const files::FileStatus st = scan(mt, scope, ps, credit, b, [&](const DMT::Rec& r) { return bound_in(r).value() < target; });
  return {st, b};
}

files::Got<Balance> balance_before(files::KeyedFile& mt, const DKM::Rec& account, const DJM::Rec& jm, const DMT::Rec& kept,
                                   const LedgerScope& scope, bool credit) {
  const std::int64_t date = kept.get_int(DMT::MT_SWDT);
  if (const int p = ledger_period(date, jm); nearer_end(date, p, jm)) {
    Balance b = balance_before_period(account, p + 1, credit);
    // Length 0 compares the whole key, and GE includes the kept posting, so its own effect is
    // taken out too and the result is the balance before it.
    const files::FileStatus st = scan_back(mt, scope, kept, 0, bound_of(closing(jm, p), jm).value(), credit, b);
    return {st, b};
  }
  const PeriodStart ps = period_start(date, jm);
  Balance b = balance_before_period(account, ps.totals_before, credit);
  // Postings of the same date are told apart only by the rest of the key, so the whole key image
  // is compared here, not the date bound.
  const std::string target = key_image(kept, scope.key());
  const files::FileStatus st =
      scan(mt, scope, ps, credit, b, [&](const DMT::Rec& r) { return key_image(r, scope.key()) < target; });
  return {st, b};
}

// Copies the raw bytes so that the key fields stay identical to the stored ones; the other fields
// keep their defaults, so the result is for positioning, not for amounts.
DMT::Rec posting_key(const DMT::Rec& p) {
  DMT::Rec k;
  for (const files::FieldInfo f : {files::FieldInfo(DMT::MT_KMCD), files::FieldInfo(DMT::MT_SWDT),
                                   files::FieldInfo(DMT::MT_KEY), files::FieldInfo(DMT::MT_SEQN),
                                   files::FieldInfo(DMT::MT_YKFLG)})
    std::memcpy(k.data() + f.off, p.data() + f.off, f.len);
  return k;
}

// ---- LedgerWalker

LedgerWalker::LedgerWalker(files::KeyedFile& mt, const DJM::Rec& jm, LedgerScope scope, bool credit)
    : mt_(mt), periods_(jm), scope_(scope), credit_(credit) {}

void LedgerWalker::limit(LedgerBound low, LedgerBound high) {
  low_ = low;
  high_ = high;
}

bool LedgerWalker::took(files::FileStatus st) {
  if (st.ok()) return true;
  // Only the first unusable status is kept. Others, such as an ordinary end or a record not found,
  // return false without being noted.
  if (failure_.ok() && files::unusable(st)) failure_ = st;
  return false;
}

// Begins a new walk: the last posting and any pending reposition are dropped, while the limits and
// a noted failure stay. The start arguments are kept for resume.
bool LedgerWalker::position(const DMT::Rec& key, files::Rel rel, bool reversed, std::size_t key_len) {
  backward_ = reversed;
  last_.reset();
  start_ = key;
  start_rel_ = rel;
  start_len_ = key_len;
  moved_ = false;
  live_ = took(mt_.start(key, rel, scope_.key(), reversed, key_len));
  return live_;
}

bool LedgerWalker::from(LedgerBound b, Balance before) {
  balance_ = before;
  return position(bound_key(scope_, b), files::Rel::GE, false, prefix_len(scope_));
}

bool LedgerWalker::after(const DMT::Rec& kept, Balance before, bool inclusive) {
  balance_ = before;
  return position(kept, inclusive ? files::Rel::GE : files::Rel::GT, false, 0);
}

bool LedgerWalker::before(const DMT::Rec& kept, Balance after, bool inclusive) {
  balance_ = after;
  // The walk runs backward from here, so balance_ has to include the first posting that will be
  // read.
  return position(kept, inclusive ? files::Rel::LE : files::Rel::LT, true, 0);
}

bool LedgerWalker::resume() {
  moved_ = false;
  if (last_) {
    // Restarts strictly beyond the last posting in the walk's direction, so that it is neither
    // returned nor added twice.
    const files::Rel rel = backward_ ? files::Rel::LT : files::Rel::GT;
    live_ = took(mt_.start(*last_, rel, scope_.key(), backward_));
  } else {
    // Nothing has been read yet, so the original start is repeated with its own relation and key
    // length.
    live_ = took(mt_.start(start_, start_rel_, scope_.key(), backward_, start_len_));
  }
  return live_;
}

std::optional<LedgerRow> LedgerWalker::next() {
  // An ended walk is tested first, so a lookup made after the end cannot bring it back to life.
  if (!live_ || (moved_ && !resume())) return std::nullopt;
  LedgerRow row;
  const files::Got<DMT::Rec> read = mt_.next<DMT::Rec>();
  if (took(read.status())) row.posting = *read;
  const int period = read ? periods_.period(row.posting.get_int(DMT::MT_SWDT)) : 0;
  const std::int64_t at = bound_in(row.posting).value();
  // A posting outside the limits ends the walk and is not skipped, so a walk has to start within
  // them. A failed read has period 0 and ends here too. The rejected posting does not touch the
  // balance.
  if (period == 0 || !scope_.holds(row.posting) || at < low_.value() || at > high_.value()) {
    live_ = false;
    return std::nullopt;
  }
  row.period = period;
  const Decimal e = posting_effect(row.posting, credit_);
  if (backward_) {
    // Backward, the balance is reported before the effect is removed: starting at 500 with a
    // posting of +200, the row shows 500 and the next row 300.
    row.balance = balance_;
    balance_.add(-e);
  } else {
    balance_.add(e);
    row.balance = balance_;
  }
  last_ = row.posting;
  return row;
}

std::optional<DMT::Rec> LedgerWalker::counter(const DMT::Rec& p) {
  DMT::Rec k = p;
  // The two postings of a line differ in this key field, so flipping it addresses the other side.
  k.set(DMT::MT_KIND, p.get(DMT::MT_KIND).is_zero() ? 1 : 0);
  const files::Got<DMT::Rec> other = mt_.get(k);
  // Set before the status is looked at, so the walk positions again even when the lookup finds
  // nothing. live_ is left alone, so a failed lookup does not end the walk.
  moved_ = true;
  if (!took(other.status())) return std::nullopt;
  return *other;
}

void LedgerWalker::note_failure(files::FileStatus st) { (void)took(st); }

// ---- Names

CounterName counter_name(files::KeyedFile& km, const DJM::Rec& jm, std::int64_t account, DepartmentLine department) {
  CounterName out;
  const std::int64_t sub = account % 1000;
  DKM::Rec k;
  k.set(DKM::KM_KMCD, account);
  const files::Got<DKM::Rec> got = km.get(k);
  if (got.failed()) out.failure = got.status();
  const bool found = got.read();
  DKM::Rec r;
  if (got) r = *got;
  const std::string own = found ? std::string(r.get(DKM::KM_RNAM)) : std::string(12, ' ');
  // Reads the main account's record (101005 gives 101000). It is called only where that name is
  // shown, which saves a read otherwise; an earlier failure is not overwritten.
  auto main_name = [&] {
    DKM::Rec m;
    m.set(DKM::KM_KMCD, account - sub);
    const files::Got<DKM::Rec> main = km.get(m);
    if (main.failed() && out.failure.ok()) out.failure = main.status();
    return text::fit(main ? std::string(main->get(DKM::KM_RNAM)) : std::string(), 14);
  };
  out.external = found ? r.get_int(DKM::KM_GBCD) : 0;
  out.name2 = std::string(14, ' ');
  if (sub == 0) {
    out.name = text::fit(own, 14);
  } else if (found && r.get_int(DKM::KM_BUSW) == 1) {
    // Only MainName needs the second read; the department's name comes from the company record
    // through set_buix in either case.
    out.name = department == DepartmentLine::OwnName ? text::fit(own, 14) : main_name();
    out.name2 = text::fit(set_buix(jm, sub), 14);
  } else {
    // A sub-account that was not found comes here as well: its second line is blank, while the
    // first still shows the main account's name.
    out.name2 = text::fit(own, 14);
    out.name = main_name();
  }
  return out;
}

std::string tax_class_label(std::int64_t zkbn) {
  static const char* const kNames[4][4] = {
      {"乗用車売上", "乗用車返還", "乗用車仕入", "乗用車貸倒"},
      {"課税売上", "課税返還", "課税仕入", "課税貸倒"},
      {"免税売上", "免税返還", "免税仕入", "免税貸倒"},
      {"非課税売上", "非課税返還", "非課税仕入", "非課税貸倒"}};
  // Only the last four digits take part in choosing the label.
  const int z = static_cast<int>(zkbn % 10000);
  const int kind = kind_digit(z), transaction = transaction_digit(z);
  int row = -1;
  switch (kind) {
    case 1: row = 0; break;
    case 2: row = 1; break;
    case 7: row = 2; break;
    case 8: row = 3; break;
    default: break;
  }
  // An empty string, not blanks, tells the caller there is no label; tax_names relies on this.
  if (row < 0 || transaction < 1 || transaction > 4) return {};
  return text::fit(sj(kNames[row][transaction - 1]), 10);
}

TaxNames tax_names(files::KeyedFile& zr, const DMT::Rec& p) {
  TaxNames out;
  if (!p.get(DMT::MT_LNSUB).is_zero()) return out;
  const std::int64_t zkbn = p.get_int(DMT::MT_ZKBN);
  std::string label = tax_class_label(zkbn);
  // Leaves before the master is read, since a class without a label shows blanks anyway.
  if (label.empty()) return out;
  SZR::Rec k;
  k.set(SZR::ZR_ZKBN, zkbn);
  const files::Got<SZR::Rec> got = zr.get(k);
  if (!got) return out;
  const SZR::Rec& r = *got;
  // Set only once the master record is there, so the label and the rate texts are filled together
  // or all stay blank.
  out.label = std::move(label);
  out.rate_text = text::fit(r.get(SZR::ZR_ZKBNNM2), 10);
  out.short_text = text::fit(out.rate_text, 6);
  return out;
}

}  // namespace hrb::journal
