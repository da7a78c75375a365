#include "hrb310.h"

#include <algorithm>
#include <array>

#include "common/calendar.h"
#include "common/changed_since_loaded.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/stores_over.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "common/records/cmk.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/sls.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "store/companies/commit_marker.h"
#include "store/companies/registration.h"
#include "company/common/fields.h"
#include "hrb310a.h"
#include "hrb310d.h"
#include "hrb310e.h"
#include "periods.h"
#include "runtime/form/binding.h"
#include "runtime/form/runtime.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {

constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);
constexpr form::Color kWhite = form::Color::rgb(255, 255, 255);

// The entry fields that record themselves as the last edited one (every entry field but GYMD13
// and GSIME).
constexpr const char* kEditFields[] = {"GJCOD",   "GNAME",   "GRNAM",       "GKNAM",   "GADR1",     "GADR2",
                                       "GDNAM",   "GKANSA",  "GKESANKI",    "GSYOKYAKUKB", "GUSIKBN", "GMTDSPKBN",
                                       "GKLINKKB", "REKIKBN", "NENGOUNM",   "NENDIF",  "GKYMD",     "SIMEKBN"};

// The entry fields and the items of the company master each shows and stores.
constexpr form::Binding kCompany[] = {
    {"GJCOD", DJM::JM_JCOD},         {"GNAME", DJM::JM_NAME},          {"GRNAM", DJM::JM_RNAM},
    {"GKNAM", DJM::JM_KNAM},         {"GDNAM", DJM::JM_DNAM},          {"GADR1", DJM::JM_ADR1},
    {"GADR2", DJM::JM_ADR2},         {"REKIKBN", DJM::JM_RKBN},        {"GKYMD", DJM::JM_KYMD},
    {"NENGOUNM", DJM::JM_NENGOUNM},  {"NENDIF", DJM::JM_NENDIF},       {"GKANSA", DJM::JM_KANSA},
    {"GKESANKI", DJM::JM_KESSANKI},  {"GSYOKYAKUKB", DJM::JM_SYOKYAKUKB}, {"GUSIKBN", DJM::JM_USIKBN},
    {"GMTDSPKBN", DJM::JM_MTDSPKBN}, {"GKLINKKB", DJM::JM_KLINKKB},
};
// The grid's column of closing dates, which the store turns into the master's table of them
// (closing_table): the declaration and the store read the column and the field here.
constexpr form::CellBinding kClosings[] = {{"TABLE1", 2, DJM::JM_SYMD}};

// The sub-screens of an existing company, each with what it stores into the company master.
struct SubScreen {
  std::string_view screen;
  StoreOnto store_onto;
};
constexpr SubScreen kSubScreens[] = {
    {"HRB310A", &HRB310A::store_onto}, {"HRB310E", &HRB310E::store_onto}, {"HRB310D", &HRB310D::store_onto}};

using namespace form;

// Both in the company's years (company_years), as GKYMD.
constexpr Column kMonths[] = {date_column("月始", 110, "ZZ99/99/99", Date::ymd().company()),
                              date_column("月締", 110, "ZZ99/99/99", Date::ymd().company())};

