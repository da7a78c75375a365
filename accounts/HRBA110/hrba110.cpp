#include "accounts/HRBA110/hrba110.h"

#include <cstring>
#include <map>

#include "accounts/HRBA110/company_files.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/dkm.h"
#include "common/records/snr.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

using namespace form;

constexpr std::string_view kNoData = "該当のデータがありません！";
constexpr std::string_view kAbandon = "処理を中断しますか？（中断すると入力中のデータは保存されません）";
constexpr std::string_view kRegister = "外部科目コードを登録しますか？";
constexpr std::string_view kSubAccounts = "補助科目有り";
constexpr std::string_view kImportQuestions[4] = {
    "一般モデルの外部コードを取り込みますか？（取り込むと現在表示中の外部科目コードは失われます）",
    "建設業モデルの外部コードを取り込みますか？（取り込むと現在表示中の外部科目コードは失われます）",
    "不動産・賃貸業モデルの外部コードを取り込みますか？（取り込むと現在表示中の外部科目コードは失われます）",
    "農業モデルの外部コードを取り込みますか？（取り込むと現在表示中の外部科目コードは失われます）",
};
constexpr int kCompany = 5;
constexpr int kHelpTopic = 3110000;

constexpr Column kColumns[] = {
    column("外部ｺｰﾄﾞ", 70, "ZZZ9"),
    locked(column("科目ｺｰﾄﾞ", 70, "999")),
    locked(column("科　　目　　名", 170)),
    locked(column("略　称", 110)),
    locked(column("主　科　目", 100)),
};

constexpr Row kForm[] = {
    screen("HRBA110", "科目外部コード入力・保守", {60, 30, 620, 505}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("GTABLE1", {15, 80, 590, 300}, HRBA110::kGridRows, kColumns).row_height(18).caption_height(20).font_size(11),
    fkey("PF1", Key::F1, {15, 395, 70, 30}, "説明"),
    fkey("PF4", Key::F4, {225, 395, 70, 30}, "Ｆ４").disabled(),
    fkey("PF2", Key::F2, {85, 395, 70, 30}, "印刷").disabled(),
    fkey("PF5", Key::F5, {305, 395, 70, 30}, "Ｆ５").disabled(),
    fkey("PF3", Key::F3, {155, 395, 70, 30}, "取込").disabled(),
    fkey("PF6", Key::F6, {375, 395, 70, 30}, "Ｆ６").disabled(),
    fkey("PF7", Key::F7, {445, 395, 70, 30}, "Ｆ７").disabled(),
    fkey("F10", Key::F10, {15, 430, 70, 30}, "F10").disabled(),
    fkey("PF8", Key::F8, {305, 430, 70, 30}, "△"),
    fkey("PF9", Key::F9, {375, 430, 70, 30}, "▽"),
    fkey("PF12", Key::F12, {535, 430, 70, 30}, "終了"),
    fkey("PF11", Key::F11, {465, 430, 70, 30}, "登録"),
    field("GYOSYU", {90, 12, 24, 20}, "9").ime(Ime::Off),
    group_box("GROUP2", {125, 2, 480, 44}),
    option("RADIO1", {135, 10, 90, 16}, "１：一般", "GYOSYU"),
    option("RADIO2", {230, 10, 100, 16}, "２：建設業", "GYOSYU"),
    option("RADIO3", {335, 10, 150, 16}, "３：不動産・賃貸業", "GYOSYU"),
    option("RADIO4", {135, 27, 90, 16}, "４：農業", "GYOSYU"),
    label("LABL1", {15, 14, 70, 18}, "業種区分"),
    label("GMSGWIND", {120, 200, 380, 30}, "　　登　録　中　(しばらくお待ち下さい）").align(Align::Center).hidden(),
    option("RADIO5", {230, 27, 150, 16}, "５：対象事業所", "GYOSYU"),
    field("GJCOD", {15, 52, 70, 20}, "Z(6)").display_only(),
    field("GJNAME", {90, 52, 340, 20}, "X(40)").display_only(),
};

// The grid's column of external codes: a row's code goes into its main account and every
// sub-account of it (store_codes), the same place in a model's record.
constexpr CellBinding kCodeCells[] = {{"GTABLE1", 1, DKM::KM_GBCD}};

std::string cp(std::string_view utf8) { return sj(utf8); }

// A list's file that did not open: one not there as no data, any other failure by its name and
// code (another program's hold as the file in use).
std::string not_opened(std::string_view what, files::FileStatus st) {
  if (st == files::status::kMissing) return cp(kNoData);
  return common::failure_text(st, what, cp(what) + cp("が開けませんでした！"), {}, files::FailedCall::Kind::Open);
}

}  // namespace

form::FormDef HRBA110::layout() { return form::FormDef(kForm); }

