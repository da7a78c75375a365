// One read or lock of the account master or of the rate master that fails as the cash book opens,
// its line is typed and posted: the line goes in with its tax, or not at all and told, and is never
// posted on what the read left unknown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "journal/HRB040/tests/book_screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using cashbook_test::described;

// A receipt of 4,444 from 501 売上 at the account's 10 %, typed into the book as it stands as a
// user types it: each cell's text typed once, when the cursor first comes to it, and Enter pressed
// wherever the cursor is (again where the book kept it after a box), until the line is posted or
// the screen has gone; the book's account taken again where it was refused.
void type_and_post(::hrb::testing::Harness& h) {
  std::set<int> typed;
  for (int guard = 0; guard < 30 && h.is_open("HRB040") && fixture::postings().empty(); ++guard) {
    form::Control& g = h.control("TABLE2");
    if (!g.enabled()) {                      // the book's account refused: taken again
      h.type("GSYCD", "100");
      h.key("Enter");
      continue;
    }
    const int col = g.current_col(), row = g.current_row();
    const char* text = row == 1 && col == 1 ? "20240415" : row == 1 && col == 2 ? "501" : row == 1 && col == 7 ? "4444" : nullptr;
    if (text && typed.insert(col).second) h.type(text);
    h.key("Enter");
    h.wait(300);
  }
}

// The cash book just opened (if it opened), its first account taken (typed when its row could not
// be listed), and the line typed and posted.
void open_type_and_post(::hrb::testing::Harness& h) {
  cashbook_test::open_book(h, 0);
  h.wait(0);
  if (h.is_open("HRB040")) {
    if (h.control("GSYCD").value().is_zero()) h.type("GSYCD", "100");
    h.key("Enter");
  }
  type_and_post(h);
}

// One read or lock of the account master or of the rate master failing (an I/O error) at each
// position from the book's opening to the line's commit: each box names the master that failed
// (by its name, or as the book names an account whose totals could not be changed), or the
// journal, as the book names a commit that failed; the line posts whole with its tax on the sales
// tax account, or not at all, the book keeping it to be posted by the next Enter.  Before, the
// counter account's read failing as its class was worked out posted the line without its tax and
// without a box.
TEST(CashBook, OneFailedReadOfAMasterNeverPostsALineWithoutItsTax) {
  ::hrb::testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 1});
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto act = [&] {
    told.texts.clear();
    open_type_and_post(h);
  };
  const auto close = [&] { fixture::close_if_open(h, "HRB040"); };
  act();
  ASSERT_THAT(told.texts, IsEmpty());
  const std::vector<std::string> right = described();   // the line's postings when nothing fails
  ASSERT_EQ(right.size(), 4u);
  close();
  for (const auto& [file, name] : {std::pair{"D0001KM.DAT", "科目マスタ"}, {"S0000ZR.DAT", "税率マスタ"}})
    fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, file, EIO, act, [&, name = name](int) {
      for (const std::string& b : told.texts) {
        EXPECT_THAT(b, AnyOf(HasSubstr(name), HasSubstr("のレコードが更新出来ません！"), HasSubstr("元帳データ")));
      }
      if (!h.is_open("HRB040")) {
        // Closed with the word why, as it opened or as it read the book again: the line posted
        // whole or not at all.
        ASSERT_FALSE(told.texts.empty());
        EXPECT_THAT(told.texts.back(), AnyOf(HasSubstr("を開けません。"), HasSubstr(name)));
        if (!fixture::postings().empty()) {
          EXPECT_EQ(described(), right);
        }
        EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
        return;
      }
      if (fixture::postings().empty()) {
        EXPECT_FALSE(told.texts.empty());
        type_and_post(h);
      }
      EXPECT_EQ(described(), right);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }, close);
}

// The book opened at its end with one read or lock of the journal failing at each position: the
// page shows the book's lines as with nothing failing, or the failure is told naming the journal.
// (Before, a read that failed as the page was read showed its lines cut short, or none, as the
// book's end, without a word.)
TEST(CashBook, AJournalReadThatFailsAsThePageIsReadIsTold) {
  ::hrb::testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 1});
  cashbook_test::post_receipts(100000, 3);
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  const auto act = [&] {
    told.texts.clear();
    cashbook_test::open_book(h, 0);
    h.wait(0);
    if (h.is_open("HRB040")) {
      if (h.control("GSYCD").value().is_zero()) h.type("GSYCD", "100");
      h.key("Enter");
    }
    h.wait(100);
  };
  const auto close = [&] { fixture::close_if_open(h, "HRB040"); };
  act();
  ASSERT_THAT(told.texts, IsEmpty());
  const std::vector<cashbook_test::Shown> right = cashbook_test::page(h);
  ASSERT_EQ(std::count_if(right.begin(), right.end(), [](const cashbook_test::Shown& l) { return l.amount == 100; }), 3)
      << ::testing::PrintToString(right);
  close();
  fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, "D0001MT.DAT", EIO, act, [&](int) {
    if (told.texts.empty()) {
      ASSERT_TRUE(h.is_open("HRB040"));
      EXPECT_EQ(cashbook_test::page(h), right) << "nothing told, and the page not as the book is";
      return;
    }
    EXPECT_THAT(told.texts, ::testing::Each(HasSubstr("元帳データ")));
  }, close);
}

}  // namespace
}  // namespace hrb
