#include "books/HRB070/ledger_print.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "books/HRB070/print_records.h"
#include "books/common/report_files.h"
#include "common/calendar.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/unreadable.h"
#include "journal/common/ledger.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {

namespace {

using journal::Balance;
using journal::LedgerRow;

// The account being printed, as the run prepared it.
struct Account {
  std::int64_t code = 0;       // KM-KMCD
  std::int64_t external = 0;   // KM-GBCD
  std::int64_t sub = 0;        // the sub-account code, 0 for a main account
  bool credit = false;
  std::string main_name, sub_name;   // 20 bytes each
};

// One detail row as every paper shows it.
struct Line {
  const DMT::Rec* posting = nullptr;
  std::int64_t date = 0;
  bool year = false, month = false, day = false;   // which date parts the row shows
  bool debit = true;
  Decimal amount;
  std::optional<Balance> balance;                   // shown on a date's last row, a page's last, the account's last
  journal::CounterName counter;
  std::int64_t counter_sub = 0;
  std::string own_label, other_label;               // 18 bytes
  std::string desc1, desc2;                         // 20 bytes, blank without descriptions
};

// The state of one run that the papers share (page numbers and counts, flags, totals) and the
// current account's (line counter, flags, running balance).
struct Run {
  const PrintRequest& rq;
  const PrintSource& src;
  PrintHost& host;
  common::ReportJob job;
  std::string form;
  int run_page = 1, acct_page = 1, run_count = 1, acct_count = 1;
  bool stop = false, prompted = false, nothing = true;
  Decimal month_dr, month_cr, acct_dr, acct_cr;
  Account account;
  int lines = 99;
  bool printed = false;
  bool day_carry = false;      // postings before the first date are in the balance
  bool mid_start = false;      // the print starts after its first period's first day, at a posting
  bool last = false;           // the account's last row or last page foot
  Balance balance;
  // The first read that failed (the journal, the account master or the tax-rate master) and its
  // file: the run stops there, as what would follow, or a line without its names, would be
  // printed as if true.
  files::FileStatus failure;
  const files::KeyedFile* failed = nullptr;

  Run(const PrintRequest& r, const PrintSource& s, PrintHost& h, const FormChoice& f)
      : rq(r), src(s), host(h), job(f.assignment), form(f.form) {}
  void bump_pages() {
    run_page = (run_page + 1) % 10000;
    acct_page = (acct_page + 1) % 10000;
    run_count = (run_count + 1) % 10000;
    acct_count = (acct_count + 1) % 10000;
    lines = 0;
  }
  // The carried-forward caption of the page being headed; the earlier days are told once.
  std::string caption() {
    const std::string c = carry_caption({.first_page = acct_count == 1,
                                         .days_summed = day_carry,
                                         .mid_start = mid_start,
                                         .from_period_1 = rq.low_period == 1,
                                         .any_period = rq.paper == 3});
    if (acct_count == 1) day_carry = mid_start = false;
    return c;
  }
  bool company_name() const {
    return rq.jmnm == 1 || (rq.jmnm == 2 && acct_count == 1) || (rq.jmnm == 3 && run_count == 1);
  }
  bool account_name() const { return rq.kmnm == 1 || (rq.kmnm == 2 && acct_count == 1); }
  // The page number a head shows; nothing without page numbers.
  std::optional<int> page_number() const {
    if (rq.pgno == 1) return run_page;
    if (rq.pgno == 3) return acct_page;
    return std::nullopt;
  }
  // A day-99 posting prints the day (and on the continuous form the month) of period 13's close.
  std::int64_t shown_date(std::int64_t date, bool month_too) const {
    if (date % 100 != 99) return date;
    const std::int64_t c13 = src.jm.get_int(DJM::JM_SYMD.at(13));
    return month_too ? date / 10000 * 10000 + c13 % 10000 : date / 100 * 100 + c13 % 100;
  }
  void write(std::string_view group, std::string_view rec, print::Advance a) { job.write(form, group, rec, a); }
  void fail(const files::KeyedFile& f, files::FileStatus st) {
    if (failure.ok()) {
      failure = st;
      failed = &f;
    }
    stop = true;
  }
};

// What differs between the papers: the page size in line counts, the paper question, and the
// records of the head, the row, the totals and the foot.
// A balance into its print field: past the field's 11 digits the overflow mark, never cut digits.
template <class Rec>
void zan(Rec& rec, const files::Zoned& f, const Balance& b) {
  print::set_or_mark(rec, f, b.value, b.overflow);
}

class Emitter {
 public:
  explicit Emitter(Run& r) : run_(r) {}
  virtual ~Emitter() = default;
  virtual int limit() const = 0;           // a page takes rows while the line counter is not above it
  virtual int last_row() const = 0;        // a row after which the counter passes it is the page's last
  virtual int row_lines() const { return 1; }
  virtual int month_lines() const { return 1; }
  virtual int total_lines() const { return 1; }
  virtual std::optional<common::Paper> paper() const { return std::nullopt; }   // the question asked, if any
  virtual void head() = 0;
  virtual void row(const Line& l) = 0;
  virtual void month_total() = 0;
  virtual void account_total() = 0;
  virtual void foot() = 0;

