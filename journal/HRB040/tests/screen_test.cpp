// The cash book screen on the company fixture: the accounts each book lists and takes, a deposit
// book on a sub-account, the refusal of an account the book does not keep, a deletion that fails
// part way (and one told of half way, which marks the company unsaved all the same), the company
// master rewritten after an entry as it stands, and the book put on a slip chosen in the journal
// search on the edges of the periods.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "book_screen.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/records/jrfind_common_area.h"
#include "journal/common/posting.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/damaged_page.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using ::testing::IsEmpty;

using cashbook_test::open_book;

// The date and the counter account of the grid's line `n`, each completed with RETURN.
void date_and_code(testing::Harness& h, int n, const char* date, const char* code) {
  h.click("TABLE2", 2 * n - 1, 1);
  h.type(date);
  h.key("Enter");
  h.type(code);
  h.key("Enter");
}

// A line typed into the grid's line `n`: date, counter account, amount in column `col`; RETURN
// twice on the amount (the tax is shown first, the second posts), once for a company exempt
// from tax.
void line(testing::Harness& h, int n, const char* date, const char* code, int col, const char* amount,
          bool taxed = true) {
  const int r = 2 * n - 1;
  date_and_code(h, n, date, code);
  h.key("Enter");
  h.click("TABLE2", r, col);
  h.type(amount);
  h.key("Enter");
  if (taxed) h.key("Enter");
  h.wait(300);
}

std::int64_t total(int main, int sub, int period, bool debit) {
  const auto a = fixture::account(main, sub);
  EXPECT_TRUE(a);
  return journal::stored_total(*a, period, debit).to_int();
}

TEST(DepositBook, ASubAccountsBookPostsOnItAndItsMainAccount) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_sub_accounts(102, {{1, "第一銀行"}, {2, "第二銀行"}});
  open_book(h, 1);
  EXPECT_EQ(h.shows("GSYCD"), "102");
  h.key("Enter");
  EXPECT_TRUE(h.control("TABLE4").visible());
  h.type("GHJCD", "2");
  h.key("Enter");
  // A deposit account keeps its payments column first.
  EXPECT_EQ(h.control("TABLE2").cell(0, 8, 4), "\x93\xfc\x8b\xe0");
  line(h, 1, "20240415", "501", 8, "5000");
  const std::vector<DMT::Rec> ps = fixture::postings();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].get_int(DMT::MT_KMCD), 102002);
  EXPECT_EQ(total(102, 2, 4, true), 5000);
  EXPECT_EQ(total(102, 0, 4, true), 5000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The sub-account list holds the account's sub-accounts only, from 001, whether the account was
// typed or chosen from the account list; a click on its first row takes the first sub-account.
// Before, the main account's own record stood first, as 000, and a click on it chose nothing.
TEST(DepositBook, TheSubAccountListHoldsTheSubAccountsOnly) {
  const struct {
    const char* how;
    std::function<void(testing::Harness&)> choose;
  } ways[] = {
      {"typed", [](testing::Harness& h) { h.key("Enter"); }},
      {"clicked", [](testing::Harness& h) {
         h.click("PUSHKM");   // ▼: the account list
         ASSERT_TRUE(h.click("TABLE3", 1, 1));
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    fixture::put_sub_accounts(102, {{1, "第一銀行"}, {2, "第二銀行"}});
    open_book(h, 1);
    w.choose(h);
    const form::Control& subs = h.control("TABLE4");
    ASSERT_TRUE(subs.visible());
    ASSERT_EQ(subs.rows(), 2);
    EXPECT_EQ(h.cell("TABLE4", 1, 1), "001");
    EXPECT_EQ(h.cell("TABLE4", 1, 2), "第一銀行");
    EXPECT_EQ(h.cell("TABLE4", 2, 1), "002");
    h.click("TABLE4", 1, 1);
    EXPECT_FALSE(subs.visible());
    EXPECT_EQ(h.shows("GKMNM"), "第一銀行");
    line(h, 1, "20240415", "501", 8, "5000", false);
    ASSERT_EQ(fixture::postings().size(), 2u);
    EXPECT_EQ(fixture::postings()[0].get_int(DMT::MT_KMCD), 102001);
  }
}

TEST(CashBook, RefusesAnAccountOtherThanCash) {
  testing::Harness h;
  fixture::make_company({});
  open_book(h, 0);
  h.type("GSYCD", "103");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "現金以外の科目は、指定出来ません！");
  EXPECT_TRUE(h.control("GSYCD").enabled());
}

// Each book lists the accounts of its own range, in code order, opens on the first of them, and
// takes no account beyond its range's edges: the cash book 100 and 101, the deposit book 102 to
// 107 (opened on 102, not blank).
TEST(CashBook, EachBookListsAndTakesOnlyTheAccountsOfItsRange) {
  const struct {
    int kind;
    std::vector<int> listed;
    std::vector<int> refused;
    const char* told;
  } books[] = {
      {0, {100, 101}, {102}, "現金以外の科目は、指定出来ません！"},
      {1, {102, 103, 104, 105, 106, 107}, {101, 108}, "預金以外の科目は、指定出来ません！"},
  };
  for (const auto& b : books) {
    SCOPED_TRACE(b.kind);
    testing::Harness h;
    fixture::make_company({});
    open_book(h, b.kind);
    const form::Control& list = h.control("TABLE3");
    ASSERT_EQ(list.rows(), static_cast<int>(b.listed.size()));
    for (std::size_t i = 0; i < b.listed.size(); ++i)
      EXPECT_EQ(list.cell_value(static_cast<int>(i) + 1, 1), fixture::account(b.listed[i], 0)->get(DKM::KM_GBCD)) << i;
    EXPECT_EQ(h.shows("GSYCD"), std::to_string(b.listed.front()));
    EXPECT_TRUE(h.control("GSYCD").has_focus());
    for (int main : b.refused) {
      h.type("GSYCD", std::to_string(fixture::account(main, 0)->get_int(DKM::KM_GBCD)));
      h.answer(form::box::IdOK);
      h.key("Enter");
      EXPECT_EQ(h.last_box_text(), b.told) << main;
      EXPECT_TRUE(h.control("GSYCD").enabled()) << main;
    }
    // The last account of the list is the book's.
    h.type("GSYCD", std::to_string(fixture::account(b.listed.back(), 0)->get_int(DKM::KM_GBCD)));
    h.key("Enter");
    EXPECT_FALSE(h.control("GSYCD").enabled());
  }
}

// A deletion whose second posting cannot be deleted: the entry is written back whole, the
// totals are as they were, and the message names the side.
TEST(CashBook, AFailedDeletionLeavesJournalAndTotals) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240410, 100000, 501000, 3000}, {2, 20240411, 734000, 100000, 500},
                 {3, 20240412, 100000, 501000, 700}});
  const std::vector<DMT::Rec> before = fixture::postings();
  const std::vector<DKM::Rec> accounts = fixture::accounts();
  open_book(h, 0);
  h.key("Enter");
  h.key("F3");
  common::FileIds ids;
  files::inject_fault(ids.path("DMT "), files::Op::Delete, 2, "30");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.click("PUSHLINE(2)");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "（貸方）仕訳データ削除エラー！（元帳データ） ｺｰﾄﾞ=30");
  EXPECT_EQ(fixture::postings(), before);
  EXPECT_EQ(fixture::accounts(), accounts);
  EXPECT_EQ(h.control("TABLE2").cell_value(3, 9).to_int(), 2500);
}