constexpr Row kForm[] = {
    screen("HRB310", "事業所情報", {112, 84, 800, 570}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    label("LABEL1", {16, 18, 90, 18}, "事業所ｺｰﾄﾞ"),
    field("GJCOD", {112, 16, 60, 22}, "ZZZZZ9"),
    label("HOJINKBN", {300, 18, 110, 18}, "個人事業所"),
    label("GYOUSYU", {420, 18, 80, 18}, "業種"),
    label("LABEL2", {16, 46, 90, 18}, "事業所名"),
    field("GNAME", {112, 44, 292, 22}, "X(40)").ime(Ime::On),
    label("LABEL3", {16, 74, 90, 18}, "略　　称"),
    field("GRNAM", {112, 72, 150, 22}, "X(20)").ime(Ime::On),
    label("LABEL4", {16, 102, 90, 18}, "ﾌﾘｶﾞﾅ"),
    field("GKNAM", {112, 100, 150, 22}, "X(20)"),
    label("LABEL5", {16, 130, 90, 18}, "住　　所"),
    field("GADR1", {112, 128, 292, 22}, "X(40)").ime(Ime::On),
    field("GADR2", {112, 156, 292, 22}, "X(40)").ime(Ime::On),
    label("LABEL6", {16, 186, 90, 18}, "代  表  者"),
    field("GDNAM", {112, 184, 264, 22}, "X(36)").ime(Ime::On),
    label("LABEL8", {16, 214, 90, 18}, "監　査　役"),
    field("GKANSA", {112, 212, 264, 22}, "X(36)").ime(Ime::On),
    label("LABEL9", {16, 242, 130, 18}, "決　算　期　  第"),
    field("GKESANKI", {148, 240, 26, 22}, "Z9"),
    label("LABEL12", {180, 242, 20, 18}, "期"),
    group_box("GROUP1", {12, 270, 396, 142}, "減価償却"),
    label("LABEL13", {24, 294, 130, 18}, "固定資産償却方法"),
    field("GSYOKYAKUKB", {160, 292, 20, 22}, "9"),
    label("LABEL14", {188, 294, 200, 18}, "０：定率　　１：定額"),
    label("LABEL15", {24, 324, 130, 18}, "乳用牛の有無"),
    field("GUSIKBN", {160, 322, 20, 22}, "9"),
    label("LABEL16", {188, 324, 210, 18}, "０：無　　　 １：有　　　　"),
    label("LABEL17", {24, 354, 130, 18}, "元帳表示区分"),
    field("GMTDSPKBN", {160, 352, 20, 22}, "9"),
    label("LABEL18", {188, 354, 210, 18}, "０：通常　１：諸口表示"),
    label("LABEL19", {24, 384, 130, 18}, "会計リンクの有無"),
    field("GKLINKKB", {160, 382, 20, 22}, "9"),
    label("LABEL25", {188, 384, 210, 18}, "０：無　　１：有"),
    label("LABEL26", {424, 46, 70, 18}, "西暦/和暦"),
    field("REKIKBN", {500, 44, 20, 22}, "9"),
    label("LABEL22", {530, 46, 68, 18}, "１．和暦"),
    label("LABEL23", {604, 46, 68, 18}, "２．西暦"),
    label("LABEL20", {424, 74, 70, 18}, "年号"),
    field("NENGOUNM", {500, 72, 40, 22}, "X(4)").ime(Ime::On),
    button("NENGOUSLC", {540, 72, 20, 22}, "▽"),
    label("LABEL21", {580, 74, 86, 18}, "対暦年偏差"),
    field("NENDIF", {670, 72, 50, 22}, "----9").disabled(),
    label("LABEL7", {424, 102, 70, 18}, "会計期間"),
    field("GKYMD", {500, 100, 84, 22}, "ZZ99/99/99").date(Date::completed()),   // in company_years()
    label("LABEL10", {588, 102, 18, 18}, "～"),
    field("GYMD13", {608, 100, 84, 22}, "ZZ99/99/99").display_only(),
    label("LABEL11", {424, 130, 70, 18}, "各月締日"),
    field("SIMEKBN", {500, 128, 20, 22}, "9"),
    option("RADIO1", {528, 128, 84, 22}, "１．末日", "SIME"),
    option("RADIO2", {614, 128, 40, 22}, "２．", "SIME"),
    field("GSIME", {654, 128, 26, 22}, "Z9"),
    label("LABEL24", {684, 130, 40, 18}, "日締"),
    grid("TABLE1", {470, 160, 254, 326}, 19, kMonths).col0_width(30).row_height(16),
    list("NENGOULIST", {500, 72, 80, 84}).hidden(),
    fkey("PF1", Key::F1, {6, 522, 62, 30}, "説明"),
    fkey("PF2", Key::F2, {72, 522, 62, 30}, "F2").disabled(),
    fkey("PF3", Key::F3, {138, 522, 62, 30}, "F3").disabled(),
    fkey("PF4", Key::F4, {204, 522, 62, 30}, "F4").disabled(),
    fkey("PF5", Key::F5, {270, 522, 62, 30}, "F5").disabled(),
    fkey("PF6", Key::F6, {336, 522, 62, 30}, "F6").disabled(),
    fkey("PF7", Key::F7, {402, 522, 62, 30}, "F7").disabled(),
    fkey("PF8", Key::F8, {468, 522, 62, 30}, "F8").disabled(),
    fkey("PF9", Key::F9, {534, 522, 62, 30}, "F9").disabled(),
    fkey("PF10", Key::F10, {600, 522, 62, 30}, "F10").disabled(),
    fkey("PF11", Key::F11, {666, 522, 62, 30}, "F11").disabled(),
    fkey("PF12", Key::F12, {732, 522, 62, 30}, "終了"),
    timer("TIMER1", 100),
    timer("TIMER2", 100),
};

}  // namespace

form::FormDef HRB310::layout() { return form::FormDef(kForm); }

