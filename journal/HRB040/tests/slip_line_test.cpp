// A line of the cash or deposit book read from a posting of another entry (a transfer slip of
// several lines, a multi-line slip, a single-line entry, with its tax line) and changed in the
// book's grid as the user types it: written again under the keys it was read from, the entry's
// other lines untouched, the totals moved by the change alone; then the slip screens opened on
// the slip, which store it again unchanged as it is, or tell that they cannot show it so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "journal/HRB010/tests/entry.h"
#include "journal/HRB040/tests/book_screen.h"
#include "journal/common/posting.h"
#include "journal/slip/tests/slip_grid.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A posting as the fixture describes it, with the marks a change keeps: the slip's shape, the
// slip line, the entry-order number, the date and the sundry mark.
std::string described(const DMT::Rec& p) {
  return fixture::describe(p) + " t" + std::to_string(p.get_int(DMT::MT_DTYPE)) + " l" +
         std::to_string(p.get_int(DMT::MT_FDLN)) + " s" + std::to_string(p.get_int(DMT::MT_SEQN)) + " @" +
         std::to_string(p.get_int(DMT::MT_SWDT)) + (p.get_int(DMT::MT_SKPKB) == 1 ? " sundry" : "");
}

// The postings of slip `slip` (and of its line `line` alone when given), and all the others.
std::vector<std::string> of_slip(int slip, int line = -1) {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_SWNO) == slip && (line < 0 || p.get_int(DMT::MT_LNNO) == line)) out.push_back(described(p));
  return out;
}
std::vector<DMT::Rec> besides(int slip, int line) {
  std::vector<DMT::Rec> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_SWNO) != slip || p.get_int(DMT::MT_LNNO) != line) out.push_back(p);
  return out;
}

std::int64_t total(int main, int period, bool debit) {
  const auto a = fixture::account(main, 0);
  EXPECT_TRUE(a);
  return a ? journal::stored_total(*a, period, debit).to_int() : 0;
}

// The book of `account` (0 the cash book, 1 the deposit book) opened from the menu, the account
// chosen by the code the user types.
void open_book_of(testing::Harness& h, int kind, const char* code) {
  cashbook_test::open_book(h, kind);
  h.type("GSYCD", code);
  h.key("Enter");
  h.wait(100);
}

// Enter on the amount until the line is posted: the first shows the line's tax where it has one.
void enter_until_posted(testing::Harness& h) {
  const std::vector<DMT::Rec> before = fixture::postings();
  for (int guard = 0; guard < 3 && fixture::postings() == before; ++guard) {
    h.key("Enter");
    h.wait(300);
  }
  ASSERT_NE(fixture::postings(), before) << "the line was not posted";
}

// The amount of the book line on grid row `row` typed over in column `col`, as a line is changed:
// from its date, Enter through the date, the counter account (typed over with `code` when given)
// and the description, then the amount.
void amount_typed_over(testing::Harness& h, int row, int col, const char* amount, const char* code = nullptr) {
  ASSERT_TRUE(h.click("TABLE2", row, 1));
  h.key("Enter");
  if (code) h.type(code);
  h.key("Enter");
  h.key("Enter");
  ASSERT_TRUE(h.click("TABLE2", row, col));
  h.type(amount);
  enter_until_posted(h);
}

// The slip screen `screen` opened on stored slip `slip` in 修正 and confirmed as it was loaded.
void confirmed_unchanged(testing::Harness& h, const char* screen, int slip) {
  ASSERT_GT(h.open(std::string(screen) + ".DLL", screen), 0);
  slip_test::change(h, slip);
  slip_test::confirm(h);
  h.answer(IdYes);
  h.key("F12");
}

// One debit line on 普通預金 (103) against the sale of a vehicle: its book value (204), the gain
// (881) and the tax (311).
const std::vector<slip_test::Typed> kSaleOfTheVehicle{{103, 220000, 204, 180000}, {0, 0, 881, 20000}, {0, 0, 311, 20000}};

// The same sale as three lines that each balance by themselves.
const std::vector<slip_test::Typed> kThreeBalancingLines{{103, 180000, 204, 180000}, {103, 20000, 881, 20000},
                                                         {103, 20000, 311, 20000}};

// Slip 15 as the transfer slip takes it: one debit line on 普通預金 (103) against the sale of a
// vehicle, its book value (204), the gain (881) and the tax (311), on 2024-09-15; before it,
// fourteen receipts of cash in April (100,000 each).
void post_slip_15(testing::Harness& h) {
  std::vector<fixture::Entry> cash;
  for (int i = 1; i <= 14; ++i) cash.push_back({i, 20240400 + i, 100000, 501000, 100000});
  fixture::post(cash);
  ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
  ASSERT_EQ(h.shows("I-SWNO"), "15");
  slip_test::post(h, "20240915", kSaleOfTheVehicle);
  ASSERT_THAT(of_slip(15), ElementsAreArray({
                               "0-00015-01-0 103000/204000 180000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
                               "0-00015-02-0 103000/881000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
                               "0-00015-03-0 103000/311000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
                               "1-00015-01-0 204000/103000 180000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
                               "1-00015-02-0 881000/103000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l2 s0 @20240915",
                               "1-00015-03-0 311000/103000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l3 s0 @20240915",
                           }));
}

