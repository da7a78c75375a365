/*
 * Writes journal postings and carries their amounts into the account master's period totals, with
 * the means to take both back. A PostingDesc becomes a record in make_posting(); EntryPostings
 * writes it to the journal, then AccountTotals::apply() changes the totals. write_entry() keeps a
 * fixed order: locks, comparison with what was loaded, check of the totals, removals, writes. A
 * failed removal or write is answered by undo(), and a successful entry still needs
 * commit_entry(). Batch runs use PostingUnit, where changed totals stay in memory until commit()
 * flushes them. The text functions word the failures.
 */
#include "journal/common/posting.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "journal/common/entry_dates.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal {

ClosingDates::ClosingDates(const DJM::Rec& jm) {
  for (int k = 1; k <= 20; ++k) end[static_cast<std::size_t>(k)] = jm.get_int(DJM::JM_SYMD.at(k));
}

// With closing dates 20240620 for period 2 and 20240699 for period 3, the date 20240625 stops the
// search at 3 and is then moved on to 4, while 20240699 itself stays in 3. A date equal to a
// closing date belongs to the period it closes. The search does not compare with entry 20, so a
// date later than the first nineteen lands there.
int period_of(std::int64_t date, const ClosingDates& dates) {
  int k = 1;
  while (k < 20 && date > dates.end[static_cast<std::size_t>(k)]) ++k;
  // The bound on k keeps the result a valid index both into the closing dates and into the twenty
  // totals of an account record.
  if (day_of(dates.end[static_cast<std::size_t>(k)]) == 99 && day_of(date) != 99 && k < 20) ++k;
  return k;
}

int period_of(std::int64_t date, const DJM::Rec& jm) { return period_of(date, ClosingDates(jm)); }

int next_year_mark(std::int64_t date, const ClosingDates& dates) {
  if (day_of(date) == 99) return 0;
  // A date equal to the end of period 13 still counts as this year.
  return date > dates.end[13] ? 1 : 0;
}

int next_year_mark(std::int64_t date, const DJM::Rec& jm) {
  // Only the end of period 13 decides: read that one date, not all twenty (once per posting).
  if (day_of(date) == 99) return 0;
  return date > jm.get_int(DJM::JM_SYMD.at(13)) ? 1 : 0;
}

// When a double-byte character occupies bytes 20 and 21, the cut falls after byte 19: the first
// part is those 19 bytes and a blank, and the second part starts with the whole character and runs
// from byte 20 to byte 39.
Description split_description(std::string_view text) {
  // A text that ends before byte 20 has nothing to cut.
  if (text::rtrim(text).size() < 20) return {text::fit(text::rtrim(text), 20), std::string(20, ' ')};
  std::string t = text::fit(text, 40);
  const std::size_t at = text::split_at_char(t, 20);
  return {text::fit(t.substr(0, at), 20), text::fit(t.substr(at, 20), 20)};
}

std::string blank_fullwidth_spaces(std::string s) {
  // Written as p + 1 < size so that an empty text, whose size minus one would wrap round, ends the
  // loop at once. Two bytes are replaced by two, so the length of the text and its place in a
  // fixed field do not change.
  for (std::size_t p = 0; p + 1 < s.size();) {
    if (static_cast<unsigned char>(s[p]) == 0x81 && static_cast<unsigned char>(s[p + 1]) == 0x40) {
      s[p] = s[p + 1] = ' ';
      p += 2;
    } else {
      ++p;
    }
  }
  return s;
}

std::string missing_account_message(const TotalsProblem& p, TotalsOp op, std::string_view tag) {
  const bool main = p.kind == TotalsProblem::MainMissing;
  // The literals in this source are UTF-8 and pass through sj(). The tag is put in front as it
  // comes, so it must already be CP932.
  std::string head = op == TotalsOp::Add ? (main ? "主科目マスタ加算ｴﾗｰ: (" : "科目マスタ加算ｴﾗｰ: (")
                                         : (main ? "主科目マスタ減算ｴﾗｰ: (" : "科目マスタ減算ｴﾗｰ: (");
  return std::string(tag) + sj(head) + edited("999", p.main) + "-" + edited("999", p.sub) + ")";
}

AccountTotals::AccountTotals(files::KeyedFile& km, const DJM::Rec& jm, bool stop_at_rewrite_failure)
    : km_(km), jm_(jm), stop_(stop_at_rewrite_failure) {}

