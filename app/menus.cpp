#include "app/menus.h"

#include "app/company.h"
#include "common/fixed_asset_probe.h"
#include "common/in_use.h"
#include "common/unreadable.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/dks.h"
#include "common/screen_fit.h"
#include "common/tq.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app {

namespace {

bool company_code_zero(const DJM::Rec& jm) { return jm.get(DJM::JM_JCOD).is_zero(); }
bool digit_is(const DJM::Rec& jm, const files::Zoned& f, int v) { return jm.get_int(f) == v; }

}  // namespace

// ================================================================ setup

const MenuSpec& NRMENU1::spec() {
  static const MenuSpec s{1, "NRMENU1", "設定の処理　Ｖｅｒ　１０．０．２２", {300, 264, 640, 420},
                          tables::kSetupEntries, tables::kSetupItems,
                          {463, 17, 157, 21}, {568, 113, 49, 21}, false, "MENU5", "", 0};
  return s;
}

NRMENU1::NRMENU1(form::Runtime& rt) : MainMenu(rt, spec()) {}

void NRMENU1::availability() {
  // Entries 1 (new company) and 10 (external codes) never need a company.
  const bool none = company_code_zero(jm_);
  for (int n = 2; n <= 8; ++n) set_off(n, none);
}

void NRMENU1::before_open(int number) {
  auto& ew = shared::record<ENTRYWORK_COMMON_AREA>();
  if (number == 1) ew.set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, 1);
  if (number == 3) ew.set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, 0);
  if (number == 4) {
    auto& kh = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    kh.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, 0);
    kh.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, 0);
  }
}

// ================================================================ daily

const MenuSpec& NRMENU2::spec() {
  static const MenuSpec s{2, "NRMENU2", "日常の処理　Ｖｅｒ　１０．０．２２", {253, 255, 640, 420},
                          tables::kDailyEntries, tables::kDailyItems,
                          {462, 17, 158, 21}, {533, 114, 46, 22}, false, "MENUH", "TIMER3", 0};
  return s;
}

NRMENU2::NRMENU2(form::Runtime& rt) : MainMenu(rt, spec()) {}

void NRMENU2::availability() {
  if (company_code_zero(jm_)) {
    set_all_off(true);
    return;
  }
  set_all_off(false);
  set_off(13, jm_.get(DJM::JM_BUMONCD.at(1)).is_zero());
}

void NRMENU2::before_open(int number) {
  if (number != 3 && number != 4) return;
  auto& ew = shared::record<ENTRYWORK_COMMON_AREA>();
  const int kind = number == 3 ? 0 : 1;   // cash book, deposit book
  ew.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, kind);
  ew.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, kind);
}

// ================================================================ year end

const MenuSpec& NRMENU3::spec() {
  static const MenuSpec s{3, "NRMENU3", "決算の処理　Ｖｅｒ　１０．０．２２", {148, 258, 640, 420},
                          tables::kYearEndEntries, tables::kYearEndItems,
                          {465, 17, 155, 21}, {526, 114, 48, 21}, true, "MENUH", "TIMER3", 0};
  return s;
}

NRMENU3::NRMENU3(form::Runtime& rt) : MainMenu(rt, spec()) {}

void NRMENU3::availability() {
  if (company_code_zero(jm_)) {
    set_all_off(true);
    return;
  }
  set_all_off(false);
  if (digit_is(jm_, DJM::JM_HOUJINKBN, 1)) {
    set_off(2, true);                       // a corporation files no blue-return statements
  } else {
    set_off(1, true);
    set_off(19, true);
  }
  if (digit_is(jm_, DJM::JM_KZKB, 1))       // exempt from consumption tax
    for (int n : {6, 8, 9, 10, 11}) set_off(n, true);
  if (!digit_is(jm_, DJM::JM_USIKBN, 1)) set_off(5, true);
}

std::pair<std::string_view, std::string_view> NRMENU3::target(const Entry& e) const {
  if (e.number != 2) return {e.library, e.screen};
  // The statements hub of the business type, as the last company step read it.
  const Decimal type = jm_.get(DJM::JM_BUSINESS_TYPE);
  if (type == Decimal(3)) return {"HRB160.DLL", "HRB160"};
  if (type == Decimal(4)) return {"HRB170.DLL", "HRB170"};
  return {"HRB150.DLL", "HRB150"};
}

void NRMENU3::button_clicked(const Entry& e) {
  // ⑤ opens the sub-menu straight away; its button is disabled whenever the entry is off.
  if (e.number == 5) {
    open_own_screen("GKMENU");
    return;
  }
  MainMenu::button_clicked(e);
}

// ================================================================ data

namespace {

// What the data menu keeps for the whole run, beyond one opening: its availability marks (one
// per processing number 1-8) and the company number of its copy of the control record.
struct NRMENU4_WORK : files::Layout<NRMENU4_WORK, 12> {
  static constexpr std::string_view kId = "NRMENU4-WORK";
  static constexpr files::Zoned ENTRY_OFF_FLAGS{"ENTRY-OFF-FLAGS", 0, 1, 0, false, 8, 1};
  static constexpr files::Zoned CMK_FILE_NO{"CMK-FILE-NO", 8, 4};
  static constexpr files::FieldInfo kFields[] = {ENTRY_OFF_FLAGS, CMK_FILE_NO};
};

NRMENU4_WORK::Rec& work() { return shared::record<NRMENU4_WORK>(); }

}  // namespace

const MenuSpec& NRMENU4::spec() {
  static const MenuSpec s{4, "NRMENU4", "データ処理　Ｖｅｒ　１０．０．２２", {170, 253, 640, 420},
                          tables::kDataEntries, tables::kDataItems,
                          {461, 17, 159, 21}, {542, 111, 41, 21}, true, "MENUH", "TIMER4", 100};
  return s;
}