HRB310::HRB310(form::Runtime& rt) : Program(rt, layout()), cmk_(CMK::kSize), ls_(SLS::decl()), cms_file_(SCMS::decl()),
                                    jm_file_(DJM::decl()) {
  on("HRB310-START", std::function<void()>([] {}));
  on("HRB310-OPENED", &HRB310::hrb310_opened);
  on("HRB310-CLOSE", &HRB310::hrb310_close);
  on("HRB310-CLOSECHILD", &HRB310::hrb310_closechild);
  on("GJCOD-RETURN", &HRB310::gjcod_return);
  on("GNAME-RETURN", &HRB310::gname_return);
  const std::pair<const char*, const char*> plain[] = {{"GRNAM", "GKNAM"},   {"GKNAM", "GADR1"},  {"GADR1", "GADR2"},
                                                       {"GADR2", "GDNAM"},   {"GDNAM", "GKANSA"}, {"GKANSA", "GKESANKI"},
                                                       {"GKESANKI", "GSYOKYAKUKB"}};
  for (auto [self, next] : plain)
    on(std::string(self) + "-RETURN", std::function<void()>([this, n = next] { move_on(n); }));
  const std::pair<const char*, const char*> flags[] = {
      {"GSYOKYAKUKB", "GUSIKBN"}, {"GUSIKBN", "GMTDSPKBN"}, {"GMTDSPKBN", "GKLINKKB"}, {"GKLINKKB", "REKIKBN"}};
  for (auto [self, next] : flags)
    on(std::string(self) + "-RETURN", std::function<void()>([this, s = self, n = next] { flag_return(s, n); }));
  on("REKIKBN-RETURN", &HRB310::rekikbn_return);
  on("LABEL22-CLICK", &HRB310::label22_click);
  on("LABEL23-CLICK", &HRB310::label23_click);
  on("NENGOUSLC-CLICK", &HRB310::nengouslc_click);
  on("NENGOULIST-SELCHANGE", &HRB310::nengoulist_selchange);
  on("NENGOUNM-RETURN", &HRB310::nengounm_return);
  on("NENDIF-RETURN", std::function<void()>([this] { move_on("GKYMD"); }));
  on("GKYMD-RETURN", &HRB310::gkymd_return);
  on("SIMEKBN-RETURN", &HRB310::simekbn_return);
  on("RADIO1-CLICK", std::function<void()>([this] { radio_click(1); }));
  on("RADIO2-CLICK", std::function<void()>([this] { radio_click(2); }));
  for (const char* name : kEditFields)
    on(std::string(name) + "-EDIT", std::function<void()>([this, name] { last_edited_ = name; }));
  // The fiscal start and the period grid count in the calendar the screen shows chosen.  A start
  // that names a day lays out the year end and the periods as its typing ends, however it ends
  // (Enter, Tab, a click): the screen never shows a start beside another start's periods.
  completes_date("GKYMD", [this](const form::DateTyped& t) {
    if (!days::names_a_day(t.figure, days::Names::YearMonthDay, company_years()))
      return form::DateMade::refused(sj("日付が正しくありません。"));
    return form::DateMade::as(t.figure, [this] { simedisp1(); });
  });
  for (int c = 1; c <= 2; ++c) date_years("TABLE1", c, [this] { return company_years(); });
  on("PF1-CLICK", &HRB310::pf1_click);
  on("PF7-CLICK", &HRB310::pf7_click);
  on("PF8-CLICK", &HRB310::pf8_click);
  on_end_taking_typed("PF12", &HRB310::pf12_click);   // a company's particulars are stored as the screen ends
  on("TIMER1-TIMER", &HRB310::timer1_timer);
  on("TIMER2-TIMER", &HRB310::timer2_timer);
  stores_into(kCompany);
  cell_stores_into(kClosings);
  takes_record([this] {
    jmedit(jm_);
    return jm_;
  });
}

bool HRB310::new_mode() const {
  return shared::record<ENTRYWORK_COMMON_AREA>().get(ENTRYWORK_COMMON_AREA::ENTRY_MODE) == 1;
}

// ---------------------------------------------------------------- opening and closing

void HRB310::hrb310_opened() {
  common::change_reso(*this);
  suppress_radio_ = true;
  set_work310_code(0);
  auto leave = [this] { closing_ = true; close_myself(); };
  // The control file or the list that does not open is told by its name and code before the
  // screen closes: 新規作成 never ends without a word.
  auto refused = [this, &leave](std::string_view fid, files::FileStatus st) {
    message_box(st == files::status::kLocked ? common::in_use_retry_text(common::label_of(fid), "画面を閉じます。", st)
                                             : common::open_failure_text(common::label_of(fid), st));
    leave();
  };
  if (const files::FileStatus st = cmk_.open(ids_.fget_prc("SCMK"), files::OpenMode::Input); st != files::status::kOk)
    return refused("SCMK", st);
  if (const files::FileStatus st = ls_.open(ids_.fget_prc("SLS "), files::OpenMode::IO); st != files::status::kOk)
    return refused("SLS ", st);
  // The management file that cannot be opened or read is told with the code of the call that
  // failed (the open's, not the read's of a file left closed).
  const files::FileStatus cms_open = cms_file_.open(ids_.fget_prc("SCMS"), files::OpenMode::IO);
  if (cms_open == files::status::kLocked) return refused("SCMS", cms_open);
  SCMS::Rec cms_key;
  cms_key.set(SCMS::CMS_KEY, 1);
  const files::Got<SCMS::Rec> cms = cms_open.ok() ? cms_file_.get(cms_key) : files::Got<SCMS::Rec>(cms_open, cms_key);
  if (!cms) {
    message_box(sj("管理ファイル（ＣＭＳ）読込エラー！ ") + common::code_and_kind(cms.status()));
    return leave();
  }
  cms_rec_ = *cms;
  eras_ = common::EraTable(cms_rec_);
  for (int i = 1; i <= common::EraTable::kEntries; ++i)
    if (!eras_.entry(i).empty()) list("NENGOULIST").add_item(text::fit(eras_.entry(i).name, 64));

  jm_ = DJM::Rec();
  jm_.initialize();
  if (!new_mode()) {
    // No company, or a master without its record: none chosen.  A master that could not be
    // opened or read is told by its name and code, never as no company chosen.
    DJM::Rec r;
    switch (common::open_company_master(*this, jm_file_, ids_, files::OpenMode::IO, r)) {
      case common::MasterOpening::Read: break;
      case common::MasterOpening::NoCompany:
        message_box(sj("事業所が選択されていません！"));
        if (jm_file_.is_open()) files::ignore(jm_file_.close(), "nothing was written");
        return leave();
      case common::MasterOpening::Failed: return leave();
    }
    jm_ = r;
    loaded_jm_ = r;
    show_company();
  } else {
    label("HOJINKBN").set_caption("");
    label("GYOUSYU").set_caption("");
    button("PF8").set_caption("F8");
    button("PF8").set_enabled(false);
    field("REKIKBN").set_value(1);
    field("NENGOUNM").set_text(eras_.entry(1).name);
    field("NENDIF").set_value(eras_.entry(1).offset);
  }
  timer("TIMER2").set_active(true);
  field("GJCOD").set_focus();
}

