/*
 * Builds a consumption-tax trial balance in two passes. print_trial first has read_rows walk the
 * account master class by class and, for each account, its postings on the journal key; counted
 * filters them and add_posting sums them by rate index. Pages then lays the collected rows out and
 * hands each full page to the output. One RateMaster serves the whole reading pass, and Pages
 * keeps the page record, the line and the running class subtotal between calls, so a class's
 * account rows must come before its class_row, and finish must come last.
 */
#include "tax/HRB550/trial.h"

#include <cstdlib>
#include <vector>

#include "journal/common/tax.h"
#include "runtime/print/overflow_mark.h"
#include "common/records/szr.h"
#include "runtime/text/text.h"
#include "tax/common/period.h"
#include "books/common/report_files.h"

namespace hrb::hrb550 {

namespace fs = files::status;

Company Company::of(const DJM::Rec& jm) {
  Company c;
  c.dates = journal::date_rule(jm);
  c.rounding = static_cast<int>(jm.get_int(DJM::JM_HASU));
  c.net_books = jm.get_int(DJM::JM_KEIRIKB) == 1;
  return c;
}

std::int64_t RateMaster::rate(int zkbn) {
  // A slot holds -1 until its class is looked up. The abs below keeps stored rates at zero or
  // more, so a missing record, stored as 0, is not read again either.
  std::int64_t& r = cache_[static_cast<std::size_t>(zkbn % 10000)];
  if (r >= 0) return r;
  SZR::Rec z;
  z.set(SZR::ZR_ZKBN, zkbn);
  const files::Got<SZR::Rec> got = szr_.get(z);
  if (got.failed()) {
    failure_ = got.status();
    return 0;   // not kept: no rate of the class was read
  }
  r = got ? std::abs(got->get_int(SZR::ZR_ZEIRITU)) : 0;
  return r;
}

bool counted(const DMT::Rec& p, int kinds) {
  if (p.get_int(DMT::MT_LNSUB) != 0) return false;
  const int z = static_cast<int>(p.get_int(DMT::MT_ZKBN));
  const int rate = journal::rate_digit(z), kind = journal::kind_digit(z);
  const bool taxed = kind == 1 || kind == 2;
  // The account code is the main code times 1000 plus the sub-account: 501002 gives 501, which
  // passes by these digit tests and meets just the `kinds` choice.
  if (p.get_int(DMT::MT_KMCD) / 1000 < 500) {
    if (rate < 1 || rate > 4) return false;
    if (!taxed && kind != 7 && kind != 8 && kind != 9) return false;
  }
  if (kinds == 1) return !taxed;
  if (kinds == 2) return taxed;
  return true;
}

void add_posting(RateAmounts& sa, const DMT::Rec& p, const DKM::Rec& account, const Company& c, RateMaster& rates) {
  const int zkbn = static_cast<int>(p.get_int(DMT::MT_ZKBN));
  // The index replaces the class's own rate digit before the lookup, so the rate read and the row
  // summed into belong to the same index.
  const int index =
      journal::book_rate_index(zkbn, journal::western_date(p.get_int(DMT::MT_SWDT), c.dates), account);
  const int wk = journal::with_rate_digit(zkbn, index);
  const std::int64_t rate = rates.rate(wk);
  // A posting on the account's own side adds and one on the other side subtracts; amount and given
  // tax take the same sign, so a reversal cancels both.
  const bool own_side = p.get_int(DMT::MT_KIND) == account.get_int(DKM::KM_TSSW);
  const std::int64_t amount = own_side ? p.get_int(DMT::MT_AMOUNT) : -p.get_int(DMT::MT_AMOUNT);
  const std::int64_t given = own_side ? p.get_int(DMT::MT_TAX_AMOUNT) : -p.get_int(DMT::MT_TAX_AMOUNT);
  std::int64_t base = amount, tax = 0;
  // Case 1 has the tax inside the amount: 11,000 with 1,000 of tax given adds 10,000 to the base
  // under net_books and 11,000 otherwise. Case 2 takes the tax as given and leaves the base alone;
  // other values add no tax.
  switch (p.get_int(DMT::MT_SNKB)) {
    case 1:
      tax = given != 0 ? given
                       : journal::round_tax_signed(journal::tax_hundredths(amount, rate, true), c.rounding);
      if (c.net_books) base -= tax;
      break;
    case 2: tax = given; break;
    default: break;
  }
  Five& f = sa[static_cast<std::size_t>(index - 1)];
  f[kTaison] += base;
  f[kTax] += tax;
  const int kind = journal::kind_digit(wk);
  if (kind == 1 || kind == 2) f[kKazei] += base;
  else if (kind == 7 || kind == 8) f[kHikazei] += amount;
  else f[kOutside] += amount;
}

const std::array<AccountClass, 16>& account_classes() {
  static const std::array<AccountClass, 16> kClasses = [] {
    // Static because AccountClass holds string views: the titles must live as long as the table
    // that points at them.
    static const std::string titles[16] = {
        sj("流動資産  "), sj("固定資産  "), sj("繰延資産  "), sj("流動負債  "), sj("固定負債  "), sj("特殊準備金"),
        sj("　資本金　"), sj("余剰・欠損"), sj("営業収入  "), sj("売上原価  "), sj("　人件費　"), sj("販売及管理"),
        sj("営業外収入"), sj("営業外費用"), sj("特別損益  "), sj("製造原価  ")};
    // Ascending and without overlap, so no account is listed twice. Main codes in no range, such
    // as 845 to 849 or 999, get no row.
    constexpr int kRanges[16][2] = {{100, 199}, {200, 249}, {250, 299}, {300, 349}, {350, 379}, {380, 399},
                                    {400, 409}, {410, 499}, {500, 599}, {600, 699}, {700, 729}, {730, 799},
                                    {800, 844}, {850, 879}, {880, 899}, {900, 998}};
    std::array<AccountClass, 16> t{};
    for (std::size_t i = 0; i < 16; ++i) t[i] = {titles[i], kRanges[i][0], kRanges[i][1]};
    return t;
  }();
  return kClasses;
}

std::int64_t heading_date(std::int64_t date, int calendar_type) {
  std::int64_t y = date / 10000 % 10000;
  const std::int64_t md = date % 10000;
  if (calendar_type == 2) {
    // For calendar type 2, 20190430 gives year 31 and so 310430, while 20190501 gives year 1 and
    // so 10501. 2018 itself falls to the next test and becomes 30.
    if (y > 2018) y = y == 2019 && md / 100 < 5 ? y - 1988 : y - 2018;
    if (y > 1988 && y <= 2018) y -= 1988;
  }
  return y % 100 * 10000 + md;
}

// ---- rows and pages

namespace {

const std::string& rate_caption(int index) {
  static const std::string kCaptions[4] = {sj("５％"), sj("８％"), sj("軽8%"), sj("10％")};
  return kCaptions[index - 1];
}

std::string code_text(const DKM::Rec& a) {
  return "(" + books::account_code(a.get_int(DKM::KM_GBCD), a.get_int(DKM::KM_KMCD) % 1000) + ")";
}

void add(RateAmounts& to, const RateAmounts& a) {
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t i = 0; i < 5; ++i) to[r][i] += a[r][i];
}


}  // namespace

