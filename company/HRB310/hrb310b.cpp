/*
 * Takes a company's business type (1 to 4) and legal form (1 or 2) and puts them into the shared
 * WORK310 master image. Opening loads the image into jm_ and offers 1 for both; buttons and fields
 * then mirror each other. Enter in the second field and F9 both end in complete, which checks the
 * two values, stores the record built by taken and closes.
 */
#include "hrb310b.h"

#include "common/screen_fit.h"
#include "company/common/fields.h"
#include "runtime/form/binding.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {

// The two choices and the items of the company master they are stored into.
constexpr form::Binding kChoices[] = {{"GYOSYUKBN", DJM::JM_BUSINESS_TYPE}, {"HOUJINKBN", DJM::JM_HOUJINKBN}};

using namespace form;

constexpr Row kForm[] = {
    screen("HRB310B", "業種等の選択", {212, 170, 600, 340}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {30, 18, 250, 18}, "業種を選択して下さい"),
    label("LABEL2", {30, 40, 420, 18}, "業種を後で変更出来ませんので、慎重に選択して下さい").fore(colors::red),
    label("LABEL4", {30, 196, 250, 18}, "法人・個人を選択して下さい"),
    option("RADIO1", {90, 68, 200, 22}, "１．一般", "TYPE"),
    option("RADIO2", {90, 96, 200, 22}, "２．建設業", "TYPE"),
    option("RADIO3", {90, 124, 200, 22}, "３．不動産賃貸業", "TYPE"),
    option("RADIO4", {90, 152, 200, 22}, "４．農業", "TYPE"),
    option("RADIO5", {90, 222, 120, 22}, "１．法人", "FORM"),
    option("RADIO6", {220, 222, 120, 22}, "２．個人", "FORM"),
    field("GYOSYUKBN", {50, 68, 20, 22}, "9"),
    field("HOUJINKBN", {50, 222, 20, 22}, "9"),
    fkey("PF9", Key::F9, {350, 284, 114, 30}, "[F9]  次画面"),
    fkey("PF12", Key::F12, {472, 284, 114, 30}, "[F12]  前画面"),
};

}  // namespace

form::FormDef HRB310B::layout() { return form::FormDef(kForm); }

HRB310B::HRB310B(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB310B-START", std::function<void()>([] {}));
  on("HRB310B-OPENED", &HRB310B::hrb310b_opened);
  on("HRB310B-CLOSE", std::function<void()>([] {}));
  for (int i = 1; i <= 6; ++i)
    on("RADIO" + std::to_string(i) + "-CLICK", std::function<void()>([this, i] {
         // Six buttons serve two fields: RADIO3 puts 3 into GYOSYUKBN, while RADIO6 puts 6 - 4 = 2
         // into HOUJINKBN.
         field(i <= 4 ? "GYOSYUKBN" : "HOUJINKBN").set_value(i <= 4 ? i : i - 4);
         field("HOUJINKBN").set_focus();
       }));
  on("GYOSYUKBN-RETURN", &HRB310B::gyosyukbn_return);
  on("HOUJINKBN-RETURN", &HRB310B::houjinkbn_return);
  on("PF9-CLICK", &HRB310B::complete);
  on_end_taking_typed("PF12", &HRB310B::pf12_click);   // the choices go into the company being made first
  stores_into(kChoices);
  // Registered as a call, so the record is built from what the fields hold when it is asked for.
  takes_record([this] { return taken(); });
}

void HRB310B::hrb310b_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  // The buttons that match the 1 shown in both fields.
  option("RADIO1").set_checked(true);
  option("RADIO5").set_checked(true);
  field("GYOSYUKBN").set_value(1);
  field("HOUJINKBN").set_value(1);
  // Must stay last, because a button's click handler moves the focus to HOUJINKBN.
  field("GYOSYUKBN").set_focus();
}

void HRB310B::gyosyukbn_return() {
  auto v = int_value(field("GYOSYUKBN"));
  if (v < 1 || v > 4) return (void)field("GYOSYUKBN").set_focus();
  option("RADIO" + std::to_string(v)).set_checked(true);
  field("HOUJINKBN").set_focus();
}

void HRB310B::houjinkbn_return() {
  auto v = int_value(field("HOUJINKBN"));
  if (v != 1 && v != 2) return (void)field("HOUJINKBN").set_focus();
  option(v == 1 ? "RADIO5" : "RADIO6").set_checked(true);
  complete();
}

// Checks both fields again, since the type may have been changed without Enter and so have missed
// the check in gyosyukbn_return.
void HRB310B::complete() {
  auto type = int_value(field("GYOSYUKBN"));
  if (type < 1 || type > 4) {
    message_box(sj("業種を指定して下さい！"));
    return (void)field("GYOSYUKBN").set_focus();
  }
  auto legal = int_value(field("HOUJINKBN"));
  if (legal < 1 || legal > 2) {
    message_box(sj("法人・個人を指定して下さい！"));
    return (void)field("HOUJINKBN").set_focus();
  }
  jm_ = taken();
  set_work310_image(jm_);
  close_myself();
}

// Works on a copy, so asking for the record leaves jm_ unchanged; items other than the two choices
// keep their values from opening.
DJM::Rec HRB310B::taken() const {
  DJM::Rec r = jm_;
  form::take_fields(*this, kChoices, r);
  return r;
}

void HRB310B::pf12_click() {
  // The code follows the tax method loaded at opening: 1 for exempt, 2 for anything else,
  // including a method still 0.
  set_work310_code(jm_.get(DJM::JM_KZKB) == 1 ? 1 : 2);
  close_myself();
}

}  // namespace hrb::company
