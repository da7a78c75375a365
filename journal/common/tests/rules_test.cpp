// The posting rules shared by the journal-entry screens: a posting's period and next-year mark,
// the description split, the account totals; the tax of an amount and the class of an account's
// regimes; the entry dates; the department names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "journal/common/departments.h"
#include "journal/common/entry_dates.h"
#include "journal/common/posting.h"
#include "journal/common/tax.h"
#include "runtime/files/file.h"
#include "runtime/platform/environment.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::journal {
namespace {

// Fiscal year 2024 by months; 13 the year end, 14 the closing-adjustment date, 15-20 2025.
DJM::Rec company(int calendar = 2, int offset = 2018) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, calendar);
  jm.set(DJM::JM_NENDIF, offset);
  jm.set(DJM::JM_KYMD, 20240101);
  const long long ends[20] = {20240131, 20240229, 20240331, 20240430, 20240531, 20240630, 20240731,
                              20240831, 20240930, 20241031, 20241130, 20241231, 20241231, 20241299,
                              20250131, 20250228, 20250331, 20250430, 20250531, 20250630};
  for (int i = 1; i <= 20; ++i) jm.set(DJM::JM_SYMD.at(i), Decimal(ends[i - 1]));
  return jm;
}

TEST(Posting, PeriodOfADate) {
  DJM::Rec jm = company();
  const std::pair<long long, int> cases[] = {
      {20240101, 1},  {20240131, 1},  {20240201, 2},  {20241231, 12},   // entry 12 before 13
      {20241299, 14},                                                    // the closing-adjustment date
      {20250101, 15}, {20250630, 20}, {20251231, 20},                     // after entry 19: 20
      {20241332, 1},  {0, 1},                                            // implausible: period 1
  };
  for (auto [date, period] : cases) EXPECT_EQ(period_of(date, jm), period) << date;
  // An entry with day 99 that is not the date's own: the date goes to the next period.
  jm.set(DJM::JM_SYMD.at(1), Decimal(20240199));
  EXPECT_EQ(period_of(20240115, jm), 2);
  EXPECT_EQ(period_of(0, jm), 2);
  // Entry 20 with day 99: a later ordinary date stays in period 20, never beyond the table.
  jm = company();
  jm.set(DJM::JM_SYMD.at(20), Decimal(20250699));
  EXPECT_EQ(period_of(20250701, jm), 20);
}

TEST(Posting, NextYearMark) {
  DJM::Rec jm = company();
  EXPECT_EQ(next_year_mark(20241231, jm), 0);
  EXPECT_EQ(next_year_mark(20241299, jm), 0);
  EXPECT_EQ(next_year_mark(20250101, jm), 1);
  EXPECT_EQ(next_year_mark(20251299, jm), 0);   // day 99 never carries the mark
}

TEST(Posting, DescriptionSplitKeepsCharactersWhole) {
  platform::set_program_folder(HRB_PROGRAM_DIR);
  // 19 single-byte characters, then a double-byte one at bytes 20-21.
  const std::string t = std::string(19, 'A') + sj("東京") + "BC";
  Description d = split_description(t);
  EXPECT_EQ(d.first, std::string(19, 'A') + " ");
  EXPECT_EQ(d.second, text::fit(sj("東京") + "BC", 20));
  d = split_description(sj("東京都千代田区丸の内一丁目") + "99");   // 26 bytes: a character ends at 20
  EXPECT_EQ(d.first, sj("東京都千代田区丸の内"));
  EXPECT_EQ(d.second, text::fit(sj("一丁目") + "99", 20));
  d = split_description("");
  EXPECT_EQ(d.first, std::string(20, ' '));
}

TEST(Posting, FullWidthBlanksBecomeTwoBlanks) {
  EXPECT_EQ(blank_fullwidth_spaces(sj("交通費　東京")), sj("交通費  東京"));
  EXPECT_EQ(blank_fullwidth_spaces(sj("　　")), "    ");
  // Byte by byte: a pair 81 40 counts wherever it starts.
  EXPECT_EQ(blank_fullwidth_spaces(std::string("A\x81\x40\x81")), "A  \x81");
}

