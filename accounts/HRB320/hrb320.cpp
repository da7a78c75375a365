#include "hrb320.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/changed_since_loaded.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/account_model.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/snr.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/screen_fit.h"
#include "common/stores_over.h"
#include "common/unreadable.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/rebuild.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

using files::Rel;
using KH = KAMOKUHYOUJI_COMMON_AREA;
using namespace form;

// ---- texts
constexpr std::string_view kNoCompany = "事業所が選択されていません！";
constexpr std::string_view kNoAccount = "科目のレコードがありません！";
constexpr std::string_view kLastRecord = "最終レコードです！";
constexpr std::string_view kReadFailed = "科目マスタの読込に失敗しました！";
constexpr std::string_view kTkReadFailed = "科目別摘要マスタの読込に失敗しました！";
constexpr std::string_view kRewriteFailed = "科目マスタが更新出来ませんでした！";
constexpr std::string_view kCheckFailed = "入力項目に誤りがあります。";
constexpr std::string_view kTkRewriteFailed = "科目別摘要マスタが更新出来ませんでした！";
constexpr std::string_view kTkWriteFailed = "科目別摘要マスタが作成出来ませんでした！";
constexpr std::string_view kNoSheet = "次のシートが開けません！";
constexpr std::string_view kWriteFailed = "科目マスタが作成出来ませんでした！";
constexpr std::string_view kRegisterTitle = "科目の登録";

// "100-000": an account code as the boxes name it.
std::string code_text(int main, int sub) {
  const std::string code = account_code(main, sub);
  return code.substr(0, 3) + "-" + code.substr(3);
}

constexpr std::string_view kGuideKmcd1 = "主科目コードを入力します。";
constexpr std::string_view kGuideKmcd2 = "補助コードを入力します。主科目だけの時は、「０」を入力します。";
constexpr std::string_view kGuideTable = "単行仕訳入力で表示する科目別摘要を最大４０設定出来ます。";
struct Guide {
  const char* field;
  std::string_view text;
};
constexpr Guide kGuides[] = {
    {"GKMNM", "科目名を入力します。"},
    {"GRKMN", "略称を入力します。"},
    {"GTSSW", "現金、預金など借方科目には、「０」を買掛金、借入金等貸方科目は、「１」を入力します。"},
    {"GBUSW", "部門管理をする損益科目にのみ「１」を設定します。このとき、部門ごとの補助科目が必要です。"},
    {"GNJKB", "元帳表示等で、同一日付の仕訳を表示・印字する順序を指定します。"},
    {"GZNIKBN", "単行仕訳等の入力で、消費税の入力方法を指定します。（『１』を指定すると仕訳入力時、消費税入力の変更が出来ます）"},
};
constexpr std::string_view kGuideDate = "課税適用開始年月日を西暦で指定します。";
constexpr std::string_view kRowGuides[kTaxRows] = {
    "１：５．０％　２：８．０％　３：軽減税率８．０％　４：１０．０％",
    "１．売上　２．返還　３．仕入　４．貸倒　９．対象外",
    "１．乗用車　２．課税　７．免税　８．非課税　９．対象外",
    "１．第１種事業　２．第２種事業　３．第３種事業　４．第４種事業　５．第５種事業　６．第６種事業",
};

// ---- control names
std::string ymd(int n) { return "GYMD" + std::to_string(n); }
std::string rzk(int n, int row) { return "GRZK" + std::to_string(n) + std::to_string(row); }
std::string szk(int n, int row) { return "GSZK" + std::to_string(n) + std::to_string(row); }

// The one-digit coded fields and what they hold, in the order of the check on saving.
struct CodedField {
  std::string name;
  Coded coded;
};
const std::vector<CodedField>& coded_fields() {
  static const std::vector<CodedField> fields = [] {
    std::vector<CodedField> f{{"GTSSW", Coded::Side},
                              {"GBUSW", Coded::Department},
                              {"GNJKB", Coded::Order},
                              {"GZNIKBN", Coded::TaxInput}};
    for (int n = 1; n <= kRegimes; ++n) {
      for (int row = 1; row <= kTaxRows; ++row) f.push_back({rzk(n, row), tax_row(row)});
      for (int row = 1; row <= kTaxRows; ++row) f.push_back({szk(n, row), tax_row(row)});
    }
    return f;
  }();
  return fields;
}
const CodedField* coded_field(const std::string& name) {
  for (const CodedField& f : coded_fields())
    if (f.name == name) return &f;
  return nullptr;
}

// The account entry controls ITEM-OFF disables, in its order.
const std::vector<std::string>& item_controls() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v{"GKMNM", "GRKMN", "GGBCD", "GTSSW", "GBUSW", "GNJKB", "GZNIKBN"};
    for (int n = 1; n <= kRegimes; ++n) {
      v.push_back(ymd(n));
      for (int row = 1; row <= kTaxRows; ++row) v.push_back(rzk(n, row));
      for (int row = 1; row <= kTaxRows; ++row) v.push_back(szk(n, row));
    }
    v.push_back("TABLE1");
    return v;
  }();
  return names;
}

// The description table's columns, each the description field of the account's record: row r of
// column c holds description 4(c - 1) + r (1-40).
constexpr int kDescriptionRows = 4;
constexpr form::CellBinding kDescriptionCells[] = {
    {"TABLE1", 1, DTK::TK_NAME}, {"TABLE1", 2, DTK::TK_NAME}, {"TABLE1", 3, DTK::TK_NAME}, {"TABLE1", 4, DTK::TK_NAME},
    {"TABLE1", 5, DTK::TK_NAME}, {"TABLE1", 6, DTK::TK_NAME}, {"TABLE1", 7, DTK::TK_NAME}, {"TABLE1", 8, DTK::TK_NAME},
    {"TABLE1", 9, DTK::TK_NAME}, {"TABLE1", 10, DTK::TK_NAME}};
static_assert(std::size(kDescriptionCells) * kDescriptionRows == DTK::TK_NAME.occurs);

// ---- the form

