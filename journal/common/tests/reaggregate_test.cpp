// The re-aggregation engine on the company fixture: which postings go and why, the totals it
// books, the clearing and roll-up of the accounts, and the companies it refuses before writing.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "journal/common/books_check.h"
#include "journal/common/reaggregate.h"
#include "journal/common/slips.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::journal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

struct Files {
  common::FileIds ids;
  files::KeyedFile km{DKM::decl()}, mt{DMT::decl()}, fs{DFS::decl()};
  Files() {
    EXPECT_EQ(km.open(ids.fget_prc("DKM "), files::OpenMode::IO), files::status::kOk);
    EXPECT_EQ(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO), files::status::kOk);
    EXPECT_EQ(fs.open(ids.fget_prc("DFS "), files::OpenMode::IO), files::status::kOk);
  }
  ~Files() {
    for (files::KeyedFile* f : {&km, &mt, &fs}) files::ignore(f->close(), "the test reads the files afterwards");
  }
  Reaggregation run(const DJM::Rec& jm) {
    std::vector<DKM::Rec> accounts;
    std::vector<PostingFacts> postings;
    EXPECT_EQ(read_accounts(km, accounts), files::status::kOk);
    EXPECT_EQ(read_postings(mt, postings), files::status::kOk);
    Reaggregation r = plan_reaggregation(accounts, postings, jm);
    if (r.failure == Reaggregation::None) {
      EXPECT_TRUE(apply_reaggregation(r, km, mt, &fs).ok());
    }
    return r;
  }
};

std::string key_of(const DMT::Rec& p) { return std::string(p.data() + 14, 9); }

std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings()) out.push_back(key_of(p));
  return out;
}

