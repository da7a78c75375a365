// An account's ledger: the period of a date against the posting rule, the balance before a date
// or a posting, the walk in both directions and both orders with its running balance, the
// counter posting, the names of a ledger line.
#include <gtest/gtest.h>

#include <vector>

#include "common/records/szr.h"
#include "journal/common/entry_dates.h"
#include "journal/common/ledger.h"
#include "journal/common/posting.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::journal {
namespace {

// Fiscal year 2024 by months; 13 the year end (a copy of 12 when `thirteen` is off), 14 the
// closing-adjustment date, 15-20 the first half of 2025.  An era-year company keeps the years as
// era years (R6 = 0006).
DJM::Rec company(bool thirteen = false, int year = 2024) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, year < 1000 ? 1 : 2);
  const long long y = year, n = year + 1;
  jm.set(DJM::JM_KYMD, Decimal(y * 10000 + 101));
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), Decimal(y * 10000 + m * 100 + days[m - 1]));
  if (thirteen) {
    // A thirteenth period: the year closes at the end of January of the next year.
    jm.set(DJM::JM_SYMD.at(13), Decimal(n * 10000 + 131));
    jm.set(DJM::JM_SYMD.at(14), Decimal(n * 10000 + 199));
  } else {
    jm.set(DJM::JM_SYMD.at(13), Decimal(y * 10000 + 1231));
    jm.set(DJM::JM_SYMD.at(14), Decimal(y * 10000 + 1299));
  }
  static const int next_days[6] = {31, 28, 31, 30, 31, 30};
  const int first = thirteen ? 2 : 1;
  for (int i = 0; i < 6; ++i) {
    const int m = first + i;
    jm.set(DJM::JM_SYMD.at(15 + i), Decimal(n * 10000 + m * 100 + (m == 7 ? 31 : next_days[m - 1])));
  }
  return jm;
}

bool real_date(long long d) {
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int m = month_of(d), dd = day_of(d);
  if (m < 1 || m > 12 || dd < 1) return false;
  const int y = year_of(d);
  const bool leap = y % 4 == 0;
  return dd <= days[m - 1] - (m == 2 && !leap ? 1 : 0);
}

TEST(LedgerPeriod, AgreesWithThePostingRuleInsideTheYearAndSaysZeroOutside) {
  struct Case { const char* what; DJM::Rec jm; long long first, last; };
  const Case cases[] = {{"thirteen periods unused", company(false), 20240101, 20250630},
                        {"thirteen periods used", company(true), 20240101, 20250731},
                        {"era years", company(false, 6), 60101, 70630}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int seen_13 = 0;
    for (long long d = c.first; d <= c.last; ++d) {
      const bool day99 = day_of(d) == 99;
      if (!real_date(d) && !day99) continue;
      // Day-99 dates other than the closing-adjustment date are no posting's date.
      if (day99 && d != c.jm.get(DJM::JM_SYMD.at(14)).to_int()) continue;
      const int p = ledger_period(d, c.jm);
      ASSERT_EQ(p, period_of(d, c.jm)) << d;
      seen_13 += p == 13;
    }
    const bool thirteen = c.jm.get(DJM::JM_SYMD.at(13)) != c.jm.get(DJM::JM_SYMD.at(12));
    EXPECT_EQ(seen_13 > 0, thirteen);
    // Outside the year only the ledger says so; the posting rule puts the date in 1 or 20.
    const long long before = c.first - 8870;   // 31 December of the year before
    EXPECT_EQ(ledger_period(before, c.jm), 0);
    EXPECT_NE(period_of(before, c.jm), 0);
    const long long after = c.last / 100 * 100 + 101;   // the first of the next month
    EXPECT_EQ(ledger_period(after, c.jm), 0);
    EXPECT_EQ(period_of(after, c.jm), 20);
  }
}