// A description keeps 20 bytes: a cell takes no more typing.
constexpr form::Column kDescriptions[] = {
    form::text_column("A", 130, 20), form::text_column("B", 130, 20), form::text_column("C", 130, 20),
    form::text_column("D", 130, 20), form::text_column("E", 130, 20), form::text_column("F", 130, 20),
    form::text_column("G", 130, 20), form::text_column("H", 130, 20), form::text_column("I", 130, 20),
    form::text_column("J", 130, 20),
};

constexpr form::Row kForm[] = {
    screen("HRB320", "科目台帳", {100, 60, 800, 570}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    // The company name, then the account fields down the left side, each behind its caption.
    label("GJMNAM", {10, 8, 330, 20}),
    label("LABEL1", {10, 40, 90, 20}, "主　科　目"),
    field("GKMCD1", {105, 38, 40, 22}, "999"),
    label("LABEL2", {10, 68, 90, 20}, "補     　助"),
    field("GKMCD2", {105, 66, 40, 22}, "999"),
    label("LABEL3", {10, 96, 90, 20}, "科　目　名"),
    edit("GKMNM", {105, 94, 170, 22}).max_bytes(20).ime(Ime::On),
    label("LABEL4", {10, 124, 90, 20}, "略　　　称"),
    edit("GRKMN", {105, 122, 110, 22}).max_bytes(12).ime(Ime::On),
    label("LABEL5", {10, 152, 90, 20}, "外部科目"),
    field("GGBCD", {105, 150, 40, 22}, "999"),
    label("LABEL6", {10, 182, 90, 20}, "貸借区分"),
    field("GTSSW", {105, 180, 24, 22}, "9"),
    label("LABEL7", {135, 182, 210, 20}, "０．借方　１．貸方"),
    label("LABEL8", {10, 210, 90, 20}, "部門管理"),
    field("GBUSW", {105, 208, 24, 22}, "9"),
    label("LABEL9", {135, 210, 210, 20}, "０．無　１．有"),
    label("LABEL10", {10, 238, 90, 20}, "表示順序"),
    field("GNJKB", {105, 236, 24, 22}, "9"),
    label("LABEL11", {135, 238, 210, 20}, "０．入金優先　１．入力順"),
    label("LABEL12", {10, 266, 90, 20}, "税入力区分"),
    field("GZNIKBN", {105, 264, 24, 22}, "9"),
    label("LABEL13", {135, 266, 210, 20}, "０．規定値　１．変更可"),
    label("LABEL14", {360, 8, 430, 20}, "摘　　　　　　　　　　　　　　要").align(Align::Center),
    grid("TABLE1", {360, 30, 430, 122}, 4, kDescriptions).col0_width(24).row_height(20).caption_height(20),
    // The three tax regimes side by side under it: the date, then the four rows of debit and credit.
    group_box("GROUP1", {360, 160, 140, 176}, "税制変更１"),
    label("LABEL15", {366, 184, 56, 20}, "課税日付"),
    field("GYMD1", {420, 182, 76, 22}, "9999/99/99").date(Date::ymd().western()),
    // The description table, top right under its heading.
    label("LABEL16", {436, 210, 28, 18}, "借方").align(Align::Center),
    label("LABEL17", {466, 210, 28, 18}, "貸方").align(Align::Center),
    label("LABEL18", {366, 234, 68, 20}, "税制区分"),
    field("GRZK11", {438, 232, 24, 22}, "9"),
    field("GSZK11", {468, 232, 24, 22}, "9"),
    label("LABEL19", {366, 259, 68, 20}, "区　　　分"),
    field("GRZK12", {438, 257, 24, 22}, "9"),
    field("GSZK12", {468, 257, 24, 22}, "9"),
    label("LABEL20", {366, 284, 68, 20}, "内　　　容"),
    field("GRZK13", {438, 282, 24, 22}, "9"),
    field("GSZK13", {468, 282, 24, 22}, "9"),
    label("LABEL21", {366, 309, 68, 20}, "事業種区分"),
    field("GRZK14", {438, 307, 24, 22}, "9"),
    field("GSZK14", {468, 307, 24, 22}, "9"),
    group_box("GROUP2", {505, 160, 140, 176}, "税制変更２"),
    label("LABEL22", {511, 184, 56, 20}, "課税日付"),
    field("GYMD2", {565, 182, 76, 22}, "9999/99/99").date(Date::ymd().western()),
    label("LABEL23", {581, 210, 28, 18}, "借方").align(Align::Center),
    label("LABEL24", {611, 210, 28, 18}, "貸方").align(Align::Center),
    label("LABEL25", {511, 234, 68, 20}, "税制区分"),
    field("GRZK21", {583, 232, 24, 22}, "9"),
    field("GSZK21", {613, 232, 24, 22}, "9"),
    label("LABEL26", {511, 259, 68, 20}, "区　　　分"),
    field("GRZK22", {583, 257, 24, 22}, "9"),
    field("GSZK22", {613, 257, 24, 22}, "9"),
    label("LABEL27", {511, 284, 68, 20}, "内　　　容"),
    field("GRZK23", {583, 282, 24, 22}, "9"),
    field("GSZK23", {613, 282, 24, 22}, "9"),
    label("LABEL28", {511, 309, 68, 20}, "事業種区分"),
    field("GRZK24", {583, 307, 24, 22}, "9"),
    field("GSZK24", {613, 307, 24, 22}, "9"),
    group_box("GROUP3", {650, 160, 140, 176}, "税制変更３"),
    label("LABEL29", {656, 184, 56, 20}, "課税日付"),
    field("GYMD3", {710, 182, 76, 22}, "9999/99/99").date(Date::ymd().western()),
    label("LABEL30", {726, 210, 28, 18}, "借方").align(Align::Center),
    label("LABEL31", {756, 210, 28, 18}, "貸方").align(Align::Center),
    label("LABEL32", {656, 234, 68, 20}, "税制区分"),
    field("GRZK31", {728, 232, 24, 22}, "9"),
    field("GSZK31", {758, 232, 24, 22}, "9"),
    label("LABEL33", {656, 259, 68, 20}, "区　　　分"),
    field("GRZK32", {728, 257, 24, 22}, "9"),
    field("GSZK32", {758, 257, 24, 22}, "9"),
    label("LABEL34", {656, 284, 68, 20}, "内　　　容"),
    field("GRZK33", {728, 282, 24, 22}, "9"),
    field("GSZK33", {758, 282, 24, 22}, "9"),
    label("LABEL35", {656, 309, 68, 20}, "事業種区分"),
    field("GRZK34", {728, 307, 24, 22}, "9"),
    field("GSZK34", {758, 307, 24, 22}, "9"),
    // The guide line and the keys.
    label("GAUID", {10, 470, 780, 20}),
    fkey("PF1", Key::F1, {10, 500, 62, 30}, "説明"),
    fkey("PF2", Key::F2, {75, 500, 62, 30}, "印刷"),
    fkey("PF3", Key::F3, {140, 500, 62, 30}),
    fkey("PF4", Key::F4, {205, 500, 62, 30}),
    fkey("PF5", Key::F5, {270, 500, 62, 30}, "摘要"),
    fkey("PF6", Key::F6, {335, 500, 62, 30}),
    fkey("PF7", Key::F7, {400, 500, 62, 30}),
    fkey("PF8", Key::F8, {465, 500, 62, 30}, "△"),
    fkey("PF9", Key::F9, {530, 500, 62, 30}, "▽"),
    fkey("PF10", Key::F10, {595, 500, 62, 30}, "F10"),
    fkey("PF11", Key::F11, {660, 500, 62, 30}, "F11"),
    fkey("PF12", Key::F12, {725, 500, 62, 30}, "終了"),
};

// The account's entry fields and the fields of its record each shows and stores (the tax
// regimes' and the descriptions' below them).
constexpr Binding kAccount[] = {{"GGBCD", DKM::KM_GBCD}, {"GTSSW", DKM::KM_TSSW}, {"GBUSW", DKM::KM_BUSW},
                                {"GKMNM", DKM::KM_NAM},  {"GRKMN", DKM::KM_RNAM}, {"GNJKB", DKM::KM_NJKB},
                                {"GZNIKBN", DKM::KM_ZNIKBN}};

}  // namespace