NRMENU4::NRMENU4(form::Runtime& rt) : MainMenu(rt, spec()) {
  on("TIMER3-TIMER", std::function<void()>([this] { update_timer(); }));
}

bool NRMENU4::off(int number) const {
  if (number < 1 || number > 8) return false;
  return work().get(NRMENU4_WORK::ENTRY_OFF_FLAGS.at(number)) == 1;
}

void NRMENU4::set_mark(int number, bool is_off) {
  if (number >= 1 && number <= 8) work().set(NRMENU4_WORK::ENTRY_OFF_FLAGS.at(number), is_off ? 1 : 0);
}

void NRMENU4::set_off(int number, bool is_off) {
  set_mark(number, is_off);
  enable_button(number, !is_off);
}

void NRMENU4::opened() {
  common::change_reso(*this);
  copy_request_to_last();
  // The marks live as long as the program: the buttons of this opening start as they say.
  for (int n : {3, 4, 5, 7, 8}) enable_button(n, !off(n));
  // Switched to: a change another program made meanwhile is told before the menu names the company.
  company_unchanged_or_told(*this, ids_);
  read_jm();
  for (int k = 1; k <= 3; ++k) button("PF" + std::to_string(k)).set_enabled(true);
  if (const std::optional<CMK::Rec> cmk = read_control_record())
    work().set(NRMENU4_WORK::CMK_FILE_NO, cmk->get(CMK::CMK_FILE_NO));
  focus_syori();
}

void NRMENU4::read_jm() {
  label("GASAN").set_text(std::string(256, ' '));
  // Cleared at once, so that no earlier company's particulars outlive a missing master (the
  // exit's backup arguments are taken from this record).
  jm_.initialize();
  const std::string path = current_master_name(ids_);
  if (tq::fexist(path) != tq::kOk) {
    files::ignore(hold_current_company(ids_), "a company without its master: nothing of it is read");
    field("GJCD").clear();
    label("GJNM").set_text(std::string(256, ' '));
    label("GZEI").set_text(std::string(256, ' '));
    work().set(NRMENU4_WORK::CMK_FILE_NO, 0);
    for (int n : {3, 4, 5, 7, 8}) set_off(n, true);
    return;
  }
  set_off(3, false);
  set_off(8, false);
  const CompanyRead r = read_current_company(ids_, jm_);
  if (!r.open.ok() && !r.kept) {
    field("GJCD").clear();
    label("GJNM").set_text(std::string(256, ' '));
    set_off(3, true);
  } else if (r.read == files::status::kNotFound) {
    for (int n : {3, 4, 5, 7, 8}) set_off(n, true);
    label("GZEI").set_text(std::string(256, ' '));
  } else if (r.found() || r.kept) {
    for (int n : {3, 4, 7, 8}) set_off(n, false);
    show_company();
    show_tax_note();
    set_off(5, !digit_is(jm_, DJM::JM_KLINKKB, 1));
  }
  // Another program's commit keeps the master from being read: told, the company kept; a master
  // that cannot be opened or read is told by its name and code.
  tell_company_read(*this, ids_, r);
}

void NRMENU4::run_entry(int number) {
  if (off(number)) return;
  switch (number) {
    case 1:
      request("HRB230.DLL", "HRB230");
      // Until the next company step: no fixed-asset check on return, and no recovery.
      set_mark(8, true);
      open_dllsheet();
      return;
    case 6:
      return;
    case 9:
      timer("TIMER3").set_active(true);
      return;
    default:
      break;
  }
  const Entry* e = entry(number);
  if (!e) return;
  request(e->library, e->screen);
  open_dllsheet();
}

void NRMENU4::button_clicked(const Entry& e) {
  focus_syori();
  if (e.number == 1 || e.number == 7) {
    // ① and ⑦ open their screens without looking at a mark (and ① sets none).
    request(e.library, e.screen);
    open_dllsheet();
    return;
  }
  run_entry(e.number);
}

void NRMENU4::update_timer() {
  timer("TIMER3").set_active(false);
  const int r = start_program("WINNRUP1", {}, platform::Window::Normal);
  focus_syori();
  if (r < 0) return;
  set_request_no(0);
  close_myself();
}

void NRMENU4::closechild() {
  set_screen_visible(true);
  set_screen_enabled(true);
  if (!off(8) && !work().get(NRMENU4_WORK::CMK_FILE_NO).is_zero() && !fixed_asset_check()) return;
  // A change another program made meanwhile is told, and the menu names the company now current.
  if (company_unchanged()) read_jm();
  if (!request_pending()) {
    start_focus_timer();
    show(form::ShowMode::Show);
  } else {
    open_dllsheet();
  }
}

bool NRMENU4::fixed_asset_check() {
  std::string_view failed;
  const files::FileStatus st = common::probe_fixed_assets(ids_, files::OpenMode::Input, &failed);
  if (st.ok()) return true;
  if (st == files::status::kMissing || st == files::status::kBadName) return true;
  if (st == files::status::kMismatch) {
    message_box(sj("減価償却の制度変更に伴い、固定資産マスタを変換します。"));
    auto& w = shared::record<HRB290_COMMON_EXTERNAL_WORK>();
    w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG, 1);
    w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_REASON, 2);
    open_screen(padded("HRB290.DLL", 260), padded("HRB290", 14));
    return false;
  }
  // Another program holding it is told as the file in use; any other failure by its name and code,
  // with the recovery, which this menu opens.
  message_box(st == files::status::kLocked ? common::in_use_retry_text(failed, {}, st)
                                           : common::unreadable_text(failed, ids_.fget_prc(failed == common::label_of("SCMK") ? "SCMK" : "DKS "), st));
  return false;
}

}  // namespace hrb::app
