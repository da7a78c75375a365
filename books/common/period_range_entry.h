// The period range of the report screens: a start and an end period typed into GSTNO and GEDNO
// (each confirmed with Enter) or picked with two clicks on the period list TABLE2 (the first click
// a start, the second an end), over periods 1 to a maximum (14 or 20).  The entry binds
// GSTNO-RETURN, GEDNO-RETURN and the list's CLICK and owns the two-click state; a screen gives
// only what differs: its list (none where its list is not clicked), how a chosen period is shown,
// the start day it keeps, where a refusal sends the focus, and what an accepted range does.
//
//   books::PeriodRangeEntry range_{*this, {
//       .max = 20,
//       .keep_start_day = true,
//       .start_day = [this](int n, books::PeriodRangeEntry::Via) { return calendar::first_day(jm_, n, kRule); },
//       .show_start = [this](int n, books::PeriodRangeEntry::Via) { show_period(n, true); },
//       .show_end = [this](int n, books::PeriodRangeEntry::Via) { show_period(n, false); },
//       .accepted = [this](const books::PeriodRange& r, books::PeriodRangeEntry::Via) { ...; return true; },
//       .after_enter = [this] { grid("TABLE1").set_focus(); }}};
//
// A range is accepted when both numbers (the fields' low two digits) name periods 1..max and the
// start is not after the end (check_period_range).  After an accepted end the entry waits for a
// start again, and the focus goes to GSTNO after a click or where after_enter puts it.
//
// The keys that run on the range (a print, a computation) are named in the settings: before each
// of them the run time confirms a range typed and not confirmed as GEDNO's Enter confirms it
// (form::KeyRange), shown and accepted with Via::Key, or refused with the focus where that Enter
// sends it, and the key then does nothing.  The screen puts the range it takes by itself (the
// opening's, a reset) with put().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/key_range.h"
#include "runtime/form/program.h"

namespace hrb::books {

struct PeriodRange {
  int start = 0, end = 0;
  std::int64_t first_day = 0;   // the start day kept (start_day), 0 when the screen keeps none
};

class PeriodRangeEntry {
 public:
  // Key: taken at a key from the fields typed without Enter, the key's own run following.
  enum class Via { Enter, List, Key };
  // Where a refused range sends the focus when its start names no period: GEDNO like every other
  // refusal (End), GSTNO after an Enter on GEDNO only (StartOnEnter: an end outside the table is
  // then checked with the start), or GSTNO after an Enter or a click (Start).
  enum class StartFault { End, StartOnEnter, Start };

  struct Settings {
    int max = 14;
    // Whether the start day worked out when the start was chosen is kept at the acceptance (the
    // list's day for a clicked start); otherwise it is worked out again from the start period.
    bool keep_start_day = false;
    StartFault start_fault = StartFault::End;
    std::string_view list = "TABLE2";                      // the period list clicked; empty: none
    std::function<std::int64_t(int n, Via)> start_day{};   // optional
    std::function<void(int n, Via)> show_start{};          // optional
    std::function<void(int n, Via)> show_end{};            // optional
    // The range passed the check: false when the screen stops there (it is closing).
    std::function<bool(const PeriodRange&, Via)> accepted{};
    std::function<void()> after_enter{};                  // the focus after GEDNO's Enter
    // The controls whose CLICK (a key, a button, a check or option button, a list) runs on the
    // range the fields show, as the run time takes it first.
    std::vector<std::string_view> keys{};
  };

  PeriodRangeEntry(form::Program& screen, Settings settings);

  int start() const;   // GSTNO's low two digits
  int end() const;     // GEDNO's
  bool valid(int n) const { return n >= 1 && n <= s_.max; }
  // The two-click state: the next click is a start (after an opening or a computation) or an end.
  void await_start() { end_next_ = false; }
  void await_end() { end_next_ = true; }
  void keep_start_day(int n, std::int64_t day) { kept_ = {n, day}; }

  // The range the screen takes by itself into GSTNO and GEDNO, as the one in use.
  void put(int start, int end);
  // A key's computation on the range: after a range accepted at the key the acceptance has
  // computed, otherwise `compute` runs (false: the screen stops, it is closing).  False when the
  // range was refused or the computation stopped.
  bool computed_at_key(const std::function<bool()>& compute);

 private:
  void gstno_return();
  void gedno_return();
  void list_click();
  void start_chosen(int n, Via via);
  bool confirm(Via via);
  bool take_at_key();
  bool to_start_field(Via via) const;

  form::Program& p_;
  Settings s_;
  bool end_next_ = false;
  struct Kept {
    int n = 0;
    std::int64_t day = 0;
  } kept_;
  form::KeyRange key_;
};

}  // namespace hrb::books
