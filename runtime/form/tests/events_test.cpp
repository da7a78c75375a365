// When screen events run: opening, closing, frame closes, the start screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ScreenEvents : public ::testing::Test {
 protected:
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;
  int result = 0;

  // A screen named `name` of library "TEST" whose B1 opens `child` (library "TEST" unless lib
  // is given) and logs the result before its click returns.
  void add(const std::string& name, const std::string& child = {}, std::function<void(testing::ScratchScreen&)> extra = {},
           const std::string& lib = "TEST.DLL") {
    h.add_screen("TEST", name, [name] { return sample(name); }, [this, name, child, lib, extra](testing::ScratchScreen& s) {
      if (extra) extra(s);
      if (!child.empty())
        s.on("B1-CLICK", [this, &s, name, child, lib] {
          result = s.open_screen(lib, child);
          log.push_back(name + " opened " + std::to_string(result));
        });
      if (!s.has_binding("PF12", Event::Click)) s.on("PF12-CLICK", [this, &s, name] {
        s.close_myself();
        log.push_back(name + " close asked");
      });
      log_all(s, log);
    });
  }
};

TEST_F(ScreenEvents, OpenReturnsAtOnceAndStartOpenedRunAfterTheOpenersEvent) {
  add("A", "B");
  add("B");
  ASSERT_GT(h.open("TEST.DLL", "A"), 0);
  log.clear();
  h.click("B1");
  EXPECT_GT(result, 0);
  EXPECT_THAT(log, ElementsAre("A opened " + std::to_string(result), "B B START", "B B OPENED", "B F1 EDIT"));
  EXPECT_EQ(h.active().name(), "B");
  EXPECT_EQ(h.screen("B").opener(), &h.screen("A"));
}

// Work asked in OPENED to run after the first display runs once OPENED and the focus it leaves
// are done and the windows are drawn, as an event of the screen (its writes committed); a screen
// closed in OPENED runs none of it.
TEST_F(ScreenEvents, WorkAfterTheFirstDisplayRunsOnceTheScreenIsDrawn) {
  bool closes = false;
  add("A", "B");
  h.add_screen("TEST", "B", [] { return sample("B"); }, [&](testing::ScratchScreen& s) {
    s.on("B-OPENED", [&] {
      log.push_back("B OPENED");
      s.after_display([&] {
        log.push_back("B drawn " + std::to_string(h.host().repaints()) + ", focus on " +
                      (s.screen().focus() ? s.screen().focus()->name() : std::string("none")));
      });
      if (closes) s.close_myself();
    });
    log_all(s, log);
  });
  ASSERT_GT(h.open("TEST.DLL", "A"), 0);
  const int drawn = h.host().repaints();
  log.clear();
  h.click("B1");
  EXPECT_THAT(log, ElementsAre("A opened " + std::to_string(result), "B B START", "B OPENED", "B F1 EDIT",
                               "B drawn " + std::to_string(drawn + 1) + ", focus on F1"));
  h.screen("B").program()->close_myself();
  closes = true;
  log.clear();
  h.click("B1");
  EXPECT_THAT(log, ElementsAre("A opened " + std::to_string(result), "B B START", "B OPENED", "B F1 EDIT", "B B CLOSE",
                               "A A CLOSECHILD"));
  EXPECT_EQ(h.host().repaints(), drawn + 1);
}

TEST_F(ScreenEvents, MissingLibraryOrScreenIsNegativeAtOnceAndRunsNothing) {
  add("A", "NOPE");
  h.open("TEST.DLL", "A");
  log.clear();
  h.click("B1");
  EXPECT_EQ(result, -2);
  EXPECT_THAT(log, ElementsAre("A opened -2"));
  EXPECT_LT(h.open("NOLIB.DLL", "A"), 0);
  EXPECT_LT(h.open("", "A"), 0);
  EXPECT_EQ(h.open_program_screen("NOSUCH"), -2);
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("open-failed NOPE (TEST) -> -2"));
  EXPECT_EQ(h.active().name(), "A");
}

TEST_F(ScreenEvents, CloseRunsAfterTheEventThenTheOpenersCloseChild) {
  add("A", "B");
  add("B");
  h.open("TEST.DLL", "A");
  h.click("B1");
  log.clear();
  h.key("F12");   // B: close asked inside its own event
  EXPECT_THAT(log, ElementsAre("B close asked", "B B CLOSE", "A A CLOSECHILD"));
  EXPECT_FALSE(h.is_open("B"));
  EXPECT_EQ(h.active().name(), "A");
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("close B"));
}

TEST_F(ScreenEvents, ScreensOpenedByAClosingScreenCloseFirst) {
  add("A", "B");
  add("B", "C");
  add("C");
  h.open("TEST.DLL", "A");
  h.click("B1");
  h.click("B1");
  ASSERT_EQ(h.active().name(), "C");
  log.clear();
  h.frame_close("A");   // its window is closed: no veto, its children first, no CLOSECHILD to closing openers
  EXPECT_THAT(log, ElementsAre("C C CLOSE", "B B CLOSE", "A A CLOSE"));
  EXPECT_TRUE(h.rt().screens().empty());
}

