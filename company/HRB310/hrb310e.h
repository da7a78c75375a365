// 業種区分の設定: the business class of simplified taxation before and after the rule change, and
// the date of the change.  Works on the company master image of WORK310-COMMON-AREA only.
#pragma once

#include "common/records/djm.h"
#include "rules.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310E : public form::Program {
 public:
  explicit HRB310E(form::Runtime& rt);
  static form::FormDef layout();
  // What the screen stores into the company master (StoreOnto): the classes before and after the
  // rule change and its date.
  static void store_onto(const DJM::Rec& edited, DJM::Rec& r);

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


}  // namespace hrb::company
