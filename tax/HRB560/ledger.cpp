/*
 * Reads the account master over the chosen code ranges and, for each main account with qualifying
 * postings, composes headings, posting lines, totals and footings as fixed-size print records.
 * print_ledger picks the record form, and one Printer then works down from ranges to accounts to
 * postings, sharing its line count, page numbers and running sums between the methods that make
 * the lines. Lines collect in memory and reach the caller's write hook account by account. Each
 * step returns a Stop, and anything but None ends the run at once and becomes the Outcome. Both
 * files are read by position, so a start must come before the reads that follow it.
 */
#include "tax/HRB560/ledger.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "books/common/periods.h"
#include "common/records/dkm.h"
#include "journal/common/entry_dates.h"
#include "journal/common/ledger.h"
#include "journal/common/tax.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"
#include "tax/HRB560/hrb560a.h"
#include "tax/common/period.h"

namespace hrb::hrb560 {

namespace fs = files::status;

// Three tests in turn: the line's sub-number must be 0, its rate must be ticked, and its kind must
// suit the choice. A rate outside 1 to 4 has no tick box and passes the second test: rate 4 needs
// c.rates[3], rate 0 needs nothing. A choice other than 1, 2 or 3 lets every kind through.
bool selected(const DMT::Rec& p, int dated, const Choices& c) {
  if (p.get_int(DMT::MT_LNSUB) != 0) return false;
  const int z = static_cast<int>(p.get_int(DMT::MT_ZKBN));
  const int rate = printed_rate(z, dated);
  if (rate >= 1 && rate <= 4 && !c.rates[static_cast<std::size_t>(rate - 1)]) return false;
  const int kind = journal::kind_digit(z);
  const bool taxed = kind == 1 || kind == 2, untaxed = kind == 7 || kind == 8;
  switch (c.kinds) {
    case 1: return untaxed;
    case 2: return taxed;
    case 3: return taxed || untaxed;
    default: return true;
  }
}

// A rate digit in the posting's own code wins; only 0 falls back to the rate found from its date.
// With dated 4, a digit of 2 gives 2 and a digit of 0 gives 4.
int printed_rate(int zkbn, int dated) {
  const int d = journal::rate_digit(zkbn);
  return d == 0 ? dated : d;
}

namespace {

// None means carry on; callers pass any other value straight up without doing more work.
enum class Stop { None, Declined, Interrupted, Failed, PrintFailed };

// The separator goes in only when something stands before it, so ８％ and １０％ ticked give "８％・１０％"
// and a single rate stands alone.
std::string rate_title(const tax::Rates& r) {
  static const char* const kRates[4] = {"５％", "８％", "軽８％", "１０％"};
  std::string t;
  for (std::size_t i = 0; i < 4; ++i)
    if (r[i]) t += (t.empty() ? "" : "・") + std::string(kRates[i]);
  return sj(t);
}

// One run of the ledger on form F (HRB560A or HRB560B).
template <class F>
class Printer {
 public:
  // The files, company record, choices and hooks are kept as references and must outlive the
  // printer. The date range and rate title are worked out once, as they are the same for every
  // account.
  Printer(files::KeyedFile& km, files::KeyedFile& mt, const DJM::Rec& jm, const Choices& c, Hooks& hooks)
      : km_(km), mt_(mt), jm_(jm), c_(c), hooks_(hooks), periods_(jm), dates_(journal::date_rule(jm)),
        range_(books::print_range(jm, c.low, c.high)), rates_(rate_title(c.rates)) {}

  // The ranges are walked independently in the order given, so an account lying in two of them is
  // printed twice.
  Stop run() {
    for (const Range& r : c_.ranges) {
      if (r.to == 0) continue;   // an empty entry
      if (const Stop s = print_range(r); s != Stop::None) return s;
      if (hooks_.interrupted && hooks_.interrupted()) return Stop::Interrupted;
    }
    return Stop::None;
  }
  // Set when the paper question is put, so it is also true after a refusal; outcome_of looks at it
  // only for Stop::None, where the answer was yes.
  bool printed() const { return asked_; }
  const tax::Unread& unread() const { return unread_; }

 private:
  using Rec = typename F::Rec;

  // ---- the walk

