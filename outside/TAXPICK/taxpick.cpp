// The tax-class picker TAXPICK.  Nothing is passed in; the screens that open it read
// ZEIKBN-COMMON-AREA when it closes and take 1 to 4 as the rate digit of a tax class
// (1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %), ignoring anything else.  The picker writes 0 when it
// opens, so a cancel, F12 or a closed window gives no choice.
//
// The user picks a class in the list (double click, or select and 決定), or types its number
// and Enter.
#include "common/records/zeikbn_common_area.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("TAXPICK", "税率選択", {300, 200, 280, 250}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 14),
    label("LABEL1", {16, 12, 248, 20}, "税率を選んでください"),
    list("L-ZEIRITU", {16, 36, 248, 100}, "1  ５％|2  ８％|3  軽減８％|4  １０％"),
    label("LABEL2", {16, 150, 60, 24}, "番号"),
    field("I-NO", {80, 150, 40, 24}, "9"),
    button("B-OK", {150, 150, 114, 24}, "決定"),
    fkey("PF12", Key::F12, {150, 196, 114, 28}, "[F12] 取消"),
};

class TAXPICK : public form::Program {
 public:
  explicit TAXPICK(form::Runtime& rt) : Program(rt, layout()), area_(shared::record<ZEIKBN_COMMON_AREA>()) {
    on("TAXPICK-OPENED", &TAXPICK::taxpick_opened);
    on("L-ZEIRITU-SELCHANGE", &TAXPICK::l_zeiritu_selchange);
    on("L-ZEIRITU-DBLCLICK", &TAXPICK::l_zeiritu_dblclick);
    on("I-NO-RETURN", &TAXPICK::i_no_return);
    on("B-OK-CLICK", &TAXPICK::b_ok_click);
    on_close("PF12", &TAXPICK::pf12_click);
  }

 private:
  static form::FormDef layout() { return form::FormDef(kForm); }

  void taxpick_opened() {
    area_.set(ZEIKBN_COMMON_AREA::VALUE, 0);
    field("I-NO").set_focus();
  }
  void l_zeiritu_selchange() { field("I-NO").set_value(list("L-ZEIRITU").selected()); }
  void l_zeiritu_dblclick() { choose(list("L-ZEIRITU").selected()); }
  void i_no_return() { choose(static_cast<int>(field("I-NO").value().to_int())); }
  void b_ok_click() {
    int n = list("L-ZEIRITU").selected();
    choose(n > 0 ? n : static_cast<int>(field("I-NO").value().to_int()));
  }
  void pf12_click() { close_myself(); }

  void choose(int n) {
    if (n < 1 || n > 4) {
      beep();
      field("I-NO").clear();
      field("I-NO").set_focus();
      return;
    }
    area_.set(ZEIKBN_COMMON_AREA::VALUE, n);
    close_myself();
  }

  ZEIKBN_COMMON_AREA::Rec& area_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::TAXPICK>("TAXPICK"); }
