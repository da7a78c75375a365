/*
 * Works out a trial balance from a chart of accounts, as rows for the screen (compute) and as
 * printed pages (print_report). Both walk the accounts in ascending key order, skip those taken()
 * refuses, and turn each one's period sums by its side into brought forward, debits, credits and
 * balance. Both get the manufacturing-cost figures from the same helper, which makes its own pass
 * over the chart. compute splits the profit check at main code 500, while the print has its own
 * table of code ranges, so the two can differ on whether the books balance.
 */
#include "books/HRB080/trial.h"

#include <map>
#include <optional>

#include "books/common/period_sums.h"
#include "common/calendar.h"
#include "journal/common/departments.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::hrb080 {

using books::Side;

// ---- Periods

namespace {
std::int64_t symd(const DJM::Rec& jm, int n) { return jm.get_int(DJM::JM_SYMD.at(n)); }
// A year without a thirteenth period repeats the twelfth's last day in slot 13, as 20241231 in
// both.
bool no_thirteenth(const DJM::Rec& jm) { return symd(jm, 13) == symd(jm, 12); }
}  // namespace

std::int64_t period_start(const DJM::Rec& jm, int p) { return calendar::first_day(jm, p, kFirstDay, kIdle); }
std::int64_t period_end(const DJM::Rec& jm, int p) { return calendar::last_day(jm, p, kIdle); }

std::string date_text(std::int64_t d) {
  // The two-digit mask keeps the low digits of each quotient: 20240401 gives 2024, 202404 and
  // 20240401, shown as 24, 04 and 01.
  return edited("99", d / 10000) + sj("年") + edited("99", d / 100) + sj("月") + edited("99", d) + sj("日");
}

std::string date_cell(std::int64_t d) { return books::dashed_date(d); }

PeriodRow period_row(const DJM::Rec& jm, int n) {
  // Tested first because slot 14 can hold a day 99, such as 20241299, which is no calendar date to
  // show.
  if (n == 14) return {sj("決算"), sj("決算")};
  if (n == 13 && no_thirteenth(jm)) return {"========", "========"};
  // Row 13 of a year with a thirteenth period, and 15, start the day after the period before the
  // closing period; every other row as period_start.
  return {date_cell(period_start(jm, n)), date_cell(symd(jm, n))};
}

// ---- The chart


namespace {

std::int64_t main_of(const DKM::Rec& a) { return a.get_int(DKM::KM_SYCD); }

// The CP932 texts a row or line takes, made once: a computation writes thousands of rows.
const std::string& text_of(const char* utf8) {
  // Keyed by the pointer, not the characters, so pass string literals, whose addresses last.
  // References handed out stay valid because a map never moves its entries.
  static std::map<const char*, std::string> made;
  auto it = made.find(utf8);
  if (it == made.end()) it = made.emplace(utf8, sj(utf8)).first;
  return it->second;
}
const std::string& no_department() {
  // The text that department_name compares with set_buix's result to see that the company has no
  // such department; the padding to 12 bytes is part of the match.
  static const std::string t = text::fit(sj("？？？"), 12);
  return t;
}

// The name of a department sub-account: its short name and the department's, when the company
// master has the department; nullopt otherwise.
std::optional<std::string> department_name(const DKM::Rec& a, const DJM::Rec& jm) {
  const std::int64_t sub = a.get_int(DKM::KM_HJCD);
  if (a.get_int(DKM::KM_BUSW) != 1 || a.get_int(DKM::KM_HJKB) != 2 || sub >= 100) return std::nullopt;
  const std::string name = journal::set_buix(jm, sub);
  if (name == no_department()) return std::nullopt;
  // The short name keeps its full 12-byte width, so the department's name starts at byte 12; the
  // print cuts the text there.
  return std::string(a.get(DKM::KM_RNAM)) + name;
}

// The sums of the manufacturing-cost accounts (after 900-000 up to 990), each account by its own
// side, the balance by the side of the last one; an account of no side clears what was gathered.
books::Balances manufacturing(const std::vector<DKM::Rec>& accounts, int s, int e, bool main_only) {
  books::Balances m;
  for (const DKM::Rec& a : accounts) {
    if (a.get_int(DKM::KM_KMCD) <= 900000) continue;
    // Stopping here instead of skipping relies on the accounts being in ascending order.
    if (main_of(a) > 990) break;
    if (!taken(a, main_only)) continue;
    const auto side = books::side_of(a.get_int(DKM::KM_TSSW));
    if (!side) {
      m = {};
      continue;
    }
    const books::Balances b = books::by_side(books::period_sums(a, s, e), *side);
    m.forward += b.forward;
    m.dr += b.dr;
    m.cr += b.cr;
    // Worked out again from the running sums at each account, so the last side decides the sign.
    // For periods 2 to 3, 901 (debit) brings 30 in debits and a balance of 30; then 921 (credit),
    // with no amounts, turns it into 0 - 30 + 0 = -30.
    m.balance = *side == Side::Debit ? m.forward + m.dr - m.cr : m.forward - m.dr + m.cr;
  }
  return m;
}

// An account that moved but came back to a zero balance is not all zero and keeps its row.
bool all_zero(const books::Balances& b) { return b.forward == 0 && b.dr == 0 && b.cr == 0 && b.balance == 0; }


}  // namespace