form::FormDef HRB320::layout() { return form::FormDef(kForm); }

HRB320::HRB320(form::Runtime& rt)
    : Program(rt, layout()), jm_f_(DJM::decl()), km_f_(DKM::decl()), tk_f_(DTK::decl("DTK")) {
  on("HRB320-START", [] {});
  on("HRB320-OPENED", &HRB320::hrb320_opened);
  on("HRB320-CLOSE", &HRB320::hrb320_close);
  on("HRB320-CLOSECHILD", &HRB320::hrb320_closechild);
  on("PF1-CLICK", &HRB320::pf1_click);
  on("PF2-CLICK", &HRB320::pf2_click);
  on("PF5-CLICK", &HRB320::pf5_click);
  on("PF8-CLICK", &HRB320::pf8_click);
  on("PF9-CLICK", &HRB320::pf9_click);
  on_end_taking_typed("PF12", &HRB320::pf12_click);   // the account being edited is stored as the screen ends
  on("TABLE1-EDIT", &HRB320::table1_edit);
  on("TABLE1-RETURN", &HRB320::table1_return);

  on("GKMCD1-EDIT", [this] { code_edit(kGuideKmcd1); });
  on("GKMCD2-EDIT", [this] { code_edit(kGuideKmcd2); });
  on("GKMCD1-RETURN", &HRB320::gkmcd1_return);
  on("GKMCD2-RETURN", &HRB320::gkmcd2_return);
  for (const Guide& g : kGuides) {
    const std::string name = g.field;
    const std::string_view text = g.text;
    on(name + "-EDIT", [this, text] { account_edit(text); });
    if (coded_field(name))
      on(name + "-RETURN", [this, name] { coded_return(name); });
    else
      on(name + "-RETURN", [this, name] { move_on(name); });
  }
  // The external code has no check and no guide; Enter goes on to its neighbour on the screen.
  on("GGBCD-RETURN", [this] { move_on("GGBCD"); });
  stores_into(kAccount);
  cell_stores_into(kDescriptionCells);
  for (int n = 1; n <= kRegimes; ++n) {
    const std::string date = ymd(n);
    stores_into(date, 0, regime_date_field(n));
    for (int row = 1; row <= kTaxRows; ++row) {
      stores_into(rzk(n, row), 0, regime_debit_field(n, row));
      stores_into(szk(n, row), 0, regime_credit_field(n, row));
    }
    on(date + "-EDIT", [this] { account_edit(kGuideDate); });
    on(date + "-RETURN", [this, date] { move_on(date); });
    for (int row = 1; row <= kTaxRows; ++row) {
      for (const std::string& name : {rzk(n, row), szk(n, row)}) {
        const std::string_view text = kRowGuides[row - 1];
        on(name + "-EDIT", [this, text] { account_edit(text); });
        on(name + "-RETURN", [this, name] { coded_return(name); });
      }
    }
  }
}

// ---- opening and closing

