#include "tax/common/return_hub.h"


#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/help_key.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/scms.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"
#include "tax/common/hub_keys.h"
#include "runtime/decimal/edit.h"

namespace hrb::tax {

namespace {

using form::Color;

constexpr int kQuestion = form::box::YesNo | form::box::IconQuestion;   // 36
constexpr Color kNewColour = Color::rgb(192, 176, 160);
constexpr Color kStoredColour = Color::rgb(0, 144, 240);
constexpr Color kDeleteColour = Color::rgb(208, 64, 112);

std::string event(std::string_view name, std::string_view what) { return std::string(name) + "-" + std::string(what); }

}  // namespace

ReturnHub::ReturnHub(form::Runtime& rt, const ReturnHubSettings& s)
    : Program(rt, form::FormDef(s.form)), s_(s), m_(s.make_method()), cmk_(CMK::kSize), cms_(SCMS::decl()),
      jm_file_(DJM::decl()), mt_(DMT::decl()), zr_(SZR::decl("SZR")), km_(DKM::decl()) {
  on(event(s.name, "OPENED"), [this] { opened(); });
  on(event(s.name, "CLOSE"), [this] { closed(); });
  on(event(s.name, "CLOSECHILD"), [this] { child_closed(); });
  on("GI-KIKAN-KB-RETURN", [this] { period_return(); });
  on("GI-KIKAN-KB-EDIT", [this] { period_edit(); });
  // The bad debts, then the recoveries, then the method's first amount.
  on("GI-KASIDAORE-RETURN", [this](int e) { field(e == 1 ? "GI-KASIDAORE" : "GI-KAISYU", e == 1 ? 2 : 1).set_focus(); });
  on("GI-KAISYU-RETURN", [this](int e) { field(e == 1 ? "GI-KAISYU" : s_.first_amount, e == 1 ? 2 : 1).set_focus(); });
  on("GI-SNK-KB1-CLICK", [this] { return_kind(1); });
  on("GI-SNK-KB2-CLICK", [this] { return_kind(2); });
  on("PF1-CLICK", [this] { common::help_key(s_.help_topic); });
  on("PF2-CLICK", [this] { pf2(); });
  on("PF5-CLICK", [this] { pf5(); });
  on("PF7-CLICK", [this] { pf7(); });
  on("PF8-CLICK", [this] { open_child(s_.return_form); });
  on("PF9-CLICK", [this] { open_child(s_.tables); });
  on("PF11-CLICK", [this] { pf11(); });
  // What was typed is compared with the period stored, to ask before it is dropped.
  on_end_taking_typed("PF12", [this] { pf12(); });
  m_->bind(*this);
}

ReturnHub::~ReturnHub() = default;

std::int64_t ReturnHub::shown(std::string_view name, int element) { return field(name, element).value().to_int(); }

// ---- opening and closing

void ReturnHub::opened() {
  common::change_reso(*this);
  // The company first: one not chosen is said, a master that cannot be opened or read is told by
  // its file and kind, and the hub closes either way rather than show a blank company.
  if (!common::open_company_master_or_close(*this, jm_file_, ids_, files::OpenMode::Input, jm_,
                                            "事業所が選択されていません！"))
    return;
  const common::NamedOpen files[] = {
      common::named_open(cmk_, ids_, "SCMK", files::OpenMode::Input),
      common::named_open(cms_, ids_, "SCMS", files::OpenMode::Input),
      common::named_open(mt_, ids_, "DMT ", files::OpenMode::Input),
  };
  const common::OpenBoxes boxes = common::open_boxes(*this);
  if (!common::open_in_order(files, [this] { closed(); }, boxes.retry, boxes.tell)) return close_myself();
  if (const files::FileStatus st = tax_.open(ids_); !st.ok()) {
    message_box(master_open_failure_text(tax_.failed_id ? tax_.failed_id : "DTX ", st));
    return close_myself();
  }
  const common::NamedOpen rates[] = {common::named_open(zr_, ids_, "SZR ", files::OpenMode::Input)};
  if (!common::open_in_order(rates, [this] { closed(); }, boxes.retry, boxes.tell)) return close_myself();
  // The accounts' sale sides are read at this opening's first count, not here: a period whose
  // master is stored never needs them.
  sales_read_ = false;
  // The eras the dates are shown in: a management file without its record keeps the default ones,
  // one that could not be read is told and closes the hub.
  if (const files::Got<Eras> eras = read_eras(cms_)) {
    eras_ = *eras;
  } else if (eras.failed()) {
    const files::FileStatus st = eras.status();
    boxes.tell(common::read_failure_text("SCMS", st, ids_.fget_prc("SCMS")));
    return close_myself();
  }
  field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
  label("GD-JMNAM").set_text(jm_.get(DJM::JM_NAME));
  m_->open_company(*this, jm_, eras_);
  // The fiscal year as the company's calendar gives it, the calendar named.
  field("GD-KIST").set_text(calendar_day_text(jm_, jm_.get_int(DJM::JM_KYMD)));
  field("GD-KIEN").set_text(calendar_day_text(jm_, jm_.get_int(DJM::JM_SYMD.at(13))));
  label("GD-INP-KBNM").set_text(sj(jm_.get_int(DJM::JM_KEIRIKB) == 1 ? "税抜記帳" : "税込記帳"));
  // The opening ends in the period's choice: no period is loaded, so no key of the amounts acts.
  mode_ = Mode::Choosing;
  processing_ = Processing::None;
  loaded_ = 0;
  on_sheet_ = false;
  show_keys_by_mode();
  field("GI-KIKAN-KB").set_focus();
}

void ReturnHub::closed() {
  tax_.close();
  for (files::KeyedFile* f : {&cms_, &jm_file_, &mt_, &zr_})
    if (f->is_open()) files::ignore(f->close(), "opened for input");
  files::ignore(cmk_.close(), "opened for input; a file never opened answers 42");
}

void ReturnHub::child_closed() {
  set_screen_enabled(true);
  // The return form and its sheets worked on the shared record: the lines computed, the notes
  // and the interim and amended amounts are stored with the figures.
  if (child_ == s_.return_form && loaded_) {
    m_->return_form_closed();
    store();
  }
  child_.clear();
  field("GI-KASIDAORE", 1).set_focus();
}

// F12 closes the hub; when the figures on the sheet differ from those last loaded or stored it
// asks first (No the default: Enter keeps them), and No returns to the sheet with the figures as
// they are.
void ReturnHub::pf12() {
  if (on_sheet_) {
    m_->take(*this);
    if (m_->changed() && !ask_to_drop(sj("入力内容を保存せずに終了します"), sj(s_.title))) return;
  }
  close_myself();
}

// ---- the function keys by mode

void ReturnHub::show_keys_by_mode() {
  KeyCaptions cap = idle_keys();
  if (mode_ == Mode::Entering) {
    cap[2] = "入力完了";
    if (choice_.new_rates) cap[7] = rate_view_ == RateView::Newer ? "旧税率" : "新税率";
    cap[8] = "申告書";
    cap[9] = "付　表";
    cap[11] = "再読込";
  } else if (mode_ == Mode::Choosing) {
    cap[5] = "削　除";
    label("GD-MDNAME").set_text(sj("　　　"));
    label("GD-MDNAME").set_back_color(kStoredColour);
  } else {
    cap[5] = "修　正";
    label("GD-MDNAME").set_text(sj("削　除"));
    label("GD-MDNAME").set_back_color(kDeleteColour);
  }
  show_keys(*this, cap);
}

// ---- the period's choice

void ReturnHub::period_edit() {
  label("GD-MSG").set_text(sj("１：決算時確定申告、２～６：中間申告"));
  if (mode_ == Mode::Entering) mode_ = Mode::Choosing;
  show_keys_by_mode();
}

void ReturnHub::to_choice() {
  if (mode_ == Mode::Entering) mode_ = Mode::Choosing;
  loaded_ = 0;
  show_keys_by_mode();
}

void ReturnHub::period_return() {
  show_keys_by_mode();
  label("GD-MSG").set_text("");
  const Decimal v = field("GI-KIKAN-KB").value();
  const int cls = static_cast<int>(v.to_int());
  if (v != Decimal(cls) || cls < 1 || cls > 6) {
    label("GD-KIKAN-KBNM").set_text(sj("　"));
    return to_choice();
  }
  const PeriodChoice p = choose_period(cls, jm_, eras_);
  label("GD-KIKAN-KBNM").set_text(period_name(cls));
  if (p.outcome == PeriodChoice::Outcome::NotSet) {
    message_box(sj("該当の申告期間は設定されていません"));
    return to_choice();
  }
  field("GD-ST-KIKAN").set_text(period_day_text(jm_, p.shown_start, p.start_era));
  field("GD-EN-KIKAN").set_text(period_day_text(jm_, p.shown_end, p.end_era));
  choice_ = p;
  m_->put_period(p);
  rate_view_ = p.rate_view == 1 ? RateView::Newer : RateView::Older;
  rate_captions();
  const char* total = p.new_rates ? "合　計（旧税率＋新税率）" : "合　　　計";
  label("URI-GOUKEI-LB").set_text(sj(total));
  label(s_.total_label).set_text(sj(total));
  master_step(cls);
}

void ReturnHub::master_step(int cls) {
  const Loaded l = m_->load(tax_, cls);
  if (l.failure) {
    message_box(failure_text(*l.failure, "消費税マスタの読み込みに失敗しました（", files::FailedCall::Kind::Read));
    return to_choice();
  }
  const bool deleting = mode_ == Mode::Deleting;
  if (deleting && !l.found) {
    message_box(sj("該当の消費税マスタは作成されていません"));
    return;
  }
  // A master stored for another period (the closing year's, carried into the new year under the
  // same key) is no master of this period: said before any of its figures shows, and the sheet
  // counts as a period to create.
  earlier_.clear();
  if (of_another_period(l, choice_)) {
    earlier_ = sj("この申告期間の消費税マスタは、") + stored_period_text(jm_, eras_, l.start, l.end, choice_) +
               sj("の申告のものです。") + "\r" + sj("再読込［Ｆ１１］で今期の仕訳データを集計してください。");
    message_box(earlier_);
  }
  const bool own = l.found && earlier_.empty();
  if (!deleting) show_mode_label(own);
  std::string notice;
  if (l.found) {
    // A missing companion loads as its cleared record: zero amounts, never another period's.
    if (l.missing2) message_box(sj("該当の消費税マスタ２は作成されていません"));
    if (l.missing3) message_box(sj("該当の消費税マスタ３は作成されていません"));
  } else {
    if (!count(false, notice)) return to_choice();
  }
  return_kind(m_->amended() ? 2 : 1);
  m_->compute();
  m_->show(*this);
  m_->keep();
  on_sheet_ = true;
  label("GD-MSG").set_text(earlier_.empty() ? notice : sj("前の申告期間の数字です。再読込［Ｆ１１］で今期の仕訳データを集計してください。"));
  if (deleting) {
    if (message_box(sj("この内容の消費税マスタを削除します"), sj(s_.title), kQuestion) == form::box::IdYes) remove(cls);
    field("GI-KIKAN-KB").set_focus();
    return;
  }
  processing_ = own ? Processing::Update : Processing::Create;
  loaded_ = cls;
  mode_ = Mode::Entering;
  show_keys_by_mode();
  field("GI-KASIDAORE", 1).set_focus();
}

// The journal of the period counted into the figures; false (with a message) when a sum does not
// fit or the journal cannot be read.  `notice` gets the guidance shown once the figures are.
bool ReturnHub::count(bool keep_entered, std::string& notice) {
  label("GD-MSG").set_text(sj("ただいま仕訳データを集計しています。"));
  if (!read_sale_sides()) return false;
  const CountOutcome c = m_->count(mt_, jm_, choice_, sales_, keep_entered);
  label("GD-MSG").set_text(sj("　"));
  notice = unplaced_notice(c.unplaced);
  if (!c.notice.empty()) notice += (notice.empty() ? "" : sj("　")) + c.notice;
  if (notice.empty()) notice = sj("　");
  if (!c.status.ok()) {
    message_box(common::read_failure_text(common::label_of("DMT "), c.status, ids_.fget_prc("DMT ")));
    return false;
  }
  if (c.too_large) {
    message_box(sj("集計額が１１桁を超えるため集計できません"));
    return false;
  }
  return true;
}

// The accounts' sale sides, once an opening, so that a count can tell the sales stored without a
// class; a company without an account master has none.  One that could not be opened or read is
// told and the count refused (false): its notice would otherwise be shown cut as complete.
bool ReturnHub::read_sale_sides() {
  if (sales_read_) return true;
  sales_ = SaleSides();
  // The master's path comes from the control file: one that could not be read is told as the
  // control file's read, not as an account master with a blank name.
  std::string_view failed = common::label_of("DKM ");
  files::FileStatus st = common::named_open(km_, ids_, "DKM ", files::OpenMode::Input).open(failed);
  if (failed != common::label_of("DKM ")) {
    message_box(common::call_failure_text({.what = failed, .status = st, .step = files::FailedCall::Kind::Read}));
    return false;
  }
  if (st == files::status::kMissing) {
    sales_read_ = true;
    return true;
  }
  if (st.ok()) {
    files::Got<SaleSides> sides = tax::read_sale_sides(km_);
    files::ignore(km_.close(), "opened for input");
    st = sides.status();
    if (sides) sales_ = std::move(*sides);
  }
  if (!st.ok()) {
    message_box(common::read_failure_text("DKM ", st, ids_.fget_prc("DKM ")));
    return false;
  }
  sales_read_ = true;
  return true;
}

// The sales of the period stored without a class, which the return counts nowhere: how many,
// and the first by its date as the hub shows dates and its slip number.
std::string ReturnHub::unplaced_notice(const Unplaced& u) const {
  if (u.count == 0) return {};
  const std::int64_t d = fiscal_year_date(u.first_date, static_cast<int>(jm_.get_int(DJM::JM_RKBN)), eras_).shown;
  const std::string first = edited("99", d / 10000) + "/" + edited("99", d / 100) + "/" + edited("99", d) + " No." +
                            std::to_string(u.first_slip);
  return std::to_string(u.count) + sj("件の売上が集計されていません（最初の伝票 ") + first + sj("）");
}

void ReturnHub::rate_captions() {
  const bool older = rate_view_ == RateView::Older;
  const std::string row = std::string(s_.rate_labels);
  for (const std::string& n : {std::string("URI-LB-1"), row + "-1"}) label(n).set_text(sj(older ? "５　％" : "軽　８　％"));
  for (const std::string& n : {std::string("URI-LB-2"), row + "-2"}) label(n).set_text(sj(older ? "８　％" : "１　０　％"));
  label("KASI-LB-1").set_text(sj(older ? "５％" : "軽８％"));
  label("KASI-LB-2").set_text(sj(older ? "８％" : "１０％"));
}

void ReturnHub::return_kind(int kind) {
  option("GI-SNK-KB1").set_checked(kind == 1);
  option("GI-SNK-KB2").set_checked(kind == 2);
  m_->set_return_kind(kind);
}

// ---- the keys

// The store of the period on view; true when all three records were written.  Once stored the
// period is updated, whichever key stored it.
bool ReturnHub::store() {
  if (const std::optional<Failure> f = m_->store(tax_, loaded_, choice_)) {
    if (!told_changed(*f)) message_box(failure_text(*f, "消費税マスタの書き込みに失敗しました（"));
    return false;
  }
  stored();
  return true;
}

// A store succeeded: the period's master exists, so the mode label and the questions of F2, F8
// and F9 are those of a stored period, and the figures stored are the ones F12 compares with.
void ReturnHub::stored() {
  processing_ = Processing::Update;
  m_->keep();
  show_mode_label(true);
}

// The mode label: 修　正 over a period whose master is stored, 登　録 over one without.
void ReturnHub::show_mode_label(bool stored) {
  label("GD-MDNAME").set_text(sj(stored ? "修　正" : "登　録"));
  label("GD-MDNAME").set_back_color(stored ? kStoredColour : kNewColour);
}

std::string ReturnHub::failure_text(const Failure& f, std::string_view own, files::FailedCall::Kind step) const {
  // Another program's lock as the file in use, damage with the recovery, a folder that may not be
  // written as such, any other as the screen's own words with the code and the line of its kind (a
  // full disk); each names the file whose call failed (the company master, whose change stamps
  // the tax master's commit carries, by its own name).
  const std::filesystem::path file = !f.file.empty()    ? f.file
                                     : f.file_id == "DTX2" ? tax_.tx2.host_path()
                                     : f.file_id == "DTX3" ? tax_.tx3.host_path()
                                                           : tax_.tx.host_path();
  const std::string what = f.file.empty() ? to_utf8(file_name(f.file_id)) : common::file_label(f.file.string());
  return common::call_failure_text(
      {.what = what, .file = file.filename().string(), .status = f.status, .step = step, .own = std::string(own) + what + "）"});
}

std::string ReturnHub::file_name(std::string_view id) const {
  if (id == "DTX2") return sj("消費税マスタ２");
  if (id == "DTX3") return sj("消費税マスタ３");
  return sj("消費税マスタ");
}

void ReturnHub::remove(int cls) {
  if (const std::optional<Failure> f = delete_period(tax_, cls, s_.method)) {
    if (!told_changed(*f, cls)) message_box(failure_text(*f, "消費税マスタの削除に失敗しました（"));
    return;
  }
  cleared();
}

// A store or a deletion refused because another program changed the period's master since the
// sheet loaded it: told with the offer to load the period again (いいえ keeps the sheet as it
// is).  False for any other failure, which the caller tells.
bool ReturnHub::told_changed(const Failure& f, int cls) {
  if (!common::changed_since_loaded(f.status)) return false;
  if (common::ask_to_load_again(*this)) master_step(cls != 0 ? cls : loaded_);
  return true;
}

// The sheet blanked after a store or a deletion: the period is chosen again before any key acts,
// so that the blank fields are never taken for figures.
void ReturnHub::cleared() {
  m_->blank(*this);
  on_sheet_ = false;
  to_choice();
}

bool ReturnHub::figures_of_the_period() {
  if (earlier_.empty()) return true;
  message_box(earlier_);
  field("GI-KASIDAORE", 1).set_focus();
  return false;
}

void ReturnHub::pf2() {
  if (!loaded_ || !figures_of_the_period()) return;
  const char* q = processing_ == Processing::Create ? "この内容で消費税マスタを作成します" : "この内容で消費税マスタを更新します";
  // No stores nothing: the figures stay on the sheet, unstored, and the focus goes to the period.
  if (message_box(sj(q), sj(s_.title), kQuestion) != form::box::IdYes) {
    field("GI-KIKAN-KB").set_focus();
    return;
  }
  m_->take(*this);
  if (!store()) {
    // The figures stay and so does the entry: the focus in them, not in the period field.
    field("GI-KASIDAORE", 1).set_focus();
    return;
  }
  cleared();
  field("GI-KIKAN-KB").set_focus();
}

void ReturnHub::pf5() {
  mode_ = mode_ == Mode::Choosing ? Mode::Deleting : Mode::Choosing;
  show_keys_by_mode();
}

void ReturnHub::pf7() {
  if (!loaded_ || !choice_.new_rates) return;
  m_->take(*this);
  rate_view_ = rate_view_ == RateView::Newer ? RateView::Older : RateView::Newer;
  rate_captions();
  button("PF7").set_text(sj(rate_view_ == RateView::Older ? "新税率" : "旧税率"));
  m_->show(*this);
}

void ReturnHub::open_child(std::string_view name) {
  if (!loaded_ || !figures_of_the_period()) return;
  const char* q = processing_ == Processing::Create ? "一旦、この内容で消費税マスタを作成します"
                                                    : "一旦、この内容で消費税マスタを更新します";
  if (message_box(sj(q), sj(s_.title), kQuestion) != form::box::IdYes) {
    field("GI-KASIDAORE", 1).set_focus();
    return;
  }
  m_->take(*this);
  if (!store()) return;
  m_->hand_over(name, loaded_, eras_);
  set_screen_enabled(false);
  child_ = name;
  if (open_screen(s_.library, name) < 0) {
    set_screen_enabled(true);
    child_.clear();
  }
}

void ReturnHub::pf11() {
  if (!loaded_) return;
  // The count replaces the figures the sheet shows, typed ones too: No is the default.
  if (!ask_to_drop(sj("仕訳データの内容を再集計します"), sj(s_.title))) return;
  // The lines the user entered on the return form (interim payments, base-period sales, the
  // amended amounts) are none of the journal's: they survive the count, but for those of another
  // period's master, which are none of this period's either.
  std::string notice;
  if (!count(earlier_.empty(), notice)) return;
  earlier_.clear();
  m_->show(*this);
  m_->compute();
  label("GD-MSG").set_text(notice);
  mode_ = Mode::Entering;
  show_keys_by_mode();
  field("GI-KASIDAORE", 1).set_focus();
}

std::unique_ptr<form::Program> make_return_hub(form::Runtime& rt, const ReturnHubSettings& s) {
  return std::make_unique<ReturnHub>(rt, s);
}

}  // namespace hrb::tax
