// The tax-class picker, loaded through the module loader as its callers open it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/records/zeikbn_common_area.h"
#include "outside/client_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

class Taxpick : public ::testing::Test {
 protected:
  testing::Harness h;
  std::vector<std::string> children_closed;
  ZEIKBN_COMMON_AREA::Rec& area = shared::record<ZEIKBN_COMMON_AREA>();

  // A caller that opens the picker as the entry screens do and reads the answer when it closes.
  void SetUp() override {
    h.add_screen("CALLER", "CALLER", [] {
      form::FormDef f("CALLER", "caller", {0, 0, 400, 300});
      f.fkey("PF2", form::Key::F2, {0, 0, 60, 20});
      return f;
    }, [this](testing::ScratchScreen& s) {
      s.on("PF2-CLICK", [&s] {
        s.set_screen_enabled(false);
        if (s.open_screen(std::string("TAXPICK.DLL") + std::string(248, ' '), "TAXPICK       ") < 0)
          s.set_screen_enabled(true);
      });
      s.on("CALLER-CLOSECHILD", [this, &s] {
        s.set_screen_enabled(true);
        children_closed.push_back(area.get(ZEIKBN_COMMON_AREA::VALUE).str());
      });
    });
    h.open("CALLER", "CALLER");
    area.set(ZEIKBN_COMMON_AREA::VALUE, 9);
    h.key("F2");
    ASSERT_EQ(h.active().name(), "TAXPICK");
  }
};

TEST_F(Taxpick, TypedNumberIsTheAnswer) {
  h.type("I-NO", "5");   // no such class: refused, the picker stays
  h.key("Enter");
  EXPECT_TRUE(h.is_open("TAXPICK"));
  h.type("3");
  h.key("Enter");
  EXPECT_FALSE(h.is_open("TAXPICK"));
  EXPECT_THAT(children_closed, ::testing::ElementsAre("3"));
  EXPECT_TRUE(h.active().enabled());
}

TEST_F(Taxpick, ListChoiceByDoubleClickOrSelectAndOk) {
  h.select("L-ZEIRITU", 2);
  EXPECT_EQ(h.shows("I-NO"), "2");
  h.click("B-OK");
  h.key("F2");
  h.rt().double_click(h.control("L-ZEIRITU"));   // nothing selected yet: no choice
  EXPECT_TRUE(h.is_open("TAXPICK"));
  h.select("L-ZEIRITU", 4);
  h.rt().double_click(h.control("L-ZEIRITU"));
  EXPECT_THAT(children_closed, ::testing::ElementsAre("2", "4"));
}

TEST_F(Taxpick, CancelAndClosedWindowGiveNoChoice) {
  h.key("F12");
  h.key("F2");
  h.frame_close("TAXPICK");
  EXPECT_THAT(children_closed, ::testing::ElementsAre("0", "0"));
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("open TAXPICK (TAXPICK)"));
}

TEST_F(Taxpick, EveryControlLiesInsideTheWindow) { outside_test::expect_controls_inside_client(h.active()); }

}  // namespace
}  // namespace hrb
