// The standard-taxation hub HRB590 (消費税申告書（本則課税）): the return hub of tax/common with the
// standard method's figures by rate group (the hub's image of the master), the taxable,
// non-taxable and exempt sales, purchases and bad debts at two rates at a time with the totals
// and the taxable-sales ratio.
#include <optional>
#include <string>

#include "common/calendar.h"
#include "common/records/djm.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "tax/HRB590/form.h"
#include "tax/common/master.h"
#include "tax/common/period.h"
#include "tax/common/return_hub.h"
#include "tax/standard/computation.h"
#include "tax/standard/figures.h"
#include "tax/standard/work_area.h"

namespace hrb::hrb590 {

using namespace tax::standard;

namespace {

Decimal amount(std::int64_t v) { return Decimal(static_cast<long long>(v)); }

W::Rec& area() { return shared::record<W>(); }

// An entry field of the view's figures: element `per` x c - `less` of the control shows rate
// column c's figure, which the master's record keeps in the field FigureFields names.
struct Figure {
  std::string_view control;
  int per, less;
  std::int64_t RateFigures::*value;
  files::FieldInfo FigureFields::*field;
  int element(int c) const { return per * c - less; }
};
constexpr Figure kFigures[] = {
    {"GI-KZURI", 2, 1, &RateFigures::sales, &FigureFields::sales},
    {"GI-KZURI", 2, 0, &RateFigures::returns, &FigureFields::returns},
    {"GI-HKZURI", 1, 0, &RateFigures::nontaxable, &FigureFields::nontaxable},
    {"GI-MZEIURI", 1, 0, &RateFigures::exempt, &FigureFields::exempt},
    {"GI-KZSHIR", 2, 1, &RateFigures::purchases, &FigureFields::purchases},
    {"GI-KZSHIR", 2, 0, &RateFigures::purchase_returns, &FigureFields::purchase_returns},
    {"GI-KASIDAORE", 1, 0, &RateFigures::bad_debts, &FigureFields::bad_debts},
    {"GI-KAISYU", 1, 0, &RateFigures::collections, &FigureFields::collections},
};

class Standard : public tax::HubMethod {
 public:
  void bind(tax::ReturnHub& hub) override {
    hub_ = &hub;
    hub.on("GI-KZURI-RETURN", std::function<void(int)>([this](int e) { amount_return("GI-KZURI", e, 4, "GI-HKZURI"); }));
    hub.on("GI-HKZURI-RETURN", std::function<void(int)>([this](int e) { amount_return("GI-HKZURI", e, 2, "GI-MZEIURI"); }));
    hub.on("GI-MZEIURI-RETURN", std::function<void(int)>([this](int e) { amount_return("GI-MZEIURI", e, 2, "GI-KZSHIR"); }));
    hub.on("GI-KZSHIR-RETURN", std::function<void(int)>([this](int e) { amount_return("GI-KZSHIR", e, 4, "GI-KASIDAORE"); }));
    // What take() stores each entry field into, by way of the master's records: the fields of
    // the newer rates' view, those of the older rates' alike.
    const auto [g1, g2] = tax::view_groups(tax::RateView::Newer);
    for (int c = 1; c <= 2; ++c) {
      const FigureFields f = figure_fields(c == 1 ? g1 : g2);
      for (const Figure& k : kFigures) hub.stores_into(k.control, k.element(c), f.*k.field);
    }
  }

  void open_company(tax::ReturnHub&, const DJM::Rec& jm, const tax::Eras& eras) override {
    divisors_ = divisors_of(jm.get_int(DJM::JM_KEIRIKB) == 2);
    put_company(area(), jm, eras);
  }

  void put_period(const tax::PeriodChoice& p) override { tax::standard::put_period(area(), p); }

  tax::Loaded load(tax::TaxFiles& files, int cls) override {
    tax::Records r = cleared_records(cls);
    const tax::Loaded l = tax::read_records(files, r);
    if (!l.failure && l.found) {
      m_ = master_of(r);
      load_image(area(), r);
    }
    return l;
  }

  tax::CountOutcome count(files::KeyedFile& mt, const DJM::Rec& jm, const tax::PeriodChoice& p,
                          const tax::SaleSides& sales, bool keep_entered) override {
    const Counted c = count_period(mt, jm, p.cls, p.stored_start, p.stored_end, &sales);
    const tax::CountOutcome out{c.status, c.summed.too_large.has_value(), {}, c.unplaced};
    if (!c.status.ok() || c.summed.too_large) return out;
    Master m;
    m.groups = c.summed.groups;
    m.start = calendar::date_digits(p.shown_start);
    m.end = calendar::date_digits(p.shown_end);
    if (keep_entered)
      for (int n : kEnteredLines) m.lines[static_cast<std::size_t>(n - 1)] = m_.lines[static_cast<std::size_t>(n - 1)];
    m_ = m;
    return out;
  }

  bool amended() const override { return tax::amended(tax::ReturnLines{m_.lines}); }

  void set_return_kind(int kind) override { area().set(W::CTL_SNK_KB, kind); }

