// The standard-taxation hub HRB590 (消費税申告書（本則課税）): a period chosen, its master loaded
// or its journal counted by rate group, the sales, purchases and bad debts corrected at two
// rates at a time with the totals and the taxable-sales ratio, the master stored or deleted, the
// journal counted again, and the period handed to the return form (F8) and the appended tables
// (F9).
#include <array>
#include <optional>
#include <string>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB590/form.h"
#include "tax/standard/figures.h"
#include "tax/standard/work_area.h"
#include "tax/common/hub_keys.h"
#include "tax/common/period.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using form::Color;

constexpr std::string_view kTitle = "消費税申告書（本則課税）";
constexpr int kQuestion = form::box::YesNo | form::box::IconQuestion;   // 36
constexpr std::int32_t kHelpTopic = 1590000;
constexpr Color kNewColour = Color::rgb(192, 176, 160);
constexpr Color kStoredColour = Color::rgb(0, 144, 240);
constexpr Color kDeleteColour = Color::rgb(208, 64, 112);

// The two groups a rate view shows: view 1 reduced 8 % and 10 %, any other 5 % and 8 %.
std::pair<int, int> view_groups(int view) { return view == 1 ? std::pair{2, 3} : std::pair{0, 1}; }

Decimal amount(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

W::Rec& area() { return shared::record<W>(); }

std::string file_name(std::string_view id) {
  if (id == "DTX2") return sj("消費税マスタ２");
  if (id == "DTX3") return sj("消費税マスタ３");
  return sj("消費税マスタ");
}

}  // namespace

class Hub : public form::Program {
 public:
  explicit Hub(form::Runtime& rt) : Program(rt, form::FormDef(hub_form())) {
    on("HRB590-OPENED", &Hub::opened);
    on("HRB590-CLOSE", &Hub::closed);
    on("HRB590-CLOSECHILD", &Hub::child_closed);
    on("GI-KIKAN-KB-RETURN", &Hub::period_return);
    on("GI-KIKAN-KB-EDIT", &Hub::period_edit);
    on("GI-KASIDAORE-RETURN", [this](int e) { field(e == 1 ? "GI-KASIDAORE" : "GI-KAISYU", e == 1 ? 2 : 1).set_focus(); });
    on("GI-KAISYU-RETURN", [this](int e) { field(e == 1 ? "GI-KAISYU" : "GI-KZURI", e == 1 ? 2 : 1).set_focus(); });
    on("GI-KZURI-RETURN", [this](int e) { amount_return("GI-KZURI", e, 4, "GI-HKZURI"); });
    on("GI-HKZURI-RETURN", [this](int e) { amount_return("GI-HKZURI", e, 2, "GI-MZEIURI"); });
    on("GI-MZEIURI-RETURN", [this](int e) { amount_return("GI-MZEIURI", e, 2, "GI-KZSHIR"); });
    on("GI-KZSHIR-RETURN", [this](int e) { amount_return("GI-KZSHIR", e, 4, "GI-KASIDAORE"); });
    on("GI-SNK-KB1-CLICK", [this] { return_kind(1); });
    on("GI-SNK-KB2-CLICK", [this] { return_kind(2); });
    on("PF1-CLICK", [] { common::help_key(kHelpTopic); });
    on("PF2-CLICK", &Hub::pf2);
    on("PF5-CLICK", &Hub::pf5);
    on("PF7-CLICK", &Hub::pf7);
    on("PF8-CLICK", [this] { open_child("HRB590M2"); });
    on("PF9-CLICK", [this] { open_child("HRB590F1"); });
    on("PF11-CLICK", &Hub::pf11);
    on("PF12-CLICK", &Hub::pf12);
  }

