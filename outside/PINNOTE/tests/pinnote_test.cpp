// The sticky-note memo, loaded through the module loader as the entry screens open it.
#include <gtest/gtest.h>

#include "common/records/pinnote_interface.h"
#include "outside/client_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

class Pinnote : public ::testing::Test {
 protected:
  testing::Harness h;
  PINNOTE_INTERFACE::Rec& pin = shared::record<PINNOTE_INTERFACE>();
  int closed = 0;

  void SetUp() override {
    h.add_screen("CALLER", "CALLER", [] {
      form::FormDef f("CALLER", "caller", {0, 0, 400, 300});
      f.button("B-FUSENMEMO", {0, 0, 60, 20}, sj("メモ"));
      return f;
    }, [this](testing::ScratchScreen& s) {
      s.on("B-FUSENMEMO-CLICK", [&s] {
        s.set_screen_enabled(false);
        if (s.open_screen("PINNOTE.DLL", "PINNOTE") < 0) s.set_screen_enabled(true);
      });
      s.on("CALLER-CLOSECHILD", [this, &s] {
        s.set_screen_enabled(true);
        ++closed;
      });
    });
    h.open("CALLER", "CALLER");
  }
  void open_with(std::int16_t state, const std::string& memo_utf8) {
    pin.set(PINNOTE_INTERFACE::PIN_STATE, state);
    pin.set(PINNOTE_INTERFACE::PIN_RESULT, 7);
    pin.set(PINNOTE_INTERFACE::PIN_MEMO, sj(memo_utf8));
    h.click("B-FUSENMEMO");
    ASSERT_EQ(h.active().name(), "PINNOTE");
  }
};

TEST_F(Pinnote, ShowsWhatCameInAndStoresWhatIsShown) {
  open_with(1, "請求書確認");
  EXPECT_EQ(h.shows("CK-FUSEN"), "[x] 付箋を付ける");
  EXPECT_EQ(h.shows("E-MEMO"), "請求書確認");
  h.type("E-MEMO", "１２３４５６７８９０１２３４５６７８９０超過");   // 40 bytes kept
  h.click("CK-FUSEN");
  h.click("B-OK");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_STATE), 0);
  EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_RESULT), Decimal(1));
  EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_MEMO), sj("１２３４５６７８９０１２３４５６７８９０"));
}

TEST_F(Pinnote, EnterInTheMemoStores) {
  open_with(0, "");
  h.type("E-MEMO", "memo");
  h.key("Enter");
  EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_RESULT), Decimal(1));
  EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_MEMO), text::fit("memo", 40));
}

TEST_F(Pinnote, CancelLeavesStateAndMemoAsTheyCame) {
  for (int how = 0; how < 3; ++how) {
    open_with(1, "そのまま");
    h.type("E-MEMO", "変更");
    if (how == 0) h.click("B-CANCEL");
    if (how == 1) h.key("F12");
    if (how == 2) h.frame_close("PINNOTE");
    EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_RESULT), Decimal(0)) << how;
    EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_STATE), 1) << how;
    EXPECT_EQ(pin.get(PINNOTE_INTERFACE::PIN_MEMO), text::fit(sj("そのまま"), 40)) << how;
  }
  EXPECT_EQ(closed, 3);
}

TEST_F(Pinnote, EveryControlLiesInsideTheWindow) {
  open_with(0, "");
  outside_test::expect_controls_inside_client(h.active());
}

}  // namespace
}  // namespace hrb