void HRB310::show_company() {
  form::show_fields(*this, kCompany, jm_);
  field("GYMD13").set_value(jm_.get(DJM::JM_SYMD.at(13)));
  show_stored_table();
  button("PF8").set_caption(sj("消費税"));
  button("PF8").set_enabled(true);
  for (int i = 1; i <= 9; ++i) {
    if (jm_.get(DJM::JM_BUMONCD.at(i)) > 0) {
      button("PF7").set_caption(sj("部門"));
      button("PF7").set_enabled(true);
      break;
    }
  }
  label("HOJINKBN").set_caption(jm_.get(DJM::JM_HOUJINKBN) == 1 ? sj("法人事業所") : sj("個人事業所"));
  static const char* kTypes[] = {"一般", "建設", "不動産", "農業"};
  int type = jm_.get_int(DJM::JM_BUSINESS_TYPE);
  if (type >= 1 && type <= 4) label("GYOUSYU").set_caption(sj(kTypes[type - 1]));
}

void HRB310::hrb310_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(jm_file_.close(), "its writes were committed as each event returned");
  files::ignore(cms_file_.close(), "its writes were committed as each event returned");
  files::ignore(ls_.close(), "its writes were committed as each event returned");
  files::ignore(cmk_.close(), "opened for input: nothing to commit");
}

void HRB310::timer1_timer() {
  timer("TIMER1").set_active(false);
  close_myself();
}

void HRB310::timer2_timer() {
  timer("TIMER2").set_active(false);
  suppress_radio_ = false;
}

// ---------------------------------------------------------------- field procedures

void HRB310::gjcod_return() {
  if (low_digits(field("GJCOD"), 6) == 0) return move_on("GJCOD");
  move_on("GNAME");
}

void HRB310::gname_return() {
  if (text::is_blank(field("GRNAM").text(20))) field("GRNAM").set_text(text::fit(field("GNAME").text(40), 20));
  move_on("GRNAM");
}

void HRB310::flag_return(const char* self, const char* next) {
  if (int_value(field(self)) > 1) return move_on(self);
  move_on(next);
}

void HRB310::rekikbn_return() {
  auto v = int_value(field("REKIKBN"));
  const char* era_controls[] = {"LABEL20", "LABEL21", "NENGOUSLC", "NENGOUNM"};
  if (v == 1) {
    for (const char* c : era_controls) control(c).set_enabled(true);
    return move_on("NENGOUNM");
  }
  if (v == 2) {
    field("NENDIF").set_enabled(false);
    for (const char* c : era_controls) control(c).set_enabled(false);
    return move_on("GKYMD");
  }
  move_on("REKIKBN");
}

void HRB310::label22_click() {
  for (const char* c : {"LABEL20", "LABEL21", "NENGOUSLC"}) control(c).set_enabled(true);
  field("REKIKBN").set_value(1);
  field("NENDIF").set_enabled(false);
  field("NENGOUNM").set_enabled(true);
  move_on("NENGOUNM");
}

void HRB310::label23_click() {
  button("NENGOUSLC").set_enabled(false);
  field("REKIKBN").set_value(2);
  for (const char* c : {"NENDIF", "NENGOUNM", "LABEL20", "LABEL21"}) control(c).set_enabled(false);
  move_on("GKYMD");
}

void HRB310::nengouslc_click() {
  for (const char* c : {"LABEL11", "NENGOUNM", "NENGOUSLC"}) control(c).set_visible(false);
  list("NENGOULIST").set_visible(true);
  list("NENGOULIST").set_focus();
}