// On a fresh company, the cash book's receipt of 5,000 from 売上 with its tax line, posted, and its
// sticky note "領収書あり" stored from the note screen.
void posted_with_note(testing::Harness& h) {
  fixture::make_company({});
  open_book(h, 0);
  h.key("Enter");
  line(h, 1, "20240415", "501", 7, "5000");
  h.click("MEMOP(1)");
  h.type("E-MEMO", "領収書あり");
  h.click("B-OK");
}

// A posted line's note opened on the note screen while another writer stores another note for the
// slip, the line with a note of its own or with none yet: the book's note does not go over it, the
// box says so (いいえ keeps the book as it was), and the other note stands.  Before, the note the
// note screen was given replaced whatever the slip's note had become meanwhile (a line without a
// note compared nothing at all).
TEST(CashBook, ANoteChangedSinceTheNoteScreenOpenedIsNotStoredOverIt) {
  for (const bool with_note : {true, false}) {
    SCOPED_TRACE(with_note ? "a line with its note" : "a line without one");
    testing::Harness h;
    if (with_note) {
      posted_with_note(h);
      ASSERT_EQ(fixture::sticky_note(1), "領収書あり");
    } else {
      fixture::make_company({});
      open_book(h, 0);
      h.key("Enter");
      line(h, 1, "20240415", "501", 7, "5000");
      ASSERT_EQ(fixture::sticky_note(1), std::nullopt);
    }
    h.click("MEMOP(1)");
    ASSERT_TRUE(h.is_open("PINNOTE"));
    fixture::put_sticky_note(1, "別の付箋");
    h.type("E-MEMO", "書き直し");
    h.answer(form::box::IdNo);
    h.click("B-OK");
    EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
    EXPECT_EQ(fixture::sticky_note(1), "別の付箋");
    EXPECT_TRUE(h.is_open("HRB040"));
  }
}

// A posted line with its tax line and a sticky note, one of whose records cannot be read (an I/O
// error) as it is deleted, changed or its note opened: told by the file that failed, nothing
// changed, the note not opened; the same again with nothing failing goes through.  Before, a
// tax posting that could not be read was taken for none and the deletion left it behind without
// its entry, and a note that could not be read opened blank, and stored so replaced the note.
TEST(CashBook, ARecordOfAPostedLineThatCannotBeReadChangesNothing) {
  struct Case {
    const char* what;
    const char* id;
    int nth;                                      // the read of the file that fails
    std::function<void(testing::Harness&)> act;   // up to the key that reads
    std::function<void(testing::Harness&)> go;    // that key
    const char* told;
    bool asks = false;                            // the key asks first (answered Yes)
  };
  const Case cases[] = {
      {"deletion", "DMT ", 2, [](testing::Harness& h) { h.key("F3"); },
       [](testing::Harness& h) { h.click("PUSHLINE(1)"); }, "元帳データ読込エラー。 ｺｰﾄﾞ=95", true},
      {"change", "DMT ", 2,
       [](testing::Harness& h) {
         h.click("TABLE2", 1, 1);
         h.type("20240412");
         for (int k = 0; k < 3; ++k) h.key("Enter");   // the date, the account, the description
         h.type("4000");
         h.key("Enter");                               // the tax shown under the amount
       },
       [](testing::Harness& h) {
         h.key("Enter");
         h.wait(300);
       },
       "元帳データ読込エラー。 ｺｰﾄﾞ=95"},
      {"note", "DFS ", 1, [](testing::Harness&) {}, [](testing::Harness& h) { h.click("MEMOP(1)"); },
       "付箋データ読込エラー。 ｺｰﾄﾞ=95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    posted_with_note(h);
    const std::vector<DMT::Rec> before = fixture::postings();
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(fixture::sticky_note(1), "領収書あり");
    const std::vector<DKM::Rec> accounts = fixture::accounts();
    c.act(h);
    files::inject_fault(fixture::path_of(c.id), files::Op::Read, c.nth, "95");
    if (c.asks) h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    c.go(h);
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open("PINNOTE"));
    EXPECT_EQ(fixture::postings(), before);
    EXPECT_EQ(fixture::accounts(), accounts);
    EXPECT_EQ(fixture::sticky_note(1), "領収書あり");
    // Again (the changed line's tax shown again first): it goes through.
    for (int n = 0; n < 2 && !h.is_open("PINNOTE") && fixture::postings() == before; ++n) {
      if (c.asks) h.answer(form::box::IdYes);
      c.go(h);
    }
    EXPECT_TRUE(h.is_open("PINNOTE") || fixture::postings() != before);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// An entry that has lost its credit posting (written so by something else) is deleted as far as
// it is there, and the missing side is told.
TEST(CashBook, AnEntryWithoutItsCreditSideIsDeletedAndTold) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240410, 100000, 501000, 3000}});
  {
    files::KeyedFile mt(DMT::decl());
    ASSERT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::IO), files::status::kOk);
    DMT::Rec credit = fixture::postings()[1];
    ASSERT_EQ(credit.get_int(DMT::MT_KIND), 1);
    ASSERT_EQ(mt.remove(credit), files::status::kOk);
    ASSERT_EQ(mt.close(), files::status::kOk);
  }
  open_book(h, 0);
  h.key("Enter");
  h.key("F3");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.click("PUSHLINE(1)");
  EXPECT_EQ(h.last_box_text(), "（貸方）仕訳データ読込みエラー！");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  // The company (saved) reads unsaved: the box half way committed the deletion with the mark,
  // and the company master rewritten after it keeps the mark.
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::list_entry()->get_int(SLS::LS_HZKB), 0);
}

