#include "app/main_menu.h"

#include "app/company.h"
#include "common/help_key.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/winnr_common_external_work.h"
#include "common/screen_fit.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app {

namespace {

using SYS = SYSTEM_WORK_COMMON_EXT_AREA;
using WNR = WINNR_COMMON_EXTERNAL_WORK;

constexpr std::string_view kBar[] = {"設定(&1)", "日常処理(&2)", "決算処理(&3)", "データ管理(&4)"};
constexpr std::string_view kKeys[] = {"[F1]   設定", "[F2]   日常", "[F3]   決算", "[F4]   データ"};
constexpr std::string_view kGothic = "ＭＳ ゴシック", kPGothic = "ＭＳ Ｐゴシック";
constexpr std::string_view kMincho = "ＭＳ 明朝", kPMincho = "ＭＳ Ｐ明朝";

std::string n_name(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

form::FormDef MainMenu::layout(const MenuSpec& s) {
  using namespace form;
  FormDef f(form::screen(s.name, s.caption, s.rect).fit(FitClass::Class0).icon("ICO-HARUNIR").background(colors::grey).font(kGothic, 16));
  // The menu bar: the bar item of the menu's own number is the drop-down of its entries.
  for (int k = 1; k <= 4; ++k) {
    const std::string bar = n_name("MENU", k);
    f.add(form::menu(bar, kBar[k - 1]).font(kGothic, 16));
    if (k == s.number)
      for (const Item& i : s.items) f.add(form::menu(i.name, i.caption, bar).font(kGothic, 16));
  }
  const Row help[] = {
      form::menu(s.help_menu, "ﾍﾙﾌﾟ(&H)").font(kGothic, 16),
      form::menu("MENUH-C", "目次(&C)", s.help_menu).font(kGothic, 16),
      form::menu("MENUH-I", "ｷｰﾜｰﾄﾞで検索(&I)", s.help_menu).font(kGothic, 16),
      form::menu("MENUH-VER", "ﾊﾞｰｼﾞｮﾝ情報(&A)", s.help_menu).font(kGothic, 16),
      form::menu("MENU-E", "終了(&X)").font(kGothic, 16),
      form::field("I-SYORI", {575, 330, 40, 38}, "Z9").font(kMincho, 24),
  };
  f.add(help);
  for (const Entry& e : s.entries) f.add(form::image_button(e.button, e.rect, e.caption).font(kPMincho, e.font_size));
  f.add(form::label("LABEL16", {500, 330, 70, 38}, "処理番号").font(kPMincho, 16));
  f.add(form::picture("IMAGE3", {500, 12, 110, 100}, "HARUNIRE"));
  for (int k = 1; k <= 4; ++k)
    f.add(form::fkey(n_name("PF", k), form::fkey(k), {20 + 120 * (k - 1), 330, 100, 38}, kKeys[k - 1]).font(kPMincho, 16).disabled());
  const Row rest[] = {
      form::fkey("PF12", Key::F12, {500, 281, 115, 35}, "[F12] 終了").font(kPMincho, 16),
      form::label("GJNM", {80, 8, 320, 20}).font(kGothic, 14),
      form::field("GJCD", {20, 8, 60, 20}, "9(6)").font(kGothic, 14).display_only(),
      form::label("GASAN", s.gasan).font(kPGothic, 12),
      form::label("GZEI", s.gzei).font(kGothic, 16, s.gzei_bold ? 700 : 400),
  };
  f.add(rest);
  if (s.update_timer_ms > 0) f.add(form::timer("TIMER3", s.update_timer_ms));
  if (!s.focus_timer.empty()) f.add(form::timer(s.focus_timer, 50));
  return f;
}

MainMenu::MainMenu(form::Runtime& rt, const MenuSpec& spec) : Program(rt, layout(spec)), spec_(spec) { bind_all(); }

void MainMenu::bind_all() {
  const std::string me(spec_.name);
  on(me + "-START", std::function<void()>([] {}));
  on(me + "-OPENED", std::function<void()>([this] { opened(); }));
  on(me + "-CLOSECHILD", std::function<void()>([this] { closechild(); }));
  for (int k = 1; k <= 4; ++k) {
    if (k == spec_.number) {
      // The menu's own key is never enabled; its procedure would only move the focus.
      on(n_name("PF", k) + "-CLICK", std::function<void()>([this] { focus_syori(); }));
    } else {
      on(n_name("PF", k) + "-CLICK", std::function<void()>([this, k] { switch_to(k, true); }));
      on(n_name("MENU", k) + "-CLICK", std::function<void()>([this, k] { switch_to(k, false); }));
    }
  }
  on_close("PF12", [this] { leave(); });
  on("MENU-E-CLICK", std::function<void()>([this] { leave(); }));
  on("MENUH-C-CLICK", std::function<void()>([this] {
       focus_syori();
       common::help_contents();
     }));
  on("MENUH-I-CLICK", std::function<void()>([this] {
       focus_syori();
       common::help_search(std::string(64, ' '));
     }));
  on("MENUH-VER-CLICK", std::function<void()>([this] { version(); }));
  on("I-SYORI-RETURN", std::function<void()>([this] { syori_return(); }));
  on("I-SYORI-EDIT", std::function<void()>([this] { field("I-SYORI").clear(); }));
  for (const Entry& e : spec_.entries)
    on(std::string(e.button) + "-CLICK", std::function<void()>([this, &e] { button_clicked(e); }));
  for (const Item& i : spec_.items)
    on(std::string(i.name) + "-CLICK", std::function<void()>([this, &i] {
         focus_syori();
         if (i.entry > 0) run_entry(i.entry);
       }));
  if (!spec_.focus_timer.empty()) {
    const std::string t(spec_.focus_timer);
    on(t + "-TIMER", std::function<void()>([this, t] {
         timer(t).set_active(false);
         focus_syori();
       }));
  }
}

// ---- opening and the company

void MainMenu::opened() {
  common::change_reso(*this);
  child_.clear();
  copy_request_to_last();
  // Switched to from another menu: a change another program made meanwhile is told, as at an
  // entry's choice, before the menu names the company now current.
  company_unchanged_or_told(*this, ids_);
  read_jm();
  for (int k = 1; k <= 4; ++k)
    if (k != spec_.number) button(n_name("PF", k)).set_enabled(true);
  focus_syori();
}

void MainMenu::copy_request_to_last() {
  auto& w = shared::record<WNR>();
  w.set(WNR::MENU_LAST_NO, w.get(WNR::MENU_REQUEST_NO));
  w.set(WNR::MENU_REQUEST_NO, 0);
}

void MainMenu::set_request_no(int n) { shared::record<WNR>().set(WNR::MENU_REQUEST_NO, static_cast<std::int16_t>(n)); }

void MainMenu::read_jm() {
  const CompanyRead r = read_current_company(ids_, jm_);
  if (r.open == files::status::kOk || r.kept) show_company();
  else blank_company();
  show_tax_note();
  availability();
  // Another program's commit keeps the master from being read: told, the company kept; a master
  // that cannot be opened or read is told by its name and code.
  tell_company_read(*this, ids_, r);
}

bool MainMenu::company_unchanged() {
  if (company_unchanged_or_told(*this, ids_)) return true;
  read_jm();
  return false;
}

void MainMenu::availability() {}

void MainMenu::show_company() {
  field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
  label("GJNM").set_text(padded(jm_.get(DJM::JM_NAME), 256));
  label("GASAN").set_text(padded(jm_.get(DJM::JM_GASSANKB) == 1 ? sj("合算") : "", 256));
}

void MainMenu::blank_company() {
  field("GJCD").clear();
  label("GJNM").set_text(std::string(256, ' '));
  label("GASAN").set_text(std::string(256, ' '));
}

void MainMenu::show_tax_note() {
  const Decimal rate = jm_.get(DJM::JM_ZEIRITU);
  std::string note;
  if (rate == Decimal(8)) note = sj("消費税８％対応");
  else if (rate == Decimal(10)) note = sj("消費税１０％対応");
  label("GZEI").set_text(padded(note, 256));
}

bool MainMenu::off(int number) const {
  auto it = off_.find(number);
  return it != off_.end() && it->second;
}

void MainMenu::set_off(int number, bool is_off) {
  off_[number] = is_off;
  enable_button(number, !is_off);
}

void MainMenu::enable_button(int number, bool on) {
  if (const Entry* e = entry(number)) button(e->button).set_enabled(on);
}

void MainMenu::set_all_off(bool is_off) {
  for (const Entry& e : spec_.entries) set_off(e.number, is_off);
}

// ---- entries and the open step

void MainMenu::syori_return() {
  const int n = static_cast<int>(field("I-SYORI").value().to_int() % 10000);
  if (entry(n)) run_entry(n);
}

void MainMenu::button_clicked(const Entry& e) {
  focus_syori();
  run_entry(e.number);
}

void MainMenu::run_entry(int number) {
  const Entry* e = entry(number);
  if (!e || off(number)) return;
  before_open(number);
  auto [library, screen] = target(*e);
  if (library.empty()) {
    if (!screen.empty()) open_own_screen(screen);
    return;
  }
  request(library, screen);
  open_dllsheet();
}

void MainMenu::open_own_screen(std::string_view name) {
  child_ = std::string(name);
  if (open_program_screen(padded(name, 14)) < 0) {
    // Nothing opened: forget the name, so that the next return from a module screen is not
    // taken for this screen's (which would skip the company and the open request).
    child_.clear();
    return;
  }
  set_screen_enabled(false);
  set_screen_visible(false);
}

void MainMenu::request(std::string_view library, std::string_view screen) { leave_request(library, screen); }

void MainMenu::blank_dll_name() { shared::record<SYS>().set(SYS::SYS_OPEN_DLL_NAME, ""); }

bool MainMenu::request_pending() const { return app::request_pending(); }

void MainMenu::focus_syori() { field("I-SYORI").set_focus(); }

void MainMenu::open_dllsheet() {
  focus_syori();
  show(form::ShowMode::Show);
  // Nothing opens on a company other than the one the menu names.
  if (!company_unchanged() || !master_readable_or_told(*this, ids_)) return;
  if (open_request(*this) < 0) return;
  set_screen_enabled(false);
  set_screen_visible(false);
}

void MainMenu::closechild() {
  set_screen_enabled(true);
  set_screen_visible(true);
  if (!child_.empty()) {
    child_.clear();
    own_child_closed();
    return;
  }
  // Back from a screen: a change another program made meanwhile is told, as at an entry's choice,
  // and the menu names the company now current; the screen the child asks for next (an entry
  // screen handing over to another) opens only on the company the menu named when the child
  // opened (the request is dropped otherwise).
  if (company_unchanged()) read_jm();
  if (!request_pending()) {
    show(form::ShowMode::Show);
    start_focus_timer();
  } else {
    open_dllsheet();
  }
}

void MainMenu::start_focus_timer() {
  if (!spec_.focus_timer.empty()) timer(spec_.focus_timer).set_active(true);
}

// ---- switching, version, leaving

void MainMenu::switch_to(int number, bool by_key) {
  if (by_key)
    for (int k = 1; k <= 4; ++k)
      if (k != spec_.number) button(n_name("PF", k)).set_enabled(false);
  focus_syori();
  set_request_no(number);
  close_myself();
}

void MainMenu::version() {
  if (version_moves_focus()) focus_syori();
  if (version_is_own_child()) {
    child_ = "VER";
  } else {
    child_.clear();
    blank_dll_name();
  }
  set_screen_enabled(false);
  set_screen_visible(false);
  if (open_program_screen(padded("VER", 14)) < 0) {
    set_screen_visible(true);
    set_screen_enabled(true);
    if (version_is_own_child()) child_.clear();
  }
}

void MainMenu::leave() {
  focus_syori();
  set_request_no(0);
  const std::optional<CMK::Rec> cmk = read_control_record();
  if (cmk && !cmk->get(CMK::CMK_FILE_NO).is_zero()) {
    read_jm();
    start_backup(*this, *cmk, jm_);
  }
  close_myself();
}

}  // namespace hrb::app
