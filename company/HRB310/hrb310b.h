// 業種等の選択: the business type (1 一般, 2 建設業, 3 不動産賃貸業, 4 農業) and the legal form
// (1 法人, 2 個人) of the company being created, into the image of WORK310-COMMON-AREA.
#pragma once

#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310B : public form::Program {
 public:
  explicit HRB310B(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void hrb310b_opened();
  void gyosyukbn_return();
  void houjinkbn_return();
  void complete();
  // The master image with the two choices taken into it, as F9 stores it.
  DJM::Rec taken() const;
  void pf12_click();

  DJM::Rec jm_;
};

}  // namespace hrb::company