  Stop print_range(const Range& r) {
    // The page number that runs on from account to account starts again with each range, as does
    // the page count behind "first page only".
    page_all_ = page_acc_ = c_.start_page % 10000;
    pages_run_ = pages_acc_ = 1;
    DKM::Rec a;
    // A range start of 123000 becomes external code 123 and sub-account 0.
    a.set(DKM::KM_GBCD, r.from / 1000);   // the second key: external code, sub-account
    a.set(DKM::KM_HJCD, r.from % 1000);
    files::FileStatus st = km_.start(a, files::Rel::GE, 1);
    if (st == fs::kNotFound) return Stop::None;
    if (st != fs::kOk) return failed("DKM ", st);
    for (;;) {
      const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
      if (got.none()) return Stop::None;
      if (got.failed()) return failed("DKM ", got.status());
      const std::int64_t code = got->get_int(DKM::KM_KMCD);
      if (code % 1000 != 0) continue;   // a sub-account's postings are its main account's ledger
      const std::int64_t external = got->get_int(DKM::KM_GBCD);
      // The file is read in order of external code, so the first code past the end finishes the
      // range: with an end of 130000, account 130 is printed and 131 stops the walk.
      if (external * 1000 > r.to) return Stop::None;
      if (hooks_.interrupted && hooks_.interrupted()) return Stop::Interrupted;
      if (const Stop s = print_account(*got); s != Stop::None) return s;
      if (hooks_.interrupted && hooks_.interrupted()) return Stop::Interrupted;
      // The printing read other accounts by the prime key: position again after this one.
      DKM::Rec next;
      // Sub-account 0 with GT resumes just behind the main account; any sub-accounts that come
      // next are passed over by the test above.
      next.set(DKM::KM_GBCD, external);
      next.set(DKM::KM_HJCD, 0);
      st = km_.start(next, files::Rel::GT, 1);
      if (st == fs::kNotFound) return Stop::None;
      if (st != fs::kOk) return failed("DKM ", st);
    }
  }

  // A read of `fid` that failed: the run stops there, told by the file and the status.
  Stop failed(std::string_view fid, files::FileStatus st) {
    // The callers that return pointers or a Read use only this side effect and signal the failure
    // in their own way; it reaches the top as Stop::Failed.
    unread_ = {fid, st};
    return Stop::Failed;
  }

  // The account of a posting, for its rate-change dates: the main account in hand, a sub-account
  // read once.
  const DKM::Rec* own_account(std::int64_t code) {
    // Returns nullptr only for a failed read. An account that is simply not there is remembered as
    // an empty entry, so it is not looked up again for each posting. Pointers into the map stay
    // good while it grows, until print_account clears it for the next account.
    if (code == account_.get_int(DKM::KM_KMCD)) return &account_;
    auto it = subs_.find(code);
    if (it == subs_.end()) {
      DKM::Rec r;
      r.set(DKM::KM_KMCD, code);
      const files::Got<DKM::Rec> got = km_.get(r);
      if (got.failed()) {
        failed("DKM ", got.status());
        return nullptr;
      }
      it = subs_.emplace(code, got ? std::optional<DKM::Rec>(*got) : std::nullopt).first;
    }
    return it->second ? &*it->second : &account_;   // a sub-account missing from the master: its main's dates
  }

  // The counter account's names, read once a run: a journal names few counter accounts, each of
  // them thousands of times.  Nullptr when the account master could not be read: the names are
  // unknown, and the run stops rather than print a blank counter account.
  const journal::CounterName* counter_name(std::int64_t code) {
    // Kept over all accounts of the run, unlike subs_. The returned pointer survives later
    // insertions, because a std::map does not move its entries.
    auto it = counters_.find(code);
    if (it == counters_.end()) {
      files::Got<journal::CounterName> n = journal::counter_name(km_, jm_, code, journal::DepartmentLine::MainName);
      if (!n) {
        failed("DKM ", n.status());
        return nullptr;
      }
      it = counters_.emplace(code, std::move(*n)).first;
    }
    return &it->second;
  }