// The stored account code is main x 1000 + sub: 501002 changes account 501-002 and then 501-000,
// on the side and in the period of the posting. An account without a record is reported but does
// not make the result false.
bool AccountTotals::apply(const DMT::Rec& p, TotalsOp op, const std::function<void(const TotalsProblem&)>& report) {
  const Decimal amount = p.get(DMT::MT_AMOUNT);
  if (amount.is_zero()) return true;
  const int period = this->period(p.get_int(DMT::MT_SWDT));
  const std::int64_t code = p.get_int(DMT::MT_KMCD);
  const std::int64_t main = code / 1000, sub = code % 1000;
  const bool debit = p.get(DMT::MT_KIND).is_zero();
  // A failed read stops in either mode, because the total was not changed and nobody can tell what
  // it holds. A failed rewrite stops only if the object was made to stop there.
  auto stops = [&](Step s) { return s == Step::ReadFailed || (s == Step::RewriteFailed && stop_); };
  // Stays false when the posting's own account has no record or its rewrite failed. Putting back a
  // change that was not made would falsify the total.
  bool own_changed = false;
  if (stops(one(main, sub, debit, period, amount, op, TotalsProblem::Missing, report, &own_changed))) return false;
  // With sub-account 0 the account just changed is the main account itself; going on would count
  // the amount twice.
  if (sub == 0) return true;
  if (!stops(one(main, 0, debit, period, amount, op, TotalsProblem::MainMissing, report))) return true;
  // The main account could not be changed: the sub-account's total goes back as it was.
  if (own_changed) {
    // The opposite operation on the same total, made without a report, since the caller has
    // already been told of the main account's failure.
    const TotalsOp back = op == TotalsOp::Add ? TotalsOp::Subtract : TotalsOp::Add;
    (void)one(main, sub, debit, period, amount, back, TotalsProblem::Missing, {});
  }
  return false;
}