TEST_F(ScreenEvents, StartScreenGetsOpenedOnlyAndItsCloseEndsTheProgram) {
  h.add_screen("", "MAIN", [] { return sample("MAIN"); }, [this](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&s] { s.open_program_screen("SUB"); });
    log_all(s, log);
  });
  h.add_screen("", "SUB", [] { return sample("SUB"); }, [this](testing::ScratchScreen& s) { log_all(s, log); });
  EXPECT_EQ(h.start(), -3);   // no start screen registered yet
  h.registry().set_start_screen("MAIN");
  ASSERT_GT(h.start(), 0);
  EXPECT_THAT(log, ElementsAre("MAIN MAIN OPENED", "MAIN F1 EDIT"));
  h.click("B1");
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("open SUB (WINNR)"));
  log.clear();
  h.rt().frame_close(h.screen("MAIN"));
  EXPECT_THAT(log, ElementsAre("SUB SUB CLOSE", "MAIN MAIN CLOSE"));
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(h.rt().active_screen(), nullptr);
  EXPECT_FALSE(h.key("F12"));
}

TEST_F(ScreenEvents, QuitClosesTheNewestScreenByItsFrameUntilNoneIsLeft) {
  add("A", "B");
  add("B");
  h.open("TEST.DLL", "A");
  h.click("B1");
  log.clear();
  h.quit();
  EXPECT_THAT(log, ElementsAre("B B CLOSE", "A A CLOSECHILD", "A A CLOSE"));
  EXPECT_TRUE(h.rt().screens().empty());
}

TEST_F(ScreenEvents, OpenedThenClosedInOneEventStillGetsItsOpeningEventsFirst) {
  // A opens B and closes itself in the same event: B opens, then A's close closes B first.
  add("A", {}, [](testing::ScratchScreen& s) {
    s.on("F1-RETURN", [&s] {
      s.open_screen("TEST", "B");
      s.close_myself();
    });
  });
  add("B");
  h.open("TEST.DLL", "A");
  h.type("F1", "1");
  log.clear();
  h.key("Enter");
  EXPECT_THAT(log, ElementsAre("B B START", "B B OPENED", "B F1 EDIT", "B B CLOSE", "A A CLOSE"));
}

TEST_F(ScreenEvents, CloseAskedTwiceRunsOnce) {
  add("A", {}, [](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [&s] {
      s.close_myself();
      s.close_myself();
    });
  });
  h.open("TEST.DLL", "A");
  log.clear();
  h.click("B1");
  EXPECT_THAT(log, ElementsAre("A A CLOSE"));
}

TEST_F(ScreenEvents, FrameCloseDuringTheScreensOwnEventWaitsForItToReturn) {
  // While A's box is up, its window is closed: A's CLOSE runs only when the click returns.
  add("A", {}, [this](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [this, &s] {
      s.message_box(sj("処理中"));
      log.push_back("A click done");
    });
  });
  h.open("TEST.DLL", "A");
  h.answer(box::IdOK, [&] { h.rt().frame_close(h.screen("A")); });
  log.clear();
  h.click("B1");
  EXPECT_THAT(log, ElementsAre("A click done", "A A CLOSE"));
}

// Loops inside loops: a box inside CLOSECHILD, a timer ticking while it is up and opening a
// screen from its tick, that screen closing and the opener's F12 meanwhile.  The screen opened
// in the tick gets its START and OPENED when the tick returns; its close runs its opener's
// CLOSECHILD once more, nested; the opener's own close waits for the first CLOSECHILD to return.
TEST_F(ScreenEvents, ABoxInsideCloseChildAndAScreenOpenedFromATimerTick) {
  int returns = 0;
  add("A", "B", [this, &returns](testing::ScratchScreen& s) {
    s.on("A-CLOSECHILD", [this, &s, &returns] {
      log.push_back("A CLOSECHILD " + std::to_string(++returns));
      if (returns > 1) return;
      s.timer("T1").set_active(true);
      log.push_back("A box " + std::to_string(s.message_box(sj("戻りました"))));
    });
    s.on("T1-TIMER", [this, &s] {
      s.timer("T1").set_active(false);
      log.push_back("A tick opens " + std::to_string(s.open_screen("TEST", "C") > 0));
    });
  });
  add("B");
  add("C");
  h.open("TEST.DLL", "A");
  h.click("B1");
  h.answer(box::IdOK, [this] {
    h.wait(500);
    h.rt().press_key(Key::F12);            // C has the keyboard: its F12 closes it
    h.rt().press_key(Key::F12);            // then A's, while its CLOSECHILD is still running
  });
  log.clear();
  h.screen("B").program()->close_myself();
  EXPECT_THAT(log, ElementsAre("B B CLOSE", "A CLOSECHILD 1", "A tick opens 1", "C C START", "C C OPENED", "C F1 EDIT",
                               "C close asked", "C C CLOSE", "A CLOSECHILD 2", "A close asked", "A box 1", "A A CLOSE"));
  EXPECT_TRUE(h.rt().screens().empty());
}

}  // namespace
}  // namespace hrb::form::test