TEST(Reaggregate, InvalidPostingsGoWithPartnersAndNotesTheRestIsBooked) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  fixture::put_sub_accounts(734, {{1, "電話"}, {2, "郵便"}});
  using fixture::posting;
  const std::int64_t cash = 100000, sales = 501000, phone = 734001, main734 = 734000;
  struct Case {
    const char* what;
    std::vector<DMT::Rec> postings;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"a whole pair", {posting(0, 1, 0, 0, cash, sales, 1000, 20240415), posting(1, 1, 0, 0, sales, cash, 1000, 20240415)}, true},
      {"a pair with its tax pair",
       {posting(0, 2, 0, 0, phone, cash, 500, 20240520), posting(1, 2, 0, 0, cash, phone, 500, 20240520),
        posting(0, 2, 0, 1, 127000, cash, 50, 20240520), posting(1, 2, 0, 1, cash, 127000, 50, 20240520)},
       true},
      {"a debit without its credit", {posting(0, 3, 0, 0, cash, sales, 70, 20240601)}, false},
      {"a credit without its debit", {posting(1, 4, 0, 0, sales, cash, 80, 20240601)}, false},
      {"a tax pair whose main pair is gone",
       {posting(0, 5, 0, 1, 127000, cash, 9, 20240601), posting(1, 5, 0, 1, cash, 127000, 9, 20240601)}, false},
      {"a main account with sub-accounts",
       {posting(0, 6, 0, 0, main734, cash, 60, 20240601), posting(1, 6, 0, 0, cash, main734, 60, 20240601)}, false},
      {"an account that does not exist",
       {posting(0, 7, 0, 0, 999999, cash, 70, 20240601), posting(1, 7, 0, 0, cash, 999999, 70, 20240601)}, false},
      {"a day before the year", {posting(0, 8, 0, 0, cash, sales, 80, 20231231), posting(1, 8, 0, 0, sales, cash, 80, 20231231)}, false},
      {"a day after period 20", {posting(0, 9, 0, 0, cash, sales, 90, 20250701), posting(1, 9, 0, 0, sales, cash, 90, 20250701)}, false},
      // Valid on its debit side, dated after period 20 on its credit side: nothing of it is booked.
      {"a pair valid on one side only",
       {posting(0, 10, 0, 0, cash, sales, 11, 20240601), posting(1, 10, 0, 0, sales, cash, 11, 20250701)}, false},
      {"the last days: JM-KYMD and JM-SYMD(20)",
       {posting(0, 11, 0, 0, cash, sales, 12, 20240101), posting(1, 11, 0, 0, sales, cash, 12, 20250630)}, true},
      // Lines next to each other in one slip: only the line without its main pair loses its tax pair.
      {"a slip's first line whole with its tax pair",
       {posting(0, 12, 0, 0, phone, cash, 300, 20240710), posting(1, 12, 0, 0, cash, phone, 300, 20240710),
        posting(0, 12, 0, 1, 127000, cash, 30, 20240710), posting(1, 12, 0, 1, cash, 127000, 30, 20240710)},
       true},
      {"the same slip's second line: a tax pair alone",
       {posting(0, 12, 1, 1, 127000, cash, 7, 20240710), posting(1, 12, 1, 1, cash, 127000, 7, 20240710)}, false},
      {"the same slip's third line whole",
       {posting(0, 12, 2, 0, cash, sales, 40, 20240710), posting(1, 12, 2, 0, sales, cash, 40, 20240710)}, true},
      // A side digit other than 0 and 1: deleted by its own key, never another posting in its place.
      {"a posting of side 2 without its partner", {posting(2, 14, 0, 0, cash, sales, 5, 20240601)}, false},
  };
  std::vector<DMT::Rec> all;
  std::vector<std::string> kept;
  for (const Case& c : cases)
    for (const DMT::Rec& p : c.postings) {
      all.push_back(p);
      if (c.stays) kept.push_back(key_of(p));
    }
  fixture::put_postings(all);
  {
    files::KeyedFile fs(DFS::decl());
    common::FileIds ids;
    ASSERT_EQ(fs.open(ids.fget_prc("DFS "), files::OpenMode::IO), files::status::kOk);
    for (int slip : {1, 3, 10}) ASSERT_EQ(write_fusen(fs, slip, sj("メモ")), files::status::kOk);
    files::ignore(fs.close(), "read back below");
  }

  Reaggregation r;
  {
    Files f;
    r = f.run(jm);
  }
  EXPECT_THAT(keys(), UnorderedElementsAreArray(kept));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(r.deleted_unpaired, 3);
  EXPECT_EQ(r.deleted_tax, 4);          // both sides of slip 5's tax line and of slip 12's second
  EXPECT_EQ(r.deleted_invalid, 5);      // one for each pair, whichever side was found wanting
  EXPECT_EQ(r.seen_tax, 8);
  EXPECT_EQ(r.valid, 14);
  EXPECT_TRUE(fixture::sticky_note(1));
  EXPECT_FALSE(fixture::sticky_note(3));
  EXPECT_FALSE(fixture::sticky_note(10));
  // A sub-account's posting counts for its main account too.
  EXPECT_EQ(fixture::account(734, 1)->get(DKM::KM_TTKR.at(5)), 500);
  EXPECT_EQ(fixture::account(734, 0)->get(DKM::KM_TTKR.at(5)), 500);
  // A second run finds nothing more to do.
  Files f;
  const Reaggregation again = f.run(jm);
  EXPECT_EQ(again.deleted(), 0);
  EXPECT_EQ(again.valid, 14);
}