HRBA110::HRBA110(form::Runtime& rt) : Program(rt, layout()), jm_f_(DJM::decl()), nr_f_(SNR::decl("SNR1")) {
  on("HRBA110-START", [] {});
  on("HRBA110-OPENED", &HRBA110::opened);
  on("HRBA110-CLOSE", &HRBA110::closed);
  on("HRBA110-CLOSECHILD", &HRBA110::closechild);
  on("GTABLE1-EDIT", &HRBA110::gtable1_edit);
  on("PF1-CLICK", &HRBA110::pf1_click);
  on("PF2-CLICK", &HRBA110::pf2_click);
  on("PF3-CLICK", &HRBA110::pf3_click);
  on("PF8-CLICK", &HRBA110::pf8_click);
  on("PF9-CLICK", &HRBA110::pf9_click);
  on("PF11-CLICK", &HRBA110::pf11_click);
  on_close("PF12", &HRBA110::pf12_click);
  on("GYOSYU-RETURN", &HRBA110::gyosyu_return);
  on("GYOSYU-EDIT", &HRBA110::gyosyu_edit);
  for (int type = 1; type <= 5; ++type)
    on("RADIO" + std::to_string(type) + "-CLICK", [this, type] { radio_click(type); });
  for (const char* name : {"GJCOD-RETURN", "GJCOD-EDIT", "GJNAME-RETURN", "GJNAME-EDIT"}) on(name, [] {});
  cell_stores_into(kCodeCells);
}

// ---- opening and closing

void HRBA110::opened() {
  common::change_reso(*this);
  open_err_ = false;
  km_path_ = ids_.fget_prc("DKM ");
  // The company's files decide whether the company can be chosen: without a company (or its
  // account master) it cannot, without a word; a file that is there but fails is told by its
  // name and code and the screen closes.
  files::KeyedFile km(DKM::decl());
  const CompanyFiles company = open_company_files(*this, jm_f_, km, ids_, jm_rec_);
  files::ignore(km.close(), "opened for input only to see that it opens");
  if (company == CompanyFiles::Failed) return close_myself();
  open_err_ = company == CompanyFiles::None;
  if (open_err_) {
    option("RADIO5").set_enabled(false);
  } else {
    field("GJCOD").set_value(jm_rec_.get(DJM::JM_JCOD));
    field("GJNAME").set_text(jm_rec_.get(DJM::JM_NAME));
  }
  field("GYOSYU").set_value(1);
  // The first focus raises the field's EDIT: the choosing state, with the print key on.
  field("GYOSYU").set_focus();
}

void HRBA110::closed() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(jm_f_.close(), "opened for input: nothing to commit");
  files::ignore(nr_f_.close(), "a model that is stored commits at once; closing one not open is no error");
}

void HRBA110::closechild() {
  set_screen_enabled(true);
  focus_choice();
}

// ---- the choice of the list

void HRBA110::set_choice_enabled(bool on) {
  field("GYOSYU").set_enabled(on);
  for (int type = 1; type <= 4; ++type) option("RADIO" + std::to_string(type)).set_enabled(on);
  option("RADIO5").set_enabled(on && !open_err_);
  label("LABL1").set_enabled(on);
}

void HRBA110::take_list(int type) {
  load(type);
  if (type == kCompany) button("PF3").set_enabled(true);
  grid("GTABLE1").set_enabled(true);
  // A list that could not be loaded, or one without accounts, has no first cell to stand on.
  if (grid("GTABLE1").rows() >= 1) grid("GTABLE1").select_cell(1, 1);
  grid("GTABLE1").set_focus();
}

void HRBA110::gyosyu_return() {
  const Decimal v = field("GYOSYU").value();
  if (v < Decimal(1) || v > Decimal(5) || v.truncate(0) != v || (v == Decimal(kCompany) && open_err_)) {
    focus_choice();
    return;
  }
  const int type = static_cast<int>(v.to_int());
  set_choice_enabled(false);
  choosing_ = true;
  option("RADIO" + std::to_string(type)).set_checked(true);
  choosing_ = false;
  take_list(type);
}

void HRBA110::radio_click(int type) {
  if (choosing_) return;
  field("GYOSYU").set_value(type);
  take_list(type);
}

// The program's own move to the business-type field: its EDIT (raised by the focus) must not
// blank the list the grid keeps.
void HRBA110::focus_choice() {
  own_focus_ = true;
  field("GYOSYU").set_focus();
  own_focus_ = false;
}

void HRBA110::gyosyu_edit() {
  if (own_focus_) return;
  Control& g = grid("GTABLE1");
  g.set_rows(0);
  g.set_rows(kGridRows);
  row_count_ = 0;
  button("PF3").set_enabled(false);
  button("PF2").set_enabled(true);
  g.set_enabled(false);
  for (const char* k : {"PF11", "PF8", "PF9"}) button(k).set_enabled(false);
}