// The hidden line keys: in delete mode Shift+F2 deletes book line 2 as its line button does; after
// it (the book's end shown again, every line's keys on), only the lines that still show an entry
// can be chosen, and the note buttons stay as they were (before, every one was switched off).
TEST(CashBook, ShiftFunctionKeysAreTheLineKeys) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240410, 100000, 501000, 3000}, {2, 20240411, 734000, 100000, 500},
                 {3, 20240412, 100000, 501000, 700}});
  open_book(h, 0);
  h.key("Enter");
  h.key("F3");
  h.answer(form::box::IdYes);
  h.key("Shift+F2");
  std::vector<std::int64_t> slips;
  for (const DMT::Rec& p : fixture::postings()) slips.push_back(p.get_int(DMT::MT_SWNO));
  EXPECT_THAT(slips, ::testing::Not(::testing::Contains(2)));
  EXPECT_THAT(slips, ::testing::Contains(3));
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(h.control("PUSHLINE(" + std::to_string(n) + ")").enabled(), n <= 2);
    EXPECT_EQ(h.control("PF13(" + std::to_string(n) + ")").enabled(), n <= 2);
    EXPECT_TRUE(h.control("MEMOP(" + std::to_string(n) + ")").enabled());
  }
}

// A new line whose credit posting, tax posting, or the totals of either account, cannot be
// written: nothing of it stays, and the message names what failed (the book account always as
// the cash account; a tax posting by the side of its main posting, then its own).
TEST(CashBook, ANewLineThatFailsPartWayLeavesNothing) {
  struct Case {
    const char* file;
    files::Op op;
    int nth;
    const char* message;
    bool taxed = false;  // a receipt of 5,000 with 500 of tax added
  };
  const Case cases[] = {{"DMT ", files::Op::Write, 2, "（貸方）仕訳データ書き込みエラー！（元帳データ）"},
                        {"DKM ", files::Op::Rewrite, 1, "現金科目（内部ｺｰﾄﾞ[100]のレコードが更新出来ません！（科目マスタ）"},
                        {"DKM ", files::Op::Rewrite, 2, "科目（外部ｺｰﾄﾞ[501]のレコードが更新出来ません！（科目マスタ）"},
                        {"DMT ", files::Op::Write, 3, "（貸方／借方）消費税仕訳データ書き込みエラー！（元帳データ）", true},
                        {"DMT ", files::Op::Write, 4, "（貸方／貸方）消費税仕訳データ書き込みエラー！（元帳データ）", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing::Harness h;
    fixture::make_company(c.taxed ? fixture::CompanyOptions{} : fixture::CompanyOptions{.taxation = 1, .entry = 0});
    const std::vector<DKM::Rec> accounts = fixture::accounts();
    open_book(h, 0);
    h.key("Enter");
    common::FileIds ids;
    files::inject_fault(ids.path(c.file), c.op, c.nth, "30");
    h.answer(form::box::IdOK);
    line(h, 1, "20240415", "501", 7, "5000", c.taxed);
    files::clear_faults();
    // The side's words with the code of the call that failed.
    EXPECT_EQ(h.last_box_text(), std::string(c.message) + " ｺｰﾄﾞ=30");
    EXPECT_THAT(fixture::postings(), IsEmpty());
    EXPECT_EQ(fixture::accounts(), accounts);
  }
}

// A line's note goes when its entry is deleted and when its text is blanked in the note dialog:
// the record is removed, not left behind.  A later entry under the same slip number (the number
// of the last slip, free again after its deletion) then opens its note dialog blank.  Kept as the
// note's own record, the text would be shown by that later entry as its note.
TEST(CashBook, ALinesNoteGoesWithItsEntryAndWithABlankedText) {
  const struct {
    const char* what;
    std::function<void(testing::Harness&)> act;
  } cases[] = {
      {"the entry deleted",
       [](testing::Harness& h) {
         h.key("F3");
         h.answer(form::box::IdYes);   // 指定行を削除しますか？
         h.click("PUSHLINE(1)");
         h.key("F3");
       }},
      {"the text blanked",
       [](testing::Harness& h) {
         h.click("MEMOP(1)");
         ASSERT_EQ(h.shows("E-MEMO"), "領収書あり");
         h.type("E-MEMO", "　");
         h.click("B-OK");
         for (const DMT::Rec& p : fixture::postings()) EXPECT_EQ(p.get_int(DMT::MT_FSFLG), 0);
         // The entry deleted afterwards: its number is free for the next.
         h.key("F3");
         h.answer(form::box::IdYes);
         h.click("PUSHLINE(1)");
         h.key("F3");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    open_book(h, 0);
    h.key("Enter");
    line(h, 1, "20240415", "501", 7, "5000", false);
    h.click("MEMOP(1)");
    h.type("E-MEMO", "領収書あり");
    h.click("B-OK");
    ASSERT_EQ(fixture::sticky_note(1), "領収書あり");
    c.act(h);
    EXPECT_EQ(fixture::sticky_note(1), std::nullopt);
    ASSERT_THAT(fixture::postings(), IsEmpty());
    line(h, 1, "20240416", "501", 7, "3000", false);
    ASSERT_EQ(fixture::postings().size(), 2u);
    ASSERT_EQ(fixture::postings()[0].get_int(DMT::MT_SWNO), 1);
    h.click("MEMOP(1)");
    ASSERT_TRUE(h.is_open("PINNOTE"));
    EXPECT_EQ(h.shows("E-MEMO"), "");
  }
}

// A note record left under a posted line's slip number while its postings say no note is on (a
// record another entry left) is not that line's note: its dialog opens blank.
TEST(CashBook, ANoteIsShownOnlyWhileThePostingsSayItIsOn) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240410, 100000, 501000, 3000}});
  fixture::put_sticky_note(1, "前の仕訳の付箋");
  open_book(h, 0);
  h.key("Enter");
  h.click("MEMOP(1)");
  ASSERT_TRUE(h.is_open("PINNOTE"));
  EXPECT_EQ(h.shows("E-MEMO"), "");
}

