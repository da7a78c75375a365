#include "company/common/hrb310c.h"

#include "common/failure_text.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/snr.h"
#include "common/records/sktm.h"
#include "common/screen_fit.h"
#include "company/common/fields.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {
constexpr int kAccountRows = 1000;
}

namespace {

using namespace form;

constexpr Column kDepartments[] = {text_column("部門名", 130, 12), column("ｺｰﾄﾞ", 60, "Z9")};
// The code and the name come from the account model and only the 部門 mark is the user's: the
// creation finds each account's mark by the code in its row.
constexpr Column kAccountMarks[] = {locked(column("ｺｰﾄﾞ", 60, "ZZ9")), locked(column("科目名", 140)), column("部門", 60, "9")};

constexpr Row kForm[] = {
    screen("HRB310C", "部門設定", {162, 84, 700, 570}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 12),
    label("LABEL1", {24, 16, 220, 18}, "部門別管理を行いますか？"),
    field("BUMONKBN", {30, 44, 20, 22}, "9"),
    option("RADIO1", {64, 44, 170, 22}, "１．部門管理しない", "BUMON"),
    option("RADIO2", {240, 44, 170, 22}, "２．部門管理する", "BUMON"),
    label("LABEL29", {24, 82, 120, 18}, " 部　門 "),
    grid("BUMONTBL", {24, 104, 250, 206}, 9, kDepartments).disabled(),
    grid("KAMOKUTBL", {300, 82, 376, 420}, kAccountRows, kAccountMarks).disabled(),
    label("LABEL27", {24, 330, 250, 18}, "［１］：部門管理を行う"),
    label("LABEL28", {24, 354, 250, 18}, "［０］：部門管理を行わない"),
    label("LABEL30", {24, 420, 250, 22}, "しばらくお待ち下さい").hidden().fore(colors::red),
    fkey("PF3", Key::F3, {20, 522, 100, 30}, "[F3] 選択").disabled(),
    fkey("PF5", Key::F5, {126, 522, 100, 30}, "[F5] 部門名").disabled(),
    fkey("PF7", Key::F7, {232, 522, 100, 30}, "[F7] 科目").disabled(),
    fkey("PF9", Key::F9, {460, 522, 100, 30}, "[F9] 作成"),
    fkey("PF12", Key::F12, {578, 522, 110, 30}, "[F12] 前画面"),
};

}  // namespace

form::FormDef HRB310C::layout() { return form::FormDef(kForm); }

HRB310C::HRB310C(form::Runtime& rt) : Program(rt, layout()), ktm_(SKTM::decl()), t1_(DTM::decl("ST1")) {
  on("HRB310C-START", std::function<void()>([] {}));
  on("HRB310C-OPENED", &HRB310C::hrb310c_opened);
  on("HRB310C-CLOSE", &HRB310C::hrb310c_close);
  on("BUMONKBN-RETURN", &HRB310C::bumonkbn_return);
  on("RADIO1-CLICK", &HRB310C::radio1_click);
  on("RADIO2-CLICK", &HRB310C::radio2_click);
  on("PF3-CLICK", &HRB310C::pf3_click);
  on("PF5-CLICK", &HRB310C::pf5_click);
  on("PF7-CLICK", &HRB310C::pf7_click);
  on("PF9-CLICK", &HRB310C::pf9_click);
  on_end_taking_typed("PF12", &HRB310C::pf12_click);   // the departments go into the company first
  on("BUMONTBL-RETURN", &HRB310C::bumontbl_return);
  on("KAMOKUTBL-RETURN", &HRB310C::kamokutbl_return);
  cell_stores_into(kDepartmentCells);
  cell_stores_into(kMarkCells);
  takes_record([this] {
    take_departments();
    return jm_;
  });
}

void HRB310C::stop_opening(const char* text, int code) { stop_opening_text(sj(text), code); }

void HRB310C::stop_opening_text(const std::string& text, int code) {
  message_box(text);
  set_work310_code(code);
  close_myself();
}

void HRB310C::stop_opening(std::string_view id, files::FileStatus st, const char* text) {
  const std::string path = ids_.fget_prc(id);
  stop_opening_text(common::read_failure_text(common::file_label(path), st, path, sj(text)), 0);
}

