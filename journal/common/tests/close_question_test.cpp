// The end question of the entry screens (the single-line entry, the seven-line and forty-line
// slips, the cash and deposit books), whose Yes closes the screen storing nothing, answered by
// Enter: over a line typed and not posted it opens with No, so that the screen stays with the
// line as typed, a field still being typed too; once the line is posted, or put aside by the
// screen itself (another mode chosen, the book's line left), it opens with Yes and Enter closes
// the screen as ever.  (Before, it always opened with Yes: Enter dropped what was typed.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entry_screens.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using entry_screens::book;
using entry_screens::enter;
using entry_screens::EntryScreen;
using entry_screens::kScreens;
using entry_screens::slip_cell;
using ::testing::ElementsAre;

// The forty-line slip, typed and posted as the seven-line one is.
EntryScreen forty_lines() {
  EntryScreen s = kScreens[1];
  s.name = "HRB025";
  s.open = [](testing::Harness& h) { ASSERT_GT(h.open("HRB025.DLL", "HRB025"), 0); };
  return s;
}

// What the screen shows of the part typed, and the control it is typed into first.
struct Shown {
  std::function<std::string(testing::Harness&)> part;
  const char* first;
};

TEST(CloseQuestion, EnterKeepsALineTypedAndClosesOnceItIsPostedOrPutAside) {
  const auto mode_changed = [](testing::Harness& h) { ASSERT_TRUE(h.select("IMODE", 2)); };
  // In the slip's lines F12 is 戻る: back to the date, where it is 終了.
  const auto slip_part = [](testing::Harness& h) {
    ASSERT_TRUE(h.type("I-DATE", "20240415"));
    h.key("Enter");
    slip_cell(h, 2, "1000");
    slip_cell(h, 5, "101");
    h.key("F12");
    ASSERT_EQ(h.active().focus()->name(), "I-DATE");
  };
  const auto book_part = [](testing::Harness& h) {
    h.click("TABLE2", 1, 1);
    h.type("20240415");
    h.key("Enter");
    h.type("501");
    h.key("Enter");
  };
  const auto other_line = [](testing::Harness& h) { h.click("TABLE2", 5, 1); };
  const struct {
    EntryScreen screen;
    const char* question;
    std::function<void(testing::Harness&)> part;   // part of a line typed, each field left by Enter
    Shown shown;
    std::function<void(testing::Harness&)> put_aside;
  } cases[] = {
      {kScreens[0], "終了しますか？",
       [](testing::Harness& h) {
         enter(h, "I-DATE", "20240415");
         enter(h, "I-KAR1", "734");
       },
       {[](testing::Harness& h) { return h.shows("I-KAR1"); }, "I-DATE"}, mode_changed},
      {kScreens[1], "終了しますか？", slip_part, {[](testing::Harness& h) { return h.cell("I-MTBL", 1, 5); }, "I-DATE"},
       mode_changed},
      {forty_lines(), "終了しますか？", slip_part,
       {[](testing::Harness& h) { return h.cell("I-MTBL", 1, 5); }, "I-DATE"}, mode_changed},
      {book(0, 0), "現金出納帳の処理を終了しますか？", book_part,
       {[](testing::Harness& h) { return h.cell("TABLE2", 1, 2); }, "TABLE2"}, other_line},
      {book(1, 0), "預金通帳の処理を終了しますか？", book_part,
       {[](testing::Harness& h) { return h.cell("TABLE2", 1, 2); }, "TABLE2"}, other_line},
  };
  for (const auto& c : cases) {
    const EntryScreen& s = c.screen;
    SCOPED_TRACE(std::string(s.name) + " " + c.question);
    shared::reset_for_tests();
    testing::Harness h;
    fixture::make_company(s.company);
    // Every box answered by Enter: its default button.
    std::vector<std::string> asked;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      asked.push_back(to_utf8(text::rtrim(r.text)));
      return r.default_answer();
    };
    const auto f12 = [&](const char* step) {
      SCOPED_TRACE(step);
      asked.clear();
      h.key("F12");
      EXPECT_THAT(asked, ElementsAre(c.question));
    };

    // Part of a line typed: Enter on the question keeps it; put aside, Enter closes.
    s.open(h);
    c.part(h);
    const std::string part = c.shown.part(h);
    ASSERT_FALSE(part.empty());
    f12("part typed");
    ASSERT_TRUE(h.is_open(s.name));
    EXPECT_EQ(c.shown.part(h), part);
    c.put_aside(h);
    f12("put aside");
    EXPECT_FALSE(h.is_open(s.name));

    // A field still being typed: the screen stays with the typing going on.
    s.open(h);
    if (c.shown.first == std::string_view("TABLE2")) h.click("TABLE2", 1, 1);
    else ASSERT_TRUE(h.focus(c.shown.first));
    h.type("20240415");
    f12("being typed");
    ASSERT_TRUE(h.is_open(s.name));
    const form::Control* typing = h.active().focus();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->name(), c.shown.first);
    EXPECT_TRUE(typing->editing());
    EXPECT_EQ(typing->input(), "20240415");
    h.answer(form::box::IdYes);
    h.key("F12");
    ASSERT_FALSE(h.is_open(s.name));

    // A line posted: Enter on the question closes the screen.
    s.open(h);
    s.post(h, 1);
    ASSERT_FALSE(fixture::postings().empty());
    f12("posted");
    EXPECT_FALSE(h.is_open(s.name));
    h.host().on_unexpected_box = nullptr;
  }
}

}  // namespace
}  // namespace hrb
