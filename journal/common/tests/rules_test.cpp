// The posting rules shared by the journal-entry screens: a posting's period and next-year mark,
// the description split, the account totals; the tax of an amount and the class of an account's
// regimes; the entry dates; the department names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

#include "journal/common/date_range_screen.h"
#include "journal/common/departments.h"
#include "journal/common/entry_dates.h"
#include "journal/common/line_tax.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/files/file.h"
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
      {20240599, 6},  {20241332, 15}, {0, 1},                            // no calendar date: the search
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
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::Output), files::status::kOk);
  for (auto [main, sub] : {std::pair{501, 0}, {501, 2}, {100, 0}}) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_SYCD, main);
    r.set(DKM::KM_HJCD, sub);
    r.set(DKM::KM_GBCD, main);
    ASSERT_EQ(km.write(r), files::status::kOk);
  }
  EXPECT_EQ(km.close(), files::status::kOk);
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::IO), files::status::kOk);
}

// An empty journal, opened for update.
void open_journal(files::KeyedFile& mt) {
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), files::status::kOk);
  EXPECT_EQ(mt.close(), files::status::kOk);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), files::status::kOk);
}

// A posting of slip `slip` dated in period 4.
DMT::Rec entry_posting(const DJM::Rec& jm, int kind, int slip, Account account, long long amount, int sub_posting = 0) {
  PostingDesc d;
  d.kind = kind;
  d.slip = slip;
  d.sub_posting = sub_posting;
  d.date = 20240415;
  d.account = account;
  d.amount = amount;
  return make_posting(d, jm);
}

// The postings stored in the journal.
int count_postings(files::KeyedFile& mt) {
  int n = 0;
  DMT::Rec k, p;
  k.initialize();
  if (mt.start(k, files::Rel::GE) != files::status::kOk) return 0;
  while (mt.read_next(p) == files::status::kOk) ++n;
  return n;
}

// The stored period-4 total of an account's side.
long long total_of(files::KeyedFile& km, int main, int sub, bool debit) {
  DKM::Rec r;
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  EXPECT_EQ(km.read(r), files::status::kOk);
  return stored_total(r, 4, debit).to_int();
}

// The totals keep the company master they are given: one that would be gone at the end of the
// statement is refused.
static_assert(std::is_constructible_v<AccountTotals, files::KeyedFile&, const DJM::Rec&>);
static_assert(!std::is_constructible_v<AccountTotals, files::KeyedFile&, DJM::Rec&&>);

// The totals of a posting: its own account's and, for a sub-account, its main account's, in the
// side and period of the posting; subtracted exactly again; a missing record reported.
// The amounts and accounts the entry boxes name: no blanks around an amount, a sub-account after
// a hyphen, a name without its trailing blanks (full-width ones too), none when not given.
TEST(Posting, AmountsAndAccountsAsTheBoxesWordThem) {
  EXPECT_EQ(amount_text(0), "0");
  EXPECT_EQ(amount_text(20000), "20,000");
  EXPECT_EQ(amount_text(-20000), "-20,000");
  EXPECT_EQ(amount_text(110'000'009'652LL), "110,000,009,652");
  EXPECT_EQ(amount_text(-100'000'000'001LL), "-100,000,000,001");
  EXPECT_EQ(account_words(102, 0), "102");
  EXPECT_EQ(account_words(7, 3), "007-003");
  EXPECT_EQ(to_utf8(account_words(511, 2, sj("売上　　  "))), "511-002 売上");
  EXPECT_EQ(account_words(100, 0, std::string_view("      ")), "100 ");
}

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
    EXPECT_EQ(km.read(r), files::status::kOk);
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
  TotalsProblem p{TotalsProblem::Missing, 501, 2, files::status::kNotFound};
  EXPECT_EQ(to_utf8(missing_account_message(p, TotalsOp::Subtract, "MT2-R     ")), "MT2-R     科目マスタ減算ｴﾗｰ: (501-002)");
  EXPECT_EQ(km.close(), files::status::kOk);
}

// A posting written and added, a duplicate refused without touching the totals, a stored posting
// removed and subtracted as it was stored.
TEST(Posting, PostAndUnpost) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::Output), files::status::kOk);
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_SYCD, 734);
  a.set(DKM::KM_GBCD, 734);
  ASSERT_EQ(km.write(a), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
  ASSERT_EQ(km.open("DATA\\KM.DAT", files::OpenMode::IO), files::status::kOk);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), files::status::kOk);
  EXPECT_EQ(mt.close(), files::status::kOk);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), files::status::kOk);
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
    EXPECT_EQ(km.read(r), files::status::kOk);
    return stored_total(r, 4, true);
  };
  EXPECT_TRUE(post(mt, totals, p).ok());
  EXPECT_EQ(total(), 1200);
  const Posted again = post(mt, totals, p);
  EXPECT_EQ(again.write, files::status::kDuplicateKey);
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(total(), 1200);
  DMT::Rec key;
  key.initialize();
  key.set(DMT::MT_SWNO, 3);
  EXPECT_TRUE(unpost(mt, totals, key));                  // subtracted as stored: the key carries no amount
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(mt.read(key), files::status::kNotFound);
  EXPECT_TRUE(unpost(mt, totals, key));                  // not stored: nothing
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// One entry's postings taken back: what was written is removed and subtracted again, what was
// removed is written back and added again; a posting to a sub-account whose main account cannot
// be rewritten changes neither total.
TEST(Posting, AnEntryTakenBack) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  open_accounts(km);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), files::status::kOk);
  EXPECT_EQ(mt.close(), files::status::kOk);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::IO), files::status::kOk);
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
    EXPECT_EQ(km.read(r), files::status::kOk);
    return stored_total(r, 4, debit).to_int();
  };
  auto count = [&] { return count_postings(mt); };
  EXPECT_TRUE(post(mt, totals, posting(0, 1, 501002, 700)).ok());   // a stored entry
  EXPECT_TRUE(post(mt, totals, posting(1, 1, 100000, 700)).ok());

  // Its change: the stored postings loaded removed, the new ones written; the last one's total
  // cannot be rewritten (the sixth rewrite: 501002 and its main account out, 100000 out, 501002
  // and its main account in, 100000 in), so the change is taken back whole.
  EntryPostings entry(mt, totals);
  EXPECT_TRUE(entry.empty());
  files::Loaded loaded;
  ASSERT_TRUE(load_slip(loaded, mt, 1));
  files::inject_fault("DATA\\KM.DAT", files::Op::Rewrite, 6, "30");
  const EntryPostings::Failure failed =
      entry.write_entry(loaded, {posting(0, 1, 501002, 900), posting(1, 1, 100000, 900)});
  files::clear_faults();
  EXPECT_EQ(failed.what, EntryPostings::Failure::Totals);
  EXPECT_EQ(failed.status, "30");
  EXPECT_EQ(failed.posting.get_int(DMT::MT_KMCD), 100000);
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
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// Totals held for a unit: the master is left as it was until flush(), which rewrites each
// account once with the sum of its postings (a sub-account's main account too); drop() forgets
// them; a missing account is told at every posting; a rewrite that fails is flush()'s status.
TEST(Posting, TotalsHeldForAUnit) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl());
  open_accounts(km);
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  auto posting = [](int kind, long long code, long long amount) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_KMCD, Decimal(code));
    p.set(DMT::MT_AMOUNT, Decimal(amount));
    p.set(DMT::MT_SWDT, 20240415);   // period 4
    return p;
  };
  auto total = [&](int main, int sub, bool debit) { return total_of(km, main, sub, debit); };
  int missing = 0;
  auto report = [&](const TotalsProblem& p) { missing += p.kind == TotalsProblem::Missing ? 1 : 0; };
  auto post_all = [&] {
    for (const auto& [kind, code, amount] : {std::tuple{0, 501002LL, 300LL}, {0, 501002LL, 200LL},
                                             {1, 100000LL, 500LL}, {0, 999000LL, 10LL}, {1, 999000LL, 10LL}})
      EXPECT_TRUE(totals.apply(posting(kind, code, amount), TotalsOp::Add, report));
  };

  totals.hold();
  post_all();
  EXPECT_EQ(missing, 2);
  EXPECT_EQ(total(501, 2, true), 0);
  totals.drop();
  EXPECT_EQ(total(501, 2, true), 0);
  EXPECT_EQ(total(100, 0, false), 0);

  totals.hold();
  post_all();
  EXPECT_TRUE(totals.apply(posting(0, 501002, 100), TotalsOp::Subtract));
  EXPECT_EQ(totals.flush(), files::status::kOk);
  EXPECT_EQ(total(501, 2, true), 400);
  EXPECT_EQ(total(501, 0, true), 400);
  EXPECT_EQ(total(100, 0, false), 500);

  // Not held: each posting rewrites at once again.
  EXPECT_TRUE(totals.apply(posting(1, 100000, 1), TotalsOp::Add));
  EXPECT_EQ(total(100, 0, false), 501);

  totals.hold();
  post_all();
  files::inject_fault("DATA\\KM.DAT", files::Op::Rewrite, 2, "30");
  TotalsProblem failed{TotalsProblem::Missing, 0, 0, {}};
  EXPECT_EQ(totals.flush(&failed), files::FileStatus("30"));
  files::clear_faults();
  EXPECT_EQ(failed.kind, TotalsProblem::RewriteFailed);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// A batch writer's unit: its totals held from begin() to commit(); a second hold is refused