// The closing journal of many sides against many once stored a side's posting and 999's posting
// of one pair on two lines (the k-th side on lines 2k-1 and 2k): with more sides of one kind than
// of the other, the last pairs' postings have no partner under their key.  The recovery keeps
// them as the pairs they are; a posting without a counter posting in its slip still goes.
TEST(Reaggregate, PairsOnTwoLinesOfOneSlipStay) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  using fixture::posting;
  constexpr std::int64_t day = 20241299, sundry = 999000, expense = 737000, owner = 412000;
  // Slip 20, two debit sides against three credit sides; slip 21, three against two.
  const std::vector<DMT::Rec> older = {
      posting(0, 20, 1, 0, expense, sundry, 150000, day), posting(1, 20, 2, 0, sundry, expense, 150000, day),
      posting(0, 20, 3, 0, owner, sundry, 20000, day),    posting(1, 20, 4, 0, sundry, owner, 20000, day),
      posting(1, 20, 1, 0, 203000, sundry, 80000, day),   posting(0, 20, 2, 0, sundry, 203000, 80000, day),
      posting(1, 20, 3, 0, 204000, sundry, 30000, day),   posting(0, 20, 4, 0, sundry, 204000, 30000, day),
      posting(1, 20, 5, 0, 205000, sundry, 60000, day),   posting(0, 20, 6, 0, sundry, 205000, 60000, day),
      posting(0, 21, 1, 0, expense, sundry, 5000, day),   posting(1, 21, 2, 0, sundry, expense, 5000, day),
      posting(0, 21, 3, 0, owner, sundry, 2000, day),     posting(1, 21, 4, 0, sundry, owner, 2000, day),
      posting(0, 21, 5, 0, 734000, sundry, 1000, day),    posting(1, 21, 6, 0, sundry, 734000, 1000, day),
      posting(1, 21, 1, 0, 203000, sundry, 4000, day),    posting(0, 21, 2, 0, sundry, 203000, 4000, day),
      posting(1, 21, 3, 0, 205000, sundry, 4000, day),    posting(0, 21, 4, 0, sundry, 205000, 4000, day),
  };
  struct Case {
    const char* what;
    std::vector<DMT::Rec> postings;
  };
  const std::vector<Case> gone = {
      {"a posting whose counter posting is in no line of its slip", {posting(1, 22, 5, 0, 205000, sundry, 700, day)}},
      {"two postings of a slip that are not one pair: amounts differ",
       {posting(1, 23, 5, 0, 205000, sundry, 800, day), posting(0, 23, 6, 0, sundry, 205000, 801, day)}},
      {"... or the accounts are not the other way round",
       {posting(1, 24, 5, 0, 205000, sundry, 900, day), posting(0, 24, 6, 0, sundry, 204000, 900, day)}},
      {"... or the sub-lines differ",
       {posting(1, 25, 5, 0, 205000, sundry, 950, day), posting(0, 25, 6, 1, sundry, 205000, 950, day)}},
  };
  std::vector<DMT::Rec> all = older;
  std::size_t deleted = 0;
  for (const Case& c : gone) {
    all.insert(all.end(), c.postings.begin(), c.postings.end());
    deleted += c.postings.size();
  }
  fixture::put_postings(all);
  std::vector<std::string> kept;
  for (const DMT::Rec& p : older) kept.push_back(key_of(p));

  Reaggregation r;
  {
    Files f;
    r = f.run(jm);
  }
  EXPECT_THAT(keys(), UnorderedElementsAreArray(kept));
  // Every posting of the older slips is paired by what it says: those under one key whose two
  // postings disagree are taken apart first.
  EXPECT_EQ(r.paired_within_slip, static_cast<std::int64_t>(older.size()));
  EXPECT_EQ(r.deleted(), static_cast<std::int64_t>(deleted));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::account(205, 0)->get(DKM::KM_TTKS.at(14)), 64000);
  EXPECT_EQ(fixture::account(734, 0)->get(DKM::KM_TTKR.at(14)), 1000);
  const auto sundry_account = fixture::account(999, 0);
  EXPECT_EQ(sundry_account->get(DKM::KM_TTKR.at(14)), sundry_account->get(DKM::KM_TTKS.at(14)));
  // A second run keeps them again and deletes nothing.
  Files f;
  const Reaggregation again = f.run(jm);
  EXPECT_EQ(again.deleted(), 0);
  EXPECT_EQ(again.paired_within_slip, static_cast<std::int64_t>(older.size()));
}