// An account master of 501 with its sub-account 002 and 100, opened for update.
void open_accounts(files::KeyedFile& km) {
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::Output), "00");
  for (auto [main, sub] : {std::pair{501, 0}, {501, 2}, {100, 0}}) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_SYCD, main);
    r.set(DKM::KM_HJCD, sub);
    r.set(DKM::KM_GBCD, main);
    ASSERT_EQ(km.write(r), "00");
  }
  km.close();
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::IO), "00");
}

// The totals of a posting: its own account's and, for a sub-account, its main account's, in the
// side and period of the posting; subtracted exactly again; a missing record reported.
TEST(Posting, AccountTotals) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl());
  open_accounts(km);
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  std::vector<std::string> problems;
  auto report = [&](const TotalsProblem& p) { problems.push_back(to_utf8(missing_account_message(p, TotalsOp::Add))); };
  auto posting = [](int kind, long long code, long long amount, long long date) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_KMCD, Decimal(code));
    p.set(DMT::MT_AMOUNT, Decimal(amount));
    p.set(DMT::MT_SWDT, Decimal(date));
    return p;
  };
  auto total = [&](int main, int sub, int period, bool debit) {
    DKM::Rec r;
    r.set(DKM::KM_SYCD, main);
    r.set(DKM::KM_HJCD, sub);
    EXPECT_EQ(km.read(r), "00");
    return stored_total(r, period, debit);
  };
  EXPECT_TRUE(totals.apply(posting(1, 501002, 3000, 20240415), TotalsOp::Add, report));
  EXPECT_TRUE(totals.apply(posting(0, 100000, 3000, 20240415), TotalsOp::Add, report));
  EXPECT_EQ(total(501, 2, 4, false), 3000);
  EXPECT_EQ(total(501, 0, 4, false), 3000);
  EXPECT_EQ(total(501, 0, 4, true), 0);
  EXPECT_EQ(total(100, 0, 4, true), 3000);
  EXPECT_TRUE(totals.apply(posting(1, 501002, 3000, 20240415), TotalsOp::Subtract, report));
  EXPECT_EQ(total(501, 2, 4, false), 0);
  EXPECT_EQ(total(501, 0, 4, false), 0);
  EXPECT_TRUE(totals.apply(posting(0, 0, 0, 20240415), TotalsOp::Add, report));   // zero: nothing read
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(totals.apply(posting(0, 601003, 10, 20240415), TotalsOp::Add, report));
  EXPECT_THAT(problems, ::testing::ElementsAre("科目マスタ加算ｴﾗｰ: (601-003)", "主科目マスタ加算ｴﾗｰ: (601-000)"));
  TotalsProblem p{TotalsProblem::Missing, 501, 2, files::FileStatus("23")};
  EXPECT_EQ(to_utf8(missing_account_message(p, TotalsOp::Subtract, "MT2-R     ")), "MT2-R     科目マスタ減算ｴﾗｰ: (501-002)");
  km.close();
}

// A posting written and added, a duplicate refused without touching the totals, a stored posting
// removed and subtracted as it was stored.
TEST(Posting, PostAndUnpost) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::Output), "00");
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_SYCD, 734);
  a.set(DKM::KM_GBCD, 734);
  ASSERT_EQ(km.write(a), "00");
  km.close();
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::IO), "00");
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), "00");
  mt.close();
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), "00");
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  DMT::Rec p;
  p.initialize();
  p.set(DMT::MT_KMCD, 734000);
  p.set(DMT::MT_SWDT, 20240415);
  p.set(DMT::MT_SWNO, 3);
  p.set(DMT::MT_AMOUNT, 1200);
  auto total = [&] {
    DKM::Rec r;
    r.set(DKM::KM_SYCD, 734);
    r.set(DKM::KM_HJCD, 0);
    EXPECT_EQ(km.read(r), "00");
    return stored_total(r, 4, true);
  };
  EXPECT_TRUE(post(mt, totals, p).ok());
  EXPECT_EQ(total(), 1200);
  const Posted again = post(mt, totals, p);
  EXPECT_EQ(again.write, "22");
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(total(), 1200);
  DMT::Rec key;
  key.initialize();
  key.set(DMT::MT_SWNO, 3);
  EXPECT_TRUE(unpost(mt, totals, key));                  // subtracted as stored: the key carries no amount
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(mt.read(key), "23");
  EXPECT_TRUE(unpost(mt, totals, key));                  // not stored: nothing
  EXPECT_EQ(total(), 0);
  mt.close();
  km.close();
}

