// The entry date-range screen (仕訳入力日付範囲の設定), one screen program for the three
// journal-entry modules: each registers it under its own name ("HRB010-DTHANI",
// "HRB020-DTHANI", "HRB025-DTHANI").
//
//   HRB_MODULE(r) {
//     r.add("HRB010-DTHANI", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
//       return std::make_unique<journal::DateRangeScreen>(rt, "HRB010-DTHANI");
//     });
//   }
//
// The opener writes the range in force into HRB010-DTHANI-EXTERNAL-WORK (offer_range), with the
// fiscal-year start and the period dates it published when it opened (publish_periods), opens
// the screen and takes offered_range() back in its CLOSECHILD.  設定 stores a range of days of the
// company's years (a date typed short completed into them, journal::century_date) between the
// fiscal-year start and JM-SYMD(20), first date not after the last, and closes; キャンセル and the
// window frame store nothing.
#pragma once

#include <string>

#include "runtime/form/program.h"

namespace hrb::journal {

class DateRangeScreen : public form::Program {
 public:
  DateRangeScreen(form::Runtime& rt, std::string screen_name);

  static form::FormDef layout(const std::string& screen_name);

 private:
  void opened();
  void b_ok_click();
};

}  // namespace hrb::journal
