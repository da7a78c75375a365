#include "hrb930.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "accounts/common/accounts.h"
#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/stores_over.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/module.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

using files::Rel;

constexpr std::string_view kNoCompany = "事業所が選択されてい";
constexpr std::string_view kBadChoice = "処理番号が違います！";
constexpr std::string_view kLastRecord = "最終レコードです！";
constexpr std::string_view kLastModel = "最終レコードです";
constexpr std::string_view kKmWriteFailed = "科目マスタが作成出来ませんでした！";
constexpr std::string_view kKmRewriteFailed = "科目マスタが更新出来ませんでした！";
constexpr std::string_view kNrWriteFailed = "科目モデルが作成出来ませんでした！";
constexpr std::string_view kNrRewriteFailed = "科目モデルが更新出来ませんでした！";
constexpr std::string_view kNewQuestion = "新規に科目レコードを作成しますか？";
constexpr std::string_view kNewTitle = "新規科目の作成";
constexpr std::string_view kModelTitles[4] = {"一般科目モデル", "建設科目モデル", "不動産科目モデル", "農業科目モデル"};

const char* const kRadios[] = {"RADIO1", "RADIO2", "RADIO3", "RADIO4", "RADIO5", "RADIO6"};

// The record fields shown and taken back, in the order of the display step: the account master's
// fields, whose places in bytes 0-76 a model record shares.
struct RecordField {
  const char* control;
  files::FieldInfo field;
  bool text() const { return field.kind == files::Kind::X; }
  files::Zoned digits() const { return files::Zoned("", field.off, static_cast<std::uint8_t>(field.len)); }
};
constexpr RecordField kFields[] = {
    {"GGBCD", DKM::KM_GBCD}, {"GKMSW", DKM::KM_HJKB}, {"GTSSW", DKM::KM_TSSW}, {"GBUSW", DKM::KM_BUSW},
    {"GKMNM", DKM::KM_NAM},  {"GRKMN", DKM::KM_RNAM}, {"GNJKB", DKM::KM_NJKB}, {"GYMD1", DKM::KM_YMD1},
    {"GRZK1", DKM::KM_RZK1}, {"GSZK1", DKM::KM_SZK1}, {"GYMD2", DKM::KM_YMD2}, {"GRZK2", DKM::KM_RZK2},
    {"GSZK2", DKM::KM_SZK2},
};

// The account master keeps 20 periods of the current year and 14 of each earlier year: the rows
// of TABLE2 below period 14 (the periods 15-20 the earlier years do not have) hold no amount.
constexpr int kPeriods = 20;
constexpr int kEarlierPeriods = 14;

// The amount cells of the account master: TABLE1 (row, 2 | 3) and TABLE2 (row, 2 .. 5).
struct Cell {
  const char* grid;
  int row, col;
  files::Packed field;
};
const std::vector<Cell>& amount_cells() {
  static const std::vector<Cell> cells = [] {
    std::vector<Cell> v{{"TABLE1", 1, 2, DKM::KM_KSZR}, {"TABLE1", 1, 3, DKM::KM_KSZS}};
    v.push_back({"TABLE2", 1, 2, DKM::KM_ZSKR.at(1)});
    v.push_back({"TABLE2", 1, 3, DKM::KM_ZSKS.at(1)});
    v.push_back({"TABLE2", 1, 4, DKM::KM_ZSKR.at(2)});
    v.push_back({"TABLE2", 1, 5, DKM::KM_ZSKS.at(2)});
    for (int p = 1; p <= kPeriods; ++p) {
      v.push_back({"TABLE1", p + 1, 2, DKM::KM_TTKR.at(p)});
      v.push_back({"TABLE1", p + 1, 3, DKM::KM_TTKS.at(p)});
    }
    for (int p = 1; p <= kEarlierPeriods; ++p)
      for (int j = 1; j <= 2; ++j) {
        v.push_back({"TABLE2", p + 1, 2 * j, DKM::KM_ZZKR(j, p)});
        v.push_back({"TABLE2", p + 1, 2 * j + 1, DKM::KM_ZZKS(j, p)});
      }
    return v;
  }();
  return cells;
}

// The account master's amounts take eleven digits.
constexpr std::string_view kAmountPattern = "---,---,---,--9";
constexpr form::Color kGreen = form::Color::rgb(0, 255, 0);
constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);

// ---- the form

using namespace form;

// The month columns: the month's caption is never typed.  The amount columns of both grids are
// as wide, so that their figures are drawn in one size.
constexpr int kAmountWidth = 74;
constexpr Column kThisYear[] = {locked(column("月別", 54)), column("借方", kAmountWidth, kAmountPattern),
                                column("貸方", kAmountWidth, kAmountPattern)};
constexpr Column kEarlierYears[] = {locked(column("月別", 54)), column("前期借方", kAmountWidth, kAmountPattern),
                                    column("前期貸方", kAmountWidth, kAmountPattern),
                                    column("前々期借方", kAmountWidth, kAmountPattern),
                                    column("前々期貸方", kAmountWidth, kAmountPattern)};