TEST(Reaggregate, ClearingRollsUpOpeningBalancesAndKeepsTheEarlierYears) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  DKM::Rec main = *fixture::account(101, 0);
  main.set(DKM::KM_KSZR, 9999);
  main.set(DKM::KM_ZSKR.at(1), 4321);
  main.set(DKM::KM_TTKR.at(3), 777);     // a total no posting carries
  fixture::put_account(main);
  fixture::put_sub_accounts(101, {{1, "甲"}, {2, "乙"}});
  DKM::Rec s1 = *fixture::account(101, 1), s2 = *fixture::account(101, 2);
  s1.set(DKM::KM_KSZR, 1000);
  s1.set(DKM::KM_KSZS, 0);
  s2.set(DKM::KM_KSZR, 500);
  s2.set(DKM::KM_KSZS, 200);
  s2.set(DKM::KM_BUSW, 1);
  fixture::put_account(s1);
  fixture::put_account(s2);
  DKM::Rec dept = *fixture::account(501, 0);
  dept.set(DKM::KM_BUSW, 1);
  fixture::put_account(dept);
  DKM::Rec lone = *fixture::account(100, 0);
  lone.set(DKM::KM_HJKB, 1);              // marked as having sub-accounts, has none
  lone.set(DKM::KM_KSZR, 42);
  fixture::put_account(lone);
  {
    Files f;
    EXPECT_EQ(f.run(jm).failure, Reaggregation::None);
  }
  const DKM::Rec m = *fixture::account(101, 0);
  EXPECT_EQ(m.get(DKM::KM_KSZR), 1500);
  EXPECT_EQ(m.get(DKM::KM_KSZS), 200);
  EXPECT_EQ(m.get(DKM::KM_HJKB), 1);
  EXPECT_EQ(m.get(DKM::KM_ZSKR.at(1)), 4321);
  EXPECT_EQ(m.get(DKM::KM_TTKR.at(3)), 0);
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_KSZR), 500);
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_HJKB), 2);
  EXPECT_EQ(fixture::account(101, 2)->get(DKM::KM_BUSW), 0);     // below 501: off
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_BUSW), 1);     // from 501: kept
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_HJKB), 0);
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_KSZR), 42);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

TEST(Reaggregate, RefusedCompaniesChangeNothing) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  DKM::Rec stray = *fixture::account(100, 0);
  stray.set(DKM::KM_SYCD, 997);
  stray.set(DKM::KM_GBCD, 997);
  stray.set(DKM::KM_HJCD, 1);
  stray.set(DKM::KM_HJKB, 2);
  fixture::put_account(stray);
  stray.set(DKM::KM_SYCD, 998);
  stray.set(DKM::KM_GBCD, 998);
  fixture::put_account(stray);
  DKM::Rec sales = *fixture::account(501, 0);
  sales.set(DKM::KM_TTKS.at(4), 1);      // out of step: must stay so
  fixture::put_account(sales);
  // Postings to two of them (a sub-account without postings drops out of the roll-up only).
  fixture::put_postings({fixture::posting(0, 2, 0, 0, 997001, 501000, 300, 20240601), fixture::posting(1, 2, 0, 0, 501000, 997001, 300, 20240601),
                         fixture::posting(0, 3, 0, 0, 100000, 998001, 200, 20240601), fixture::posting(1, 3, 0, 0, 998001, 100000, 200, 20240601)});
  const auto before = fixture::accounts();
  Files f;
  const Reaggregation r = f.run(jm);
  EXPECT_EQ(r.failure, Reaggregation::SubWithoutMain);
  EXPECT_THAT(r.orphans, ElementsAre(997001, 998001));
  EXPECT_EQ(fixture::accounts().size(), before.size());
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(4)), 1);
  EXPECT_EQ(plan_reaggregation({}, {}, jm).failure, Reaggregation::NoAccounts);
}

