/*
 * Shows the consumption-tax settings held in the shared WORK310 master image, takes the user's
 * choices and writes them back to that image. Opening loads a private copy, jm_, fills the fields
 * from it and checks the matching buttons, whose click handlers then set what is enabled. A field
 * and its buttons mirror each other, so either can be used. Enter in the last field, and F12 for
 * an existing company, go through jmkosin; F9 has its own lighter check; the exempt choice saves
 * at once. A save runs jmupdate, where jmedit must fill jm_ from the fields before store_onto
 * carries the items over.
 */
#include "hrb310a.h"

#include "common/records/entrywork_common_area.h"
#include "common/screen_fit.h"
#include "company/common/fields.h"
#include "hrb310e.h"
#include "runtime/form/binding.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {
// The items that follow the tax method, in their order, and the seven that also follow the
// bookkeeping method.
constexpr const char* kDependent[] = {"LABEL26", "KEIRIHOUSIKI", "ZEINUKIKEIRI", "ZEIKOMIKEIRI", "LABEL3",
                                      "NYURYOKUHOUSIK", "ZEIKOMI", "ZEINUKI", "LABEL4", "HASUU", "KIRISUTE",
                                      "KIRIAGE", "SISYAGONYU", "LABEL27", "ZEIKANINYURYOK", "TUJOUNYURYOKU",
                                      "NYURYOKUKAINYU"};
constexpr const char* kEntryItems[] = {"NYURYOKUHOUSIK", "ZEIKOMI", "ZEINUKI", "HASUU", "KIRISUTE", "KIRIAGE",
                                       "SISYAGONYU"};

using namespace form;

// The tax method, always stored; the bookkeeping method and the tax input class, stored under the
// standard or the simplified method; the entry method and the rounding, stored as typed only
// when the books are kept without tax (books with tax included enter with tax, not rounded).
constexpr Binding kMethod[] = {{"KAZEIHOUSIKI", DJM::JM_KZKB}};
constexpr Binding kDetails[] = {{"KEIRIHOUSIKI", DJM::JM_KEIRIKB}, {"ZEIKANINYURYOK", DJM::JM_KAINYUKB}};
constexpr Binding kEntry[] = {{"NYURYOKUHOUSIK", DJM::JM_SNKB}, {"HASUU", DJM::JM_HASU}};

// The number in the caption is the value stored, and the control names do not follow it for the
// tax method: KANI is choice 2 (本則) and HONSOKU is choice 3 (簡易). The string KANI is also the
// group name of the two tax input class buttons.
constexpr Row kForm[] = {
    screen("HRB310A", "消費税の設定", {133, 200, 758, 302}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    label("LABEL25", {24, 22, 120, 18}, "課　税　方　式"),
    field("KAZEIHOUSIKI", {150, 20, 20, 20}, "9"),
    option("MENZEI", {190, 20, 140, 20}, "１．免税", "KAZEI"),
    option("KANI", {340, 20, 140, 20}, "２．本則", "KAZEI"),
    option("HONSOKU", {490, 20, 140, 20}, "３．簡易", "KAZEI"),
    label("LABEL26", {24, 62, 120, 18}, "経　理　方　法"),
    field("KEIRIHOUSIKI", {150, 60, 20, 20}, "9"),
    option("ZEINUKIKEIRI", {190, 60, 140, 20}, "１．税抜記帳", "KEIRI"),
    option("ZEIKOMIKEIRI", {340, 60, 140, 20}, "２．税込記帳", "KEIRI"),
    label("LABEL3", {24, 102, 120, 18}, "入　力　方　法"),
    field("NYURYOKUHOUSIK", {150, 100, 20, 20}, "9"),
    option("ZEIKOMI", {190, 100, 140, 20}, "１．税込入力", "NYURYOKU"),
    option("ZEINUKI", {340, 100, 140, 20}, "２．税抜入力", "NYURYOKU"),
    label("LABEL4", {24, 142, 120, 18}, "端　数　調　整"),
    field("HASUU", {150, 140, 20, 20}, "9"),
    option("KIRISUTE", {190, 140, 140, 20}, "１．切り捨て", "HASUU"),
    option("KIRIAGE", {340, 140, 140, 20}, "２．切り上げ", "HASUU"),
    option("SISYAGONYU", {490, 140, 140, 20}, "３．四捨五入", "HASUU"),
    label("LABEL27", {24, 182, 120, 18}, "税簡易入力区分"),
    field("ZEIKANINYURYOK", {150, 180, 20, 20}, "9"),
    option("TUJOUNYURYOKU", {190, 180, 140, 20}, "１．通常入力", "KANI"),
    option("NYURYOKUKAINYU", {340, 180, 140, 20}, "２．入力介入有り", "KANI"),
    fkey("PF9", Key::F9, {500, 236, 114, 30}, "[F9]  次画面"),
    fkey("PF12", Key::F12, {624, 236, 114, 30}, "[F12]  前画面"),
};

}  // namespace