  // The next qualifying posting of the account, or none at its end.
  enum class Read { Posting, End, Failed };
  // Continues from where print_account positioned the posting file. The record p is overwritten
  // even when the answer is End, which is why the caller keeps the posting still to be printed in
  // a variable of its own.
  Read next_posting(DMT::Rec& p, int& rate) {
    for (;;) {
      const files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
      if (got.none()) return Read::End;
      if (got.failed()) {
        failed("DMT ", got.status());
        return Read::Failed;
      }
      p = *got;
      // The account's postings end at the first posting of another main account or past the range.
      if (p.get_int(DMT::MT_KMCD) / 1000 != main_) return Read::End;
      // Stopping here instead of skipping relies on the key giving an account's postings in order
      // of mark and date.
      if (!range_.contains(static_cast<int>(p.get_int(DMT::MT_YKFLG)), p.get_int(DMT::MT_SWDT))) return Read::End;
      const DKM::Rec* own = own_account(p.get_int(DMT::MT_KMCD));
      if (!own) return Read::Failed;
      // The rate in force on the posting's day, by the rate-change dates of its own account; it
      // counts only if the posting's code carries no rate digit.
      const int dated = journal::dated_rate_index(journal::western_date(p.get_int(DMT::MT_SWDT), dates_), *own);
      if (!selected(p, dated, c_)) continue;
      rate = printed_rate(static_cast<int>(p.get_int(DMT::MT_ZKBN)), dated);
      return Read::Posting;
    }
  }

  // Prints one main account together with its sub-accounts. An account without a qualifying
  // posting returns before any line is made, so it gets no heading, no totals and no page number.
  Stop print_account(const DKM::Rec& a) {
    account_ = a;
    subs_.clear();
    main_ = a.get_int(DKM::KM_KMCD) / 1000;
    eod_ = false;
    // 99 stands for no open page, so the first posting brings its heading.
    line_ = 99;
    page_acc_ = c_.start_page % 10000;
    pages_acc_ = 1;
    month_ = {};
    total_ = {};
    if (range_.empty()) return Stop::None;
    DMT::Rec p;
    // The lowest key of the range: main code, first mark and date, and a lowest key part, so that
    // GE misses no posting of the first day.
    p.set(DMT::MT_KMCD, main_ * 1000);
    p.set(DMT::MT_YKFLG, range_.from_mark);
    p.set(DMT::MT_SWDT, range_.from);
    p.set(DMT::MT_KEY, "000000000");
    files::FileStatus st = mt_.start(p, files::Rel::GE, 3);
    if (st == fs::kNotFound) return Stop::None;
    if (st != fs::kOk) return failed("DMT ", st);
    int rate = 0;
    Read r = next_posting(p, rate);
    if (r == Read::Failed) return Stop::Failed;
    if (r == Read::End) return Stop::None;
    if (hooks_.interrupted && hooks_.interrupted()) return Stop::Interrupted;
    // Printing runs one posting behind the reading: the period of the next posting tells whether
    // a period total follows.
    DMT::Rec saved = p;
    int saved_rate = rate;
    int saved_period = periods_.period(p.get_int(DMT::MT_SWDT));
    prev_date_ = p.get_int(DMT::MT_SWDT);
    for (;;) {
      r = next_posting(p, rate);
      if (r == Read::Failed) return Stop::Failed;
      if (r == Read::End) break;
      const int period = periods_.period(p.get_int(DMT::MT_SWDT));
      // The order matters: the held posting belongs to the old period and must be in the sums
      // before that period's total. When the next posting falls in another period, the total
      // follows, and with a page per period the footing closes the page, so the next detail opens
      // a new one.
      if (const Stop s = detail(saved, saved_rate); s != Stop::None) return s;
      if (period != saved_period) {
        if (const Stop s = period_total(); s != Stop::None) return s;
        if (c_.page_per_period)
          if (const Stop s = footing(); s != Stop::None) return s;
      }
      saved = p;
      saved_rate = rate;
      saved_period = period;
    }
    // The loop ends with one posting still held. It is printed first, then its period's total, and
    // the account total last, since period_total is what feeds it.
    if (const Stop s = detail(saved, saved_rate); s != Stop::None) return s;
    if (const Stop s = period_total(); s != Stop::None) return s;
    if (const Stop s = account_total(); s != Stop::None) return s;
    // Must be set before the footing, which otherwise announces a further page.
    eod_ = true;
    if (const Stop s = footing(); s != Stop::None) return s;
    // The only place where the account's lines leave memory; a stop anywhere earlier drops them
    // all.
    return flush();
  }

  // ---- the lines

