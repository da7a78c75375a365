// Focus, keys, clicks, and the events that program calls raise (or do not raise).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/form/key_table.h"
#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FocusKeys : public ::testing::Test {
 protected:
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;

  // Opens screen "S" (the sample form, changed by `form`), procedures `extra` first, the rest
  // logged.  The log starts empty (the opening's events and the first focus are dropped).
  Program& open(std::function<void(FormDef&)> form = {}, std::function<void(testing::ScratchScreen&)> extra = {}) {
    h.add_screen("TEST", "S", [form] {
      FormDef f = sample("S");
      if (form) form(f);
      return f;
    }, [this, extra](testing::ScratchScreen& s) {
      if (extra) extra(s);
      log_all(s, log);
    });
    EXPECT_GT(h.open("TEST", "S"), 0);
    log.clear();
    h.clear_trace();
    return *h.screen("S").program();
  }
  std::string focus() {
    Control* f = h.active().focus();
    return f ? f->label() : "-";
  }
};

TEST_F(FocusKeys, SetFocusRunsTheTargetsEditBeforeItReturnsAndNests) {
  Program& p = open({}, [this](testing::ScratchScreen& s) {
    s.on("F2-EDIT", [this, &s] {
      log.push_back("F2 EDIT");
      s.field("E1").set_focus();   // EDIT sends the focus on: nested
      log.push_back("F2 EDIT end");
    });
  });
  log.push_back("before");
  EXPECT_TRUE(p.field("F2").set_focus());
  log.push_back("after");
  EXPECT_THAT(log, ElementsAre("before", "F2 EDIT", "S E1 EDIT", "F2 EDIT end", "after"));
  EXPECT_TRUE(p.field("E1").has_focus());
  log.clear();
  EXPECT_TRUE(p.field("E1").set_focus());   // already has it: nothing
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(FocusKeys, DisabledRefusesHiddenAndDisplayOnlyTakeItFromTheProgramOnly) {
  Program& p = open([](FormDef& f) {
    f.field("HID", {0, 0, 10, 10}, "9").hidden();
    f.field("DIS", {0, 0, 10, 10}, "9").disabled();
    f.field("RO", {0, 0, 10, 10}, "9").display_only();
  });
  EXPECT_FALSE(p.field("DIS").set_focus());
  EXPECT_FALSE(h.focus("DIS"));
  EXPECT_FALSE(h.focus("HID"));   // what is not shown cannot be clicked
  EXPECT_FALSE(h.focus("RO"));    // display-only: no focus by a click
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(focus(), "F1");
  EXPECT_TRUE(p.field("HID").set_focus());
  EXPECT_TRUE(p.field("RO").set_focus());
  EXPECT_THAT(log, ElementsAre("S HID EDIT", "S RO EDIT"));
}

TEST_F(FocusKeys, TabFollowsFormOrderOverWhatTheUserMayFocus) {
  open([](FormDef& f) {
    f.field("X1", {0, 0, 10, 10}, "9").disabled();
    f.field("X2", {0, 0, 10, 10}, "9").display_only();
    f.field("X3", {0, 0, 10, 10}, "9").hidden();
    f.label("L1", {0, 0, 10, 10}, "l");
    f.field("LAST", {0, 0, 10, 10}, "9");
  });
  std::vector<std::string> order;
  for (int i = 0; i < 11; ++i) {
    h.key("Tab");
    order.push_back(focus());
  }
  EXPECT_THAT(order, ElementsAre("F2", "E1", "B1", "CB", "OPT1", "OPT2", "CK", "GD", "LAST", "F1", "F2"));
  h.key("Shift+Tab");
  h.key("Shift+Tab");
  EXPECT_EQ(focus(), "LAST");
  EXPECT_EQ(log.front(), "S F2 EDIT");
}

// A display field whose row makes it a tab stop: Tab (either way) stops on it, a click does not,
// and it takes no typing, no Backspace.
TEST_F(FocusKeys, ADisplayFieldMayBeATabStopAndStillTakesNoTyping) {
  Program& p = open([](FormDef& f) {
    f.field("SHOWN", {0, 0, 10, 10}, "9").display_only().tab_stop(true);
    f.field("LAST", {0, 0, 10, 10}, "9");
  });
  p.field("SHOWN").set_value(Decimal(7));
  h.focus("LAST");
  h.key("Shift+Tab");
  EXPECT_EQ(focus(), "SHOWN");
  EXPECT_FALSE(h.type("5"));
  EXPECT_FALSE(h.key("Backspace"));
  EXPECT_EQ(p.field("SHOWN").value().to_int(), 7);
  h.key("Tab");
  EXPECT_EQ(focus(), "LAST");
  EXPECT_FALSE(h.focus("SHOWN"));
}

TEST_F(FocusKeys, EnterRaisesReturnKeepsTheFocusAndTheNextKeyStartsANewEdit) {
  std::vector<std::string> seen;
  open({}, [&](testing::ScratchScreen& s) {
    s.on("F2-RETURN", [&] { seen.push_back(s.field("F2").value().str() + "|" + to_utf8(s.field("F2").display_text())); });
  });
  h.type("F2", "-12");
  EXPECT_EQ(h.control("F2").value(), Decimal(-12));   // what is typed counts at once
  h.key("Enter");
  EXPECT_THAT(seen, ElementsAre("-12|    -12"));
  EXPECT_EQ(focus(), "F2");
  h.type("3");     // EDIT first, then the key replaces the content
  EXPECT_THAT(log, ElementsAre("S F2 EDIT", "S F2 EDIT"));
  EXPECT_EQ(h.control("F2").value(), Decimal(3));
  h.key("Enter");
  h.key("Enter");  // Enter again: EDIT, then RETURN with the value kept
  EXPECT_THAT(seen, ElementsAre("-12|    -12", "3|      3", "3|      3"));
  EXPECT_THAT(log, ElementsAre("S F2 EDIT", "S F2 EDIT", "S F2 EDIT"));
}

TEST_F(FocusKeys, TypedInputIsCommittedWhenTheFocusLeaves) {
  open();
  h.type("F2", "1234");
  h.key("Tab");
  EXPECT_EQ(h.shows("F2"), "1,234");
  EXPECT_EQ(h.control("F2").text(10), "  1,234   ");
  h.type("F2", "5");   // the focus came back: the first key replaces
  EXPECT_EQ(h.control("F2").value(), Decimal(5));
  h.key("Backspace");
  h.key("Tab");
  EXPECT_TRUE(h.control("F2").blank());
  EXPECT_EQ(h.shows("F2"), "");
}

TEST_F(FocusKeys, KeysTheFieldsPatternDoesNotAdmitAreRefused) {
  Program& p = open([](FormDef& f) { f.field("TX", {0, 0, 10, 10}, "X(5)"); });
  h.type("F1", "12a-345");    // "ZZZ9": four digits; the minus stays, for the end of the typing to judge
  EXPECT_EQ(h.control("F1").input(), "12-34");
  EXPECT_EQ(h.beeps(), 2);
  h.answer(box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
  EXPECT_TRUE(h.control("F1").has_focus());
  EXPECT_TRUE(h.control("F1").blank());
  h.type("E1", "あいうえおか");   // 10 bytes: five full-width characters
  EXPECT_EQ(h.shows("E1"), "あいうえお");
  h.type("TX", "aあいう");        // X(5): a full-width character that would cross the limit is refused
  EXPECT_EQ(p.field("TX").text(6), sj("aあい") + " ");
  h.key("Enter");
  EXPECT_EQ(p.field("TX").text(6), sj("aあい") + " ");
}

// Typed bytes that are not one whole character a text shows are refused, a beep each, in a text
// field and an edit alike: what is stored is what was shown.  Over-long text is cut on a
// character as before.
TEST_F(FocusKeys, OnlyWholeCharactersAreTyped) {
  open([](FormDef& f) { f.field("TX", {0, 0, 10, 10}, "X(10)"); });
  struct Case {
    const char* what;
    std::string typed, kept;
    int refused;
  };
  const Case cases[] = {
      {"a lone lead byte at the end", "AB\x82", "AB", 1},
      {"a lead byte before a blank", "A\x82 B", "A B", 1},
      {"control bytes", std::string("A\0\x01\x07\x1B\tB", 7), "AB", 5},
      {"bytes no character begins with", "A\x80\xA0\xFD" "B", "AB", 3},
      {"whole characters, half-width kana", sj("aあ") + "\xB1\xDF", sj("aあ") + "\xB1\xDF", 0},
      {"cut on a character", sj("あいうえおか"), sj("あいうえお"), 1},
  };
  for (const char* control : {"TX", "E1"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(control) + ": " + c.what);
      h.type(control, "");
      h.control(control).clear();
      const int beeps = h.beeps();
      h.rt().type_text(c.typed);
      h.key("Tab");
      EXPECT_EQ(h.control(control).text(10), text::fit(c.kept, 10));
      EXPECT_EQ(h.beeps() - beeps, c.refused);
    }
  }
}

// A text column with a byte limit takes typing up to it, as a text field does; a column without
// one takes a cell's whole width.
TEST_F(FocusKeys, GridTextColumnsRefuseTypingBeyondTheirBytes) {
  Program& p = open([](FormDef& f) {
    f.grid("GB", {0, 0, 200, 80}, 2, {text_col(sj("名前"), 80, 5), col(sj("備考"), 80)});
  });
  h.click("GB", 1, 1);
  h.type("GB", "aあいう");
  h.key("Enter");
  EXPECT_EQ(p.grid("GB").cell_display(1, 1), sj("aあい"));
  h.click("GB", 2, 1);
  h.type("GB", "ABCDEFG");
  h.key("Enter");
  EXPECT_EQ(p.grid("GB").cell_display(2, 1), "ABCDE");
  h.click("GB", 1, 2);
  h.type("GB", "ABCDEFG");
  h.key("Enter");
  EXPECT_EQ(p.grid("GB").cell_display(1, 2), "ABCDEFG");
}

TEST_F(FocusKeys, FunctionKeysPressTheirControlEvenHiddenNeverDisabled) {
  Program& p = open([](FormDef& f) {
    f.fkey("PF3S", shift(Key::F3), {0, 0, 10, 10});
    f.fkey("PF8C", ctrl(Key::F8), {0, 0, 10, 10});
  });
  h.type("F1", "7");
  p.button("PF12").set_visible(false);
  EXPECT_TRUE(h.key("F12"));
  EXPECT_TRUE(h.key("Shift+F3"));
  EXPECT_TRUE(h.key("Ctrl+F8"));
  EXPECT_FALSE(h.key("F3"));     // no control for it: nothing
  EXPECT_FALSE(h.key("F10"));    // and never the menu bar
  EXPECT_THAT(log, ElementsAre("S PF12 CLICK", "S PF3S CLICK", "S PF8C CLICK"));   // F1 had the focus already
  EXPECT_EQ(focus(), "F1");      // a function key does not take the focus
  EXPECT_EQ(h.control("F1").value(), Decimal(7));   // and settles what was typed
  log.clear();
  p.button("PF12").set_enabled(false);
  EXPECT_FALSE(h.key("F12"));
  p.button("PF12").set_enabled(true);
  p.screen().set_enabled(false);
  EXPECT_FALSE(h.key("F12"));
  EXPECT_FALSE(h.click("B1"));
  EXPECT_FALSE(h.type("9"));
  EXPECT_THAT(log, IsEmpty());
}

// A function key, pressed or clicked, settles what is being typed as leaving the cell or the
// field would, once the gate lets it pass and before its CLICK: the CLICK reads the typed figure
// from the cell and from the field, which shows it as kept; nothing else is raised, and the next
// key starts a new edit, EDIT first.  What the gate refuses still drops the key; a key no
// procedure answers does nothing.
TEST_F(FocusKeys, AFunctionKeySettlesTheTypingBeforeItsClick) {
  std::vector<std::string> seen;
  Program& p = open({}, [&](testing::ScratchScreen& s) {
    s.on("PF12-CLICK", [&] {
      log.push_back("S PF12 CLICK");
      Control& g = s.grid("GD");
      seen.push_back(g.cell_value(1, 2).str() + (g.cell_editing() ? " typing" : "") + " " +
                     s.field("F2").value().str() + " " + h.shows("F2"));
    });
  });
  Control& g = p.grid("GD");
  const struct {
    const char* name;
    std::function<void()> press;
  } ways[] = {{"F12", [&] { h.key("F12"); }}, {"a click on its key", [&] { h.click("PF12"); }}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    g.set_cell_value(1, 2, 100);
    p.field("F2").set_value(30);
    ASSERT_TRUE(h.click("GD", 1, 2));
    h.type("250");
    log.clear();
    seen.clear();
    w.press();
    EXPECT_THAT(seen, ElementsAre("250 30 30"));
    EXPECT_EQ(g.cell_display(1, 2), "250");
    h.type("7");                   // a new edit: EDIT first, the key replaces
    EXPECT_EQ(g.cell_display(1, 2), "7");

    h.type("F2", "1234");
    w.press();
    EXPECT_THAT(seen, ElementsAre("250 30 30", "7 1234 1,234"));
    h.type("5");
    EXPECT_EQ(p.field("F2").value(), Decimal(5));
    EXPECT_THAT(log, ElementsAre("S PF12 CLICK", "S GD EDIT", "S F2 EDIT", "S PF12 CLICK", "S F2 EDIT"));

    // No figure: told, the key dropped, the field as it was.
    p.field("F2").set_value(30);
    h.type("-");
    log.clear();
    h.answer(box::IdOK);
    w.press();
    EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(p.field("F2").value(), Decimal(30));
  }
  // A key no procedure answers leaves the typing going on.
  h.add_screen("TEST", "U", [] { return sample("U"); });
  ASSERT_GT(h.open("TEST", "U"), 0);
  h.type("F1", "12");
  h.key("F12");
  h.type("3");
  EXPECT_EQ(h.control("F1").value(), Decimal(123));
}

// An array of function keys: element n answers the key n - 1 places after its row's; past F12
// an element has none.
TEST_F(FocusKeys, AnArrayOfFunctionKeysTakesOneKeyAnElement) {
  open([](FormDef& f) { f.fkey("PFS", shift(Key::F10), {0, 0, 10, 10}).array(4, 10, 0); });
  EXPECT_TRUE(h.key("Shift+F10"));
  EXPECT_TRUE(h.key("Shift+F12"));
  EXPECT_FALSE(h.key("F11"));
  EXPECT_THAT(log, ElementsAre("S PFS(1) CLICK", "S PFS(3) CLICK"));
  EXPECT_FALSE(h.control("PFS(4)").key().has_value());
}

TEST_F(FocusKeys, ProgramCallsRaiseOnlyComboSelectionAndOptionChecking) {
  std::vector<std::string> order;
  Program& p = open({}, [&](testing::ScratchScreen& s) {
    s.on("CB-SELCHANGE", [&] { order.push_back("SELCHANGE " + std::to_string(s.combo("CB").selected())); });
    s.on("OPT2-CLICK", [&] { order.push_back("OPT2 CLICK"); });
  });
  order.push_back("select");
  p.combo("CB").select(2);
  order.push_back("check");
  p.option("OPT1").set_checked(true);
  p.option("OPT2").set_checked(true);
  order.push_back("done");
  EXPECT_THAT(order, ElementsAre("select", "SELCHANGE 2", "check", "OPT2 CLICK", "done"));
  EXPECT_THAT(log, ElementsAre("S OPT1 CLICK"));
  EXPECT_FALSE(p.option("OPT1").checked());
  EXPECT_EQ(to_utf8(p.combo("CB").display_text()), "修正");
  log.clear();
  p.option("OPT2").set_checked(true);     // already checked: nothing
  p.check("CK").set_checked(true);
  p.field("F1").set_value(12);
  p.field("E1").set_text(sj("摘要"));
  p.grid("GD").select_cell(2, 2);
  p.combo("CB").select(0);
  p.field("F2").set_text("");
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(p.grid("GD").current_row(), 2);
}

TEST_F(FocusKeys, UserClicksAndSelections) {
  open();
  h.click("CK");
  h.click("OPT2");
  h.click("OPT2");           // a click on the checked one still clicks
  h.select("CB", 3);         // the combo takes the focus (EDIT), then SELCHANGE
  EXPECT_FALSE(h.select("CB", 4));
  h.type("E1", "ab");        // CHANGE for each key
  EXPECT_THAT(log, ElementsAre("S CK CLICK", "S OPT2 CLICK", "S OPT2 CLICK", "S CB EDIT", "S CB SELCHANGE", "S E1 EDIT",
                               "S E1 CHANGE", "S E1 CHANGE"));
  EXPECT_TRUE(h.control("CK").checked());
  EXPECT_EQ(h.shows("CK"), "[x] 付箋");
  EXPECT_EQ(h.control("CB").selected(), 3);
}

TEST_F(FocusKeys, GridClickEditsThenClicksAndReturnCommitsTheCell) {
  std::vector<std::string> seen;
  Program& p = open({}, [&](testing::ScratchScreen& s) {
    s.on("GD-RETURN", [&] {
      Control& g = s.grid("GD");
      seen.push_back(std::to_string(g.current_row()) + "," + std::to_string(g.current_col()) + " " + to_utf8(g.cell_display(g.current_row(), g.current_col())));
    });
  });
  h.click("GD", 2, 1);
  EXPECT_EQ(h.control("GD").click_row(), 2);
  h.type("abc");
  h.key("Enter");
  EXPECT_THAT(seen, ElementsAre("2,1 abc"));
  EXPECT_EQ(h.cell("GD", 2, 1), "abc");
  h.click("GD", 2, 1);       // the current cell again: CLICK only
  h.dblclick("GD", 3, 2);
  h.click("GD", 0, 2);       // a caption: CLICK only, the current cell stays
  p.grid("GD").set_col_enabled(1, false);
  h.click("GD", 1, 1);       // a disabled column: no EDIT
  h.key("Down");             // the next row of the same column: still disabled
  p.grid("GD").set_col_enabled(1, true);
  h.key("Down");
  EXPECT_THAT(log, ElementsAre("S GD EDIT", "S GD CLICK", "S GD CLICK", "S GD EDIT", "S GD CLICK", "S GD DBLCLICK",
                               "S GD CLICK", "S GD CLICK", "S GD EDIT"));
  EXPECT_EQ(p.grid("GD").current_row(), 3);
}

// A cell shut on its own takes the cursor and no key, by a click or an arrow, while the cells
// beside it in its column take typing; the program still fills it, and opened again it takes keys.
TEST_F(FocusKeys, AShutCellTakesTheCursorAndNoKey) {
  Program& p = open();
  Control& g = p.grid("GD");
  g.set_cell_enabled(2, 1, false);
  EXPECT_FALSE(g.cell_enabled(2, 1));
  EXPECT_TRUE(g.cell_enabled(1, 1));
  EXPECT_TRUE(g.col_enabled(1));
  g.set_cell(2, 1, "7");                   // the program's own filling
  h.click("GD", 2, 1);
  h.type("99");
  h.key("Backspace");
  h.key("Delete");
  EXPECT_EQ(h.cell("GD", 2, 1), "7");
  EXPECT_EQ(std::make_pair(g.current_row(), g.current_col()), std::make_pair(2, 1));
  h.key("Up");                             // onto an open cell: entered, typed into
  h.type("5");
  h.key("Down");                           // back onto the shut one: not entered
  h.type("8");
  EXPECT_EQ(h.cell("GD", 1, 1), "5");
  EXPECT_EQ(h.cell("GD", 2, 1), "7");
  EXPECT_THAT(log, ElementsAre("S GD CLICK", "S GD EDIT"));
  g.set_cell_enabled(2, 1, true);
  h.click("GD", 2, 1);
  h.type("4");
  h.key("Enter");
  EXPECT_EQ(h.cell("GD", 2, 1), "4");
  // Rows dropped take their shut cells with them.
  g.set_cell_enabled(3, 2, false);
  g.set_rows(2);
  g.set_rows(3);
  EXPECT_TRUE(g.cell_enabled(3, 2));
}


TEST_F(FocusKeys, KeysGoToTheActiveScreen) {
  Program& p = open();
  h.add_screen("TEST", "T", [] { return sample("T"); }, [this](testing::ScratchScreen& s) { log_all(s, log); });
  h.open("TEST", "T");
  log.clear();
  h.key("F12");
  p.show(ShowMode::Show);    // S comes to the top
  h.key("F12");
  h.screen("S").show(ShowMode::Minimise);
  h.key("F12");
  h.screen("T").show(ShowMode::Hide);
  EXPECT_FALSE(h.key("F12"));
  EXPECT_THAT(log, ElementsAre("T PF12 CLICK", "S PF12 CLICK", "T PF12 CLICK"));
}

// A front end that sees the two presses of a double click one by one gives the first to
// click_cell and the second to second_click_cell: the gesture raises what dblclick does.
TEST_F(FocusKeys, TheSecondPressOfADoubleClickAddsItsDblClickOnly) {
  Program& p = open();
  Control& g = p.grid("GD");
  h.click("GD", 2, 1);
  h.rt().second_click_cell(g, 2, 1);
  h.rt().second_click_cell(g, 3, 2);    // not the cell of the first press: a whole double click
  EXPECT_THAT(log, ElementsAre("S GD EDIT", "S GD CLICK", "S GD DBLCLICK", "S GD EDIT", "S GD CLICK", "S GD DBLCLICK"));
}

// A cell the program put the cursor on is entered by the user's first key into it, whatever the
// key before was: EDIT, then the key replaces what the cell held.
TEST_F(FocusKeys, TypingIntoACellTheProgramSelectedEntersItFirst) {
  std::vector<std::string> seen;
  auto at = [](Control& g) { return std::to_string(g.current_row()) + "," + std::to_string(g.current_col()); };
  Program& p = open({}, [&](testing::ScratchScreen& s) {
    s.on("GD-EDIT", [&] { seen.push_back("EDIT " + at(s.grid("GD"))); });
    s.on("GD-RETURN", [&] {
      Control& g = s.grid("GD");
      seen.push_back("RETURN " + at(g) + " " + to_utf8(g.cell_display(g.current_row(), g.current_col())));
    });
    s.on("B1-CLICK", [&] { s.grid("GD").select_cell(3, 1); });
  });
  Control& g = p.grid("GD");
  g.set_cell(2, 1, sj("旧"));
  g.set_focus();                  // enters 1,1
  g.select_cell(2, 1);            // the screen moves the cursor: nothing yet
  h.key("F12");                   // a key that types nothing
  EXPECT_THAT(seen, ElementsAre("EDIT 1,1"));
  h.type("ab");                   // EDIT once, "ab" replaces
  g.select_cell(2, 1);            // the screen takes the typing into the cell
  EXPECT_EQ(h.cell("GD", 2, 1), "ab");
  h.type("c");                    // a new edit of the same cell
  h.key("Enter");
  h.click("B1");                  // the focus leaves; the screen places the cursor
  g.set_focus();                  // the focus comes back to the placed cell: entered at once
  g.select_cell(1, 2);
  h.key("Enter");                 // Enter alone enters it too
  EXPECT_THAT(seen, ElementsAre("EDIT 1,1", "EDIT 2,1", "EDIT 2,1", "RETURN 2,1 c", "EDIT 3,1", "EDIT 1,2", "RETURN 1,2 "));
}

// A click on the placed cell enters it before its CLICK; a click on a caption enters nothing.
// A key whose EDIT sends the cursor to another cell is dropped, as one whose EDIT sends the
// focus away.
TEST_F(FocusKeys, ClicksEnterThePlacedCellAndAKeyWhoseEditMovesTheCursorIsDropped) {
  Program& p = open({}, [this](testing::ScratchScreen& s) {
    s.on("GD-EDIT", [this, &s] {
      Control& g = s.grid("GD");
      log.push_back("EDIT " + std::to_string(g.current_row()) + "," + std::to_string(g.current_col()));
      if (g.current_col() == 2) g.select_cell(g.current_row(), 1);   // amounts are not typed here
    });
  });
  Control& g = p.grid("GD");
  h.click("GD", 1, 1);
  g.select_cell(2, 1);
  h.click("GD", 0, 1);            // a caption
  h.click("GD", 2, 1);            // the placed cell
  h.click("GD", 2, 1);            // entered already
  EXPECT_THAT(log, ElementsAre("EDIT 1,1", "S GD CLICK", "S GD CLICK", "EDIT 2,1", "S GD CLICK", "S GD CLICK"));
  log.clear();
  g.select_cell(3, 2);
  h.type("5");
  EXPECT_THAT(log, ElementsAre("EDIT 3,2"));
  EXPECT_EQ(g.current_col(), 1);
  EXPECT_FALSE(g.cell_editing());   // the 5 went nowhere
  h.type("7");                      // the cell the screen sent the cursor to: entered, then typed
  EXPECT_THAT(log, ElementsAre("EDIT 3,2", "EDIT 3,1"));
  EXPECT_EQ(g.input(), "7");
}

// The cell the user entered is left once the program moves the cursor off it (a window of lines
// moved under it): a click back on it enters it again, and so does a key after the program has
// moved the cursor off and back.
TEST_F(FocusKeys, TheEnteredCellIsLeftWhenTheProgramMovesTheCursorOffIt) {
  Program& p = open();
  Control& g = p.grid("GD");
  h.click("GD", 2, 1);
  g.select_cell(1, 1);
  h.click("GD", 2, 1);
  EXPECT_THAT(log, ElementsAre("S GD EDIT", "S GD CLICK", "S GD EDIT", "S GD CLICK"));
  log.clear();
  g.select_cell(3, 1);
  g.select_cell(2, 1);
  h.type("x");
  EXPECT_THAT(log, ElementsAre("S GD EDIT"));
  EXPECT_EQ(g.input(), "x");
}

}  // namespace
}  // namespace hrb::form::test