 protected:
  Run& run_;
};

// ---- The continuous form HRB070HM

class Continuous final : public Emitter {
 public:
  using Emitter::Emitter;
  int limit() const override { return 50; }
  int last_row() const override { return 48; }
  int row_lines() const override { return 2; }
  int month_lines() const override { return 3; }
  int total_lines() const override { return 2; }

  void head() override {
    Run& r = run_;
    rec_ = {};
    const Account& a = r.account;
    if (r.account_name()) {
      rec_.set(R::PH_KMCD, "(" + edited("999", a.external) + "-" + edited("999", a.sub) + ")");
      rec_.set(R::PH_KMNM, a.sub == 0 ? a.main_name : a.sub_name);
    }
    if (r.company_name()) {
      rec_.set(R::PH_JMNM, r.src.jm.get(DJM::JM_NAME));
      if (r.rq.jmcd == 1) rec_.set(R::PH_JMCD, r.src.jm.get(DJM::JM_JCOD));
    }
    if (const auto p = r.page_number()) {
      rec_.set(R::PH_PAGE, *p);
      rec_.set(R::PH_PAGE_TL, "PAGE");
    }
    r.write("PH", rec_.view(), print::Advance::by(1));
    rec_.set(R::CH1_KURI_TL, r.caption());
    zan(rec_, R::CH1_ZAN, r.balance);
    r.write("CH1", rec_.view(), print::Advance::by(1));
  }
  void row(const Line& l) override {
    rec_ = {};
    const std::int64_t d = run_.shown_date(l.date, true);
    rec_.set(R::DE_MMDD, l.month ? edited("99", d / 100) + "." + edited("99", d) : l.day ? "   " + edited("99", d) : "");
    rec_.set(R::DE_TKMCNM, l.counter.name);
    rec_.set(R::DE_THJNM, l.counter.name2);
    rec_.set(R::DE_TKMC, books::account_code(l.counter.external, l.counter_sub));
    rec_.set(R::DE_SWNO, l.posting->get(DMT::MT_SWNO));
    rec_.set(R::DE_ZKBNNM1, l.other_label);
    rec_.set(R::DE_ZKBNNM2, l.own_label);
    rec_.set(R::DE_TKN1, l.desc1);
    rec_.set(R::DE_TKN2, l.desc2);
    rec_.set(l.debit ? R::DE_GAK_R : R::DE_GAK_S, l.amount);
    if (l.balance) zan(rec_, R::DE_ZAN, *l.balance);
    run_.write("DE", rec_.view(), print::Advance::by(1));
  }
  void month_total() override {
    rec_.set(R::DE2_GAK_R, run_.month_dr);
    rec_.set(R::DE2_GAK_S, run_.month_cr);
    rec_.set(R::DE2_GOKEI_TL, sj("《　合　計　》"));
    zan(rec_, R::DE2_ZAN, run_.balance);
    run_.write("DE2", rec_.view(), print::Advance::by(2));
  }
  void account_total() override {
    rec_.set(R::DE3_GAK_R, run_.acct_dr);
    rec_.set(R::DE3_GAK_S, run_.acct_cr);
    rec_.set(R::DE3_GOKEI_TL, sj("《　総合計　》"));
    zan(rec_, R::DE3_ZAN, run_.balance);
    run_.write("DE3", rec_.view(), print::Advance::by(1));
  }
  void foot() override { run_.write("PF", rec_.view(), print::Advance::none()); }