  // An account's lines are kept until its last posting was read, then written: a read that fails
  // on the way prints nothing of the account, never its postings cut short without their totals.
  Stop write(std::string_view group, const Rec& rec) {
    // In parts of a few thousand records, so that an account of many postings is never copied
    // as its lines grow.
    constexpr std::size_t kPart = 4096 * F::kSize;
    // A part is closed before it would pass its reserved size, so appending never reallocates. On
    // form A a part is 4096 records of 350 bytes, 1,433,600 bytes.
    if (pending_.empty() || pending_.back().size() + F::kSize > kPart) pending_.emplace_back().reserve(kPart);
    pending_.back() += rec.view();
    // Only a view is kept, so the group must be a string that lives on, as the literals passed
    // here do.
    pending_groups_.push_back(group);
    return Stop::None;
  }

  // Cuts the parts back into records of F::kSize while n runs on across them, keeping each record
  // with its group. After the first refused write nothing more is sent, and the lines are cleared
  // either way.
  Stop flush() {
    Stop s = Stop::None;
    std::size_t n = 0;
    for (const std::string& part : pending_)
      for (std::size_t at = 0; at < part.size() && s == Stop::None; at += F::kSize)
        if (!hooks_.write(pending_groups_[n++], std::string_view(part).substr(at, F::kSize))) s = Stop::PrintFailed;
    pending_.clear();
    pending_groups_.clear();
    return s;
  }

  // A new page when the 28th line is due (its footing first), the paper question before the first.
  Stop room() {
    // line_ counts the lines already on the page, so 26 still leaves room for the 27th. The value
    // 99 also goes past this test, but its page has had its footing and gets no second one.
    if (line_ <= 26) return Stop::None;
    if (line_ != 99)
      if (const Stop s = footing(); s != Stop::None) return s;
    if (!asked_) {
      // Set before asking, so the question comes once a run. The confirm hook is called without a
      // test and must be set, whereas the printing hook may be empty.
      asked_ = true;
      if (!hooks_.confirm()) return Stop::Declined;
      if (hooks_.printing) hooks_.printing();
    }
    return heading();
  }

  Stop heading() {
    const Options& o = c_.options;
    Rec rec;
    // Company name choices: 1 prints it on every page, 2 on an account's first page, 3 on the
    // first page of the range. The company code depends on the name and is left out wherever the
    // name is.
    const bool company = o.jmnm == 1 || (o.jmnm == 2 && pages_acc_ == 1) || (o.jmnm == 3 && pages_run_ == 1);
    if (company) {
      rec.set(F::JMNM, text::fit(jm_.get(DJM::JM_NAME), 20));
      if (o.jmcd == 1) rec.set(F::JMCD, jm_.get_int(DJM::JM_JCOD));
    }
    if (o.pgno == 1 || o.pgno == 3) {
      rec.set(F::PAGE_LIT, "PAGE:");
      // The item has four digits, so page 10000 prints as 0.
      rec.set(F::PAGE, (o.pgno == 1 ? page_all_ : page_acc_) % 10000);
    }
    rec.set(F::RITU_TITLE, rates_);
    switch (c_.kinds) {
      case 1: rec.set(F::KAZEI_TITLE, sj("非課税")); break;
      case 2: rec.set(F::KAZEI_TITLE, sj("課税")); break;
      case 3: rec.set(F::KAZEI_TITLE, sj("非課税・課税")); break;
      default: break;
    }
    switch (jm_.get_int(DJM::JM_SNKB)) {
      case 1: rec.set(F::NYURYOKU_TITLE, sj("税込入力")); break;
      case 2: rec.set(F::NYURYOKU_TITLE, sj("税抜入力")); break;
      default: break;
    }
    if (o.kmnm == 1 || (o.kmnm == 2 && pages_acc_ == 1)) {
      rec.set(F::KMNO, account_.get_int(DKM::KM_GBCD));
      rec.set(F::KMNM, text::fit(account_.get(DKM::KM_RNAM), 14));
    }
    if (const Stop s = write("PH", rec); s != Stop::None) return s;
    Rec range;
    // The item holds six digits: 20240401 is stored as 240401.
    range.set(F::FROM_YMD, range_.first_day % 1000000);
    range.set(F::TO_YMD, range_.last_day % 1000000);
    range.set(F::FROM_TEXT, tax::calendar_day_text(jm_, range_.first_day));
    range.set(F::TO_TEXT, tax::calendar_day_text(jm_, range_.last_day));
    if (const Stop s = write("DE1", range); s != Stop::None) return s;
    // Counted up only after the heading is composed, so that it shows the current page and the
    // tests for a first page see 1. Setting line_ to 0 makes the next detail repeat month and day.
    ++page_all_;
    ++page_acc_;
    ++pages_run_;
    ++pages_acc_;
    line_ = 0;
    return Stop::None;
  }

