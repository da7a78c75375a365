// The period-range entry on a made-up screen: the two clicks, the Enter path, where each kind of
// refusal sends the focus, the start day kept from a click, and a range typed without Enter
// confirmed before a key that reads it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/common/period_range_entry.h"
#include "runtime/testing/harness.h"

namespace hrb::books {
namespace {

using Via = PeriodRangeEntry::Via;
using Fault = PeriodRangeEntry::StartFault;

struct Bench {
  testing::Harness h{{.mkinstall = false, .load_program = false}};
  std::unique_ptr<PeriodRangeEntry> entry;
  std::optional<PeriodRange> accepted;
  std::optional<Via> accepted_via;
  std::vector<std::string> shown;                 // "start 3 Key", "end 5 Enter" ...
  int clicks = 0;                                 // F2's CLICKs
  int computed = 0;                               // what F2's computation ran itself

  explicit Bench(Fault fault, bool keep = false) {
    h.add_screen("TEST", "RANGE", [] {
      form::FormDef f("RANGE", "range", {0, 0, 640, 480});
      f.field("GSTNO", {10, 10, 30, 20}, "Z9");
      f.field("GEDNO", {50, 10, 30, 20}, "ZZ9");
      f.field("OTHER", {90, 10, 30, 20}, "Z9");
      f.grid("TABLE2", {10, 40, 200, 400}, 20, {form::col("first", 80)});
      f.fkey("PF2", form::KeyPress{form::Key::F2}, {10, 450, 60, 20}, "F2");
      return f;
    }, [this, fault, keep](testing::ScratchScreen& s) {
      entry = std::make_unique<PeriodRangeEntry>(s, PeriodRangeEntry::Settings{
          .max = 14,
          .keep_start_day = keep,
          .start_fault = fault,
          // A clicked start keeps a day of its own, so that the two ways can be told apart.
          .start_day = [](int n, Via via) -> std::int64_t { return n * 100 + (via == Via::List ? 1 : 0); },
          .show_start = [this](int n, Via via) { shown.push_back("start " + std::to_string(n) + name(via)); },
          .show_end = [this](int n, Via via) { shown.push_back("end " + std::to_string(n) + name(via)); },
          .accepted = [this](const PeriodRange& r, Via via) {
            accepted = r;
            accepted_via = via;
            return true;
          },
          .after_enter = [&s] { s.field("OTHER").set_focus(); },
          .keys = {"PF2"}});
      s.on("PF2-CLICK", [this] {
        ++clicks;
        entry->computed_at_key([this] { return ++computed, true; });
      });
    });
    h.open("TEST.DLL", "RANGE");
  }
  void enter(const char* field, const char* n) {
    h.type(field, n);
    h.key("Enter");
  }
  std::string focus() { return h.active().focus() ? h.active().focus()->name() : ""; }
  static std::string name(Via via) { return via == Via::Key ? " Key" : via == Via::List ? " List" : " Enter"; }
};

TEST(PeriodRangeEntry, TwoClicksOrTwoEntersGiveTheRange) {
  Bench b(Fault::End);
  b.h.click("TABLE2", 2, 1);
  EXPECT_EQ(b.focus(), "GEDNO");
  EXPECT_FALSE(b.accepted);
  b.h.click("TABLE2", 6, 1);
  ASSERT_TRUE(b.accepted);
  EXPECT_EQ(b.accepted->start, 2);
  EXPECT_EQ(b.accepted->end, 6);
  EXPECT_EQ(b.accepted->first_day, 200);   // worked out again: the day is not kept
  EXPECT_EQ(b.focus(), "GSTNO");
  b.h.click("TABLE2", 15, 1);              // past the maximum: not a period of the list
  b.h.click("TABLE2", 3, 1);               // a start again after an accepted range
  EXPECT_EQ(b.h.shows("GSTNO"), "3");
  b.accepted.reset();
  b.enter("GEDNO", "112");                 // the low two digits: 12
  ASSERT_TRUE(b.accepted);
  EXPECT_EQ(b.accepted->end, 12);
  EXPECT_EQ(b.focus(), "OTHER");
}

TEST(PeriodRangeEntry, ARefusalSendsTheFocusByTheStartRule) {
  // Each line: what is done, then where the focus goes for End, StartOnEnter and Start.
  struct Case {
    const char* what;
    void (*act)(Bench&);
    const char* focus[3];
  } const cases[] = {
      {"start after end, typed", [](Bench& b) { b.enter("GSTNO", "5"); b.enter("GEDNO", "3"); },
       {"GEDNO", "GEDNO", "GEDNO"}},
      {"start after end, clicked", [](Bench& b) { b.h.click("TABLE2", 5, 1); b.h.click("TABLE2", 3, 1); },
       {"GEDNO", "GEDNO", "GEDNO"}},
      {"bad start typed without Enter", [](Bench& b) { b.h.type("GSTNO", "30"); b.enter("GEDNO", "5"); },
       {"GEDNO", "GSTNO", "GSTNO"}},
      {"bad start and bad end", [](Bench& b) { b.h.type("GSTNO", "30"); b.enter("GEDNO", "30"); },
       {"GEDNO", "GSTNO", "GEDNO"}},
      {"bad start, then a click", [](Bench& b) { b.h.click("TABLE2", 2, 1); b.h.type("GSTNO", "30"); b.h.click("TABLE2", 5, 1); },
       {"GEDNO", "GEDNO", "GSTNO"}},
      {"bad start with Enter", [](Bench& b) { b.enter("GSTNO", "0"); }, {"GSTNO", "GSTNO", "GSTNO"}},
  };
  const Fault faults[] = {Fault::End, Fault::StartOnEnter, Fault::Start};
  for (const Case& c : cases)
    for (int f = 0; f < 3; ++f) {
      Bench b(faults[f]);
      c.act(b);
      EXPECT_FALSE(b.accepted) << c.what;
      EXPECT_EQ(b.focus(), c.focus[f]) << c.what << " / rule " << f;
    }
}

// The range put by the screen is the one in use until a field shows another; before a key that
// reads it the run time then confirms what the fields show as GEDNO's Enter does (only a number
// typed is shown again), leaves the focus to the key, whose computation the acceptance has made,
// and refuses as that Enter refuses: the key then does nothing.
TEST(PeriodRangeEntry, AKeyConfirmsTheRangeTypedWithoutEnter) {
  for (Fault fault : {Fault::End, Fault::StartOnEnter, Fault::Start}) {
    Bench b(fault);
    b.entry->put(1, 14);
    b.h.focus("GEDNO");
    b.h.key("F2");
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(b.computed, 1);   // nothing accepted: the key computes
    EXPECT_FALSE(b.accepted);
    b.h.type("GEDNO", "5");
    b.h.key("F2");
    EXPECT_EQ(b.clicks, 2);
    EXPECT_EQ(b.computed, 1);   // the acceptance computed
    ASSERT_TRUE(b.accepted);
    EXPECT_EQ(b.accepted->start, 1);
    EXPECT_EQ(b.accepted->end, 5);
    EXPECT_EQ(b.accepted_via, Via::Key);
    EXPECT_EQ(b.shown, std::vector<std::string>{"end 5 Key"});
    EXPECT_EQ(b.focus(), "GEDNO");
    b.h.key("F2");
    EXPECT_EQ(b.computed, 2);
    b.accepted.reset();
    b.h.type("GSTNO", "30");
    b.h.key("F2");
    EXPECT_EQ(b.clicks, 3);     // refused: the key did nothing
    EXPECT_FALSE(b.accepted);
    EXPECT_EQ(b.focus(), fault == Fault::End ? "GEDNO" : "GSTNO");
    b.h.type("GSTNO", "6");
    b.h.key("F2");   // after the end
    EXPECT_EQ(b.clicks, 3);
    EXPECT_EQ(b.focus(), "GEDNO");
  }
}

TEST(PeriodRangeEntry, AKeptStartDayIsTheOneItWasChosenWith) {
  Bench b(Fault::End, true);
  b.h.click("TABLE2", 3, 1);
  b.enter("GEDNO", "5");
  ASSERT_TRUE(b.accepted);
  EXPECT_EQ(b.accepted->first_day, 301);   // the list's day
  b.h.type("GSTNO", "4");                  // another start without Enter: its day is worked out
  b.enter("GEDNO", "5");
  EXPECT_EQ(b.accepted->start, 4);
  EXPECT_EQ(b.accepted->first_day, 400);
}

}  // namespace
}  // namespace hrb::books
