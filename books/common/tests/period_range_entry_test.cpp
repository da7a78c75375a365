// The period-range entry on a made-up screen: the two clicks, the Enter path, where each kind of
// refusal sends the focus, and the start day kept from a click.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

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

  explicit Bench(Fault fault, bool keep = false) {
    h.add_screen("TEST", "RANGE", [] {
      form::FormDef f("RANGE", "range", {0, 0, 640, 480});
      f.field("GSTNO", {10, 10, 30, 20}, "Z9");
      f.field("GEDNO", {50, 10, 30, 20}, "ZZ9");
      f.field("OTHER", {90, 10, 30, 20}, "Z9");
      f.grid("TABLE2", {10, 40, 200, 400}, 20, {form::col("first", 80)});
      return f;
    }, [this, fault, keep](testing::ScratchScreen& s) {
      entry = std::make_unique<PeriodRangeEntry>(s, PeriodRangeEntry::Settings{
          .max = 14,
          .keep_start_day = keep,
          .start_fault = fault,
          // A clicked start keeps a day of its own, so that the two ways can be told apart.
          .start_day = [](int n, Via via) -> std::int64_t { return n * 100 + (via == Via::List ? 1 : 0); },
          .show_start = [](int, Via) {},
          .show_end = [](int, Via) {},
          .accepted = [this](const PeriodRange& r, Via) { accepted = r; return true; },
          .after_enter = [&s] { s.field("OTHER").set_focus(); }});
    });
    h.open("TEST.DLL", "RANGE");
  }
  void enter(const char* field, const char* n) {
    h.type(field, n);
    h.key("Enter");
  }
  std::string focus() { return h.active().focus() ? h.active().focus()->name() : ""; }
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
