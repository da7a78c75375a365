// The cash book and the deposit book past the last line of their page: lines typed one after
// another as a user types them (RETURN twice on the amount, also where the first RETURN already
// posts), a posted line changed on the page's last line, entries inserted one after another, and
// the tax a user types over the one worked out.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "book_screen.h"
#include "common/records/dmt.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using cashbook_test::balance_of_postings;
using cashbook_test::balance_of_totals;
using cashbook_test::book_of_postings;
using cashbook_test::book_postings;
using cashbook_test::BookKind;
using cashbook_test::kBooks;
using cashbook_test::open_book;
using cashbook_test::page;
using cashbook_test::post_receipts;
using cashbook_test::Shown;
using ::testing::IsEmpty;

// The tax-entry settings: a company exempt from tax (a line posts at its amount's first RETURN),
// 通常入力 (the tax is worked out and the line posts at once), 入力介入有り (the first RETURN
// shows the tax, the second posts).
struct Setting {
  const char* name;
  fixture::CompanyOptions company;
};
const Setting kSettings[] = {{"exempt", {.taxation = 1, .entry = 0}},
                             {"normal entry", {.simple_entry = 1}},
                             {"with intervention", {.simple_entry = 2}}};

// The whole book read on the screen from its first line, a page at a time: every page shows eight
// lines that follow one another in the book, and together they show every line of it.
void expect_book_shows_its_postings(testing::Harness& h, std::int64_t account) {
  const std::vector<Shown> book = book_of_postings(account);
  ASSERT_GE(book.size(), 8u);
  std::set<std::size_t> seen;
  h.click("PUSH43");
  for (int n = 0; n < 8 && seen.size() < book.size(); ++n) {
    const std::vector<Shown> shown = page(h);
    const auto at = std::find(book.begin(), book.end(), shown.front());
    ASSERT_NE(at, book.end()) << shown.front();
    const std::size_t i = static_cast<std::size_t>(at - book.begin());
    ASSERT_LE(i + 8, book.size());
    EXPECT_EQ(shown, std::vector<Shown>(at, at + 8));
    for (std::size_t k = i; k < i + 8; ++k) seen.insert(k);
    h.click("PUSHPDOWN");
  }
  EXPECT_EQ(seen.size(), book.size());
  EXPECT_EQ(book.back().balance, balance_of_totals(account));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The amounts of the book's own postings of its lines (the tax postings left out).
std::multiset<std::int64_t> line_amounts(std::int64_t account) {
  std::multiset<std::int64_t> out;
  for (const DMT::Rec& p : book_postings(account))
    if (p.get_int(DMT::MT_LNSUB) == 0) out.insert(p.get_int(DMT::MT_AMOUNT));
  return out;
}

// A line as the user types it, where the cursor stands: its date (a click on the date cell first
// when the cursor is elsewhere on the line), the counter account (501 sales: a receipt, 734
// travel: a payment), a description, the amount in the column the screen goes to, and RETURN
// twice on the amount; then the user looks up, and the screen's timer has ticked.
void type_line(testing::Harness& h, std::int64_t date, int code, std::int64_t amount) {
  form::Control& g = h.control("TABLE2");
  if (g.current_col() != 1) h.click("TABLE2", g.current_row(), 1);
  h.type(std::to_string(date));
  h.key("Enter");
  h.type(std::to_string(code));
  h.key("Enter");
  h.type("摘要");
  h.key("Enter");
  h.type(std::to_string(amount));
  h.key("Enter");
  h.key("Enter");
  h.wait(300);
}

// The amounts of `n` lines of 100.
std::multiset<std::int64_t> hundreds(int n) {
  std::multiset<std::int64_t> out;
  for (int i = 0; i < n; ++i) out.insert(100);
  return out;
}

// Twenty lines typed into an empty book, one after the other: each is posted once, the book moves
// on past its page's last line so that each next line is typed into its empty line, and the
// book shows every line with the balance its postings give.
TEST(PageEnd, TwentyLinesTypedOneAfterAnother) {
  for (const Setting& s : kSettings)
    for (const BookKind& b : kBooks) {
      SCOPED_TRACE(std::string(s.name) + (b.kind ? " deposit book" : " cash book"));
      testing::Harness h;
      fixture::make_company(s.company);
      open_book(h, b.kind);
      h.key("Enter");
      std::multiset<std::int64_t> typed;
      for (int i = 0; i < 20; ++i) {
        const bool payment = i % 3 == 2;
        const std::int64_t amount = payment ? 200 + i : 1000 + 10 * i;
        type_line(h, 20240401 + i, payment ? 734 : 501, amount);
        typed.insert(amount);
        ASSERT_EQ(line_amounts(b.account), typed) << i;
      }
      // The book's end: its last seven lines, the cursor on the empty line after them.
      const std::vector<Shown> book = book_of_postings(b.account);
      ASSERT_EQ(book.size(), 20u);
      std::vector<Shown> end = page(h);
      EXPECT_EQ(std::vector<Shown>(end.begin(), end.begin() + 7), std::vector<Shown>(book.end() - 7, book.end()));
      EXPECT_EQ(end[7].amount, 0);
      EXPECT_EQ(h.control("TABLE2").current_row(), 15);
      expect_book_shows_its_postings(h, b.account);
    }
}

// A posted line changed on the page's last line: the change is posted once, and the book moves on
// so that the cursor is on the next line, a line of the book or, after the book's last line, its
// empty line, where the next line is typed.
TEST(PageEnd, ALineChangedOnThePagesLastLine) {
  for (const Setting& s : kSettings)
    for (const BookKind& b : kBooks)
      for (const bool last : {true, false}) {
        SCOPED_TRACE(std::string(s.name) + (b.kind ? " deposit book" : " cash book") +
                     (last ? ", the book's last line" : ", a line within the book"));
        testing::Harness h;
        fixture::make_company(s.company);
        post_receipts(b.account, 20);
        open_book(h, b.kind);
        h.key("Enter");
        // The 20th line, or the 13th, brought to line 8.
        h.click(last ? "PUSHUP" : "PUSHPUP");
        const std::int64_t date = last ? 20240420 : 20240413;
        ASSERT_EQ(page(h)[7].date, date);
        h.click("TABLE2", 15, 1);
        h.key("Enter");
        h.key("Enter");
        h.key("Enter");
        h.type("555");
        h.key("Enter");
        h.key("Enter");
        h.wait(300);
        std::multiset<std::int64_t> amounts = hundreds(19);
        amounts.insert(555);
        EXPECT_EQ(line_amounts(b.account), amounts);
        const std::vector<Shown> book = book_of_postings(b.account);
        const std::vector<Shown> shown = page(h);
        EXPECT_EQ(shown[6].date, date);
        EXPECT_EQ(shown[6].amount, 555);
        EXPECT_EQ(h.control("TABLE2").current_row(), 15);
        if (last) {
          EXPECT_EQ(shown[7].amount, 0);
          type_line(h, 20240421, 734, 300);
          amounts.insert(300);
          EXPECT_EQ(line_amounts(b.account), amounts);
          EXPECT_EQ(page(h)[6].amount, 300);
        } else {
          EXPECT_EQ(shown[7], book[13]);
        }
        expect_book_shows_its_postings(h, b.account);
      }
}

// An entry typed into a line opened between two lines, on the page's line 7 or 8: once it is
// posted a further line opens right after it, on line 8, the book moved on where it was line 8;
// the entries typed so are each posted once, in their place.
TEST(PageEnd, EntriesInsertedOneAfterAnother) {
  for (const Setting& s : kSettings)
    for (const int n : {7, 8}) {
      SCOPED_TRACE(std::string(s.name) + ", line " + std::to_string(n));
      testing::Harness h;
      fixture::make_company(s.company);
      post_receipts(100000, 20);
      open_book(h, 0);
      h.key("Enter");
      h.click("PUSHUP");                    // lines 13 to 20, all posted
      h.click("PUSHLINE(" + std::to_string(n) + ")");
      std::multiset<std::int64_t> amounts = hundreds(20);
      int open = n;
      for (const std::int64_t amount : {777, 888}) {
        // The day of the line above, so that the entry stands right after it.
        type_line(h, page(h)[open - 2].date, 501, amount);
        amounts.insert(amount);
        EXPECT_EQ(line_amounts(100000), amounts) << amount;
        const std::vector<Shown> shown = page(h);
        EXPECT_EQ(shown[6].amount, amount);
        EXPECT_EQ(shown[7].amount, 0);   // a second RETURN may have put a date on it
        EXPECT_FALSE(h.control("PUSHUP").enabled());   // the line is open: the book stays
        EXPECT_EQ(h.control("TABLE2").current_row(), 15);
        open = 8;
      }
      h.click("PUSHLINE(8)");               // the open line closed again
      expect_book_shows_its_postings(h, 100000);
    }
}

// With 入力介入有り the tax worked out for a line's amount stands under it before the line is
// posted: a tax typed over it is posted as the line's tax; a click back on the amount keeps the
// amount, and RETURN posts it with the tax shown; in either amount column, on the first line of
// an empty book and on line 8.
TEST(PageEnd, TheTaxTypedOverTheOneWorkedOutIsPosted) {
  struct Case {
    int code;              // 501 a receipt, 734 a payment
    bool type_tax;         // the tax cell clicked and 90 typed; else the amount cell clicked
  };
  const Case cases[] = {{501, true}, {734, true}, {501, false}, {734, false}};
  for (const bool on_line_8 : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.code) + (c.type_tax ? " tax typed" : " amount clicked") +
                   (on_line_8 ? " on line 8" : " on line 1"));
      testing::Harness h;
      fixture::make_company({.simple_entry = 2});
      std::vector<fixture::Entry> entries;
      if (on_line_8)
        for (int i = 0; i < 7; ++i) entries.push_back({i + 1, 20240401 + i, 100000, 501000, 100});
      fixture::post(entries);
      open_book(h, 0);
      h.key("Enter");
      form::Control& g = h.control("TABLE2");
      const int r = g.current_row();
      ASSERT_EQ(r, on_line_8 ? 15 : 1);
      h.type("20240420");
      h.key("Enter");
      h.type(std::to_string(c.code));
      h.key("Enter");
      h.key("Enter");
      const int col = g.current_col();
      h.type("1000");
      h.key("Enter");
      ASSERT_EQ(g.cell_value(r + 1, col).to_int(), 100);
      h.click("TABLE2", c.type_tax ? r + 1 : r, col);
      if (c.type_tax) h.type("90");
      h.key("Enter");
      h.wait(300);
      std::vector<std::int64_t> book;
      for (const DMT::Rec& p : book_postings(100000))
        if (p.get_int(DMT::MT_SWNO) == static_cast<std::int64_t>(entries.size()) + 1) book.push_back(p.get_int(DMT::MT_AMOUNT));
      EXPECT_THAT(book, ::testing::ElementsAre(1000, c.type_tax ? 90 : 100));
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
      EXPECT_EQ(page(h)[on_line_8 ? 6 : 0].balance, balance_of_postings(100000));
    }
}

}  // namespace
}  // namespace hrb
