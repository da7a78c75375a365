#include "nkotei.h"

#include "common/calendar.h"
#include "common/records/cmk.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/hrb010_dthani_external_work.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "journal/common/departments.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "kotei.h"
#include "runtime/form/binding.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using KO = HRB010_KOTEI_EXTERNAL_WORK;
using OT = HRB010_OTHER_EXTERNAL_WORK;
using DT = HRB010_DTHANI_EXTERNAL_WORK;
constexpr form::Color kFixed = form::Color::rgb(0, 255, 255);

// The eight items: field, key, name label.
struct Item {
  const char* field;
  const char* key;
  const char* name_label;
};
constexpr Item kItems[9] = {{nullptr, nullptr, nullptr},   {"KI-DATE", "PF1", nullptr},
                            {"KI-KAR1", "PF2", "GD-KARNAM1"}, {"KI-KAR2", "PF3", "GD-KARNAM2"},
                            {"KI-KINGK", "PF4", nullptr},  {"KI-KAS1", "PF5", "GD-KASNAM1"},
                            {"KI-KAS2", "PF6", "GD-KASNAM2"}, {"KI-TKNO", "PF7", nullptr},
                            {"KI-TEKI", "PF8", nullptr}};

// The field of the presets each item's value goes back in, in item order (item n is entry n-1).
constexpr form::Binding kPresets[8] = {
    {kItems[1].field, KO::KOTEI_DATE},  {kItems[2].field, KO::KOTEI_KAR1}, {kItems[3].field, KO::KOTEI_KAR2},
    {kItems[4].field, KO::KOTEI_KINGK}, {kItems[5].field, KO::KOTEI_KAS1}, {kItems[6].field, KO::KOTEI_KAS2},
    {kItems[7].field, KO::KOTEI_TKNO},  {kItems[8].field, KO::KOTEI_TEKI}};

}  // namespace

namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("HRB010-NKOTEI", "固定入力設定", {150, 250, 760, 225}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 12),
    label("LABEL1", {12, 8, 600, 22}, "固定したい内容を直接入力、またはファンクションキーを押してください。"),
    fkey("PF11", Key::F11, {560, 170, 90, 28}, "全解除:F11"),
    field("KI-DATE", {12, 62, 91, 25}, "ZZ99/99/99").date(Date::completed()),
    field("KI-KAR1", {105, 62, 45, 25}, "999B"),
    field("KI-KAR2", {151, 62, 45, 25}, "ZZZB"),
    field("KI-KINGK", {197, 62, 135, 25}, "---,---,---,--9B"),
    field("KI-KAS1", {333, 62, 45, 25}, "999B"),
    field("KI-KAS2", {379, 62, 45, 25}, "ZZZB"),
    field("KI-TKNO", {425, 62, 52, 25}, "999B"),
    edit("KI-TEKI", {478, 62, 270, 25}).max_bytes(40).ime(Ime::On),
    button("PUSH18", {12, 37, 91, 25}, "日付").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH19", {105, 37, 45, 25}, "借方").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH20", {151, 37, 45, 25}, "補助").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH21", {197, 37, 135, 25}, "金額").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH22", {333, 37, 45, 25}, "貸方").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH23", {379, 37, 45, 25}, "補助").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH24", {425, 37, 52, 25}, "摘要No").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    button("PUSH25", {478, 37, 270, 25}, "摘要内容").font("ＭＳ Ｐゴシック", 12).tab_stop(false),
    label("LABEL33", {12, 95, 90, 22}, "借方科目名"),
    label("LABEL34", {333, 95, 90, 22}, "貸方科目名"),
    label("GD-KARNAM1", {105, 95, 120, 22}),
    label("GD-KARNAM2", {105, 119, 120, 22}),
    label("GD-KASNAM1", {425, 95, 120, 22}),
    label("GD-KASNAM2", {425, 119, 120, 22}),
    field("PIC66", {700, 8, 40, 22}, "X").hidden(),
    fkey("PF10", Key::F10, {660, 170, 90, 28}, "設定完了:F10"),
    fkey("PF1", Key::F1, {12, 170, 62, 28}, "[F1]"),
    label("LABEL32", {12, 146, 1, 1}),
    fkey("PF2", Key::F2, {76, 170, 62, 28}, "[F2]"),
    fkey("PF3", Key::F3, {140, 170, 62, 28}, "[F3]"),
    fkey("PF4", Key::F4, {204, 170, 62, 28}, "[F4]"),
    fkey("PF5", Key::F5, {268, 170, 62, 28}, "[F5]"),
    fkey("PF6", Key::F6, {332, 170, 62, 28}, "[F6]"),
    fkey("PF7", Key::F7, {396, 170, 62, 28}, "[F7]"),
    fkey("PF8", Key::F8, {460, 170, 62, 28}, "[F8]"),
};

