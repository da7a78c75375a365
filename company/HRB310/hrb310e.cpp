#include "hrb310e.h"

#include "common/records/entrywork_common_area.h"
#include "common/screen_fit.h"
#include "company/common/fields.h"
#include "periods.h"
#include "runtime/decimal/day.h"
#include "runtime/form/binding.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {

// The business types before and after the change of the rules, and its date, as the company
// master stores them (the opening proposes values for those it does not hold yet).
constexpr form::Binding kBusiness[] = {
    {"GYOUSYU1", DJM::JM_SYGS}, {"GYOUSYU2HIZUKE", DJM::JM_SYGSDT}, {"GYOUSYU2", DJM::JM_SYGS2}};

using namespace form;

// The business types before and after the change of the tax rules, one option each.
constexpr Row kForm[] = {
    screen("HRB310E", "業種区分の設定", {61, 132, 901, 504}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {772, 448, 114, 30}, "[F12]  前画面"),
    field("GYOUSYU1", {180, 16, 20, 22}, "9"),
    field("GYOUSYU2HIZUKE", {180, 206, 90, 22}, "9999/99/99").date(Date::completed()),
    field("GYOUSYU2", {180, 244, 20, 22}, "9"),
    fkey("PF9", Key::F9, {650, 448, 114, 30}, "[F9] 次画面"),
    label("LABEL37", {30, 18, 140, 18}, "制度変更前の業種"),
    option("GYOUSYU11", {60, 44, 820, 22}, "１．第１種事業　　　卸売業", "BEFORE"),
    option("GYOUSYU12", {60, 68, 820, 22}, "２．第２種事業　　　小売業", "BEFORE"),
    option("GYOUSYU13", {60, 92, 820, 22}, "３．第３種事業　　　農業、林業、漁業、建設業、製造業、電気・ガス等熱供給業など", "BEFORE"),
    option("GYOUSYU14", {60, 116, 820, 22}, "４．第４種事業　　　第１～第３事業及び第５～６種事業以外の業種　飲食店など", "BEFORE"),
    option("GYOUSYU15", {60, 140, 820, 22}, "５．第５種事業　　　運輸、通信業、金融、保険業、サービス業（飲食店を除く）など", "BEFORE"),
    option("GYOUSYU16", {60, 164, 820, 22}, "６．第６種事業　　　不動産業", "BEFORE"),
    label("LABEL38", {30, 246, 140, 18}, "制度変更後の業種"),
    option("GYOUSYU21", {60, 272, 820, 22}, "１．第１種事業　　　卸売業", "AFTER"),
    option("GYOUSYU22", {60, 296, 820, 22}, "２．第２種事業　　　小売業、農林水産業（飲食料品の譲渡を行う部分）", "AFTER"),
    option("GYOUSYU23", {60, 320, 820, 22}, "３．第３種事業　　　農林水産業（飲食料品の譲渡を行う部分を除く）、建設業、製造業、電気・ガス等熱供給業など", "AFTER"),
    option("GYOUSYU24", {60, 344, 820, 22}, "４．第４種事業　　　第１～第３事業及び第５～６種事業以外の業種　飲食店など", "AFTER"),
    option("GYOUSYU25", {60, 368, 820, 22}, "５．第５種事業　　　運輸、通信業、金融、保険業、サービス業（飲食店を除く）など", "AFTER"),
    option("GYOUSYU26", {60, 392, 820, 22}, "６．第６種事業　　　不動産業", "AFTER"),
    label("LABEL36", {30, 208, 140, 18}, "制度変更日付"),
};
constexpr std::int64_t kDefaultChange = 20191001;
}  // namespace

form::FormDef HRB310E::layout() { return form::FormDef(kForm); }

HRB310E::HRB310E(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB310E-START", std::function<void()>([] {}));
  on("HRB310E-OPENED", &HRB310E::hrb310e_opened);
  on("PF9-CLICK", &HRB310E::pf9_click);
  on_end_taking_typed("PF12", &HRB310E::pf12_click);   // the business type is stored as the screen ends
  on("GYOUSYU1-RETURN", &HRB310E::gyousyu1_return);
  on("GYOUSYU2HIZUKE-RETURN", &HRB310E::gyousyu2hizuke_return);
  on("GYOUSYU2-RETURN", &HRB310E::gyousyu2_return);
  // The change date is a western day, February 29 in every year divisible by 4 (as the screen's
  // check counts it); one that names no such day is refused in the screen's words, however its
  // typing ends.
  completes_date("GYOUSYU2HIZUKE", [](const form::DateTyped& t) {
    return days::names_a_day(t.figure, days::Names::YearMonthDay, days::Years::western(), kLeap)
               ? form::DateMade::as(t.figure)
               : form::DateMade::refused(sj("制度変更日付が正しく設定されていません！"));
  });
  for (int set = 1; set <= 2; ++set)
    for (int i = 1; i <= 6; ++i)
      on("GYOUSYU" + std::to_string(set) + std::to_string(i) + "-CLICK",
         std::function<void()>([this, set, i] { field(set == 1 ? "GYOUSYU1" : "GYOUSYU2").set_value(i); }));
  stores_into(kBusiness);
  takes_record([this] {
    jmedit();
    return jm_;
  });
}