  // TX-DISP with its totals and the ratio.
  void show(tax::ReturnHub& hub) override {
    for (int c = 1; c <= 2; ++c) {
      const RateFigures& f = shown_group(c);
      for (const Figure& k : kFigures) hub.field(k.control, k.element(c)).set_value(amount(f.*k.value));
    }
    totals();
  }

  // TX-DSPCLS.
  void blank(tax::ReturnHub& hub) override {
    for (const auto& [name, n] : {std::pair{"GI-KZURI", 4}, {"GI-KZURI-KEI", 2}, {"GI-HKZURI", 2}, {"GI-MZEIURI", 2},
                                  {"GD-SYOKEI-URI", 4}, {"GD-SYOKEI-GOU", 2}, {"GI-KZSHIR", 4}, {"GI-KZSHIR-KEI", 2},
                                  {"GI-KASIDAORE", 2}, {"GI-KAISYU", 2}})
      for (int e = 1; e <= n; ++e) hub.field(name, e).set_text("");
    for (const char* name : {"GI-HKZURI-KEI", "GI-MZEIURI-KEI", "GD-KZWARI"}) hub.field(name).set_text("");
  }

  // SAVE-WORK: the fields of the view into the two groups they show.
  void take(tax::ReturnHub& hub) override {
    for (int c = 1; c <= 2; ++c) {
      RateFigures& f = shown_group(c);
      for (const Figure& k : kFigures) f.*k.value = hub.shown(k.control, k.element(c));
    }
  }

  void keep() override { kept_ = m_; }
  bool changed() const override { return !(m_ == kept_); }

  std::optional<tax::Failure> store(tax::TaxFiles& files, int cls,
                                    const tax::PeriodChoice&) override {
    stored_ = build_records(m_, divisors_, cls);
    return tax::store_records(files, stored_);
  }

  // The sheets read the master as stored, with the period's hand-over values.
  void hand_over(std::string_view, int cls, const tax::Eras& eras) override {
    load_image(area(), stored_);
    tax::standard::hand_over(area(), cls, eras);
  }

  // The return form and its sheets worked on the image: the return lines computed, the notes and
  // the interim and amended amounts are what is stored now.
  void return_form_closed() override { m_ = master_of(area()); }

 private:
  RateFigures& shown_group(int column) {
    const auto [g1, g2] = tax::view_groups(hub_->rate_view());
    return m_.groups[static_cast<std::size_t>(column == 1 ? g1 : g2)];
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
    tax::ReturnHub& hub = *hub_;
    hub.field("GI-KZURI-KEI", 1).set_value(amount(all.sales));
    hub.field("GI-KZURI-KEI", 2).set_value(amount(all.returns));
    hub.field("GI-HKZURI-KEI").set_value(amount(all.nontaxable));
    hub.field("GI-MZEIURI-KEI").set_value(amount(all.exempt));
    hub.field("GI-KZSHIR-KEI", 1).set_value(amount(all.purchases));
    hub.field("GI-KZSHIR-KEI", 2).set_value(amount(all.purchase_returns));
    for (int c = 1; c <= 2; ++c) {
      const RateFigures& f = shown_group(c);
      hub.field("GD-SYOKEI-URI", 2 * c - 1).set_value(amount(f.sales + f.nontaxable + f.exempt));
      hub.field("GD-SYOKEI-URI", 2 * c).set_value(amount(f.returns));
    }
    hub.field("GD-SYOKEI-GOU", 1).set_value(amount(all.sales + all.nontaxable + all.exempt));
    hub.field("GD-SYOKEI-GOU", 2).set_value(amount(all.returns));
    hub.field("GD-KZWARI").set_value(Decimal::from_scaled(sales_ratio(m_.groups, divisors_), 2));
  }

  void amount_return(std::string_view name, int e, int elements, std::string_view next) {
    take(*hub_);
    totals();
    if (e < elements)
      hub_->field(name, e + 1).set_focus();
    else
      hub_->field(next, 1).set_focus();
  }

  tax::ReturnHub* hub_ = nullptr;
  Divisors divisors_ = divisors_of(false);
  Master m_, kept_;          // the period on view, and as last loaded or stored
  tax::Records stored_;      // the records last built for the store
};

const tax::ReturnHubSettings& settings() {
  static const tax::ReturnHubSettings s{.name = "HRB590",
                                        .title = "消費税申告書（本則課税）",
                                        .library = "HRB590.DLL",
                                        .return_form = "HRB590M2",
                                        .tables = "HRB590F1",
                                        .help_topic = 1590000,
                                        .form = hub_form(),
                                        .method = kStandard,
                                        .first_amount = "GI-KZURI",
                                        .rate_labels = "SI-LB",
                                        .total_label = "SIR-GOUKEI-LB",
                                        .make_method = [] { return std::make_unique<Standard>(); }};
  return s;
}

}  // namespace

std::unique_ptr<form::Program> make_hub(form::Runtime& rt) { return tax::make_return_hub(rt, settings()); }

}  // namespace hrb::hrb590