 private:
  using R = HRB070HM;
  R::Rec rec_;
};

// ---- The forms with a month total and an account total in one group and a foot text (A4, the
// dedicated stock): what their records share.

template <class R>
class SheetEmitter : public Emitter {
 public:
  using Emitter::Emitter;
  void month_total() override { total(run_.month_dr, run_.month_cr, "《　月合計　》"); }
  void account_total() override { total(run_.acct_dr, run_.acct_cr, "《　総合計　》"); }
  void foot() override {
    rec_.set(R::PF_NEXT_TL, sj(run_.last ? "　" : "次ページへ"));
    run_.write("PF", rec_.view(), print::Advance::none());
  }

 protected:
  // A cleared record with the company, when the page shows it.
  void start_head() {
    rec_ = {};
    if (run_.company_name()) {
      rec_.set(R::PH_JMNM, run_.src.jm.get(DJM::JM_NAME));
      if (run_.rq.jmcd == 1) rec_.set(R::PH_JMCD, run_.src.jm.get(DJM::JM_JCOD));
    }
  }
  void amounts(const Line& l) {
    rec_.set(R::DE_TKMCNM, l.counter.name);
    if (l.counter_sub != 0) rec_.set(R::DE_THJNM, l.counter.name2);
    rec_.set(R::DE_TKN1, l.desc1);
    rec_.set(R::DE_TKN2, l.desc2);
    rec_.set(R::DE_ZKBNNM1, l.other_label);
    rec_.set(R::DE_ZKBNNM2, l.own_label);
    rec_.set(l.debit ? R::DE_GAK_R : R::DE_GAK_S, l.amount);
    if (l.balance) zan(rec_, R::DE_ZAN, *l.balance);
  }
  typename R::Rec rec_;

 private:
  void total(Decimal dr, Decimal cr, const char* caption) {
    rec_.set(R::DE2_GAK_R, dr);
    rec_.set(R::DE2_GAK_S, cr);
    rec_.set(R::DE2_GOKEI_TL, sj(caption));
    zan(rec_, R::DE2_ZAN, run_.balance);
    run_.write("DE2", rec_.view(), print::Advance::by(1));
  }
};

// ---- A4: with the slip-number column (S 5) or without (S 0)

template <std::uint32_t S>
class A4 final : public SheetEmitter<A4Record<S>> {
  using Base = SheetEmitter<A4Record<S>>;
  using Base::rec_;
  using Base::run_;

 public:
  using Base::Base;
  // 27 or 28 lines a page: the page is full past 25 or 26 rows; any other count is 29 lines, full
  // past 27 (as the form chosen for it).
  int limit() const override { return run_.rq.pggyo == 27 ? 25 : run_.rq.pggyo == 28 ? 26 : 27; }
  int last_row() const override { return limit() - 1; }
  std::optional<common::Paper> paper() const override { return common::Paper::A4Plain; }

