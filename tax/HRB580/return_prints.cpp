// The three records of the return.  Work-area names beside the form's: the newest era RSTX-NENGOUNM
// (RSTX-CMS-NENGOUNM), the fiscal year RSTX-KISYU-DISP / RSTX-KIMATU-DISP (RSTX-KIST, RSTX-KIEN)
// with their eras RSTX-KISYU-NENGOU / RSTX-KIMATU-NENGOU, the calendar kind RSTX-REKIKBN
// (RSTX-JM-DATE-KB), the edition RSTX-SINZEIRITU-SW (RSTX-FORM-KB) and RSTX-YOUSIKI-KB
// (RSTX-FUHYO-KB); the appended-table lines in compute_return.h's names.
#include "tax/HRB580/return_prints.h"

#include <cstdlib>
#include <string>

#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"
#include "tax/common/return_print.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb580 {

using namespace tax::simplified;

namespace {

using W = WorkArea;

std::int64_t line(const W::Rec& w, int n) { return w.get_int(W::WK_SNK.at(n)); }
std::string_view text(const W::Rec& w, const files::X& f) { return w.get(f); }
bool interim(const W::Rec& w) { return w.get_int(W::RSTX_KIKAN_KB) != 1; }
std::string kind_text(const W::Rec& w) {
  return tax::return_kind_text(static_cast<int>(w.get_int(W::RSTX_KIKAN_KB)), static_cast<int>(w.get_int(W::RSTX_SNK_KB)));
}

// The era the fiscal year's dates are held in: a western-date company's dates carry the era the
// hub gave each of them; an era-year company's are in its own era.
std::string_view fiscal_era(const W::Rec& w, bool end) {
  if (w.get_int(W::RSTX_REKIKBN) == 2) return text(w, end ? W::RSTX_KIMATU_NENGOU : W::RSTX_KISYU_NENGOU);
  return text(w, W::RSTX_JM_NENGOUNM);
}

// The four dates of the heading, each with its era: the taxable period and, on an interim
// return, the interim period.  A final return's taxable period is the period of the return.
tax::ReturnDates heading(const W::Rec& w) {
  return tax::return_dates(interim(w), {w.get_int(W::RSTX_ST_KIKAN), text(w, W::RSTX_ST_NENGOU)},
                           {w.get_int(W::RSTX_EN_KIKAN), text(w, W::RSTX_EN_NENGOU)},
                           {w.get_int(W::RSTX_KISYU_DISP), fiscal_era(w, false)},
                           {w.get_int(W::RSTX_KIMATU_DISP), fiscal_era(w, true)});
}

// Column c (Deemed order) of appended table 5's sales table: entry 0 all classes, k class k.
std::int64_t class_sales(const W::Rec& w, int k, int column) {
  return w.get_int(W::WK_F5_URI_TBL.at(6 * k + column + 1));
}

template <class Rec, class L>
void put_classes(Rec& r, const W::Rec& w, int column) {
  const std::int64_t total = class_sales(w, 0, column);
  for (int k = 1; k <= 6; ++k) {
    const std::int64_t s = class_sales(w, k, column);
    const std::int64_t t = std::llabs(thousands(s));
    print::set_or_mark(r, L::SALES.at(k), Decimal(static_cast<long long>(t)), t > 9'999'999);
    const ClassShare c = class_share(s, total);
    if (c.blank) continue;
    const files::Zoned whole = k < 6 ? L::SHARE.at(k) : L::SHARE6;
    const files::Zoned tenths = k < 6 ? L::SHARE_TENTHS.at(k) : L::SHARE6_TENTHS;
    print::set_or_mark(r, whole, Decimal(static_cast<long long>(c.whole)), c.overflow);
    r.set(tenths, c.tenths);
  }
}

// The particulars, the return kind and the four dates with their eras (pages 1 and 2).
template <class Rec, class L>
void put_heading(Rec& r, const W::Rec& w) {
  tax::put_header<L>(r, {kind_text(w), text(w, W::RSTX_JM_ADR1), text(w, W::RSTX_JM_ADR2), text(w, W::RSTX_JM_NAME),
                         text(w, W::RSTX_JM_DNAM), text(w, W::RSTX_ST_NENGOU), text(w, W::RSTX_EN_NENGOU), heading(w)});
}

template <class Rec, class L>
void put_lines_and_notes(Rec& r, const W::Rec& w) {
  for (int n = 1; n <= 26; ++n) r.set(L::LINE[n - 1], line(w, n));
  for (int k = 1; k <= 6; ++k)
    tax::put_note_marks(r.data(), L::NOTE_YES[k - 1], L::NOTE_NO[k - 1], w.get_int(W::RSTX_KBN.at(k)));
}

// An unsigned field's digits of the magnitude, or the overflow mark when it needs more of them.
template <class Rec>
void put_unsigned(Rec& r, const files::Zoned& f, std::int64_t v) {
  tax::put_amount(r.data(), f, v);
}

}  // namespace

