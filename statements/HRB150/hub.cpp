#include "statements/HRB150/hub.h"

#include "common/help_key.h"
#include "common/records/dka.h"
#include "common/records/dkm.h"
#include "common/records/hrb150_common_area.h"
#include "common/records/skp.h"
#include "common/screen_fit.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using A = HRB150_COMMON_AREA;

constexpr Color kWalked = Color::rgb(128, 128, 128);   // a page ticked when the last walk ended

// Controls 0-51 in form order; the 25 page boxes are one array (elements 1-14 in the left
// column, 15-25 moved to the right one when the screen is built).
constexpr Row kForm[] = {
    screen("HRB150", "青色申告決算書、収支内訳書（一般）", {80, 40, 720, 600}).fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    group_box("GROUP4", {10, 400, 700, 124}, "印刷"),
    field("GSLC", {435, 312, 40, 22}, "Z9"),
    field("GJCD", {20, 10, 70, 22}, "ZZZZZ9").display_only().tab_stop(false),
    edit("GJNM", {95, 10, 340, 22}).display_only().tab_stop(false),
    fkey("PF12", Key::F12, {610, 555, 100, 27}, "終了 [F12]"),
    label("LABEL29", {20, 42, 330, 20}, " 青色申告決算書"),
    label("LABEL30", {370, 42, 330, 20}, " 収支内訳書"),
    fkey("PF6", Key::F6, {540, 418, 160, 27}, "収支内訳書 [F6]"),
    check("CHECK1", {20, 64, 330, 20}, "").array(25, 0, 22),
    label("LABEL32", {370, 314, 60, 20}, "処　理"),
    label("LABEL33", {485, 314, 220, 20}, "指定番号の入力画面を表示します"),
    label("LABEL34", {370, 342, 340, 20}, "８０．青色申告決算書の全ての画面を順番に表示"),
    fkey("PF3", Key::F3, {225, 555, 150, 27}, "指定画面表示 [F3]"),
    fkey("PF5", Key::F5, {185, 418, 160, 27}, "青色決算書 [F5]"),
    fkey("PF2", Key::F2, {105, 555, 115, 27}, "科目集計 [PF2]"),
    fkey("PF10", Key::F10, {380, 555, 140, 27}, "ﾊﾟﾗﾒｰﾀ保守 [F10]"),
    fkey("PF1", Key::F1, {10, 555, 90, 27}, "説明 [F1]"),
    label("GMSG", {20, 496, 680, 20}, "印刷中です。　しばらくお待ち下さい。").hidden(),
    label("LABEL36", {370, 364, 340, 20}, "９０．収支内訳書の全ての画面を順番に表示"),
    check("CHECK31", {20, 446, 170, 20}, "１頁　表紙(損益計算書"),
    check("CHECK32", {20, 468, 170, 20}, "２頁　月別売上（仕入）"),
    check("CHECK33", {195, 446, 150, 20}, "３頁　減価償却等"),
    check("CHECK34", {195, 468, 150, 20}, "４頁　貸借対照表"),
    check("CHECK30", {20, 422, 150, 20}, "全頁印字"),
    check("CHECK41", {370, 446, 200, 20}, "１頁　表紙・収支明細"),
    check("CHECK42", {370, 468, 200, 20}, "２頁　給与・減価償却"),
    check("CHECK40", {370, 422, 150, 20}, "全頁印字"),
};

// The captions of the 25 page boxes.
constexpr std::string_view kPageCaptions[kPages] = {
    "　１．氏 名 ・ 住 所", "　２．損益計算書", "　３．月別売上・仕入", "　４．貸倒引当金繰入",
    "　５．青色申告特別控除", "　６．専従者給与の内訳", "　７．給与賃金の内訳", "　８．減価償却の計算",
    "　９．利子割引料の内訳", "１０．地代・家賃の内訳", "１１．税理士・弁護士等の報酬", "１２．特殊事情",
    "１３．貸借対照表", "１４．製造原価の計算", "１５．氏 名 ・ 住 所", "１６．損益計算書",
    "１７．売上（収入）金額の明細", "１８．仕入金額の明細", "１９．給与賃金の内訳", "２０．外注工費の内訳",
    "２１．貸倒金の内訳", "２２．利子割引料の内訳", "２３．減価償却の計算", "２４．地代・家賃の内訳",
    "２５．特殊事情"};

