// The three records of the standard-taxation return.  The work area's names beside the form's:
// RSTX-NENGOU1 (CTL-NEWERA-NAME), RSTX-ST-KIKAN / RSTX-EN-KIKAN (RSTX-KIKAN-FROM / -TO) with
// their eras RSTX-ST-NENGOU / RSTX-EN-NENGOU (CTL-GENGO-FROM / -TO), the fiscal year
// RSTX-KAIKEI-ST / -EN (CTL-NENDO-FROM / -TO) with RSTX-KAIKEI-ST-NENGOU / -EN-NENGOU
// (CTL-NENDO-GENGO-FROM / -TO), the company's era RSTX-NENGOU (CTL-GENGO) and calendar
// RSTX-NENGOU-KB (CTL-DATE-MODE), the particulars RSTX-ADR1 ... (CTL-ADDRESS1 ...); appended
// table 1 as the header names it by offset: F1-L02 the consideration (FH1-L011, columns B-F),
// F1-L03 the tax (FH1-L02), F1-L06 the returns (FH1-L05), F1-L09 / F1-L10 the refund and the net
// tax (FH1-L08 / FH1-L09), F1-L11 the total net tax (FH1-L13), RSTX-SZEI3P / 4P (FH1-HYOJUN-ZEI-B
// / -C).
#include "tax/HRB590/return_prints.h"

#include <string>

#include "tax/standard/computation.h"
#include "tax/common/return_print.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb590 {

using namespace tax::standard;

namespace {

using W = HRB590_WORK_COMMON_AREA;

std::int64_t line(const W::Rec& w, int n) { return w.get_int(W::SNK_L.at(n)); }
std::string_view text(const W::Rec& w, const files::X& f) { return w.get(f); }
bool interim(const W::Rec& w) { return w.get_int(W::CTL_KIKAN_KB) != 1; }

// The era the fiscal year's dates are held in: a western-date company's dates carry the era the
// hub gave each of them; an era-year company's are in its own era.
std::string_view fiscal_era(const W::Rec& w, bool end) {
  if (w.get_int(W::CTL_DATE_MODE) == 2) return text(w, end ? W::CTL_NENDO_GENGO_TO : W::CTL_NENDO_GENGO_FROM);
  return text(w, W::CTL_GENGO);
}

// Every date printed in the era it belongs to (a 平成 year from 31 May on is a 令和 year).
tax::ReturnDates dates(const W::Rec& w) {
  return tax::return_dates(interim(w), {w.get_int(W::RSTX_KIKAN_FROM), text(w, W::CTL_GENGO_FROM)},
                           {w.get_int(W::RSTX_KIKAN_TO), text(w, W::CTL_GENGO_TO)},
                           {w.get_int(W::CTL_NENDO_FROM), fiscal_era(w, false)},
                           {w.get_int(W::CTL_NENDO_TO), fiscal_era(w, true)});
}

tax::ReturnHeader header(const W::Rec& w) {
  return {tax::return_kind_text(static_cast<int>(w.get_int(W::CTL_KIKAN_KB)), static_cast<int>(w.get_int(W::CTL_SNK_KB))),
          text(w, W::CTL_ADDRESS1), text(w, W::CTL_ADDRESS2), text(w, W::CTL_JNAME), text(w, W::CTL_DAIHYO),
          text(w, W::CTL_GENGO_FROM), text(w, W::CTL_GENGO_TO), dates(w)};
}

// Lines 1-26, the five notes' marks and the base period's sales in thousands.
template <class L, class Rec>
void put_lines_and_notes(Rec& r, const W::Rec& w) {
  for (int n = 1; n <= 26; ++n) tax::put_amount(r.data(), L::LINE[n - 1], line(w, n));
  for (int k = 1; k <= 5; ++k) tax::put_note_marks(r.data(), L::NOTE_YES[k - 1], L::NOTE_NO[k - 1], w.get_int(W::RSTX_KBN.at(k)));
  tax::put_unsigned(r.data(), L::KIJUN, line(w, 27) / 1000);
}

// Two mark boxes of which one holds "○": the first when `high`, else the second.
template <class Rec>
void put_choice(Rec& r, const files::X& low, const files::X& high, bool is_high) {
  tax::put_note_marks(r.data(), high, low, is_high ? 1 : 0);
}

}  // namespace

HRB590S1::Rec sheet1(const W::Rec& w) {
  using P = HRB590S1;
  P::Rec r;
  tax::put_header<P>(r, header(w));
  for (const files::N& f : {P::NENGO1, P::NENGO2, P::NENGO3}) r.set(f, text(w, W::RSTX_NENGOU1));
  put_lines_and_notes<P>(r, w);
  // The method the computation chose: proportional or full deduction.
  put_choice(r, P::METHOD_PART, P::METHOD_FULL, full_deduction(w));
  return r;
}