ClassShare class_share(std::int64_t sales, std::int64_t total) {
  ClassShare c;
  const std::int64_t q = tax::muldiv(sales, 10'000, total);   // hundredths of a per cent
  if (q == 0) return c;
  c.blank = false;
  c.whole = std::llabs(q / 100);
  c.tenths = std::llabs(q) % 100 / 10;
  c.overflow = c.whole > 999;
  return c;
}

std::int64_t thousands(std::int64_t sales) { return (sales + 500) / 1000; }

HRB580S1::Rec page1(const W::Rec& w) {
  using P = HRB580S1;
  P::Rec r;
  put_heading<P::Rec, P>(r, w);
  for (const files::N& f : {P::NENGO1, P::NENGO2, P::NENGO3}) r.set(f, text(w, W::RSTX_NENGOUNM));
  put_lines_and_notes<P::Rec, P>(r, w);
  put_classes<P::Rec, P>(r, w, DGK);
  return r;
}

LocalBase local_base(const W::Rec& w) {
  auto net = [&](int c) { return w.get_int(W::WK_SASI_ZEI.at(c + 1)) - w.get_int(W::WK_KANPU_ZEI.at(c + 1)); };
  LocalBase b;
  b.total = net(FGK);
  b.rate63 = net(F63);
  b.rate4 = net(FKYU) - b.rate63;
  if (w.get_int(W::RSTX_YOUSIKI_KB) == 1 && b.rate4 + b.rate63 == 0) {
    // No old-rate amounts: the base of the newer rates is the return's own, signed: the net tax
    // of line 18, or minus the refund of line 17.
    b.newer = line(w, 17) > 0 ? -line(w, 17) : line(w, 18);
    b.total = b.newer;
  } else {
    b.newer = b.total - net(FKYU);
  }
  return b;
}

HRB580S2::Rec page2(const W::Rec& w) {
  using P = HRB580S2;
  P::Rec r;
  put_heading<P::Rec, P>(r, w);
  r.set(P::TAXBASE, line(w, 1));
  const int rates[] = {R4, R63, R624, R78, RGK};
  for (int i = 0; i < 5; ++i) r.set(P::SALES.at(i + 1), w.get_int(W::WK_TAIKA.at(rates[i] + 1)));
  for (int i = 1; i <= 3; ++i) r.set(P::ZERO1.at(i), std::int64_t{0});
  r.set(P::TAX, line(w, 2));
  for (int i = 0; i < 4; ++i) r.set(P::TAX_BY_RATE.at(i + 1), w.get_int(W::WK_SZEI.at(rates[i] + 1)));
  r.set(P::RETURNS, line(w, 5));
  r.set(P::RETURNS2, line(w, 5));
  r.set(P::ZERO2, std::int64_t{0});
  const LocalBase b = local_base(w);
  r.set(P::LOCAL_BASE.at(1), b.total);
  r.set(P::LOCAL_BASE.at(2), b.rate4);
  r.set(P::LOCAL_BASE.at(3), b.rate63);
  r.set(P::LOCAL_BASE.at(4), b.newer);
  return r;
}

HRB580FF::Rec older_form(const W::Rec& w) {
  using P = HRB580FF;
  P::Rec r;
  r.set(P::KIND, kind_text(w));
  r.set(P::ADR1, text(w, W::RSTX_JM_ADR1));
  r.set(P::ADR2, text(w, W::RSTX_JM_ADR2));
  r.set(P::NAME, text(w, W::RSTX_JM_NAME));
  r.set(P::DNAM, text(w, W::RSTX_JM_DNAM));
  // Every date in the older era's years, by the era it is held in.
  const tax::ReturnDates h = heading(w);
  r.set(P::KI_ST, tax::older_yymmdd(h.taxable_start));
  r.set(P::KI_EN, tax::older_yymmdd(h.taxable_end));
  if (h.interim) {
    r.set(P::TY_ST, tax::older_yymmdd(h.interim_start));
    r.set(P::TY_EN, tax::older_yymmdd(h.interim_end));
  }
  put_lines_and_notes<P::Rec, P>(r, w);
  put_classes<P::Rec, P>(r, w, DKYU);
  put_unsigned(r, P::BASE4, w.get_int(W::WK_URIGK_3P) / 1000);
  put_unsigned(r, P::BASE63, w.get_int(W::WK_URIGK_4P) / 1000);
  put_unsigned(r, P::TAX4, w.get_int(W::WK_ZEIGK_3P));
  put_unsigned(r, P::TAX63, w.get_int(W::WK_ZEIGK_4P));
  const LocalBase b = local_base(w);
  put_unsigned(r, P::LOCAL_BASE4, b.rate4);
  put_unsigned(r, P::LOCAL_BASE, line(w, 17) > 0 ? line(w, 17) : line(w, 18));
  return r;
}

bool print_return(const W::Rec& w) {
  if (w.get_int(W::RSTX_SINZEIRITU_SW) == 1)
    return tax::print_sheets({{HRB580S1::kForm, HRB580S1::kGroup, page1(w).view()},
                              {HRB580S2::kForm, HRB580S2::kGroup, page2(w).view()}});
  return tax::print_sheets({{HRB580FF::kForm, HRB580FF::kGroup, older_form(w).view()}});
}

}  // namespace hrb::hrb580