// One entry's postings taken back: what was written is removed and subtracted again, what was
// removed is written back and added again; a posting to a sub-account whose main account cannot
// be rewritten changes neither total.
TEST(Posting, AnEntryTakenBack) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  open_accounts(km);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), "00");
  mt.close();
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), "00");
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  auto posting = [](int kind, int slip, long long code, long long amount) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, slip);
    p.set(DMT::MT_KMCD, Decimal(code));
    p.set(DMT::MT_AMOUNT, Decimal(amount));
    p.set(DMT::MT_SWDT, 20240415);
    return p;
  };
  auto total = [&](int main, int sub, bool debit) {
    DKM::Rec r;
    r.set(DKM::KM_SYCD, main);
    r.set(DKM::KM_HJCD, sub);
    EXPECT_EQ(km.read(r), "00");
    return stored_total(r, 4, debit).to_int();
  };
  auto count = [&] {
    int n = 0;
    DMT::Rec k, p;
    k.initialize();
    if (mt.start(k, files::Rel::GE) != "00") return 0;
    while (mt.read_next(p) == "00") ++n;
    return n;
  };
  EXPECT_TRUE(post(mt, totals, posting(0, 1, 501002, 700)).ok());   // a stored entry
  EXPECT_TRUE(post(mt, totals, posting(1, 1, 100000, 700)).ok());

  // Its change: the stored postings removed, the new ones written, then taken back.
  EntryPostings entry(mt, totals);
  EXPECT_TRUE(entry.empty());
  EXPECT_TRUE(entry.unpost(posting(0, 1, 0, 0)).ok());
  EXPECT_TRUE(entry.unpost(posting(1, 1, 0, 0)).ok());
  EXPECT_TRUE(entry.unpost(posting(0, 1, 0, 0)).ok());              // gone already: nothing
  EXPECT_EQ(total(501, 2, true), 0);
  EXPECT_TRUE(entry.post(posting(0, 1, 501002, 900)).ok());
  files::inject_fault("DATA\\KM.DAT", files::Op::Rewrite, 1, "30");   // the next rewrite fails
  const Posted failed = entry.post(posting(1, 1, 100000, 900));
  EXPECT_EQ(failed.write, "00");
  EXPECT_FALSE(failed.totals);
  EXPECT_EQ(total(100, 0, false), 0);
  EXPECT_TRUE(entry.undo());
  EXPECT_TRUE(entry.empty());
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(total(501, 2, true), 700);
  EXPECT_EQ(total(501, 0, true), 700);
  EXPECT_EQ(total(100, 0, false), 700);

  // The main account's rewrite fails after the sub-account's total changed: it is put back.
  files::inject_fault("DATA\\KM.DAT", files::Op::Rewrite, 2, "30");
  EXPECT_FALSE(totals.apply(posting(0, 2, 501002, 50), TotalsOp::Add));
  EXPECT_EQ(total(501, 2, true), 700);
  EXPECT_EQ(total(501, 0, true), 700);
  files::clear_faults();
  mt.close();
  km.close();
}

