// 消費税の設定: the consumption-tax settings of the company being created or edited (tax method,
// bookkeeping method, entry method, rounding, tax input class).  Works on the company master image
// of WORK310-COMMON-AREA only; writes no file.
#pragma once

#include "common/records/djm.h"
#include "rules.h"
#include "runtime/form/program.h"

namespace hrb::company {

class HRB310A : public form::Program {
 public:
  explicit HRB310A(form::Runtime& rt);
  static form::FormDef layout();
  // What the screen stores into the company master (StoreOnto): the tax method, the bookkeeping
  // and entry methods, the rounding and the tax input class; saved exempt, also the business
  // classes and their change date, which it clears, as the business-class screen stores them.
  static void store_onto(const DJM::Rec& edited, DJM::Rec& r);

 private:
  bool new_mode() const;
  void hrb310a_opened();
  void pf9_click();
  void pf12_click();
  void kazeihousiki_return();
  void menzei_click();
  void method_click(int method);
  void keirihousiki_return();
  void zeinukikeiri_click();
  void zeikomikeiri_click();
  void nyuryokuhousik_return();
  void hasuu_return();
  void zeikaninyuryok_return();

  void itemon();
  void itemoff();
  void entry_items(bool on);
  void check(const char* radio, bool on = true);
  void save_exempt();
  void jmedit();
  void jmupdate();
  bool jmkosin();
  bool fail(const char* text, const char* focus);

  DJM::Rec jm_;
  bool skip_menzei_ = true;
};


}  // namespace hrb::company