void HRBA110::gtable1_edit() {
  button("PF2").set_enabled(false);
  for (const char* k : {"PF11", "PF8", "PF9"}) button(k).set_enabled(true);
}

// ---- loading (NR-DISP, KM-DISP)

void HRBA110::load(int type) {
  // Paging starts again with every list.
  page_top_ = page_bottom_ = 0;
  row_count_ = 0;
  if (type == kCompany) {
    files::KeyedFile km(DKM::decl());
    if (const files::FileStatus st = km.open(km_path_, files::OpenMode::Input); !st.ok()) {
      grid("GTABLE1").set_rows(0);
      message_box(not_opened("科目マスタ", st));
      return;
    }
    fill(km, "科目マスタ");
    files::ignore(km.close(), "opened for input: nothing to commit");
    return;
  }
  files::ignore(nr_f_.close(), "the model shown before; closing one not open is no error");
  nr_f_ = files::KeyedFile(SNR::decl(*common::model_file_id(type)));
  // A model that is not there is shown as an empty one; one that fails is told by its code.
  if (const files::FileStatus st = nr_f_.open(ids_.fget_prc(*common::model_file_id(type)), files::OpenMode::IO); !st.ok()) {
    grid("GTABLE1").set_rows(0);
    message_box(not_opened("科目モデル", st));
    return;
  }
  fill(nr_f_, "科目モデル");
}

// The main accounts of the file into the grid, in key order, at most kGridRows of them (the
// accounts after those are not shown).  A read that fails leaves an empty list, never a part.
bool HRBA110::fill(files::KeyedFile& f, std::string_view what) {
  Control& g = grid("GTABLE1");
  std::string rec(f.decl().record_len, ' ');
  std::memcpy(rec.data(), "000000", 6);
  files::FileStatus st = f.start(rec.data(), files::Rel::GT);
  if (st == files::status::kNotFound) {
    g.set_rows(0);
    message_box(cp(kNoData));
    return true;
  }
  struct Line {
    Decimal code, main;
    std::string name, short_name;
    bool subs;
  };
  std::vector<Line> lines;
  while (st.ok() && static_cast<int>(lines.size()) < kGridRows) {
    files::Got<std::string> got = f.next<std::string>();
    st = got.status();
    if (!got) break;
    rec = *std::move(got);
    if (rec.compare(3, 3, "000") != 0) continue;    // sub-accounts are not listed
    lines.push_back({SNR::NR_GBCD.get(rec.data()), SNR::NR_KMCD1.get(rec.data()), rec.substr(45, 20), rec.substr(65, 12),
                     !SNR::NR_KMSW.get(rec.data()).is_zero()});
  }
  if (!st.ok() && st != files::status::kAtEnd) {
    g.set_rows(0);
    message_box(sj(what) + cp("が読み込めませんでした！　ｺｰﾄﾞ=") + std::string(st.str()));
    return false;
  }
  g.set_rows(static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i + 1);
    g.set_cell_value(row, 1, lines[i].code);
    g.set_cell_value(row, 2, lines[i].main);
    g.set_cell(row, 3, lines[i].name);
    g.set_cell(row, 4, lines[i].short_name);
    g.set_cell(row, 5, lines[i].subs ? cp(kSubAccounts) : std::string());
  }
  row_count_ = static_cast<int>(lines.size());
  loaded_codes_.clear();
  for (const Line& l : lines) loaded_codes_.push_back(l.code);
  return true;
}

// ---- keys

void HRBA110::pf1_click() {
  help_topic(kHelpTopic);
  grid("GTABLE1").set_focus();
}

void HRBA110::pf2_click() {
  if (open_screen("HRBA110.DLL", "HRBA110H") >= 0) set_screen_enabled(false);
}

void HRBA110::pf8_click() {
  if (page_top_ > kPage) {
    page_top_ -= kPage;
    page_bottom_ -= kPage;
  } else {
    page_top_ = 1;
    page_bottom_ = row_count_ > kPage ? kPage : row_count_;
  }
  if (page_top_ >= 1 && page_top_ <= row_count_) grid("GTABLE1").select_cell(page_top_, 1);
  grid("GTABLE1").set_focus();
}

void HRBA110::pf9_click() {
  // The counters start again with every list, so the rest is never negative.
  const int rest = row_count_ - page_bottom_;
  const int step = rest > kPage ? kPage : rest;
  page_top_ += step;
  page_bottom_ += step;
  if (page_bottom_ >= 1 && page_bottom_ <= row_count_) grid("GTABLE1").select_cell(page_bottom_, 1);
  grid("GTABLE1").set_focus();
}

void HRBA110::pf12_click() {
  if (field("GYOSYU").enabled()) return close_myself();
  if (!ask_to_drop(cp(kAbandon), "", 0)) return;
  set_choice_enabled(true);
  focus_choice();
}