constexpr Row kForm[] = {
    screen("HRB930", "科目（モデル）保守", {80, 60, 636, 454}).font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {15, 10, 40, 18}, "選択"),
    field("GSLC", {60, 10, 24, 18}, "9"),
    option("RADIO1", {95, 10, 110, 18}, "1.ﾕｰｻﾞｰﾌｧｲﾙ", "SLC"),
    option("RADIO2", {210, 10, 110, 18}, "2.ﾓﾃﾞﾙﾌｧｲﾙ", "SLC"),
    label("GJMNAM", {325, 10, 290, 18}),
    label("LABEL22", {20, 40, 35, 18}, "業種"),
    field("GGYOUSYU", {60, 40, 24, 18}, "9").disabled(),
    option("RADIO3", {95, 40, 80, 18}, "１．一般", "GYOUSYU").disabled(),
    option("RADIO4", {95, 60, 80, 18}, "２．建設", "GYOUSYU").disabled(),
    option("RADIO5", {180, 40, 85, 18}, "３．不動産", "GYOUSYU").disabled(),
    option("RADIO6", {180, 60, 85, 18}, "４．農業", "GYOUSYU").disabled(),
    label("LABEL3", {15, 95, 40, 18}, "主科目"),
    field("GKMCD1", {60, 95, 35, 18}, "999"),
    label("LABEL5", {100, 95, 40, 18}, "補　助"),
    field("GKMCD2", {145, 95, 35, 18}, "999"),
    label("LABEL12", {15, 120, 40, 18}, "科目名"),
    edit("GKMNM", {60, 120, 180, 18}).max_bytes(20).ime(Ime::On),
    label("LABEL13", {20, 140, 35, 18}, "略称"),
    edit("GRKMN", {60, 140, 120, 18}).max_bytes(12).ime(Ime::On),
    label("LABEL6", {275, 60, 58, 18}, "外部科目"),
    field("GGBCD", {335, 60, 35, 18}, "999"),
    label("LABEL9", {280, 80, 52, 18}, "科目SW"),
    field("GKMSW", {335, 80, 24, 18}, "9"),
    label("LABEL10", {280, 100, 52, 18}, "貸借SW"),
    field("GTSSW", {335, 100, 24, 18}, "9"),
    label("LABEL11", {280, 120, 52, 18}, "部門SW"),
    field("GBUSW", {335, 120, 24, 18}, "9"),
    label("LABEL16", {270, 140, 62, 18}, "表示順区分"),
    field("GNJKB", {335, 140, 24, 18}, "9"),
    label("LABEL20", {450, 55, 72, 18}, "①").align(Align::Center),
    label("LABEL21", {525, 55, 72, 18}, "②").align(Align::Center),
    label("LABEL17", {375, 75, 72, 18}, "課税対象日付"),
    field("GYMD1", {450, 75, 72, 18}, "9999/99/99").date(Date::ymd().western()).font_size(10),
    field("GYMD2", {525, 75, 72, 18}, "9999/99/99").date(Date::ymd().western()).font_size(10),
    label("LABEL18", {375, 95, 72, 18}, "借方税区分"),
    field("GRZK1", {450, 95, 72, 18}, "9999"),
    field("GRZK2", {525, 95, 72, 18}, "9999"),
    label("LABEL19", {375, 115, 72, 18}, "貸方税区分"),
    field("GSZK1", {450, 115, 72, 18}, "9999"),
    field("GSZK2", {525, 115, 72, 18}, "9999"),
    grid("TABLE1", {15, 165, 225, 240}, 21, kThisYear).col0_width(0).row_height(18).caption_height(20).font_size(11).hidden(),
    grid("TABLE2", {245, 165, 370, 240}, 21, kEarlierYears).col0_width(0).row_height(18).caption_height(20).font_size(11).hidden(),
    button("PUSH4", {15, 405, 90, 26}, "削除"),
    button("B-BACK", {115, 405, 90, 26}, "《 BACK ]").hidden(),
    button("B-NEXT", {275, 405, 90, 26}, "[ NEXT 》").hidden(),
    button("PUSH3", {470, 405, 76, 26}, "[ END ]"),
    label("GCYMD", {550, 410, 60, 15}),     // right of [ END ], which ends before it
};

}  // namespace

form::FormDef HRB930::layout() { return form::FormDef(kForm); }