void HRB320::hrb320_opened() {
  common::change_reso(*this);
  table_row_ = 1;
  table_col_ = 1;
  table_mode_flag_ = '0';
  // The company master first: one that cannot be opened or read is told by its file and code,
  // one without the company's record (or no company current) as no company chosen.  Then a file
  // that does not open is told by its name and code (another program holding it asked about).
  // Either way the screen closes: an account shown without its file could not be stored.
  switch (common::open_company_master(*this, jm_f_, ids_, files::OpenMode::Input, jm_rec_)) {
    case common::MasterOpening::Read: break;
    case common::MasterOpening::NoCompany: message_box(sj(kNoCompany)); [[fallthrough]];
    case common::MasterOpening::Failed:
      close_files();
      close_myself();
      return;
  }
  const common::NamedOpen opens[] = {common::named_open(km_f_, ids_, "DKM ", files::OpenMode::IO),
                                     common::named_open(tk_f_, ids_, "DTK ", files::OpenMode::IO)};
  const common::OpenBoxes boxes = common::open_boxes(*this);
  if (!common::open_in_order(opens, [this] { close_files(); }, boxes.retry, boxes.tell)) {
    close_files();
    close_myself();
    return;
  }
  edit_started_flag_ = '0';
  label("GJMNAM").set_caption(jm_rec_.get(DJM::JM_NAME));
  const KH::Rec& area = shared::record<KH>();
  const int handed_main = area.get_int(KH::KH_SYUKM);
  shown_main_ = handed_main;
  shown_sub_ = area.get_int(KH::KH_HOJYO);
  field("GKMCD1").set_value(shown_main_);
  field("GKMCD2").set_value(shown_sub_);
  // An account, or its descriptions, that cannot be read as the screen opens is told, and the
  // screen closes: nothing of it is shown, its blank items never stored over it.
  descriptions_known_ = true;
  if (!startread() || !descriptions_known_) {
    close_files();
    close_myself();
    return;
  }
  if (handed_main == 0) {
    item_off();
    field("GKMCD1").set_focus();
  } else {
    item_on();
    field("GKMNM").set_focus();
  }
}

void HRB320::close_files() {
  files::ignore(km_f_.close(), "its writes were committed as each event returned");
  files::ignore(tk_f_.close(), "its writes were committed as each event returned");
  files::ignore(jm_f_.close(), "opened for input: nothing to commit");
}

void HRB320::hrb320_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(jm_f_.close(), "opened for input: nothing to commit");
  files::ignore(km_f_.close(), "its writes were committed as each event returned");
  files::ignore(tk_f_.close(), "its writes were committed as each event returned");
}

void HRB320::hrb320_closechild() {
  set_screen_enabled(true);
  field("GKMCD1").set_focus();
}

// ---- positioning and paging

void HRB320::key_of_shown(DKM::Rec& r) const {
  r.set(DKM::KM_SYCD, shown_main_);
  r.set(DKM::KM_HJCD, shown_sub_);
}

// A read of the account master (`f`) or of the descriptions that failed otherwise than at a
// record not there: told with its file and code (another program's lock as the file in use,
// damage with the recovery).  False then.
bool HRB320::read_told(files::FileStatus st, const files::KeyedFile& f) {
  if (!files::unusable(st)) return true;
  message_box(common::commit_failure_text(st, f.host_path(),
                                          sj(&f == &tk_f_ ? kTkReadFailed : kReadFailed) + " " + sj(common::code_text(st))));
  return false;
}

files::FileStatus HRB320::next_account() {
  files::Got<DKM::Rec> got = km_f_.next<DKM::Rec>();
  if (got) km_rec_ = *got;
  return got.status();
}

bool HRB320::startread() {
  DKM::Rec key;
  key.set(DKM::KM_SYCD, field("GKMCD1").value());
  key.set(DKM::KM_HJCD, field("GKMCD2").value());
  files::FileStatus st = km_f_.start(key, Rel::GE);
  if (st == files::status::kNotFound) {
    message_box(sj(kNoAccount));
    return true;
  }
  if (st.ok()) st = next_account();
  if (!read_told(st, km_f_)) return false;
  if (st == files::status::kAtEnd) {
    message_box(sj(kNoAccount));
    return true;
  }
  if (st.ok()) kmdisp_sec();
  return true;
}

void HRB320::nextread_sec() {
  DKM::Rec key;
  key_of_shown(key);
  files::FileStatus st = km_f_.start(key, Rel::GT);
  if (st.ok()) st = next_account();
  // Not read, the record kept is the shown account's, as shown.
  if (st.ok()) kmdisp_sec();
  else if (read_told(st, km_f_) && (st == files::status::kNotFound || st == files::status::kAtEnd)) message_box(sj(kLastRecord));
  field("GKMNM").set_focus();
}

void HRB320::backread_sec() {
  DKM::Rec key;
  key_of_shown(key);
  files::FileStatus st = km_f_.start(key, Rel::LT, 0, true);
  if (st.ok()) st = next_account();
  // Not read, the shown account stays (the first one without a message).
  if (st.ok()) kmdisp_sec();
  else (void)read_told(st, km_f_);
  field("GKMNM").set_focus();
}

// ---- display

void HRB320::kmdisp_sec() {
  const DKM::Rec& r = km_rec_;
  shown_ = Shown::Account;
  loaded_km_ = r;   // the account as the screen loaded it, its store going over it only as shown
  shown_main_ = r.get_int(DKM::KM_SYCD);
  shown_sub_ = r.get_int(DKM::KM_HJCD);
  field("GKMCD1").set_value(shown_main_);
  field("GKMCD2").set_value(shown_sub_);
  show_fields(*this, kAccount, r);
  for (int n = 1; n <= 2; ++n) {
    TaxRegime t = tax_regime(r, n);
    field(ymd(n)).set_value(Decimal(static_cast<long long>(t.date)));
    for (int row = 1; row <= kTaxRows; ++row) {
      field(rzk(n, row)).set_value(t.debit[row - 1]);
      field(szk(n, row)).set_value(t.credit[row - 1]);
    }
  }
  // Group 3: what the record holds, its empty parts proposed from group 2 as just shown.  The
  // proposal reaches the file only when the account is saved.
  TaxRegime shown2;
  shown2.date = field(ymd(2)).value().to_int();
  for (int row = 1; row <= kTaxRows; ++row) {
    shown2.debit[row - 1] = static_cast<int>(field(rzk(2, row)).value().to_int());
    shown2.credit[row - 1] = static_cast<int>(field(szk(2, row)).value().to_int());
  }
  TaxRegime t3 = propose_third_regime(tax_regime(r, 3), shown2);
  field(ymd(3)).set_value(Decimal(static_cast<long long>(t3.date)));
  for (int row = 1; row <= kTaxRows; ++row) {
    field(rzk(3, row)).set_value(t3.debit[row - 1]);
    field(szk(3, row)).set_value(t3.credit[row - 1]);
  }
  const bool dept = department_allowed(shown_main_);
  field("GBUSW").set_enabled(dept);
  dept_field_flag_ = dept ? '1' : '0';

  // The account's descriptions; none yet is an empty record for this account.
  DTK::Rec tk;
  tk.set(DTK::TK_KMCD, r.get(DKM::KM_KMCD));
  tk_loaded_.clear();
  const files::Got<DTK::Rec> got = tk_loaded_.get(tk_f_, tk);
  descriptions_known_ = !got.failed();
  grid("TABLE1").set_enabled(descriptions_known_ && control("GKMNM").enabled());
  if (got) {
    tk_rec_ = *got;
  } else if (got.none()) {
    tk_rec_ = DTK::Rec();
    tk_rec_.set(DTK::TK_KMCD, r.get(DKM::KM_KMCD));
  } else {
    // The file cannot be read: told, and no descriptions shown rather than another account's;
    // they take no typing, and the account is stored without them, its descriptions as they are.
    for (const form::CellBinding& b : kDescriptionCells)
      for (int row = 1; row <= kDescriptionRows; ++row) grid(b.grid).set_cell(row, b.col, "");
    (void)read_told(got.status(), tk_f_);
    return;
  }
  form::show_cells(*this, kDescriptionCells, tk_rec_.data(), form::ByColumns{kDescriptionRows});
}