// (nothing held is lost); a unit left without its commit is given up whole (postings and totals).
TEST(Posting, AUnitOfABatchWriter) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  open_accounts(km);
  open_journal(mt);
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  auto posting = [&](int kind, int slip, Account account, long long amount) {
    return entry_posting(jm, kind, slip, account, amount);
  };
  auto count = [&] { return count_postings(mt); };
  {
    PostingUnit unit({&mt, &km}, &totals);
    ASSERT_EQ(unit.begin(), files::status::kOk);
    EXPECT_TRUE(totals.holding());
    EXPECT_FALSE(totals.hold());                           // a second hold: refused
    PostingUnit other({&mt, &km}, &totals);
    EXPECT_EQ(other.begin(), files::FileStatus("90"));     // the totals are this unit's
    EXPECT_TRUE(post(mt, totals, posting(0, 1, {501, 2}, 700)).ok());
    EXPECT_TRUE(post(mt, totals, posting(1, 1, {100, 0}, 700)).ok());
    EXPECT_EQ(total_of(km, 501, 2, true), 0);               // held until the commit
    EXPECT_TRUE(unit.commit().ok());
    EXPECT_FALSE(totals.holding());
  }
  EXPECT_EQ(total_of(km, 501, 2, true), 700);
  EXPECT_EQ(total_of(km, 501, 0, true), 700);
  {
    PostingUnit unit({&mt, &km}, &totals);
    ASSERT_EQ(unit.begin(), files::status::kOk);
    EXPECT_TRUE(post(mt, totals, posting(0, 2, {501, 2}, 50)).ok());
    EXPECT_TRUE(post(mt, totals, posting(1, 2, {100, 0}, 50)).ok());
    EXPECT_EQ(count(), 4);
  }   // no commit: given up
  EXPECT_FALSE(totals.holding());
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(files::commit_all(), files::status::kOk);
  EXPECT_EQ(total_of(km, 501, 2, true), 700);
  // A held account's rewrite that fails at the commit gives the unit up and names the account.
  {
    PostingUnit unit({&mt, &km}, &totals);
    ASSERT_EQ(unit.begin(), files::status::kOk);
    EXPECT_TRUE(post(mt, totals, posting(0, 3, {501, 2}, 60)).ok());
    EXPECT_TRUE(post(mt, totals, posting(1, 3, {100, 0}, 60)).ok());
    files::inject_fault("DATA\\KM.DAT", files::Op::Rewrite, 1, "30");
    const PostingUnit::Committed c = unit.commit();
    files::clear_faults();
    EXPECT_EQ(c.what, PostingUnit::Committed::Totals);
    EXPECT_EQ(c.status, "30");
    EXPECT_EQ(c.failed.main * 1000 + c.failed.sub, 100000);
    EXPECT_FALSE(unit.active());
  }
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(total_of(km, 100, 0, false), 700);
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// The kind of a slip by its debit postings: line 00 first a single-line entry, else by its last
// pair a transfer slip (up to 07) or a multi-line slip (08 on, or a slip line above 07 on a
// posting of either side); credit postings' pairs do not count.
TEST(Posting, KindOfASlip) {
  testing::Harness h;
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Output), files::status::kOk);
  auto put = [&](int kind, int slip, int line, int sub = 0, int slip_line = 0) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, slip);
    p.set(DMT::MT_LNNO, line);
    p.set(DMT::MT_LNSUB, sub);
    p.set(DMT::MT_FDLN, slip_line);
    ASSERT_EQ(mt.write(p), files::status::kOk);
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
  // Two pairs made from slip lines 1 and 9 (a forty-line slip): multi-line, by either side.
  put(0, 9, 1, 0, 1);
  put(0, 9, 2, 0, 9);
  put(0, 10, 1, 0, 1);
  put(1, 10, 1, 0, 9);
  put(0, 11, 1, 0, 7);
  put(1, 11, 1, 0, 7);
  EXPECT_EQ(mt.close(), files::status::kOk);
  ASSERT_EQ(mt.open("DATA\\MT.DAT", files::OpenMode::Input), files::status::kOk);
  const std::pair<int, int> cases[] = {{1, kSingleLineEntry}, {2, kTransferSlip}, {3, kMultiLineSlip},
                                       {4, kNoSlip},          {5, kNoSlip},       {7, kTransferSlip},
                                       {8, kSingleLineEntry}, {99999, kNoSlip},   {0, kNoSlip},
                                       {9, kMultiLineSlip},   {10, kMultiLineSlip}, {11, kTransferSlip}};
  for (auto [slip, kind] : cases) {
    const files::Got<int> k = slip_kind(mt, slip);
    ASSERT_TRUE(k.read()) << slip;
    EXPECT_EQ(*k, kind) << slip;
  }
  EXPECT_EQ(mt.close(), files::status::kOk);
}