  void head() override {
    Run& r = run_;
    this->start_head();
    const Account& a = r.account;
    // To the close of period 13 for a range up to the closing day 14, else to the last date.
    std::int64_t to = r.rq.last_date;
    if (r.rq.high_period == 14 && r.rq.low_period != 14) to = calendar::february_end(r.src.periods.last(13).date, calendar::era_offset(r.src.jm));
    rec_.set(R::PH_KIKAN, dashed_date(r.rq.first_date) + sj(" ～ ") + dashed_date(to));
    if (const auto p = r.page_number()) {
      rec_.set(R::PH_PAGE, *p);
      rec_.set(R::PH_PAGE_TL, "PAGE:");
    }
    if (r.account_name()) {
      rec_.set(R::PH_GBCD, a.external);
      rec_.set(R::PH_KMNM, a.main_name);
      rec_.set(R::PH_HJCD, edited("999", a.sub));
      if (a.sub != 0) rec_.set(R::PH_HJNM, a.sub_name);
    }
    r.write("PH", rec_.view(), print::Advance::by(1));
    rec_.set(R::DE1_KURI_TL, r.caption());
    zan(rec_, R::DE1_ZAN, r.balance);
    r.write("DE1", rec_.view(), print::Advance::by(1));
  }
  void row(const Line& l) override {
    rec_ = {};
    const std::int64_t d = run_.shown_date(l.date, false);
    if (l.day || l.month) {
      rec_.set(R::DE_DD, d % 100);
      rec_.set(R::DE_DD_TL, sj("日"));
    }
    if (l.month) {
      rec_.set(R::DE_MM, d / 100 % 100);
      rec_.set(R::DE_MM_TL, sj("月"));
    }
    if constexpr (S != 0) rec_.set(R::DE_SWNO, l.posting->get(DMT::MT_SWNO));
    rec_.set(R::DE_TKMC, l.counter.external);
    if (l.counter_sub != 0) rec_.set(R::DE_THJCD, l.counter_sub);
    this->amounts(l);
    run_.write("DE", rec_.view(), print::Advance::by(1));
  }

 private:
  using R = A4Record<S>;
};

// ---- The dedicated ledger stock HRB070SM / HRB070S2

class Dedicated final : public SheetEmitter<HRB070SM> {
 public:
  using SheetEmitter::SheetEmitter;
  int limit() const override { return 25; }
  int last_row() const override { return 24; }
  std::optional<common::Paper> paper() const override { return common::Paper::LedgerForm; }

  void head() override {
    Run& r = run_;
    start_head();
    const Account& a = r.account;
    if (const auto p = r.page_number()) rec_.set(R::PH_PAGE, *p);
    if (r.account_name()) {
      const std::string code = edited("999", a.external);
      if (a.sub != 0) {
        rec_.set(R::PH_GBCD, code);
        rec_.set(R::PH_KMNM, a.main_name);
        rec_.set(R::PH_HJCD, edited("999", a.sub));
        rec_.set(R::PH_HJNM, a.sub_name);
      } else if (r.rq.kyusi == 1) {
        rec_.set(R::PH_HJCD, code);
        rec_.set(R::PH_HJNM, a.main_name);
      } else {
        rec_.set(R::PH_GBCD, code);
        rec_.set(R::PH_KMNM, a.main_name);
        rec_.set(R::PH_HJCD, "000");
      }
    }
    r.write("PH", rec_.view(), r.rq.kyusi == 1 ? print::Advance::by(1) : print::Advance::none());
    rec_.set(R::DE_TKN1, r.caption());
    zan(rec_, R::DE_ZAN, r.balance);
    r.write("DE", rec_.view(), print::Advance::by(1));
  }
  void row(const Line& l) override {
    rec_ = {};
    const std::int64_t d = run_.shown_date(l.date, false);
    if (l.day || l.month || l.year) rec_.set(R::DE_DD, d % 100);
    if (l.month || l.year) rec_.set(R::DE_MM, d / 100 % 100);
    if (l.year) {
      rec_.set(R::DE_YY, d / 10000 % 100);
      rec_.set(R::DE_YY_TL, sj("年"));
    }
    amounts(l);
    run_.write("DE", rec_.view(), print::Advance::by(1));
  }