A::Rec& area() { return shared::record<A>(); }

}  // namespace

HubPrints& hub_prints() {
  static HubPrints p;
  return p;
}

HRB150::HRB150(Runtime& rt)
    : Program(rt, FormDef(kForm)), kp_(SKP::decl()), km_(DKM::decl()), jm_(DJM::decl()) {
  for (int n = 1; n <= kPages; ++n) {
    Control& c = check("CHECK1", n);
    c.set_text(sj(kPageCaptions[n - 1]));
    if (n > 14) c.set_rect({370, 64 + (n - 15) * 22, 330, 20});
  }
  on("HRB150-OPENED", &HRB150::hrb150_opened);
  on("HRB150-CLOSE", &HRB150::hrb150_close);
  on("HRB150-CLOSECHILD", &HRB150::hrb150_closechild);
  on("GSLC-RETURN", &HRB150::gslc_return);
  on("PF3-CLICK", &HRB150::pf3_click);
  on("CHECK1-CLICK", &HRB150::check1_click);
  on("PF2-CLICK", &HRB150::pf2_click);
  on("PF5-CLICK", [this] { print(hub_prints().blue); });
  on("PF6-CLICK", [this] { print(hub_prints().income); });
  on("PF10-CLICK", &HRB150::pf10_click);
  on("PF1-CLICK", &HRB150::pf1_click);
  on("PF12-CLICK", &HRB150::pf12_click);
  if (hub_prints().bind) hub_prints().bind(*this);
}

void HRB150::open_parameters() {
  if (kp_.is_open()) files::ignore(kp_.close(), "opened for input");
  files::ignore(kp_.open(skp_path_, files::OpenMode::Input), "a parameter file not open refuses the aggregation");
}

void HRB150::hrb150_opened() {
  common::change_reso(*this);
  dks_path_ = ids_.path("DKS");
  skp_path_ = ids_.path("SKP");
  dkm_path_ = ids_.path("DKM");
  djm_path_ = ids_.path("DJM");
  // Each file on its own: a missing parameter file leaves the masters open and shown.
  open_parameters();
  files::ignore(km_.open(dkm_path_, files::OpenMode::Input), "an account master not open refuses the aggregation");
  files::ignore(jm_.open(djm_path_, files::OpenMode::Input), "tested through is_open() below");
  if (jm_.is_open()) {
    djm_ = DJM::Rec();
    djm_.set(DJM::JM_KEY, std::int64_t{1});
    company_read_ = jm_.read(djm_.data()) == files::status::kOk;
  }
  if (!company_read_) {
    // No company current, or its master unreadable: nothing here can be worked on.
    message_box(sj("事業所が選択されていません！"));
    close_myself();
  } else {
    field("GJCD").set_value(djm_.get(DJM::JM_JCOD));
    field("GJNM").set_text(text::fit(djm_.get(DJM::JM_NAME), 40));
  }
  dka_path_ = ids_.path("DKA");
  check_statement_data();
  field("GSLC").set_focus();
}