Figures compute(const std::vector<DKM::Rec>& accounts, const DJM::Rec& jm, int s, int e, bool main_only) {
  Figures f;
  if (accounts.empty()) {
    f.failed = true;
    return f;
  }
  f.rows.reserve(accounts.size() + 1);
  bool mfg_done = false;
  for (const DKM::Rec& a : accounts) {
    // With main_only the main account 135 stands for 135-005; without it the sub-account stands
    // for the main one. Taking both would count the same amounts twice.
    if (!taken(a, main_only)) continue;
    const std::int64_t main = main_of(a);
    // The row goes in front of the first taken account of 700 or more, even if 700 itself is
    // absent. The flag is set even when the figures are zero, so the chart is scanned for them
    // once.
    if (main >= 700 && !mfg_done) {
      mfg_done = true;
      const books::Balances m = manufacturing(accounts, s, e, main_only);
      if (!all_zero(m)) {
        Row r;
        r.manufacturing = true;
        r.code = "*******";
        r.name = sj("製　造　原　価");
        r.side = "****";
        r.zen = m.forward, r.kar = m.dr, r.kas = m.cr, r.zan = m.balance;
        // Not added to the totals: the accounts from 901 on add their own amounts when the loop
        // reaches them.
        f.rows.push_back(std::move(r));
      }
    }
    const books::PeriodSums sums = books::period_sums(a, s, e);
    // Profit sums and totals use raw debits and credits before the side is looked at, so an
    // account of no side still counts. A lone debit of 5 on 999 leaves pl_zan 5 below bs_zan.
    if (main < 500) {
      f.bs_zen += sums.forward_dr - sums.forward_cr;
      f.bs_kar += sums.dr;
      f.bs_kas += sums.cr;
    } else {
      f.pl_zen += sums.forward_cr - sums.forward_dr;
      f.pl_kar += sums.dr;
      f.pl_kas += sums.cr;
    }
    f.total_kar += sums.dr;
    f.total_kas += sums.cr;
    // The screen lists an account of no side nowhere (its figures are zero).
    const auto side = books::side_of(a.get_int(DKM::KM_TSSW));
    if (!side) continue;
    const books::Balances b = books::by_side(sums, *side);
    if (all_zero(b)) continue;
    Row r;
    r.code = books::account_code(a.get_int(DKM::KM_GBCD), a.get_int(DKM::KM_HJCD));
    r.name = department_name(a, jm).value_or(std::string(a.get(DKM::KM_NAM)));
    r.side = *side == Side::Debit ? text_of("借方") : text_of("貸方");
    r.zen = b.forward, r.kar = b.dr, r.kas = b.cr, r.zan = b.balance;
    f.rows.push_back(std::move(r));
  }
  // Balanced books reach the same profit both ways: the test's periods 2 to 3 give 500 + 40 - 280
  // = 260 from the balance sheet and 500 + 40 - 280 = 260 from profit and loss.
  f.bs_zan = f.bs_zen + f.bs_kar - f.bs_kas;
  f.pl_zan = f.pl_zen + f.pl_kas - f.pl_kar;
  return f;
}