TEST(LedgerPeriod, CaptionKindOfADate) {
  const DJM::Rec jm = company();
  const struct { long long date; int period; DateKind kind; } cases[] = {
      {20231231, 0, DateKind::Other},       {20240101, 1, DateKind::YearStart},
      {20240131, 1, DateKind::PeriodClose}, {20240201, 2, DateKind::Other},
      {20240531, 5, DateKind::PeriodClose}, {20240601, 6, DateKind::Other},
      {20241231, 12, DateKind::PeriodClose}, {20241299, 14, DateKind::PeriodClose},
      {20250101, 15, DateKind::Other},      {20250701, 0, DateKind::Other}};
  for (const auto& c : cases) {
    const DatePeriod p = date_period(c.date, jm);
    EXPECT_EQ(p.period, c.period) << c.date;
    EXPECT_EQ(p.kind, c.kind) << c.date;
  }
  // The year start that is also the first closing date is a closing date.
  DJM::Rec one_day = jm;
  one_day.set(DJM::JM_SYMD.at(1), Decimal(20240101LL));
  EXPECT_EQ(date_period(20240101, one_day).kind, DateKind::PeriodClose);
}

// A journal and an account master with the postings added into the totals as the entry screens
// add them.
struct Books {
  testing::Harness h{{.mkinstall = false}};
  DJM::Rec jm = company();
  files::KeyedFile km{DKM::decl()}, mt{DMT::decl()}, zr{SZR::decl("SZR")};
  int slip = 0;

  Books() {
    EXPECT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::Output), "00");
    EXPECT_EQ(km.close(), "00");
    EXPECT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::IO), "00");
    EXPECT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), "00");
    EXPECT_EQ(mt.close(), "00");
    EXPECT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), "00");
    EXPECT_EQ(zr.open("DATA\\ZR.DAT", files::OpenMode::Output), "00");
    EXPECT_EQ(zr.close(), "00");
    EXPECT_EQ(zr.open("DATA\\ZR.DAT", files::OpenMode::IO), "00");
  }
  DKM::Rec account(long long code, int side, const char* name, long long open_dr = 0, long long open_cr = 0,
                   int busw = 0) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, Decimal(code));
    r.set(DKM::KM_GBCD, Decimal(code / 1000));
    r.set(DKM::KM_TSSW, side);
    r.set(DKM::KM_BUSW, busw);
    r.set(DKM::KM_RNAM, sj(name));
    r.set(DKM::KM_KSZR, Decimal(open_dr));
    r.set(DKM::KM_KSZS, Decimal(open_cr));
    EXPECT_EQ(km.write(r), "00");
    return r;
  }
  DKM::Rec read(long long code) {
    DKM::Rec r;
    r.set(DKM::KM_KMCD, Decimal(code));
    EXPECT_EQ(km.read(r), "00");
    return r;
  }
  // One journal line: debit `dr`, credit `cr`; `seq` its MT-SEQN.
  void line(long long date, long long dr, long long cr, long long amount, int seq = 0, int zkbn_dr = 0,
            int zkbn_cr = 0) {
    ++slip;
    AccountTotals totals(km, jm);
    for (int side = 0; side < 2; ++side) {
      DMT::Rec p;
      p.initialize();
      p.set(DMT::MT_KMCD, Decimal(side ? cr : dr));
      p.set(DMT::MT_TKMC, Decimal(side ? dr : cr));
      p.set(DMT::MT_SWDT, Decimal(date));
      p.set(DMT::MT_KIND, side);
      p.set(DMT::MT_SWNO, slip);
      p.set(DMT::MT_SEQN, seq);
      p.set(DMT::MT_ZKBN, side ? zkbn_cr : zkbn_dr);
      p.set(DMT::MT_AMOUNT, Decimal(amount));
      p.set(DMT::MT_YKFLG, next_year_mark(date, jm));
      ASSERT_TRUE(post(mt, totals, p).ok());
    }
  }
  // The postings of a walk as "slip:balance".
  std::vector<std::string> walk(LedgerWalker& w) {
    std::vector<std::string> out;
    while (auto r = w.next()) out.push_back(std::to_string(r->posting.get(DMT::MT_SWNO).to_int()) + ":" +
                                            r->balance.value.str());
    return out;
  }
};