form::FormDef HRB310A::layout() { return form::FormDef(kForm); }

HRB310A::HRB310A(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB310A-START", std::function<void()>([] {}));
  on("HRB310A-OPENED", &HRB310A::hrb310a_opened);
  on("PF9-CLICK", &HRB310A::pf9_click);
  on_end_taking_typed("PF12", &HRB310A::pf12_click);   // the tax settings go into the company being made first
  on("KAZEIHOUSIKI-RETURN", &HRB310A::kazeihousiki_return);
  on("MENZEI-CLICK", &HRB310A::menzei_click);
  on("KANI-CLICK", std::function<void()>([this] { method_click(2); }));
  on("HONSOKU-CLICK", std::function<void()>([this] { method_click(3); }));
  on("KEIRIHOUSIKI-RETURN", &HRB310A::keirihousiki_return);
  on("ZEINUKIKEIRI-CLICK", &HRB310A::zeinukikeiri_click);
  on("ZEIKOMIKEIRI-CLICK", &HRB310A::zeikomikeiri_click);
  on("NYURYOKUHOUSIK-RETURN", &HRB310A::nyuryokuhousik_return);
  on("HASUU-RETURN", &HRB310A::hasuu_return);
  on("ZEIKANINYURYOK-RETURN", &HRB310A::zeikaninyuryok_return);
  const std::pair<const char*, std::pair<const char*, int>> sets[] = {
      {"ZEIKOMI", {"NYURYOKUHOUSIK", 1}}, {"ZEINUKI", {"NYURYOKUHOUSIK", 2}}, {"KIRISUTE", {"HASUU", 1}},
      {"KIRIAGE", {"HASUU", 2}},          {"SISYAGONYU", {"HASUU", 3}},      {"TUJOUNYURYOKU", {"ZEIKANINYURYOK", 1}},
      {"NYURYOKUKAINYU", {"ZEIKANINYURYOK", 2}}};
  // The target pair is copied into the handler because the table is local to the constructor and
  // is gone by the time a click arrives. A click on KIRIAGE, for example, puts 2 into HASUU. The
  // tax and bookkeeping buttons have handlers of their own because they also switch other items on
  // or off.
  for (auto [radio, target] : sets)
    on(std::string(radio) + "-CLICK", std::function<void()>([this, t = target] { field(t.first).set_value(t.second); }));
  stores_into(kMethod);
  stores_into(kDetails);
  stores_into(kEntry);
}

bool HRB310A::new_mode() const {
  return shared::record<ENTRYWORK_COMMON_AREA>().get(ENTRYWORK_COMMON_AREA::ENTRY_MODE) == 1;
}

// This also enables the entry and rounding items, so where the books include tax,
// entry_items(false) has to come after it.
void HRB310A::itemon() { for (const char* c : kDependent) control(c).set_enabled(true); }
void HRB310A::itemoff() { for (const char* c : kDependent) control(c).set_enabled(false); }
void HRB310A::entry_items(bool on) { for (const char* c : kEntryItems) control(c).set_enabled(on); }
void HRB310A::check(const char* radio, bool on) { option(radio).set_checked(on); }

