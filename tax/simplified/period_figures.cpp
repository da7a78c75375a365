/*
 * Fills the work area with a period's journal sums. aggregate_period clears the old figures first,
 * then writes key and dates, builds the accounting basis and the pass limits, counts the journal
 * into a Figures and copies it over through put_figures. The taxable sales are stored last because
 * they follow from the figures just put.
 */
#include "tax/simplified/period_figures.h"

#include "common/calendar.h"
#include "tax/common/master.h"
#include "tax/simplified/work_area.h"

namespace hrb::tax::simplified {

namespace {
using W = WorkArea;
}

void clear_master_part(WorkArea::Rec& w) {
  for (const files::FieldInfo& f : W::kFields) {
    if (f.off >= W::WK_URIGK_4P.off && f.off != W::WK_SNK.off) continue;   // from the appended tables on
    if (f.off == W::RSTX_SHI_YOBI.off) continue;
    files::initialize_field(w.data(), f);
  }
}

bool put_figures(WorkArea::Rec& w, const Figures& f) {
  // Tested before the first write, so a refused set leaves the record as it was.
  if (f.too_large) return false;
  for (int g = 0; g < kGroups; ++g) {
    const Group& gf = group(g);
    const auto i = static_cast<std::size_t>(g);
    for (int c = 1; c <= kClasses; ++c) {
      w.set(gf.sales.at(c), f.sales[i][static_cast<std::size_t>(c - 1)]);
      w.set(gf.returns.at(c), f.returns[i][static_cast<std::size_t>(c - 1)]);
    }
    w.set(gf.exempt, f.exempt[i]);
    w.set(gf.nontaxable, f.nontaxable[i]);
    if (f.purchase_code[i]) w.set(W::RSTX_SCD.at(g + 1), g + 1);
    w.set(W::RSTX_SHIKZ.at(g + 1), f.purchases[i]);
    w.set(W::RSTX_SHEN.at(g + 1), f.purchase_returns[i]);
  }
  return true;
}

Aggregated aggregate_period(WorkArea::Rec& w, files::KeyedFile& mt, const DJM::Rec& jm, int cls,
                            std::int64_t shown_start, std::int64_t shown_end, const SaleSides* sales) {
  clear_master_part(w);
  w.set(W::RSTX_TXKEY, key_of(cls, simplified::kSimplified));
  w.set(W::RSTX_ST_KIKAN, calendar::date_digits(shown_start));
  w.set(W::RSTX_ST_KIKAN2, calendar::date_digits(shown_start));
  w.set(W::RSTX_EN_KIKAN, calendar::date_digits(shown_end));
  w.set(W::RSTX_EN_KIKAN2, calendar::date_digits(shown_end));
  Basis basis = basis_of(jm, w.get_int(W::RSTX_KEIRIHOUSIKI) == 2, static_cast<int>(w.get_int(W::RSTX_SYGS)),
                         static_cast<int>(w.get_int(W::RSTX_SYGS2)));
  basis.sale_sides = sales;
  Pass pass;
  pass.start = w.get_int(W::RSTX_KIKAN_STYMD);
  pass.end = w.get_int(W::RSTX_KIKAN_ENYMD);
  pass.adjustment_date = jm.get_int(DJM::JM_SYMD.at(14));
  pass.closing_adjustments = cls == 1 || cls == 6;
  Figures f;
  Aggregated a;
  a.status = aggregate(mt, basis, pass, f);
  a.unclassed = f.unclassed;
  a.unplaced = f.unplaced;
  a.too_large = f.too_large;
  // After a failed reading no sum is put, and the taxable sales are then stored from the cleared
  // figures. A sum that does not fit is reported through a.too_large, not through put_figures'
  // result.
  if (a.status.ok()) put_figures(w, f);
  store_taxable_sales(w);
  return a;
}

}  // namespace hrb::tax::simplified