void HRB320::item_state(bool on) {
  for (const std::string& name : item_controls()) {
    if (on && name == "GBUSW") continue;     // its state is the display step's
    if (on && name == "TABLE1" && !descriptions_known_) continue;   // descriptions not read
    control(name).set_enabled(on);
  }
}
void HRB320::item_off() { item_state(false); }
void HRB320::item_on() { item_state(true); }

// ---- field events

void HRB320::code_edit(std::string_view guide) {
  label("GAUID").set_caption(sj(guide));
  item_off();
  button("PF8").set_enabled(false);
  button("PF9").set_enabled(false);
}

void HRB320::account_edit(std::string_view guide) {
  edit_started_flag_ = '1';
  label("GAUID").set_caption(sj(guide));
  button("PF8").set_enabled(true);
  button("PF9").set_enabled(true);
}

void HRB320::gkmcd1_return() {
  (void)show_typed(false);
  field("GKMCD2").set_focus();
}

void HRB320::gkmcd2_return() {
  if (!show_typed(true)) return;
  item_on();
  field("GKMNM").set_focus();
}

// The account of the code typed, that code exactly: shown when the file holds it.  A code it does
// not hold is never replaced by the next account: the fields are emptied under the code typed, and
// once the code is confirmed (`confirmed`, the sub-account's Enter) the user is asked whether to
// register it.  True when an account, held or new, is shown to be edited; false with the focus
// left on the code fields otherwise.
bool HRB320::show_typed(bool confirmed) {
  const int main = low_digits(field("GKMCD1").value(), 3), sub = low_digits(field("GKMCD2").value(), 3);
  DKM::Rec key;
  key.set(DKM::KM_SYCD, main);
  key.set(DKM::KM_HJCD, sub);
  const files::Got<DKM::Rec> got = km_f_.get(key);
  if (!read_told(got.status(), km_f_)) {
    if (confirmed) field("GKMCD2").set_focus();
    return false;
  }
  if (got) {
    km_rec_ = *got;
    kmdisp_sec();
    return true;
  }
  show_nothing(main, sub);
  if (!confirmed) return false;
  if (register_asked(main, sub)) return true;
  field("GKMCD1").set_focus();
  return false;
}

// No account shown: the account fields and the descriptions empty under the code typed.
void HRB320::show_nothing(int main, int sub) {
  shown_ = Shown::Nothing;
  loaded_km_.reset();
  tk_loaded_.clear();
  shown_main_ = main;
  shown_sub_ = sub;
  field("GKMCD1").set_value(main);
  field("GKMCD2").set_value(sub);
  for (const Binding& b : kAccount) {
    if (b.field.kind == files::Kind::X) field(b.control).set_text("");
    else field(b.control).clear();
  }
  for (int n = 1; n <= kRegimes; ++n) {
    field(ymd(n)).clear();
    for (int row = 1; row <= kTaxRows; ++row) {
      field(rzk(n, row)).clear();
      field(szk(n, row)).clear();
    }
  }
  for (const form::CellBinding& b : kDescriptionCells)
    for (int row = 1; row <= kDescriptionRows; ++row) grid(b.grid).set_cell(row, b.col, "");
}

// The account the model of the company's business type holds under a main code, as company
// creation makes it: none ("23") when the model holds none, or the type has no model.  The model
// proposes what the new account's fields start from, which the user sees and may type over; a
// model that cannot be opened or read is the answer's status (told by the caller: a proposal
// made without it would register the account blank, without its name or its tax classes).
files::Got<DKM::Rec> HRB320::model_account(int main) {
  const std::optional<std::string_view> id = common::model_file_id(jm_rec_.get_int(DJM::JM_BUSINESS_TYPE));
  if (!id) return {files::status::kNotFound, DKM::Rec()};
  files::KeyedFile nr(SNR::decl(*id));
  if (const files::FileStatus opened = nr.open(ids_.fget_prc(*id), files::OpenMode::Input); !opened.ok()) return {opened, DKM::Rec()};
  SNR::Rec key;
  key.set(SNR::NR_KMCD1, main);
  key.set(SNR::NR_KMCD2, 0);
  const files::Got<SNR::Rec> got = nr.get(key);
  files::ignore(nr.close(), "opened for input: nothing to commit");
  if (!got) return {got.status(), DKM::Rec()};
  return {files::status::kOk, records::account_from_model(*got, jm_rec_.get_int(DJM::JM_HOUJINKBN))};
}