 private:
  using R = HRB070SM;
};

// ---- One account over the walker

class AccountRun {
 public:
  AccountRun(Run& r, Emitter& e) : r_(r), e_(e) {}

  void print(const DKM::Rec& km) {
    r_.lines = 99;
    r_.printed = false;
    r_.last = false;
    r_.acct_page = r_.rq.start_page;
    r_.acct_count = 1;
    r_.day_carry = false;
    r_.mid_start = false;
    const Account& a = r_.account;
    r_.balance = journal::balance_before_period(km, static_cast<int>(r_.rq.low_period), a.credit);

    journal::LedgerScope scope{.account = a.code,
                               .order = r_.rq.order == 1 ? journal::LedgerOrder::ReceiptsFirst
                                                          : journal::LedgerOrder::InputOrder,
                               .whole_main = r_.rq.ledger == 2};
    const PrintPeriods& t = r_.src.periods;
    const journal::LedgerBound low = t.first(static_cast<int>(r_.rq.low_period));
    journal::LedgerBound high = t.last(static_cast<int>(r_.rq.high_period));
    const journal::LedgerBound to = journal::bound_of(r_.rq.last_date, r_.src.jm);
    if (to.value() < high.value()) high = to;
    journal::LedgerWalker walk(r_.src.mt, r_.src.jm, scope, a.credit);
    walk.limit(low, high);
    std::optional<LedgerRow> saved;
    if (walk.from(low, r_.balance)) {
      const journal::LedgerBound from = journal::bound_of(r_.rq.first_date, r_.src.jm);
      saved = walk.next();
      // The postings before the first date go into the balance brought forward.
      while (saved && bound(saved->posting).value() < from.value()) {
        r_.balance = saved->balance;
        r_.day_carry = true;
        saved = walk.next();
      }
      r_.mid_start = saved && r_.rq.first_date != low.date;
    }
    if (saved) {
      prev_date_ = saved->posting.get_int(DMT::MT_SWDT);
      if (!postings(walk, *saved)) return;
    }
    // A journal that cannot be read ends the run: what follows would be printed as if true.
    if (!walk.failure().ok()) return r_.fail(r_.src.mt, walk.failure());
    // Nothing printed and a balance: a page of its own.
    if (!r_.printed && !r_.balance.value.is_zero()) {
      if (!page_start()) return;
      r_.last = true;
      e_.foot();
      r_.lines = 99;
    }
  }

 private:
  static journal::LedgerBound bound(const DMT::Rec& p) {
    return {static_cast<int>(p.get_int(DMT::MT_YKFLG)), p.get_int(DMT::MT_SWDT)};
  }

  // The rows with one posting of look-ahead; false when the run was stopped.
  bool postings(journal::LedgerWalker& walk, LedgerRow saved) {
    for (;;) {
      std::optional<LedgerRow> next = walk.next();
      if (!next) {
        r_.last = true;
        if (!row(walk, saved, nullptr) || !total(false) || !total(true)) return false;
        e_.foot();
        r_.lines = 99;
        return true;
      }
      if (!row(walk, saved, &*next)) return false;
      if (saved.period != next->period) {
        if (!total(false)) return false;
        if (r_.rq.month_pages) end_page();
      }
      saved = std::move(*next);
    }
  }

  void end_page() {
    if (r_.lines == 99) return;
    e_.foot();
    r_.lines = 99;
  }

  // The paper question before the run's first page; false when it was declined.
  bool ask() {
    r_.nothing = false;
    const std::optional<common::Paper> paper = e_.paper();
    if (!paper || r_.prompted) return true;
    if (!r_.host.ask_paper(*paper)) {
      r_.stop = true;
      return false;
    }
    r_.prompted = true;
    return true;
  }