// The slip's first line typed over on the deposit book's top row as a withdrawal of cash on
// 2024-01-10: it stays line 01 of slip 15, now 現金 against 普通預金, its other lines as they were,
// and the books move by the change alone.  The slip screens then cannot show the slip as it is
// stored (its one debit line would hold 103 for 100, its lines one date): both tell what they
// found, and confirming it unchanged stores nothing: 現金 keeps the withdrawal.
TEST(DepositBook, ASlipLineTypedOverOnTheTopRowStaysALineOfItsSlip) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  post_slip_15(h);
  open_book_of(h, 1, "103");
  ASSERT_EQ(h.cell("TABLE2", 1, 2), "204");
  ASSERT_TRUE(h.click("TABLE2", 1, 1));
  h.type("20240110");
  h.key("Enter");
  h.type("100");
  h.key("Enter");
  h.type("現金引出");
  h.key("Enter");
  ASSERT_TRUE(h.click("TABLE2", 1, 7));   // the deposit book's payments column
  h.type("1000000");
  enter_until_posted(h);

  const std::vector<std::string> changed{
      "0-00015-01-0 100000/103000 1000000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240110",
      "0-00015-02-0 103000/881000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
      "0-00015-03-0 103000/311000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
      "1-00015-01-0 103000/100000 1000000 tax 0 z 0000 sn 0/0 y0 f0 t2 l1 s0 @20240110",
      "1-00015-02-0 881000/103000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l2 s0 @20240915",
      "1-00015-03-0 311000/103000 20000 tax 0 z 0990 sn 0/0 y0 f0 t2 l3 s0 @20240915",
  };
  EXPECT_THAT(of_slip(15), ElementsAreArray(changed));
  // The page is read again from where it stood: the withdrawal has gone to its place in January,
  // before the slip's other two lines, where a line up shows it.
  std::vector<cashbook_test::Shown> page = cashbook_test::page(h);
  EXPECT_EQ(page[0], (cashbook_test::Shown{20240915, 20000, -980000}));
  EXPECT_EQ(page[1], (cashbook_test::Shown{20240915, 20000, -960000}));
  h.click("PUSHUP");
  page = cashbook_test::page(h);
  EXPECT_EQ(page[0], (cashbook_test::Shown{20240110, 1000000, -1000000}));
  EXPECT_EQ(page[1], (cashbook_test::Shown{20240915, 20000, -980000}));
  EXPECT_EQ(h.cell("TABLE2", 1, 2), "100");
  EXPECT_EQ(h.cell("TABLE2", 1, 4), "現金引出");
  fixture::close_if_open(h, "HRB040");

  // By hand: 現金 1,400,000 of April and 1,000,000 drawn in January; 普通預金 1,000,000 out in
  // January, 40,000 in in September; the vehicle's 180,000 gone; the gain and the tax as they were.
  const auto books = [] {
    EXPECT_EQ(cashbook_test::balance_of_totals(100000), 2400000);
    EXPECT_EQ(total(100, 1, true), 1000000);
    EXPECT_EQ(total(100, 4, true), 1400000);
    EXPECT_EQ(cashbook_test::balance_of_totals(103000), -960000);
    EXPECT_EQ(total(103, 1, false), 1000000);
    EXPECT_EQ(total(103, 9, true), 40000);
    EXPECT_EQ(total(204, 9, false), 0);
    EXPECT_EQ(total(881, 9, false), 20000);
    EXPECT_EQ(total(311, 9, false), 20000);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  };
  books();

  const std::string told =
      "伝票 15 の仕訳は、この画面では元帳のとおりに表示できません。\r"
      "元帳    ：01 借方 100 現金 1,000,000 2024/ 1/10\r"
      "この画面：01 借方 103 普通預金 1,000,000 2024/ 1/10\r"
      "元帳    ：01 貸方 103 普通預金 1,000,000 2024/ 1/10\r"
      "この画面：01 貸方 103 普通預金 1,000,000 2024/ 1/10（相手科目が異なります）\r"
      "元帳    ：02 借方 103 普通預金 20,000 2024/ 9/15\r"
      "この画面：02 借方 103 普通預金 20,000 2024/ 1/10\r"
      "ほか 3 件\r"
      "変更しないまま入力完了しても登録しません。\r"
      "削除するか、内容を直して登録してください。";
  for (const char* screen : {"HRB020", "HRB025"}) {
    SCOPED_TRACE(screen);
    ASSERT_GT(h.open(std::string(screen) + ".DLL", screen), 0);
    h.answer(IdOK);
    slip_test::change(h, 15);
    EXPECT_EQ(h.last_box_text(), told);
    // What the screen shows: 103 against 103 on its one line.
    EXPECT_EQ(h.cell("I-MTBL", 1, slip_test::kDebitCode), "103");
    EXPECT_EQ(h.cell("I-MTBL", 1, slip_test::kCreditCode), "103");
    h.answer(IdYes);
    h.answer(IdOK);
    slip_test::f9(h);
    EXPECT_EQ(h.last_box_text(), told);
    EXPECT_THAT(of_slip(15), ElementsAreArray(changed));
    books();
    h.answer(IdYes);
    h.key("F12");
  }
  // Deleted in the slip screen, told so as it is loaded: the slip goes whole, as it is stored.
  ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
  ASSERT_TRUE(h.select("IMODE", 3));
  h.answer(IdOK);
  h.answer(IdYes);
  ASSERT_TRUE(h.type("I-SWNO", "15"));
  h.key("Enter");
  EXPECT_THAT(h.trace_lines(), ::testing::Contains(::testing::HasSubstr("削除すると、元帳にあるこの伝票の仕訳をすべて削除します。")));
  EXPECT_THAT(of_slip(15), IsEmpty());
  EXPECT_EQ(cashbook_test::balance_of_totals(100000), 1400000);
  EXPECT_EQ(cashbook_test::balance_of_totals(103000), 0);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A line of each kind of entry the book reads, changed in the book: written again under its keys,