bool HRB310E::new_mode() const {
  return shared::record<ENTRYWORK_COMMON_AREA>().get(ENTRYWORK_COMMON_AREA::ENTRY_MODE) == 1;
}

void HRB310E::hrb310e_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  button("PF9").set_caption(new_mode() ? sj("[F9] 次画面") : sj("[F9] 完了"));
  const Decimal before = jm_.get(DJM::JM_SYGS);
  if (!new_mode() || before != 0) field("GYOUSYU1").set_value(before);
  const Decimal change = jm_.get(DJM::JM_SYGSDT);
  field("GYOUSYU2HIZUKE").set_value(change == 0 ? Decimal(kDefaultChange) : change);
  const Decimal after = jm_.get(DJM::JM_SYGS2);
  field("GYOUSYU2").set_value(after == 0 ? before : after);
  for (int set = 1; set <= 2; ++set) {
    auto v = int_value(field(set == 1 ? "GYOUSYU1" : "GYOUSYU2"));
    if (v >= 1 && v <= 6) option("GYOUSYU" + std::to_string(set) + std::to_string(v)).set_checked(true);
  }
  field("GYOUSYU1").set_focus();
}

bool HRB310E::i_date_check() {
  if (rule_change_date_ok(field("GYOUSYU2HIZUKE").value().to_int())) return true;
  message_box(sj("制度変更日付が正しく設定されていません！"));
  field("GYOUSYU2HIZUKE").set_focus();
  return false;
}

bool HRB310E::checks() {
  auto v1 = int_value(field("GYOUSYU1"));
  if (v1 < 1 || v1 > 6) {
    message_box(sj("制度変更前の業種が正しく設定されていません！"));
    field("GYOUSYU1").set_focus();
    return false;
  }
  if (!i_date_check()) return false;
  auto v2 = int_value(field("GYOUSYU2"));
  if (v2 < 1 || v2 > 6) {
    message_box(sj("制度変更後の業種が正しく設定されていません！"));
    field("GYOUSYU2").set_focus();
    return false;
  }
  return true;
}

void HRB310E::jmedit() { form::take_fields(*this, kBusiness, jm_); }

void HRB310E::store_onto(const DJM::Rec& edited, DJM::Rec& r) { form::copy_fields(kBusiness, edited, r); }

void HRB310E::jmupdate() {
  jmedit();
  store_into_image(&store_onto, jm_);
}

bool HRB310E::jmkosin() {
  if (!checks()) return false;
  jmupdate();
  if (!new_mode()) set_work310_code(0);
  close_myself();
  return true;
}

void HRB310E::pf9_click() {
  if (!checks()) return;
  if (!new_mode()) {
    set_work310_code(0);
    jmkosin();
  } else {
    set_work310_code(3);
  }
  jmupdate();
  close_myself();
}

void HRB310E::pf12_click() {
  if (new_mode()) {
    set_work310_code(1);
    return close_myself();
  }
  if (jmkosin()) set_work310_code(1);
}

void HRB310E::gyousyu1_return() {
  auto v = int_value(field("GYOUSYU1"));
  if (v < 1 || v > 6) return (void)field("GYOUSYU1").set_focus();
  option("GYOUSYU1" + std::to_string(v)).set_checked(true);
  field("GYOUSYU2HIZUKE").set_focus();
}

void HRB310E::gyousyu2hizuke_return() {
  if (i_date_check()) field("GYOUSYU2").set_focus();
}

void HRB310E::gyousyu2_return() {
  auto v = int_value(field("GYOUSYU2"));
  if (v < 1 || v > 6) return (void)field("GYOUSYU1").set_focus();
  option("GYOUSYU2" + std::to_string(v)).set_checked(true);
  jmkosin();
}

}  // namespace hrb::company
