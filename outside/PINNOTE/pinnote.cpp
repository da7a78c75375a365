// The sticky-note memo PINNOTE.  The entry screens open it with PINNOTE-INTERFACE holding the
// note's state (1 on) and its 40-byte memo, and take both back when it closes (the cash book
// only when the result digit is 1).  登録 (or Enter in the memo) returns the state and memo shown
// with result 1; 取消, F12 or a closed window return result 0 and leave state and memo as they
// came in.
#include "common/records/pinnote_interface.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("PINNOTE", "付箋メモ", {300, 220, 400, 200}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 14),
    check("CK-FUSEN", {16, 12, 200, 22}, "付箋を付ける"),
    label("LABEL1", {16, 44, 50, 24}, "メモ"),
    edit("E-MEMO", {70, 44, 314, 24}).max_bytes(40).ime(Ime::On),
    button("B-OK", {70, 84, 100, 28}, "登録"),
    button("B-CANCEL", {180, 84, 100, 28}, "取消"),
    fkey("PF12", Key::F12, {284, 134, 100, 28}, "[F12] 取消"),
};

// The memo, shown as it came in and stored as typed.
constexpr Binding kMemo[] = {{"E-MEMO", PINNOTE_INTERFACE::PIN_MEMO}};

class PINNOTE : public form::Program {
 public:
  explicit PINNOTE(form::Runtime& rt) : Program(rt, layout()), area_(shared::record<PINNOTE_INTERFACE>()) {
    on("PINNOTE-OPENED", &PINNOTE::pinnote_opened);
    on("E-MEMO-RETURN", &PINNOTE::store);
    on("B-OK-CLICK", &PINNOTE::store);
    on_close("B-CANCEL", &PINNOTE::cancel);
    on_close("PF12", &PINNOTE::cancel);
    // The entry screen stores the memo and the state with its slip.  The state is the check box's
    // mark (1 on, 0 off), which no picture shows.
    stores_into(kMemo);
    works_out_unshown(PINNOTE_INTERFACE::PIN_STATE);
    takes_record([this] {
      PINNOTE_INTERFACE::Rec r = area_;
      take(r);
      return r;
    });
  }

 private:
  static form::FormDef layout() { return form::FormDef(kForm); }

  void pinnote_opened() {
    area_.set(PINNOTE_INTERFACE::PIN_RESULT, 0);
    check("CK-FUSEN").set_checked(area_.get(PINNOTE_INTERFACE::PIN_STATE) == 1);
    show_fields(*this, kMemo, area_);
    field("E-MEMO").set_focus();
  }

  // The state and the memo shown, into the area.
  void take(PINNOTE_INTERFACE::Rec& r) const {
    r.set(PINNOTE_INTERFACE::PIN_STATE, static_cast<std::int16_t>(check("CK-FUSEN").checked() ? 1 : 0));
    take_fields(*this, kMemo, r);
  }

  void store() {
    take(area_);
    area_.set(PINNOTE_INTERFACE::PIN_RESULT, 1);
    close_myself();
  }

  void cancel() { close_myself(); }

  PINNOTE_INTERFACE::Rec& area_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::PINNOTE>("PINNOTE"); }