// The two sides: their account items, the preset fields that hold them and the field after them.
struct SideItems {
  int main, sub;
  files::Zoned kotei_main, kotei_sub;
  const char* next;
};
constexpr SideItems kSides[2] = {{5, 6, KO::KOTEI_KAS1, KO::KOTEI_KAS2, "KI-TKNO"},
                                 {2, 3, KO::KOTEI_KAR1, KO::KOTEI_KAR2, "KI-KINGK"}};
const SideItems& side_of(bool debit) { return kSides[debit ? 1 : 0]; }

}  // namespace

form::FormDef HRB010_NKOTEI::layout() { return form::FormDef(kForm); }

HRB010_NKOTEI::HRB010_NKOTEI(form::Runtime& rt)
    : Program(rt, layout()),
      cmk_(CMK::kSize),
      cms_(SCMS::decl()),
      jm_file_(DJM::decl()),
      km_file_(DKM::decl()),
      tm_(DTM::decl("DTM")),
      tk_(DTK::decl("DTK")) {
  jm_.initialize();
  km_.initialize();
  on("HRB010-NKOTEI-START", [] {});
  on("HRB010-NKOTEI-OPENED", &HRB010_NKOTEI::opened);
  on("HRB010-NKOTEI-CLOSE", &HRB010_NKOTEI::closing);
  on("KI-DATE-RETURN", &HRB010_NKOTEI::ki_date_return);
  // A preset date typed short is completed into the company's fiscal years as its typing ends,
  // a year typed kept as typed; one that names no day is refused, its text kept, and so is a day
  // of none of the company's years, as outside the period: an entry's date is one of the period.
  completes_date(kItems[1].field, [this](const form::DateTyped& t) {
    return journal::made_century_date(t, journal::published_periods(), journal::date_rule(jm_), {},
                                      sj(journal::date_message(journal::DateCheck::OutsidePeriod)));
  });
  on("KI-KAR1-RETURN", [this] { account_return(true); });
  on("KI-KAR2-RETURN", [this] { sub_return(true); });
  on("KI-KINGK-RETURN", &HRB010_NKOTEI::ki_kingk_return);
  on("KI-KAS1-RETURN", [this] { account_return(false); });
  on("KI-KAS2-RETURN", [this] { sub_return(false); });
  on("KI-TKNO-RETURN", &HRB010_NKOTEI::ki_tkno_return);
  on("KI-TEKI-RETURN", &HRB010_NKOTEI::ki_teki_return);
  for (int n = 1; n <= 8; ++n) on("PF" + std::to_string(n) + "-CLICK", [this, n] { key(n); });
  on("PF10-CLICK", &HRB010_NKOTEI::pf10_click);
  on("PF11-CLICK", &HRB010_NKOTEI::pf11_click);
  stores_into(kPresets);
  // The presets as the close stores them, every item kept.
  takes_record([this] {
    KO::Rec k = shared::record<KO>();
    for (int item = 1; item <= 8; ++item) k.set(KO::KOTEI_ON.at(item), 1);
    take_presets(k);
    return k;
  });
}

HRB010_NKOTEI::~HRB010_NKOTEI() = default;

std::int64_t HRB010_NKOTEI::value(const char* name) const { return control(name).value().to_int(); }

int HRB010_NKOTEI::flag(int item) const { return static_cast<int>(shared::record<KO>().get_int(KO::KOTEI_ON.at(item))); }
void HRB010_NKOTEI::set_flag(int item, int v) { shared::record<KO>().set(KO::KOTEI_ON.at(item), v); }
int HRB010_NKOTEI::count() const { return static_cast<int>(shared::record<KO>().get_int(KO::KOTEI_COUNT)); }
void HRB010_NKOTEI::recount() {
  int n = 0;
  for (int i = 1; i <= 8; ++i) n += flag(i) == 1 ? 1 : 0;
  shared::record<KO>().set(KO::KOTEI_COUNT, n);
}