// The account a rebuild set aside under the code (either of the two keys it keeps: the one its
// bytes say, the one it was stored under), as its kept bytes have it, where they are the whole
// record, its own (another account's bytes found under its row are none of it:
// accounts::kept_bytes_are_its_own) and every field of it a value of its kind: the user's own
// account, to register again under the code, its period totals empty (the recovery books them
// from the journal).  None ("23") when no such record is kept; a read of what was set aside that
// fails is the answer's status.  With Kept::Names, the names alone, of bytes of its own cut short
// after them (the user's names kept, what follows them lost).
files::Got<DKM::Rec> HRB320::set_aside_account(int main, int sub, Kept what) {
  const files::Got<files::SetAside> aside = files::set_aside_of(km_f_);
  if (aside.failed()) return {aside.status(), DKM::Rec()};
  const std::string code = account_code(main, sub);
  for (const files::SetAside::Record& r : aside->records) {
    if (r.key != code && r.stored != code) continue;
    // Bytes that say another code are its own unless they are the account the chart holds there.
    std::optional<DKM::Rec> held;
    if (const std::optional<std::int64_t> other = accounts::other_code_kept(r)) {
      DKM::Rec key;
      key.set(DKM::KM_KMCD, *other);
      const files::Got<DKM::Rec> got = km_f_.get(key);
      if (got.failed()) return {got.status(), DKM::Rec()};
      if (got) held = *got;
    }
    if (!accounts::kept_bytes_are_its_own(r, held ? &*held : nullptr)) continue;
    if (what == Kept::Names) {
      if (r.bytes.size() < DKM::KM_RNAM.off + DKM::KM_RNAM.len) continue;
      DKM::Rec kept;
      std::memcpy(kept.data(), r.bytes.data(), r.bytes.size() < DKM::kSize ? r.bytes.size() : DKM::kSize);
      return {files::status::kOk, kept};
    }
    if (r.bytes.size() != DKM::kSize) continue;
    DKM::Rec kept;
    std::memcpy(kept.data(), r.bytes.data(), DKM::kSize);
    const bool whole = std::all_of(std::begin(DKM::kFields), std::end(DKM::kFields),
                                   [&](const files::FieldInfo& f) { return files::field_decodes(kept.data(), f); });
    if (!whole) continue;
    kept.set(DKM::KM_SYCD, main);
    kept.set(DKM::KM_HJCD, sub);
    for (int p = 1; p <= 20; ++p) {
      kept.set(DKM::KM_TTKR.at(p), Decimal());
      kept.set(DKM::KM_TTKS.at(p), Decimal());
    }
    return {files::status::kOk, kept};
  }
  return {files::status::kNotFound, DKM::Rec()};
}

// The names its kept bytes still hold (`names`, set_aside_account's) over what a new account
// starts from: the user's own, where they are not blank.
void HRB320::take_kept_names(const files::Got<DKM::Rec>& names, DKM::Rec& fresh) {
  if (!names) return;
  for (const files::X& f : {DKM::KM_NAM, DKM::KM_RNAM})
    if (const std::string kept(names->get(f)); !text::is_blank(kept)) fresh.set(f, kept);
}

// A code the file does not hold, confirmed: told, and registered as a new account when the user
// answers Yes (No is the default).  A main account starts from the model's account of its code, as
// a new company gets it, or else from what a new account gets, its side by its code's class and
// its external code its own main code; a sub-account is made only beside a main account kept by
// sub-accounts, whose settings it takes, without its amounts.  Code 000 is no account.  True when
// the new account is shown, to be written when it is left.
bool HRB320::register_asked(int main, int sub) {
  if (main == 0) {
    message_box(sj(kNoAccount));
    return false;
  }
  const std::string code = code_text(main, sub);
  DKM::Rec fresh = new_account(main, sub);
  // The user's own account a rebuild set aside under this code, where its bytes are whole; else
  // its names, where its bytes still hold them.
  const files::Got<DKM::Rec> kept = set_aside_account(main, sub);
  if (!read_told(kept.status(), km_f_)) return false;
  const files::Got<DKM::Rec> names = kept ? files::Got<DKM::Rec>(files::status::kNotFound, DKM::Rec()) : set_aside_account(main, sub, Kept::Names);
  if (!read_told(names.status(), km_f_)) return false;
  if (sub != 0) {
    DKM::Rec key;
    key.set(DKM::KM_SYCD, main);
    key.set(DKM::KM_HJCD, 0);
    const files::Got<DKM::Rec> owner = km_f_.get(key);
    if (!read_told(owner.status(), km_f_)) return false;
    if (owner.none()) {
      message_box(sj("科目 ") + code + sj(" は登録されていません。") + "\r" + sj("主科目 ") + code_text(main, 0) +
                  sj(" がないため、この補助科目は登録できません。先に主科目を登録してください。"));
      return false;
    }
    if (owner->get_int(DKM::KM_HJKB) != 1) {
      message_box(sj("科目 ") + code + sj(" は登録されていません。") + "\r" + sj("主科目 ") + code_text(main, 0) +
                  sj(" には補助科目がありません。補助科目は設定メニューの「⑤ 科目開始残高」で作成してください。"));
      return false;
    }
    if (kept) {
      fresh = *kept;
    } else {
      for (const files::Zoned& f : {DKM::KM_GBCD, DKM::KM_TSSW, DKM::KM_NJKB, DKM::KM_ZNIKBN}) fresh.set(f, owner->get(f));
      for (int n = 1; n <= kRegimes; ++n) set_tax_regime(fresh, n, tax_regime(*owner, n));
    }
    fresh.set(DKM::KM_HJKB, default_account_switch(Decimal(sub)));
    take_kept_names(names, fresh);
  } else {
    const files::Got<DKM::Rec> model = kept ? files::Got<DKM::Rec>(files::status::kNotFound, DKM::Rec()) : model_account(main);
    if (model.failed()) {
      const std::optional<std::string_view> id = common::model_file_id(jm_rec_.get_int(DJM::JM_BUSINESS_TYPE));
      message_box(common::read_failure_text(common::label_of(*id), model.status(), text::rtrim(ids_.fget_prc(*id))));
      return false;
    }
    if (kept) {
      fresh = *kept;
      fresh.set(DKM::KM_HJKB, 0);
    } else if (model) {
      fresh = *model;
    } else {
      fresh.set(DKM::KM_GBCD, main);
      if (const std::optional<int> side = default_side(Decimal(main))) fresh.set(DKM::KM_TSSW, *side);
    }
    take_kept_names(names, fresh);
    // A main account whose sub-accounts the file still holds is kept by them.
    DKM::Rec key;
    key.set(DKM::KM_SYCD, main);
    key.set(DKM::KM_HJCD, 0);
    const files::FileStatus st = km_f_.start(key, Rel::GT);
    if (!read_told(st, km_f_)) return false;
    if (st.ok()) {
      const files::Got<DKM::Rec> next = km_f_.next<DKM::Rec>();
      if (!read_told(next.status(), km_f_)) return false;
      if (next && next->get_int(DKM::KM_SYCD) == main) fresh.set(DKM::KM_HJKB, 1);
    }
  }
  if (message_box(sj("科目 ") + code + sj(" は登録されていません。") + "\r" + sj("新しい科目として登録しますか？"),
                  sj(kRegisterTitle), form::box::YesNo | form::box::DefaultButton2) != form::box::IdYes)
    return false;
  km_rec_ = fresh;
  kmdisp_sec();
  shown_ = Shown::New;
  loaded_km_.reset();   // not in the file: written only where none is there still
  return true;
}