void HRB310::nengoulist_selchange() {
  form::Control& l = list("NENGOULIST");
  std::string name = l.selected() > 0 ? l.item(l.selected(), 4) : std::string(4, ' ');
  int at = eras_.find(name);
  l.set_visible(false);
  for (const char* c : {"NENGOUNM", "NENGOUSLC", "LABEL11"}) control(c).set_visible(true);
  if (at > 0) {
    field("NENGOUNM").set_text(eras_.entry(at).name);
    field("NENDIF").set_value(eras_.entry(at).offset);
    field("NENDIF").set_enabled(false);
    move_on("GKYMD");
  } else {
    field("NENDIF").set_enabled(true);
    move_on("NENDIF");
  }
}

void HRB310::nengounm_return() {
  int at = eras_.find(field("NENGOUNM").text(4));
  if (at > 0) {
    field("NENDIF").set_value(eras_.entry(at).offset);
    field("NENDIF").set_enabled(false);
    return move_on("GKYMD");
  }
  field("NENDIF").set_enabled(true);
  move_on("NENDIF");
}

// ---------------------------------------------------------------- fiscal year and closing days

int HRB310::leap_offset() const {
  return int_value(field("REKIKBN")) == 1 ? static_cast<int>(int_value(field("NENDIF")) % 10000) : 0;
}

days::Years HRB310::company_years() const { return calendar::date_years(int_value(field("REKIKBN")), leap_offset()); }

void HRB310::set_grid(const std::vector<PeriodRow>& rows, int grey_from) {
  form::Control& g = grid("TABLE1");
  g.set_rows(static_cast<int>(rows.size()));
  std::vector<Date8> closes;
  for (int r = 1; r <= g.rows(); ++r) {
    g.set_cell_value(r, 1, rows[r - 1].first);
    g.set_cell_value(r, 2, rows[r - 1].close);
    closes.push_back(rows[r - 1].close);
    for (int c = 1; c <= 2; ++c) g.set_cell_back_color(r, c, r >= grey_from ? kGrey : kWhite);
  }
  const std::array<Date8, 20> table = closing_table(closes);
  std::copy(table.begin(), table.end(), laid_out_.begin());
  g.set_visible(true);
}

bool HRB310::simedisp1() {
  auto layout = month_end_layout(static_cast<Date8>(low_digits(field("GKYMD"), 8)), leap_offset());
  if (!layout) return false;
  const Date8 start = static_cast<Date8>(low_digits(field("GKYMD"), 8));
  jm_.set(DJM::JM_KYMD, start);
  const bool day1 = day_of(start) == 1;
  for (const char* c : {"RADIO1", "RADIO2", "LABEL24", "LABEL11", "GSIME"}) control(c).set_enabled(!day1);
  field("SIMEKBN").set_back_color(day1 ? kGrey : kWhite);
  field("SIMEKBN").set_enabled(!day1);
  field("GSIME").set_value(layout->closing_day);
  jm_.set(DJM::JM_SYMD.at(13), layout->year_end);
  field("GYMD13").set_value(layout->year_end);
  const int rows = static_cast<int>(layout->rows.size());
  set_grid(layout->rows, rows - 5);
  start_.taken();
  return true;
}

bool HRB310::simedisp2() {
  bool refused = false;
  const Date8 start = static_cast<Date8>(jm_.get_int(DJM::JM_KYMD));
  auto rows = day_n_layout(start, static_cast<int>(low_digits(field("GSIME"), 2)), leap_offset(), &refused);
  if (!rows) return !refused;
  set_grid(*rows, static_cast<int>(rows->size()) - 5);
  return true;
}

void HRB310::show_stored_table() {
  std::array<Date8, 20> symd{};
  for (int i = 1; i <= 20; ++i) symd[i - 1] = static_cast<Date8>(jm_.get_int(DJM::JM_SYMD.at(i)));
  const Date8 start = static_cast<Date8>(jm_.get_int(DJM::JM_KYMD));
  field("GKYMD").set_value(start);
  field("GYMD13").set_value(symd[12]);
  StoredLayout s = stored_layout(start, symd, leap_offset());
  field("SIMEKBN").set_value(s.closing_kind);
  option(s.closing_kind == 1 ? "RADIO1" : "RADIO2").set_checked(true);
  set_grid(s.rows, static_cast<int>(s.rows.size()) - 5);
  start_.taken();
}

void HRB310::gkymd_return() {
  if (!simedisp1()) return move_on("GKYMD");
  if (day_of(static_cast<Date8>(low_digits(field("GKYMD"), 8))) != 1) return move_on("SIMEKBN");
  if (new_mode()) syouhizeidisp(); else hozonsyori();
}

void HRB310::simekbn_return() {
  // The click that checking the button raises runs before set_checked returns: the flag keeps
  // it from being taken for the user's, and is down again afterwards, so that the buttons answer
  // the user's clicks also after a save that was cancelled.
  suppress_radio_ = true;
  auto v = int_value(field("SIMEKBN"));
  if (v == 1) option("RADIO1").set_checked(true);
  else if (v == 2) option("RADIO2").set_checked(true);
  suppress_radio_ = false;
  if (v != 1 && v != 2) return move_on("SIMEKBN");
  after_closing_choice(static_cast<int>(v));
}