// The kind of a slip by its debit postings: line 00 first a single-line entry, else by its last
// line a transfer slip (up to 07) or a multi-line slip (08 on); credit postings do not count.
TEST(Posting, KindOfASlip) {
  testing::Harness h;
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), "00");
  auto put = [&](int kind, int slip, int line, int sub = 0) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, slip);
    p.set(DMT::MT_LNNO, line);
    p.set(DMT::MT_LNSUB, sub);
    ASSERT_EQ(mt.write(p), "00");
  };
  for (int sub : {0, 1, 2}) put(0, 1, 0, sub);     // a single-line entry with its two tax postings
  put(1, 1, 0);
  for (int line = 1; line <= 7; ++line) put(0, 2, line);
  for (int line = 1; line <= 8; ++line) put(0, 3, line);
  put(1, 5, 1);                                    // credit postings only
  put(0, 7, 1);
  put(1, 7, 9);                                    // a credit line 09 does not make it multi-line
  put(0, 8, 0);
  put(0, 8, 9);                                    // line 00 first: a single-line entry
  mt.close();
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Input), "00");
  const std::pair<int, int> cases[] = {{1, kSingleLineEntry}, {2, kTransferSlip}, {3, kMultiLineSlip},
                                       {4, kNoSlip},          {5, kNoSlip},       {7, kTransferSlip},
                                       {8, kSingleLineEntry}, {99999, kNoSlip},   {0, kNoSlip}};
  for (auto [slip, kind] : cases) EXPECT_EQ(slip_kind(mt, slip), kind) << slip;
  mt.close();
}

// The tax of an amount, two decimals truncated, then the company's rounding.
TEST(Tax, AmountsAndRounding) {
  struct Case {
    long long amount, rate;
    bool included;
    long long down, up, half;
  };
  const Case cases[] = {
      {10000, 1000, false, 1000, 1000, 1000}, {10000, 1000, true, 909, 910, 909},  {10800, 800, true, 800, 800, 800},
      {1234, 800, false, 98, 99, 99},         {1001, 1000, false, 100, 101, 100}, {0, 1000, false, 0, 0, 0},
      {-1234, 800, false, -98, -97, -98},     {99999999999LL, 1000, false, 9999999999LL, 10000000000LL, 10000000000LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const long long h = tax_hundredths(c.amount, c.rate, c.included);
    EXPECT_EQ(round_tax(h, 1), c.down);
    EXPECT_EQ(round_tax(h, 0), c.down);
    EXPECT_EQ(round_tax(h, 2), c.up);
    EXPECT_EQ(round_tax(h, 3), c.half);
  }
}

TEST(Tax, ClassesOfTheRegimesAndRateTexts) {
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_YMD1, 19970401);
  a.set(DKM::KM_RZK1, 1320);
  a.set(DKM::KM_SZK1, 1120);
  a.set(DKM::KM_YMD2, 20140401);
  a.set(DKM::KM_RZK2, 2320);
  a.set(DKM::KM_SZK2, 2120);
  a.set(DKM::KM_YMD3, 20191001);
  a.set(DKM::KM_RZK3, 4320);
  a.set(DKM::KM_SZK3, 4120);
  EXPECT_EQ(regime_class(a, true, 19970331), 0);
  EXPECT_EQ(regime_class(a, true, 19970401), 1320);
  EXPECT_EQ(regime_class(a, false, 20140331), 1120);
  EXPECT_EQ(regime_class(a, true, 20190930), 2320);
  EXPECT_EQ(regime_class(a, true, 20191001), 4320);
  EXPECT_EQ(regime_class(a, false, 20240101), 4120);
  a.set(DKM::KM_YMD3, 0);
  EXPECT_EQ(regime_class(a, true, 20240101), 2320);      // no third regime
  EXPECT_EQ(rate_text(1320), "5%");
  EXPECT_EQ(rate_text(2320), "8%");
  EXPECT_EQ(rate_text(3320), sj("軽8%"));
  EXPECT_EQ(rate_text(4121), "10%");
  EXPECT_EQ(rate_text(4171), "");                         // exempt: no rate text
  EXPECT_EQ(rate_text(990), "");
}

