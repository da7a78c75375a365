// The import screen's frame: every control at the number the screen's control list gives it, and
// the events that reach a procedure.
#include <gtest/gtest.h>

#include "runtime/form/control.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::autojournal {
namespace {

using form::Event;

// Opens the import screen over a made company and checks its fixed structure without pressing a
// key: one test looks controls up by number and compares name and element, the other asks the
// screen's program which control and event pairs are bound. Each test gets its own harness and a
// newly opened screen.
class FrameTest : public ::testing::Test {
 protected:
  // The company is made before the screen is opened; a negative result from the open is fatal
  // here, so the test body does not run.
  void SetUp() override {
    fixture::make_company({});
    ASSERT_GE(h.open("HRB280.DLL", "HRB280"), 0);
  }
  testing::Harness h;
};

// The control list: the first number and the elements of a few controls of each kind.
TEST_F(FrameTest, EveryControlStandsAtItsNumber) {
  struct Numbered {
    const char* name;
    int first, elements;
  };
  const Numbered list[] = {{"I-DATE", 1, 5},     {"I-TEK2", 41, 5},    {"I-KINGKZS", 51, 5}, {"PF2", 56, 1},
                           {"PF12", 63, 1},      {"PUSH13", 73, 1},    {"LABEL3", 74, 1},    {"I-KAS2ZS", 110, 5},
                           {"GD-JMCD", 126, 1},  {"GD-NO", 157, 5},    {"LABEL50", 172, 1},  {"GD-TKNO", 203, 5},
                           {"COLOR-Y", 208, 1},  {"GD-ZEKB", 224, 5},  {"TIMER1", 229, 1},   {"R-SLC", 230, 2},
                           {"LABEL70", 243, 1},  {"TABLE1", 245, 1},   {"I-ZEIRR", 251, 5},  {"LABEL71", 257, 1}};
  form::Screen& s = h.screen("HRB280");
  for (const Numbered& n : list)
    for (int e = 0; e < n.elements; ++e) {
      // The elements of an array take consecutive numbers: I-TEK2 starts at 41, so its fifth
      // element is looked up at 45.
      const form::Control& c = s.at(n.first + e);
      EXPECT_EQ(c.name(), n.name) << n.first + e;
      // Elements count from 1; a control that is no array reports 0, so PF2 at 56 must give 0 and
      // R-SLC at 231 gives 2.
      EXPECT_EQ(c.element(), n.elements > 1 ? e + 1 : 0) << n.name;
    }
  // One more than the highest number listed, LABEL71's 257, so a control added at the end fails
  // here too.
  EXPECT_EQ(s.control_count(), 258);
}

TEST_F(FrameTest, OnlyTheListedEventsReachAProcedure) {
  struct Bound {
    const char* control;
    Event event;
    bool bound;
  };
  // The false rows matter as much: a binding added for one of these pairs fails the test.
  const Bound table[] = {
      {"I-KAR1", Event::Return, true},    {"I-KAR1", Event::Edit, true},     {"I-TEK1", Event::Return, true},
      {"I-KINGKZR", Event::Return, true}, {"I-KINGKZS", Event::Edit, true},  {"R-SLC", Event::Click, true},
      {"TIMER1", Event::Timer, true},     {"PF7", Event::Click, true},       {"I-KAR1ZR", Event::Return, false},
      {"I-ZEIKBZR", Event::Return, false}, {"I-ZEIRS", Event::Return, false}, {"PUSH2", Event::Click, false},
      {"PF2", Event::Return, false},      {"TABLE1", Event::Click, false},
  };
  form::Screen& s = h.screen("HRB280");
  for (const Bound& b : table)
    EXPECT_EQ(s.program()->has_binding(b.control, b.event), b.bound) << b.control << " " << int(b.event);
}

}  // namespace
}  // namespace hrb::autojournal