void HRB310::radio_click(int kind) {
  if (suppress_radio_) return;
  field("SIMEKBN").set_value(kind);
  after_closing_choice(kind);
}

void HRB310::after_closing_choice(int kind) {
  bool ok = kind == 1 ? simedisp1() : simedisp2();
  if (!ok) return move_on("GKYMD");
  if (new_mode()) syouhizeidisp(); else hozonsyori();
}

// ---------------------------------------------------------------- checks, screen to record, saving

int HRB310::datacheck() {
  auto fail = [this](const char* text, const char* focus) {
    message_box(sj(text));
    field(focus).set_focus();
  };
  if (low_digits(field("GJCOD"), 6) == 0) return fail("事業所コードが入力されていません！", "GJCOD"), 1;
  if (text::is_blank(field("GNAME").text(40))) return fail("事業所名が入力されていません！", "GNAME"), 2;
  if (text::is_blank(field("GRNAM").text(20))) return fail("略称が入力されていません！", "GRNAM"), 3;
  auto rk = int_value(field("REKIKBN"));
  if (rk != 1 && rk != 2) return fail("西暦／和暦を正しく指定して下さい！", "REKIKBN"), 4;
  int result = 0;
  auto bad_date = [](Date8 d) {
    return year_of(d) == 0 || month_of(d) == 0 || month_of(d) > 12 || day_of(d) == 0 || day_of(d) > 31;
  };
  const Date8 start = static_cast<Date8>(low_digits(field("GKYMD"), 8));
  if (bad_date(start) || bad_date(static_cast<Date8>(low_digits(field("GYMD13"), 8)))) {
    fail("会計期間を正しく入力して下さい！", "GKYMD");
    result = 5;
  } else {
    // The closing dates of the grid keep the periods in their order, the last of the year on the
    // last day of the year that begins on the start shown, as the company master's maintenance
    // checks them; the one to mend is told and takes the cursor.
    DJM::Rec r = jm_;
    jmedit(r);
    const std::int64_t year_end = calendar::fiscal_year_end(start, calendar::era_offset(r), kLeap);
    if (const int n = calendar::misplaced_closing(r, &laid_out_, year_end); n != 0) {
      message_box(sj("月締を正しく入力して下さい！\r\r各行の月締は、前の行の月締より後で、次の行の月締より前の日付です"
                     "（１行目は会計期間の初日から、期末の行は会計期間の末日）。"));
      form::Control& g = grid("TABLE1");
      g.set_focus();
      g.select_cell(closing_row(n, g.rows()), 2);
      result = 5;
    }
  }
  if (int_value(field("GSYOKYAKUKB")) > 1) return fail("固定資産償却方法が正しく設定されていません！", "GSYOKYAKUKB"), 6;
  if (int_value(field("GUSIKBN")) > 1) return fail("乳用牛の有無が正しく設定されていません！", "GUSIKBN"), 6;
  return result;
}

void HRB310::jmedit(DJM::Rec& r) {
  form::take_fields(*this, kCompany, r);
  // The grid becomes the closing-date table.
  const form::CellBinding& c = kClosings[0];
  form::Control& g = grid(c.grid);
  std::vector<Date8> closes;
  for (int r = 1; r <= g.rows(); ++r) {
    std::int64_t v = g.cell_value(r, c.col).to_int();
    closes.push_back(static_cast<Date8>(calendar::date_digits(v < 0 ? -v : v)));
  }
  std::array<Date8, 20> symd = closing_table(closes);
  for (int i = 1; i <= 20; ++i)
    files::set_number(r.data(), c.field.at(i), Decimal(static_cast<long long>(symd[i - 1])));
}

