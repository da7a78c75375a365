// A line of the cash book or the deposit book left without its RETURN: every key, button and click
// that leaves it shows it again as the book keeps it (a posted line as posted, a new line empty),
// whether its amount was changed, it was typed anew or its RETURN was refused; the journal keeps
// what it held.  The keys that act on the line being typed keep what is typed, and RETURN posts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/records/dmt.h"
#include "common/records/jrfind_common_area.h"
#include "journal/HRB040/tests/book_screen.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using cashbook_test::book_of_postings;
using cashbook_test::book_postings;
using cashbook_test::BookKind;
using cashbook_test::kBooks;
using cashbook_test::open_book;
using cashbook_test::page;
using cashbook_test::Shown;
using ::testing::IsEmpty;

// The lines of the page that hold a line (an empty or opened line left out).
std::vector<Shown> shown_lines(testing::Harness& h) {
  std::vector<Shown> out;
  for (const Shown& s : page(h))
    if (s.date != 0 || s.amount != 0) out.push_back(s);
  return out;
}

// The amounts of the book's postings, in the journal's order.
std::vector<std::int64_t> amounts(std::int64_t account) {
  std::vector<std::int64_t> out;
  for (const DMT::Rec& p : book_postings(account)) out.push_back(p.get_int(DMT::MT_AMOUNT));
  return out;
}

// How the line is left (`r` the grid row of the line being typed): the way, then what puts the
// screen back as it was for the next way.
struct Way {
  const char* name;
  std::function<void(testing::Harness&, int r)> leave;
  std::function<void(testing::Harness&)> undo = [](testing::Harness&) {};
};

void key(testing::Harness& h, const char* name) { h.key(name); }

// The book's four lines stand on lines 1-4 of a page that no move can move.
const Way kWays[] = {
    {"F9", [](testing::Harness& h, int) { key(h, "F9"); }},
    {"F10", [](testing::Harness& h, int) { key(h, "F10"); }},
    {"Shift+F9", [](testing::Harness& h, int) { key(h, "Shift+F9"); }},
    {"Shift+F10", [](testing::Harness& h, int) { key(h, "Shift+F10"); }},
    {"Ctrl+F9", [](testing::Harness& h, int) { key(h, "Ctrl+F9"); }},
    {"Ctrl+F10", [](testing::Harness& h, int) { key(h, "Ctrl+F10"); }},
    {"△", [](testing::Harness& h, int) { h.click("PUSHUP"); }},
    {"▽", [](testing::Harness& h, int) { h.click("PUSHDOWN"); }},
    {"▲", [](testing::Harness& h, int) { h.click("PUSHPUP"); }},
    {"▼", [](testing::Harness& h, int) { h.click("PUSHPDOWN"); }},
    {"先頭行", [](testing::Harness& h, int) { h.click("PUSH43"); }},
    {"最終行", [](testing::Harness& h, int) { h.click("PUSH42"); }},
    {"line button 2", [](testing::Harness& h, int) { h.click("PUSHLINE(2)"); },
     [](testing::Harness& h) { h.click("PUSHLINE(2)"); }},
    {"Shift+F2", [](testing::Harness& h, int) { key(h, "Shift+F2"); }, [](testing::Harness& h) { key(h, "Shift+F2"); }},
    {"F3 on the line's date",
     [](testing::Harness& h, int r) {
       h.click("TABLE2", r, 1);
       key(h, "F3");
     },
     [](testing::Harness& h) { key(h, "F3"); }},
    {"入力順", [](testing::Harness& h, int) { h.click("RADIO1"); }, [](testing::Harness& h) { h.click("RADIO2"); }},
    {"出金先", [](testing::Harness& h, int) { h.click("RADIO4"); }, [](testing::Harness& h) { h.click("RADIO3"); }},
    {"the note of line 2, cancelled",
     [](testing::Harness& h, int) {
       h.click("MEMOP(2)");
       ASSERT_TRUE(h.is_open("PINNOTE"));
       h.click("B-CANCEL");
     }},
    {"the journal search's slip 1",
     [](testing::Harness& h, int r) {
       h.click("TABLE2", r, 1);
       key(h, "F5");
       ASSERT_TRUE(h.is_open("JRFIND"));
       shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO, 1);
       key(h, "F12");
     }},
    {"a click on another line's date", [](testing::Harness& h, int) { h.click("TABLE2", 1, 1); }},
    {"Up from the line's date",
     [](testing::Harness& h, int r) {
       h.click("TABLE2", r, 1);
       key(h, "Up");
     }},
};