std::string amount_text(std::int64_t yen) {
  // The picture is wider than an 11-digit total because the amounts shown for a refused entry are
  // those that went past it. The final 9 prints a digit even for zero, so the search for a
  // non-blank below finds one.
  std::string t = edited("---,---,---,---,--9", yen);
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

std::string account_words(std::int64_t external, std::int64_t sub, std::optional<std::string_view> name) {
  std::string words = edited("999", external);
  if (sub != 0) words += "-" + edited("999", sub);
  if (name) words += " " + std::string(text::rtrim_all(*name));
  return words;
}

std::string too_wide_text(const TooWide& w, std::string_view stopped, std::string_view refused) {
  // Only the literals and the caller's UTF-8 texts go through sj(). The account name, the edited
  // numbers and the amount are CP932 or plain digits already and must not be converted again.
  std::string text = sj("科目 ") + account_words(w.external, w.sub, w.name) +
                     sj(w.debit ? " の借方の合計が " : " の貸方の合計が ") + amount_text(w.total.to_int()) +
                     sj(" になり、11桁を超えるため") + sj(refused);
  if (!stopped.empty()) text += "\r\r" + sj(stopped);
  return text;
}

// A rehearsal of apply(): the same split of the code, the same side and period, the same order,
// but summed in memory. The posting pointer in the result points into the caller's two vectors, so
// it is good only as long as they live unchanged.
TotalsCheck AccountTotals::check(const std::vector<DMT::Rec>& removed, const std::vector<DMT::Rec>& added) {
  TotalsCheck c;
  // Each account read once (empty: it has no record), and each total it changes followed in
  // whole yen, wider than the field, so that the one named is told as the entry would leave it.
  std::map<std::pair<std::int64_t, std::int64_t>, std::optional<DKM::Rec>> seen;
  using Total = std::tuple<std::int64_t, std::int64_t, bool, int>;   // account, side, period
  // Running totals. Several postings of one entry may hit the same total, and each has to be
  // judged on top of those before it, not against the stored value alone.
  std::map<Total, std::int64_t> sums;
  std::optional<Total> over;        // the first total that would not hold
  std::int64_t over_at = 0;         // its value then
  const DMT::Rec* over_posting = nullptr;
  // Gives a pointer to the account's entry in seen, empty when the account has no record, or null
  // when the read failed. The pointer stays good while more accounts are added, as a std::map does
  // not move its elements.
  auto record = [&](std::int64_t main, std::int64_t sub) -> std::optional<DKM::Rec>* {
    auto it = seen.find({main, sub});
    if (it != seen.end()) return &it->second;
    std::optional<DKM::Rec> rec;
    // During a hold the file may still have the old totals, so a held record takes precedence over
    // it. An account not yet held is read from the file and is not added to the held ones.
    if (auto h = held_.find({main, sub}); holding_ && h != held_.end()) {
      if (h->second.found) rec = h->second.rec;
    } else {
      DKM::Rec k;
      k.set(DKM::KM_SYCD, main);
      k.set(DKM::KM_HJCD, sub);
      files::Got<DKM::Rec> got = km_.get(k);
      if (got.failed()) {
        c.read = got.status();
        c.main = main;
        c.sub = sub;
        return nullptr;
      }
      if (got) rec = std::move(*got);
    }
    return &seen.emplace(std::make_pair(main, sub), std::move(rec)).first->second;
  };
  // False where a read failed.
  auto step = [&](const DMT::Rec& p, TotalsOp op) {
    const std::int64_t amount = p.get_int(DMT::MT_AMOUNT);
    if (amount == 0) return true;
    const int period = this->period(p.get_int(DMT::MT_SWDT));
    const std::int64_t code = p.get_int(DMT::MT_KMCD);
    const std::int64_t main = code / 1000, sub = code % 1000;
    const bool debit = p.get(DMT::MT_KIND).is_zero();
    const files::Packed field = (debit ? DKM::KM_TTKR : DKM::KM_TTKS).at(period);
    // The sub-account first, then its main account under sub 0. The break at the end of the loop
    // keeps a posting to a main account from being counted twice.
    for (const std::int64_t s : {sub, std::int64_t{0}}) {
      std::optional<DKM::Rec>* r = record(main, s);
      if (!r) {
        c.posting = &p;
        return false;
      }
      if (*r) {
        const Total key{main, s, debit, period};
        // The stored total is the starting point the first time a total is met; after that the sum
        // carries on from the previous posting.
        auto [it, fresh] = sums.try_emplace(key, 0);
        if (fresh) it->second = (*r)->get_int(field);
        it->second += op == TotalsOp::Add ? amount : -amount;
        // Only the first total to pass the digits is kept. A stored total of 99,999,999,000 with
        // 2,000 added becomes 100,000,001,000, twelve digits, and is noted even if a later posting
        // brings it back, because apply() would have to write that intermediate value.
        if (!over && !fits_digits(it->second, kAmountDigits)) {
          over = key;
          over_at = it->second;
          over_posting = &p;
        }
      }
      if (sub == 0) break;
    }
    return true;
  };
  // Removals come before additions, as in write_entry(). For an entry of 500 replaced by another
  // of 500 in a total of 99,999,999,999, the sum goes down to 99,999,999,499 and up again; the
  // other way round it would be refused.
  for (const DMT::Rec& p : removed)
    if (!step(p, TotalsOp::Subtract)) return c;
  for (const DMT::Rec& p : added)
    if (!step(p, TotalsOp::Add)) return c;
  if (over) {
    const auto& [main, sub, debit, period] = *over;
    // Both the lookup and the dereference hold: a total gets into over only after its account was
    // put into seen with a record.
    const DKM::Rec& r = *seen.at({main, sub});
    // As the entry would leave it; the value it passed the digits at where it comes back within them.
    const std::int64_t left = sums.at(*over);
    c.too_wide = TooWide{main,  sub,    r.get_int(DKM::KM_GBCD), std::string(r.get(DKM::KM_RNAM)),
                         debit, period, Decimal(static_cast<long long>(fits_digits(left, kAmountDigits) ? over_at : left))};
    c.posting = over_posting;
  }
  return c;
}

int AccountTotals::period(std::int64_t date) {
  // The twenty dates parsed again only when the company master's bytes for them changed.
  const std::string_view now(jm_.data() + DJM::JM_SYMD.at(1).off, DJM::JM_SYMD.at(20).off + 8 - DJM::JM_SYMD.at(1).off);
  if (period_bytes_ != now) {
    period_bytes_.assign(now);
    dates_ = ClosingDates(jm_);
  }
  return period_of(date, dates_);
}

bool AccountTotals::hold() {
  if (holding_) return false;
  held_.clear();
  holding_ = true;
  return true;
}

// Stops at the first rewrite that fails. Records earlier in key order have then been rewritten and
// later ones have not, so the caller must give up the whole unit, as PostingUnit::commit() does.
files::FileStatus AccountTotals::flush(TotalsProblem* failed) {
  files::FileStatus result = files::status::kOk;
  for (auto& [key, h] : held_) {
    if (!h.found || !h.changed) continue;
    const files::FileStatus st = km_.rewrite(h.rec);
    if (st != files::status::kOk) {
      if (failed) *failed = {TotalsProblem::RewriteFailed, key.first, key.second, st};
      result = st;
      break;
    }
  }
  // The hold ends after a failure too, and the changed records are gone: calling flush() again
  // does not retry them.
  held_.clear();
  holding_ = false;
  return result;
}

void AccountTotals::drop() {
  held_.clear();
  holding_ = false;
}

// Changes one total of one account, either in the held record or by a read and rewrite of the
// file. An account without a record is reported and comes back as Done, so it does not stop the
// posting. The changed flag is set only when the total was really altered, which apply() needs in
// order to know what to put back.
AccountTotals::Step AccountTotals::one(std::int64_t main, std::int64_t sub, bool debit, int period, Decimal amount,
                                       TotalsOp op, TotalsProblem::Kind missing,
                                       const std::function<void(const TotalsProblem&)>& report, bool* changed) {
  const files::Packed total = (debit ? DKM::KM_TTKR : DKM::KM_TTKS).at(period);
  // A read that fails otherwise than "not found" stops the posting: it would stand without its
  // total, journal and totals apart with nothing told.
  auto read_failed = [&](files::FileStatus st) {
    if (report) report({TotalsProblem::ReadFailed, main, sub, st});
    return Step::ReadFailed;
  };
  if (holding_) {
    auto it = held_.find({main, sub});
    if (it == held_.end()) {
      Held h;
      h.rec.set(DKM::KM_SYCD, main);
      h.rec.set(DKM::KM_HJCD, sub);
      const files::Got<DKM::Rec> got = km_.get(h.rec);
      if (got.failed()) return read_failed(got.status());
      // An account without a record is held as well, with found false. Later postings to it are
      // reported again without another read.
      h.found = got.read();
      if (got) h.rec = *got;
      it = held_.emplace(std::make_pair(main, sub), std::move(h)).first;
    }
    Held& h = it->second;
    if (!h.found) {
      if (report) report({missing, main, sub, files::status::kNotFound});
      return Step::Done;
    }
    const Decimal now = h.rec.get(total);
    h.rec.set(total, op == TotalsOp::Add ? now + amount : now - amount);
    // Marks the record for flush(), which passes over accounts that were merely looked up.
    h.changed = true;
    if (changed) *changed = true;
    return Step::Done;
  }
  DKM::Rec k;
  k.set(DKM::KM_SYCD, main);
  k.set(DKM::KM_HJCD, sub);
  files::Got<DKM::Rec> got = km_.get(k);
  if (got.status() == files::status::kNotFound) {
    if (report) report({missing, main, sub, got.status()});
    return Step::Done;
  }
  // "Not found" was dealt with above, so whatever else gave no record is a failed read.
  if (!got) return read_failed(got.status());
  DKM::Rec& r = *got;
  const Decimal now = r.get(total);
  r.set(total, op == TotalsOp::Add ? now + amount : now - amount);
  const files::FileStatus st = km_.rewrite(r);
  if (st != files::status::kOk) {
    if (report) report({TotalsProblem::RewriteFailed, main, sub, st});
    return Step::RewriteFailed;
  }
  if (changed) *changed = true;
  return Step::Done;
}

// ---------------------------------------------------------------- a batch writer's unit

PostingUnit::PostingUnit(std::vector<files::KeyedFile*> files, AccountTotals* totals, files::AtCommit* at_commit)
    : files_(std::move(files)), totals_(totals), at_commit_(at_commit) {}

PostingUnit::~PostingUnit() {
  // The test matters: abandon() drops whatever the totals hold, and after a begin() refused with
  // "90" that hold belongs to another unit.
  if (active_) abandon();
}

files::FileStatus PostingUnit::begin(files::KeyedFile** refused) {
  if (active_) return files::status::kOk;
  // Tested before the locks are taken, so a refusal leaves nothing to release.
  if (totals_ && totals_->holding()) return files::FileStatus("90");
  if (const files::FileStatus st = files::begin_unit(files_, at_commit_, refused); !st.ok())
    return st;
  // The result can be ignored because a hold already under way was ruled out above.
  if (totals_) (void)totals_->hold();
  active_ = true;
  return files::status::kOk;
}

// Without an active unit this does nothing and reports success.
PostingUnit::Committed PostingUnit::commit() {
  Committed c;
  if (!active_) return c;
  if (totals_) {
    // The totals have to be rewritten before the commit so that they reach the disk in the same
    // unit as the postings they belong to.
    if (const files::FileStatus t = totals_->flush(&c.failed); !t.ok()) {
      c.what = Committed::Totals;
      c.status = t;
      abandon();
      return c;
    }
  }
  if (const files::FileStatus f = files::commit_all(&c.file); !f.ok()) {
    c.what = Committed::Files;
    c.status = f;
    // Also clears active_, so the destructor does not give the unit up a second time.
    abandon();
    return c;
  }
  active_ = false;
  return c;
}

void PostingUnit::abandon() {
  if (totals_) totals_->drop();
  files::abandon_unit(files_);
  active_ = false;
}

DMT::Rec make_posting(const PostingDesc& d, const DJM::Rec& jm) {
  // An initialized record copied, not initialized field by field (once per posting written).
  static const DMT::Rec blank = [] {
    DMT::Rec b;
    b.initialize();
    return b;
  }();
  DMT::Rec r = blank;
  r.set(DMT::MT_KMCD, d.account.code());
  r.set(DMT::MT_SWDT, d.date);
  r.set(DMT::MT_KIND, d.kind);
  r.set(DMT::MT_SWNO, d.slip);
  r.set(DMT::MT_LNNO, d.line);
  r.set(DMT::MT_LNSUB, d.sub_posting);
  r.set(DMT::MT_SEQN, d.sequence);
  r.set(DMT::MT_TKMC, d.counter.code());
  r.set(DMT::MT_AMOUNT, d.amount);
  r.set(DMT::MT_TAX_AMOUNT, d.tax_amount);
  r.set(DMT::MT_SNKB, d.entry_kind);
  r.set(DMT::MT_TSNK, d.counter_entry_kind);
  r.set(DMT::MT_ZKBN, d.tax_class);
  // An empty text leaves the field blank. The description in d is ignored unless with_description
  // is set.
  r.set(DMT::MT_DESC1, d.with_description ? d.description.first : std::string());
  r.set(DMT::MT_DESC2, d.with_description ? d.description.second : std::string());
  r.set(DMT::MT_DTYPE, d.slip_line_kind);
  r.set(DMT::MT_SKPKB, d.sundry);
  r.set(DMT::MT_FSFLG, d.note);
  r.set(DMT::MT_YKFLG, next_year_mark(d.date, jm));
  r.set(DMT::MT_FDLN, d.slip_line);
  return r;
}

// The side set by the caller is overwritten. A debit to 100 with counter 501-002 gives a credit to
// 501-002 with counter 100; slip, line, sub-posting, date and amount are the same in both.
std::array<PostingDesc, 2> posting_pair(PostingDesc debit) {
  debit.kind = 0;
  PostingDesc credit = debit;
  credit.kind = 1;
  std::swap(credit.account, credit.counter);
  std::swap(credit.entry_kind, credit.counter_entry_kind);
  return {debit, credit};
}

std::array<PostingDesc, 2> tax_line_pair(PostingDesc t) {
  t.tax_amount = 0;
  t.with_description = false;
  // Must be set before posting_pair() swaps the two kinds: with both equal, the swap leaves the
  // tax line's kind on either posting.
  t.counter_entry_kind = t.entry_kind;
  return posting_pair(t);
}

// The EntryPostings lives only for this call and its list of steps goes with it. When the totals
// fail, the posting stays written and taking it back is up to the caller.
Posted post(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& posting,
            const std::function<void(const TotalsProblem&)>& report) {
  return EntryPostings(mt, totals).post(posting, report);
}

// True does not mean that a posting was removed: it also comes back when nothing is stored under
// the key or the delete failed, as no total was touched then.
bool unpost(files::KeyedFile& mt, AccountTotals& totals, const DMT::Rec& key,
            const std::function<void(const TotalsProblem&)>& report) {
  return EntryPostings(mt, totals).unpost(key, report).totals;
}

Posted EntryPostings::post(const DMT::Rec& posting, const std::function<void(const TotalsProblem&)>& report) {
  // Asked before the first step, because once the posting is written the answer would be yes
  // because of this very entry. undo() needs to know how things stood before.
  if (done_.empty()) unit_wrote_ = files::unit_wrote(mt_);
  Posted r;
  r.write = mt_.write(posting);
  if (r.write != files::status::kOk) return r;
  r.totals = totals_.apply(posting, TotalsOp::Add, report);
  // Recorded even when the totals failed: the posting is in the journal and undo() has to remove
  // it, but the false flag keeps it from subtracting an amount that was not added.
  done_.push_back({posting, true, r.totals});
  return r;
}

Posted EntryPostings::unpost(const DMT::Rec& key, const std::function<void(const TotalsProblem&)>& report) {
  if (done_.empty()) unit_wrote_ = files::unit_wrote(mt_);
  Posted r;
  const files::Got<DMT::Rec> got = mt_.get(key);
  if (got.status() == files::status::kNotFound) return r;   // nothing stored under the key
  if (!got) {                                               // unreadable: it cannot be taken out
    r.write = got.status();
    return r;
  }
  // The stored record is handed on, not the key passed in, so the amount, date and account
  // subtracted are those that were once added.
  return take_out(*got, report);
}

Posted EntryPostings::take_out(const DMT::Rec& stored, const std::function<void(const TotalsProblem&)>& report) {
  if (done_.empty()) unit_wrote_ = files::unit_wrote(mt_);
  Posted r;
  r.write = mt_.remove(stored);
  if (r.write != files::status::kOk) return r;                    // still stored: nothing to subtract
  r.totals = totals_.apply(stored, TotalsOp::Subtract, report);
  done_.push_back({stored, false, r.totals});
  return r;
}

bool EntryPostings::undo() {
  bool all = true;
  // The reverse order is needed when an entry is replaced: a new posting may stand under the key
  // of an old one and must be removed before the old one can be written back.
  for (auto d = done_.rbegin(); d != done_.rend(); ++d) {
    if (d->written) {
      const files::Got<DMT::Rec> stored = mt_.get(d->posting);
      if (!stored || mt_.remove(*stored) != files::status::kOk) {
        all = false;
        // The posting may still be in the journal, so its amount is left in the totals as well.
        continue;
      }
      if (d->totals && !totals_.apply(d->posting, TotalsOp::Subtract)) all = false;
    } else {
      if (mt_.write(d->posting) != files::status::kOk) {
        all = false;
        continue;
      }
      if (d->totals && !totals_.apply(d->posting, TotalsOp::Add)) all = false;
    }
  }
  // Taken back whole into a unit that had not written: the unit has written nothing that stands.
  if (all && !done_.empty() && !unit_wrote_) files::unit_taken_back(mt_);
  // Cleared also when a step could not be taken back, so a second undo() does not repeat the steps
  // that succeeded.
  done_.clear();
  return all;
}

namespace {
EntryPostings::Failure entry_unit(const std::vector<files::KeyedFile*>& files, files::KeyedFile& km,
                                  files::AtCommit* at_commit) {
  EntryPostings::Failure f;
  files::KeyedFile* refused = nullptr;
  if (const files::FileStatus st = files::begin_unit(files, at_commit, &refused); !st.ok()) {
    // The refused file is recognised by its address, so the files passed in must include the same
    // km object.
    f.what = refused == &km ? EntryPostings::Failure::Totals : EntryPostings::Failure::Journal;
    f.status = st;
    if (refused) f.held = f.file = refused->host_path();
  }
  return f;
}
}  // namespace

std::string kept_entry_text(const EntryPostings::Failure& f, std::string_view stopped) {
  if (f.what == EntryPostings::Failure::TooWide) return too_wide_text(f.too_wide, stopped);
  if (f.changed()) return common::changed_since_loaded_text();
  const bool held = f.status == files::status::kLocked, read_only = f.status == files::status::kNoPermission;
  // An empty text is the sign to entry_failure_text() that the failure must be worded from the
  // failed call.
  if (!held && !read_only) return {};
  // Without the file (a commit another program's reads held off), the part the failure names.
  const std::filesystem::path& named = held ? f.held : f.file;
  const std::string what = !named.empty() ? common::file_label(named.string()) : std::string(entry_file_label(f));
  if (held) return common::in_use_retry_text(what, stopped, f.status);
  std::string text = common::read_only_text(what, f.status);
  if (!stopped.empty()) text += "\r\r" + sj(stopped);
  return text;
}

std::string_view entry_file_label(const EntryPostings::Failure& f) {
  return f.what == EntryPostings::Failure::Totals ? "科目マスタ" : "元帳データ";
}

std::string entry_failure_text(const EntryPostings::Failure& f, std::string_view own, std::string_view stopped,
                               files::FailedCall::Kind step) {
  if (std::string kept = kept_entry_text(f, stopped); !kept.empty()) return kept;
  return common::call_failure_text({.what = entry_file_label(f),
                                    .file = f.file.filename().string(),
                                    .status = f.status,
                                    .step = f.read ? files::FailedCall::Kind::Read : step,
                                    .own = own,
                                    .stopped = stopped});
}

EntryPostings::Failure EntryPostings::begin_entry(files::KeyedFile& mt, files::KeyedFile& km,
                                                  std::initializer_list<files::KeyedFile*> others) {
  std::vector<files::KeyedFile*> files{&mt, &km};
  files.insert(files.end(), others.begin(), others.end());
  return entry_unit(files, km, nullptr);
}

EntryPostings::Failure EntryPostings::begin_entry(files::KeyedFile& mt, files::KeyedFile& km, files::KeyedFile& fs,
                                                  company::ChangeStamps& stamps) {
  return entry_unit({&mt, &km, &fs}, km, &stamps);
}

EntryPostings::Failure EntryPostings::commit_entry(form::Program& screen) {
  Failure f;
  std::filesystem::path file;
  if (const files::FileStatus st = screen.commit(&file); !st.ok()) {
    f.what = Failure::Journal;
    f.status = st;
    f.file = file;
    // Set only for a lock, since held names a file that another program has in use.
    if (st == files::status::kLocked) f.held = file;
  }
  return f;
}

EntryPostings::Failure EntryPostings::begin(std::initializer_list<files::KeyedFile*> others) {
  return begin_entry(mt_, totals_.file(), others);
}

EntryPostings::Failure EntryPostings::write_entry(const files::Loaded& loaded, const std::vector<DMT::Rec>& write,
                                                  const std::function<void(const TotalsProblem&, TotalsOp)>& missing) {
  Failure failure;
  // Makes the listener for apply(). Failed reads and rewrites are kept in failure instead of being
  // told, while missing accounts go to the caller together with the operation.
  auto report = [&](TotalsOp op) {
    return [&, op](const TotalsProblem& pr) {
      if (pr.kind == TotalsProblem::RewriteFailed || pr.kind == TotalsProblem::ReadFailed) {
        failure.status = pr.status;
        failure.read = pr.kind == TotalsProblem::ReadFailed;
      } else if (missing) {
        missing(pr, op);
      }
    };
  };
  // For a Totals failure the status is not set here: the listener stored it while apply() ran.
  // undo() calls apply() without a listener, so trouble while taking back does not overwrite the
  // first cause.
  auto failed = [&](const Posted& r, const DMT::Rec& p) {
    if (r.ok()) return false;
    failure.posting = p;
    if (r.write != files::status::kOk) {
      failure.what = Failure::Journal;
      failure.status = r.write;
      failure.file = mt_.host_path();
    } else {
      failure.what = Failure::Totals;
      failure.file = totals_.file().host_path();
    }
    // What could not be taken back record by record (a batch the failure ended, its later writes
    // refused) is given up whole: nothing of the entry stays to fail the next commit, which would
    // tell the same failure a second time before the screen tells it.
    if (!undo()) files::abandon_unit({&mt_, &totals_.file()});
    return true;
  };
  // The stored postings the entry takes out: those the screen loaded, once they stand as loaded.
  const std::vector<DMT::Rec> remove = loaded.records<DMT::Rec>(mt_);
  if (Failure b = begin(); !b.ok()) {
    failure = b;
    // Gives the failure a posting to name, a new one by preference. With nothing to write or
    // remove, the record stays as it was made.
    if (!write.empty()) failure.posting = write.front();
    else if (!remove.empty()) failure.posting = remove.front();
    return failure;
  }
  // Under the entry's locks, before anything is written: what the screen loaded is what the files
  // hold, or the entry would be stored over another program's change.
  files::KeyedFile* changed = nullptr;
  if (const files::FileStatus st = loaded.stands(&changed); !st.ok()) {
    failure.what = common::changed_since_loaded(st) ? Failure::Changed : Failure::Journal;
    failure.status = st;
    // Neither a lock nor a change by another program: the comparison itself could not read, and
    // the failure is told as a read.
    failure.read = st != files::status::kLocked && !common::changed_since_loaded(st);
    if (changed) failure.file = changed->host_path();
    if (st == files::status::kLocked) failure.held = failure.file;
    if (!remove.empty()) failure.posting = remove.front();
    return failure;
  }
  // The totals the entry changes checked first, under its locks: the stored postings it takes out
  // as they are stored, then what it writes.
  {
    // Done while nothing is written yet, so both returns below leave nothing to take back.
    const TotalsCheck c = totals_.check(remove, write);
    if (!c.read.ok()) {
      failure.what = Failure::Totals;
      failure.read = true;
      failure.status = c.read;
      failure.posting = *c.posting;
      failure.file = totals_.file().host_path();
      return failure;
    }
    if (c.too_wide) {
      failure.what = Failure::TooWide;
      failure.too_wide = *c.too_wide;
      failure.posting = *c.posting;
      return failure;
    }
  }
  // Taken out as loaded: they stand so, under the entry's locks.
  for (const DMT::Rec& stored : remove) {
    // Lets the missing callback ask applying() which posting it is being told about.
    applying_ = &stored;
    if (failed(take_out(stored, report(TotalsOp::Subtract)), stored)) return failure;
  }
  for (const DMT::Rec& p : write) {
    applying_ = &p;
    if (failed(post(p, report(TotalsOp::Add)), p)) return failure;
  }
  applying_ = nullptr;
  return failure;
}

// Reads the debit side in key order, then the credit side if the debit side has not settled the
// matter. of_slip is false for another slip, for the end of the file and for a failed read alike,
// which is why failed() is tested apart from it: a read error must not pass for a missing slip.
files::Got<int> slip_kind(files::KeyedFile& mt, std::int64_t slip) {
  auto of_slip = [slip](const files::Got<DMT::Rec>& p, int side) {
    return p && p->get_int(DMT::MT_KIND) == side && p->get_int(DMT::MT_SWNO) == slip;
  };
  // The slip's first posting of a side: the side, the slip number, a line below every stored one
  // (none when nothing stands at or after it).
  auto first = [&](int side) {
    DMT::Rec k;
    k.initialize();
    k.set(DMT::MT_KIND, side);
    k.set(DMT::MT_SWNO, slip);
    std::memset(k.data() + DMT::MT_LNNO.off, 0, 3);
    const files::FileStatus at = mt.start(k, files::Rel::GE);
    return at.ok() ? mt.next<DMT::Rec>() : files::Got<DMT::Rec>(at, {});
  };
  const auto kind = [](int k) { return files::Got<int>(files::status::kOk, k); };
  const auto failed = [](const files::Got<DMT::Rec>& p) { return files::Got<int>(p.status(), kNoSlip); };
  files::Got<DMT::Rec> p = first(0);
  if (p.failed()) return failed(p);
  if (!of_slip(p, 0)) return kind(kNoSlip);
  if (p->get(DMT::MT_LNNO).is_zero()) return kind(kSingleLineEntry);
  // The last pair, and the slip lines the postings of either side were made from: a slip of up to
  // seven pairs whose lines reach beyond line 07 is a multi-line slip all the same.
  std::int64_t last_pair = p->get_int(DMT::MT_LNNO), last_line = p->get_int(DMT::MT_FDLN);
  while (of_slip(p = mt.next<DMT::Rec>(), 0)) {
    // Postings come in key order, so the last one read has the highest pair number. Slip line
    // numbers need not rise with the pairs, hence the maximum below.
    last_pair = p->get_int(DMT::MT_LNNO);
    last_line = std::max(last_line, p->get_int(DMT::MT_FDLN));
  }
  if (p.failed()) return failed(p);
  if (last_pair > 7 || last_line > 7) return kind(kMultiLineSlip);
  // The two postings of a pair share its number, so the credit side is searched only for slip
  // lines above 07, which can differ between the sides.
  for (p = first(1); of_slip(p, 1); p = mt.next<DMT::Rec>())
    if (p->get_int(DMT::MT_FDLN) > 7) return kind(kMultiLineSlip);
  if (p.failed()) return failed(p);
  return kind(kTransferSlip);
}

Decimal stored_total(const DKM::Rec& account, int period, bool debit) {
  // The same choice of field as in one() and check(); the period must be 1 to 20.
  return account.get((debit ? DKM::KM_TTKR : DKM::KM_TTKS).at(period));
}

}  // namespace hrb::journal