void HRB010_NKOTEI::fixed(int item) {
  set_flag(item, 1);
  form::Control& k = button(kItems[item].key);
  k.set_text(sj("F" + std::to_string(item) + ":ON"));
  k.set_font_weight(700);
  control(kItems[item].field).set_back_color(kFixed);
}

void HRB010_NKOTEI::released(int item) {
  set_flag(item, 0);
  form::Control& k = button(kItems[item].key);
  k.set_text(sj("F" + std::to_string(item) + ":off"));
  k.set_font_weight(400);
  control(kItems[item].field).set_back_color(form::Color::from(shared::record<OT>().get(OT::OTHER_BACKCOLOR.at(item)).data()));
}

void HRB010_NKOTEI::message_limit() { message_box(sj("これ以上固定項目は設定出来ません。")); }

// ---- opening and closing

void HRB010_NKOTEI::opened() {
  common::change_reso(*this);
  using files::OpenMode;
  if (cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input) != files::status::kOk || cms_.open(ids_.fget_prc("SCMS"), OpenMode::Input) != files::status::kOk ||
      jm_file_.open(ids_.fget_prc("DJM "), OpenMode::Input) != files::status::kOk) {
    close_myself();
    return;
  }
  // A company master that cannot be read is told, and the screen closes: its dates would refuse
  // every date typed.
  if (!common::read_master_at_opening(*this, jm_file_, ids_, jm_)) {
    close_myself();
    return;
  }
  if (km_file_.open(ids_.fget_prc("DKM "), OpenMode::Input) != files::status::kOk || tm_.open(ids_.fget_prc("DTM "), OpenMode::Input) != files::status::kOk ||
      tk_.open(ids_.fget_prc("DTK "), OpenMode::Input) != files::status::kOk) {
    close_myself();
    return;
  }
  show_items();
  filled_ = true;
  recount();
  field("KI-DATE").set_focus();
}

void HRB010_NKOTEI::show_items() {
  auto& k = shared::record<KO>();
  // 1 the date
  if (flag(1) == 1) {
    fixed(1);
    field("KI-DATE").set_value(k.get(KO::KOTEI_DATE));
  } else {
    released(1);
  }
  // 2, 3 and 5, 6: the accounts
  for (bool debit : {true, false}) {
    const SideItems& sd = side_of(debit);
  const int main = sd.main, sub = sd.sub;
    bool main_checked = false, no_subs = false;
    if (flag(main) == 1) {
      field(kItems[main].field).set_value(k.get(sd.kotei_main));
      main_checked = account_check(debit);
      no_subs = main_checked && km_.get(DKM::KM_HJKB).is_zero();
      if (main_checked) {
        label(kItems[main].name_label).set_text(km_.get(DKM::KM_RNAM));
        fixed(main);
      } else {
        label(kItems[main].name_label).set_text("");
        released(main);
        set_flag(main, 1);
      }
    } else {
      label(kItems[main].name_label).set_text("");
      released(main);
    }
    if (flag(sub) == 1) {
      field(kItems[sub].field).set_value(k.get(sd.kotei_sub));
      if (flag(main) == 1 && main_checked && no_subs) {
        fixed(sub);
        field(kItems[sub].field).clear();
        label(kItems[sub].name_label).set_text("");
      } else if (sub_account_check(debit)) {
        label(kItems[sub].name_label).set_text(sub_name());
        fixed(sub);
      } else {
        label(kItems[sub].name_label).set_text("");
        released(sub);
        set_flag(sub, 1);
      }
    } else {
      label(kItems[sub].name_label).set_text("");
      released(sub);
    }
  }
  // 4 the amount
  if (flag(4) == 1) {
    fixed(4);
    field("KI-KINGK").set_value(k.get(KO::KOTEI_KINGK));
  } else {
    released(4);
    field("KI-KINGK").clear();
  }
  // 7, 8 the description
  if (flag(7) == 1) {
    fixed(7);
    field("KI-TKNO").set_value(k.get(KO::KOTEI_TKNO));
  } else {
    released(7);
  }
  if (flag(8) == 1) {
    fixed(8);
    field("KI-TEKI").set_text(k.get(KO::KOTEI_TEKI));
  } else {
    released(8);
  }
}