HRB930::HRB930(form::Runtime& rt)
    : Program(rt, layout()), jm_f_(DJM::decl()), km_f_(DKM::decl()), nr_f_(SNR::decl("SNR1")) {
  on("HRB930-START", [] {});
  on("HRB930-OPENED", &HRB930::hrb930_opened);
  on("GSLC-RETURN", &HRB930::gslc_return);
  on("GGYOUSYU-RETURN", &HRB930::ggyousyu_return);
  on("RADIO1-CLICK", &HRB930::radio1_click);
  on("RADIO2-CLICK", &HRB930::radio2_click);
  for (int type = 1; type <= 4; ++type) on(std::string(kRadios[type + 1]) + "-CLICK", [this, type] { business_click(type); });
  on("GKMCD1-RETURN", &HRB930::gkmcd1_return);
  on("GKMCD2-RETURN", &HRB930::gkmcd2_return);
  for (const char* name : {"GKMNM", "GRKMN", "GGBCD", "GKMSW", "GTSSW", "GBUSW", "GNJKB", "GYMD1", "GRZK1", "GSZK1",
                           "GYMD2", "GRZK2", "GSZK2"}) {
    const std::string n = name;
    on(n + "-RETURN", [this, n] { field_return(n); });
    on(n + "-EDIT", [this] { note_edit(); });
  }
  on("GKMNM-CHANGE", [this] { note_edit(); });
  on("GRKMN-CHANGE", [this] { note_edit(); });
  on("TABLE1-EDIT", [this] { note_edit(); });
  on("TABLE2-EDIT", [this] { note_edit(); });
  on("TABLE1-RETURN", [this] { amount_return("TABLE1"); });
  on("TABLE2-RETURN", [this] { amount_return("TABLE2"); });
  on("B-NEXT-CLICK", &HRB930::b_next_click);
  on("B-BACK-CLICK", &HRB930::b_back_click);
  on("PUSH3-CLICK", &HRB930::push3_click);
  on("PUSH4-CLICK", &HRB930::push4_click);
  for (const RecordField& f : kFields) stores_into(f.control, 0, f.field);
  // The rows of an amount column store into fields of their own (the opening balance, a period's
  // totals, a year's): each cell's is said.
  for (const Cell& c : amount_cells()) cell_stores_into(c.grid, c.col, c.field);
  // The earlier years' rows of the periods they do not have take no typing: they stay blank.
  for (int row = kEarlierPeriods + 2; row <= kPeriods + 1; ++row)
    for (int col = 2; col <= 5; ++col) grid("TABLE2").set_cell_enabled(row, col, false);
  // The account master's take; a model's record takes the fields alone (nredit_sec).
  takes_record([this] {
    kmedit_sec();
    return km_rec_;
  });
}

void HRB930::hrb930_opened() {
  field("GSLC").set_focus();
  change_flag_ = '0';
  open_flag_ = '0';
  record_controls(false);
  label("GCYMD").set_caption("19970625");
  keep_shown();
}

// ---- the choice

void HRB930::gslc_return() {
  Decimal v = field("GSLC").value();
  if (v == Decimal(1))
    option("RADIO1").set_checked(true);
  else if (v == Decimal(2))
    option("RADIO2").set_checked(true);
  else
    field("GSLC").set_focus();
}

void HRB930::radio1_click() {
  field("GSLC").set_value(1);
  option("RADIO2").set_enabled(false);
  option("RADIO1").set_enabled(false);
  field("GSLC").set_enabled(false);
  scrdisp();
}

void HRB930::radio2_click() {
  field("GSLC").set_value(2);
  field("GGYOUSYU").set_enabled(true);
  for (int i = 2; i < 6; ++i) option(kRadios[i]).set_enabled(true);
  option("RADIO2").set_enabled(false);
  option("RADIO1").set_enabled(false);
  field("GSLC").set_enabled(false);
  field("GGYOUSYU").set_focus();
}

void HRB930::ggyousyu_return() {
  Decimal v = field("GGYOUSYU").value();
  for (int type = 1; type <= 4; ++type)
    if (v == Decimal(type)) {
      option(kRadios[type + 1]).set_checked(true);
      return;
    }
  field("GGYOUSYU").set_focus();
}

void HRB930::business_click(int type) {
  if (in_scrdisp_) return;       // the choice of the user file shows the company's type
  field("GGYOUSYU").set_value(type);
  scrdisp();
}