// A posting made from its description: every named field in its place, the next-year mark from
// the date; a tax line's pair mirrors its sides and carries no tax amount or description.
TEST(Posting, RecordFromItsDescription) {
  const DJM::Rec jm = company();
  PostingDesc d;
  d.kind = 1;
  d.slip = 4711;
  d.line = 3;
  d.sub_posting = 2;
  d.date = 20250115;                               // after JM-SYMD(13): next year
  d.account = {501, 2};
  d.counter = {100, 0};
  d.amount = -1234;
  d.tax_amount = 98;
  d.tax_class = 4320;
  d.entry_kind = 2;
  d.counter_entry_kind = 1;
  d.with_description = true;
  d.description = {text::fit("AB", 20), text::fit("CD", 20)};
  d.note = 1;
  d.slip_line = 3;
  const DMT::Rec r = make_posting(d, jm);
  EXPECT_EQ(std::string(r.get(DMT::MT_KEY)), "104711032");
  EXPECT_EQ(r.get(DMT::MT_KMCD), 501002);
  EXPECT_EQ(r.get(DMT::MT_TKMC), 100000);
  EXPECT_EQ(r.get(DMT::MT_AMOUNT), -1234);
  EXPECT_EQ(r.get(DMT::MT_TAX_AMOUNT), 98);
  EXPECT_EQ(r.get(DMT::MT_ZKBN), 4320);
  EXPECT_EQ(r.get(DMT::MT_SNKB), 2);
  EXPECT_EQ(r.get(DMT::MT_TSNK), 1);
  EXPECT_EQ(std::string(r.get(DMT::MT_DESC1)) + std::string(r.get(DMT::MT_DESC2)), text::fit("AB", 20) + text::fit("CD", 20));
  EXPECT_EQ(r.get(DMT::MT_FSFLG), 1);
  EXPECT_EQ(r.get(DMT::MT_YKFLG), 1);
  EXPECT_EQ(r.get(DMT::MT_FDLN), 3);
  d.with_description = false;
  d.date = 20241299;                               // the closing date: never next year
  const DMT::Rec plain = make_posting(d, jm);
  EXPECT_EQ(std::string(plain.get(DMT::MT_DESC1)), std::string(20, ' '));
  EXPECT_EQ(plain.get(DMT::MT_YKFLG), 0);

  const auto [debit, credit] = tax_line_pair(d);
  EXPECT_EQ(debit.kind, 0);
  EXPECT_EQ(credit.kind, 1);
  EXPECT_EQ(debit.account.code(), 501002);
  EXPECT_EQ(debit.counter.code(), 100000);
  EXPECT_EQ(credit.account.code(), 100000);
  EXPECT_EQ(credit.counter.code(), 501002);
  for (const PostingDesc& t : {debit, credit}) {
    EXPECT_EQ(t.tax_amount, 0);
    EXPECT_FALSE(t.with_description);
    EXPECT_EQ(t.entry_kind, 2);
    EXPECT_EQ(t.counter_entry_kind, 2);
    EXPECT_EQ(t.amount, -1234);
    EXPECT_EQ(t.sub_posting, 2);
    EXPECT_EQ(t.tax_class, 4320);
  }
}

