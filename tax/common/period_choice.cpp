#include "tax/common/period_choice.h"

#include <string>

#include "books/common/periods.h"
#include "runtime/form/control.h"

namespace hrb::tax {

void fill_period_table(form::Program& p, const DJM::Rec& jm, std::string_view grid) {
  constexpr form::Color kGreen = form::Color::rgb(0, 255, 0);
  constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);
  auto& t = p.grid(grid);
  for (const books::PeriodSpan& s : books::period_spans(jm)) {
    if (s.kind == books::PeriodKind::Closing || s.kind == books::PeriodKind::Further) {
      const form::Color c = s.kind == books::PeriodKind::Closing ? kGreen : kGrey;
      t.set_cell_back_color(s.n, 1, c);
      t.set_cell_back_color(s.n, 2, c);
    }
    t.set_cell(s.n, 1, books::period_cell(s, true));
    t.set_cell(s.n, 2, books::period_cell(s, false));
  }
}

Rates ticked_rates(const form::Program& p) {
  Rates r{};
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = p.check(kRateButtons[i]).checked();
  return r;
}

void show_rates(form::Program& p, const Rates& r) {
  for (std::size_t i = 0; i < r.size(); ++i)
    if (p.check(kRateButtons[i]).checked() != r[i]) p.check(kRateButtons[i]).set_checked(r[i]);
}

const books::OptionPair& kinds() {
  static const books::OptionPair k{"GI-SITEI2", {"GI-SITEI2-1", "GI-SITEI2-2", "GI-SITEI2-3"},
                                   "課税・非課税の区分が間違っています"};
  return k;
}

void RangeTarget::focus(form::Program& p, std::string_view control) {
  const char kept = t_;
  p.control(control).set_focus();
  t_ = kept;
}

void bind_kinds(form::Program& p, RangeTarget& target) {
  p.on("GI-SITEI2-RETURN", [&p, &target] {
    if (kinds().enter(p)) target.focus(p, "GI-HANI-L");
  });
  for (int n = 1; n <= 3; ++n)
    p.on("GI-SITEI2-" + std::to_string(n) + "-CLICK", [&p, &target, n] {
      kinds().click(p, n);
      target.focus(p, "GI-HANI-L");
    });
}

}  // namespace hrb::tax