// The company record and the output are held by reference and must outlive the Pages object; the
// range and the rates are copied.
Pages::Pages(const DJM::Rec& jm, const books::PrintRange& range, const tax::Rates& rates, Output& out)
    : jm_(jm), range_(range), rates_(rates), out_(out) {}

bool Pages::output() {
  if (stopped_) return false;
  // The page count is still 0 just before the first page, so the question is asked once a run. A
  // refusal also sets stopped_, which makes later calls return false.
  if (page_ == 0 && !out_.confirm()) {
    declined_ = stopped_ = true;
    return false;
  }
  line_ = 1;
  ++page_;
  rec_.set(HRB550A::COMPANY, jm_.get_int(DJM::JM_JCOD));
  rec_.set(HRB550A::COMPANY_NAME, jm_.get(DJM::JM_RNAM));
  const int calendar = static_cast<int>(jm_.get_int(DJM::JM_RKBN));
  rec_.set(HRB550A::FROM, heading_date(range_.first_day, calendar));
  rec_.set(HRB550A::TO, heading_date(range_.last_day, calendar));
  rec_.set(HRB550A::FROM_TEXT, tax::calendar_day_text(jm_, range_.first_day));
  rec_.set(HRB550A::TO_TEXT, tax::calendar_day_text(jm_, range_.last_day));
  rec_.set(HRB550A::PAGE, page_ % 1000);
  switch (jm_.get_int(DJM::JM_KZKB)) {
    case 2: rec_.set(HRB550A::TAXATION, sj("本則課税")); break;
    case 3: rec_.set(HRB550A::TAXATION, sj("簡易課税")); break;
    default: break;
  }
  switch (jm_.get_int(DJM::JM_KEIRIKB)) {
    case 1: rec_.set(HRB550A::BOOKKEEPING, sj("税抜")); break;
    case 2: rec_.set(HRB550A::BOOKKEEPING, sj("税込")); break;
    default: break;
  }
  const bool written = out_.write(rec_);
  // Cleared even after a failed write, so no row of this page shows through on the next; the
  // heading is therefore set again for each page.
  rec_ = HRB550A::Rec{};
  if (!written) stopped_ = true;
  return written;
}