// What the line being typed holds when it is left: the book's line 4 (5,000) with 7000 typed over
// its amount, or its date changed and refused at RETURN; a new line on line 5 up to its amount
// typed, or refused at RETURN on its counter account.
struct Typed {
  const char* name;
  int row;
  std::function<void(testing::Harness&)> type;
};

// The amount column of grid row `r` that holds its amount (the receipts' column of a line
// without one).
int amount_col(testing::Harness& h, int r) {
  form::Control& g = h.control("TABLE2");
  if (!g.cell_value(r, 8).is_zero()) return 8;
  if (!g.cell_value(r, 7).is_zero()) return 7;
  return h.cell("TABLE2", 0, 7) == "入金" ? 7 : 8;
}

void refused(testing::Harness& h, const char* told) {
  h.answer(form::box::IdOK);
  h.key("Enter");
  ASSERT_EQ(h.last_box_text(), told);
}

// A new line on line 5: its date, then its counter account typed.
void new_line(testing::Harness& h, const char* code) {
  h.click("TABLE2", 9, 1);
  h.type("20240420");
  h.key("Enter");
  h.type(code);
}

const Typed kTyped[] = {
    {"a posted line's amount changed", 7,
     [](testing::Harness& h) {
       h.click("TABLE2", 7, 1);
       h.click("TABLE2", 7, amount_col(h, 7));
       h.type("7000");
     }},
    // A date refused keeps the user on it, every way off refused alike, until it is mended: here
    // rubbed out, the cell left blank.
    {"a posted line's date refused and rubbed out", 7,
     [](testing::Harness& h) {
       h.click("TABLE2", 7, 1);
       h.type("20990101");
       refused(h, "日付が違います！");
       for (int i = 0; i < 8; ++i) h.key("Backspace");
     }},
    {"a new line", 9,
     [](testing::Harness& h) {
       new_line(h, "501");
       h.key("Enter");
       h.key("Enter");
       h.type("7000");
     }},
    {"a new line's account refused", 9,
     [](testing::Harness& h) {
       new_line(h, "998");
       refused(h, "該当科目がありません！");
     }},
};

// The line left each way, as each kind of line, in either book: the page shows the book as its
// postings make it, and the journal holds what it held.  Before, a way that moved nothing, the
// line buttons, F3, the click and the arrow onto another line left the line showing what was
// typed over the balance of what is kept.  The keys that stay on the line keep what is typed, F12
// answered No too: nothing changes then but the cell selected.
TEST(LeftLine, ALineLeftWithoutReturnShowsWhatTheBookKeeps) {
  for (const BookKind& b : kBooks)
    for (const Typed& t : kTyped) {
      SCOPED_TRACE(std::string(b.kind ? "deposit book, " : "cash book, ") + t.name);
      testing::Harness h;
      fixture::make_company({.taxation = 1, .entry = 0});
      fixture::post({{1, 20240410, b.account, 501000, 3000},
                     {2, 20240411, 734000, b.account, 500},
                     {3, 20240412, b.account, 501000, 700},
                     {4, 20240413, b.account, 501000, 5000}});
      open_book(h, b.kind);
      h.key("Enter");
      const std::vector<Shown> book = book_of_postings(b.account);
      const std::vector<std::int64_t> journal = amounts(b.account);
      ASSERT_EQ(shown_lines(h), book);
      for (const Way& w : kWays) {
        SCOPED_TRACE(w.name);
        t.type(h);
        w.leave(h, t.row);
        EXPECT_EQ(shown_lines(h), book);
        EXPECT_EQ(amounts(b.account), journal);
        w.undo(h);
      }
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }

  // Help, F12 answered No and a click on another line's amount (which the grid answers with the
  // cursor on the line's date) do not leave the line: what is typed stays, and RETURN through the
  // line posts it.
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::post({{1, 20240410, 100000, 501000, 3000}, {2, 20240413, 100000, 501000, 5000}});
  open_book(h, 0);
  h.key("Enter");
  h.click("TABLE2", 3, 1);
  h.click("TABLE2", 3, 7);
  h.type("7000");
  h.key("F1");
  h.answer(form::box::IdNo);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "現金出納帳の処理を終了しますか？");
  EXPECT_EQ(h.cell("TABLE2", 3, 7), "7000");
  h.click("TABLE2", 1, 7);
  EXPECT_EQ(h.control("TABLE2").current_row(), 3);
  EXPECT_EQ(h.cell("TABLE2", 3, 7), "7000");
  for (int i = 0; i < 4; ++i) h.key("Enter");   // the date, the account, the description, the amount
  h.wait(300);
  EXPECT_EQ(amounts(100000), (std::vector<std::int64_t>{3000, 7000}));
  EXPECT_EQ(shown_lines(h), book_of_postings(100000));
}

}  // namespace
}  // namespace hrb