  bool page_start() {
    if (!ask()) return false;
    r_.printed = true;
    r_.nothing = false;
    e_.head();
    r_.bump_pages();
    return true;
  }

  // A full page is ended and a new one headed before a row or a total.
  bool page_check() {
    if (r_.lines <= e_.limit()) return true;
    end_page();
    return page_start();
  }

  bool row(journal::LedgerWalker& walk, const LedgerRow& s, const LedgerRow* next) {
    if (!page_check()) return false;
    const DMT::Rec& p = s.posting;
    const std::int64_t date = p.get_int(DMT::MT_SWDT);
    Line l;
    l.posting = &p;
    l.date = date;
    l.year = r_.lines == 0 || date / 10000 != prev_date_ / 10000;
    l.month = r_.lines == 0 || date / 100 != prev_date_ / 100;
    l.day = l.month || date % 100 != prev_date_ % 100;
    l.debit = p.get(DMT::MT_KIND).is_zero();
    l.amount = p.get(DMT::MT_AMOUNT);
    (l.debit ? r_.month_dr : r_.month_cr) += l.amount;
    (l.debit ? r_.acct_dr : r_.acct_cr) += l.amount;
    r_.balance = s.balance;
    const bool last_of_date = !next || next->posting.get_int(DMT::MT_SWDT) != date;
    if (last_of_date || r_.lines > e_.last_row() || r_.last) l.balance = s.balance;
    // The names of the line: one that cannot be read stops the run, never a line printed with a
    // blank counter account or tax class as if it had none.
    const std::int64_t tkmc = p.get_int(DMT::MT_TKMC);
    const files::Got<journal::CounterName> counter = journal::counter_name(r_.src.km, r_.src.jm, tkmc);
    if (!counter) return r_.fail(r_.src.km, counter.status()), false;
    l.counter = *counter;
    l.counter_sub = tkmc % 1000;
    if (r_.rq.zeik == 1) {
      const files::Got<std::string> own = print_tax_label(r_.src.zr, p);
      if (!own) return r_.fail(r_.src.zr, own.status()), false;
      l.own_label = *own;
      if (const auto c = walk.counter(p)) {
        const files::Got<std::string> other = print_tax_label(r_.src.zr, *c);
        if (!other) return r_.fail(r_.src.zr, other.status()), false;
        l.other_label = *other;
      } else if (!walk.failure().ok()) {
        return r_.fail(r_.src.mt, walk.failure()), false;
      }
    }
    if (r_.rq.teki == 1) {
      l.desc1 = p.get(DMT::MT_DESC1);
      l.desc2 = p.get(DMT::MT_DESC2);
    }
    e_.row(l);
    prev_date_ = date;
    r_.lines += e_.row_lines();
    return true;
  }

  bool total(bool account) {
    if (!page_check()) return false;
    if (account) {
      e_.account_total();
      r_.acct_dr = r_.acct_cr = Decimal();
      r_.lines += e_.total_lines();
    } else {
      e_.month_total();
      r_.month_dr = r_.month_cr = Decimal();
      r_.lines += e_.month_lines();
    }
    return true;
  }