  Stop footing() {
    Rec rec;
    rec.set(F::PF_TEXT, eod_ ? sj("　") : sj("次ページへ"));
    // Marks the page as closed; the next line of any sort starts with a heading.
    line_ = 99;
    return write("PF", rec);
  }

  Stop detail(const DMT::Rec& p, int rate) {
    // Has to come first: a new heading sets line_ to 0, which the month test below reads.
    if (const Stop s = room(); s != Stop::None) return s;
    Rec rec;
    const std::int64_t date = p.get_int(DMT::MT_SWDT);
    // Month and day are printed only where they change. After a posting of 60410, one of 60415
    // prints day 15 alone, a second one of 60415 prints neither, and one of 60502 prints month 5
    // and day 2. The first line of a page prints both.
    const bool new_month = date / 100 != prev_date_ / 100 || line_ == 0;
    if (new_month || date % 100 != prev_date_ % 100) {
      rec.set(F::DD, date % 100);
      rec.set(F::DD_LIT, sj("日"));
    }
    if (new_month) {
      rec.set(F::MM, date / 100 % 100);
      rec.set(F::MM_LIT, sj("月"));
    }
    // Form B has no SWNO item, so this line must not be compiled for it.
    if constexpr (F::kSlipNumbers) rec.set(F::SWNO, p.get_int(DMT::MT_SWNO));
    const std::int64_t counter = p.get_int(DMT::MT_TKMC);
    const journal::CounterName* n = counter_name(counter);
    if (!n) return Stop::Failed;
    rec.set(F::TKNO, n->external);
    rec.set(F::TKNM, n->name);
    // The last three digits are the sub-account: 123004 prints 4 with the second name, 123000
    // leaves both items blank.
    if (counter % 1000 != 0) {
      rec.set(F::HOJO_NO, counter % 1000);
      rec.set(F::HOJO_NM, n->name2);
    }
    if (c_.options.teki == 1) {
      rec.set(F::TEKI1, p.get(DMT::MT_DESC1));
      rec.set(F::TEKI2, p.get(DMT::MT_DESC2));
    }
    const std::int64_t amount = p.get_int(DMT::MT_AMOUNT);
    // Kind 0 goes to the debit column, any other to the credit column. The sums grow here, so only
    // printed postings are in the totals.
    if (p.get_int(DMT::MT_KIND) == 0) {
      print::put_whole(rec, F::GAK1, amount);
      month_[0] += amount;
    } else {
      print::put_whole(rec, F::GAK2, amount);
      month_[1] += amount;
    }
    static const char* const kRates[4] = {"５％", "８％", "軽８％", "１０％"};
    if (rate >= 1 && rate <= 4) rec.set(F::RITU, sj(kRates[rate - 1]));
    const std::int64_t snkb = p.get_int(DMT::MT_SNKB);
    // Only a posting that differs from the company's own way of entry is marked: under setting 1 a
    // posting with 2, under any other setting a posting with 1.
    if (jm_.get_int(DJM::JM_SNKB) == 1) {
      if (snkb == 2) rec.set(F::NYURYOKU, sj("税抜"));
    } else if (snkb == 1) {
      rec.set(F::NYURYOKU, sj("税込"));
    }
    const int z = static_cast<int>(p.get_int(DMT::MT_ZKBN));
    switch (journal::kind_digit(z)) {
      case 1:
      case 2: rec.set(F::KAZEI, sj("課税")); break;
      // Kind 7 is worded differently on the two forms; kind 8 reads the same on both.
      case 7: rec.set(F::KAZEI, F::kSlipNumbers ? sj("免税") : sj("非課税")); break;
      case 8: rec.set(F::KAZEI, sj("非課税")); break;
      default: break;
    }
    static const char* const kBusiness[6] = {"(第１種)", "(第２種)", "(第３種)", "(第４種)", "(第５種)", "(第６種)"};
    const int business = journal::business_digit(z);
    if (business >= 1 && business <= 6) rec.set(F::GYOSYU, sj(kBusiness[business - 1]));
    if (const Stop s = write("DE", rec); s != Stop::None) return s;
    prev_date_ = date;
    ++line_;
    return Stop::None;
  }