// ---- The print

namespace {

// The groups of the print: the main code that closes each, and its label.
struct Group {
  // The first main code beyond the group; limits must ascend, as run() takes the first one passed.
  int limit;
  const char* label;
};
constexpr Group kGroups[17] = {
    {200, "【流 動 資 産 計】"}, {250, "【固 定 資 産 計】"}, {300, "【繰 延 資 産 計】"},
    {350, "【流 動 負 債 計】"}, {380, "【固 定 負 債 計】"}, {400, "【特定 引当金 計】"},
    {410, "【資  本  金  計】"}, {500, "【剰余・欠損  計】"}, {600, "【営 業 収 入 計】"},
    {700, "【売 上 原 価 計】"}, {731, "【人　件　費  計】"}, {801, "【 販売管理費 計】"},
    {851, "【営業外 収入 計】"}, {881, "【 営業外費用 計】"}, {891, "【特 別 利 益 計】"},
    {901, "【特 別 損 失 計】"}, {999, "【製 造 原 価 計】"}};
// Group numbers count from 1, so this is the entry with limit 700; the manufacturing line prints
// just above its total.
constexpr int kManufacturingGroup = 10;
constexpr int kClosing = 99;

// Which profit sums a main code enters and with which sign of its brought-forward amount.
enum class Sums { None, BalanceSheet, ProfitAndLoss };
struct ProfitRule {
  Sums sums;
  int f;
};
// The sign comes from the code range, not the account's side: 401 with 1,000 brought forward on
// the credit side enters the balance sheet as -1,000. Codes in no range, such as 389-399, 860-879
// and 951 up, enter neither sum.
ProfitRule profit_rule(std::int64_t c) {
  if ((c >= 100 && c <= 299) || c == 387 || c == 388) return {Sums::BalanceSheet, 1};
  if ((c >= 300 && c <= 386) || (c >= 400 && c <= 499)) return {Sums::BalanceSheet, -1};
  if ((c >= 500 && c <= 599) || (c >= 800 && c <= 849) || (c >= 880 && c <= 889)) return {Sums::ProfitAndLoss, 1};
  if ((c >= 600 && c <= 799) || (c >= 850 && c <= 859) || (c >= 890 && c <= 950)) return {Sums::ProfitAndLoss, -1};
  return {Sums::None, 0};
}

struct Four {
  std::int64_t zen = 0, kar = 0, kas = 0, zan = 0;
};

class Report {
 public:
  Report(const std::vector<DKM::Rec>& accounts, const DJM::Rec& jm, const PrintRange& r,
         const std::function<void(const HRB080A::Rec&)>& write)
      : accounts_(accounts), jm_(jm), r_(r), write_(write) {
    clear();
  }

  void run() {
    // One step past the last account acts as a main code of 999, which closes the open group and
    // then the report.
    for (std::size_t i = 0; i <= accounts_.size(); ++i) {
      const bool end = i == accounts_.size();
      if (!end && !taken(accounts_[i], r_.main_only)) continue;
      const std::int64_t main = end ? 999 : main_of(accounts_[i]);
      int group = 0;
      // Finds the lowest limit above the previous code that the new one has reached, which is the
      // group the lines so far belong to. From 135 to 401 that is 200, so just the first group
      // closes and the empty ones between print nothing.
      for (int g = 0; g < 16; ++g)
        if (main >= kGroups[g].limit && prev_ < kGroups[g].limit) {
          group = g + 1;
          break;
        }
      // The last group has no limit in the loop: it closes on first reaching 999. If accounts of
      // 999 were already printed, the end goes straight to the closing lines.
      if (group == 0 && main == 999) group = prev_ != 999 ? 17 : (end ? kClosing : 0);
      if (group == kClosing) {
        closing();
        return;
      }
      if (group != 0) {
        group_total(group);
        // Must return here, since there is no account at this index.
        if (end) {
          closing();
          return;
        }
      }
      account(accounts_[i]);
      prev_ = main;
    }
  }