void HRB930::scrdisp() {
  const Decimal choice = Decimal(low_digits(field("GSLC").value(), 1));
  auto disable_choice = [this] {
    field("GSLC").set_enabled(false);
    field("GGYOUSYU").set_enabled(false);
    for (const char* r : kRadios) option(r).set_enabled(false);
  };
  if (choice == Decimal(1)) {
    if (!open_user_file()) {
      back_to_choice(false);
      keep_shown();
      return;
    }
    label("GJMNAM").set_caption(jm_rec_.get(DJM::JM_NAME));
    const int type = jm_rec_.get_int(DJM::JM_BUSINESS_TYPE);
    field("GGYOUSYU").set_value(type);
    if (type >= 1 && type <= 4) {
      in_scrdisp_ = true;
      option(kRadios[type + 1]).set_checked(true);
      in_scrdisp_ = false;
    }
    disable_choice();
    // Row labels: the opening balance, then each period by the year and month it starts; the
    // closing period 14 in green, the periods 15-20 grey.
    for (const char* g : {"TABLE1", "TABLE2"}) grid(g).set_cell(1, 1, sj("期首残"));
    for (int p = 1; p <= kPeriods; ++p) {
      const std::string text = p == 14 ? sj("決算") : std::string(jm_rec_.view().substr(DJM::JM_SYMD.at(p).off, 6));
      for (const char* g : {"TABLE1", "TABLE2"}) grid(g).set_cell(p + 1, 1, text);
      if (p >= 14) {
        const form::Color colour = p == 14 ? kGreen : kGrey;
        for (int c = 1; c <= 3; ++c) grid("TABLE1").set_cell_back_color(p + 1, c, colour);
        for (int c = 1; c <= 5; ++c) grid("TABLE2").set_cell_back_color(p + 1, c, colour);
      }
    }
    grid("TABLE1").set_visible(true);
    grid("TABLE2").set_visible(true);
    button("B-BACK").set_visible(true);
    button("B-NEXT").set_visible(true);
    open_flag_ = '1';
    record_controls(true);
    field("GKMCD1").set_focus();
  } else if (choice == Decimal(2)) {
    const int type = low_digits(field("GGYOUSYU").value(), 1);
    const std::optional<std::string_view> model = common::model_file_id(type);
    if (!model) return;
    nr_id_ = std::string(*model);
    label("GJMNAM").set_caption(sj(kModelTitles[type - 1]));
    nr_f_ = files::KeyedFile(SNR::decl(nr_id_));
    // A model file that does not open is told with its code, and the choice stays: an editor
    // that went on without it would take accounts and store none.
    const std::string nr_path = ids_.fget_prc(nr_id_);
    if (const files::FileStatus st = nr_f_.open(nr_path, files::OpenMode::IO); !st.ok()) {
      message_box(common::read_failure_text(kModelTitles[type - 1], st, nr_path));
      keep_shown();
      return;
    }
    disable_choice();
    grid("TABLE1").set_visible(false);
    grid("TABLE2").set_visible(false);
    button("B-BACK").set_visible(true);
    button("B-NEXT").set_visible(true);
    open_flag_ = '1';
    record_controls(true);
    field("GKMCD1").set_focus();
  } else {
    message_box(sj(kBadChoice));
    grid("TABLE1").set_visible(false);
    grid("TABLE2").set_visible(false);
    button("B-BACK").set_visible(false);
    button("B-NEXT").set_visible(false);
    field("GSLC").set_focus();
  }
  keep_shown();
}

// The files of the user file: the current company's master, its record 1 read
// (common::get_master), and its account master.  When one of them fails the user is told why and
// both are closed: no company chosen (no current company, no company master, or none with record
// 1), or the file and its code.  An editor that went on without them would take accounts and
// store none.  The screen stays for the models, so a failure is told without the closing line of
// a screen's opening.
bool HRB930::open_user_file() {
  // The control file that names the company's files failing as a path is read: told as that
  // file's failure, not as no company chosen or a master that cannot be read.
  const auto control_file = [this] {
    const files::FileStatus unread = ids_.control_file_status();
    return unread.ok() ? std::string() : common::unreadable_text(common::label_of("SCMK"), common::kControlFile, unread);
  };
  const auto why_not = [&]() -> std::string {
    const std::string jm_path = ids_.fget_prc("DJM ");
    if (std::string unread = control_file(); !unread.empty()) return unread;
    const files::FileStatus st = text::is_blank(jm_path) ? files::status::kMissing : jm_f_.open(jm_path, files::OpenMode::Input);
    if (st == files::status::kMissing) return sj(kNoCompany);
    if (!st.ok()) return common::unreadable_text("事業所マスタ", jm_path, st);
    files::Got<DJM::Rec> jm = common::get_master(jm_f_, ids_);
    if (jm.none()) return sj(kNoCompany);
    if (jm.failed()) return common::unreadable_text("事業所マスタ", jm_path, jm.status());
    jm_rec_ = *jm;
    const std::string km_path = ids_.fget_prc("DKM ");
    if (std::string unread = control_file(); !unread.empty()) return unread;
    if (const files::FileStatus km = km_f_.open(km_path, files::OpenMode::IO); !km.ok())
      return common::unreadable_text("科目マスタ", km_path, km);
    return {};
  };
  const std::string why = why_not();
  if (why.empty()) return true;
  message_box(why);
  if (jm_f_.is_open()) files::ignore(jm_f_.close(), "opened for input: nothing to commit");
  if (km_f_.is_open()) files::ignore(km_f_.close(), "nothing was written");
  return false;
}

