// What a key reads, settled by the run time before the key acts: a date typed in parts checked
// whole (Program::date_in_parts) and a range of fields taken again (KeyRange).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "runtime/form/key_range.h"
#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

constexpr const char* kNoDate = "日付が正しくありません。";

// A date in parts, YY (an era year in the years the program gives), MM and DD, read by PF2; PF3
// reads nothing of it.  Each case types the parts (a blank part left blank), leaves the day one
// way and tells whether it was refused and where the user is then.
TEST(KeyReads, ADateTypedInPartsIsCheckedWholeAsItsDayIsLeftAndAtItsKeys) {
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;
  days::Years given = days::Years::era(2018);
  h.add_screen("TEST", "S", [] {
    FormDef f = sample("S");
    f.field("YY", {10, 220, 30, 20}, "Z9").date(Date::year().era());
    f.field("MM", {50, 220, 30, 20}, "Z9").date(Date::month());
    f.field("DD", {90, 220, 30, 20}, "Z9").date(Date::day());
    f.fkey("PF2", Key::F2, {10, 380, 100, 24}, sj("登録"));
    f.fkey("PF3", Key::F3, {120, 380, 100, 24}, sj("検索"));
    return f;
  }, [&](testing::ScratchScreen& s) {
    s.date_years("YY", [&given] { return given; });
    s.date_in_parts("YY", "MM", "DD", {"PF2"});
    log_all(s, log);
  });
  ASSERT_GT(h.open("TEST", "S"), 0);
  Program& p = *h.screen("S").program();
  const struct {
    const char* year;   // "" : blank
    const char* month;
    const char* day;
    const char* leave;  // "Enter", "Tab", a key, or a field clicked
    bool refused;
  } cases[] = {
      {"6", "2", "29", "Enter", false},    // 令和6年: 2024
      {"7", "2", "29", "Enter", true},     // 2025
      {"6", "4", "31", "Tab", true},
      {"6", "2", "30", "F1", true},        // a click on another field
      {"6", "2", "30", "F3", true},        // any key leaves the day
      {"6", "11", "30", "F3", false},
      {"", "2", "29", "Tab", false},       // a part left blank: told at the keys, the day left freely
      {"6", "2", "", "Enter", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day + " left by " + c.leave);
    for (const char* f : {"YY", "MM", "DD"}) p.field(f).clear();
    for (const auto& [field, typed] : {std::pair{"YY", c.year}, {"MM", c.month}, {"DD", c.day}})
      if (*typed) h.type(field, typed);
    if (std::string_view(c.day).empty()) h.focus("DD");
    log.clear();
    h.clear_trace();
    if (c.refused) h.answer(box::IdOK);
    const std::string leave = c.leave;
    if (leave == "F1") h.focus("F1");
    else h.key(leave);
    EXPECT_EQ(h.boxes().size(), c.refused ? 1u : 0u);
    if (!c.refused) continue;
    EXPECT_EQ(h.last_box_text(), kNoDate);
    EXPECT_TRUE(p.field("DD").has_focus());
    EXPECT_EQ(h.shows("DD"), c.day);
    EXPECT_THAT(log, ::testing::IsEmpty());   // no RETURN, no EDIT elsewhere, no CLICK
  }
  // At a key that reads it, wherever the user is: the focus goes to the part to mend; a key that
  // does not read it runs.
  h.focus("F1");
  p.field("YY").set_value(7);
  p.field("MM").set_value(2);
  p.field("DD").set_value(29);
  log.clear();
  h.answer(box::IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), kNoDate);
  EXPECT_TRUE(p.field("DD").has_focus());
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("S PF2 CLICK")));
  // At the key a part left blank beside another given names no day: the first blank part is
  // mended; nothing given is no date, the screen's to require.
  const struct {
    int year, month, day;
    const char* mend;   // nullptr: the key runs
  } blanks[] = {{6, 2, 0, "DD"}, {0, 2, 29, "YY"}, {6, 0, 1, "MM"}, {0, 0, 0, nullptr}};
  for (const auto& b : blanks) {
    SCOPED_TRACE(std::to_string(b.year) + "/" + std::to_string(b.month) + "/" + std::to_string(b.day));
    for (const auto& [f, v] : {std::pair{"YY", b.year}, {"MM", b.month}, {"DD", b.day}})
      if (v) p.field(f).set_value(v); else p.field(f).clear();
    h.focus("F1");
    log.clear();
    if (b.mend) h.answer(box::IdOK);
    h.key("F2");
    if (!b.mend) {
      EXPECT_THAT(log, ::testing::Contains("S PF2 CLICK"));
      continue;
    }
    EXPECT_EQ(h.last_box_text(), kNoDate);
    EXPECT_TRUE(p.field(b.mend).has_focus());
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("S PF2 CLICK")));
  }
  p.field("YY").set_value(7);
  p.field("MM").set_value(2);
  p.field("DD").set_value(29);
  given = days::Years::era(1988);   // 平成7年: 1995, as the program gives it now
  p.field("YY").set_value(4);       // 平成4年: 1992
  h.focus("F1");
  h.key("F2");
  EXPECT_THAT(log, ::testing::Contains("S PF2 CLICK"));
}