// The master as it stands now, read again, takes the screen's fields and those of the sub-screens
// the user stored in, and nothing else: whatever other programs wrote since the screen opened
// (the stamps of their entries and saves, the slip method, ...) stays, in the master and in the
// list entry that repeats it.
bool HRB310::jmupdate(common::WholeChange& change) {
  DJM::Rec key;
  key.initialize();
  key.set(DJM::JM_KEY, 1);
  // The list repeats the master's fields: a master that kept its old particulars keeps its list
  // entry as it was too, and the management file its era table.
  const files::Got<DJM::Rec> read_now = jm_file_.get(key);
  if (change.refuses(read_now.status(), jm_file_)) return stopped(change, "事業所が更新出来ません！", &jm_file_);
  DJM::Rec now = *read_now;
  jmedit(now);
  for (const SubScreen& s : kSubScreens)
    if (stored_.contains(s.screen)) s.store_onto(jm_, now);
  // Over the master as the screen loaded it only: another program's change of what the screen and
  // its sub-screens store (the company's particulars, its calendar, its tax settings) stores
  // nothing; the stamps other programs' changes leave are kept as they stand.
  if (!common::stores_over(change, jm_file_, &loaded_jm_, &*read_now, &now)) return stopped(change, "事業所が更新出来ません！");
  if (change.refuses(jm_file_.rewrite(now), jm_file_)) return stopped(change, "事業所が更新出来ません！", &jm_file_);
  jm_ = now;
  CMK::Rec cmk;
  // Read for the message only (nothing is taken from it); a failure other than no record is told
  // by its kind.
  // raw read: a relative file, by its record number
  if (const files::FileStatus c = cmk_.read(1, cmk.data()); !c.ok())
    told_.push_back(files::unusable(c) ? common::unreadable_text(common::label_of("SCMK"), ids_.fget_prc("SCMK"), c)
                                       : sj("コントロールファイル(ｸﾗｲｱﾝﾄ)のデータが有りません"));
  // The list entry of the company whose master this is: the one the program names, never the one
  // another program has made current in the control file since the screen opened.
  // A control file that cannot be read now names none: the company whose master this is, by the
  // master's own name (as its change stamps take it), so that its entry is never passed over as
  // missing while the save is told done.
  SLS::Rec ls_key;
  const int list_no = ids_.company_file_no();
  ls_key.set(SLS::LS_FLNO, list_no > 0 ? list_no : company::company_of_file(jm_file_.host_path()));
  // A company without a list entry is passed over; an entry its rewrite does not take is reported
  // (the master is saved).  A list the disk fails stops the whole change.
  constexpr const char* kListFailed = "登録リストファイルの更新に失敗しました。";
  const files::Got<SLS::Rec> read = ls_.get(ls_key);
  if (read.status() == files::status::kNotFound) return true;
  if (change.stops(read.status(), ls_)) return stopped(change, kListFailed);
  files::FileStatus st = read.status();
  if (read) {
    SLS::Rec ls = *read;
    copy_master_fields(ls, jm_);
    st = ls_.rewrite(ls);
    if (change.stops(st, ls_)) return stopped(change, kListFailed);
  }
  if (!st.ok()) told_.push_back(sj(kListFailed));
  return true;
}

// A store given up at a step whose words are `own` (UTF-8): its change undone whole, so that no
// box commits a part of it.  A failure of a file (a read, a lock or a write the system failed,
// another program's lock, damage) is told as the change tells it, and the screen stays with what
// was typed, to register again; a record the file does not hold (`closes`, when given, closed
// first) is told in the screen's words and the screen closes.  Another program's change of the
// master since the screen loaded it is told with the offer to load it again (いいえ keeps what
// was typed).  False.
bool HRB310::stopped(const common::WholeChange& change, const char* own, files::KeyedFile* closes) {
  if (change.changed()) {
    if (common::ask_to_load_again(*this)) load_again();
    move_on("GJCOD");
    return false;
  }
  if (files::unusable(change.status())) {
    message_box(change.text(sj(own)));
    move_on("GJCOD");
    return false;
  }
  message_box(sj(own));
  if (closes) files::ignore(closes->close(), "the failure is already reported");
  closing_ = true;
  close_myself();
  return false;
}

// The master loaded again and shown as it now stands, what the sub-screens stored into the copy
// dropped with what was typed.  One that cannot be read is told, the screen as it was.
void HRB310::load_again() {
  DJM::Rec key;
  key.initialize();
  key.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> read = jm_file_.get(key);
  if (!read) {
    message_box(common::read_failure_text(common::label_of("DJM "), read.status(), jm_file_.host_path().string()));
    return;
  }
  jm_ = *read;
  loaded_jm_ = *read;
  stored_.clear();
  show_company();
}

bool HRB310::cmsupdate(common::WholeChange& change) {
  const std::string name = field("NENGOUNM").text(4);
  if (text::is_blank(name) || eras_.find(name) > 0) return true;
  SCMS::Rec key;
  key.set(SCMS::CMS_KEY, 1);
  const files::Got<SCMS::Rec> read = cms_file_.get(key);
  if (change.refuses(read.status(), cms_file_)) return stopped(change, "管理ファイル（ＣＭＳ）読込エラー！");
  SCMS::Rec r = *read;
  common::EraTable t(r);
  t.add(name, static_cast<int>(int_value(field("NENDIF")) % 10000));
  t.store(r);
  if (change.refuses(cms_file_.rewrite(r), cms_file_))
    return stopped(change, "管理ファイル（ＣＭＳ）が更新出来ません！", &cms_file_);
  eras_ = t;
  return true;
}