  Run& r_;
  Emitter& e_;
  std::int64_t prev_date_ = 0;
};

std::unique_ptr<Emitter> emitter_for(const FormChoice& f, Run& r) {
  switch (f.paper) {
    case Paper::Continuous: return std::make_unique<Continuous>(r);
    case Paper::A4:
      if (r.rq.swno == 1) return std::make_unique<A4<5>>(r);
      return std::make_unique<A4<0>>(r);
    case Paper::Dedicated: return std::make_unique<Dedicated>(r);
  }
  return nullptr;
}

// The names of an account as its pages show them (the counter-account rule of a ledger line);
// failed when the account master could not be read.
files::Got<Account> account_of(const DKM::Rec& km, const PrintSource& src) {
  Account a;
  a.code = km.get_int(DKM::KM_KMCD);
  a.external = km.get_int(DKM::KM_GBCD);
  a.sub = a.code % 1000;
  a.credit = journal::credit_natured(km);
  const files::Got<journal::CounterName> n = journal::counter_name(src.km, src.jm, a.code);
  if (!n) return {n.status(), {}};
  a.main_name = text::fit(text::rtrim(n->name), 20);
  a.sub_name = text::fit(text::rtrim(n->name2), 20);
  return {files::status::kOk, std::move(a)};
}

bool selected(const DKM::Rec& km, const PrintRequest& rq) {
  const bool main = km.get_int(DKM::KM_KMCD) % 1000 == 0;
  if (rq.ledger == 2) return main;
  if (rq.ledger == 1) return !main || (km.get_int(DKM::KM_HJKB) == 0 && !rq.sub_only);
  return true;
}

// The second key of the account master: external code, then sub-account code.
DKM::Rec second_key(std::int64_t six) {
  DKM::Rec k;
  k.set(DKM::KM_GBCD, six / 1000);
  k.set(DKM::KM_KMCD, six % 1000);   // the sub-account code: the last three digits of KM-KMCD
  return k;
}

}  // namespace

RunResult print_ledgers(const PrintRequest& rq, const PrintSource& src, PrintHost& host) {
  if (const auto notice = check_run({rq.low_period, rq.high_period, rq.first_date, rq.last_date})) {
    host.notice(*notice);
    return RunResult::Refused;
  }
  const auto form = choose_form({rq.paper, rq.injiiti, rq.swno, rq.pggyo, rq.yokoiti});
  if (!form) return RunResult::Nothing;
  // A journal that did not open prints no ledger at all (balances alone would pass for one).
  if (!src.mt.is_open()) {
    host.notice(common::unreadable_text("元帳データ", src.journal_name, files::status::kNotOpen));
    return RunResult::Unreadable;
  }
  Run run(rq, src, host, *form);
  std::unique_ptr<Emitter> emitter = emitter_for(*form, run);
  run.job.open();
  host.printing(true);
  for (const AccountRange& range : rq.ranges) {
    if (range.high == 0) continue;
    run.run_page = run.acct_page = rq.start_page;
    run.run_count = run.acct_count = 1;
    run.stop = false;
    // The accounts of the range by the second key; a positioning or a read of the master that
    // fails ends the run as failed, never as the end of the range.
    files::FileStatus st = src.km.start(second_key(range.low), files::Rel::GE, 1);
    while (st.ok()) {
      const files::Got<DKM::Rec> got = src.km.next<DKM::Rec>();
      if (!got) {
        if (got.failed()) run.fail(src.km, got.status());
        break;
      }
      const DKM::Rec& km = *got;
      const std::int64_t key = km.get_int(DKM::KM_GBCD) * 1000 + km.get_int(DKM::KM_KMCD) % 1000;
      if (key > range.high) break;
      if (selected(km, rq)) {
        const files::Got<Account> account = account_of(km, src);
        if (!account) {
          run.fail(src.km, account.status());
          break;
        }
        run.account = *account;
        AccountRun(run, *emitter).print(km);
        if (run.stop) break;
      }
      st = src.km.start(second_key(key), files::Rel::GT, 1);
    }
    if (!st.ok() && st != files::status::kNotFound) run.fail(src.km, st);
    if (run.stop && (rq.paper == 2 || !run.failure.ok())) break;
  }
  host.printing(false);
  if (!run.failure.ok()) {
    run.job.close();   // the run is told as failed whatever the destination says
    host.notice(run.failed == &src.mt ? common::unreadable_text("元帳データ", src.journal_name, run.failure)
                                      : books::unread_text(*run.failed, run.failure));
    return RunResult::Unreadable;
  }
  const bool nothing = run.nothing;
  if (nothing) host.notice(sj("該当の元帳が有りません！"));
  run.job.close();
  return nothing ? RunResult::Nothing : RunResult::Printed;
}

}  // namespace hrb::hrb070