// Once slip 99999 is in use a new line cannot be numbered: refused with the box, nothing posted,
// the line kept as typed.  (Slip 0 is no slip: it would have been stored as 00000.)
TEST(CashBook, SlipNumbersUsedUpRefuseANewLine) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_postings({fixture::posting(0, 99999, 0, 0, 100000, 501000, 1, 20240301),
                         fixture::posting(1, 99999, 0, 0, 501000, 100000, 1, 20240301)});
  open_book(h, 0);
  h.key("Enter");
  h.answer(form::box::IdOK);
  line(h, 2, "20240415", "501", 7, "5000", false);
  EXPECT_EQ(h.last_box_text(), "仕訳番号が99999に達したため、新しい仕訳は入力出来ません。");
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(h.control("TABLE2").cell_value(3, 7).to_int(), 5000);
}

// A taxed line deleted from the book's first page: the lines below it move up losing its amount
// and its tax on the book, so that each shows the balance the journal gives.  (Deleted, a
// tax-added receipt had left its tax in the balances below it.)
TEST(CashBook, ADeletedLineTakesItsTaxOutOfTheBalancesBelow) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  // Slip 1: a receipt of 10,000 with its tax line of 1,000 on the book; then ten receipts of 100.
  std::vector<DMT::Rec> journal = {fixture::posting(0, 1, 0, 0, 100000, 501000, 10000, 20240401),
                                   fixture::posting(1, 1, 0, 0, 501000, 100000, 10000, 20240401),
                                   fixture::posting(0, 1, 0, 2, 100000, 311000, 1000, 20240401),
                                   fixture::posting(1, 1, 0, 2, 311000, 100000, 1000, 20240401)};
  for (int i = 0; i < 10; ++i) {
    journal.push_back(fixture::posting(0, 2 + i, 0, 0, 100000, 501000, 100, 20240402 + i));
    journal.push_back(fixture::posting(1, 2 + i, 0, 0, 501000, 100000, 100, 20240402 + i));
  }
  fixture::put_postings(journal);
  fixture::book_totals();
  open_book(h, 0);
  h.key("Enter");
  h.click("PUSH43");   // 先頭行
  ASSERT_EQ(cashbook_test::page(h)[1].balance, 11100);
  h.key("F3");
  h.answer(form::box::IdYes);
  h.click("PUSHLINE(1)");
  const std::vector<cashbook_test::Shown> book = cashbook_test::book_of_postings(100000);
  ASSERT_EQ(book.size(), 10u);
  EXPECT_EQ(cashbook_test::page(h), std::vector<cashbook_test::Shown>(book.begin(), book.begin() + 8));
  EXPECT_EQ(cashbook_test::page(h)[0].balance, 100);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A note whose mark cannot be set on the slip's tax posting says so, as a tax posting.
TEST(CashBook, ANoteThatCannotMarkTheTaxPostingSaysSo) {
  testing::Harness h;
  fixture::make_company({});
  open_book(h, 0);
  h.key("Enter");
  line(h, 1, "20240415", "501", 7, "5000");
  ASSERT_EQ(fixture::postings().size(), 4u);
  h.click("MEMOP(1)");
  ASSERT_TRUE(h.is_open("PINNOTE"));
  h.type("E-MEMO", "領収書あり");
  common::FileIds ids;
  // The debit side's postings in key order: the main posting, then its tax posting.
  files::inject_fault(ids.path("DMT "), files::Op::Rewrite, 2, "30");
  h.answer(form::box::IdOK);
  h.click("B-OK");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "（借方）消費税仕訳データ修正エラー！");
}

// Slips dated on a closing date, on the year's last day and on the closing-adjustment date come
// up on line 1 with the balance the totals give.
TEST(CashBook, ASlipFromTheJournalSearchComesUpOnLineOne) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  const std::int64_t dates[] = {20240115, 20240131, 20240201, 20241230, 20241231, 20241299, 20250105};
  std::vector<fixture::Entry> entries;
  for (int i = 0; i < 7; ++i) entries.push_back({i + 1, dates[i], 100000, 501000, 1000});
  // Lines in between and after, so that the slips are off the page shown from the end.
  for (int i = 0; i < 10; ++i) entries.push_back({8 + i, 20240601, 100000, 501000, 1000});
  for (int i = 0; i < 10; ++i) entries.push_back({18 + i, 20250110 + i, 100000, 501000, 1000});
  fixture::post(entries);
  // The balance after a slip: every line is a receipt of 1,000, one a date but in June.
  const auto balance_after = [&](std::int64_t date) {
    long long n = 0;
    for (const fixture::Entry& e : entries) n += e.date <= date ? 1 : 0;
    return 1000 * n;
  };
  open_book(h, 0);
  h.key("Enter");
  for (int slip : {2, 5, 6, 7}) {
    SCOPED_TRACE(slip);
    h.click("TABLE2", 1, 1);
    h.key("F5");
    ASSERT_TRUE(h.is_open("JRFIND"));
    shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO, slip);
    h.key("F12");
    ASSERT_FALSE(h.is_open("JRFIND"));
    form::Control& g = h.control("HRB040", "TABLE2");
    EXPECT_EQ(g.cell_value(1, 1).to_int(), dates[slip - 1]);
    EXPECT_EQ(g.cell_value(1, 9).to_int(), balance_after(dates[slip - 1]));
    // Back to the end of the book for the next search.
    h.click("PUSH42");
  }
}

// The journal search is given the book account by its external code, which need not be its own.
TEST(CashBook, TheJournalSearchTakesTheBookByItsExternalCode) {
  testing::Harness h;
  fixture::make_company({});
  DKM::Rec cash = *fixture::account(100, 0);
  cash.set(DKM::KM_GBCD, 150);
  fixture::put_account(cash);
  open_book(h, 0);
  EXPECT_EQ(h.shows("GSYCD"), "150");
  h.key("Enter");
  h.click("TABLE2", 1, 1);
  h.key("F5");
  ASSERT_TRUE(h.is_open("JRFIND"));
  EXPECT_EQ(h.shows("I-KMCD"), "150");
  EXPECT_EQ(h.shows("L-KMNAM"), "現金");
}

