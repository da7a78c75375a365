#include "app/sub_menu.h"

#include "app/company.h"
#include "common/screen_fit.h"
#include "common/tq.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app {

const SubMenuSpec& GBCDMENU::spec() {
  static const SubMenuSpec s{"GBCDMENU", "外部科目コード保守", {0, 0, 640, 298}, tables::kExternalCodeEntries,
                             {575, 210, 40, 38}, {500, 210, 70, 38}, {500, 12, 110, 100}, {500, 168, 115, 35},
                             {80, 8, 320, 20}, {20, 8, 60, 20}, true, true, 0};
  return s;
}

const SubMenuSpec& GKMENU::spec() {
  static const SubMenuSpec s{"GKMENU", "減価償却（乳用牛対応）", {238, 145, 640, 298}, tables::kDairyEntries,
                             {573, 208, 39, 37}, {500, 207, 72, 38}, {498, 21, 110, 100}, {500, 167, 111, 32},
                             {81, 5, 325, 22}, {20, 5, 61, 22}, false, false, 3};
  return s;
}

form::FormDef SubMenu::layout(const SubMenuSpec& s) {
  using namespace form;
  constexpr std::string_view gothic = "ＭＳ ゴシック", pgothic = "ＭＳ Ｐゴシック";
  FormDef f(form::screen(s.name, s.caption, s.rect).fit(FitClass::Class0).icon("ICO-HARUNIR").background(colors::grey).font(pgothic, 16));
  f.add(form::field("I-SYORI", s.syori, "Z9").font("ＭＳ 明朝", 24));
  for (const Entry& e : s.entries) {
    RowBuilder b = form::image_button(e.button, e.rect, e.caption).font(pgothic, e.font_size);
    f.add(e.number == s.hidden_entry ? b.hidden().disabled() : b);
  }
  const Row rest[] = {
      form::label("LABEL16", s.label16, "処理番号").font(pgothic, 16),
      form::picture("IMAGE3", s.image3, "HARUNIRE"),
      form::fkey("PF12", Key::F12, s.pf12, "[F12] 終了").font(pgothic, 16),
      form::label("GJNM", s.gjnm).font(gothic, 14),
      form::field("GJCD", s.gjcd, "9(6)").font(gothic, 14).display_only(),
  };
  f.add(rest);
  if (s.focus_timer) f.add(form::timer("TIMER3", 50));
  return f;
}

SubMenu::SubMenu(form::Runtime& rt, const SubMenuSpec& spec) : Program(rt, layout(spec)), spec_(spec) {
  const std::string me(spec_.name);
  on(me + "-START", std::function<void()>([] {}));
  on(me + "-OPENED", std::function<void()>([this] { opened(); }));
  on(me + "-CLOSECHILD", std::function<void()>([this] { closechild(); }));
  on("I-SYORI-RETURN", std::function<void()>([this] {
       const int n = static_cast<int>(field("I-SYORI").value().to_int() % 10000);
       if (find_entry(spec_.entries, n)) run_entry(n);
     }));
  on("I-SYORI-EDIT", std::function<void()>([this] { field("I-SYORI").clear(); }));
  for (const Entry& e : spec_.entries)
    on(std::string(e.button) + "-CLICK", std::function<void()>([this, &e] {
         // The buttons are disabled whenever the entries are not available.
         focus_syori();
         leave_request(e.library, e.screen);
         open_dllsheet();
       }));
  on_close("PF12");
  if (spec_.focus_timer)
    on("TIMER3-TIMER", std::function<void()>([this] {
         timer("TIMER3").set_active(false);
         focus_syori();
       }));
}

void SubMenu::opened() {
  common::change_reso(*this);
  // A change another program made since the menus read the company is told before this menu
  // names the one now current.
  company_unchanged_or_told(*this, ids_);
  read_jm();
  focus_syori();
}

void SubMenu::read_jm() {
  const std::string path = current_master_name(ids_);
  const std::int16_t exists = tq::fexist(path);
  available_ = false;
  for (const Entry& e : spec_.entries) button(e.button).set_enabled(false);
  if (exists != tq::kOk) {
    files::ignore(hold_current_company(ids_), "a company without its master: nothing of it is read");
    return;
  }
  const CompanyRead r = read_current_company(ids_, jm_);
  if (r.found() || r.kept) {
    available_ = true;
    for (const Entry& e : spec_.entries) button(e.button).set_enabled(true);
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJNM").set_text(padded(jm_.get(DJM::JM_NAME), 256));
  }
  // Another program's commit keeps the master from being read: told, the company kept; a master
  // that cannot be opened or read is told by its name and code.
  tell_company_read(*this, ids_, r);
}

void SubMenu::run_entry(int number) {
  const Entry* e = find_entry(spec_.entries, number);
  if (!e || !available_) return;
  leave_request(e->library, e->screen);
  open_dllsheet();
}

void SubMenu::focus_syori() { field("I-SYORI").set_focus(); }

void SubMenu::open_dllsheet() {
  focus_syori();
  show(form::ShowMode::Show);
  // Nothing opens on a company other than the one the menus name.
  if (!company_unchanged_or_told(*this, ids_)) return read_jm();
  if (!master_readable_or_told(*this, ids_)) return;
  if (open_request(*this) < 0) return;
  set_screen_enabled(false);
  if (spec_.hides_while_child_open) set_screen_visible(false);
}

void SubMenu::closechild() {
  if (spec_.hides_while_child_open) set_screen_visible(true);
  set_screen_enabled(true);
  // Back from a screen: a change another program made meanwhile is told (the request the screen
  // left dropped), and the menu names the company now current.
  if (!company_unchanged_or_told(*this, ids_)) read_jm();
  if (!request_pending()) {
    show(form::ShowMode::Show);
    if (spec_.focus_timer) timer("TIMER3").set_active(true);
  } else {
    open_dllsheet();
  }
}

}  // namespace hrb::app