void HRB310::hozonsyori() {
  int answer = message_box(sj("事業所情報を登録しますか？"), sj("事業所情報の登録・終了"), 35);
  if (answer == form::box::IdYes) {
    if (datacheck() != 0) return;
    // The era table, the master and the list as one change (common::WholeChange): the three
    // locked before any is written (a file another program holds told once, the screen staying
    // to register again), and a failure on the way or at the commit giving the whole change up.
    // What the master and the list met is told after the commit: a box before it would commit
    // the files apart.
    common::WholeChange change({&cms_file_, &jm_file_, &ls_});
    const common::EraTable eras = eras_;
    told_.clear();
    if (!change.lock()) {
      message_box(change.text(sj("事業所が更新出来ません！")));
      return move_on("GJCOD");
    }
    if (!cmsupdate(change) || !jmupdate(change)) {
      eras_ = eras;
      return;
    }
    if (!change.commit()) {
      const char* own = change.file() == cms_file_.host_path() ? "管理ファイル（ＣＭＳ）が更新出来ません！"
                        : change.file() == ls_.host_path()      ? "登録リストファイルの更新に失敗しました。"
                                                                : "事業所が更新出来ません！";
      message_box(change.text(sj(own)));
      eras_ = eras;
      return move_on("GJCOD");
    }
    for (const std::string& t : told_) message_box(t);
    closing_ = true;
    close_myself();
  } else if (answer == form::box::IdNo) {
    closing_ = true;
    close_myself();
  } else {
    move_on("GJCOD");
  }
}

void HRB310::syouhizeidisp() {
  if (datacheck() != 0) return;
  jmedit(jm_);
  if (message_box(sj("内容を確認してください"), sj("入力内容の確認"), 36) != form::box::IdYes) {
    suppress_radio_ = false;
    return move_on("GKYMD");
  }
  set_work310_image(jm_);
  set_work310_code(2);
  open_sub("HRB310A", "消費税ウィンドウをオープン出来ません！");
}

// ---------------------------------------------------------------- sub-screens

void HRB310::open_sub(const char* screen, const char* failure) {
  set_sub_screen_stored(false);
  if (open_screen("HRB310.DLL", screen) < 0) {
    message_box(sj(failure));
    set_screen_enabled(true);
    return;
  }
  opened_ = screen;
  set_screen_enabled(false);
}

void HRB310::pf8_click() {
  set_work310_image(jm_);
  set_work310_code(2);
  open_sub("HRB310A", "消費税ウィンドウをオープン出来ません！");
}

void HRB310::pf7_click() {
  set_work310_image(jm_);
  set_work310_code(0);
  open_sub("HRB310D", "部門設定ウィンドウをオープン出来ません！");
}

void HRB310::hrb310_closechild() {
  suppress_radio_ = false;
  if (closing_) return;
  auto enable = [this] {
    set_screen_enabled(true);
    move_on("GJCOD");
  };
  auto next = [this](int code, const char* screen, const char* failure) {
    set_work310_code(code);
    open_sub(screen, failure);
  };
  const int code = work310_code();
  if (new_mode()) {
    const int flag = work310().get_int(WORK310_COMMON_AREA::W310_KZKB);
    switch (code) {
      case 0: return enable();
      case 1: return next(2, "HRB310A", "消費税設定シートをオープン出来ませんでした！");
      case 2:
        if (flag == 1) return next(4, "HRB310B", "業種選択シートをオープン出来ませんでした！");
        return next(3, "HRB310E", "業種区分設定シートをオープン出来ませんでした！");
      case 3: return next(4, "HRB310B", "業種選択シートをオープン出来ませんでした！");
      case 4: return next(5, "HRB310C", "部門設定シートがオープン出来ませんでした！");
      case 5:
        if (message_box(sj("事業所の作成を完了しました、開始残高を入力しますか？"), sj("新規事業所の作成"), 36) ==
            form::box::IdYes) {
          set_work310_code(9);
          if (open_screen("HRB330.DLL", "HRB330") < 0) {
            message_box(sj("開始残高のシートがオープン出来ませんでした！"));
            return enable();
          }
          return;
        }
        timer("TIMER1").set_active(true);
        return;
      case 9: timer("TIMER1").set_active(true); return;
      default: return;
    }
  }
  // The image as the sub-screen left it: its fields go into the master with the next save when
  // it stored them.  One closed by its window's frame stored nothing, and the master keeps what it
  // holds of its fields (another program may have changed them since the screen opened).
  jm_ = work310_image();
  if (sub_screen_stored()) stored_.insert(opened_);
  switch (code) {
    case 0: return enable();
    case 1: return next(2, "HRB310A", "消費税設定シートをオープン出来ませんでした！");
    case 2:
      if (jm_.get(DJM::JM_KZKB) == 1) return enable();
      return next(1, "HRB310E", "業種区分設定シートをオープン出来ませんでした！");
    default: timer("TIMER1").set_active(true); return;
  }
}

// ---------------------------------------------------------------- keys

void HRB310::pf1_click() {
  common::help_key(1310000);
  move_on(last_edited_.empty() ? "GJCOD" : last_edited_.c_str());
}

void HRB310::pf12_click() {
  if (!new_mode()) return hozonsyori();
  if (ask_to_drop(sj("事業所情報を中断しますか？"), sj("事業所情報の中断"))) {
    closing_ = true;
    close_myself();
    return;
  }
  move_on("GJCOD");
}

}  // namespace hrb::company