TEST(EntryDates, CheckOfATypedDate) {
  const DateRule western = date_rule(company());
  const DateRule era = date_rule(company(1, 2018));
  const EntryRange year{20240101, 20250630}, april{20240401, 20240430};
  struct Case {
    long long date;
    const DateRule* rule;
    EntryRange range;
    DateCheck want;
  };
  const Case cases[] = {
      {20240229, &western, year, DateCheck::Ok},          {20230229, &western, {20230101, 20250630}, DateCheck::Bad},
      {21000229, &western, {0, 99999999}, DateCheck::Ok},  // every fourth year, no century rule
      {60229, &era, {0, 99999999}, DateCheck::Ok},        // R6 = 2024
      {50229, &era, {0, 99999999}, DateCheck::Bad},       {20240431, &western, year, DateCheck::Bad},
      {20240400, &western, year, DateCheck::Bad},         {20241399, &western, year, DateCheck::Bad},
      {20241299, &western, year, DateCheck::Ok},          {20240699, &western, year, DateCheck::Bad},
      {20231231, &western, year, DateCheck::OutsidePeriod}, {20240501, &western, april, DateCheck::OutsideRange},
      {20240331, &western, april, DateCheck::OutsideRange}, {20240401, &western, april, DateCheck::Ok},
      {20240430, &western, april, DateCheck::Ok},
  };
  for (const Case& c : cases) {
    std::int64_t normal = -1;
    EXPECT_EQ(check_entry_date(c.date, *c.rule, c.range, &normal), c.want) << c.date;
  }
  std::int64_t normal = -1;
  check_entry_date(20241332, western, year, &normal);
  EXPECT_EQ(normal, 0);                                   // REG-DATE empties an impossible date
  EXPECT_EQ(reg_date(20240230, 20241299), 20240230);      // only day 31 is the limit there
  EXPECT_EQ(reg_range_date(20241299), 0);                 // the range screens know no exception
  EXPECT_EQ(western_date(60415, era), 20240415);
  EXPECT_EQ(date_message(DateCheck::OutsideRange), "仕訳入力範囲内の日付を入力してください。");
}

// A two-digit year takes the century of the first of the fiscal start and the period dates with
// that year; the preset screen gets the dates the entry screen published.
TEST(EntryDates, CenturyOfATwoDigitYear) {
  const FiscalDates dates = fiscal_dates(company());
  const std::pair<long long, long long> cases[] = {
      {240415, 20240415}, {250115, 20250115}, {251231, 20251231},   // periods 15-20 lie in 2025
      {230415, 0},        {0, 0},                                  // no date of 2023 (nor of 2000)
      {20250115, 20250115}, {19250115, 20250115},                  // four digits: the last two count
  };
  for (auto [typed, want] : cases) EXPECT_EQ(complete_century(typed, dates), want) << typed;
  // A year across a century: 00 takes 2100 from a later period date.
  FiscalDates turn;
  turn.start = 20990401;
  for (int i = 0; i < 20; ++i) turn.periods[i] = i < 9 ? 20990430 + i * 100 : 21000131;
  EXPECT_EQ(complete_century(990415, turn), 20990415);
  EXPECT_EQ(complete_century(115, turn), 21000115);
  publish_periods(company());
  const FiscalDates published = published_periods();
  EXPECT_EQ(published.start, dates.start);
  EXPECT_EQ(published.periods, dates.periods);
}

TEST(Departments, NamesByCode) {
  DJM::Rec jm = company();
  jm.set(DJM::JM_BUMONCD.at(1), 5);
  jm.set(DJM::JM_BUMONNM.at(1), sj("本店"));
  jm.set(DJM::JM_BUMONCD.at(2), 5);
  jm.set(DJM::JM_BUMONNM.at(2), sj("二番目"));
  EXPECT_EQ(to_utf8(set_buix(jm, 5)), "本店        ");         // the first entry of the code
  EXPECT_EQ(to_utf8(set_buix(jm, 105)), "？？？      ");
  EXPECT_EQ(set_buix(jm, 7).size(), 12u);
}

}  // namespace
}  // namespace hrb::journal