// The choice controls as a choice wants them: the user file and the model file to choose from,
// the business type (with `types`) too, nothing chosen, and no file of a choice open.
void HRB930::back_to_choice(bool types) {
  field("GSLC").set_enabled(true);
  option("RADIO1").set_enabled(true);
  option("RADIO2").set_enabled(true);
  field("GGYOUSYU").set_enabled(types);
  for (int i = 2; i < 6; ++i) option(kRadios[i]).set_enabled(types);
  field("GSLC").set_value(0);
  field("GGYOUSYU").set_value(0);
  for (const char* r : kRadios) option(r).set_checked(false);
  open_flag_ = '0';
  record_controls(false);
  field("GSLC").set_focus();
}

// The record's controls take typing only while the files of a choice are open: before a choice,
// or after one whose files could not be opened, nothing typed there could be stored.
void HRB930::record_controls(bool on) {
  for (const char* name : {"GKMCD1", "GKMCD2"}) field(name).set_enabled(on);
  record_fields(on);
  button("PUSH4").set_enabled(on);
}

// The fields and amounts of the record shown take typing only while the record of the codes is
// known: read, or not on file (a new one).  After a read that failed they show what they showed
// and take nothing, so that no change of them is stored over a record the screen never read.
void HRB930::record_fields(bool on) {
  for (const RecordField& f : kFields) control(f.control).set_enabled(on);
  for (const char* name : {"TABLE1", "TABLE2"}) grid(name).set_enabled(on);
}

// A read of the choice's file that failed otherwise than with no such record (a lock or a read
// the disk failed, damage, another program's lock): told with its code, the record's fields
// taking no typing and nothing to store, the focus on `field` to read again.  False then.
bool HRB930::read_known(files::FileStatus st, const char* field_name) {
  if (!files::unusable(st)) return true;
  const bool km = account_master();
  const std::string path = (km ? km_f_ : nr_f_).host_path().string();
  message_box(common::call_failure_text(
      {.what = km ? "科目マスタ" : "科目モデル", .file = path, .status = st, .step = files::FailedCall::Kind::Read}));
  change_flag_ = '0';
  record_fields(false);
  keep_shown();
  field(field_name).set_focus();
  return false;
}

bool HRB930::account_master() const { return field("GSLC").value() == Decimal(1); }

int HRB930::code(const char* name) const { return low_digits(field(name).value(), 3); }

// ---- showing and clearing

void HRB930::show_fields(const char* rec) {
  field("GKMCD1").set_value(files::Zoned("", 0, 3).get(rec));
  field("GKMCD2").set_value(files::Zoned("", 3, 3).get(rec));
  for (const RecordField& f : kFields) {
    if (f.text())
      field(f.control).set_text(std::string_view(rec + f.field.off, f.field.len));
    else
      field(f.control).set_value(f.digits().get(rec));
  }
}

// An amount as its column shows it, without the pattern's leading blanks, so that a narrow
// cell shows the digits.
void HRB930::show_balances(const DKM::Rec& r) {
  const EditPattern& pattern = EditPattern::cached(kAmountPattern);
  for (const Cell& c : amount_cells()) {
    std::string text = pattern.format(r.get(c.field));
    text.erase(0, text.find_first_not_of(' '));
    grid(c.grid).set_cell(c.row, c.col, text);
  }
}

void HRB930::kmdisp_sec() {
  show_fields(km_rec_.data());
  show_balances(km_rec_);
}

void HRB930::nrdisp_sec() { show_fields(nr_rec_.data()); }

void HRB930::clear_balances() {
  for (const Cell& c : amount_cells()) grid(c.grid).set_cell(c.row, c.col, "");
}

void HRB930::clear_sec() {
  field("GKMCD1").clear();
  field("GKMCD2").clear();
  for (const RecordField& f : kFields) {
    if (f.text())
      field(f.control).set_text("");
    else
      field(f.control).clear();
  }
  clear_balances();
}

// ---- what the screen shows, to tell a change by the user from the program's own filling

std::vector<std::string> HRB930::shown() const {
  std::vector<std::string> v;
  for (const RecordField& f : kFields) v.push_back(field(f.control).display_text());
  for (const Cell& c : amount_cells()) v.push_back(grid(c.grid).cell(c.row, c.col));
  return v;
}

void HRB930::keep_shown() { kept_ = shown(); }

// The record of the codes shown, as `read` read it into `rec` (none when it found none).
void HRB930::note_loaded(const files::Outcome& read, const char* rec) {
  const std::size_t n = account_master() ? DKM::kSize : SNR::kSize;
  loaded_ = read.read() ? std::optional<std::string>(std::string(rec, n)) : std::nullopt;
}

// Every edit of a record field or an amount cell marks the shown record as changed; the
// program's own filling (a record shown, the fields cleared, the defaults of a code) does not.
void HRB930::note_edit() {
  if (shown() != kept_) change_flag_ = '1';
}

// ---- moving through the file