TEST(LedgerBalance, OpeningClosedPeriodsAndTheDatesOwnPeriod) {
  Books b;
  b.account(101000, 0, "現金", 50000);
  b.account(401000, 1, "売上", 0, 0);
  b.account(201000, 1, "買掛金", 0, 30000);
  b.line(20240110, 101000, 401000, 1000);   // 1: period 1
  b.line(20240131, 101000, 401000, 2000);   // 2: period 1's closing date
  b.line(20240131, 201000, 101000, 500, 7); // 3: the same date with a sequence number
  b.line(20240205, 101000, 401000, 300);    // 4
  b.line(20240210, 201000, 101000, 100);    // 5
  b.line(20240210, 101000, 401000, 40);     // 6: on the date asked
  b.line(20241299, 101000, 401000, 7);      // 7: period 14
  b.line(20250105, 101000, 401000, 9);      // 8: period 15

  const DKM::Rec cash = b.read(101000), sales = b.read(401000);
  for (LedgerOrder order : {LedgerOrder::ReceiptsFirst, LedgerOrder::InputOrder}) {
    SCOPED_TRACE(static_cast<int>(order));
    const LedgerScope scope{.account = 101000, .order = order};
    const struct { long long date; long long want; } cases[] = {
        {20240101, 50000},                        // the year start: the opening balance alone
        {20240131, 51000},                        // postings on the date itself are not in
        {20240201, 52500},                        // period 1 by its totals, its closing date once
        {20240210, 52800},                        // and the earlier days of period 2
        {20240211, 52740},
        {20241299, 52740},
        {20250101, 52747},                        // period 15: totals 1-14, the flagged postings
        {20250106, 52756},
    };
    for (const auto& c : cases)
      EXPECT_EQ(balance_before(b.mt, cash, b.jm, c.date, scope, false)->value, Decimal(c.want)) << c.date;
    // A credit-natured account counts the other way.
    const LedgerScope s{.account = 401000, .order = order};
    EXPECT_EQ(balance_before(b.mt, sales, b.jm, 20240211, s, true)->value, Decimal(3340));
  }
  // Before each posting of the walk, in either order: the balance after it less its own effect.
  for (LedgerOrder order : {LedgerOrder::ReceiptsFirst, LedgerOrder::InputOrder}) {
    const LedgerScope scope{.account = 101000, .order = order};
    LedgerWalker w(b.mt, b.jm, scope, false);
    ASSERT_TRUE(w.from({0, 20240101}, balance_before_period(cash, 1, false)));
    std::vector<LedgerRow> rows;
    while (auto r = w.next()) rows.push_back(*r);
    ASSERT_EQ(rows.size(), 8u);
    for (const LedgerRow& r : rows)
      EXPECT_EQ(balance_before(b.mt, cash, b.jm, posting_key(r.posting), scope, false)->value,
                r.balance.value - posting_effect(r.posting, false))
          << r.posting.get(DMT::MT_SWNO).to_int();
  }
  // A positioning or read of the journal that fails on the way is no balance: it comes back
  // failed, never as the sum of the postings read before it (20240210 is read from period 2's
  // start, 20240211 back from its end).
  for (long long date : {20240210LL, 20240211LL})
    for (files::Op op : {files::Op::Start, files::Op::ReadNext}) {
      files::inject_fault("DATA\\MT.DAT", op, 1, files::status::kIoError);
      const files::Got<Balance> got = balance_before(b.mt, cash, b.jm, date, {.account = 101000}, false);
      files::clear_faults();
      EXPECT_TRUE(got.failed()) << date;
      EXPECT_EQ(got.status(), files::status::kIoError) << date;
    }
  // The totals alone (the print's brought-forward balance).
  EXPECT_EQ(balance_before_period(cash, 1, false).value, Decimal(50000));
  EXPECT_EQ(balance_before_period(cash, 3, false).value, Decimal(52740));
  EXPECT_EQ(balance_before_period(b.read(201000), 1, true).value, Decimal(30000));
  EXPECT_EQ(balance_before_period(b.read(201000), 1, false).value, Decimal(-30000));
}