// Whatever closed the screen: a sub-account fixed without its account is released, and the
// values of the fixed items are stored (the others as zero or blank).  A screen that could not
// open its files showed nothing and leaves the presets as they came in.
void HRB010_NKOTEI::closing() {
  if (filled_) {
    for (auto [main, sub] : {std::pair{2, 3}, {5, 6}}) {
      if (flag(main) == 0 && flag(sub) == 1) {
        set_flag(sub, 0);
        shared::record<KO>().set(KO::KOTEI_COUNT, count() - 1);
      }
    }
  }
  for (files::FileStatus st : {cmk_.close(), cms_.close(), jm_file_.close(), km_file_.close(), tm_.close(), tk_.close()})
    files::ignore(st, "its writes were committed as each event returned");
  if (!filled_) return;
  take_presets(shared::record<KO>());
}

// The values of the items `k` keeps fixed into it, the others zero or blank.
void HRB010_NKOTEI::take_presets(KO::Rec& k) const {
  for (int item = 1; item <= 8; ++item) {
    const form::Binding& b = kPresets[item - 1];
    if (k.get_int(KO::KOTEI_ON.at(item)) != 1) {
      files::initialize_field(k.data(), b.field);
    } else if (item == 1) {
      // The date as it was checked: a date typed short goes back completed as it was checked,
      // which the entry screen's own date check needs.
      files::set_number(k.data(), b.field, Decimal(static_cast<long long>(preset_date())));
    } else {
      // The others as their fields keep them: the codes without a sign, their last three
      // digits; the amount its last eleven with its sign; the description its first 40 bytes.
      form::take_fields(*this, std::span(&b, 1), k);
    }
  }
}

// ---- checks

std::int64_t HRB010_NKOTEI::preset_date() const { return calendar::date_digits(value(kItems[1].field)); }

// KI-DATE-CHECK: the entry screen's own check of an entry date (a day an entry may carry, day 99
// only as the closing-adjustment date, inside the entry date range), so that a preset date is
// one the entry screen takes.
bool HRB010_NKOTEI::ki_date_check(std::int64_t date) {
  auto& w = shared::record<DT>();
  const journal::DateCheck c = journal::check_entry_date(
      date, journal::date_rule(jm_), {w.get_int(DT::CJ_DATE_S), w.get_int(DT::CJ_DATE_E)}, nullptr);
  if (c == journal::DateCheck::Ok) return true;
  message_box(sj(journal::date_message(c)));
  return false;
}

bool HRB010_NKOTEI::account_check(bool debit) {
  km_.initialize();
  km_.set(DKM::KM_GBCD, static_cast<int>(value(kItems[side_of(debit).main].field) % 1000));
  km_.set(DKM::KM_HJCD, 0);
  return read_checked();
}

// The account record keyed in km_ read by its external code: true when there; an account that
// is there but cannot be read is told (tell_once), never taken silently for a code not there.
bool HRB010_NKOTEI::read_checked() {
  const files::Got<DKM::Rec> got = km_file_.get(km_, 1);
  if (got) {
    km_ = *got;
    return true;
  }
  km_.initialize();
  if (const std::string failure = journal::account_read_failure(got.status()); !failure.empty()) tell_once(failure);
  return false;
}

bool HRB010_NKOTEI::sub_account_check(bool debit) {
  const std::int64_t main = value(kItems[side_of(debit).main].field);
  if (main == 0) return false;
  km_.initialize();
  km_.set(DKM::KM_GBCD, static_cast<int>(main % 1000));
  km_.set(DKM::KM_HJCD, static_cast<int>(value(kItems[side_of(debit).sub].field) % 1000));
  return read_checked();
}

// The name shown for a sub-account: its department's name when its record carries the
// department mark.
std::string HRB010_NKOTEI::sub_name() const {
  if (km_.get(DKM::KM_BUSW) == 1) return journal::set_buix(jm_, km_.get_int(DKM::KM_HJCD));
  return std::string(km_.get(DKM::KM_RNAM));
}

// ---- Enter in the fields