// Tells a statement record that is not this hub's: another kind, or the layout of the farm or
// real-estate statements (which opens "39").  A file not made yet is not told.
void HRB150::check_statement_data() {
  files::KeyedFile ka(DKA::decl());
  const files::FileStatus st = ka.open(dka_path_, files::OpenMode::Input);
  if (st == files::status::kMismatch) {
    message_box(sj("業種が違います！"));
    return;
  }
  if (st != files::status::kOk) return;
  DKA::Rec rec;
  rec.set(DKA::KA_KEY, std::int64_t{1});
  const files::FileStatus read = ka.read(rec.data());
  files::ignore(ka.close(), "opened for input");
  if (read == files::status::kNotFound)
    message_box(sj("青色申告決算データ入力して下さい！"));
  else if (read == files::status::kOk && rec.get_int(DKA::KA_GYOSYU_KBN) != DKA::kGeneral)
    message_box(sj("業種が違います！"));
}

void HRB150::hrb150_close() {
  for (files::KeyedFile* f : {&jm_, &km_, &kp_})
    if (f->is_open()) files::ignore(f->close(), "opened for input");
}

Ticks HRB150::ticks() const {
  Ticks t{};
  for (int n = 1; n <= kPages; ++n) t[static_cast<std::size_t>(n - 1)] = check("CHECK1", n).checked();
  return t;
}

void HRB150::screendisp() {
  const int n = static_cast<int>(area().get_int(A::W_SCR));
  const std::string_view name = screen_of(n);
  if (open_screen("HRB150.DLL", name) < 0) {
    set_screen_visible(true);
    set_screen_enabled(true);
    message_box(sj("次のシートが開けません！"));
    return;
  }
  set_screen_enabled(false);
  set_screen_visible(false);
  last_sheet_ = std::string(name);
}

void HRB150::gslc_return() {
  last_sheet_.clear();
  const PageChoice c = choose_pages(field("GSLC").value().to_int());
  if (c.open == 0) {
    field("GSLC").set_text("");
    field("GSLC").set_focus();
    return;
  }
  for (int n = c.tick_from; n <= c.tick_to; ++n) check("CHECK1", n).set_checked(true);
  area().set(A::W_SCR, std::int64_t{c.open});
  screendisp();
}

void HRB150::pf3_click() {
  last_sheet_.clear();
  const Ticks t = ticks();
  for (int n = 1; n <= kPages; ++n)
    if (t[static_cast<std::size_t>(n - 1)]) {
      area().set(A::W_SCR, std::int64_t{n});
      screendisp();
      return;
    }
}

void HRB150::check1_click(int page) { check("CHECK1", page).set_fore_color(colors::black); }

void HRB150::hrb150_closechild() {
  if (parameters_screen_) {
    // The parameter screen may have changed the lines: the next aggregation reads them anew.
    parameters_screen_ = false;
    open_parameters();
  }
  const int next = walk_next(ticks(), static_cast<int>(area().get_int(A::W_SCR)),
                             static_cast<int>(area().get_int(A::W_EXIT_CODE)), last_sheet_);
  if (next != 0) {
    area().set(A::W_SCR, std::int64_t{next});
    screendisp();
    return;
  }
  end_walk();
}

void HRB150::end_walk() {
  for (int n = 1; n <= kPages; ++n) {
    Control& c = check("CHECK1", n);
    if (!c.checked()) continue;
    c.set_fore_color(kWalked);
    c.set_checked(false);
  }
  set_screen_enabled(true);
  set_screen_visible(true);
  field("GSLC").set_focus();
}

void HRB150::pf2_click() {
  syuukei();
  field("GSLC").set_focus();
}

void HRB150::print(void (*run)(form::Program&)) {
  if (run) run(*this);
  field("GSLC").set_focus();
}

void HRB150::pf10_click() {
  area().set(A::W_EXIT_CODE, std::int64_t{0});
  set_screen_enabled(false);
  if (open_screen("AGGRSET.DLL", "AGGRSET") < 0) {
    message_box(sj("パラメータファイル保守のシートがオープン出来ませんでした！"));
    set_screen_enabled(true);
    return;
  }
  parameters_screen_ = true;
}

void HRB150::pf1_click() { common::help_key(*this); }

}  // namespace hrb::hrb150