// Twenty lines, one a day: the book opens on its last seven with line 8 free; a page up, a line
// down and the first-line key move the window and its balances with it.
TEST(CashBook, ScrollsByLineAndPage) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<fixture::Entry> entries;
  for (int i = 0; i < 20; ++i) entries.push_back({i + 1, 20240401 + i, 100000, 501000, 100});
  fixture::post(entries);
  open_book(h, 0);
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  // Line n's date and balance.
  const auto at = [&](int n) {
    return std::to_string(g.cell_value(2 * n - 1, 1).to_int() % 100) + ":" + std::to_string(g.cell_value(2 * n - 1, 9).to_int());
  };
  EXPECT_EQ(at(1), "14:1400");
  EXPECT_EQ(at(7), "20:2000");
  EXPECT_TRUE(g.cell_value(15, 1).is_zero());
  h.click("PUSHPUP");
  EXPECT_EQ(at(1), "6:600");
  EXPECT_EQ(at(8), "13:1300");
  h.click("PUSHPUP");
  EXPECT_EQ(at(1), "1:100");
  EXPECT_EQ(at(8), "8:800");
  h.click("PUSHUP");                        // the top of the book: nothing moves
  EXPECT_EQ(at(1), "1:100");
  h.click("PUSHDOWN");
  EXPECT_EQ(at(1), "2:200");
  EXPECT_EQ(at(8), "9:900");
  h.click("PUSHPDOWN");
  EXPECT_EQ(at(1), "10:1000");
  EXPECT_EQ(at(8), "17:1700");
  h.click("PUSHPDOWN");                     // three lines remain below
  EXPECT_EQ(at(1), "13:1300");
  EXPECT_EQ(at(8), "20:2000");
  h.click("PUSH43");
  EXPECT_EQ(at(1), "1:100");
  h.click("PUSH42");
  EXPECT_EQ(at(1), "14:1400");
  // A move puts the cursor on a line's date, where F3 (削除) answers, whatever column RETURN
  // left it in before.
  h.click("TABLE2", 1, 2);
  h.key("Enter");
  ASSERT_FALSE(h.control("PF3").enabled());
  for (const char* move : {"PUSHPUP", "PUSHDOWN", "PUSH42"}) {
    SCOPED_TRACE(move);
    h.click("TABLE2", 1, 2);
    h.key("Enter");
    h.click(move);
    EXPECT_EQ(g.current_col(), 1);
    EXPECT_TRUE(h.control("PF3").enabled());
  }
  // Payments first: the amount columns change places, and the account keeps the order.
  h.click("RADIO4");
  EXPECT_EQ(g.cell(0, 7, 4), "\x8f\x6f\x8b\xe0");
  EXPECT_EQ(g.cell_value(1, 8).to_int(), 100);
  EXPECT_EQ(fixture::account(100, 0)->get_int(DKM::KM_YOKINKB), 1);
}

// Two lines of one date in input order and a line opened above the second: the line posted
// there renumbers the date's lines.
void line_opened_between_two_of_its_date(testing::Harness& h) {
  fixture::make_company({});
  open_book(h, 0);
  h.key("Enter");
  h.click("RADIO1");
  line(h, 1, "20240501", "501", 7, "1000");
  line(h, 2, "20240501", "501", 7, "2000");
  h.click("PUSHLINE(2)");
}

// In input order a line opened above another of its date renumbers the date's lines; a number
// that cannot be rewritten is told, and the new line stays posted (once).
TEST(CashBook, ARenumberingThatCannotBeWrittenIsTold) {
  testing::Harness h;
  line_opened_between_two_of_its_date(h);
  const std::size_t before = fixture::postings().size();
  common::FileIds ids;
  files::inject_fault(ids.path("DMT "), files::Op::Rewrite, 1, "30");
  h.answer(form::box::IdOK);
  line(h, 2, "20240501", "501", 7, "500");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "（１）仕訳データ更新エラー！（元帳データ） ｺｰﾄﾞ=30");
  EXPECT_EQ(fixture::postings().size(), before + 4);   // its pair and its tax pair
}

// The company master rewritten after an entry is the master as it stands then: what another
// program changed while a box was up half way through the entry (the slip method, the tax rate)
// stays, and so do the entry's own stamps.  A master that cannot be read again is told and not
// written; the entry stands.
TEST(CashBook, TheMasterRewrittenAfterAnEntryKeepsAnotherProgramsChange) {
  testing::Harness h;
  line_opened_between_two_of_its_date(h);
  common::FileIds ids;
  files::inject_fault(ids.path("DMT "), files::Op::Rewrite, 1, "30");
  DJM::Rec meanwhile;
  h.answer(form::box::IdOK, [&] {                       // the renumbering's box: the entry committed
    fixture::change_master([](DJM::Rec& m) {
      m.set(DJM::JM_BUNRIKB, "1");
      m.set(DJM::JM_ZEIRITU, 8);
    });
    meanwhile = fixture::company_master();
  });
  line(h, 2, "20240501", "501", 7, "500");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "（１）仕訳データ更新エラー！（元帳データ） ｺｰﾄﾞ=30");
  EXPECT_EQ(meanwhile.get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(fixture::company_master(), meanwhile);

  const std::size_t before = fixture::postings().size();
  files::inject_fault(ids.path("DJM "), files::Op::Read, 2, "30");   // the read after the entry's
  h.answer(form::box::IdOK);
  line(h, 4, "20240502", "501", 7, "300");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "事業所マスタ読み込みエラー！ ｺｰﾄﾞ=30");
  EXPECT_EQ(fixture::postings().size(), before + 4);
  // The master as the other program left it: the entry's slip number waits for the close.
  EXPECT_EQ(fixture::company_master(), meanwhile);
}

// The book's line order is stored with its account; when the account cannot be rewritten the
// screen says so and closes, for either of the two orders.
TEST(CashBook, AnOrderThatCannotBeStoredClosesTheBook) {
  for (const char* radio : {"RADIO1", "RADIO4"}) {
    SCOPED_TRACE(radio);
    testing::Harness h;
    fixture::make_company({});
    open_book(h, 0);
    h.key("Enter");
    common::FileIds ids;
    files::inject_fault(ids.path("DKM "), files::Op::Rewrite, 1, "30");
    h.answer(form::box::IdOK);
    h.click(radio);
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), "現金科目のレコードがありません！（科目マスタ） ｺｰﾄﾞ=30");
    EXPECT_FALSE(h.is_open("HRB040"));
  }
}