 private:
  // ---- opening and closing
  void opened() {
    common::change_reso(*this);
    // Any file but the three of the master that cannot be opened closes the hub without a word.
    const bool ok = cmk_.open(common::kControlFile, files::OpenMode::Input) == files::status::kOk &&
                    cms_.open(ids_.fget_prc("SCMS"), files::OpenMode::Input) == files::status::kOk &&
                    jm_file_.open(ids_.fget_prc("DJM "), files::OpenMode::Input) == files::status::kOk &&
                    mt_.open(ids_.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk;
    if (!ok) return close_myself();
    if (!tax_.open(ids_).ok()) {
      message_box(sj("消費税マスタオープンエラー"));
      return close_myself();
    }
    SCMS::Rec cms;
    cms.initialize();
    cms.set(SCMS::CMS_KEY, 1);
    if (cms_.read(cms) == files::status::kOk) eras_ = tax::eras_of(cms);
    jm_.initialize();
    jm_.set(DJM::JM_KEY, 1);
    if (jm_file_.read(jm_) != files::status::kOk) jm_.initialize();
    inclusive_ = jm_.get_int(DJM::JM_KEIRIKB) == 2;
    divisors_ = divisors_of(inclusive_);
    put_company(area(), jm_, eras_);
    field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GD-JMNAM").set_text(jm_.get(DJM::JM_NAME));
    const int kind = static_cast<int>(jm_.get_int(DJM::JM_RKBN));
    field("GD-KIST").set_value(amount(tax::fiscal_year_date(jm_.get_int(DJM::JM_KYMD), kind, eras_).shown));
    field("GD-KIEN").set_value(amount(tax::fiscal_year_date(jm_.get_int(DJM::JM_SYMD.at(13)), kind, eras_).shown));
    label("GD-INP-KBNM").set_text(sj(inclusive_ ? "税込記帳" : "税抜記帳"));
    delete_mode_ = 0;
    // The opening ends in the period's choice: no period is loaded, so no key of the amounts acts.
    entering_ = false;
    loaded_ = 0;
    disp_func();
    field("GI-KIKAN-KB").set_focus();
  }

  void closed() {
    tax_.close();
    for (files::KeyedFile* f : {&cms_, &jm_file_, &mt_})
      if (f->is_open()) files::ignore(f->close(), "opened for input");
    files::ignore(cmk_.close(), "opened for input; a file never opened answers 42");
  }

  void child_closed() {
    set_screen_enabled(true);
    // The return form and its sheets worked on the image: the return lines computed, the notes
    // and the interim and amended amounts are stored with the figures.
    if (child_ == "HRB590M2" && loaded_) {
      m_ = master_of(area());
      store();
    }
    child_.clear();
    field("GI-KASIDAORE", 1).set_focus();
  }

  void pf12() {
    if (loaded_ && entering_) {
      save_work();
      if (!(m_ == kept_) &&
          message_box(sj("入力内容を保存せずに終了します"), sj(kTitle), kQuestion) != form::box::IdYes)
        return;
    }
    close_myself();
  }

  // ---- the function keys by mode (DISP-FUNC)
  void disp_func() {
    tax::KeyCaptions cap = tax::idle_keys();
    if (entering_) {
      cap[2] = "入力完了";
      if (choice_.new_rates) cap[7] = rate_view_ == 1 ? "旧税率" : "新税率";
      cap[8] = "申告書";
      cap[9] = "付　表";
      cap[11] = "再読込";
    } else if (delete_mode_ == 0) {
      cap[5] = "削　除";
      label("GD-MDNAME").set_text(sj("　　　"));
      label("GD-MDNAME").set_back_color(kStoredColour);
    } else {
      cap[5] = "修　正";
      label("GD-MDNAME").set_text(sj("削　除"));
      label("GD-MDNAME").set_back_color(kDeleteColour);
    }
    tax::show_keys(*this, cap);
  }

  // ---- the period's choice
  void period_edit() {
    label("GD-MSG").set_text(sj("１：決算時確定申告、２～６：中間申告"));
    entering_ = false;
    disp_func();
  }

  void to_choice_mode() {
    entering_ = false;
    loaded_ = 0;
    disp_func();
  }

  void period_return() {
    disp_func();
    label("GD-MSG").set_text("");
    const Decimal v = field("GI-KIKAN-KB").value();
    const int cls = static_cast<int>(v.to_int());
    if (v != Decimal(cls) || cls < 1 || cls > 6) {
      label("GD-KIKAN-KBNM").set_text(sj("　"));
      return to_choice_mode();
    }
    const tax::PeriodChoice p = tax::choose_period(cls, jm_, eras_);
    label("GD-KIKAN-KBNM").set_text(tax::period_name(cls));
    if (p.outcome == tax::PeriodChoice::Outcome::NotSet) {
      message_box(sj("該当の申告期間は設定されていません"));
      return to_choice_mode();
    }
    field("GD-ST-KIKAN").set_value(amount(p.shown_start));
    field("GD-EN-KIKAN").set_value(amount(p.shown_end));
    choice_ = p;
    put_period(area(), p);
    rate_view_ = p.new_rates ? p.rate_view : 2;
    rate_captions();
    const char* total = p.new_rates ? "合　計（旧税率＋新税率）" : "合　　　計";
    label("URI-GOUKEI-LB").set_text(sj(total));
    label("SIR-GOUKEI-LB").set_text(sj(total));
    master_step(cls);
  }

  void master_step(int cls) {
    tax::Records r = cleared_records(cls);
    const tax::Loaded l = tax::read_records(tax_, r);
    if (l.failure) {
      message_box(sj("消費税マスタの読み込みに失敗しました（") + file_name(l.failure->file_id) + sj("）"));
      return to_choice_mode();
    }
    if (delete_mode_ != 0 && !l.found) {
      message_box(sj("該当の消費税マスタは作成されていません"));
      return;
    }
    if (delete_mode_ == 0) {
      label("GD-MDNAME").set_text(sj(l.found ? "修　正" : "登　録"));
      label("GD-MDNAME").set_back_color(l.found ? kStoredColour : kNewColour);
    }
    Master m;
    if (l.found) {
      // A missing companion reads as its cleared record: zero amounts, never another period's.
      if (l.missing2) message_box(sj("該当の消費税マスタ２は作成されていません"));
      if (l.missing3) message_box(sj("該当の消費税マスタ３は作成されていません"));
      m = master_of(r);
      load_image(area(), r);
    } else if (!count(cls, m)) {
      return to_choice_mode();
    }
    m_ = m;
    const bool amended = m_.lines[12] != 0 || m_.lines[13] != 0 || m_.lines[23] != 0 || m_.lines[24] != 0;
    return_kind(amended ? 2 : 1);
    tx_disp();
    if (delete_mode_ != 0) {
      if (message_box(sj("この内容の消費税マスタを削除します"), sj(kTitle), kQuestion) == form::box::IdYes) remove(cls);
      field("GI-KIKAN-KB").set_focus();
      return;
    }
    processing_ = l.found ? 2 : 1;
    loaded_ = cls;
    kept_ = m_;
    entering_ = true;
    disp_func();
    field("GI-KASIDAORE", 1).set_focus();
  }

  // The journal of the period by rate group into `m`; false (with a message) when a sum does
  // not fit or the journal cannot be read.
  bool count(int cls, Master& m) {
    label("GD-MSG").set_text(sj("ただいま仕訳データを集計しています。"));
    const Counted c = count_period(mt_, jm_, cls, choice_.stored_start, choice_.stored_end);
    label("GD-MSG").set_text(sj("　"));
    if (!c.status.ok()) {
      message_box(sj("仕訳データを読めません（") + std::string(c.status.str()) + sj("）"));
      return false;
    }
    if (c.summed.too_large) {
      message_box(sj("集計額が１１桁を超えるため集計できません"));
      return false;
    }
    m = Master{};
    m.groups = c.summed.groups;
    m.start = choice_.shown_start % 100'000'000;
    m.end = choice_.shown_end % 100'000'000;
    return true;
  }

  // ---- showing the period (TX-DISP with its totals and the ratio)
  void rate_captions() {
    const bool older = rate_view_ != 1;
    for (const char* n : {"URI-LB-1", "SI-LB-1"}) label(n).set_text(sj(older ? "５　％" : "軽　８　％"));
    for (const char* n : {"URI-LB-2", "SI-LB-2"}) label(n).set_text(sj(older ? "８　％" : "１　０　％"));
    label("KASI-LB-1").set_text(sj(older ? "５％" : "軽８％"));
    label("KASI-LB-2").set_text(sj(older ? "８％" : "１０％"));
  }

  RateFigures& shown_group(int column) {
    const auto [g1, g2] = view_groups(rate_view_);
    return m_.groups[static_cast<std::size_t>(column == 1 ? g1 : g2)];
  }

  void tx_disp() {
    for (int c = 1; c <= 2; ++c) {
      const RateFigures& f = shown_group(c);
      field("GI-KZURI", 2 * c - 1).set_value(amount(f.sales));
      field("GI-KZURI", 2 * c).set_value(amount(f.returns));
      field("GI-HKZURI", c).set_value(amount(f.nontaxable));
      field("GI-MZEIURI", c).set_value(amount(f.exempt));
      field("GI-KZSHIR", 2 * c - 1).set_value(amount(f.purchases));
      field("GI-KZSHIR", 2 * c).set_value(amount(f.purchase_returns));
      field("GI-KASIDAORE", c).set_value(amount(f.bad_debts));
      field("GI-KAISYU", c).set_value(amount(f.collections));
    }
    totals();
  }

  // The totals over the four groups, the subtotals of the shown columns and the ratio.
  void totals() {
    RateFigures all;
    for (const RateFigures& f : m_.groups) {
      all.sales += f.sales;
      all.returns += f.returns;
      all.nontaxable += f.nontaxable;
      all.exempt += f.exempt;
      all.purchases += f.purchases;
      all.purchase_returns += f.purchase_returns;
    }
    field("GI-KZURI-KEI", 1).set_value(amount(all.sales));
    field("GI-KZURI-KEI", 2).set_value(amount(all.returns));
    field("GI-HKZURI-KEI").set_value(amount(all.nontaxable));
    field("GI-MZEIURI-KEI").set_value(amount(all.exempt));
    field("GI-KZSHIR-KEI", 1).set_value(amount(all.purchases));
    field("GI-KZSHIR-KEI", 2).set_value(amount(all.purchase_returns));
    for (int c = 1; c <= 2; ++c) {
      const RateFigures& f = shown_group(c);
      field("GD-SYOKEI-URI", 2 * c - 1).set_value(amount(f.sales + f.nontaxable + f.exempt));
      field("GD-SYOKEI-URI", 2 * c).set_value(amount(f.returns));
    }
    field("GD-SYOKEI-GOU", 1).set_value(amount(all.sales + all.nontaxable + all.exempt));
    field("GD-SYOKEI-GOU", 2).set_value(amount(all.returns));
    field("GD-KZWARI").set_value(Decimal::from_scaled(sales_ratio(m_.groups, divisors_), 2));
  }

  // TX-DSPCLS: the figures of the sheet blanked.
  void tx_dspcls() {
    for (const auto& [name, n] : {std::pair{"GI-KZURI", 4}, {"GI-KZURI-KEI", 2}, {"GI-HKZURI", 2}, {"GI-MZEIURI", 2},
                                  {"GD-SYOKEI-URI", 4}, {"GD-SYOKEI-GOU", 2}, {"GI-KZSHIR", 4}, {"GI-KZSHIR-KEI", 2},
                                  {"GI-KASIDAORE", 2}, {"GI-KAISYU", 2}})
      for (int e = 1; e <= n; ++e) field(name, e).set_text("");
    for (const char* name : {"GI-HKZURI-KEI", "GI-MZEIURI-KEI", "GD-KZWARI"}) field(name).set_text("");
  }

  // ---- entry (SAVE-WORK and the RETURN handlers)
  std::int64_t shown(std::string_view name, int e) { return field(name, e).value().to_int(); }

  void save_work() {
    for (int c = 1; c <= 2; ++c) {
      RateFigures& f = shown_group(c);
      f.sales = shown("GI-KZURI", 2 * c - 1);
      f.returns = shown("GI-KZURI", 2 * c);
      f.nontaxable = shown("GI-HKZURI", c);
      f.exempt = shown("GI-MZEIURI", c);
      f.purchases = shown("GI-KZSHIR", 2 * c - 1);
      f.purchase_returns = shown("GI-KZSHIR", 2 * c);
      f.bad_debts = shown("GI-KASIDAORE", c);
      f.collections = shown("GI-KAISYU", c);
    }
  }

  void amount_return(std::string_view name, int e, int elements, std::string_view next) {
    save_work();
    totals();
    if (e < elements)
      field(name, e + 1).set_focus();
    else
      field(next, 1).set_focus();
  }

  void return_kind(int kind) {
    option("GI-SNK-KB1").set_checked(kind == 1);
    option("GI-SNK-KB2").set_checked(kind == 2);
    return_kind_ = kind;
    area().set(W::CTL_SNK_KB, kind);
  }

  // ---- the keys
  // TX-CREATE of the period on view; true when all three records were written.
  bool store() {
    stored_ = build_records(m_, divisors_, loaded_);
    if (const std::optional<tax::Failure> f = tax::store_records(tax_, ids_, stored_)) {
      message_box(sj("消費税マスタの書き込みに失敗しました（") + file_name(f->file_id) + sj("）"));
      return false;
    }
    // Once stored the period is in change mode, whichever key stored it.
    processing_ = 2;
    kept_ = m_;
    label("GD-MDNAME").set_text(sj("修　正"));
    label("GD-MDNAME").set_back_color(kStoredColour);
    return true;
  }

  void remove(int cls) {
    if (const std::optional<tax::Failure> f = tax::delete_period(tax_, ids_, cls, kStandard)) {
      message_box(sj("消費税マスタの削除に失敗しました（") + file_name(f->file_id) + sj("）"));
      return;
    }
    tx_dspcls();
    to_choice_mode();
  }

  void pf2() {
    if (!loaded_) return;
    const char* q = processing_ == 1 ? "この内容で消費税マスタを作成します" : "この内容で消費税マスタを更新します";
    if (message_box(sj(q), sj(kTitle), kQuestion) != form::box::IdYes) return;
    save_work();
    if (!store()) {
      // The figures stay and so does the entry.
      field("GI-KASIDAORE", 1).set_focus();
      return;
    }
    // Back to the period's choice at once, so that the blank fields are never taken for figures.
    tx_dspcls();
    to_choice_mode();
    field("GI-KIKAN-KB").set_focus();
  }

  void pf5() {
    delete_mode_ = delete_mode_ == 0 ? 1 : 0;
    disp_func();
  }

  void pf7() {
    if (!loaded_ || !choice_.new_rates) return;
    save_work();
    rate_view_ = rate_view_ == 1 ? 2 : 1;
    rate_captions();
    button("PF7").set_text(sj(rate_view_ == 1 ? "旧税率" : "新税率"));
    tx_disp();
  }

  void open_child(const char* name) {
    if (!loaded_) return;
    const char* q = processing_ == 1 ? "一旦、この内容で消費税マスタを作成します" : "一旦、この内容で消費税マスタを更新します";
    if (message_box(sj(q), sj(kTitle), kQuestion) != form::box::IdYes) {
      field("GI-KASIDAORE", 1).set_focus();
      return;
    }
    save_work();
    if (!store()) return;
    // The sheets read the master as stored, with the period's hand-over values.
    load_image(area(), stored_);
    hand_over(area(), loaded_, eras_);
    set_screen_enabled(false);
    child_ = name;
    if (open_screen("HRB590.DLL", name) < 0) {
      set_screen_enabled(true);
      child_.clear();
    }
  }

  void pf11() {
    if (!loaded_) return;
    if (message_box(sj("仕訳データの内容を再集計します"), sj(kTitle), kQuestion) != form::box::IdYes) return;
    Master m;
    if (!count(loaded_, m)) return;
    m_ = m;
    tx_disp();
    disp_func();
    field("GI-KASIDAORE", 1).set_focus();
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_file_{DJM::decl()}, mt_{DMT::decl()};
  tax::TaxFiles tax_;
  tax::Eras eras_;
  DJM::Rec jm_;
  bool inclusive_ = false;
  Divisors divisors_ = divisors_of(false);
  tax::PeriodChoice choice_;
  tax::Records stored_;      // the records last built for the store
  Master m_, kept_;          // the period on view, and as last loaded or stored
  int loaded_ = 0;           // its period class, 0 none
  bool entering_ = false;    // the amounts are entered (else the period is chosen)
  int delete_mode_ = 0;
  int processing_ = 0;       // 1 a new master, 2 a stored one
  int rate_view_ = 2;        // 1 reduced 8 % and 10 %, 2 5 % and 8 %
  int return_kind_ = 1;      // 1 normal, 2 amended
  std::string child_;
};

std::unique_ptr<form::Program> make_hub(form::Runtime& rt) { return std::make_unique<Hub>(rt); }

}  // namespace hrb::hrb590
