#include "tax/common/period_choice.h"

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

}  // namespace hrb::tax
