// The simplified-taxation hub HRB580 (消費税申告書（簡易課税）): a period chosen, its master
// loaded or its journal aggregated, the sales by class corrected at two rates at a time with the
// totals, taxable sales and shares, the master stored or deleted, the journal aggregated again,
// and the period handed to the return form (F8) and the appended-table print (F9).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/scms.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB580/form.h"
#include "tax/simplified/computation.h"
#include "tax/simplified/figures.h"
#include "tax/common/hub_keys.h"
#include "tax/common/master.h"
#include "tax/common/period.h"
#include "tax/common/period_figures.h"

namespace hrb::hrb580 {

using namespace tax::simplified;
namespace {

using W = WorkArea;
using form::Color;
using tax::group;
using tax::kClasses;

constexpr std::string_view kTitle = "消費税申告書（簡易課税）";
constexpr int kQuestion = form::box::YesNo | form::box::IconQuestion;   // 36
constexpr std::int32_t kHelpTopic = 1580000;
constexpr Color kNewColour = Color::rgb(192, 176, 160);
constexpr Color kStoredColour = Color::rgb(0, 144, 240);
constexpr Color kDeleteColour = Color::rgb(208, 64, 112);

// The hub's switches keep their values from one opening to the next, as the program's working
// storage does: the rate view, the column entered last, delete mode, the processing class
// (1 create, 2 update, 3 delete) and entry mode.
struct Switches {
  int rate_view = 0;
  int column = 0;
  int delete_mode = 0;
  int processing = 0;
  int entering = 0;
};
Switches& sw() {
  static Switches s;
  return s;
}

W::Rec& area() { return shared::record<W>(); }

std::string field_name(int cls) { return "GI-" + std::to_string(cls) + "SYU-URI"; }
std::string total_name(int cls) { return "GI-" + std::to_string(cls) + "SYU-GOUKEI"; }

}  // namespace

class Hub : public form::Program {
 public:
  explicit Hub(form::Runtime& rt) : Program(rt, form::FormDef(hub_form())) {
    on("HRB580-OPENED", &Hub::opened);
    on("HRB580-CLOSE", &Hub::closed);
    on("HRB580-CLOSECHILD", &Hub::child_closed);
    on("PF12-CLICK", &Hub::pf12);
    on("GI-KIKAN-KB-RETURN", &Hub::period_return);
    on("GI-KIKAN-KB-EDIT", &Hub::period_edit);
    on("GI-KASIDAORE-RETURN", &Hub::bad_debt_return);
    on("GI-KAISYU-RETURN", &Hub::collection_return);
    for (int c = 1; c <= kClasses; ++c)
      on(field_name(c) + "-RETURN", std::function<void(int)>([this, c](int e) { sales_return(c, e); }));
    on("GI-HIK-MEN-URI-RETURN", &Hub::row_return);
    on("PF1-CLICK", [] { common::help_key(kHelpTopic); });
    on("PF2-CLICK", &Hub::pf2);
    on("PF5-CLICK", &Hub::pf5);
    on("PF7-CLICK", &Hub::pf7);
    on("PF8-CLICK", [this] { open_child("HRB580M2"); });
    on("PF9-CLICK", [this] { open_child("HRB580F1"); });
    on("PF11-CLICK", &Hub::pf11);
    on("GI-SNK-KB1-CLICK", [this] { return_kind(1); });
    on("GI-SNK-KB2-CLICK", [this] { return_kind(2); });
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
    if (zr_.open(ids_.fget_prc("SZR "), files::OpenMode::Input) != files::status::kOk) return close_myself();
    SCMS::Rec cms;
    cms.initialize();
    cms.set(SCMS::CMS_KEY, 1);
    if (cms_.read(cms) == files::status::kOk) eras_ = tax::eras_of(cms);
    jm_.initialize();
    jm_.set(DJM::JM_KEY, 1);
    if (jm_file_.read(jm_) != files::status::kOk) {
      jm_.initialize();
    }
    sw().delete_mode = 0;
    field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GD-JMNAM").set_text(jm_.get(DJM::JM_NAME));
    const auto [kist, kien] = tax::open_company(area(), jm_, eras_);
    field("GD-KIST").set_value(Decimal(static_cast<long long>(kist)));
    field("GD-KIEN").set_value(Decimal(static_cast<long long>(kien)));
    label("GD-INP-KBNM").set_text(sj(jm_.get_int(DJM::JM_KEIRIKB) == 1 ? "税抜記帳" : "税込記帳"));
    field("GI-HIK-MEN-URI", 5).set_enabled(false);
    field("GI-HIK-MEN-URI", 6).set_enabled(false);
    // The opening ends in choice mode: only the keys of the period's choice act.
    sw().entering = 0;
    loaded_ = 0;
    disp_func();
    field("GI-KIKAN-KB").set_focus();
  }