void HRB010_NKOTEI::ki_date_return() {
  form::Control& f = field("KI-DATE");
  auto release = [&] {
    f.clear();
    released(1);
    recount();
  };
  if (value("KI-DATE") == 0) {
    release();
    field("KI-KAR1").set_focus();
    return;
  }
  if (!ki_date_check(preset_date())) {
    release();
    return;
  }
  if (over_limit(1)) {
    message_limit();
    release();
    return;
  }
  fixed(1);
  recount();
  field("KI-KAR1").set_focus();
}

void HRB010_NKOTEI::account_return(bool debit) {
  const SideItems& sd = side_of(debit);
  const int main = sd.main, sub = sd.sub;
  const char* next = sd.next;
  auto release = [&] {
    field(kItems[main].field).clear();
    field(kItems[sub].field).clear();
    label(kItems[main].name_label).set_text("");
    label(kItems[sub].name_label).set_text("");
    const int sub_flag = flag(sub);
    released(main);
    released(sub);
    set_flag(sub, sub_flag);     // the sub-account's flag stays as it was
    recount();
  };
  if (value(kItems[main].field) == 0) {
    release();
    field(next).set_focus();
    return;
  }
  if (!account_check(debit)) {
    release();
    return;
  }
  if (over_limit(main)) {
    message_limit();
    release();
    return;
  }
  label(kItems[main].name_label).set_text(km_.get(DKM::KM_RNAM));
  fixed(main);
  if (km_.get(DKM::KM_HJKB).is_zero()) {
    field(kItems[sub].field).clear();
    label(kItems[sub].name_label).set_text("");
    fixed(sub);
    recount();
    field(next).set_focus();
  } else {
    recount();
    field(kItems[sub].field).set_focus();
  }
}

void HRB010_NKOTEI::sub_return(bool debit) {
  const int sub = side_of(debit).sub;
  const char* next = side_of(debit).next;
  auto release = [&] {
    field(kItems[sub].field).clear();
    label(kItems[sub].name_label).set_text("");
    released(sub);
    recount();
  };
  if (value(kItems[sub].field) == 0) {
    release();
    field(next).set_focus();
    return;
  }
  if (!sub_account_check(debit)) {
    release();
    return;
  }
  if (over_limit(sub)) {
    message_limit();
    release();
    return;
  }
  label(kItems[sub].name_label).set_text(sub_name());
  fixed(sub);
  recount();
  field(next).set_focus();
}

void HRB010_NKOTEI::ki_kingk_return() {
  form::Control& f = field("KI-KINGK");
  if (value("KI-KINGK") == 0) {
    f.clear();
    released(4);
    recount();
    field("KI-KAS1").set_focus();
    return;
  }
  if (over_limit(4)) {
    message_limit();
    f.clear();
    return;
  }
  fixed(4);
  recount();
  field("KI-KAS1").set_focus();
}

void HRB010_NKOTEI::ki_tkno_return() {
  if (value("KI-TKNO") != 0) {
    if (over_limit(7)) {
      message_limit();
    } else {
      fixed(7);
      recount();
    }
  }
  field("KI-TEKI").set_focus();
}

void HRB010_NKOTEI::ki_teki_return() {
  form::Control& f = field("KI-TEKI");
  if (text::is_blank(f.text(form::kTextWidth))) {
    field("KI-DATE").set_focus();
    return;
  }
  if (over_limit(8)) {
    message_limit();
    f.set_text("");
    return;
  }
  fixed(8);
  recount();
  field("KI-DATE").set_focus();
}

// ---- the keys F1-F8: a fixed item is released, another fixed with the value the entry screen
// passed, or refused silently.

void HRB010_NKOTEI::key(int item) {
  auto& k = shared::record<KO>();
  if (item == 2 || item == 5) {
    account_key(item == 2);
  } else if (item == 3 || item == 6) {
    sub_key(item == 3);
  } else if (flag(item) == 1) {
    released(item);
    if (item == 1 || item == 4 || item == 7) field(kItems[item].field).clear();
    else field(kItems[item].field).set_text("");
  } else if (!over_limit(item)) {
    switch (item) {
      case 1:
        if (k.get(KO::KOTEI_DATE).is_zero()) return;
        fixed(1);
        field("KI-DATE").set_value(k.get(KO::KOTEI_DATE));
        break;
      case 4:
        if (k.get(KO::KOTEI_KINGK).is_zero()) return;
        fixed(4);
        field("KI-KINGK").set_value(k.get(KO::KOTEI_KINGK));
        break;
      case 7:
        fixed(7);
        field("KI-TKNO").set_value(k.get(KO::KOTEI_TKNO));
        break;
      case 8:
        fixed(8);
        field("KI-TEKI").set_text(k.get(KO::KOTEI_TEKI));
        break;
      default: return;
    }
  }
  recount();
}