std::string HRB320::successor(const std::string& name) const {
  if (name == "GKMNM") return "GRKMN";
  if (name == "GRKMN" || name == "GGBCD") return "GTSSW";
  if (name == "GTSSW") return dept_field_flag_ == '1' ? "GBUSW" : "GNJKB";
  if (name == "GBUSW") return "GNJKB";
  if (name == "GNJKB") return "GZNIKBN";
  if (name == "GZNIKBN") return ymd(1);
  // A group: its date, down the debit column, down the credit column, the next group's date.
  const int n = name[name.size() - (name.compare(0, 4, "GYMD") == 0 ? 1 : 2)] - '0';
  if (name.compare(0, 4, "GYMD") == 0) return rzk(n, 1);
  const int row = name.back() - '0';
  if (name.compare(0, 4, "GRZK") == 0) return row < kTaxRows ? rzk(n, row + 1) : szk(n, 1);
  if (row < kTaxRows) return szk(n, row + 1);
  // The last credit field of the last group closes the chain by going back to the name.
  return n < kRegimes ? ymd(n + 1) : "GKMNM";
}

void HRB320::move_on(const std::string& name) { field(successor(name)).set_focus(); }

void HRB320::coded_return(const std::string& name) {
  const CodedField* f = coded_field(name);
  if (f && accepts(f->coded, field(name).value()))
    move_on(name);
  else
    field(name).set_focus();       // refused: no message, the value stays as typed
}

// ---- the description table

void HRB320::pf5_click() {
  if (table_mode_flag_ == '0') {
    table_mode_flag_ = '1';
    grid("TABLE1").set_focus();
    table_row_ = 1;
    table_col_ = 1;
    grid("TABLE1").select_cell(1, 1);
  } else {
    table_mode_flag_ = '0';
    field("GKMNM").set_focus();
  }
}

void HRB320::table1_edit() {
  table_mode_flag_ = '1';
  label("GAUID").set_caption(sj(kGuideTable));
  table_row_ = grid("TABLE1").current_row();
  table_col_ = grid("TABLE1").current_col();
  button("PF8").set_enabled(true);
  button("PF9").set_enabled(true);
}

void HRB320::table1_return() {
  ++table_row_;
  if (table_row_ > 4) {
    table_row_ = 1;
    ++table_col_;
    if (table_col_ > 10) table_col_ = 1;
  }
  grid("TABLE1").select_cell(table_row_, table_col_);
}

// ---- saving

void HRB320::check_sec() {
  check_error_flag_ = '0';
  for (const CodedField& f : coded_fields()) {
    if (!accepts(f.coded, field(f.name).value())) {
      check_error_flag_ = '1';
      // A department flag outside 0 and 1 can come from the file on an account whose field is
      // disabled (main codes below 500 and 999); the user must be able to correct it, or no key
      // would ever leave the account.
      if (!field(f.name).enabled()) field(f.name).set_enabled(true);
      field(f.name).set_focus();
      break;
    }
  }
  if (check_error_flag_ == '1') message_box(sj(kCheckFailed));
}

// The account from the screen into `r`.
void HRB320::take_account(DKM::Rec& r) const {
  take_fields(*this, kAccount, r);
  for (int n = 1; n <= kRegimes; ++n) {
    r.set(regime_date_field(n), field(ymd(n)).value());
    for (int row = 1; row <= kTaxRows; ++row) {
      r.set(regime_debit_field(n, row), field(rzk(n, row)).value());
      r.set(regime_credit_field(n, row), field(szk(n, row)).value());
    }
  }
}

// The account's descriptions written from the screen.  False when a read or a write of them
// failed: the change stopped with nothing of it written.
bool HRB320::kmedit_sec(common::WholeChange& change) {
  const DKM::Rec& r = km_rec_;

  // The descriptions: rewritten, or written when the account has none yet; those that could
  // not be read as the account was shown stay as they are.
  if (!descriptions_known_) return true;
  DTK::Rec key;
  key.set(DTK::TK_KMCD, r.get(DKM::KM_KMCD));
  files::Got<DTK::Rec> got = tk_f_.get(key);
  if (change.stops(got.status(), tk_f_)) return false;
  if (got.failed()) return true;
  const bool found = got.read();
  // The record as it is, or a new one of the account.
  DTK::Rec tk = found ? *got : key;
  form::take_cells(*this, kDescriptionCells, tk.data(), form::ByColumns{kDescriptionRows});
  const files::FileStatus st = found ? tk_f_.rewrite(tk) : tk_f_.write(tk);
  if (change.stops(st, tk_f_)) return false;
  if (found && st == files::status::kNotFound) told_ = sj(kTkRewriteFailed);
  if (!found && st == files::status::kDuplicateKey) told_ = sj(kTkWriteFailed);
  return true;
}