// A whole entry written: on a failure part way everything it did is taken back and the failure
// names its step; missing accounts are told and do not stop it.
TEST(Posting, AnEntryWrittenWholeOrNotAtAll) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  open_accounts(km);
  open_journal(mt);
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  auto posting = [&](int kind, int sub_posting, Account account, long long amount) {
    return entry_posting(jm, kind, 1, account, amount, sub_posting);
  };
  auto total = [&](int main, int sub, bool debit) { return total_of(km, main, sub, debit); };
  const std::vector<DMT::Rec> stored{posting(0, 0, {501, 2}, 700), posting(1, 0, {100, 0}, 700)};
  std::vector<std::string> told;
  auto tell = [&](const TotalsProblem& p, TotalsOp op) { told.push_back(missing_account_message(p, op)); };
  {
    EntryPostings e(mt, totals);
    EXPECT_TRUE(e.write_entry({}, stored, tell).ok());
  }
  // A change whose third posting cannot be written (the fault) and one whose account rewrite fails.
  const std::vector<DMT::Rec> changed{posting(0, 0, {501, 2}, 900), posting(1, 0, {100, 0}, 900),
                                      posting(0, 1, {777, 0}, 90), posting(1, 1, {100, 0}, 90)};
  // A journal that cannot be read for the comparison with what was loaded (its credit side's
  // postings, the second read) cannot have the loaded postings taken out: the entry fails too.
  // An account that cannot be read as the totals are checked (the second read: 501's own; the
  // fourth: 777's, the first account only the new postings name) stops the entry as well: its
  // posting would stand without its total.
  struct Case {
    const char* file;
    files::Op op;
    int nth;
    EntryPostings::Failure::What what;
    bool read = false;
  } cases[] = {{"DATA\\MT.DAT", files::Op::Write, 4, EntryPostings::Failure::Journal},
               {"DATA\\KM.DAT", files::Op::Rewrite, 3, EntryPostings::Failure::Totals},
               {"DATA\\MT.DAT", files::Op::Read, 2, EntryPostings::Failure::Journal, true},
               {"DATA\\KM.DAT", files::Op::Read, 4, EntryPostings::Failure::Totals, true},
               {"DATA\\KM.DAT", files::Op::Read, 2, EntryPostings::Failure::Totals, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.nth));
    told.clear();
    files::Loaded loaded;
    ASSERT_TRUE(load_slip(loaded, mt, 1));
    files::inject_fault(c.file, c.op, c.nth, "30");
    EntryPostings e(mt, totals);
    const EntryPostings::Failure f = e.write_entry(loaded, changed, tell);
    files::clear_faults();
    EXPECT_EQ(f.what, c.what);
    EXPECT_EQ(f.status, "30");
    EXPECT_EQ(f.read, c.read);
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(total(501, 2, true), 700);
    EXPECT_EQ(total(501, 0, true), 700);
    EXPECT_EQ(total(100, 0, false), 700);
    DMT::Rec r = stored[0];
    EXPECT_EQ(mt.read(r), files::status::kOk);
    EXPECT_EQ(r.get(DMT::MT_AMOUNT), 700);
  }
  // Without a fault: account 777 is missing, told once, and the entry goes in.
  told.clear();
  files::Loaded loaded;
  ASSERT_TRUE(load_slip(loaded, mt, 1));
  EntryPostings e(mt, totals);
  EXPECT_TRUE(e.write_entry(loaded, changed, tell).ok());
  EXPECT_THAT(told, ::testing::ElementsAre(sj("科目マスタ加算ｴﾗｰ: (777-000)")));
  EXPECT_EQ(total(501, 2, true), 900);
  EXPECT_EQ(total(100, 0, false), 990);
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// The totals an entry changes, checked before anything is written: a total the entry would carry
// past 11 digits, either sign, is found with its account, side, period and the total the entry
// would leave (a sub-account's main account too, the postings taken out before those put in, a
// unit's held totals as they stand); an account without a record is passed over.  write_entry then
// writes nothing.
TEST(Posting, TotalsPastTheirDigitsAreFoundBeforeAnythingIsWritten) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  open_accounts(km);
  open_journal(mt);
  const DJM::Rec jm = company();
  AccountTotals totals(km, jm);
  auto posting = [&](int kind, Account account, long long amount, int slip = 1) {
    return entry_posting(jm, kind, slip, account, amount);
  };
  // Stored before: 501's debit 99,999,999,000 (its own record only), 100's credit -99,999,999,000.
  ASSERT_TRUE(totals.apply(posting(0, {501, 0}, 99'999'999'000), TotalsOp::Add));
  ASSERT_TRUE(totals.apply(posting(1, {100, 0}, -99'999'999'000), TotalsOp::Add));
  struct Case {
    const char* what;
    std::vector<DMT::Rec> removed, added;
    std::optional<std::tuple<int, int, bool, long long>> over;   // main, sub, debit, total
    int at = 0;                                                   // the posting named, in removed + added
  } cases[] = {
      {"an amount of eleven digits on an empty side", {}, {posting(1, {501, 0}, 99'999'999'999)}, {}},
      {"up to the last digit", {}, {posting(0, {501, 0}, 999)}, {}},
      {"past it: the total the entry leaves", {}, {posting(0, {501, 0}, 1000), posting(0, {501, 0}, 5)},
       std::tuple{501, 0, true, 100'000'000'005LL}},
      {"two postings of one entry", {}, {posting(1, {501, 2}, 60'000'000'000), posting(1, {501, 2}, 40'000'000'000)},
       std::tuple{501, 2, false, 100'000'000'000LL}, 1},
      {"a sub-account's main account", {}, {posting(0, {501, 2}, 1001)}, std::tuple{501, 0, true, 100'000'000'001LL}},
      {"below minus eleven digits", {}, {posting(0, {777, 0}, 5), posting(1, {100, 0}, -1000)},
       std::tuple{100, 0, false, -100'000'000'000LL}, 1},
      {"a posting taken out first", {posting(0, {501, 0}, 1000)}, {posting(0, {501, 0}, 1999)}, {}},
      {"and one put in for more", {posting(0, {501, 0}, 1000)}, {posting(0, {501, 0}, 2000)},
       std::tuple{501, 0, true, 100'000'000'000LL}, 1},
      {"an account without a record", {}, {posting(0, {601, 3}, 99'999'999'999), posting(0, {601, 3}, 1)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TotalsCheck k = totals.check(c.removed, c.added);
    EXPECT_TRUE(k.read.ok());
    EXPECT_EQ(k.ok(), !c.over);
    if (!c.over || !k.too_wide) continue;
    const auto [main, sub, debit, total] = *c.over;
    EXPECT_EQ(k.too_wide->main, main);
    EXPECT_EQ(k.too_wide->sub, sub);
    EXPECT_EQ(k.too_wide->external, main);
    EXPECT_EQ(k.too_wide->debit, debit);
    EXPECT_EQ(k.too_wide->period, 4);
    EXPECT_EQ(k.too_wide->total, Decimal(total));
    const std::size_t at = static_cast<std::size_t>(c.at);
    EXPECT_EQ(k.posting, at < c.removed.size() ? &c.removed[at] : &c.added[at - c.removed.size()]);
  }
  // A unit's held totals: what it holds counts, unwritten as it is.
  ASSERT_TRUE(totals.hold());
  ASSERT_TRUE(totals.apply(posting(0, {501, 0}, 999), TotalsOp::Add));
  EXPECT_TRUE(totals.check({}, {posting(0, {501, 0}, 1)}).too_wide);
  totals.drop();
  EXPECT_TRUE(totals.check({}, {posting(0, {501, 0}, 1)}).ok());
  // An account that cannot be read for the check: its status and key.
  files::inject_fault("DATA\\KM.DAT", files::Op::Read, 1, "30");
  const TotalsCheck unread = totals.check({}, {posting(1, {100, 0}, 1)});
  files::clear_faults();
  EXPECT_EQ(unread.read, "30");
  EXPECT_EQ(unread.main, 100);

  // The entry refused whole, nothing written; the same entry of 1 yen less goes in.
  EntryPostings e(mt, totals);
  const EntryPostings::Failure f = e.write_entry({}, {posting(1, {777, 0}, 1000), posting(0, {501, 0}, 1000)});
  EXPECT_EQ(f.what, EntryPostings::Failure::TooWide);
  EXPECT_EQ(f.too_wide.total, Decimal(100'000'000'000LL));
  EXPECT_EQ(count_postings(mt), 0);
  EXPECT_EQ(total_of(km, 501, 0, true), 99'999'999'000);
  EXPECT_TRUE(e.write_entry({}, {posting(1, {777, 0}, 999), posting(0, {501, 0}, 999)}).ok());
  EXPECT_EQ(total_of(km, 501, 0, true), 99'999'999'999);
  // An entry changed near the digits: the postings it replaces are taken out first, so a change
  // that leaves the total within them goes in (500 to 600 on a total that holds the 500).
  const auto pair = [&](long long amount) { return std::vector<DMT::Rec>{posting(1, {777, 0}, amount), posting(0, {501, 0}, amount)}; };
  const auto stored = [&] {
    files::Loaded loaded;
    EXPECT_TRUE(load_slip(loaded, mt, 1));
    return loaded;
  };
  ASSERT_TRUE(e.write_entry(stored(), pair(500)).ok());
  EXPECT_EQ(total_of(km, 501, 0, true), 99'999'999'500);
  EXPECT_TRUE(e.write_entry(stored(), pair(600)).ok());
  EXPECT_EQ(total_of(km, 501, 0, true), 99'999'999'600);
  EXPECT_EQ(e.write_entry(stored(), pair(1000)).what, EntryPostings::Failure::TooWide);
  EXPECT_EQ(total_of(km, 501, 0, true), 99'999'999'600);

  EXPECT_EQ(to_utf8(kept_entry_text(f, "変換登録を中止します。")),
            "科目 501  の借方の合計が 100,000,000,000 になり、11桁を超えるため登録できません！\r\r変換登録を中止します。");
  TooWide named{501, 2, 511, sj("売上　　　　"), false, 14, Decimal(-100'000'000'001LL)};
  EXPECT_EQ(to_utf8(too_wide_text(named)),
            "科目 511-002 売上 の貸方の合計が -100,000,000,001 になり、11桁を超えるため登録できません！");
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(km.close(), files::status::kOk);
}

// SET-SWNO: the highest slip number of any side plus 1; an empty journal starts at 1; after 99999
// the numbers are used up.
TEST(Slips, NumbersOfNewSlips) {
  testing::Harness h;
  files::KeyedFile mt(DMT::decl());
  open_journal(mt);
  // The number a read gave, -1 for a read that failed.
  const auto number = [](const files::Got<std::int64_t>& n) { return n ? *n : -1; };
  const auto last = [&](int side = -1) { return number(last_slip(mt, side)); };
  const auto next_slip = [&] { return number(set_swno(mt)); };
  EXPECT_EQ(last(), 0);
  EXPECT_EQ(next_slip(), 1);
  auto put = [&](int kind, long long slip, int line) {
    DMT::Rec p;
    p.initialize();
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, Decimal(slip));
    p.set(DMT::MT_LNNO, line);
    ASSERT_EQ(mt.write(p), files::status::kOk);
  };
  put(0, 12, 0);
  EXPECT_EQ(next_slip(), 13);                     // debit postings only
  put(1, 7, 0);
  put(0, 40, 9);
  EXPECT_EQ(next_slip(), 41);                     // the debit side holds the highest number
  put(1, 50, 0);
  EXPECT_EQ(last(), 50);
  EXPECT_EQ(last(0), 40);                 // the debit postings only
  EXPECT_EQ(last(2), 0);                  // no posting of that side
  put(1, 99999, 12);
  EXPECT_EQ(last(), 99999);
  EXPECT_GT(next_slip(), kLastSlip);
  EXPECT_EQ(slip_numbers_used_up(), sj("仕訳番号が99999に達したため、新しい仕訳は入力出来ません。"));
  EXPECT_EQ(mt.close(), files::status::kOk);
  // A journal that cannot be read gives no number, only why: never 1 for a journal not read.
  EXPECT_TRUE(last_slip(mt).failed());
  EXPECT_TRUE(set_swno(mt).failed());
}

// Sticky notes: written with full-width blanks made half-width, a blank memo stores nothing, a
// note left under a reused number is replaced, a deleted note comes back as it was stored.
TEST(Slips, StickyNotes) {
  testing::Harness h;
  files::KeyedFile fs(DFS::decl());
  ASSERT_EQ(fs.open("DATA\\FS.DAT", files::OpenMode::Output), files::status::kOk);
  EXPECT_EQ(fs.close(), files::status::kOk);
  ASSERT_EQ(fs.open("DATA\\FS.DAT", files::OpenMode::IO), files::status::kOk);
  // The note read, nothing for none.
  const auto note = [&](std::int64_t slip) -> std::optional<std::string> {
    const files::Got<std::string> n = read_fusen(fs, slip);
    EXPECT_FALSE(n.failed());
    if (!n) return std::nullopt;
    return *n;
  };
  EXPECT_EQ(note(5), std::nullopt);
  EXPECT_EQ(write_fusen(fs, 5, "   "), files::status::kOk);
  EXPECT_EQ(note(5), std::nullopt);
  EXPECT_EQ(write_fusen(fs, 5, sj("旧　メモ")), files::status::kOk);
  EXPECT_EQ(note(5), text::fit(sj("旧  メモ"), 40));
  EXPECT_EQ(write_fusen(fs, 5, sj("新")), files::status::kOk);
  EXPECT_EQ(note(5), text::fit(sj("新"), 40));
  const std::optional<DFS::Rec> gone = delete_fusen(fs, 5);
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(std::string(gone->get(DFS::FS_MEMO)), text::fit(sj("新"), 40));
  EXPECT_EQ(note(5), std::nullopt);
  EXPECT_EQ(delete_fusen(fs, 5), std::nullopt);
  EXPECT_EQ(fs.close(), files::status::kOk);
}

// A partly typed date takes the parts it lacks from the line before; a date typed with its year
// is as typed, its year 0 too ("0000/10/01", "0/1/1"), for the check to refuse.  A date the user
// did not type (0 parts: the program's) goes by its digits.
TEST(EntryDates, CompletionFromTheLineBefore) {
  const std::int64_t last = 20240415;
  const struct {
    std::int64_t typed;
    int parts;
    std::int64_t want;
  } cases[] = {
      {0, 0, 20240415},        {3, 0, 20240403},  {99, 0, 20240499},      {1231, 0, 20241231},
      {20230101, 0, 20230101},                                                     // by the digits
      {3, 1, 20240403},        {1231, 2, 20241231}, {1001, 2, 20241001},          // "3", "12/31", "10/1"
      {0, 2, 20240000},                                                            // "0/0": no day
      {1001, 3, 1001},         {101, 3, 101},     {20230101, 3, 20230101},        // the year typed
  };
  for (const auto& c : cases) EXPECT_EQ(complete_date(c.typed, c.parts, last), c.want) << c.typed << " " << c.parts;
  EXPECT_EQ(complete_date(0, 0, 0), 0);
}

// A table of taxes of amounts and what a rounding function makes of each under the company's
// rules: 1 and any other value down, 2 up, 3 half up.
struct RoundingCase {
  long long amount, rate;
  bool included;
  long long down, up, half;
};
template <std::size_t N>
void expect_rounding(std::int64_t (*round)(std::int64_t, int), const RoundingCase (&cases)[N]) {
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.amount);
    const long long h = tax_hundredths(c.amount, c.rate, c.included);
    EXPECT_EQ(round(h, 1), c.down);
    EXPECT_EQ(round(h, 0), c.down);
    EXPECT_EQ(round(h, 2), c.up);
    EXPECT_EQ(round(h, 3), c.half);
  }
}

// The tax of an amount, two decimals truncated, then the company's rounding.
TEST(Tax, AmountsAndRounding) {
  const RoundingCase cases[] = {
      {10000, 1000, false, 1000, 1000, 1000}, {10000, 1000, true, 909, 910, 909},  {10800, 800, true, 800, 800, 800},
      {1234, 800, false, 98, 99, 99},         {1001, 1000, false, 100, 101, 100}, {0, 1000, false, 0, 0, 0},
      {-1234, 800, false, -98, -97, -98},     {99999999999LL, 1000, false, 9999999999LL, 10000000000LL, 10000000000LL},
  };
  expect_rounding(round_tax, cases);
}

// The books' rounding mirrors a negative tax: 1,000 at 8 % is 74.07 before rounding, and the same
// amount on the account's other side gives exactly the negated tax under every rule.
TEST(Tax, SignedRoundingMirrorsTheOtherSide) {
  struct Case {
    long long amount, rate;
    long long down, up, half;
  };
  const Case cases[] = {{1000, 800, 74, 75, 74}, {10800, 800, 800, 800, 800}, {1350, 1000, 122, 123, 123},
                        {1, 1000, 0, 1, 0},      {0, 1000, 0, 0, 0},         {999, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const long long h = tax_hundredths(c.amount, c.rate, true);
    const long long m = tax_hundredths(-c.amount, c.rate, true);
    const long long want[] = {c.down, c.down, c.up, c.half};
    for (int rule = 0; rule <= 3; ++rule) {
      EXPECT_EQ(round_tax_signed(h, rule), want[rule]) << rule;
      EXPECT_EQ(round_tax_signed(m, rule), -want[rule]) << rule;
    }
  }
  EXPECT_EQ(round_tax(tax_hundredths(-1000, 800, true), 2), -73);   // the entry screens' rule stays
}

// The cash book rounds a line's tax up to the larger whole yen and halves away from zero, so that
// a negative amount's tax is -90 rounded up from -90.90, not -89.
TEST(Tax, TheCashBooksRoundingUpTakesTheLargerYen) {
  const RoundingCase cases[] = {{1000, 1000, true, 90, 91, 91},    {-1000, 1000, true, -90, -90, -91},
                                {1234, 800, false, 98, 99, 99},    {1010, 500, false, 50, 51, 51},
                                {-1010, 500, false, -50, -50, -51}, {10800, 800, true, 800, 800, 800}};
  expect_rounding(round_tax_upward, cases);
}

// A class's rate digit 1-4 stands; any other takes the rate from the date and the account's two
// rate-change dates, never reduced 8 %.
TEST(Tax, RateIndexOfAPosting) {
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_YMD2, 20140401);
  a.set(DKM::KM_YMD3, 20191001);
  const std::tuple<int, long long, int> cases[] = {
      {20, 20140331, 1}, {20, 20140401, 2}, {20, 20190930, 2}, {20, 20191001, 4}, {5020, 20140331, 1},
      {9080, 20240101, 4}, {3020, 20140331, 3}, {1020, 20240101, 1}, {2080, 20240101, 2}, {4020, 20000101, 4}};
  for (auto [zkbn, date, want] : cases) EXPECT_EQ(book_rate_index(zkbn, date, a), want) << zkbn << " " << date;
  a.set(DKM::KM_YMD3, 0);
  for (long long date : {20140331LL, 20140401LL, 20191001LL}) EXPECT_EQ(dated_rate_index(date, a), 4) << date;
  EXPECT_EQ(with_rate_digit(20, 4), 4020);
  EXPECT_EQ(with_rate_digit(5080, 2), 2080);
}

// An account of three regimes: 5 % from 1997-04-01, 8 % from 2014-04-01, 10 % from 2019-10-01.
DKM::Rec three_regimes() {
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
  return a;
}

TEST(Tax, ClassesOfTheRegimesAndRateTexts) {
  DKM::Rec a = three_regimes();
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

// A tax amount or a class shown is worked out again only for another basis: each part of it alone
// counts (the account alone, with the class unchanged, too), and a stored entry's stands until one
// changes.
TEST(Tax, WorkedOutAgainOnlyForAnotherBasis) {
  const TaxBasis tax{.amount = 10000, .account = 734000, .tax_class = 4320, .entry = TaxEntry::Excluded};
  const std::pair<const char*, TaxBasis> taxes[] = {
      {"amount", {.amount = 20000, .account = 734000, .tax_class = 4320, .entry = TaxEntry::Excluded}},
      {"account alone", {.amount = 10000, .account = 741000, .tax_class = 4320, .entry = TaxEntry::Excluded}},
      {"sub-account", {.amount = 10000, .account = 734001, .tax_class = 4320, .entry = TaxEntry::Excluded}},
      {"side", {.amount = 10000, .account = 734000, .credit = true, .tax_class = 4320, .entry = TaxEntry::Excluded}},
      {"class", {.amount = 10000, .account = 734000, .tax_class = 2320, .entry = TaxEntry::Excluded}},
      {"entry", {.amount = 10000, .account = 734000, .tax_class = 4320, .entry = TaxEntry::Included}},
  };
  for (const auto& [what, other] : taxes) {
    WorkedOutTax w;
    EXPECT_TRUE(w.again(tax)) << what;      // nothing shown yet
    EXPECT_FALSE(w.again(tax)) << what;
    EXPECT_TRUE(w.again(other)) << what;
    EXPECT_TRUE(w.from(other)) << what;
    EXPECT_FALSE(w.from(tax)) << what;
    w.stored(tax);
    EXPECT_FALSE(w.again(tax)) << what;
    w.forget();
    EXPECT_TRUE(w.again(tax)) << what;
  }
}

// The class of a side shown for 734000's debit on 2019-11-15 (chosen by hand, say: 3320) stands
// through a date inside the regime and is worked out again, as the account's class of the new
// basis, for a date in another regime, another account or the other side; then that one stands.
TEST(Tax, AClassIsWorkedOutAgainOnlyForAnotherAccountSideOrRegime) {
  DKM::Rec a = three_regimes();
  struct Case {
    const char* what;
    std::int64_t code;
    bool debit;
    std::int64_t date;
    std::optional<int> again;   // none: the class shown stands
  };
  const Case cases[] = {
      {"a day earlier", 734000, true, 20191114, std::nullopt},
      {"the regime's first day", 734000, true, 20191001, std::nullopt},
      {"years later", 734000, true, 20240101, std::nullopt},
      {"the day before the regime", 734000, true, 20190930, 2320},
      {"the first regime", 734000, true, 19970401, 1320},
      {"before every regime", 734000, true, 19970331, 0},
      {"another account", 741000, true, 20191115, 4320},
      {"the other side", 734000, false, 20191115, 4120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkedOutClass shown;
    shown.stored(class_basis(734000, a, true, 20191115));
    EXPECT_EQ(class_again(shown, 3320, c.code, a, c.debit, c.date), c.again);
    EXPECT_EQ(class_again(shown, 3320, c.code, a, c.debit, c.date), std::nullopt);
  }
  WorkedOutClass none;
  EXPECT_EQ(class_again(none, 3320, 734000, a, true, 20191115), 4320);   // nothing shown yet
  EXPECT_EQ(regime_of(a, 20191001), 3);
  a.set(DKM::KM_YMD3, 0);                                           // no third regime
  EXPECT_EQ(regime_of(a, 20240101), 2);
}

// A class chosen for 734000's debit on 2019-11-15 whose kind carries no rate (exempt, non-taxable,
// out of scope) stays across a regime date, both ways; a rate class, no class, or the account's own
// class of the regime it was shown for is worked out again, and another account or side always
// gives the account's own.
TEST(Tax, AClassChosenWithoutARateStaysAcrossARegime) {
  const DKM::Rec a = three_regimes();
  DKM::Rec own_non_taxable = three_regimes();            // non-taxable of its own from 2019-10-01
  own_non_taxable.set(DKM::KM_RZK3, 4380);
  struct Case {
    const char* what;
    const DKM::Rec& account;
    int showing;
    std::int64_t code;
    bool debit;
    std::int64_t date;
    std::optional<int> again;   // none: the class shown stands
  };
  const Case cases[] = {
      {"non-taxable", a, 4380, 734000, true, 20190930, std::nullopt},
      {"exempt", a, 4370, 734000, true, 20190930, std::nullopt},
      {"out of scope, back two regimes", a, 4390, 734000, true, 19970401, std::nullopt},
      {"out of scope without a rate digit", a, 990, 734000, true, 20190930, std::nullopt},
      {"the reduced rate", a, 3320, 734000, true, 20190930, 2320},
      {"a passenger car's", a, 4310, 734000, true, 20190930, 2320},
      {"no class", a, 0, 734000, true, 20190930, 2320},
      {"the account's own non-taxable class", own_non_taxable, 4380, 734000, true, 20190930, 2320},
      {"non-taxable, another account", a, 4380, 741000, true, 20190930, 2320},
      {"non-taxable, the other side", a, 4380, 734000, false, 20191115, 4120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkedOutClass shown;
    shown.stored(class_basis(734000, c.account, true, 20191115));
    const std::optional<int> got = class_again(shown, c.showing, c.code, c.account, c.debit, c.date);
    EXPECT_EQ(got, c.again);
    EXPECT_TRUE(shown.from(class_basis(c.code, c.account, c.debit, c.date)));
    // Moved back to where it was shown: a class kept stays still.
    if (!got) {
      EXPECT_EQ(class_again(shown, c.showing, 734000, c.account, true, 20191115), std::nullopt);
    }
  }
  EXPECT_TRUE(kind_has_rate(4320) && kind_has_rate(1110) && kind_has_rate(320));
  EXPECT_FALSE(kind_has_rate(4370) || kind_has_rate(380) || kind_has_rate(990) || kind_has_rate(0));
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

// The company of company() keeping era years (令和): its dates in the years of 令和.
DJM::Rec era_company() {
  DJM::Rec jm = company(1, 2018);
  jm.set(DJM::JM_KYMD, jm.get_int(DJM::JM_KYMD) - 20180000);
  for (int i = 1; i <= 20; ++i) jm.set(DJM::JM_SYMD.at(i), jm.get_int(DJM::JM_SYMD.at(i)) - 20180000);
  return jm;
}

// The entry date range's bounds are days of the company's years: a date typed short is completed
// into them as the entry screens complete it (a month and a day of the fiscal year, a two-digit
// year's century), a year typed whole is kept, 0 too.  A bound that names no day there (30
// February, which its day 1-31 rule lets through, as a month 13 it does not; the year 0; 29
// February of a common year, an era year's by its western year) is refused as one outside the
// range as its typing ends, in the screen's words, with the focus on it and its text kept as
// typed; a day is taken.
TEST(EntryDates, TheDateRangeTakesDaysOnly) {
  testing::Harness h;
  h.registry().add_library_screen("TEST.DLL", "TEST-DTHANI", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<DateRangeScreen>(rt, "TEST-DTHANI");
  });
  const DJM::Rec western = company(), era = era_company();
  const struct {
    const DJM::Rec* company;
    const char* from;
    const char* to;
    std::int64_t taken;   // the start taken; 0: refused
  } cases[] = {
      {&western, "20240230", "20240430", 0}, {&western, "20241301", "20240430", 0},
      {&western, "20240229", "20240430", 20240229},        {&western, "5/10", "20240531", 20240510},
      {&western, "24/5/10", "5/31", 20240510},             {&western, "0000/10/01", "20241231", 0},
      {&western, "0/1/1", "20241231", 0},      {&western, "2023/2/28", "20240430", 0},
      {&era, "6/2/29", "6/4/30", 60229},                   {&era, "5/2/29", "6/4/30", 0},
      {&era, "2/10", "4/30", 60210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    publish_periods(*c.company);
    offer_range({c.company->get_int(DJM::JM_KYMD), c.company->get_int(DJM::JM_SYMD.at(20))});
    ASSERT_GE(h.open("TEST.DLL", "TEST-DTHANI"), 0);
    h.type("I-DATE-S", c.from);
    if (!c.taken) h.answer(form::box::IdOK);
    h.key("Tab");
    if (c.taken) {
      h.type("I-DATE-E", c.to);
      h.click("B-OK");
      EXPECT_FALSE(h.is_open("TEST-DTHANI"));
      EXPECT_EQ(offered_range().start, c.taken);
      continue;
    }
    EXPECT_EQ(h.last_box_text(), "対象範囲外です。入力し直してください。");
    EXPECT_TRUE(h.control("I-DATE-S").has_focus());
    EXPECT_EQ(h.shows("I-DATE-S"), c.from);
    // 設定 refuses it again, the range as it was.
    h.answer(form::box::IdOK);
    h.click("B-OK");
    EXPECT_EQ(h.last_box_text(), "対象範囲外です。入力し直してください。");
    EXPECT_TRUE(h.is_open("TEST-DTHANI"));
    EXPECT_EQ(offered_range().start, c.company->get_int(DJM::JM_KYMD));
    for (std::size_t i = 0; i < std::string_view(c.from).size(); ++i) h.key("Backspace");
    h.click("B-CANCEL");
    ASSERT_FALSE(h.is_open("TEST-DTHANI"));
  }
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

// A date of a range screen is completed into the company's fiscal years, a month and a day as the
// entry screens complete them, a two-digit year with the century of the company's dates; a year
// typed whole is kept as typed.  One that names no day is refused: never the open bound, nor
// another century's year in its place.  A day of a year none of the company's
// dates has keeps its century (a two-digit year the one nearest the fiscal start's), outside the
// company's years, for the screen's range to take.
TEST(EntryDates, ARangeDateIsADayOfTheCompanysYears) {
  const FiscalDates year = fiscal_dates(company());   // 2024, periods 15-20 in 2025
  FiscalDates april = year;                           // a year from April
  april.start = 20240401;
  const DateRule rule = date_rule(company());
  const struct {
    std::int64_t typed;
    int parts;
    const FiscalDates* dates;
    std::int64_t date;   // 0: names no day there
  } cases[] = {
      {510, 2, &year, 20240510},        {1001, 2, &year, 20241001},       // "5/10", "10/1"
      {229, 2, &year, 20240229},        {110, 2, &april, 20250110},       // before April: the year after
      {401, 2, &april, 20240401},       {331, 2, &april, 20250331},
      {240510, 3, &year, 20240510},     {250115, 3, &year, 20250115},     // a period date's year
      {20250115, 3, &year, 20250115},   {241299, 3, &year, 20241299},     // the closing-adjustment date
      {240510, 0, &year, 20240510},                                        // the program's, by its digits
      {1301, 2, &year, 0},              {230, 2, &year, 0},               // "13/1", "2/30"
      {0, 2, &year, 0},                 {5, 1, &year, 0},                 // "0/0", a day alone
      {230229, 3, &year, 0},            {250229, 3, &year, 0},            // 2023 and 2025 are common years
      {10431, 3, &year, 0},             {20230229, 3, &year, 0},          // "1/4/31"
      {18671231, 3, &year, 0},          {20231299, 3, &year, 0},          // before the first era; day 99 of no closing
  };
  for (const auto& c : cases) {
    const CenturyDate d = century_date(c.typed, c.parts, *c.dates, rule);
    EXPECT_EQ(d.names_a_day, c.date != 0) << c.typed << " " << c.parts;
    if (c.date != 0) {
      EXPECT_EQ(d.date, c.date) << c.typed << " " << c.parts;
      EXPECT_TRUE(in_company_years(d.date, *c.dates)) << c.typed << " " << c.parts;
    }
  }
  const struct {
    std::int64_t typed;
    std::int64_t date;
  } outside[] = {
      {231205, 20231205}, {10430, 20010430},       // "23/12/05", "1/4/30": the century of 2024
      {991231, 19991231}, {700101, 20700101},      // the nearer of two centuries
      {501, 20000501}, {101, 20000101},            // "00/05/01", "0/1/1": the year 00 as any other
      {20231205, 20231205}, {19240510, 19240510}, {21240510, 21240510},   // a year typed whole as typed
  };
  for (const auto& c : outside) {
    const CenturyDate d = century_date(c.typed, 3, year, rule);
    EXPECT_TRUE(d.names_a_day) << c.typed;
    EXPECT_EQ(d.date, c.date) << c.typed;
    EXPECT_FALSE(in_company_years(d.date, year)) << c.typed;
  }
  // An era-year company's years have no century: a year outside them is the era year typed.
  const FiscalDates era = fiscal_dates(era_company());
  const CenturyDate five = century_date(51205, 3, era, date_rule(era_company()));
  EXPECT_EQ(five.date, 51205);
  EXPECT_TRUE(five.names_a_day);
  EXPECT_FALSE(in_company_years(five.date, era));
  const CenturyDate none = century_date(0, 0, year, rule);   // nothing typed: not refused here
  EXPECT_TRUE(none.names_a_day);
  EXPECT_EQ(none.date, 0);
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