void HRB010_NKOTEI::account_key(bool debit) {
  auto& k = shared::record<KO>();
  const SideItems& sd = side_of(debit);
  const int main = sd.main, sub = sd.sub;
  if (flag(main) == 1) {
    released(main);
    released(sub);
    field(kItems[main].field).clear();
    field(kItems[sub].field).clear();
    label(kItems[main].name_label).set_text("");
    label(kItems[sub].name_label).set_text("");
    recount();
    return;
  }
  const Decimal code = k.get(sd.kotei_main);
  if (over_limit(main) || code.is_zero()) return;
  field(kItems[main].field).set_value(code);
  if (!account_check(debit)) return;
  const bool no_subs = km_.get(DKM::KM_HJKB).is_zero();
  if (no_subs && count() >= 6) return;
  label(kItems[main].name_label).set_text(km_.get(DKM::KM_RNAM));
  field(kItems[sub].field).clear();
  label(kItems[sub].name_label).set_text("");
  fixed(main);
  if (no_subs) fixed(sub);
  recount();
}

void HRB010_NKOTEI::sub_key(bool debit) {
  auto& k = shared::record<KO>();
  const SideItems& sd = side_of(debit);
  const int main = sd.main, sub = sd.sub;
  if (flag(sub) == 1) {
    if (!account_check(debit) || km_.get(DKM::KM_HJKB).is_zero()) return;
    released(sub);
    field(kItems[sub].field).clear();
    label(kItems[sub].name_label).set_text("");
    recount();
    return;
  }
  const Decimal code = k.get(sd.kotei_sub);
  if (over_limit(sub) || code.is_zero() || flag(main) != 1) return;
  if (!account_check(debit) || km_.get(DKM::KM_HJKB).is_zero()) return;
  field(kItems[sub].field).set_value(code);
  if (!sub_account_check(debit)) return;
  label(kItems[sub].name_label).set_text(sub_name());
  fixed(sub);
  recount();
}

// 設定完了: the items 1-6 derived afresh from what the fields hold, 7 and 8 kept; no limit.
void HRB010_NKOTEI::pf10_click() {
  for (int item = 1; item <= 6; ++item) {
    control(kItems[item].field).set_back_color(form::Color::from(shared::record<OT>().get(OT::OTHER_BACKCOLOR.at(item)).data()));
    set_flag(item, 0);
  }
  shared::record<KO>().set(KO::KOTEI_COUNT, 0);
  int n = 0;
  auto fix = [&](int item) {
    set_flag(item, 1);
    ++n;
    control(kItems[item].field).set_back_color(kFixed);
  };
  if (value("KI-DATE") != 0) {
    if (ki_date_check(preset_date())) fix(1);
  }
  for (bool debit : {true, false}) {
    const SideItems& sd = side_of(debit);
  const int main = sd.main, sub = sd.sub;
    if (value(kItems[main].field) != 0 && account_check(debit)) {
      fix(main);
      if (km_.get(DKM::KM_HJKB).is_zero() && value(kItems[sub].field) == 0) fix(sub);
    }
    if (value(kItems[sub].field) != 0 && sub_account_check(debit)) fix(sub);
    if (main == 2 && value("KI-KINGK") != 0) fix(4);
  }
  for (int item : {7, 8})
    if (flag(item) == 1) {
      ++n;
      control(kItems[item].field).set_back_color(kFixed);
    }
  shared::record<KO>().set(KO::KOTEI_COUNT, n);
  close_myself();
}

// 全解除: every item released; the closing steps then store every value as zero.
void HRB010_NKOTEI::pf11_click() {
  for (int item = 1; item <= 8; ++item) {
    set_flag(item, 0);
    control(kItems[item].field).set_back_color(form::Color::from(shared::record<OT>().get(OT::OTHER_BACKCOLOR.at(item)).data()));
  }
  shared::record<KO>().set(KO::KOTEI_COUNT, 0);
  close_myself();
}

}  // namespace hrb