 private:
  void clear() {
    rec_.initialize();
    for (int n = 1; n <= HRB080A::kLines; ++n) clear_line(n);
  }
  void clear_line(int n) {
    rec_.set(HRB080A::CODE.at(n), "");
    rec_.set(HRB080A::NAME.at(n), "");
    rec_.set(HRB080A::SIDE.at(n), "");
    for (auto f : {HRB080A::ZEN, HRB080A::KAR, HRB080A::KAS, HRB080A::ZAN}) rec_.set(f.at(n), 0);
  }
  // Each figure whole, or the overflow mark of its sign: never its low digits.
  void line(const std::string& code, const std::string& name, Four a, const std::string& side) {
    const int n = ++lines_;
    rec_.set(HRB080A::CODE.at(n), code);
    rec_.set(HRB080A::NAME.at(n), name);
    print::put_whole(rec_, HRB080A::ZEN.at(n), a.zen);
    print::put_whole(rec_, HRB080A::KAR.at(n), a.kar);
    print::put_whole(rec_, HRB080A::KAS.at(n), a.kas);
    print::put_whole(rec_, HRB080A::ZAN.at(n), a.zan);
    rec_.set(HRB080A::SIDE.at(n), side);
  }
  void room(int limit) {
    // A full page is written only when another line needs space, so a report ending exactly at the
    // bottom leaves no empty page.
    if (lines_ >= limit) write_page();
  }

  // A heading date: February's days 28-31 print as its last day (29 in a year divisible by 4,
  // the era offset added for an era-year company).
  std::int64_t heading_date(std::int64_t d) const {
    return calendar::february_end(d, calendar::era_offset(jm_), calendar::Leap::EveryFourth);
  }
  void write_page() {
    ++page_;
    lines_ = 0;
    rec_.set(HRB080A::PAGE, page_ % 1000);
    rec_.set(HRB080A::PRINT_DATE, calendar::six_digit_date(r_.now.yyyymmdd()));
    rec_.set(HRB080A::PRINT_TIME, r_.now.hour * 100 + r_.now.minute);
    rec_.set(HRB080A::COMPANY, jm_.get_int(DJM::JM_JCOD));
    rec_.set(HRB080A::COMPANY_NAME, jm_.get(DJM::JM_NAME));
    const std::int64_t from = heading_date(r_.start_ymd);
    std::int64_t to = r_.end_ymd;
    // Day 99 marks a range that ends with the closing period; the heading shows slot 13's date
    // instead, 20241231 for 20241299.
    if (to % 100 == 99) to = jm_.get_int(DJM::JM_SYMD.at(13));
    to = heading_date(to);
    rec_.set(HRB080A::FROM_Y, from / 10000);
    rec_.set(HRB080A::FROM_M, from / 100 % 100);
    rec_.set(HRB080A::FROM_D, from % 100);
    rec_.set(HRB080A::TO_Y, to / 10000);
    rec_.set(HRB080A::TO_M, to / 100 % 100);
    rec_.set(HRB080A::TO_D, to % 100);
    // The same record is blanked right after the call, so a receiver that keeps pages must copy
    // it.
    write_(rec_);
    clear();
  }

  void account(const DKM::Rec& a) {
    const bool debit = a.get_int(DKM::KM_TSSW) == 0;
    // The print counts every side other than debit as credit.
    const books::Balances b = books::by_side(books::period_sums(a, r_.s, r_.e),
                                             debit ? Side::Debit : Side::Credit);
    // Side and profit sums are taken before the zero check below, which decides only whether a
    // line prints.
    Four& side = debit ? kari_ : kasi_;
    side.zen += b.forward, side.kar += b.dr, side.kas += b.cr;
    const ProfitRule rule = profit_rule(main_of(a));
    Four& p = rule.sums == Sums::BalanceSheet ? pbs_ : ppl_;
    if (rule.sums != Sums::None) {
      p.zen += rule.f * b.forward;
      p.kar += b.dr;
      p.kas += b.cr;
      p.zan += rule.sums == Sums::BalanceSheet ? rule.f * b.forward + b.dr - b.cr : rule.f * b.forward - b.dr + b.cr;
    }
    if (b.forward == 0 && b.dr == 0 && b.cr == 0) return;
    room(HRB080A::kLines);
    const std::string code = "(" + books::account_code(a.get_int(DKM::KM_GBCD), a.get_int(DKM::KM_HJCD)) + ")";
    std::string name;
    // 12 bytes of short name and 6 of the department's fill the 18-byte name, so 東京支店 prints as
    // 東京支.
    if (const auto d = department_name(a, jm_))
      name = d->substr(0, 12) + text::fit(d->substr(12), 6);
    else
      name = text::fit(a.get(DKM::KM_NAM), 18);
    const Four f{b.forward, b.dr, b.cr, b.balance};
    line(code, "  " + text::fit(name, 18), f, debit ? text_of("借") : text_of("貸"));
    group_.zen += f.zen, group_.kar += f.kar, group_.kas += f.kas, group_.zan += f.zan;
  }