// the book's posting keeping its class, the slip's shape and line, the entry-order number and the
// note mark; every other posting as it was; the totals the sums of the postings.  A slip opened
// in its screen afterwards is shown as stored, and confirming it unchanged stores exactly it.
TEST(CashBook, ALineOfAnyEntryChangedInTheBookIsWrittenAgainUnderItsKeys) {
  struct Case {
    const char* what;
    fixture::CompanyOptions company;
    std::function<void(testing::Harness&)> enter;   // the entry, as its screen takes it
    int book;                                       // 0 the cash book, 1 the deposit book
    const char* account;
    int row, col;                                   // the amount typed over
    const char* amount;
    int slip, line;                                 // the entry's line shown there
    std::vector<std::string> changed;               // its postings after the change
    const char* screen;                             // the slip screen that shows it again
    const char* code = nullptr;                     // the counter account typed over
  };
  // One debit on 103 against three credits through 諸口.
  const auto through_sundry = [](testing::Harness& h) {
    fixture::change_master([](DJM::Rec& jm) { jm.set(DJM::JM_BUNRIKB, "1"); });
    ASSERT_GT(h.open("HRB025.DLL", "HRB025"), 0);
    slip_test::post(h, "20240915", kSaleOfTheVehicle);
  };
  const Case cases[] = {
      {"the amount of a line of a one-to-many slip", {.taxation = 2, .entry = 2}, post_slip_15, 1, "103", 1, 8, "170000",
       15, 1,
       {"0-00015-01-0 103000/204000 170000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
        "1-00015-01-0 204000/103000 170000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915"},
       "HRB020"},
      {"a transfer slip of three lines, one balancing line changed", {.taxation = 2, .entry = 2},
       [](testing::Harness& h) {
         ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
         slip_test::post(h, "20240915", kThreeBalancingLines);
       },
       1, "103", 3, 8, "25000", 1, 2,
       {"0-00001-02-0 103000/881000 25000 tax 0 z 0990 sn 0/0 y0 f0 t9 l2 s0 @20240915",
        "1-00001-02-0 881000/103000 25000 tax 0 z 0990 sn 0/0 y0 f0 t9 l2 s0 @20240915"},
       "HRB020"},
      {"a multi-line slip of nine lines with a note", {.taxation = 2, .entry = 2},
       [](testing::Harness& h) {
         std::vector<slip_test::Typed> nine;
         for (int n = 1; n <= 9; ++n) nine.push_back({103, 1000 * n, 881, 1000 * n});
         ASSERT_GT(h.open("HRB025.DLL", "HRB025"), 0);
         slip_test::post(h, "20240915", nine, true);
       },
       1, "103", 1, 8, "3500", 1, 3,
       {"0-00001-03-0 103000/881000 3500 tax 0 z 0990 sn 0/0 y0 f1 t9 l3 s0 @20240915",
        "1-00001-03-0 881000/103000 3500 tax 0 z 0990 sn 0/0 y0 f1 t9 l3 s0 @20240915"},
       "HRB025"},
      // The book's posting and its tax posting numbered in the book's entry order.
      {"a single-line entry with its tax line", {.taxation = 2, .entry = 2},
       [](testing::Harness& h) {
         jtest::open_entry(h);
         h.click("SWITCH-KAKUNIN");
         jtest::store_line(h);
         h.answer(IdYes);
         h.key("F12");
         std::vector<DMT::Rec> ps = fixture::postings();
         for (DMT::Rec& p : ps)
           if (p.get_int(DMT::MT_KMCD) == 100000) p.set(DMT::MT_SEQN, 2);
         fixture::write_file(DMT::decl(), "DMT ", ps);
       },
       0, "100", 1, 8, "20000", 1, 0,
       {"0-00001-00-0 734000/100000 20000 tax 2000 z 4320 sn 2/0 y0 f0 t0 l0 s0 @20240415",
        "0-00001-00-1 127000/100000 2000 tax 0 z 4320 sn 2/0 y0 f0 t0 l0 s0 @20240415",
        "1-00001-00-0 100000/734000 20000 tax 0 z 0990 sn 0/2 y0 f0 t0 l0 s2 @20240415",
        "1-00001-00-1 100000/127000 2000 tax 0 z 4320 sn 0/0 y0 f0 t0 l0 s2 @20240415"},
       nullptr},
      {"a slip line with its tax line, tax included", {.taxation = 2, .entry = 1},
       [](testing::Harness& h) {
         ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
         slip_test::post(h, "20240915", {{103, 110000, 501, 110000}});
       },
       1, "103", 1, 8, "99000", 1, 1,
       {"0-00001-01-0 103000/501000 99000 tax 0 z 0990 sn 0/1 y0 f0 t0 l1 s0 @20240915",
        "0-00001-01-2 501000/311000 9000 tax 0 z 4120 sn 1/1 y0 f0 t0 l1 s0 @20240915",
        "1-00001-01-0 501000/103000 99000 tax 9000 z 4120 sn 1/0 y0 f0 t0 l1 s0 @20240915",
        "1-00001-01-2 311000/501000 9000 tax 0 z 4120 sn 0/1 y0 f0 t0 l1 s0 @20240915"},
       "HRB020"},
      // Against 諸口 the line stays marked as the slip's sundry posting; given another counter
      // account, it is one no longer.  (The slip, no longer balanced through 諸口, is the slip
      // screen's to tell.)
      {"a line against 諸口", {.taxation = 2, .entry = 2}, through_sundry, 1, "103", 1, 8, "230000", 1, 1,
       {"0-00001-01-0 103000/999000 230000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
        "1-00001-01-0 999000/103000 230000 tax 0 z 0000 sn 0/0 y0 f0 t2 l1 s0 @20240915 sundry"},
       nullptr},
      {"a line against 諸口 given another counter account", {.taxation = 2, .entry = 2}, through_sundry, 1, "103", 1, 8,
       "220000", 1, 1,
       {"0-00001-01-0 103000/881000 220000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915",
        "1-00001-01-0 881000/103000 220000 tax 0 z 0990 sn 0/0 y0 f0 t2 l1 s0 @20240915"},
       nullptr, "881"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company(c.company);
    c.enter(h);
    const std::vector<DMT::Rec> others = besides(c.slip, c.line);
    open_book_of(h, c.book, c.account);
    amount_typed_over(h, c.row, c.col, c.amount, c.code);
    EXPECT_EQ(h.control("TABLE2").cell_value(c.row, c.col).to_int(), std::stoll(c.amount));
    EXPECT_THAT(of_slip(c.slip, c.line), ElementsAreArray(c.changed));
    EXPECT_TRUE(besides(c.slip, c.line) == others);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    fixture::close_if_open(h, "HRB040");
    if (!c.screen) continue;
    const std::vector<DMT::Rec> stored = fixture::postings();
    const std::vector<DKM::Rec> totals = fixture::accounts();
    confirmed_unchanged(h, c.screen, c.slip);
    EXPECT_TRUE(fixture::postings() == stored);
    EXPECT_TRUE(fixture::accounts() == totals);
  }
}

// A line of a slip of several lines deleted in the book: that line's postings go, the slip's
// other lines and its sticky note stay (its postings still carry the note's mark).
TEST(CashBook, ALineOfASlipDeletedInTheBookLeavesTheSlipItsNote) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0);
  slip_test::post(h, "20240915", {kThreeBalancingLines[0], kThreeBalancingLines[1]}, true);
  fixture::put_sticky_note(1, "領収書あり");
  const std::vector<DMT::Rec> others = besides(1, 2);
  open_book_of(h, 1, "103");
  h.key("F3");
  h.answer(IdYes);
  h.click("PUSHLINE(2)");
  EXPECT_THAT(of_slip(1, 2), IsEmpty());
  EXPECT_TRUE(fixture::postings() == others);
  EXPECT_EQ(fixture::sticky_note(1), "領収書あり");
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

}  // namespace
}  // namespace hrb