// A field the plan decides by that does not decode, or a pair whose postings disagree, is damage:
// the plan refuses before it decides anything, rather than take whole postings for invalid or an
// amount for another.
TEST(Reaggregate, DamageRefusesThePlan) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  fixture::put_sub_accounts(101, {{1, "甲"}});
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000}});
  const std::vector<DKM::Rec> accounts = fixture::accounts();
  const std::vector<DMT::Rec> postings = fixture::postings();
  struct Case {
    const char* what;
    std::function<void(DJM::Rec&, std::vector<DKM::Rec>&, std::vector<DMT::Rec>&)> damage;
    Reaggregation::Failure failure;
    int entry;
  };
  auto at = [](auto& rec, const auto& field, std::string_view bytes) { std::memcpy(rec.data() + field.off, bytes.data(), bytes.size()); };
  const Case cases[] = {
      {"the last closing date's year garbled", [&](DJM::Rec& j, auto&, auto&) { at(j, DJM::JM_SYMD.at(20), "2\x8A"); },
       Reaggregation::PeriodTable, 20},
      {"a closing date a valid day out of the periods' order", [&](DJM::Rec& j, auto&, auto&) { j.set(DJM::JM_SYMD.at(20), 20240115); },
       Reaggregation::PeriodTable, 20},
      {"the first day garbled", [&](DJM::Rec& j, auto&, auto&) { at(j, DJM::JM_KYMD, "\xFF"); }, Reaggregation::PeriodTable, 0},
      {"a posting's amount not packed", [&](auto&, auto&, std::vector<DMT::Rec>& p) { at(p[1], DMT::MT_AMOUNT, "\xFF\xFF"); },
       Reaggregation::Unreadable, 0},
      {"a posting's account not digits", [&](auto&, auto&, std::vector<DMT::Rec>& p) { at(p[0], DMT::MT_KMCD, "\xA5"); },
       Reaggregation::Unreadable, 0},
      {"the two postings of a pair of two amounts", [&](auto&, auto&, std::vector<DMT::Rec>& p) { p[1].set(DMT::MT_AMOUNT, 10001); },
       Reaggregation::PairsDisagree, 0},
      {"a sub-account's opening balance not packed",
       [&](auto&, std::vector<DKM::Rec>& a, auto&) {
         for (DKM::Rec& r : a)
           if (r.get_int(DKM::KM_KMCD) == 101001) at(r, DKM::KM_KSZR, "\x12\xAB");
       },
       Reaggregation::OpeningUnreadable, 0},
      // A main account's opening balance is kept as it is (without sub-accounts): read as 0, the
      // books would open apart.
      {"a main account's opening balance not packed",
       [&](auto&, std::vector<DKM::Rec>& a, auto&) {
         for (DKM::Rec& r : a)
           if (r.get_int(DKM::KM_KMCD) == 100000) at(r, DKM::KM_KSZS, "\x12\xAB");
       },
       Reaggregation::OpeningUnreadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DJM::Rec j = jm;
    std::vector<DKM::Rec> a = accounts;
    std::vector<DMT::Rec> p = postings;
    c.damage(j, a, p);
    std::vector<PostingFacts> facts;
    for (const DMT::Rec& r : p) facts.push_back(facts_of(r));
    std::sort(facts.begin(), facts.end(), [](const PostingFacts& x, const PostingFacts& y) { return x.key < y.key; });
    const Reaggregation r = plan_reaggregation(a, facts, j);
    EXPECT_EQ(r.failure, c.failure);
    if (c.failure == Reaggregation::PeriodTable) {
      EXPECT_EQ(r.period_entry, c.entry);
    }
    EXPECT_TRUE(r.deletions.empty());
  }
}

// The pairs judgement alone (what a run that carries or saves the company asks) is the plan's own:
// a pair stored on two lines of its slip agrees, a pair of two amounts does not and is named by
// both its postings' keys, whatever else the journal holds.
TEST(Reaggregate, DisagreeingPairsAreThoseThePlanRefuses) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  using fixture::posting;
  constexpr std::int64_t day = 20241231;
  const std::vector<DMT::Rec> two_lines = {
      posting(0, 20, 1, 0, 737000, 999000, 150000, day), posting(1, 20, 2, 0, 999000, 737000, 150000, day),
      posting(1, 20, 1, 0, 203000, 999000, 150000, day), posting(0, 20, 2, 0, 999000, 203000, 150000, day)};
  const std::vector<DMT::Rec> two_amounts = {posting(0, 30, 1, 0, 101000, 501000, 1000, day),
                                             posting(1, 30, 1, 0, 501000, 101000, 1001, day)};
  std::vector<std::array<char, 9>> named;
  for (const DMT::Rec& p : two_amounts) named.push_back(facts_of(p).key);
  std::sort(named.begin(), named.end());
  std::vector<DMT::Rec> both = two_lines;
  both.insert(both.end(), two_amounts.begin(), two_amounts.end());
  struct Case {
    const char* what;
    std::vector<DMT::Rec> postings;
    std::vector<std::array<char, 9>> disagree;
  };
  const Case cases[] = {{"pairs on two lines of a slip", two_lines, {}}, {"a pair of two amounts", two_amounts, named}, {"both", both, named}};
  const std::vector<DKM::Rec> accounts = fixture::accounts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PostingFacts> facts;
    for (const DMT::Rec& p : c.postings) facts.push_back(facts_of(p));
    std::sort(facts.begin(), facts.end(), [](const PostingFacts& x, const PostingFacts& y) { return x.key < y.key; });
    EXPECT_EQ(disagreeing_pairs(facts), c.disagree);
    const Reaggregation plan = plan_reaggregation(accounts, facts, jm);
    EXPECT_EQ(plan.failure == Reaggregation::PairsDisagree, !c.disagree.empty());
    if (plan.failure == Reaggregation::PairsDisagree) {
      EXPECT_EQ(plan.damaged, c.disagree);
    }
  }
}