// A range of two fields A and B (A not above B) read by PF2 and the check box CK; PF3 reads none
// of it.  Its take runs before a key that reads it when a field shows another value than it took
// last, and a refusal runs nothing; a key its take leaves disabled runs nothing either.
TEST(KeyReads, AKeyRunsOnTheRangeItsFieldsShow) {
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;
  std::unique_ptr<KeyRange> range;
  std::optional<bool> taken_at_key;   // what the last PF2 asked
  h.add_screen("TEST", "S", [] {
    FormDef f = sample("S");
    f.field("A", {10, 220, 30, 20}, "Z9");
    f.field("B", {50, 220, 30, 20}, "Z9");
    f.fkey("PF2", Key::F2, {10, 380, 100, 24}, sj("印刷"));
    f.fkey("PF3", Key::F3, {120, 380, 100, 24}, sj("終了"));
    return f;
  }, [&](testing::ScratchScreen& s) {
    range = std::make_unique<KeyRange>(s, std::vector<std::string_view>{"A", "B"}, [&s, &log] {
      const bool checked = s.check("CK").checked();
      log.push_back(std::string("take") + (checked ? " CK" : ""));
      if (s.field("A").value() > s.field("B").value()) {
        s.message_box(sj("範囲が正しくありません。"));
        s.field("A").set_focus();
        return false;
      }
      if (s.field("A").value() == Decimal(9)) s.button("PF2").set_enabled(false);
      return true;
    }, std::vector<std::string_view>{"PF2", "CK"});
    s.on("PF2-CLICK", [&] {
      log.push_back("S PF2 CLICK");
      taken_at_key = range->taken_now();
    });
    log_all(s, log);
  });
  ASSERT_GT(h.open("TEST", "S"), 0);
  Program& p = *h.screen("S").program();
  range->taken();
  const auto press = [&](const char* key) {
    log.clear();
    h.key(key);
    return log;
  };
  using ::testing::ElementsAre;
  h.type("A", "3");
  h.type("B", "5");                       // typing, no Enter
  EXPECT_THAT(press("F2"), ElementsAre("take", "S PF2 CLICK"));
  EXPECT_EQ(taken_at_key, true);
  EXPECT_THAT(press("F2"), ElementsAre("S PF2 CLICK"));   // the fields show the range taken
  EXPECT_EQ(taken_at_key, false);
  h.type("B", "1");
  h.answer(box::IdOK);
  EXPECT_THAT(press("F2"), ElementsAre("take", "S A EDIT"));   // refused: the key runs nothing
  EXPECT_TRUE(p.field("A").has_focus());
  EXPECT_THAT(press("F3"), ElementsAre("S PF3 CLICK"));   // reads nothing of it
  h.type("B", "8");
  log.clear();
  h.click("CK");                                          // ticked before the take sees it
  EXPECT_THAT(log, ElementsAre("take CK", "S CK CLICK"));
  h.type("A", "9");
  h.type("B", "9");
  EXPECT_THAT(press("F2"), ElementsAre("take CK"));       // the take disabled the key
}

}  // namespace
}  // namespace hrb::form::test