void HRB310C::hrb310c_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  if (const files::FileStatus o = ktm_.open(ids_.fget_prc("SKTM"), files::OpenMode::Input); !o.ok())
    return stop_opening("SKTM", o, "固定資産テーブルモデルが異常です！");
  const std::int64_t business_type = jm_.get_int(DJM::JM_BUSINESS_TYPE);
  const std::optional<std::string_view> model = common::model_file_id(business_type);
  if (!model) return stop_opening("業種が選択されていません！", 2);
  nr_id_ = *model;
  const std::string nr_id(*model);
  const std::string t2_id = "ST2" + std::to_string(business_type);
  nr_ = std::make_unique<files::KeyedFile>(SNR::decl(nr_id));
  t2_ = std::make_unique<files::KeyedFile>(DTK::decl(t2_id));
  if (const files::FileStatus o = nr_->open(ids_.fget_prc(nr_id), files::OpenMode::Input); !o.ok())
    return stop_opening(nr_id, o, "科目モデルが異常です！");
  if (const files::FileStatus o = t1_.open(ids_.fget_prc("ST1 "), files::OpenMode::Input); !o.ok())
    return stop_opening("ST1 ", o, "摘要モデルが異常です！");
  if (const files::FileStatus o = t2_->open(ids_.fget_prc(t2_id), files::OpenMode::Input); !o.ok())
    return stop_opening(t2_id, o, "科目別摘要モデルが異常です！");

  SNR::Rec from;
  from.set(SNR::NR_KMCD, 501000);
  const files::FileStatus start = nr_->start(from, files::Rel::GE);
  if (!start.ok()) return stop_opening(nr_id, start, "科目モデルが異常です！");
  files::Got<SNR::Rec> r = nr_->next<SNR::Rec>();
  if (!r) return stop_opening(nr_id, r.status(), "科目モデルが異常です！");
  form::Control& g = grid("KAMOKUTBL");
  listed_ = 0;
  for (;;) {
    if (r->get(SNR::NR_KMCD2) == 0 && r->get(SNR::NR_KMSW) == 0 && listed_ < kAccountRows) {
      ++listed_;
      g.set_cell_value(listed_, 1, r->get(SNR::NR_KMCD1));
      g.set_cell(listed_, 2, r->get(SNR::NR_RNAM));
    }
    r = nr_->next<SNR::Rec>();
    // A model that fails part way stops the opening: a short list would leave accounts unoffered.
    if (r.failed()) return stop_opening(nr_id, r.status(), "科目モデルが異常です！");
    if (!r || r->get(SNR::NR_KMCD1) == 999) break;
  }
  g.set_rows(listed_);
  field("BUMONKBN").set_value(1);
  field("BUMONKBN").set_focus();
}

void HRB310C::close_models() {
  if (nr_) files::ignore(nr_->close(), "opened for input: nothing to commit");
  files::ignore(t1_.close(), "opened for input: nothing to commit");
  if (t2_) files::ignore(t2_->close(), "opened for input: nothing to commit");
  files::ignore(ktm_.close(), "opened for input: nothing to commit");
}

void HRB310C::hrb310c_close() { close_models(); }

void HRB310C::ask_and_create() {
  if (message_box(sj("事業所を作成しますか？"), sj("新規事業所の作成"), 36) == form::box::IdYes) return datasakusei();
  field("BUMONKBN").set_focus();
}

void HRB310C::bumonkbn_return() {
  switch (int_value(field("BUMONKBN"))) {
    case 1:
      option("RADIO1").set_checked(true);
      return ask_and_create();
    case 2: {
      option("RADIO2").set_checked(true);
      form::Control& g = grid("BUMONTBL");
      g.set_focus();
      g.select_cell(1, 1);
      return;
    }
    default: field("BUMONKBN").set_focus();
  }
}

void HRB310C::radio1_click() {
  form::Control& g = grid("KAMOKUTBL");
  for (int r = 1; r <= listed_; ++r) g.set_cell(r, 3, "");
  field("BUMONKBN").set_value(1);
  for (const char* c : {"KAMOKUTBL", "BUMONTBL", "PF5", "PF7"}) control(c).set_enabled(false);
}

void HRB310C::radio2_click() {
  form::Control& g = grid("KAMOKUTBL");
  for (int r = 1; r <= listed_; ++r) g.set_cell_value(r, 3, g.cell_value(r, 1) == 899 ? 0 : 1);
  field("BUMONKBN").set_value(2);
  for (const char* c : {"KAMOKUTBL", "BUMONTBL", "PF3", "PF5", "PF7"}) control(c).set_enabled(true);
  form::Control& b = grid("BUMONTBL");
  b.set_focus();
  b.select_cell(1, 1);
}

void HRB310C::pf3_click() { field("BUMONKBN").set_focus(); }

void HRB310C::pf5_click() {
  button("PF3").set_enabled(false);
  form::Control& b = grid("BUMONTBL");
  b.set_focus();
  b.select_cell(1, 1);
}

void HRB310C::pf7_click() {
  button("PF3").set_enabled(false);
  form::Control& g = grid("KAMOKUTBL");
  g.set_focus();
  g.select_cell(1, 3);
}

void HRB310C::pf9_click() {
  auto v = int_value(field("BUMONKBN"));
  if (v < 1 || v > 2) {
    message_box(sj("部門管理の有無を指定して下さい！"));
    return (void)field("BUMONKBN").set_focus();
  }
  ask_and_create();
}

void HRB310C::pf12_click() {
  close_models();
  set_work310_code(3);
  close_myself();
}

void HRB310C::bumontbl_return() {
  form::Control& b = grid("BUMONTBL");
  int row = std::max(1, b.current_row()), col = b.current_col();
  if (col <= 1) return b.select_cell(row, 2);
  b.select_cell(row >= 9 ? 1 : row + 1, 1);
}

void HRB310C::kamokutbl_return() {
  form::Control& g = grid("KAMOKUTBL");
  const int row = g.current_row();
  if (row < 1 || row > listed_) return;
  if (g.cell_value(row, 3) > 1) g.set_cell_value(row, 3, 1);
  // Enter moves on to the row below, as the grid does.
  if (row < listed_) g.select_cell(row + 1, g.current_col());
}

}  // namespace hrb::company
