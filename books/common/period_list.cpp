/*
 * Writes one grid row per period, the period's number being its row, and colours both date cells
 * of closing and further periods; the colours of other rows are left as they are.
 */
#include "books/common/period_list.h"

#include "books/common/periods.h"

namespace hrb::books {

namespace {
constexpr form::Color kGreen = form::Color::rgb(0, 255, 0);
constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);
}  // namespace

void fill_period_list(form::Control& grid, const DJM::Rec& jm, PeriodListStyle style) {
  for (const PeriodSpan& p : period_spans(jm)) {
    // Stopping here instead of skipping relies on period_spans() giving the periods in ascending
    // order.
    if (p.n > style.periods) break;
    grid.set_cell(p.n, 1, period_cell(p, true, style.whole_year));
    grid.set_cell(p.n, 2, period_cell(p, false, style.whole_year));
    const bool closing = p.kind == PeriodKind::Closing;
    if (closing || p.kind == PeriodKind::Further)
      for (int c = 1; c <= 2; ++c) grid.set_cell_back_color(p.n, c, closing ? kGreen : kGrey);
  }
}

}  // namespace hrb::books