// Fills the fields from the image first and checks the buttons last, since the button clicks read
// and overwrite fields and settle which items are enabled.
void HRB310A::hrb310a_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  // Must be set before the buttons are checked below: showing method 1 checks MENZEI, and without
  // the flag its click would save and close the screen as soon as it opened.
  skip_menzei_ = true;
  const int method = jm_.get_int(DJM::JM_KZKB);
  if (!new_mode()) {
    if (method == 2 || method == 3) {
      itemon();
      field("KEIRIHOUSIKI").set_value(jm_.get(DJM::JM_KEIRIKB));
      field("NYURYOKUHOUSIK").set_value(jm_.get(DJM::JM_SNKB));
      // The rounding is shown just for books kept without tax. With bookkeeping method 2 it is
      // stored as 0, which is not one of the choices.
      if (jm_.get(DJM::JM_KEIRIKB) == 1) field("HASUU").set_value(jm_.get(DJM::JM_HASU));
      else entry_items(false);
      field("ZEIKANINYURYOK").set_value(jm_.get(DJM::JM_KAINYUKB));
    } else {
      itemoff();
    }
  } else {
    // A new company with no method yet starts as exempt. The change is made in jm_ alone and
    // reaches the shared image when the screen saves.
    if (method == 0) jm_.set(DJM::JM_KZKB, 1);
    const std::pair<const files::Zoned*, const char*> shown[] = {{&DJM::JM_KEIRIKB, "KEIRIHOUSIKI"},
                                                                 {&DJM::JM_SNKB, "NYURYOKUHOUSIK"},
                                                                 {&DJM::JM_HASU, "HASUU"},
                                                                 {&DJM::JM_KAINYUKB, "ZEIKANINYURYOK"}};
    // An item still 0 has not been chosen, so its field is left unfilled.
    for (auto [f, name] : shown)
      if (jm_.get(*f) != 0) field(name).set_value(jm_.get(*f));
    // For a new company whose method is already 2 or 3, the click run by the button check below
    // enables the items again.
    itemoff();
  }
  field("KAZEIHOUSIKI").set_value(jm_.get(DJM::JM_KZKB));
  // Each field's radio button mirrors it; checking one runs its click.
  const std::pair<const char*, std::vector<const char*>> groups[] = {
      {"KAZEIHOUSIKI", {"MENZEI", "KANI", "HONSOKU"}},
      {"KEIRIHOUSIKI", {"ZEINUKIKEIRI", "ZEIKOMIKEIRI"}},
      {"NYURYOKUHOUSIK", {"ZEIKOMI", "ZEINUKI"}},
      {"HASUU", {"KIRISUTE", "KIRIAGE", "SISYAGONYU"}},
      {"ZEIKANINYURYOK", {"TUJOUNYURYOKU", "NYURYOKUKAINYU"}}};
  // The tax method has to come first: its click enables all dependent items, and a bookkeeping
  // method of 2 then disables the entry items again. In the opposite order they would stay
  // enabled.
  for (const auto& [name, radios] : groups) {
    auto v = int_value(field(name));
    // Buttons count from 1 and the vector from 0, so HASUU 3 checks radios[2], SISYAGONYU. A value
    // of 0, or one past the last button, checks none.
    if (v >= 1 && v <= static_cast<int>(radios.size())) check(radios[v - 1]);
  }
  field("KAZEIHOUSIKI").set_focus();
}

// Choosing exempt with the mouse saves and closes at once, as nothing else is left to enter. When
// the flag is set the click came from the program, so it is used up here and nothing is saved.
void HRB310A::menzei_click() {
  itemoff();
  field("KAZEIHOUSIKI").set_value(1);
  if (skip_menzei_) {
    skip_menzei_ = false;
    return;
  }
  save_exempt();
}

// Needs no check of the other fields, because jmedit clears their items under method 1. The code
// is set to 0 for an existing company; for a new one it keeps the value it had.
void HRB310A::save_exempt() {
  jmupdate();
  if (!new_mode()) set_work310_code(0);
  close_myself();
}

// Clears the flag so that a later click on MENZEI counts as the user's own and saves.
void HRB310A::method_click(int method) {
  itemon();
  field("KAZEIHOUSIKI").set_value(method);
  skip_menzei_ = false;
}

void HRB310A::kazeihousiki_return() {
  switch (int_value(field("KAZEIHOUSIKI"))) {
    case 1:
      skip_menzei_ = true;      // the click of the check below only clears the flag; this saves
      check("MENZEI");
      // Cleared here as well, so the flag does not stay set if the check ran no click.
      skip_menzei_ = false;
      itemoff();
      return save_exempt();
    case 2: check("KANI"); itemon(); return (void)field("KEIRIHOUSIKI").set_focus();
    case 3: check("HONSOKU"); itemon(); return (void)field("KEIRIHOUSIKI").set_focus();
    default: field("KAZEIHOUSIKI").set_focus();
  }
}

void HRB310A::zeinukikeiri_click() {
  field("KEIRIHOUSIKI").set_value(1);
  entry_items(true);
}