// The function keys follow the column the user moves into: the date column offers the journal
// search and the delete mode, the code column the account search, the description the
// description search, an amount none of them.
TEST(CashBook, TheFunctionKeysFollowTheColumn) {
  testing::Harness h;
  fixture::make_company({});
  open_book(h, 0);
  h.key("Enter");
  date_and_code(h, 1, "20240415", "501");
  // RETURN took the cursor on to the description: no delete mode from there.
  EXPECT_FALSE(h.control("PF3").enabled());
  struct Case {
    int col;
    const char* f5;
    const char* on;  // which of F2-F6 answer, a dash for one that does not
  };
  const Case cases[] = {{1, "仕訳検索", "-3-5-"}, {2, "科目検索", "---5-"}, {4, "仕訳検索", "----6"},
                        {7, "仕訳検索", "-----"}, {8, "仕訳検索", "-----"}, {1, "仕訳検索", "-3-5-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    h.click("TABLE2", 1, c.col);
    std::string on;
    for (int k = 2; k <= 6; ++k)
      on += h.control("PF" + std::to_string(k)).enabled() ? static_cast<char>('0' + k) : '-';
    EXPECT_EQ(on, c.on);
    EXPECT_EQ(h.shows("PF5"), c.f5);
    EXPECT_EQ(h.shows("PF2") + h.shows("PF3") + h.shows("PF4") + h.shows("PF6"), "F2削除F4摘要検索");
  }
}

// The tax of an amount is worked out on RETURN; once the user has left the amount and comes
// back, the next RETURN works it out again instead of posting the line.
TEST(CashBook, AnAmountEnteredAgainHasItsTaxWorkedOutAgain) {
  testing::Harness h;
  fixture::make_company({});
  open_book(h, 0);
  h.key("Enter");
  date_and_code(h, 1, "20240415", "501");
  h.click("TABLE2", 1, 7);
  h.type("1000");
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  EXPECT_EQ(g.cell_value(2, 7).to_int(), 100);
  // Out to the description and back by RETURN, then typed anew.
  h.click("TABLE2", 1, 4);
  h.key("Enter");
  h.type("2000");
  h.key("Enter");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  EXPECT_EQ(g.cell_value(2, 7).to_int(), 200);
  // The cursor now on the tax: back on the amount, typed over.
  EXPECT_EQ(g.current_row(), 2);
  h.click("TABLE2", 1, 7);
  h.type("2500");
  h.key("Enter");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  EXPECT_EQ(g.cell_value(2, 7).to_int(), 250);
  h.key("Enter");
  h.wait(300);
  const std::vector<DMT::Rec> ps = fixture::postings();
  ASSERT_FALSE(ps.empty());
  EXPECT_EQ(ps[0].get_int(DMT::MT_AMOUNT), 2500);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// RETURN on an empty amount goes from the left amount column to the right one and stays there;
// an amount typed on the other side of a posted line takes the line over to that side.
TEST(CashBook, AnAmountOnOneSideEmptiesTheOther) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  open_book(h, 0);
  h.key("Enter");
  date_and_code(h, 1, "20240415", "734");
  h.click("TABLE2", 1, 7);
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  EXPECT_EQ(g.current_col(), 8);
  h.key("Enter");
  EXPECT_EQ(g.current_col(), 8);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  h.click("TABLE2", 1, 7);
  h.type("500");
  h.key("Enter");
  h.wait(300);
  ASSERT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(fixture::postings()[0].get_int(DMT::MT_KMCD), 100000);
  // The receipt becomes a payment of 300.
  h.click("TABLE2", 1, 1);
  h.click("TABLE2", 1, 8);
  h.type("300");
  h.key("Enter");
  const std::vector<DMT::Rec> ps = fixture::postings();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].get_int(DMT::MT_KMCD), 734000);
  EXPECT_EQ(ps[1].get_int(DMT::MT_KMCD), 100000);
  EXPECT_EQ(ps[1].get_int(DMT::MT_AMOUNT), 300);
  EXPECT_TRUE(g.cell_value(1, 7).is_zero());
  EXPECT_EQ(g.cell_value(1, 9).to_int(), -300);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// An amount holds the journal's eleven digits, as its cell's picture does: a twelfth digit is