// The write of a plan reads every posting it rewrites or deletes first, and stops at the first
// that is not there, before anything is written: a flag that could not be brought up to date is
// a run not done, never "00".
TEST(Reaggregate, AFlagNotRewrittenIsAFailure) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company();
  DMT::Rec d = fixture::posting(0, 1, 0, 0, 100000, 501000, 500, 20250110), c = fixture::posting(1, 1, 0, 0, 501000, 100000, 500, 20250110);
  d.set(DMT::MT_YKFLG, 0);   // a date after the year's end: its flag is 1
  c.set(DMT::MT_YKFLG, 0);
  fixture::put_postings({d, c});
  Files f;
  std::vector<DKM::Rec> accounts;
  std::vector<PostingFacts> postings;
  ASSERT_EQ(read_accounts(f.km, accounts), files::status::kOk);
  ASSERT_EQ(read_postings(f.mt, postings), files::status::kOk);
  const Reaggregation r = plan_reaggregation(accounts, postings, jm);
  ASSERT_EQ(r.failure, Reaggregation::None);
  ASSERT_EQ(r.flags.size(), 2u);
  ASSERT_EQ(f.mt.remove(c), files::status::kOk);   // gone before the flags are written
  const ApplyResult applied = apply_reaggregation(r, f.km, f.mt, &f.fs);
  EXPECT_FALSE(applied.ok());
  EXPECT_EQ(applied.step, ApplyResult::Verify);
  EXPECT_EQ(applied.status, files::status::kDamaged);
  EXPECT_EQ(std::string(applied.failed_posting.data(), 9), std::string(c.data() + 14, 9));
  const files::Got<DMT::Rec> left = f.mt.get(d);
  ASSERT_TRUE(left.read());
  EXPECT_EQ(left->get_int(DMT::MT_YKFLG), 0);   // nothing written
}

// The opening balances' debits against their credits, over the accounts that book them.
TEST(BooksCheck, OpeningBalancesApartAreFound) {
  const DJM::Rec jm;
  auto account = [](int main, int sub, std::int64_t debit, std::int64_t credit) {
    DKM::Rec a = fixture::account_record(main, sub, main, "科目");
    a.set(DKM::KM_KSZR, debit);
    a.set(DKM::KM_KSZS, credit);
    return a;
  };
  struct Case {
    const char* what;
    std::vector<DKM::Rec> accounts;
    bool apart;
  };
  const Case cases[] = {
      {"balanced", {account(100, 0, 50000, 0), account(301, 0, 0, 50000)}, false},
      {"a main account's own stale figure beside its sub-accounts'",
       {account(102, 0, 9999, 0), account(102, 1, 30000, 0), account(102, 2, 20000, 0), account(301, 0, 0, 50000)}, false},
      {"the debit side's account gone", {account(301, 0, 0, 50000)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BooksCheck check(jm);
    for (const DKM::Rec& a : c.accounts) check.account(a);
    EXPECT_EQ(check.opening_finding().kind == BooksFinding::OpeningApart, c.apart);
  }
}

}  // namespace
}  // namespace hrb::journal
