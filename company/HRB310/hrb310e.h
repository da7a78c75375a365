// 業種区分の設定: the business class of simplified taxation before and after the rule change, and
// the date of the change.  Works on the company master image of WORK310-COMMON-AREA only.
#pragma once

#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310E : public form::Program {
 public:
  explicit HRB310E(form::Runtime& rt);
  static form::FormDef layout();

 private:
  bool new_mode() const;
  void hrb310e_opened();
  void pf9_click();
  void pf12_click();
  void gyousyu1_return();
  void gyousyu2hizuke_return();
  void gyousyu2_return();
  bool i_date_check();          // false: the date is refused (message shown)
  bool checks();                // the three checks of the saving step
  void jmedit();
  void jmupdate();
  bool jmkosin();

  DJM::Rec jm_;
};

// The rule-change date check: month 1-12, February 29 only in a year divisible by 4 (2100
// included), 30-day months, day from 1.  The year itself is not tested.
bool rule_change_date_ok(std::int64_t date8);

}  // namespace hrb::company