// refused as it is typed, into the amount, over the tax shown for it, or into the amount left for
// the tax before RETURN, so that the figure posted is the one the cell shows, never one cut to
// its low digits.
TEST(CashBook, AnAmountPastElevenDigitsIsRefused) {
  struct Case {
    const char* what;
    fixture::CompanyOptions company;
    int wide_row;          // the row of the line the wide figure goes into: 1 the amount, 2 its tax
    bool via_tax;          // the amount typed over, then RETURN on the tax cell
  };
  const Case cases[] = {
      {"the amount, exempt", {.taxation = 1, .entry = 0}, 1, false},
      {"the amount, normal entry", {.simple_entry = 1}, 1, false},
      {"the amount, with intervention", {.simple_entry = 2}, 1, false},
      {"the tax typed over", {.simple_entry = 2}, 2, false},
      {"the amount left for the tax", {.simple_entry = 2}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company(c.company);
    open_book(h, 0);
    h.key("Enter");
    date_and_code(h, 1, "20240415", "501");
    h.click("TABLE2", 1, 7);
    form::Control& g = h.control("TABLE2");
    if (c.wide_row == 2 || c.via_tax) {
      h.type("1000");
      h.key("Enter");                      // the tax is shown under the amount
      ASSERT_EQ(g.cell_value(2, 7).to_int(), 100);
      h.click("TABLE2", c.wide_row, 7);
    }
    const int beeps = h.beeps();
    h.type("123456789012");
    EXPECT_EQ(h.beeps(), beeps + 1);
    EXPECT_EQ(g.cell_display(c.wide_row, 7), "12345678901");
    if (c.wide_row == 2) {                 // a tax of its own for the amount, typed anew
      for (int i = 0; i < 11; ++i) h.key("Backspace");
      h.type("90");
    }
    if (c.via_tax) h.click("TABLE2", 2, 7);
    h.key("Enter");
    if (c.company.taxation != 1) h.key("Enter");
    h.wait(300);
    EXPECT_THAT(h.boxes(), IsEmpty());
    const std::vector<DMT::Rec> ps = fixture::postings();
    ASSERT_FALSE(ps.empty());
    EXPECT_EQ(ps[0].get_int(DMT::MT_AMOUNT), c.wide_row == 2 ? 1000 : 12345678901);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// What a cell of the book shows is what its line posts: a code cell takes three digits, a
// date cell takes no point ("4.5" is no date, as a wrong date is none), an amount no point
// either (a whole picture), so that the line never goes on with another figure than the one shown.
TEST(CashBook, ALineIsPostedWithTheFiguresItsCellsShow) {
  // The code: the digits past three are refused as they are typed.
  const struct {
    const char* typed;
    const char* shown;
  } codes[] = {{"5011", "501"}, {"99999999999", "999"}};
  // The accounts the line typed with `code` posts to, its code cell showing `shown`.
  auto posted = [](const char* code, const char* shown) {
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    open_book(h, 0);
    h.key("Enter");
    date_and_code(h, 1, "20240415", code);
    EXPECT_EQ(h.cell("TABLE2", 1, 2), shown);
    h.click("TABLE2", 1, 8);
    h.type("5000");
    h.key("Enter");
    h.wait(300);
    std::vector<std::int64_t> accounts;
    for (const DMT::Rec& p : fixture::postings()) accounts.push_back(p.get_int(DMT::MT_KMCD));
    return accounts;
  };
  for (const auto& c : codes) {
    SCOPED_TRACE(c.typed);
    const std::vector<std::int64_t> accounts = posted(c.typed, c.shown);
    EXPECT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts, posted(c.shown, c.shown));
  }

  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  open_book(h, 0);
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  // The date: a point in it is refused as a wrong date is, the cell as typed, nothing posted.
  for (const char* typed : {"4.5", "20240415.", "-20240415", "2024,0415"}) {
    SCOPED_TRACE(typed);
    h.click("TABLE2", 1, 1);
    h.type(typed);
    h.clear_trace();
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(g.cell_display(1, 1), typed);
    EXPECT_EQ(g.current_row(), 1);
    EXPECT_EQ(g.current_col(), 1);
    EXPECT_THAT(fixture::postings(), IsEmpty());
    for (std::size_t i = 0; i < std::string_view(typed).size(); ++i) h.key("Backspace");
  }
  h.type("20240415");
  h.key("Enter");
  h.type("734");
  h.key("Enter");
  // A point in the amount: no digit after it; a point alone is no figure.
  h.click("TABLE2", 1, 7);
  h.type("12.5");
  EXPECT_EQ(g.cell_display(1, 7), "12.");
  h.key("Enter");
  h.wait(300);
  const std::vector<DMT::Rec> ps = fixture::postings();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].get_int(DMT::MT_AMOUNT), 12);
  EXPECT_EQ(ps[0].get_int(DMT::MT_SWDT), 20240415);
}

// A date typed with slashes is its month and day (its year, month and day), each in its own
// place, and the line is completed and checked as the same digits typed without slashes are:
// "12/1" is 1201, 12月1日 of the year; a month 13 is refused as a wrong date, parts the date has
// no places for as no date, a year typed 0 as a date outside the year, and nothing is posted.
// The date is completed and checked so however its typing ends.
TEST(CashBook, ADateTypedWithSlashesPostsItsMonthAndDay) {
  const struct {
    const char* typed;
    std::int64_t posted;      // 0: refused
    const char* told = "";
  } cases[] = {
      {"12/1", 20241201},
      {"1/5", 20240105},
      {"11/5", 20241105},
      {"１１／５", 20241105},
      {"2024/4/15", 20240415},
      {"13/1", 0, "日付が間違っています！"},
      {"12//1", 0, "日付が正しくありません。"},
      {"1/2/3/4", 0, "日付が正しくありません。"},
      {"123/1", 0, "日付が正しくありません。"},
      {"0000/10/01", 0, "日付が違います！"},
      {"0/1/1", 0, "日付が違います！"},
      {"00001001", 0, "日付が違います！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    open_book(h, 0);
    h.key("Enter");
    if (!c.posted) {
      // Refused however the typing ends: Enter, Tab, a click on another cell, a function key.
      h.click("TABLE2", 1, 1);
      h.type(c.typed);
      for (const char* way : {"Enter", "Tab", "click", "F1"}) {
        SCOPED_TRACE(way);
        h.answer(form::box::IdOK);
        if (way == std::string_view("click")) h.click("TABLE2", 1, 3);
        else h.key(way);
        EXPECT_EQ(h.last_box_text(), c.told);
        EXPECT_EQ(h.control("TABLE2").current_row(), 1);
        EXPECT_EQ(h.control("TABLE2").current_col(), 1);
      }
      // 終了 stores nothing, so the date typed does not hold it back: answered No, the text stays.
      h.answer(form::box::IdNo);
      h.key("F12");
      EXPECT_EQ(h.last_box_text(), "現金出納帳の処理を終了しますか？");
      EXPECT_EQ(h.cell("TABLE2", 1, 1), c.typed);
      EXPECT_EQ(h.control("TABLE2").current_col(), 1);
      EXPECT_THAT(fixture::postings(), IsEmpty());
      continue;
    }
    // Left by Tab the date is completed as Enter completes it.
    h.click("TABLE2", 1, 1);
    h.type(c.typed);
    h.key("Tab");
    EXPECT_EQ(h.control("TABLE2").cell_value(1, 1).to_int(), c.posted);
    line(h, 1, c.typed, "501", 8, "5000", false);
    const std::vector<DMT::Rec> ps = fixture::postings();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0].get_int(DMT::MT_SWDT), c.posted);
    EXPECT_EQ(h.control("TABLE2").cell_value(1, 1).to_int(), c.posted);
  }
}