namespace {
// The record of a code (main account, sub-account) of `f`.
template <class Rec>
files::Got<Rec> get_code(files::KeyedFile& f, int main, int sub) {
  Rec key;
  files::Zoned("", 0, 3).set(key.data(), main);
  files::Zoned("", 3, 3).set(key.data(), sub);
  return f.get(key);
}
// The same into `area` when read; `area` keeps what it held otherwise.
template <class Rec>
files::Outcome read_code(files::KeyedFile& f, Rec& area, int main, int sub) {
  files::Got<Rec> got = get_code<Rec>(f, main, sub);
  if (got) area = *got;
  return got;
}
}  // namespace


void HRB930::step(bool forward) {
  const bool km = account_master();
  files::KeyedFile& f = km ? km_f_ : nr_f_;
  auto move = [&](auto& area) {
    auto key = area;
    files::Zoned("", 0, 3).set(key.data(), code("GKMCD1"));
    files::Zoned("", 3, 3).set(key.data(), code("GKMCD2"));
    const files::FileStatus st = forward ? f.start(key, Rel::GT) : f.start(key, Rel::LT, 0, true);
    if (!st.ok()) return files::Outcome(st);
    auto got = f.next<std::remove_cvref_t<decltype(area)>>();
    if (got) area = *got;
    return files::Outcome(got);
  };
  const files::Outcome moved = km ? move(km_rec_) : move(nr_rec_);
  if (!read_known(moved.status(), "GKMCD1")) return;
  record_fields(true);
  shown_whole_ = true;
  if (moved.read()) note_loaded(moved, km ? km_rec_.data() : nr_rec_.data());
  if (moved.status() == files::status::kNotFound) {
    loaded_.reset();
    message_box(sj(kLastRecord));
    clear_sec();
  } else if (moved.status() == files::status::kAtEnd) {
    message_box(sj(km ? kLastRecord : kLastModel));
  } else if (moved.read()) {
    if (km)
      kmdisp_sec();
    else
      nrdisp_sec();
  }
  keep_shown();
  field("GKMCD1").set_focus();
}

void HRB930::nextread_sec() { step(true); }
void HRB930::backread_sec() { step(false); }

// ---- code entry

void HRB930::gkmcd1_return() {
  change_flag_ = '0';
  if (!show_main()) return;
  keep_shown();
  field("GKMCD2").set_focus();
}

// The record of the main code typed read and shown whole (the fields cleared when it is not on
// file, the codes typed kept): true, or the failure told (read_known) and false, the record then
// not known.  A main code not on file keeps its digits in GKMCD1, so that the sub-account's Enter
// asks for that code's record: blanked, it would ask for 000-000 and make an account of that code.
bool HRB930::show_main() {
  shown_whole_ = false;
  const bool km = account_master();
  const files::Outcome read = km ? read_code(km_f_, km_rec_, code("GKMCD1"), 0) : read_code(nr_f_, nr_rec_, code("GKMCD1"), 0);
  if (!read_known(read.status(), "GKMCD1")) return false;
  record_fields(true);
  shown_whole_ = true;
  note_loaded(read, km ? km_rec_.data() : nr_rec_.data());
  if (read.none()) {
    const bool main_blank = field("GKMCD1").blank(), sub_blank = field("GKMCD2").blank();
    const Decimal main = field("GKMCD1").value(), sub = field("GKMCD2").value();
    clear_sec();
    if (!main_blank) field("GKMCD1").set_value(main);
    if (!sub_blank) field("GKMCD2").set_value(sub);
  } else if (km) {
    kmdisp_sec();
  } else {
    nrdisp_sec();
  }
  return true;
}

void HRB930::gkmcd2_return() {
  // The order and tax fields keep what the record shown before shows: when that record was not
  // read (a read that failed), the main code's is read and shown whole first, so that no field
  // left blank by the failure is stored as the record's.
  if (!shown_whole_) {
    change_flag_ = '0';
    if (!show_main()) return;
  }
  const bool km = account_master();
  const char* rec = km ? km_rec_.data() : nr_rec_.data();
  const files::Outcome read = km ? read_code(km_f_, km_rec_, code("GKMCD1"), code("GKMCD2"))
                                 : read_code(nr_f_, nr_rec_, code("GKMCD1"), code("GKMCD2"));
  if (!read_known(read.status(), "GKMCD2")) return;
  record_fields(true);
  note_loaded(read, rec);
  bool answered_no = false;
  if (read.read()) {
    // The record's own names, codes and switches; the order and tax fields keep what they show.
    field("GKMNM").set_text(std::string_view(rec + 45, 20));
    field("GRKMN").set_text(std::string_view(rec + 65, 12));
    field("GGBCD").set_value(files::Zoned("", 6, 3).get(rec));
    field("GKMSW").set_value(files::Zoned("", 9, 1).get(rec));
    field("GTSSW").set_value(files::Zoned("", 10, 1).get(rec));
    field("GBUSW").set_value(files::Zoned("", 11, 1).get(rec));
    if (km) show_balances(km_rec_);
  } else {
    if (message_box(sj(kNewQuestion), sj(kNewTitle), form::box::YesNo) == form::box::IdYes) {
      field("GKMNM").set_text("");
      field("GRKMN").set_text("");
      field("GKMSW").clear();
      field("GTSSW").clear();
      field("GBUSW").clear();
      if (km) {
        field("GGBCD").set_value(field("GKMCD1").value());
        // A new account starts without balances: amounts left from the account shown before
        // would be stored as its own.
        clear_balances();
      } else {
        field("GGBCD").clear();
      }
    } else {
      answered_no = true;
    }
  }
  field("GKMSW").set_value(default_account_switch(field("GKMCD2").value()));
  if (std::optional<int> side = default_side(field("GKMCD1").value())) field("GTSSW").set_value(*side);
  keep_shown();
  field(answered_no ? "GKMCD2" : "GKMNM").set_focus();
}