bool Pages::advance() {
  if (stopped_) return false;
  // line_ is the last line used, 0 before the first row. With 28 lines, a step from 28 to 29
  // writes the page and leaves line_ at 1.
  if (++line_ > HRB550A::kLines) return output();
  return true;
}

void Pages::put(int line, int slot, int index, const Five& v) {
  const bool first = slot == 0;
  rec_.set((first ? HRB550A::RATE1 : HRB550A::RATE2).at(line), rate_caption(index));
  print::put_whole(rec_, (first ? HRB550A::TAISON1 : HRB550A::TAISON2).at(line), v[kTaison]);
  print::put_whole(rec_, (first ? HRB550A::KAZEI1 : HRB550A::KAZEI2).at(line), v[kKazei]);
  print::put_whole(rec_, (first ? HRB550A::TAX1 : HRB550A::TAX2).at(line), v[kTax]);
  print::put_whole(rec_, (first ? HRB550A::HIKAZEI1 : HRB550A::HIKAZEI2).at(line), v[kHikazei]);
  print::put_whole(rec_, (first ? HRB550A::OUTSIDE1 : HRB550A::OUTSIDE2).at(line), v[kOutside]);
}

// The ticked rates in the order of the index: the first and second slot of the row's line, then
// of the next line.
bool Pages::slots(const RateAmounts& a) {
  int n = 0;
  for (int index = 1; index <= 4; ++index) {
    if (!rates_[static_cast<std::size_t>(index - 1)]) continue;
    // The third ticked rate moves to a new line: with indexes 1, 3 and 4 ticked, 1 and 3 share a
    // line and 4 takes the first slot of the next, which may be on a new page.
    if (n == 2 && !advance()) return false;
    put(line_, n % 2, index, a[static_cast<std::size_t>(index - 1)]);
    ++n;
  }
  return true;
}

bool Pages::account_row(const DKM::Rec& account, const RateAmounts& sa) {
  if (!advance()) return false;
  rec_.set(HRB550A::CODE.at(line_), code_text(account));
  rec_.set(HRB550A::NAME.at(line_), text::fit(account.get(DKM::KM_NAM), 14));
  if (!slots(sa)) return false;
  // Adds all four rates, ticked or not; slots() picks the ticked ones when the subtotal prints.
  add(g1_, sa);
  return true;
}

bool Pages::class_row(std::string_view title) {
  if (!advance()) return false;
  rec_.set(HRB550A::NAME.at(line_), sj("【") + std::string(title) + sj("】"));
  if (!slots(g1_)) return false;
  g1_ = {};
  // Leaves a blank line after the subtotal. On the last line there is no room for one, and the
  // next advance() turns the page.
  if (line_ < HRB550A::kLines) ++line_;
  return true;
}

// When all rows fit on one page, this is the first output() and so the place where the confirm
// question is asked.
bool Pages::finish() { return output(); }

// ---- the run