  void closed() {
    tax_.close();
    for (files::KeyedFile* f : {&cms_, &jm_file_, &mt_, &zr_})
      if (f->is_open()) files::ignore(f->close(), "opened for input");
    files::ignore(cmk_.close(), "opened for input; a file never opened answers 42");
  }

  void pf12() {
    if (loaded_ && sw().entering == 1) {
      save_work();
      if (rules_figures() != kept_ &&
          message_box(sj("入力内容を保存せずに終了します"), sj(kTitle), kQuestion) != form::box::IdYes)
        return;
    }
    close_myself();
  }

  void child_closed() {
    set_screen_enabled(true);
    if (child_ == "HRB580M2" && loaded_) store();
    field("GI-KASIDAORE", 1).set_focus();
  }

  // ---- the function keys by mode (DISP-FUNC)
  void disp_func() {
    tax::KeyCaptions cap = tax::idle_keys();
    if (sw().entering == 1) {
      cap[2] = "入力完了";
      if (area().get_int(W::RSTX_SINZEIRITU_SW) == 1) cap[7] = sw().rate_view == 1 ? "旧税率" : "新税率";
      cap[8] = "申告書";
      cap[9] = "付　表";
      cap[11] = "再読込";
    } else if (sw().delete_mode == 0) {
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
    sw().entering = 0;
    disp_func();
  }

  void period_return() {
    disp_func();
    label("GD-MSG").set_text("");
    W::Rec& w = area();
    w.set(W::RSTX_ST_SINNENGOU_SW, 0);
    w.set(W::RSTX_EN_SINNENGOU_SW, 0);
    const Decimal v = field("GI-KIKAN-KB").value();
    const int cls = static_cast<int>(v.to_int());
    if (v != Decimal(cls) || cls < 1 || cls > 6) {
      label("GD-KIKAN-KBNM").set_text(sj("　"));
      to_choice_mode();
      return;
    }
    const tax::PeriodChoice p = tax::choose_period(cls, jm_, eras_);
    if (p.outcome == tax::PeriodChoice::Outcome::NotSet) {
      label("GD-KIKAN-KBNM").set_text(tax::period_name(cls));
      message_box(sj("該当の申告期間は設定されていません"));
      to_choice_mode();
      return;
    }
    label("GD-KIKAN-KBNM").set_text(tax::period_name(cls));
    field("GD-ST-KIKAN").set_value(Decimal(static_cast<long long>(p.shown_start)));
    field("GD-EN-KIKAN").set_value(Decimal(static_cast<long long>(p.shown_end)));
    tax::put_period(w, p);
    sw().rate_view = p.rate_view;
    rate_captions();
    const char* total = p.new_rates ? "合　計（旧税率＋新税率）" : "合　　　計";
    label("URI-GOUKEI-LB").set_text(sj(total));
    label("KZ-GOUKEI-LB").set_text(sj(total));
    master_step(cls, p);
  }

  void to_choice_mode() {
    sw().entering = 0;
    disp_func();
  }

  void master_step(int cls, const tax::PeriodChoice& p) {
    W::Rec& w = area();
    W::Rec before = w;
    const tax::Loaded l = tax::load_period(tax_, w, cls);
    if (l.failure) {
      w = before;
      message_box(sj("消費税マスタの読み込みに失敗しました（") + file_name(l.failure->file_id) + sj("）"));
      return to_choice_mode();
    }
    if (sw().delete_mode != 0 && !l.found) {
      message_box(sj("該当の消費税マスタは作成されていません"));
      return;
    }
    if (sw().delete_mode == 0) {
      label("GD-MDNAME").set_text(sj(l.found ? "修　正" : "登　録"));
      label("GD-MDNAME").set_back_color(l.found ? kStoredColour : kNewColour);
    }
    std::string notice;
    if (l.found) {
      if (l.missing2) message_box(sj("該当の消費税マスタ２は作成されていません"));
      if (l.missing3) message_box(sj("該当の消費税マスタ３は作成されていません"));
    } else if (!aggregate(cls, p.shown_start, p.shown_end, notice)) {
      return to_choice_mode();
    }
    const bool amended = w.get_int(W::WK_SNK.at(13)) != 0 || w.get_int(W::WK_SNK.at(14)) != 0 ||
                         w.get_int(W::WK_SNK.at(24)) != 0 || w.get_int(W::WK_SNK.at(25)) != 0;
    option("GI-SNK-KB1").set_checked(!amended);
    option("GI-SNK-KB2").set_checked(amended);
    w.set(W::RSTX_SNK_KB, amended ? 2 : 1);
    compute();
    tx_disp();
    label("GD-MSG").set_text(notice);
    if (sw().delete_mode != 0) {
      sw().processing = 3;
      if (message_box(sj("この内容の消費税マスタを削除します"), sj(kTitle), kQuestion) == form::box::IdYes) remove(cls);
      field("GI-KIKAN-KB").set_focus();
      return;
    }
    sw().processing = l.found ? 2 : 1;
    loaded_ = cls;
    kept_ = rules_figures();
    sw().entering = 1;
    disp_func();
    field("GI-KASIDAORE", 1).set_focus();
  }

  // The journal of the period into the work area; false (with a message) when a sum does not
  // fit or the journal cannot be read.  `notice` gets the guidance shown afterwards.
  bool aggregate(int cls, std::int64_t shown_start, std::int64_t shown_end, std::string& notice) {
    W::Rec& w = area();
    w.set(W::RSTX_KEIRIHOUSIKI, jm_.get(DJM::JM_KEIRIKB));
    label("GD-MSG").set_text(sj("ただいま仕訳データを集計しています。"));
    const tax::Aggregated a = tax::aggregate_period(w, mt_, jm_, cls, shown_start, shown_end);
    notice = sj("　");
    if (!a.status.ok()) {
      message_box(sj("仕訳データを読めません（") + std::string(a.status.str()) + sj("）"));
      return false;
    }
    if (a.too_large) {
      message_box(sj("集計額が１１桁を超えるため集計できません"));
      return false;
    }
    if (a.unclassed) notice = sj("業種区分のない売上があります");
    return true;
  }

  // ---- showing the period (TX-DISP with its totals and CALC-KZURI)
  void rate_captions() {
    const bool older = sw().rate_view == 2;
    label("URI-LB-1").set_text(sj(older ? "５　％" : "軽　８　％"));
    label("KZURI-LB-1").set_text(sj(older ? "５　％" : "軽　８　％"));
    label("URI-LB-2").set_text(sj(older ? "８　％" : "１　０　％"));
    label("KZURI-LB-2").set_text(sj(older ? "８　％" : "１　０　％"));
    label("KASI-LB-1").set_text(sj(older ? "５％" : "軽８％"));
    label("KASI-LB-2").set_text(sj(older ? "８％" : "１０％"));
  }

  static Decimal amount(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

  // A sum into a field, or the field emptied and the reason shown when it has no room.
  void show_sum(form::Control& f, std::optional<std::int64_t> v) {
    if (v) {
      f.set_value(amount(*v));
    } else {
      f.set_text("");
      label("GD-MSG").set_text(sj("合計が１１桁を超えています"));
    }
  }

  void tx_disp() {
    const W::Rec& w = area();
    const auto [g1, g2] = view_groups(sw().rate_view);
    for (int c = 1; c <= kClasses; ++c) {
      const std::string n = field_name(c);
      field(n, 1).set_value(amount(w.get_int(group(g1).sales.at(c))));
      field(n, 2).set_value(amount(w.get_int(group(g1).returns.at(c))));
      field(n, 3).set_value(amount(w.get_int(group(g2).sales.at(c))));
      field(n, 4).set_value(amount(w.get_int(group(g2).returns.at(c))));
    }
    field("GI-KASIDAORE", 1).set_value(amount(w.get_int(group(g1).bad_debts)));
    field("GI-KASIDAORE", 2).set_value(amount(w.get_int(group(g2).bad_debts)));
    field("GI-KAISYU", 1).set_value(amount(w.get_int(group(g1).collections)));
    field("GI-KAISYU", 2).set_value(amount(w.get_int(group(g2).collections)));
    field("GI-HIK-MEN-URI", 1).set_value(amount(w.get_int(group(g1).nontaxable)));
    field("GI-HIK-MEN-URI", 2).set_value(amount(w.get_int(group(g1).exempt)));
    field("GI-HIK-MEN-URI", 3).set_value(amount(w.get_int(group(g2).nontaxable)));
    field("GI-HIK-MEN-URI", 4).set_value(amount(w.get_int(group(g2).exempt)));
    // The totals over all four groups, the subtotal row, then the taxable sales and shares.
    for (int c = 1; c <= kClasses; ++c) {
      show_sum(field(total_name(c), 1), class_total(w, c, false));
      show_sum(field(total_name(c), 2), class_total(w, c, true));
    }
    show_sum(field("GI-HIK-MEN-URI", 5), row_total(w, false));
    show_sum(field("GI-HIK-MEN-URI", 6), row_total(w, true));
    for (int e = 1; e <= 4; ++e) subtotal_of_column(e);
    subtotal_of_total(1);
    subtotal_of_total(2);
    sw().column = 1;
    calc_kzuri();
    sw().column = 3;
    calc_kzuri();
  }

  std::int64_t shown(std::string_view name, int e) { return field(name, e).value().to_int(); }

  void subtotal_of_column(int e) {
    std::vector<std::int64_t> v;
    for (int c = 1; c <= kClasses; ++c) v.push_back(shown(field_name(c), e));
    show_sum(field("GD-SYOKEI-URI", e), sum11(v));
  }
  void subtotal_of_total(int e) {
    std::vector<std::int64_t> v;
    for (int c = 1; c <= kClasses; ++c) v.push_back(shown(total_name(c), e));
    show_sum(field("GD-SYOKEI-GOU", e), sum11(v));
  }

  // CALC-KZURI: every class's taxable sales computed and stored, shown for the two groups of the
  // view and the total, and the shares of the column entered last and of the total.
  void calc_kzuri() {
    W::Rec& w = area();
    tax::store_taxable_sales(w);
    const auto [g1, g2] = view_groups(sw().rate_view);
    for (int c = 1; c <= kClasses; ++c) {
      const std::string n = "GD-" + std::to_string(c) + "SYU-KZURI";
      field(n, 1).set_value(amount(taxable_of(w, g1, c)));
      field(n, 2).set_value(amount(taxable_of(w, g2, c)));
      show_sum(field(n, 3), taxable_total(w, c));
    }
    show_shares(sw().column == 1 || sw().column == 2 ? 1 : 2);
    show_shares(3);
  }

  void show_shares(int col) {
    std::array<std::int64_t, 6> a{};
    for (int c = 1; c <= kClasses; ++c)
      a[static_cast<std::size_t>(c - 1)] = shown("GD-" + std::to_string(c) + "SYU-KZURI", col);
    const std::array<std::int64_t, 6> p = shares(a);
    for (int c = 1; c <= kClasses; ++c)
      field("GD-" + std::to_string(c) + "SYU-WARI", col)
          .set_value(Decimal::from_scaled(p[static_cast<std::size_t>(c - 1)], 2));
  }

  // TX-DSPCLS: the figures of the sheet blanked.
  void tx_dspcls() {
    for (int c = 1; c <= kClasses; ++c) {
      for (int e = 1; e <= 4; ++e) field(field_name(c), e).set_text("");
      for (int e = 1; e <= 2; ++e) field(total_name(c), e).set_text("");
      for (int e = 1; e <= 3; ++e) {
        field("GD-" + std::to_string(c) + "SYU-KZURI", e).set_text("");
        field("GD-" + std::to_string(c) + "SYU-WARI", e).set_text("");
      }
    }
    for (int e = 1; e <= 6; ++e) field("GI-HIK-MEN-URI", e).set_text("");
    for (int e = 1; e <= 4; ++e) field("GD-SYOKEI-URI", e).set_text("");
    for (int e = 1; e <= 2; ++e) {
      field("GD-SYOKEI-GOU", e).set_text("");
      field("GI-KASIDAORE", e).set_text("");
      field("GI-KAISYU", e).set_text("");
    }
  }

  // ---- entry (SAVE-WORK and the RETURN handlers)
  void save_work() {
    W::Rec& w = area();
    const auto [g1, g2] = view_groups(sw().rate_view);
    for (int c = 1; c <= kClasses; ++c) {
      const std::string n = field_name(c);
      w.set(group(g1).sales.at(c), shown(n, 1));
      w.set(group(g1).returns.at(c), shown(n, 2));
      w.set(group(g2).sales.at(c), shown(n, 3));
      w.set(group(g2).returns.at(c), shown(n, 4));
    }
    w.set(group(g1).nontaxable, shown("GI-HIK-MEN-URI", 1));
    w.set(group(g1).exempt, shown("GI-HIK-MEN-URI", 2));
    w.set(group(g2).nontaxable, shown("GI-HIK-MEN-URI", 3));
    w.set(group(g2).exempt, shown("GI-HIK-MEN-URI", 4));
    w.set(group(g1).bad_debts, shown("GI-KASIDAORE", 1));
    w.set(group(g2).bad_debts, shown("GI-KASIDAORE", 2));
    w.set(group(g1).collections, shown("GI-KAISYU", 1));
    w.set(group(g2).collections, shown("GI-KAISYU", 2));
  }

  void bad_debt_return(int e) {
    field(e == 1 ? "GI-KASIDAORE" : "GI-KAISYU", e == 1 ? 2 : 1).set_focus();
  }
  void collection_return(int e) {
    if (e == 1)
      field("GI-KAISYU", 2).set_focus();
    else
      field(field_name(1), 1).set_focus();
  }

  void sales_return(int cls, int e) {
    sw().column = e;
    save_work();
    calc_kzuri();
    const W::Rec& w = area();
    const int total_col = e == 1 || e == 3 ? 1 : 2;
    show_sum(field(total_name(cls), total_col), class_total(w, cls, total_col == 2));
    subtotal_of_total(total_col);
    subtotal_of_column(e);
    if (e < 4)
      field(field_name(cls), e + 1).set_focus();
    else if (cls < kClasses)
      field(field_name(cls + 1), 1).set_focus();
    else
      field("GI-HIK-MEN-URI", 1).set_focus();
  }

  void row_return(int e) {
    save_work();
    if (e >= 1 && e <= 4) show_sum(field("GI-HIK-MEN-URI", e == 1 || e == 3 ? 5 : 6), row_total(area(), e == 2 || e == 4));
    if (e < 4) field("GI-HIK-MEN-URI", e + 1).set_focus();
  }

  std::vector<std::int64_t> rules_figures() const { return entered_figures(area()); }

  // ---- the keys
  // TX-CREATE of the period on view; true when all three records were written.
  bool store() {
    const std::optional<tax::Failure> f =
        tax::store_period(tax_, ids_, area(), loaded_, field("GD-ST-KIKAN").value().to_int(),
                          field("GD-EN-KIKAN").value().to_int());
    if (f) {
      message_box(sj("消費税マスタの書き込みに失敗しました（") + file_name(f->file_id) + sj("）"));
      return false;
    }
    after_store();
    return true;
  }
  void after_store() {
    sw().processing = 2;
    kept_ = rules_figures();
    label("GD-MDNAME").set_text(sj("修　正"));
    label("GD-MDNAME").set_back_color(kStoredColour);
  }
  static std::string file_name(std::string_view id) {
    if (id == "DTX2") return sj("消費税マスタ２");
    if (id == "DTX3") return sj("消費税マスタ３");
    return sj("消費税マスタ");
  }

  void remove(int cls) {
    if (const std::optional<tax::Failure> f = tax::delete_period(tax_, ids_, cls)) {
      message_box(sj("消費税マスタの削除に失敗しました（") + file_name(f->file_id) + sj("）"));
      return;
    }
    cleared();
  }

  // The sheet blanked after a store or a deletion: the period is chosen again before any key
  // acts, so that the blank fields are never taken for figures.
  void cleared() {
    tx_dspcls();
    loaded_ = 0;
    to_choice_mode();
  }

  void pf2() {
    if (sw().delete_mode != 0) {
      if (loaded_ && message_box(sj("この内容の消費税マスタを削除します"), sj(kTitle), kQuestion) == form::box::IdYes)
        remove(loaded_);
      field("GI-KIKAN-KB").set_focus();
      return;
    }
    if (!loaded_) return;
    const char* q = sw().processing == 1 ? "この内容で消費税マスタを作成します" : "この内容で消費税マスタを更新します";
    if (message_box(sj(q), sj(kTitle), kQuestion) == form::box::IdYes) {
      save_work();
      if (!store()) {
        // The figures stay and so does the entry: the focus in them, not in the period field,
        // whose EDIT would end it.
        field("GI-KASIDAORE", 1).set_focus();
        return;
      }
      cleared();
    }
    field("GI-KIKAN-KB").set_focus();
  }

  void pf5() {
    sw().delete_mode = sw().delete_mode == 0 ? 1 : 0;
    disp_func();
  }

  void pf7() {
    save_work();
    sw().rate_view = sw().rate_view == 1 ? 2 : 1;
    rate_captions();
    button("PF7").set_text(sj(sw().rate_view == 2 ? "新税率" : "旧税率"));
    tx_disp();
  }

  void open_child(const char* name) {
    if (!loaded_) return;
    const char* q = sw().processing == 1 ? "一旦、この内容で消費税マスタを作成します" : "一旦、この内容で消費税マスタを更新します";
    if (message_box(sj(q), sj(kTitle), kQuestion) != form::box::IdYes) {
      field("GI-KASIDAORE", 1).set_focus();
      return;
    }
    save_work();
    const tax::Records r = tax::build_records(area(), loaded_, field("GD-ST-KIKAN").value().to_int(),
                                              field("GD-EN-KIKAN").value().to_int());
    if (const std::optional<tax::Failure> f = tax::store_records(tax_, ids_, r)) {
      message_box(sj("消費税マスタの書き込みに失敗しました（") + file_name(f->file_id) + sj("）"));
      return;
    }
    after_store();
    tax::load_records(area(), r);
    W::Rec& w = area();
    // The newest era's name, which the return form prints beside the company's particulars.
    w.set(W::RSTX_NENGOUNM, eras_.newest_name);
    // The return form's local tax of the newer rates on their net tax cut to hundreds: a period
    // of the newer rates ending on or after 1 April of era year 2.
    if (std::string_view(name) == "HRB580M2")
      w.set(W::RSTX_YOUSIKI_KB, w.get_int(W::RSTX_SINZEIRITU_SW) == 1 && w.get_int(W::RSTX_EN_KIKAN) >= 20401 ? 1 : 0);
    compute();
    set_screen_enabled(false);
    child_ = name;
    if (open_screen("HRB580.DLL", name) < 0) set_screen_enabled(true);
  }

  void pf11() {
    if (!loaded_) return;
    if (message_box(sj("仕訳データの内容を再集計します"), sj(kTitle), kQuestion) != form::box::IdYes) return;
    std::string notice;
    // The lines the user entered on the return form (interim payments, base-period sales, the
    // amended amounts) are none of the journal's: they survive the aggregation.
    W::Rec& w = area();
    std::array<std::int64_t, kEnteredLines.size()> entered{};
    for (std::size_t i = 0; i < kEnteredLines.size(); ++i) entered[i] = w.get_int(W::RSTX_SNK.at(kEnteredLines[i]));
    const bool ok =
        aggregate(loaded_, field("GD-ST-KIKAN").value().to_int(), field("GD-EN-KIKAN").value().to_int(), notice);
    for (std::size_t i = 0; i < kEnteredLines.size(); ++i) w.set(W::RSTX_SNK.at(kEnteredLines[i]), entered[i]);
    if (!ok) return;
    tx_disp();
    compute();
    label("GD-MSG").set_text(notice);
    sw().entering = 1;
    disp_func();
    field("GI-KASIDAORE", 1).set_focus();
  }

  // The return computed on the work area.  A result beyond 11 digits leaves the results cleared
  // rather than wrong; the hub's fields refuse such amounts before they get here.
  void compute() { tax::simplified::compute_return(area()); }

  void return_kind(int kind) {
    option("GI-SNK-KB1").set_checked(kind == 1);
    option("GI-SNK-KB2").set_checked(kind == 2);
    area().set(W::RSTX_SNK_KB, kind);
  }

  common::FileIds ids_;
  files::RelativeFile cmk_{CMK::kSize};
  files::KeyedFile cms_{SCMS::decl()}, jm_file_{DJM::decl()}, mt_{DMT::decl()}, zr_{SZR::decl("SZR")};
  tax::TaxFiles tax_;
  tax::Eras eras_;
  DJM::Rec jm_;
  int loaded_ = 0;                      // the period class on view, 0 none
  std::vector<std::int64_t> kept_;      // its figures as last loaded or stored
  std::string child_;
};

}  // namespace hrb::hrb580

namespace hrb::hrb580 {
std::unique_ptr<form::Program> make_hub(form::Runtime& rt) { return std::make_unique<Hub>(rt); }
}  // namespace hrb::hrb580