// An amount typed that is no figure (a comma alone or out of its groups of three, a point alone,
// as ".5" leaves it in the whole amount) is refused
// with the box as the typing ends, by Enter or by a click on another cell: the cell as it was,
// the cursor on it, nothing posted.  A figure in its groups posts.
TEST(CashBook, AnAmountThatIsNoFigureIsRefused) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  open_book(h, 0);
  h.key("Enter");
  date_and_code(h, 1, "20240415", "734");
  form::Control& g = h.control("TABLE2");
  for (const char* typed : {",", "12,0000", "1,20", "1,23,456", "１，２０", ".5", "."}) {
    for (const bool by_click : {false, true}) {
      SCOPED_TRACE(std::string(typed) + (by_click ? " and a click" : " and Enter"));
      h.click("TABLE2", 1, 7);
      h.type(typed);
      h.clear_trace();
      h.answer(form::box::IdOK);
      if (by_click)
        h.click("TABLE2", 1, 8);
      else
        h.key("Enter");
      EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
      EXPECT_EQ(g.current_row(), 1);
      EXPECT_EQ(g.current_col(), 7);
      EXPECT_EQ(g.cell_display(1, 7), "");
      EXPECT_THAT(fixture::postings(), IsEmpty());
    }
  }
  h.clear_trace();
  h.click("TABLE2", 1, 7);
  h.type("1,234,567");
  h.key("Enter");
  h.wait(300);
  EXPECT_THAT(h.boxes(), IsEmpty());
  const std::vector<DMT::Rec> ps = fixture::postings();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].get_int(DMT::MT_AMOUNT), 1234567);
}

// A counter account kept by sub-accounts is refused without one.
TEST(CashBook, ACounterAccountWithSubAccountsNeedsOne) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_sub_accounts(734, {{1, "電車"}});
  open_book(h, 0);
  h.key("Enter");
  h.click("TABLE2", 1, 1);
  h.type("20240415");
  h.key("Enter");
  h.type("734");
  h.key("Enter");                          // the cursor goes to the sub-account's cell
  // An amount cannot be reached from there: the click puts the cursor back; from the line's
  // date it can, and the line is refused when it is posted.
  h.click("TABLE2", 1, 8);
  EXPECT_EQ(h.control("TABLE2").current_row(), 2);
  EXPECT_EQ(h.control("TABLE2").current_col(), 2);
  h.click("TABLE2", 1, 1);
  h.click("TABLE2", 1, 8);
  h.type("500");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "補助科目が指定されていません！");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  // Nor can a click take the cursor to another book line.
  h.click("TABLE2", 3, 4);
  EXPECT_EQ(h.control("TABLE2").current_row(), 1);
  EXPECT_EQ(h.control("TABLE2").current_col(), 8);
}

// An account whose record cannot be read (a damaged file: its reads give "92") is told with the
// account master's read error and its code, once, never as a code typed wrong: the book's account (before,
// "指定の科目は、存在しません！") and a line's counter account (before, "該当科目がありません！").
// The code stays where it was typed, and the same Enter takes it once its record reads.
TEST(CashBook, AnAccountThatCannotBeReadIsToldWithItsCode) {
  struct Case {
    const char* what;
    std::function<void(testing::Harness&)> to_the_code;   // up to the code typed, without its Enter
    std::function<bool(testing::Harness&)> taken;
  };
  const Case cases[] = {
      {"the book's account", [](testing::Harness& h) { h.type("GSYCD", "100"); },
       [](testing::Harness& h) { return !h.control("GSYCD").enabled(); }},
      {"a line's counter account",
       [](testing::Harness& h) {
         h.key("Enter");
         h.click("TABLE2", 1, 1);
         h.type("20240415");
         h.key("Enter");
         h.type("501");
       },
       [](testing::Harness& h) { return !h.cell("TABLE2", 1, 3).empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    open_book(h, 0);
    c.to_the_code(h);
    for (int i = 0; i < 4; ++i) files::inject_fault(common::FileIds().path("DKM "), files::Op::Read, 1, files::FileStatus("92"));
    h.answer(form::box::IdOK);
    const std::size_t boxes = h.boxes().size();
    h.key("Enter");
    files::clear_faults();
    ASSERT_EQ(h.boxes().size(), boxes + 1);
    EXPECT_EQ(h.last_box_text(), "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。");
    EXPECT_FALSE(c.taken(h));
    h.key("Enter");
    EXPECT_TRUE(c.taken(h));
  }
}

// The account master damaged where its records stand (a damaged page: every read of a record by its
// code gives "92"), in either book: the opening, which reads the book's accounts for their list,
// tells it as the entry screens tell it, once, as the screen closing, and closes; opened again once
// the page is mended, the book's account is offered and its Enter takes the book.  Before, the
// opening said nothing, the code showed 000, and its Enter told a code typed wrong
// ("指定の科目は、存在しません！"); later it told the damage and stayed, still offering 000.  (A
// code typed that meets a read that fails: the test above.)
TEST(CashBook, ADamagedAccountMasterIsToldAtTheOpening) {
  for (const cashbook_test::BookKind& b : cashbook_test::kBooks) {
    SCOPED_TRACE(b.kind ? "deposit book" : "cash book");
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    const std::filesystem::path master = files::map_name(common::FileIds().path("DKM ")).path;
    const std::string whole = files::testing::damage_tree(master, "hrb_rec");
    h.answer(form::box::IdOK);
    open_book(h, b.kind);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.last_box_text(),
              "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。\r\r画面を閉じます。");
    EXPECT_FALSE(h.is_open("HRB040"));
    files::testing::mend(master, whole);
    open_book(h, b.kind);
    ASSERT_TRUE(h.is_open("HRB040"));
    EXPECT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.control("GSYCD").value().to_int(), b.account / 1000);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), 1u);
    EXPECT_FALSE(h.control("GSYCD").enabled());
    EXPECT_TRUE(h.control("TABLE2").enabled());
    // The book account's record that reads by its external code and not by its own, as the
    // book is shown: told by its failure (before, as the cash account's record not there), and
    // the book closes.
    h.click("PUSHKM");
    h.type("GSYCD", std::to_string(b.account / 1000));
    files::inject_fault(common::FileIds().path("DKM "), files::Op::Read, 2, files::FileStatus("92"));
    h.answer(form::box::IdOK);
    h.key("Enter");
    files::clear_faults();
    ASSERT_EQ(h.boxes().size(), 2u);
    EXPECT_EQ(h.last_box_text(), "科目マスタが読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。");
    EXPECT_FALSE(h.is_open("HRB040"));
  }
}

}  // namespace
}  // namespace hrb