// Books with tax included allow just one entry method, so it is set to 1 here and its items are
// locked.
void HRB310A::zeikomikeiri_click() {
  field("KEIRIHOUSIKI").set_value(2);
  field("NYURYOKUHOUSIK").set_value(1);
  entry_items(false);
}

void HRB310A::keirihousiki_return() {
  switch (int_value(field("KEIRIHOUSIKI"))) {
    case 1:
      check("ZEINUKIKEIRI");
      check("ZEIKOMIKEIRI", false);
      entry_items(true);
      field("NYURYOKUHOUSIK").set_focus();
      return;
    case 2:
      check("ZEINUKIKEIRI", false);
      check("ZEIKOMIKEIRI");
      field("NYURYOKUHOUSIK").set_value(1);
      entry_items(false);
      // Skips the entry method and the rounding, which have just been disabled.
      field("ZEIKANINYURYOK").set_focus();
      return;
    default: field("KEIRIHOUSIKI").set_focus();
  }
}

void HRB310A::nyuryokuhousik_return() {
  auto v = int_value(field("NYURYOKUHOUSIK"));
  if (v != 1 && v != 2) return (void)field("NYURYOKUHOUSIK").set_focus();
  check(v == 1 ? "ZEIKOMI" : "ZEINUKI");
  check(v == 1 ? "ZEINUKI" : "ZEIKOMI", false);
  field("HASUU").set_focus();
}

void HRB310A::hasuu_return() {
  auto v = int_value(field("HASUU"));
  if (v < 1 || v > 3) return (void)field("HASUU").set_focus();
  const char* radios[] = {"KIRISUTE", "KIRIAGE", "SISYAGONYU"};
  // Sets all three buttons from the one value: 2 gives off, on, off.
  for (int i = 1; i <= 3; ++i) check(radios[i - 1], i == v);
  field("ZEIKANINYURYOK").set_focus();
}

void HRB310A::zeikaninyuryok_return() {
  auto v = int_value(field("ZEIKANINYURYOK"));
  if (v == 1 || v == 2) {
    check(v == 1 ? "TUJOUNYURYOKU" : "NYURYOKUKAINYU");
    check(v == 1 ? "NYURYOKUKAINYU" : "TUJOUNYURYOKU", false);
  } else {
    field("ZEIKANINYURYOK").set_focus();
  }
  // Enter in the last field finishes the screen. Under method 2 or 3, a value other than 1 or 2
  // also gets here and is refused by jmkosin with a message, so the screen stays open.
  jmkosin();
}

// Returns false so that a check can tell the error, move the focus and leave in one statement.
bool HRB310A::fail(const char* text, const char* focus) {
  message_box(break_lines(sj(text)));
  field(focus).set_focus();
  return false;
}

// Checks, saves and closes; on the first error it tells that one, stores nothing and returns false
// with the screen still open.
bool HRB310A::jmkosin() {
  auto method = int_value(field("KAZEIHOUSIKI"));
  if (method == 2 || method == 3) {
    auto keiri = int_value(field("KEIRIHOUSIKI"));
    if (keiri != 1 && keiri != 2) return fail("経理方法が正しく設定されていません！", "KEIRIHOUSIKI");
    auto entry = int_value(field("NYURYOKUHOUSIK"));
    if (entry != 1 && entry != 2) return fail("入力方法が正しく設定されていません！", "NYURYOKUHOUSIK");
    auto hasuu = int_value(field("HASUU"));
    // Rounding matters just for books kept without tax; with method 2 the field may be empty and
    // jmedit stores 0.
    if (keiri == 1 && (hasuu < 1 || hasuu > 3)) return fail("端数調整が正しく設定されていません！", "HASUU");
    auto kani = int_value(field("ZEIKANINYURYOK"));
    if (kani != 1 && kani != 2) return fail("税簡易入力区分が正しく設定されていません！", "ZEIKANINYURYOK");
    // The business classes and their change date are not entered here, so they are read from jm_
    // as loaded at opening. An existing company that was exempt has classes of 0, and on changing
    // to method 2 or 3 it is refused here and pointed to F9.
    if (!new_mode()) {
      auto in_range = [](Decimal v) { return v >= 1 && v <= 6; };
      if (!in_range(jm_.get(DJM::JM_SYGS))) {
        set_work310_code(2);
        return fail("制度変更前の業種が正しく設定されていません！\\n「[F9] 次画面」をクリックし、制度変更前の業種を設定して下さい",
                    "KAZEIHOUSIKI");
      }
      if (jm_.get(DJM::JM_SYGSDT) == 0) {
        set_work310_code(2);
        return fail("制度変更日付が正しく設定されていません！\\n「[F9] 次画面」をクリックし、制度変更日付を設定して下さい",
                    "KAZEIHOUSIKI");
      }
      if (!in_range(jm_.get(DJM::JM_SYGS2))) {
        set_work310_code(2);
        return fail("制度変更後の業種が正しく設定されていません！\\n「[F9] 次画面」をクリックし、制度変更後の業種を設定して下さい",
                    "KAZEIHOUSIKI");
      }
    }
  } else if (method != 1) {
    return fail("課税方式が正しく設定されていません！", "KAZEIHOUSIKI");
  }
  jmupdate();
  close_myself();
  return true;
}