void HRB930::field_return(const std::string& name) {
  static const char* const kOrder[][2] = {
      {"GKMNM", "GRKMN"}, {"GRKMN", "GGBCD"}, {"GGBCD", "GKMSW"}, {"GKMSW", "GTSSW"}, {"GTSSW", "GBUSW"},
      {"GBUSW", "GNJKB"}, {"GNJKB", "GYMD1"}, {"GYMD1", "GRZK1"}, {"GRZK1", "GSZK1"}, {"GSZK1", "GYMD2"},
      {"GYMD2", "GRZK2"}, {"GRZK2", "GSZK2"}, {"GSZK2", "TABLE1"}};
  note_edit();
  for (const auto& o : kOrder)
    if (name == o[0]) {
      control(o[1]).set_focus();
      return;
    }
}

// ---- amounts typed

// Enter in an amount cell: a figure the record's eleven-digit field cannot hold is refused, and
// the cell stands as it did before it was typed.
void HRB930::amount_return(const char* name) {
  form::Control& g = grid(name);
  const int row = g.current_row(), col = g.current_col();
  if (row < 1 || col < 2 || typed_amount_fits(g.cell(row, col))) return;
  message_box(sj(kAmountTooWide));
  g.take_back_edit();
  note_edit();
}

// Before the record is stored: every amount cell fits its field, or the first that does not is
// told and the cursor put on it, and nothing is stored.
bool HRB930::amounts_fit() {
  for (const Cell& c : amount_cells()) {
    if (typed_amount_fits(grid(c.grid).cell(c.row, c.col))) continue;
    message_box(sj(kAmountTooWide));
    grid(c.grid).set_focus();
    grid(c.grid).select_cell(c.row, c.col);
    return false;
  }
  return true;
}

// ---- filling and writing the record

void HRB930::edit_fields(char* rec) {
  for (const RecordField& f : kFields) {
    if (f.text())
      text::put_fixed(rec + f.field.off, f.field.len, field(f.control).text());
    else
      f.digits().set(rec, field(f.control).value());
  }
}

void HRB930::kmedit_sec() {
  edit_fields(km_rec_.data());
  for (const Cell& c : amount_cells()) km_rec_.set(c.field, grid(c.grid).cell_value(c.row, c.col));
}

void HRB930::nredit_sec() { edit_fields(nr_rec_.data()); }

// The write sections tell the invalid key of their write or rewrite; the status goes to the save
// step, which tells a file held by another program.
files::FileStatus HRB930::kmwrite_sec() {
  const files::FileStatus st = km_f_.write(km_rec_);
  if (st == files::status::kDuplicateKey) {
    message_box(sj(kKmWriteFailed));
    field("GSLC").set_focus();
  }
  return st;
}
files::FileStatus HRB930::kmrewrite_sec() {
  const files::FileStatus st = km_f_.rewrite(km_rec_);
  if (st == files::status::kNotFound) {
    message_box(sj(kKmRewriteFailed));
    field("GSLC").set_focus();
  }
  return st;
}
files::FileStatus HRB930::nrwrite_sec() {
  const files::FileStatus st = nr_f_.write(nr_rec_);
  if (st == files::status::kDuplicateKey) {
    message_box(sj(kNrWriteFailed));
    field("GSLC").set_focus();
  }
  return st;
}
files::FileStatus HRB930::nrrewrite_sec() {
  const files::FileStatus st = nr_f_.rewrite(nr_rec_);
  if (st == files::status::kNotFound) {
    message_box(sj(kNrRewriteFailed));
    field("GSLC").set_focus();
  }
  return st;
}