  // Keeps the same page limit as room() but leaves out the paper question, because print_account
  // writes a detail before any total. A total can therefore land on a fresh page under its own
  // heading.
  Stop total(const char* title, const std::array<std::int64_t, 2>& v) {
    if (line_ > 26) {
      if (line_ != 99)
        if (const Stop s = footing(); s != Stop::None) return s;
      if (const Stop s = heading(); s != Stop::None) return s;
    }
    Rec rec;
    rec.set(F::TOTAL_TITLE, sj(title));
    print::put_whole(rec, F::TOTAL_GAK1, v[0]);
    print::put_whole(rec, F::TOTAL_GAK2, v[1]);
    if (const Stop s = write("DE2", rec); s != Stop::None) return s;
    ++line_;
    return Stop::None;
  }

  Stop period_total() {
    // The sums are copied because month_ is cleared before the line is written. Periods of 100 and
    // 250 on the debit side print as such and leave 350 in total_[0].
    const std::array<std::int64_t, 2> m = month_;
    total_[0] += m[0];
    total_[1] += m[1];
    month_ = {};
    return total("《　月合計　》", m);
  }

  Stop account_total() { return total("《　総合計　》", total_); }

  files::KeyedFile& km_;
  files::KeyedFile& mt_;
  const DJM::Rec& jm_;
  const Choices& c_;
  Hooks& hooks_;
  // Tells which period a posting's date belongs to; a change of its answer brings the period
  // total.
  journal::LedgerPeriods periods_;
  journal::DateRule dates_;
  books::PrintRange range_;
  std::string rates_;

  DKM::Rec account_;
  // An empty value means the sub-account was looked up and not found.
  std::map<std::int64_t, std::optional<DKM::Rec>> subs_;
  std::map<std::int64_t, journal::CounterName> counters_;
  // The account's lines not written yet: their groups, and their records one after the other
  // (every record of the form has its size).
  std::vector<std::string_view> pending_groups_;
  std::vector<std::string> pending_;
  tax::Unread unread_;
  // main_ is the main account's code without its three sub-account digits.
  std::int64_t main_ = 0, prev_date_ = 0;
  // Index 0 is debit, index 1 credit.
  std::array<std::int64_t, 2> month_{}, total_{};
  int line_ = 99;
  // The first two are printed page numbers and begin at the chosen start page; the last two count
  // pages from 1 and serve only the tests for a first page.
  std::int64_t page_all_ = 1, page_acc_ = 1, pages_run_ = 1, pages_acc_ = 1;
  bool eod_ = false, asked_ = false;
};

template <class F>
Outcome outcome_of(Stop s, const Printer<F>& p) {
  // A run that ends normally without ever reaching the paper question had no posting to print, and
  // is reported as Nothing.
  switch (s) {
    case Stop::None: return p.printed() ? Outcome::Printed : Outcome::Nothing;
    case Stop::Declined: return Outcome::Declined;
    case Stop::Interrupted: return Outcome::Interrupted;
    case Stop::Failed: return Outcome::Failed;
    case Stop::PrintFailed: return Outcome::PrintFailed;
  }
  return Outcome::Failed;
}

template <class F>
Run run(files::KeyedFile& km, files::KeyedFile& mt, const DJM::Rec& jm, const Choices& c, Hooks& hooks) {
  Printer<F> p(km, mt, jm, c, hooks);
  const Stop s = p.run();
  return {outcome_of(s, p), p.unread()};
}

}  // namespace

// The screen chooses the form name for its print job by the same test on swno. The two must agree,
// since the records are 350 bytes on one form and 329 on the other.
Run print_ledger(files::KeyedFile& km, files::KeyedFile& mt, const DJM::Rec& jm, const Choices& c, Hooks& hooks) {
  return c.options.swno == 1 ? run<HRB560A>(km, mt, jm, c, hooks) : run<HRB560B>(km, mt, jm, c, hooks);
}

}  // namespace hrb::hrb560
