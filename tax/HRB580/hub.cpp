// The simplified-taxation hub HRB580 (消費税申告書（簡易課税）): the return hub of tax/common with
// the simplified method's figures in the shared work area, the sales and returns by business class
// at two rates at a time with the class totals, the subtotal row, the taxable sales and shares.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB580/form.h"
#include "tax/common/form_rows.h"
#include "tax/common/master.h"
#include "tax/common/period.h"
#include "tax/simplified/period_figures.h"
#include "tax/common/return_hub.h"
#include "tax/simplified/computation.h"
#include "tax/simplified/figures.h"
#include "tax/simplified/work_area.h"

namespace hrb::hrb580 {

using namespace tax::simplified;

namespace {

using W = WorkArea;
using tax::kClasses;

W::Rec& area() { return shared::record<W>(); }

std::string field_name(int cls) { return "GI-" + std::to_string(cls) + "SYU-URI"; }
std::string total_name(int cls) { return "GI-" + std::to_string(cls) + "SYU-GOUKEI"; }
std::string taxable_name(int cls) { return "GD-" + std::to_string(cls) + "SYU-KZURI"; }
std::string share_name(int cls) { return "GD-" + std::to_string(cls) + "SYU-WARI"; }

Decimal amount(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

// The entry fields of a view and the fields of the two groups it shows: a business class's row
// of the sales table (row c, class c's entries), and the row of non-taxable and exempt sales,
// the bad debts and their collections.
struct ViewFields {
  std::array<form::Binding, 4> class_row;
  std::array<form::Binding, 8> others;
};
ViewFields view_fields(tax::RateView view) {
  const auto [g1, g2] = tax::view_groups(view);
  return {{{{"GI-#SYU-URI", group(g1).sales, 1},
            {"GI-#SYU-URI", group(g1).returns, 2},
            {"GI-#SYU-URI", group(g2).sales, 3},
            {"GI-#SYU-URI", group(g2).returns, 4}}},
          {{{"GI-HIK-MEN-URI", group(g1).nontaxable, 1},
            {"GI-HIK-MEN-URI", group(g1).exempt, 2},
            {"GI-HIK-MEN-URI", group(g2).nontaxable, 3},
            {"GI-HIK-MEN-URI", group(g2).exempt, 4},
            {"GI-KASIDAORE", group(g1).bad_debts, 1},
            {"GI-KASIDAORE", group(g2).bad_debts, 2},
            {"GI-KAISYU", group(g1).collections, 1},
            {"GI-KAISYU", group(g2).collections, 2}}}};
}

class Simplified : public tax::HubMethod {
 public:
  void bind(tax::ReturnHub& hub) override {
    hub_ = &hub;
    for (int c = 1; c <= kClasses; ++c)
      hub.on(field_name(c) + "-RETURN", std::function<void(int)>([this, c](int e) { sales_return(c, e); }));
    hub.on("GI-HIK-MEN-URI-RETURN", std::function<void(int)>([this](int e) { row_return(e); }));
    // What take() stores each entry field into: the fields of the newer rates' view, those of
    // the older rates' alike.
    const ViewFields v = view_fields(tax::RateView::Newer);
    for (int c = 1; c <= kClasses; ++c) hub.stores_into(v.class_row, c);
    hub.stores_into(v.others);
    hub.takes_record([this, &hub] {
      take_view(hub, tax::RateView::Newer);
      return area();
    });
  }

  void open_company(tax::ReturnHub& hub, const DJM::Rec& jm, const tax::Eras& eras) override {
    // The totals of the non-taxable and exempt row are the program's: light grey like the
    // sheet's other program-filled boxes, and never typed into.
    for (int e : {5, 6}) {
      hub.field("GI-HIK-MEN-URI", e).set_enabled(false);
      hub.field("GI-HIK-MEN-URI", e).set_back_color(tax::form_rows::kLight);
    }
    tax::simplified::open_company(area(), jm, eras);
  }

  void put_period(const tax::PeriodChoice& p) override { tax::simplified::put_period(area(), p); }

  tax::Loaded load(tax::TaxFiles& files, int cls) override {
    W::Rec& w = area();
    const W::Rec before = w;
    const tax::Loaded l = tax::simplified::load_period(files, w, cls);
    if (l.failure) w = before;
    return l;
  }

  tax::CountOutcome count(files::KeyedFile& mt, const DJM::Rec& jm, const tax::PeriodChoice& p,
                          const tax::SaleSides& sales, bool keep_entered) override {
    W::Rec& w = area();
    // A count that could not read the journal, or whose sums do not fit, leaves the figures as
    // they were: the hub keeps them on view, and a store after it must not write a cleared part.
    const W::Rec before = w;
    std::array<std::int64_t, kEnteredLines.size()> entered{};
    for (std::size_t i = 0; i < kEnteredLines.size(); ++i) entered[i] = w.get_int(W::RSTX_SNK.at(kEnteredLines[i]));
    w.set(W::RSTX_KEIRIHOUSIKI, jm.get(DJM::JM_KEIRIKB));
    const Aggregated a = aggregate_period(w, mt, jm, p.cls, p.shown_start, p.shown_end, &sales);
    if (!a.status.ok() || a.too_large) w = before;
    else if (keep_entered)
      for (std::size_t i = 0; i < kEnteredLines.size(); ++i) w.set(W::RSTX_SNK.at(kEnteredLines[i]), entered[i]);
    tax::CountOutcome c{a.status, a.too_large.has_value(), {}, a.unplaced};
    if (a.unclassed) c.notice = sj("業種区分のない売上があります");
    return c;
  }

  bool amended() const override { return tax::amended(tax::simplified::load(area()).snk); }

  void set_return_kind(int kind) override { area().set(W::RSTX_SNK_KB, kind); }

  // A result beyond 11 digits leaves the results cleared rather than wrong; the hub's fields
  // refuse such amounts before they get here.
  void compute() override { compute_return(area()); }

  // TX-DISP with its totals and CALC-KZURI.
  void show(tax::ReturnHub& hub) override {
    const W::Rec& w = area();
    const ViewFields v = view_fields(hub.rate_view());
    for (int c = 1; c <= kClasses; ++c) form::show_fields(hub, v.class_row, w, c);
    form::show_fields(hub, v.others, w);
    // The totals over all four groups, the subtotal row, then the taxable sales and shares.
    for (int c = 1; c <= kClasses; ++c) {
      hub.field(total_name(c), 1).set_value(amount(class_total(w, c, false)));
      hub.field(total_name(c), 2).set_value(amount(class_total(w, c, true)));
    }
    hub.field("GI-HIK-MEN-URI", 5).set_value(amount(row_total(w, false)));
    hub.field("GI-HIK-MEN-URI", 6).set_value(amount(row_total(w, true)));
    for (int e = 1; e <= 4; ++e) subtotal_of_column(e);
    subtotal_of_total(1);
    subtotal_of_total(2);
    column_ = 1;
    show_taxable_sales();
    column_ = 3;
    show_taxable_sales();
  }

  // TX-DSPCLS.
  void blank(tax::ReturnHub& hub) override {
    for (int c = 1; c <= kClasses; ++c) {
      for (int e = 1; e <= 4; ++e) hub.field(field_name(c), e).set_text("");
      for (int e = 1; e <= 2; ++e) hub.field(total_name(c), e).set_text("");
      for (int e = 1; e <= 3; ++e) {
        hub.field(taxable_name(c), e).set_text("");
        hub.field(share_name(c), e).set_text("");
      }
    }
    for (int e = 1; e <= 6; ++e) hub.field("GI-HIK-MEN-URI", e).set_text("");
    for (int e = 1; e <= 4; ++e) hub.field("GD-SYOKEI-URI", e).set_text("");
    for (int e = 1; e <= 2; ++e) {
      hub.field("GD-SYOKEI-GOU", e).set_text("");
      hub.field("GI-KASIDAORE", e).set_text("");
      hub.field("GI-KAISYU", e).set_text("");
    }
  }

  // SAVE-WORK: the entry fields of the view into the groups they show.
  void take(tax::ReturnHub& hub) override { take_view(hub, hub.rate_view()); }
  void take_view(const tax::ReturnHub& hub, tax::RateView view) {
    W::Rec& w = area();
    const ViewFields v = view_fields(view);
    for (int c = 1; c <= kClasses; ++c) form::take_fields(hub, v.class_row, w, c);
    form::take_fields(hub, v.others, w);
  }

  void keep() override { kept_ = entered_figures(area()); }
  bool changed() const override { return entered_figures(area()) != kept_; }

  std::optional<tax::Failure> store(tax::TaxFiles& files, int cls,
                                    const tax::PeriodChoice& p) override {
    stored_ = tax::simplified::build_records(area(), cls, p.shown_start, p.shown_end);
    return tax::store_records(files, stored_);
  }

  void hand_over(std::string_view child, int, const tax::Eras& eras) override {
    W::Rec& w = area();
    tax::simplified::load_records(w, stored_);
    // The newest era's name, which the return form prints beside the company's particulars.
    w.set(W::RSTX_NENGOUNM, eras.newest_name);
    // The return form's local tax of the newer rates on their net tax cut to hundreds: a period
    // of the newer rates ending on or after 1 April of era year 2.
    if (child == "HRB580M2")
      w.set(W::RSTX_YOUSIKI_KB, w.get_int(W::RSTX_SINZEIRITU_SW) == 1 && w.get_int(W::RSTX_EN_KIKAN) >= 20401 ? 1 : 0);
    compute();
  }

 private:
  // The 小計 row: a column's six class figures, or the six class totals, added up whole (the
  // fields read back the whole figures even where they show the overflow mark).
  void subtotal_of_column(int e) { show_sum_of("GD-SYOKEI-URI", e, field_name); }
  void subtotal_of_total(int e) { show_sum_of("GD-SYOKEI-GOU", e, total_name); }
  void show_sum_of(std::string_view into, int e, std::string (*name)(int)) {
    std::int64_t sum = 0;
    for (int c = 1; c <= kClasses; ++c) sum += hub_->shown(name(c), e);
    hub_->field(into, e).set_value(amount(sum));
  }

  // CALC-KZURI: every class's taxable sales computed and stored, shown for the two groups of the
  // view and the total, and the shares of the column entered last and of the total.
  void show_taxable_sales() {
    W::Rec& w = area();
    store_taxable_sales(w);
    const auto [g1, g2] = tax::view_groups(hub_->rate_view());
    for (int c = 1; c <= kClasses; ++c) {
      const std::string n = taxable_name(c);
      hub_->field(n, 1).set_value(amount(taxable_of(w, g1, c)));
      hub_->field(n, 2).set_value(amount(taxable_of(w, g2, c)));
      hub_->field(n, 3).set_value(amount(taxable_total(w, c)));
    }
    show_shares(column_ == 1 || column_ == 2 ? 1 : 2);
    show_shares(3);
  }

  void show_shares(int col) {
    std::array<std::int64_t, 6> a{};
    for (int c = 1; c <= kClasses; ++c) a[static_cast<std::size_t>(c - 1)] = hub_->shown(taxable_name(c), col);
    const std::array<std::int64_t, 6> p = shares(a);
    for (int c = 1; c <= kClasses; ++c)
      hub_->field(share_name(c), col).set_value(Decimal::from_scaled(p[static_cast<std::size_t>(c - 1)], 2));
  }

  void sales_return(int cls, int e) {
    column_ = e;
    take(*hub_);
    show_taxable_sales();
    const W::Rec& w = area();
    const int total_col = e == 1 || e == 3 ? 1 : 2;
    hub_->field(total_name(cls), total_col).set_value(amount(class_total(w, cls, total_col == 2)));
    subtotal_of_total(total_col);
    subtotal_of_column(e);
    if (e < 4)
      hub_->field(field_name(cls), e + 1).set_focus();
    else if (cls < kClasses)
      hub_->field(field_name(cls + 1), 1).set_focus();
    else
      hub_->field("GI-HIK-MEN-URI", 1).set_focus();
  }

  void row_return(int e) {
    take(*hub_);
    if (e >= 1 && e <= 4)
      hub_->field("GI-HIK-MEN-URI", e == 1 || e == 3 ? 5 : 6).set_value(amount(row_total(area(), e == 2 || e == 4)));
    if (e < 4) hub_->field("GI-HIK-MEN-URI", e + 1).set_focus();
  }

  tax::ReturnHub* hub_ = nullptr;
  int column_ = 0;                  // URI-RETU-NO: the column of the sales table entered last
  std::vector<std::int64_t> kept_;  // the figures as last loaded or stored
  tax::Records stored_;             // the records last built for the store
};

const tax::ReturnHubSettings& settings() {
  static const tax::ReturnHubSettings s{.name = "HRB580",
                                        .title = "消費税申告書（簡易課税）",
                                        .library = "HRB580.DLL",
                                        .return_form = "HRB580M2",
                                        .tables = "HRB580F1",
                                        .help_topic = 1580000,
                                        .form = hub_form(),
                                        .method = tax::simplified::kSimplified,
                                        .first_amount = "GI-1SYU-URI",
                                        .rate_labels = "KZURI-LB",
                                        .total_label = "KZ-GOUKEI-LB",
                                        .make_method = [] { return std::make_unique<Simplified>(); }};
  return s;
}

}  // namespace

std::unique_ptr<form::Program> make_hub(form::Runtime& rt) { return tax::make_return_hub(rt, settings()); }

}  // namespace hrb::hrb580