  void group_total(int g) {
    // Comes before the zero check, so manufacturing costs alone are enough to make this total
    // print.
    if (g == kManufacturingGroup) manufacturing_line();
    if (group_.zen == 0 && group_.kar == 0 && group_.kas == 0) return;
    room(HRB080A::kLines);
    line("*********", text::fit(sj(kGroups[g - 1].label), 20), group_, "**");
    group_ = {};
  }

  void manufacturing_line() {
    const books::Balances m = manufacturing(accounts_, r_.s, r_.e, r_.main_only);
    if (all_zero(m)) return;
    room(HRB080A::kLines);
    line("(*******)", text::fit(sj("　製　造　原　価"), 20), {m.forward, m.dr, m.cr, m.balance}, sj("借"));
    // Enters the group total but not the side totals, which the manufacturing accounts reach by
    // themselves. In the test 200 and -30 make a cost-of-sales balance of 170.
    group_.zen += m.forward, group_.kar += m.dr, group_.kas += m.cr, group_.zan += m.balance;
  }

  void closing() {
    // Each pair of closing lines stays on one page. With 51 accounts and their total, 52 lines are
    // used, the side totals fill 53 and 54, and the second check moves the profit lines to a new
    // page.
    room(54);
    kari_.zan = kari_.zen + kari_.kar - kari_.kas;
    line("*********", text::fit(sj("借　方　科　目"), 20), kari_, "**");
    kasi_.zan = kasi_.zen - kasi_.kar + kasi_.kas;
    line("*********", text::fit(sj("貸　方　科　目"), 20), kasi_, "**");
    room(54);
    // The balance sheet's net movement prints in the debit column; the profit and loss one, when
    // shown, goes in the credit column.
    const std::int64_t son = pbs_.kar - pbs_.kas;
    if (pbs_.zan == ppl_.zan) {
      line("*********", text::fit(sj("【当 期 損 益】"), 20), {pbs_.zen, son, 0, pbs_.zan}, "**");
    } else {
      line("*********", text::fit(sj("【Ｂ／Ｓ当期利益】"), 20), {pbs_.zen, son, 0, pbs_.zan}, "**");
      line("*********", text::fit(sj("【Ｐ／Ｌ当期利益】"), 20), {ppl_.zen, 0, ppl_.kas - ppl_.kar, ppl_.zan}, "**");
    }
    // Writes the last page however few lines it holds.
    write_page();
  }

  const std::vector<DKM::Rec>& accounts_;
  const DJM::Rec& jm_;
  const PrintRange& r_;
  const std::function<void(const HRB080A::Rec&)>& write_;
  HRB080A::Rec rec_;
  int lines_ = 0, page_ = 0;
  std::int64_t prev_ = 0;
  // group_ restarts after each printed total; the other four run through the whole report and are
  // read in closing().
  Four group_, kari_, kasi_, pbs_, ppl_;
};

}  // namespace

bool print_report(const std::vector<DKM::Rec>& accounts, const DJM::Rec& jm, const PrintRange& r,
                  const std::function<void(const HRB080A::Rec&)>& write) {
  // Nothing is written for an empty chart; the caller learns it from the result.
  if (accounts.empty()) return false;
  Report(accounts, jm, r, write).run();
  return true;
}

}  // namespace hrb::hrb080
