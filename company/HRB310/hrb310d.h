// 部門設定 (department list): the nine department entries of an existing company, whose names can
// be changed; the codes are set only when a company is created.  Works on the image of
// WORK310-COMMON-AREA only.
#pragma once

#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310D : public form::Program {
 public:
  explicit HRB310D(form::Runtime& rt);
  static form::FormDef layout();
  // What the screen stores into the company master (StoreOnto): the nine departments' names.
  static void store_onto(const DJM::Rec& edited, DJM::Rec& r);

 private:
  void hrb310d_opened();
  void bumontbl_return();
  void datasakusei();
  void jmedit();

  DJM::Rec jm_;
};

}  // namespace hrb::company