namespace hrb::form::test {
namespace {

std::vector<std::string>* key_log = nullptr;

// Function keys by action: the rows drawn give each key its caption, its enabling and its action;
// a key no row names shows "PFn", is disabled and does nothing; a later table's row for a key
// wins; a redraw moves the actions with the captions.
TEST_F(FocusKeys, KeyTablesDrawAndActByTheSameRows) {
  using S = testing::ScratchScreen;
  static constexpr KeyRow<S> kBase[] = {{1, "説明", [](S&) { key_log->push_back("help"); }},
                                        {12, "終了", [](S&) { key_log->push_back("end"); }}};
  static constexpr KeyRow<S> kDate[] = {{2, "辞書呼出", [](S&) { key_log->push_back("dictionary"); }},
                                        {12, "閉じる", [](S&) { key_log->push_back("close"); }}};
  static constexpr KeyRow<S> kAmount[] = {{2, "税率", [](S&) { key_log->push_back("rate"); }}};
  key_log = &log;
  Program& p = open([](FormDef& f) {
    for (int n = 1; n <= 11; ++n) f.fkey("PF" + std::to_string(n), fkey(n), {10 + 40 * n, 380, 38, 24}, "x");
  });
  S& s = static_cast<S&>(p);
  KeyTable<S> keys;
  keys.draw(s, {kBase, kDate});
  auto caption = [&](int n) {
    const std::string t = p.button("PF" + std::to_string(n)).text();
    return std::string(text::rtrim(t));
  };
  EXPECT_EQ(caption(1), sj("説明"));
  EXPECT_EQ(caption(2), sj("辞書呼出"));
  EXPECT_EQ(caption(3), "PF3");
  EXPECT_EQ(caption(12), sj("閉じる"));
  EXPECT_TRUE(p.button("PF2").enabled());
  EXPECT_FALSE(p.button("PF3").enabled());
  log.clear();
  EXPECT_TRUE(keys.press(s, 2));
  EXPECT_TRUE(keys.press(s, 12));
  EXPECT_FALSE(keys.press(s, 3));
  EXPECT_FALSE(keys.press(s, 13));
  EXPECT_THAT(log, ElementsAre("dictionary", "close"));

  keys.draw(s, {kBase, kAmount});
  log.clear();
  EXPECT_TRUE(keys.press(s, 2));
  EXPECT_TRUE(keys.press(s, 12));
  EXPECT_THAT(log, ElementsAre("rate", "end"));
  EXPECT_EQ(caption(2), sj("税率"));
  EXPECT_EQ(keys.shown(2)->caption, "税率");
  EXPECT_EQ(keys.shown(4), nullptr);
  key_log = nullptr;
}

// A key table's row that closes the screen and stores nothing (KeyDoes::Close) makes its key a
// close key while the row is drawn: a date half typed does not hold it back.  Drawn with a row
// that acts, the same key checks the typing first.
TEST_F(FocusKeys, AKeyTableRowThatClosesEndsNoTyping) {
  using S = testing::ScratchScreen;
  static constexpr KeyRow<S> kEnd[] = {{12, "終了", [](S& s) { s.close_myself(); }, KeyDoes::Close}};
  static constexpr KeyRow<S> kBack[] = {{12, "戻る", [](S&) {}}};
  KeyTable<S> keys;
  Program& p = open([](FormDef& f) {
                      for (int n = 1; n <= 11; ++n) f.fkey("PF" + std::to_string(n), fkey(n), {10 + 40 * n, 380, 38, 24}, "x");
                      f.field("D", {10, 220, 90, 20}, "ZZ99/99/99").date(Date::ymd().western());
                    },
                    [&keys](S& s) { s.on("PF12-CLICK", [&keys, &s] { keys.press(s, 12); }); });
  S& s = static_cast<S&>(p);
  keys.draw(s, {kBack});
  EXPECT_FALSE(p.closes_with(p.button("PF12")));
  h.type("D", "2024/2/30");
  h.answer(box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  EXPECT_TRUE(h.is_open("S"));
  keys.draw(s, {kEnd});
  EXPECT_TRUE(p.closes_with(p.button("PF12")));
  const std::size_t boxes = h.boxes().size();
  h.key("F12");
  EXPECT_EQ(h.boxes().size(), boxes);
  EXPECT_FALSE(h.is_open("S"));
}

}  // namespace
}  // namespace hrb::form::test
