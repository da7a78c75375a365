// The window's line 1 or any other emptied, in the cash book and the deposit book: a line deleted
// in delete mode, or a line opened for an insertion closed again.  The lines below it move up and
// the book's next line comes in as line 8, the page kept where it was; where the window showed
// the book's end, the end is shown again.  An entry posted into an opened line 1 keeps the page
// too.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book_screen.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using namespace cashbook_test;
using ::testing::IsEmpty;

TEST(DeleteLine, TheLinesBelowMoveUpAndTheBooksNextLineComesIn) {
  struct Case {
    const char* what;
    int lines;                 // receipts in the book, one a day from April 1st
    bool from_start;           // the window on the book's first line (先頭行), else on its end
    int line;                  // the window's line taken out
    bool insertion;            // a line opened there and closed again, else the line deleted
    std::vector<int> shown;    // the days of April the page shows after it (0: an empty line)
    int cursor;                // the grid row of the cursor
  };
  const Case cases[] = {
      {"line 1 of ten", 10, true, 1, false, {2, 3, 4, 5, 6, 7, 8, 9}, 1},
      {"line 1 of twenty", 20, true, 1, false, {2, 3, 4, 5, 6, 7, 8, 9}, 1},
      {"line 4 of twenty", 20, true, 4, false, {1, 2, 3, 5, 6, 7, 8, 9}, 7},
      {"line 8 of twenty", 20, true, 8, false, {1, 2, 3, 4, 5, 6, 7, 9}, 15},
      // The book's end: its last seven lines and the empty line, on which the cursor goes.
      {"line 1 of ten at the book's end", 10, false, 1, false, {3, 5, 6, 7, 8, 9, 10, 0}, 15},
      {"line 3 of ten at the book's end", 10, false, 3, false, {3, 4, 5, 7, 8, 9, 10, 0}, 15},
      {"line 1 opened and closed", 20, true, 1, true, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
      {"line 5 opened and closed", 20, true, 5, true, {1, 2, 3, 4, 5, 6, 7, 8}, 9},
  };
  for (const Case& c : cases)
    for (const BookKind& b : kBooks) {
      SCOPED_TRACE(std::string(c.what) + (b.kind ? ", deposit book" : ", cash book"));
      testing::Harness h;
      fixture::make_company({.taxation = 1, .entry = 0});
      post_receipts(b.account, c.lines);
      open_book(h, b.kind);
      h.key("Enter");
      if (c.from_start) h.click("PUSH43");
      const std::string button = "PUSHLINE(" + std::to_string(c.line) + ")";
      if (c.insertion) {
        h.click(button);
        ASSERT_EQ(page(h)[c.line - 1], Shown{});
      } else {
        h.key("F3");
        h.answer(form::box::IdYes);
      }
      h.click(button);
      EXPECT_EQ(book_of_postings(b.account).size(), static_cast<std::size_t>(c.lines - (c.insertion ? 0 : 1)));
      std::vector<Shown> expected;
      for (int day : c.shown) {
        Shown s;
        for (const Shown& l : book_of_postings(b.account))
          if (l.date == 20240400 + day) s = l;
        expected.push_back(s);
      }
      EXPECT_EQ(page(h), expected);
      EXPECT_EQ(h.control("TABLE2").current_row(), c.cursor);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
}

// In entry order (入力順) an entry posted into a line opened on line 1 goes before the line it was
// opened above: the page starts with it, and the next line opens under it.
TEST(DeleteLine, AnEntryPostedIntoAnOpenedLine1KeepsThePage) {
  for (const BookKind& b : kBooks) {
    SCOPED_TRACE(b.kind ? "deposit book" : "cash book");
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    post_receipts(b.account, 20);
    open_book(h, b.kind);
    h.key("Enter");
    h.click("RADIO1");
    h.click("PUSH43");
    h.click("PUSHLINE(1)");
    h.type("20240401");
    h.key("Enter");
    h.type("501");
    h.key("Enter");
    h.key("Enter");
    h.click("TABLE2", 1, b.kind ? 8 : 7);   // the receipt: the deposit book shows its payments first
    h.type("777");
    h.key("Enter");
    h.wait(300);
    const std::vector<Shown> shown = page(h);
    EXPECT_EQ(shown[0], (Shown{20240401, 777, 777}));
    EXPECT_EQ(shown[1], Shown{});
    EXPECT_EQ(shown[2], (Shown{20240401, 100, 877}));
    EXPECT_EQ(shown[7], (Shown{20240406, 100, 1377}));
    EXPECT_EQ(h.control("TABLE2").current_row(), 3);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