// Leaves out the business class checks of jmkosin. Its messages send the user to F9 to set those
// items, so checking them here would block the way to them.
void HRB310A::pf9_click() {
  auto method = int_value(field("KAZEIHOUSIKI"));
  if (method == 2 || method == 3) {
    auto keiri = int_value(field("KEIRIHOUSIKI"));
    if (keiri != 1 && keiri != 2) return (void)fail("経理方法が正しく設定されていません！", "KEIRIHOUSIKI");
    auto entry = int_value(field("NYURYOKUHOUSIK"));
    if (entry != 1 && entry != 2) return (void)fail("入力方法が正しく設定されていません！", "NYURYOKUHOUSIK");
    auto kani = int_value(field("ZEIKANINYURYOK"));
    if (kani != 1 && kani != 2) return (void)fail("税簡易入力区分が正しく設定されていません！", "ZEIKANINYURYOK");
    auto hasuu = int_value(field("HASUU"));
    if (keiri == 1 && (hasuu < 1 || hasuu > 3)) return (void)fail("端数調整が正しく設定されていません！", "HASUU");
  } else if (method != 1) {
    return (void)fail("課税方式が正しく設定されていません！", "KAZEIHOUSIKI");
  }
  jmupdate();
  close_myself();
}

// A new company can go back with its settings incomplete. For an existing one this key also saves,
// so a failed check keeps the screen open, and a business class error replaces the 0 set here with
// 2.
void HRB310A::pf12_click() {
  set_work310_code(0);
  if (new_mode()) return close_myself();
  jmkosin();
}

// Brings jm_ into a consistent state whatever the disabled fields still hold: bookkeeping method 2
// gives entry method 1 and rounding 0, and method 1 clears the items that depend on taxation.
void HRB310A::jmedit() {
  form::take_fields(*this, kMethod, jm_);
  const int method = jm_.get_int(DJM::JM_KZKB);
  work310().set(WORK310_COMMON_AREA::W310_KZKB, method);
  if (method > 1) {
    form::take_fields(*this, kDetails, jm_);
    if (jm_.get_int(DJM::JM_KEIRIKB) == 1) {
      form::take_fields(*this, kEntry, jm_);
    } else {
      jm_.set(DJM::JM_SNKB, 1);
      jm_.set(DJM::JM_HASU, 0);
    }
  } else {
    for (const files::Zoned* f : {&DJM::JM_KEIRIKB, &DJM::JM_SNKB, &DJM::JM_HASU, &DJM::JM_SYGS, &DJM::JM_SYGS2,
                                  &DJM::JM_KAINYUKB})
      jm_.set(*f, 0);
    // Just a missing change date is filled in; one already there is kept.
    if (jm_.get(DJM::JM_SYGSDT) == 0) jm_.set(DJM::JM_SYGSDT, 20191001);
  }
}

// Copies this screen's items and leaves the rest of r as it is. No condition is needed on the
// first three copies because jmedit has already settled the values in the edited record.
void HRB310A::store_onto(const DJM::Rec& edited, DJM::Rec& r) {
  form::copy_fields(kMethod, edited, r);
  form::copy_fields(kDetails, edited, r);
  form::copy_fields(kEntry, edited, r);
  if (edited.get_int(DJM::JM_KZKB) <= 1) HRB310E::store_onto(edited, r);
}

void HRB310A::jmupdate() {
  jmedit();
  store_into_image(&store_onto, jm_);
}

}  // namespace hrb::company