bool HRB320::kmrewrite_sec(common::WholeChange& change, bool fresh) {
  if (fresh) {
    // A new account: written.  Its code taken meanwhile is told, nothing written; the account
    // stays on the screen, and its next store finds the record and rewrites it.
    const files::FileStatus st = km_f_.write(km_rec_);
    if (change.stops(st, km_f_)) return false;
    if (st == files::status::kDuplicateKey) {
      files::abandon_unit({&tk_f_, &km_f_});
      message_box(sj(kWriteFailed) + " " + sj(common::code_text(st)) + duplicate_text());
      return false;
    }
    return true;
  }
  const files::FileStatus st = km_f_.rewrite(km_rec_);
  if (change.stops(st, km_f_)) return false;
  if (st == files::status::kNotFound) {
    // The descriptions written for it go too: the box would commit them apart.
    files::abandon_unit({&tk_f_, &km_f_});
    message_box(sj(kRewriteFailed));
    close_files();
    close_myself();
    return false;
  }
  return true;
}

// Why a new account's write found its key taken (CP932, after a line break; empty when the file
// does not say): its code registered meanwhile (by another program), or its external code, the
// alternate key no two accounts share (with the sub code), another account's.
std::string HRB320::duplicate_text() {
  DKM::Rec key;
  key_of_shown(key);
  if (km_f_.get(key).read())
    return "\r" + sj("科目 ") + code_text(static_cast<int>(key.get_int(DKM::KM_SYCD)), static_cast<int>(key.get_int(DKM::KM_HJCD))) +
           sj(" は、ほかのプログラムで登録されました。");
  if (const files::Got<DKM::Rec> other = km_f_.get(km_rec_, 1); other)
    return "\r" + sj("外部コード ") + edited("999", km_rec_.get_int(DKM::KM_GBCD)) + sj(" は、科目 ") +
           code_text(static_cast<int>(other->get_int(DKM::KM_SYCD)), static_cast<int>(other->get_int(DKM::KM_HJCD))) +
           sj(" が使っています。外部コードを変えて登録してください。");
  return {};
}

void HRB320::save_and_leave(Leave how, const char* key) {
  // No account shown (a code the file does not hold, not registered): nothing to store.
  if (edit_started_flag_ == '1' && shown_ != Shown::Nothing) {
    button(key).set_focus();
    check_sec();
    if (check_error_flag_ == '1') return;
    DKM::Rec key;
    key_of_shown(key);
    // A sub-account registered anew (one a rebuild set aside among them, brought back) is stored
    // with a name: the lists, the pickers and the ledgers show it by nothing else.
    if (shown_ == Shown::New && key.get_int(DKM::KM_HJCD) != 0 && text::is_blank(field("GKMNM").text())) {
      message_box(sj("科目名を入力してください。"));
      field("GKMNM").set_focus();
      return;
    }
    // The account and its descriptions locked before either is read again or written, and
    // stored together or not at all: a file another program holds, a read or a write that fails,
    // or a commit that fails is told once, with its code, and the account stays on the screen as
    // typed, to be stored again, with neither file changed.  Under the locks, the account and its
    // descriptions as the screen loaded them are compared with what the files hold: another
    // program's change of what the screen stores (its period totals, which entries post, go on
    // as they stand) stores nothing, told, with the offer to load the account again.  What the
    // descriptions met is told after the commit (a box before it would commit them apart).
    common::WholeChange change({&km_f_, &tk_f_});
    told_.clear();
    const auto own = [&](bool fresh) {
      return sj(change.file() == tk_f_.host_path() ? kTkRewriteFailed : fresh ? kWriteFailed : kRewriteFailed);
    };
    if (!change.lock(tk_loaded_)) return not_stored(change, own(shown_ == Shown::New));
    const files::Got<DKM::Rec> got = km_f_.get(key);
    if (change.stops(got.status(), km_f_)) {
      // Held by another program, or a read that failed: told, the account stays as typed.
      message_box(common::commit_failure_text(got.status(), km_f_.host_path(), sj(kReadFailed) + " " + sj(common::code_text(got.status()))));
      return;
    }
    // A new account not on file yet is written from the record it was shown from.
    const bool fresh = got.none();
    DKM::Rec stored = got ? *got : km_rec_;
    take_account(stored);
    if (!common::stores_over(change, km_f_, loaded_km_ ? &*loaded_km_ : nullptr, got ? &*got : nullptr, &stored))
      return not_stored(change, own(fresh));
    km_rec_ = stored;
    if (!kmedit_sec(change) || !kmrewrite_sec(change, fresh) || !change.commit()) {
      if (change.stopped()) message_box(change.text(own(fresh)));
      return;
    }
    // What the screen stored is what it goes on showing: loaded again.
    kmdisp_sec();
    if (!told_.empty()) message_box(told_);
  }
  switch (how) {
    case Leave::Back: backread_sec(); break;
    case Leave::Next: nextread_sec(); break;
    case Leave::End:
      close_files();
      close_myself();
      break;
  }
}

// A store stopped before anything was written: told with its code and the screen's words
// (`own`), or, where another program changed what the screen loaded, with the offer to load the
// account again (いいえ keeps what was typed).
void HRB320::not_stored(const common::WholeChange& change, const std::string& own) {
  if (!change.changed()) return message_box(change.text(own)), void();
  if (!common::ask_to_load_again(*this)) return;
  field("GKMCD1").set_value(shown_main_);
  field("GKMCD2").set_value(shown_sub_);
  if (!show_typed(true)) return;
  item_on();
  field("GKMNM").set_focus();
}

void HRB320::pf8_click() { save_and_leave(Leave::Back, "PF8"); }
void HRB320::pf9_click() { save_and_leave(Leave::Next, "PF9"); }
void HRB320::pf12_click() { save_and_leave(Leave::End, "PF12"); }

// ---- print and help

void HRB320::pf2_click() {
  if (open_screen("HRB322.DLL", "HRB322") >= 0)
    set_screen_enabled(false);
  else
    message_box(sj(kNoSheet));
}

void HRB320::pf1_click() { common::help_key(*this); }

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB320>("HRB320"); }