namespace {

// An account's row of the run: the class it is listed under, the account and its amounts.
struct AccountRow {
  // Points into the static account_classes() table; print_trial compares these addresses to find
  // where a class ends.
  const AccountClass* cls;
  DKM::Rec account;
  RateAmounts sa;
};

// The counted postings of one account within the range, on the journal's key 1; the walk ends at
// the account's last posting in the range.  False when a read failed (`unread` names it).
bool account_postings(files::KeyedFile& mt, const DKM::Rec& account, const books::PrintRange& r, int kinds,
                      const Company& c, RateMaster& rates, RateAmounts& sa, int& count, tax::Unread& unread) {
  const std::int64_t code = account.get_int(DKM::KM_KMCD);
  DMT::Rec k;
  k.set(DMT::MT_KMCD, code);
  k.set(DMT::MT_YKFLG, r.from_mark);
  k.set(DMT::MT_SWDT, r.from);
  // The lowest value of the last key part, so that the GE start lands on the account's first
  // posting from the opening date on.
  k.set(DMT::MT_KEY, "000000000");
  const files::FileStatus st = mt.start(k, files::Rel::GE, 1);
  // No key at or after the start means the account has no postings here, which is not a failure.
  if (st == fs::kNotFound) return true;
  if (!st.ok()) {
    unread = {"DMT ", st};
    return false;
  }
  for (;;) {
    const files::Got<DMT::Rec> p = mt.next<DMT::Rec>();
    if (p.none()) return true;
    if (p.failed()) {
      unread = {"DMT ", p.status()};
      return false;
    }
    if (p->get_int(DMT::MT_KMCD) != code) return true;
    // The start key already skipped what lies before the range, so the first posting outside it is
    // past the end.
    if (!r.contains(static_cast<int>(p->get_int(DMT::MT_YKFLG)), p->get_int(DMT::MT_SWDT))) return true;
    if (!counted(*p, kinds)) continue;
    add_posting(sa, *p, account, c, rates);
    // A rate that failed to read came back as 0 and is already summed in, so the amounts must be
    // dropped, not listed.
    if (rates.failed()) {
      unread = {"SZR ", rates.failure()};
      return false;
    }
    ++count;
  }
}

// Every row of the run, class by class: the accounts with counted postings.  False when a read
// failed: the rows read so far are no trial balance.
bool read_rows(Files f, const books::PrintRange& range, const Choices& c, const Company& company,
               std::vector<AccountRow>& rows, tax::Unread& unread) {
  // Shared by all accounts, so a tax class met in many of them is read once.
  RateMaster rates(f.szr);
  for (const AccountClass& k : account_classes()) {
    DKM::Rec key;
    key.set(DKM::KM_KMCD, k.from * 1000);
    const files::FileStatus st = f.km.start(key, files::Rel::GE);
    if (st == fs::kNotFound) continue;
    if (!st.ok()) {
      unread = {"DKM ", st};
      return false;
    }
    for (;;) {
      const files::Got<DKM::Rec> a = f.km.next<DKM::Rec>();
      if (a.none()) break;
      if (a.failed()) {
        unread = {"DKM ", a.status()};
        return false;
      }
      const std::int64_t code = a->get_int(DKM::KM_KMCD);
      // Compares main codes, so sub-accounts of the last one stay in: 199999 gives 199 and belongs
      // to the class ending at 199, while 200000 ends it.
      if (code / 1000 > k.to) break;
      if (code % 1000 == 0 && a->get_int(DKM::KM_HJKB) == 1) continue;   // its sub-accounts have the rows
      RateAmounts sa{};
      int count = 0;
      if (!range.empty() && !account_postings(f.mt, *a, range, c.kinds, company, rates, sa, count, unread)) return false;
      // Tests the number of postings, not the sums: an account whose postings cancel to zero still
      // gets its row.
      if (count != 0) rows.push_back({&k, *a, sa});
    }
  }
  return true;
}

}  // namespace

Run print_trial(Files f, const DJM::Rec& jm, const Choices& c, Output& out) {
  const books::PrintRange range = books::print_range(jm, c.low, c.high);
  std::vector<AccountRow> rows;
  Run run;
  if (!read_rows(f, range, c, Company::of(jm), rows, run.unread)) {
    run.outcome = Outcome::Failed;
    return run;
  }
  Pages pages(jm, range, c.rates, out);
  // Pages reports every stop as false; declined() tells a refused first page from a failed write.
  const auto stopped = [&] {
    run.outcome = pages.declined() ? Outcome::Declined : Outcome::PrintFailed;
    return run;
  };
  // The class's subtotal after its last row.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!pages.account_row(rows[i].account, rows[i].sa)) return stopped();
    // Rows arrive grouped by class, so a change of pointer, or the end of the list, marks a
    // class's last row. Classes without rows get no subtotal.
    if ((i + 1 == rows.size() || rows[i + 1].cls != rows[i].cls) && !pages.class_row(rows[i].cls->title)) return stopped();
  }
  if (!pages.finish()) return stopped();
  return run;
}

}  // namespace hrb::hrb550