// F3: the codes of the company's own model into the grid; nothing is stored until F11.
void HRBA110::pf3_click() {
  const int type = jm_rec_.get_int(DJM::JM_BUSINESS_TYPE);
  if (type < 1 || type > 4) {
    message_box(cp("事業所の業種が１～４ではないため、取り込むモデルがありません！"));
    return;
  }
  if (!ask_to_drop(cp(kImportQuestions[type - 1]), "", 0)) return;
  files::KeyedFile model(SNR::decl(*common::model_file_id(type)));
  const std::string path = ids_.fget_prc(*common::model_file_id(type));
  files::FileStatus st = model.open(path, files::OpenMode::Input);
  // Every row's code first: a model that cannot be read changes no row.
  std::map<int, Decimal> codes;
  for (int row = 1; st.ok() && row <= row_count_; ++row) {
    SNR::Rec key;
    const int main = static_cast<int>(grid("GTABLE1").cell_value(row, 2).to_int());
    key.set(SNR::NR_KMCD1, main);
    key.set(SNR::NR_KMCD2, 0);
    const files::Got<SNR::Rec> r = model.get(key);
    if (r) codes[row] = r->get(SNR::NR_GBCD);
    else if (r.failed()) st = r.status();     // a missing account keeps its code
  }
  files::ignore(model.close(), "opened for input: nothing to commit");
  if (!st.ok()) {
    message_box(cp("科目モデルが読み込めませんでした！") + cp("\r\n") + std::string(text::rtrim(path)) + cp("　ｺｰﾄﾞ=") +
                std::string(st.str()));
    return;
  }
  for (const auto& [row, code] : codes) grid("GTABLE1").set_cell_value(row, 1, code);
  if (!codes.empty()) gtable1_edit();     // the imported codes can be stored at once
}

std::vector<CodeRow> HRBA110::rows() const {
  std::vector<CodeRow> out;
  const CellBinding& code = kCodeCells[0];
  const Control& g = grid(code.grid);
  for (int row = 1; row <= row_count_; ++row)
    out.push_back({static_cast<int>(g.cell_value(row, 2).to_int()), g.cell_value(row, code.col),
                   static_cast<std::size_t>(row) <= loaded_codes_.size() ? std::optional(loaded_codes_[row - 1]) : std::nullopt});
  return out;
}

void HRBA110::end_step() {
  button("PF3").set_enabled(false);
  button("PF2").set_enabled(true);
  for (const char* k : {"PF11", "PF8", "PF9"}) button(k).set_enabled(false);
  set_choice_enabled(true);
  label("GMSGWIND").set_visible(false);
  focus_choice();
}

// F11: the codes of the grid into the model or the company's account master, checked first and
// stored whole or not at all.
void HRBA110::pf11_click() {
  const int answer = message_box(cp(kRegister), "", box::YesNoCancel | box::IconQuestion);
  if (answer == box::IdCancel) return;
  if (answer == box::IdNo) return end_step();
  label("GMSGWIND").set_visible(true);
  grid("GTABLE1").set_enabled(false);
  auto back_to_editing = [this](int row) {
    label("GMSGWIND").set_visible(false);
    grid("GTABLE1").set_enabled(true);
    if (row >= 1) grid("GTABLE1").select_cell(row, 1);
    grid("GTABLE1").set_focus();
  };
  const std::vector<CodeRow> list = rows();
  if (const Refusal r = check_codes(list)) {
    message_box(r.message);
    return back_to_editing(r.row);
  }
  std::string failed;
  files::FileStatus why;
  if (field("GYOSYU").value() == Decimal(kCompany)) {
    files::KeyedFile km(DKM::decl());
    const files::FileStatus st = km.open(km_path_, files::OpenMode::IO);
    failed = st.ok() ? store_codes(km, list, {}, &why) : cp("科目マスタが開けませんでした！　ｺｰﾄﾞ=") + std::string(st.str());
    files::ignore(km.close(), "the unit committed or was given up before");
  } else if (nr_f_.is_open()) {
    failed = store_codes(nr_f_, list, {}, &why);
  } else {
    failed = cp("科目モデルが開けませんでした！");
  }
  // Another program's change of a code since the list was loaded: the offer to load it again
  // (いいえ keeps the list as typed).
  if (common::changed_since_loaded(why)) {
    if (common::ask_to_load_again(*this)) take_list(static_cast<int>(field("GYOSYU").value().to_int()));
    return back_to_editing(0);
  }
  if (!failed.empty()) {
    // Nothing was stored: the list stays as typed, to be stored again or left with F12.
    message_box(failed);
    return back_to_editing(0);
  }
  end_step();
}

}  // namespace hrb::accounts