TEST(LedgerBalance, PastElevenDigitsIsReportedNotCut) {
  Books b;
  b.account(101000, 0, "現金", 99'999'999'999LL);
  b.account(401000, 1, "売上");
  b.line(20240105, 101000, 401000, 1);
  const DKM::Rec cash = b.read(101000);
  const LedgerScope scope{.account = 101000};
  const Balance before = *balance_before(b.mt, cash, b.jm, 20240105, scope, false);
  EXPECT_FALSE(before.overflow);
  const Balance after = *balance_before(b.mt, cash, b.jm, 20240106, scope, false);
  EXPECT_TRUE(after.overflow);
  EXPECT_EQ(after.value, Decimal(100'000'000'000LL));
  // The totals: one period past 11 digits, the next one back within them.
  EXPECT_TRUE(balance_before_period(cash, 2, false).overflow);
  Balance x;
  x.add(Decimal(99'999'999'999LL));
  x.add(Decimal(5));
  x.add(Decimal(-10));
  EXPECT_FALSE(x.overflow);
  EXPECT_EQ(x.value, Decimal(99'999'999'994LL));
}

TEST(LedgerWalker, BothDirectionsBothOrdersWithRunningBalances) {
  Books b;
  b.account(101000, 0, "現金", 1000);
  b.account(401000, 1, "売上");
  b.account(201000, 1, "買掛金");
  b.line(20240110, 201000, 101000, 100, 2);   // 1: credit to cash
  b.line(20240110, 101000, 401000, 200, 1);   // 2: debit to cash
  b.line(20240301, 101000, 401000, 300);      // 3
  b.line(20250110, 101000, 401000, 400);      // 4: after the year end
  b.line(20250710, 101000, 401000, 500);      // 5: after the last period: ends the walk
  b.line(20240105, 401000, 201000, 9);        // another account

  Balance open;
  open.add(Decimal(1000));
  {
    // 入金優先: the debit side first within a date.
    LedgerWalker w(b.mt, b.jm, {.account = 101000}, false);
    ASSERT_TRUE(w.from({0, 20240101}, open));
    EXPECT_EQ(b.walk(w), (std::vector<std::string>{"2:1200", "1:1100", "3:1400", "4:1800"}));
  }
  {
    // 入力順: by MT-SEQN; the day ends on the same balance.
    LedgerWalker w(b.mt, b.jm, {.account = 101000, .order = LedgerOrder::InputOrder}, false);
    ASSERT_TRUE(w.from({0, 20240101}, open));
    EXPECT_EQ(b.walk(w), (std::vector<std::string>{"2:1200", "1:1100", "3:1400", "4:1800"}));
  }
  {
    LedgerWalker w(b.mt, b.jm, {.account = 101000, .order = LedgerOrder::InputOrder}, false);
    ASSERT_TRUE(w.from({0, 20240101}, open));
    auto first = w.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->period, 1);
    // A counter lookup leaves the walk where it was.
    auto c = w.counter(first->posting);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->get(DMT::MT_KMCD).to_int(), 401000);
    EXPECT_EQ(b.walk(w), (std::vector<std::string>{"1:1100", "3:1400", "4:1800"}));
  }
  {
    // Backward from a kept posting: each row shows the balance after it.
    LedgerWalker f(b.mt, b.jm, {.account = 101000}, false);
    ASSERT_TRUE(f.from({0, 20240101}, open));
    std::vector<LedgerRow> rows;
    while (auto r = f.next()) rows.push_back(*r);
    ASSERT_EQ(rows.size(), 4u);
    LedgerWalker w(b.mt, b.jm, {.account = 101000}, false);
    ASSERT_TRUE(w.before(posting_key(rows[3].posting), rows[3].balance, true));
    auto r4 = w.next();
    ASSERT_TRUE(r4);
    EXPECT_EQ(r4->period, 15);
    (void)w.counter(r4->posting);
    EXPECT_EQ(b.walk(w), (std::vector<std::string>{"3:1400", "1:1100", "2:1200"}));
    EXPECT_EQ(w.balance().value, Decimal(1000));
    // Limited to a date range, in both directions.
    LedgerWalker l(b.mt, b.jm, {.account = 101000}, false);
    l.limit({0, 20240110}, {0, 20241231});
    ASSERT_TRUE(l.after(posting_key(rows[0].posting), rows[0].balance));
    EXPECT_EQ(b.walk(l), (std::vector<std::string>{"1:1100", "3:1400"}));
    // Every date from the year start to the last period: the balance is the opening balance and
    // every posting before the date, whichever end of its period the date is read from.
    std::vector<std::pair<LedgerBound, Decimal>> effects;
    for (const LedgerRow& r : rows)
      effects.push_back({{static_cast<int>(r.posting.get(DMT::MT_YKFLG).to_int()), r.posting.get(DMT::MT_SWDT).to_int()},
                         posting_effect(r.posting, false)});
    const DKM::Rec cash = b.read(101000);
    for (long long d = 20240101; d <= 20250630; ++d) {
      if (!real_date(d) && d != 20241299) continue;
      Decimal want(1000);
      for (const auto& [at, e] : effects)
        if (at.value() < bound_of(d, b.jm).value()) want += e;
      ASSERT_EQ(balance_before(b.mt, cash, b.jm, d, {.account = 101000}, false)->value, want) << d;
      ASSERT_EQ(balance_before(b.mt, cash, b.jm, d, {.account = 101000, .order = LedgerOrder::InputOrder}, false)->value,
                want)
          << d;
    }
    // The balance before a kept posting reads only its own period.
    EXPECT_EQ(balance_before(b.mt, b.read(101000), b.jm, rows[1].posting, {.account = 101000}, false)->value,
              Decimal(1200));
    EXPECT_EQ(balance_before(b.mt, b.read(101000), b.jm, rows[3].posting, {.account = 101000}, false)->value,
              Decimal(1400));
  }
}

TEST(LedgerWalker, AMainAccountWithItsSubAccounts) {
  Books b;
  b.account(102000, 0, "普通預金");
  b.account(102001, 0, "Ａ銀行");
  b.account(102002, 0, "Ｂ銀行");
  b.account(401000, 1, "売上");
  b.line(20240105, 102002, 401000, 10);
  b.line(20240106, 102001, 401000, 20);
  b.line(20240107, 401000, 102002, 5);
  b.line(20240108, 401000, 103000, 5);
  b.account(103000, 0, "定期預金");
  LedgerWalker w(b.mt, b.jm, {.account = 102000, .whole_main = true}, false);
  ASSERT_TRUE(w.from({0, 20240101}, {}));
  EXPECT_EQ(b.walk(w), (std::vector<std::string>{"1:10", "2:30", "3:25"}));
  EXPECT_EQ(balance_before(b.mt, b.read(102000), b.jm, 20240107, {.account = 102000, .whole_main = true}, false)->value,
            Decimal(30));
}

TEST(LedgerNames, CounterAccountAndTaxClass) {
  Books b;
  b.jm.set(DJM::JM_BUMONCD.at(1), 3);
  b.jm.set(DJM::JM_BUMONNM.at(1), sj("営業部"));
  b.account(100000, 0, "現金");
  b.account(110000, 0, "売掛金");
  b.account(110001, 0, "得意先Ａ");
  b.account(500003, 0, "給料部門", 0, 0, 1);
  b.account(500004, 0, "給料部門Ｂ", 0, 0, 1);
  const struct { long long code; const char* name; const char* name2; long long external; } cases[] = {
      {100000, "現金", "", 100},
      {110001, "売掛金", "得意先Ａ", 110},
      {500003, "給料部門", "営業部", 500},
      {500004, "給料部門Ｂ", "？？？", 500},
      {120000, "", "", 0},   // no such account
  };
  for (const auto& c : cases) {
    const CounterName n = *counter_name(b.km, b.jm, c.code);
    EXPECT_EQ(n.name, text::fit(sj(c.name), 14)) << c.code;
    EXPECT_EQ(n.name2, text::fit(sj(c.name2), 14)) << c.code;
    EXPECT_EQ(n.external, c.external) << c.code;
  }
  // The consumption-tax ledger puts a department's main account over the department.
  b.account(500000, 0, "給料");
  const CounterName d = *counter_name(b.km, b.jm, 500003, DepartmentLine::MainName);
  EXPECT_EQ(d.name, text::fit(sj("給料"), 14));
  EXPECT_EQ(d.name2, text::fit(sj("営業部"), 14));
  EXPECT_EQ(counter_name(b.km, b.jm, 110001, DepartmentLine::MainName)->name, text::fit(sj("売掛金"), 14));

  EXPECT_EQ(tax_class_label(4121), text::fit(sj("課税売上"), 10));
  EXPECT_EQ(tax_class_label(4321), text::fit(sj("課税仕入"), 10));
  EXPECT_EQ(tax_class_label(2331), "");
  EXPECT_EQ(tax_class_label(1411), text::fit(sj("乗用車貸倒"), 10));
  EXPECT_EQ(tax_class_label(282), text::fit(sj("非課税返還"), 10));
  EXPECT_EQ(tax_class_label(171), text::fit(sj("免税売上"), 10));
  EXPECT_EQ(tax_class_label(990), "");
  EXPECT_EQ(tax_class_label(4921), "");

  SZR::Rec z;
  z.initialize();
  z.set(SZR::ZR_ZKBN, 4321);
  z.set(SZR::ZR_ZKBNNM2, sj("10%ｶﾅ"));
  ASSERT_EQ(b.zr.write(z), "00");
  DMT::Rec p;
  p.initialize();
  p.set(DMT::MT_ZKBN, 4321);
  TaxNames t = *tax_names(b.zr, p);
  EXPECT_EQ(t.label, text::fit(sj("課税仕入"), 10));
  EXPECT_EQ(t.short_text, text::fit(sj("10%ｶﾅ"), 6));
  p.set(DMT::MT_LNSUB, 1);    // a tax line's posting has no names
  EXPECT_EQ(tax_names(b.zr, p)->label, std::string(10, ' '));
  p.set(DMT::MT_LNSUB, 0);
  p.set(DMT::MT_ZKBN, 4331);  // not in the master
  EXPECT_EQ(tax_names(b.zr, p)->label, std::string(10, ' '));

  // A master that cannot be read gives no names, never the blanks of a missing record: the own
  // account's read and the main account's read of a sub-account alike.
  for (int nth : {1, 2}) {
    files::inject_fault("DATA\\KM.DAT", files::Op::Read, nth, "95");
    EXPECT_EQ(counter_name(b.km, b.jm, 110001).status(), "95") << nth;
  }
  files::inject_fault("DATA\\ZR.DAT", files::Op::Read, 1, "95");
  p.set(DMT::MT_ZKBN, 4321);
  EXPECT_EQ(tax_names(b.zr, p).status(), "95");
}

}  // namespace
}  // namespace hrb::journal