// The save step: the record of the codes shown is rewritten, or written when it is not on file,
// as one change (common::WholeChange): the file's write lock, the record read under it, its
// write or rewrite, and the commit.  A failure of the file on the way or at the commit (another
// program's lock past the wait, a read or write the disk failed, a full disk, damage) gives it up
// and is told once; false then, the record staying on the screen unstored, to be stored again.
// Not on file for a rewrite, or already there for a write: told by the write step itself.
bool HRB930::save_step() {
  const int main = code("GKMCD1"), sub = code("GKMCD2");
  const bool km = account_master();
  files::KeyedFile& f = km ? km_f_ : nr_f_;
  common::WholeChange change({&f});
  // Over the record as it was shown only: another program's change of what the screen stores
  // since (or a record written or removed since) stores nothing, told with the offer to show it
  // again.
  auto store = [&](auto& area, auto fresh, auto edit, auto write, auto rewrite) {
    auto got = get_code<std::remove_cvref_t<decltype(area)>>(f, main, sub);
    if (change.stops(got.status(), f)) return;
    area = got ? *got : fresh(main, sub);
    (this->*edit)();
    if (!common::stores_over(change, f, loaded_ ? loaded_->data() : nullptr, got ? got->data() : nullptr, area.data())) return;
    (void)change.stops(got ? (this->*rewrite)() : (this->*write)(), f);
  };
  if (change.lock()) {
    if (km) store(km_rec_, new_account, &HRB930::kmedit_sec, &HRB930::kmwrite_sec, &HRB930::kmrewrite_sec);
    else store(nr_rec_, new_model_account, &HRB930::nredit_sec, &HRB930::nrwrite_sec, &HRB930::nrrewrite_sec);
  }
  if (change.commit()) {
    loaded_ = std::string(km ? std::string_view(km_rec_.view()) : std::string_view(nr_rec_.view()));   // what it stored, shown
    return true;
  }
  if (!change.changed()) message_box(failed(km, change));
  else if (common::ask_to_load_again(*this)) load_again();
  return false;
}

// The record of the codes shown, read again and shown whole as the file now holds it.
void HRB930::load_again() {
  const bool km = account_master();
  const int main = code("GKMCD1"), sub = code("GKMCD2");
  const files::Outcome read = km ? read_code(km_f_, km_rec_, main, sub) : read_code(nr_f_, nr_rec_, main, sub);
  if (!read_known(read.status(), "GKMCD1")) return;
  note_loaded(read, km ? km_rec_.data() : nr_rec_.data());
  record_fields(true);
  shown_whole_ = true;
  change_flag_ = '0';
  if (!read.read()) {
    clear_sec();
    field("GKMCD1").set_value(main);
    field("GKMCD2").set_value(sub);
  } else if (km) {
    kmdisp_sec();
  } else {
    nrdisp_sec();
  }
  keep_shown();
  field("GKMCD1").set_focus();
}

// A store or a removal of the choice's file given up with its failure: held by another program
// ("93", told as the file in use, to be done again), damage with the recovery, or the screen's
// own words with the code.
std::string HRB930::failed(bool km, const common::WholeChange& change) const {
  return change.text(sj(km ? kKmRewriteFailed : kNrRewriteFailed));
}

// A change is stored before another record is shown or the choice ends.  A screen that shows no
// record (the code fields blank after the end of the file) has nothing to store.  False when an
// amount was refused: the record stays on the screen, unstored.
bool HRB930::save() {
  note_edit();
  if (change_flag_ != '1') return true;
  if (field("GKMCD1").blank() && field("GKMCD2").blank()) return true;
  if (account_master() && !amounts_fit()) return false;
  return save_step();
}

// ---- buttons

void HRB930::b_next_click() {
  if (save()) nextread_sec();
}

void HRB930::b_back_click() {
  if (save()) backread_sec();
}

void HRB930::push3_click() {
  if (open_flag_ != '1') {
    close_myself();
    return;
  }
  const bool km = account_master();
  if (!save()) return;
  if (km) {
    files::ignore(jm_f_.close(), "opened for input: nothing to commit");
    files::ignore(km_f_.close(), "its writes were committed as each event returned");
  } else {
    files::ignore(nr_f_.close(), "its writes were committed as each event returned");
  }
  back_to_choice(true);
}

// The record of the codes removed as one change (common::WholeChange), as the save step stores
// one: not on file, nothing happens; held by another program or failed, told, the record stays
// on the screen and in the file.
void HRB930::push4_click() {
  const int main = code("GKMCD1"), sub = code("GKMCD2");
  const bool km = account_master();
  files::KeyedFile& f = km ? km_f_ : nr_f_;
  common::WholeChange change({&f});
  bool found = false;
  auto remove = [&](auto got) {
    if (got.none() || change.refuses(got.status(), f)) return;
    found = true;
    // The record as it was shown only: another program's change of it since removes nothing.
    if (!common::stores_over(change, f, loaded_ ? loaded_->data() : nullptr, got->data(), nullptr)) return;
    (void)change.refuses(f.remove(*got), f);
  };
  if (change.lock()) {
    if (km) remove(get_code<DKM::Rec>(f, main, sub));
    else remove(get_code<SNR::Rec>(f, main, sub));
  }
  if (!change.commit()) {
    if (!change.changed()) message_box(failed(km, change));
    else if (common::ask_to_load_again(*this)) load_again();
    return;
  }
  if (found) nextread_sec();
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB930>("HRB930"); }
