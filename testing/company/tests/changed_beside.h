// For screen tests (it holds the test framework; the test DEPENDS on winnr-drive): a screen of
// this program that loads records for a change beside another program, started for real on the
// same installation (winnr-drive, runtime/testing/programs.h), that changes the same records
// meanwhile.  One case: the screen opened, the records taken up and a field typed; the other
// program's script run to its end, the records then the other program's; the screen's store
// answered いいえ, then はい at the box of another program's change: each time nothing stored (the
// records still the other program's), the shared words told; then the screen shows the other
// program's change, loaded again.
//
//   fixture::ChangedBeside c{"the dairy settings beside the settings page", load,
//                            fixture::stored_by("F2", {form::box::IdYes}), "open HRB440 HRB440\n...",
//                            settings, fixture::shows("GI-BIRGAK"), "70,000"};
//   fixture::expect_nothing_stored_over(c, make_company);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/changed_since_loaded.h"
#include "runtime/form/types.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"

namespace hrb::fixture {

struct ChangedBeside {
  const char* what;
  std::function<void(testing::Harness&)> load;         // the screen opened, the records taken up, a field typed
  std::function<void(testing::Harness&, int)> store;   // the store, its questions answered Yes and the box of
                                                       // another program's change answered as given
  std::string other;                                   // the other program's script: its change, stored
  std::function<std::string()> records;                // the records both change, as stored
  std::function<std::string(testing::Harness&)> shown; // what the screen shows of ...
  std::string others;                                  // ... the other program's change, once loaded again
};

// A control's display text, and a grid cell's.
inline std::function<std::string(testing::Harness&)> shows(std::string control) {
  return [control](testing::Harness& h) { return h.shows(control); };
}
inline std::function<std::string(testing::Harness&)> shows_cell(std::string grid, int row, int col) {
  return [=](testing::Harness& h) { return h.cell(grid, row, col); };
}

// The store made by the key `key` (F2, F12 …; Enter in the field `in`, when given): the boxes it
// shows first answered as `first` gives them (its question Yes, a box told OK), then the box of
// another program's change as the case answers it.
inline std::function<void(testing::Harness&, int)> stored_by(std::string key, std::vector<int> first = {},
                                                            std::string in = {}) {
  return [=](testing::Harness& h, int answer) {
    for (const int a : first) h.answer(a);
    h.answer(answer);
    if (!in.empty()) h.focus(in);
    h.key(key);
  };
}

inline void expect_nothing_stored_over(const ChangedBeside& c, const std::function<void()>& make_company) {
  SCOPED_TRACE(c.what);
  testing::Harness h;
  make_company();
  ASSERT_NO_FATAL_FAILURE(c.load(h));
  const std::string before = c.records();
  testing::LiveProgram other(h.dir());
  other.say(c.other);
  EXPECT_EQ(other.quit(), 0) << other.transcript();
  const std::string theirs = c.records();
  ASSERT_NE(theirs, before) << other.transcript();
  for (const int answer : {form::box::IdNo, form::box::IdYes}) {
    const std::size_t told = h.boxes().size();
    c.store(h, answer);
    ASSERT_GT(h.boxes().size(), told);
    EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
    EXPECT_EQ(c.records(), theirs);
    h.drop_answers();
  }
  EXPECT_EQ(c.shown(h), c.others);
}

}  // namespace hrb::fixture