HRB590S2::Rec sheet2(const W::Rec& w) {
  using P = HRB590S2;
  P::Rec r;
  tax::put_header<P>(r, header(w));
  r.set(P::TAXBASE, line(w, 1));
  const int rates[] = {W::B, W::C, W::D, W::E, W::F};
  for (int i = 0; i < 5; ++i) r.set(P::SALES.at(i + 1), w.get_int(W::FH1_L011.at(rates[i])));
  for (int i = 1; i <= 3; ++i) r.set(P::ZERO1.at(i), std::int64_t{0});
  r.set(P::TAX, line(w, 2));
  for (int i = 0; i < 4; ++i) r.set(P::TAX_BY_RATE.at(i + 1), w.get_int(W::FH1_L02.at(rates[i])));
  r.set(P::RETURNS, w.get_int(W::FH1_L05.at(W::F)));
  r.set(P::RETURNS2, w.get_int(W::FH1_L05.at(W::F)));
  r.set(P::ZERO2, std::int64_t{0});
  // The base of the local tax by rate; with no old-rate amounts on the newest forms the return's
  // own, signed: the net tax of line 18, or minus the refund of line 17.
  std::int64_t total = w.get_int(W::FH1_L13.at(W::F5)), newer = w.get_int(W::FH1_L13.at(W::DE5));
  const std::int64_t at4 = w.get_int(W::FH1_L13.at(W::B5)), at63 = w.get_int(W::FH1_L13.at(W::C5));
  if (w.get_int(W::RSTX_FUHYO_SU) == 1 && at4 + at63 == 0) total = newer = line(w, 18) > line(w, 17) ? line(w, 18) : -line(w, 17);
  r.set(P::LOCAL_BASE.at(1), total);
  r.set(P::LOCAL_BASE.at(2), at4);
  r.set(P::LOCAL_BASE.at(3), at63);
  r.set(P::LOCAL_BASE.at(4), newer);
  return r;
}

HRB590FF::Rec older_form(const W::Rec& w) {
  using P = HRB590FF;
  P::Rec r;
  const tax::ReturnHeader h = header(w);
  r.set(P::KIND, h.kind);
  r.set(P::ADR1, h.adr1);
  r.set(P::ADR2, h.adr2);
  r.set(P::NAME, h.name);
  r.set(P::DNAM, h.dnam);
  // Every date in the older era's years, by the era it is held in.
  r.set(P::KI_ST, tax::older_yymmdd(h.dates.taxable_start));
  r.set(P::KI_EN, tax::older_yymmdd(h.dates.taxable_end));
  if (h.dates.interim) {
    r.set(P::TY_ST, tax::older_yymmdd(h.dates.interim_start));
    r.set(P::TY_EN, tax::older_yymmdd(h.dates.interim_end));
  }
  put_lines_and_notes<P>(r, w);
  // The older form's boxes name the taxable-sales ratio itself, whatever the sales.
  put_choice(r, P::RATIO_LOW, P::RATIO_HIGH, ratio_of_95(w));
  // The older rates: each group's sales without tax in thousands, its tax.
  auto base = [&](const files::Packed& sales, int g) {
    return tax::muldiv(w.get_int(sales), 10'000, w.get(W::RSTX_JOSU.at(g)).scaled(2)) / 1000;
  };
  tax::put_unsigned(r.data(), P::BASE4, base(W::RSTX_URIKZ3P.at(1), 1));
  tax::put_unsigned(r.data(), P::BASE63, base(W::RSTX_URIKZ4P.at(1), 2));
  tax::put_unsigned(r.data(), P::TAX4, w.get_int(W::FH1_HYOJUN_ZEI_B));
  tax::put_unsigned(r.data(), P::TAX63, w.get_int(W::FH1_HYOJUN_ZEI_C));
  tax::put_unsigned(r.data(), P::LOCAL_BASE4, w.get_int(W::FH1_L09.at(W::B9)) - w.get_int(W::FH1_L08.at(W::B9)));
  tax::put_unsigned(r.data(), P::LOCAL_BASE, line(w, 17) > 0 ? line(w, 17) : line(w, 18));
  return r;
}

bool print_return(const W::Rec& w) {
  if (w.get_int(W::RSTX_FORM_KB) == 1)
    return tax::print_sheets({{HRB590S1::kForm, HRB590S1::kGroup, sheet1(w).view()},
                              {HRB590S2::kForm, HRB590S2::kGroup, sheet2(w).view()}});
  return tax::print_sheets({{HRB590FF::kForm, HRB590FF::kGroup, older_form(w).view()}});
}

}  // namespace hrb::hrb590
