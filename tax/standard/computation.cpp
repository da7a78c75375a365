#include "tax/standard/computation.h"

#include <span>

#include "runtime/decimal/decimal.h"
#include "tax/standard/work_area.h"
#include "tax/common/marginal_deduction.h"
#include "tax/common/tax_amounts.h"
#include "tax/common/test_sales.h"

namespace hrb::tax::standard {

namespace {

using tax::cut_to;
using tax::muldiv;
using tax::tax_at;

// Books kept without tax: a purchase is grossed up by its group's whole rate (5 %, 8 %, 8 %,
// 10 %) and its tax taken back out over the same factor.
constexpr std::array<std::int64_t, 4> kGrossUp{10500, 10800, 10800, 11000};
constexpr std::array<std::int64_t, 4> kAddend{500, 800, 800, 1000};
constexpr std::int64_t kMillion = 1'000'000;

constexpr std::size_t col(int g) { return static_cast<std::size_t>(kGroupCol[static_cast<std::size_t>(g)]); }
constexpr std::size_t at(int g) { return static_cast<std::size_t>(g); }

// The old-rate subtotal and the total of a six-column line from its group columns.
void totals(Line6& l) {
  l[CX] = l[CB] + l[CC];
  l[CF] = l[CX] + l[CD] + l[CE];
}

// A line of the group columns from one value per group, with its totals.
template <class F>
Line6 by_group(F f) {
  Line6 l{};
  for (int g = 0; g < 4; ++g) l[col(g)] = f(g);
  totals(l);
  return l;
}

void positive_part(std::int64_t v, std::int64_t& into) {
  if (v > 0) into = v;
}

}  // namespace

void prepare(Calc& c) {
  tax::ReturnLines kept;
  for (int n : kEnteredLines) kept[n] = c.stored[n];
  c.stored = kept;
  c.t2 = Table2{};
  c.t1 = Table1{};
  c.t3 = Table3{};
  c.test_sales = 0;
  c.full_deduction = false;
}

void table2_sales(Calc& c) {
  Table2& t = c.t2;
  const CalcInputs& in = c.in;
  // Sales and returns each taken to six decimals over the divisor; the difference cut to yen.
  t.l01 = by_group([&](int g) { return tax::net_without_tax(in.sales[at(g)], in.returns[at(g)], in.divisor[at(g)]); });
  t.l02 = in.exempt[0] + in.exempt[1] + in.exempt[2] + in.exempt[3];
  t.l03 = 0;
  t.l04 = t.l02 + t.l01[CF] + t.l03;
  t.l05 = t.l04;
  t.l06 = in.nontaxable[0] + in.nontaxable[1] + in.nontaxable[2] + in.nontaxable[3];
  t.l07 = t.l06 + t.l05;
  // The fraction cut to six decimals is the per cent with four.
  t.ratio = muldiv(t.l04, kMillion, t.l07);
}

void table2_purchases(Calc& c) {
  Table2& t = c.t2;
  const CalcInputs& in = c.in;
  for (int g = 0; g < 4; ++g) {
    const std::int64_t p = in.purchases[at(g)], r = in.purchase_returns[at(g)];
    const std::int64_t rate = in.rate[at(g)], d = in.divisor[at(g)];
    if (in.tax_inclusive) {
      t.l09[col(g)] = p - r;
      t.l10[col(g)] = tax_at(p, rate, d) - tax_at(r, rate, d);
    } else {
      const std::int64_t factor = d + kAddend[at(g)];
      t.l09[col(g)] = muldiv(p, kGrossUp[at(g)], 10000) - muldiv(r, kGrossUp[at(g)], 10000);
      const std::int64_t gp = muldiv(p, factor, 10000), gr = muldiv(r, factor, 10000);
      t.l10[col(g)] = tax_at(gp, rate, factor) - tax_at(gr, rate, factor);
    }
  }
  totals(t.l09);
  totals(t.l10);
}

void table2_deduction(Calc& c) {
  Table2& t = c.t2;
  const CalcInputs& in = c.in;
  t.l13 = t.l14 = Line6{};
  for (std::size_t i = 0; i < 6; ++i) t.l15[i] = t.l10[i] + t.l12[i] + t.l13[i];
  c.test_sales = tax::annual_test_sales(t.l01[CF], t.l02, tax::test_months(in.period_class, in.period_from, in.period_to));
  c.full_deduction = full_deduction(c.test_sales, t.ratio);
  if (c.full_deduction) {
    t.l16 = by_group([&](int g) { return t.l15[col(g)]; });
  } else {
    // The exact product over the total consideration, not the stored ratio.
    t.l20 = by_group([&](int g) { return muldiv(t.l15[col(g)], t.l04, t.l07); });
  }
  t.l21 = t.l22 = t.l23 = Line6{};
  // The deductible tax of a column when it is positive; purchase returns beyond purchases give
  // the excess deduction adjustment instead.
  const Line6& chosen = c.full_deduction ? t.l16 : t.l20;
  t.l24 = by_group([&](int g) { return chosen[col(g)] > 0 ? chosen[col(g)] : 0; });
  t.l25 = by_group([&](int g) { return chosen[col(g)] < 0 ? -chosen[col(g)] : 0; });
  t.l26 = by_group([&](int g) { return tax_at(in.recoveries[at(g)], in.rate[at(g)], in.divisor[at(g)]); });
}

void table2(Calc& c) {
  table2_sales(c);
  table2_purchases(c);
  table2_deduction(c);
}

void table1_tax(Calc& c) {
  Table1& t = c.t1;
  const CalcInputs& in = c.in;
  for (int g = 0; g < 4; ++g) {
    const std::int64_t consideration = muldiv(in.sales[at(g)], 10000, in.divisor[at(g)]);
    t.l011[col(g)] = consideration;
    t.base[at(g)] = cut_to(consideration, 1000);
    t.base_tax[at(g)] = muldiv(t.base[at(g)], in.rate[at(g)], 10000);
  }
  totals(t.l011);
  t.l01 = by_group([&](int g) { return t.base[at(g)]; });
  t.l02 = by_group([&](int g) { return t.base_tax[at(g)]; });
  // The tax on recovered bad debts with the excess deduction adjustment of appended table 2.
  t.l03 = by_group([&](int g) { return c.t2.l26[col(g)] + c.t2.l25[col(g)]; });
  t.l05 = by_group([&](int g) { return tax_at(in.returns[at(g)], in.rate[at(g)], in.divisor[at(g)]); });
  t.l06 = by_group([&](int g) { return tax_at(in.bad_debts[at(g)], in.rate[at(g)], in.divisor[at(g)]); });
  t.l04 = c.t2.l24;
  t.l07 = by_group([&](int g) { return t.l04[col(g)] + t.l05[col(g)] + t.l06[col(g)]; });
}

void table1_balances(Calc& c) {
  Table1& t = c.t1;
  const auto surplus = [&](Col6 k) { return t.l07[k] - t.l02[k] - t.l03[k]; };
  const std::int64_t db = surplus(CB), dc = surplus(CC), dd = surplus(CD), de = surplus(CE);
  // Line 8 from the surplus of deductions, line 9 from the tax left; 13B nets D and E.
  const auto fill = [](Line9& l, std::int64_t b, std::int64_t cc, std::int64_t d, std::int64_t e) {
    positive_part(b, l[NB]);
    positive_part(cc, l[NC]);
    l[NX] = l[NB] + l[NC];
    positive_part(d, l[ND]);
    positive_part(e, l[NE]);
    l[NF] = l[NX] + l[ND] + l[NE];
    positive_part(d + e, l[N13B]);
    l[N13C] = l[NX] + l[N13B];
  };
  fill(t.l08, db, dc, dd, de);
  fill(t.l09, -db, -dc, -dd, -de);
  t.l13[LB] = t.l09[NB] - t.l08[NB];
  t.l13[LC] = t.l09[NC] - t.l08[NC];
  t.l13[LX] = t.l13[LB] + t.l13[LC];
  t.l13[LDE] = (t.l09[N13A] - t.l08[N13A]) + (t.l09[N13B] - t.l08[N13B]);
  t.l13[LF] = t.l13[LX] + t.l13[LDE];
  const auto local = [](Line5& into, const Line9& from) {
    into[LB] = tax::local_tax(from[NB], 0, 0);
    into[LC] = tax::local_tax(0, from[NC], 0);
    into[LX] = into[LB] + into[LC];
    into[LDE] = tax::local_tax(0, 0, from[N13A] + from[N13B]);
    into[LF] = into[LX] + into[LDE];
  };
  local(t.l14, t.l08);
  local(t.l15, t.l09);
}

void table1(Calc& c) {
  table1_tax(c);
  table1_balances(c);
}

// The months prorated, for a period that starts before the change; the old-rate sales are the
// taxable base of the 5 % and 8 % columns.
void table3(Calc& c) {
  const tax::MarginalDeduction t = tax::marginal_deduction({.from = c.in.period_from,
                                                            .to = c.in.period_to,
                                                            .sales = c.t1.l01[CX],
                                                            .net_tax = c.t1.l13[LX],
                                                            .net_tax_63 = c.t1.l09[NC]},
                                                           tax::YearCount::Prorated, tax::Coverage::StartsBeforeTheChange);
  c.t3 = Table3{t.indicator, t.a, t.b, t.months_before, t.months_after};
}

std::span<const std::int64_t> Table1::row(Row1 r) const {
  switch (r) {
    case Row1::r1: return l01;
    case Row1::r1_1: return l011;
    case Row1::r2: return l02;
    case Row1::r3: return l03;
    case Row1::r4: return l04;
    case Row1::r5: return l05;
    case Row1::r6: return l06;
    case Row1::r7: return l07;
    case Row1::r8: return l08;
    case Row1::r9: return l09;
    case Row1::r13: return l13;
    case Row1::r14: return l14;
    case Row1::r15: return l15;
  }
  return {};
}

void return_lines(Calc& c) {
  using enum Row1;
  tax::ReturnLines& l = c.snk;
  const Table1& t = c.t1;
  for (int n : kEnteredLines) l[n] = c.stored[n];
  // Lines 1-7 are the totals of appended table 1's rows ① to ⑦.
  int n = 1;
  for (Row1 r : {r1, r2, r3, r4, r5, r6, r7}) l[n++] = t.row(r).back();
  l[15] = c.t2.l04;
  l[16] = c.t2.l07;
  const std::int64_t refund = tax::local_tax(t.l08[NB], t.l08[NC], t.l08[N13A] + t.l08[N13B]);
  const std::int64_t newer = t.l09[N13A] + t.l09[N13B];
  // The newest forms without old-rate net tax take the local tax on the net tax cut to 100.
  const std::int64_t due = c.in.newest_forms && t.l09[NX] == 0 ? tax::local_tax(0, 0, cut_to(newer, 100))
                                                                : tax::local_tax(t.l09[NB], t.l09[NC], newer);
  tax::net_tax_lines(l, t.row(r10).back(), due - refund, c.in.amended);
}

void run(Calc& c) {
  prepare(c);
  table2(c);
  table1(c);
  table3(c);
  return_lines(c);
}

namespace {

using W = HRB590_WORK_COMMON_AREA;

struct GroupFields {
  const files::Packed &sales, &returns, &exempt, &nontaxable, &bad_debts, &recoveries;
};
constexpr std::array<GroupFields, 4> kGroups{{
    {W::RSTX_URIKZ3P, W::RSTX_UHEN3P, W::RSTX_MZEIURI3P, W::RSTX_HKZURI3P, W::RSTX_KASIDAORE3P, W::RSTX_KAISYU3P},
    {W::RSTX_URIKZ4P, W::RSTX_UHEN4P, W::RSTX_MZEIURI4P, W::RSTX_HKZURI4P, W::RSTX_KASIDAORE4P, W::RSTX_KAISYU4P},
    {W::RSTX_URIKZ5P, W::RSTX_UHEN5P, W::RSTX_MZEIURI5P, W::RSTX_HKZURI5P, W::RSTX_KASIDAORE5P, W::RSTX_KAISYU5P},
    {W::RSTX_URIKZ6P, W::RSTX_UHEN6P, W::RSTX_MZEIURI6P, W::RSTX_HKZURI6P, W::RSTX_KASIDAORE6P, W::RSTX_KAISYU6P},
}};

// The raw digits of a packed field: whole yen, or hundredths of a rate or divisor.
std::int64_t raw(const W::Rec& w, const files::Packed& f) { return tax::packed_raw(w.data(), f); }

void put(W::Rec& w, const files::Packed& f, std::int64_t v) { codec::packed_put_int(w.data() + f.off, 11, true, v); }
template <std::size_t N>
void put(W::Rec& w, const files::Packed& f, const std::array<std::int64_t, N>& a) {
  tax::put_packed11(w.data(), f, a);
}

template <std::size_t N>
bool fit(const std::array<std::int64_t, N>& a) {
  for (std::int64_t v : a)
    if (!tax::fits11(v)) return false;
  return true;
}

// The first result that does not fit its field, by the name of its line.
const char* too_large(const Calc& c) {
  const Table1& a = c.t1;
  const Table2& b = c.t2;
  const std::pair<const char*, bool> checks[] = {
      {"FH2-L01", fit(b.l01)},
      {"FH2-L02..L07", fit(std::array{b.l02, b.l03, b.l04, b.l05, b.l06, b.l07, b.ratio})},
      {"FH2-L09", fit(b.l09)}, {"FH2-L10", fit(b.l10)}, {"FH2-L15", fit(b.l15)}, {"FH2-L16", fit(b.l16)},
      {"FH2-L20", fit(b.l20)}, {"FH2-L24", fit(b.l24)}, {"FH2-L25", fit(b.l25)}, {"FH2-L26", fit(b.l26)},
      {"FH1-L011", fit(a.l011)}, {"FH1-L01", fit(a.l01)}, {"FH1-L02", fit(a.l02)}, {"FH1-L03", fit(a.l03)},
      {"FH1-L04", fit(a.l04)}, {"FH1-L05", fit(a.l05)}, {"FH1-L06", fit(a.l06)}, {"FH1-L07", fit(a.l07)},
      {"FH1-L08", fit(a.l08)}, {"FH1-L09", fit(a.l09)}, {"FH1-L13", fit(a.l13)}, {"FH1-L14", fit(a.l14)},
      {"FH1-L15", fit(a.l15)}, {"FH3", fit(c.t3.a) && fit(c.t3.b)}, {"SNK-L", fit(c.snk.v)},
  };
  for (const auto& [name, ok] : checks)
    if (!ok) return name;
  return nullptr;
}

}  // namespace

Calc load(const W::Rec& w) {
  Calc c;
  CalcInputs& in = c.in;
  for (int g = 0; g < 4; ++g) {
    const GroupFields& f = kGroups[at(g)];
    in.sales[at(g)] = raw(w, f.sales.at(1));
    in.returns[at(g)] = raw(w, f.returns.at(1));
    in.exempt[at(g)] = raw(w, f.exempt);
    in.nontaxable[at(g)] = raw(w, f.nontaxable);
    in.bad_debts[at(g)] = raw(w, f.bad_debts);
    in.recoveries[at(g)] = raw(w, f.recoveries);
    in.purchases[at(g)] = raw(w, W::RSTX_SHIKZ.at(g + 1));
    in.purchase_returns[at(g)] = raw(w, W::RSTX_SHEN.at(g + 1));
    in.rate[at(g)] = raw(w, W::CTL_RITU.at(g + 1));
    in.divisor[at(g)] = raw(w, W::CTL_KAKE.at(g + 1));
  }
  in.tax_inclusive = w.get_int(W::CTL_KEIRI_KB) == 2;
  in.period_class = static_cast<int>(w.get_int(W::CTL_KIKAN_KB));
  in.period_from = western(w, w.get_int(W::CTL_KIKAN_FROM));
  in.period_to = western(w, w.get_int(W::CTL_KIKAN_TO));
  in.newest_forms = w.get_int(W::CTL_NEWFORM_SW) == 1;
  in.amended = w.get_int(W::CTL_SNK_KB) == 2;
  for (int n = 1; n <= 27; ++n) {
    c.stored[n] = raw(w, W::RSTX_SNK.at(n));
    c.snk[n] = raw(w, W::SNK_L.at(n));
  }
  return c;
}

const char* store(const Calc& c, W::Rec& w) {
  if (const char* name = too_large(c)) return name;
  const Table1& a = c.t1;
  put(w, W::FH1_HYOJUN_C, a.base[1]);
  put(w, W::FH1_WK02, a.base[1]);
  put(w, W::FH1_HYOJUN_D, a.base[2]);
  put(w, W::FH1_HYOJUN_E, a.base[3]);
  put(w, W::FH1_WK05, 0);
  put(w, W::FH1_L011, a.l011);
  put(w, W::FH1_HYOJUN_B, a.base[0]);
  put(w, W::FH1_WK07, a.base[0]);
  for (const files::Packed* f : {&W::FH1_WK08, &W::FH1_WK09, &W::FH1_WK10, &W::FH1_WK15, &W::FH1_WK18, &W::FH1_WK19,
                                 &W::FH1_WK20})
    put(w, *f, 0);
  put(w, W::FH1_L01, a.l01);
  put(w, W::FH1_HYOJUN_ZEI_C, a.base_tax[1]);
  put(w, W::FH1_WK12, a.base_tax[1]);
  put(w, W::FH1_HYOJUN_ZEI_D, a.base_tax[2]);
  put(w, W::FH1_HYOJUN_ZEI_E, a.base_tax[3]);
  put(w, W::FH1_HYOJUN_ZEI_B, a.base_tax[0]);
  put(w, W::FH1_WK17, a.base_tax[0]);
  put(w, W::FH1_L02, a.l02);
  put(w, W::FH1_L03, a.l03);
  put(w, W::FH1_L04, a.l04);
  put(w, W::FH1_L05, a.l05);
  put(w, W::FH1_L06, a.l06);
  put(w, W::FH1_L07, a.l07);
  put(w, W::FH1_L08, a.l08);
  put(w, W::FH1_L09, a.l09);
  put(w, W::FH1_L13, a.l13);
  put(w, W::FH1_L14, a.l14);
  put(w, W::FH1_L15, a.l15);

  const Table2& b = c.t2;
  put(w, W::FH2_L01, b.l01);
  const std::pair<const files::Packed*, std::int64_t> totals[] = {
      {&W::FH2_L02, b.l02}, {&W::FH2_L03, b.l03}, {&W::FH2_L04, b.l04},
      {&W::FH2_L05, b.l05}, {&W::FH2_L06, b.l06}, {&W::FH2_L07, b.l07}};
  for (const auto& [f, v] : totals) put(w, *f, std::array<std::int64_t, 2>{0, v});   // W never written
  put(w, W::FH2_L08, b.ratio);   // ten-thousandths of a per cent are its digits
  put(w, W::FH2_L09, b.l09);
  put(w, W::FH2_L10, b.l10);
  put(w, W::FH2_L11, b.l11);
  put(w, W::FH2_L12, b.l12);
  put(w, W::FH2_L13, b.l13);
  put(w, W::FH2_L14, b.l14);
  put(w, W::FH2_L15, b.l15);
  put(w, W::FH2_L16, b.l16);
  put(w, W::FH2_L17, b.l17);
  put(w, W::FH2_L18, b.l18);
  put(w, W::FH2_L19, b.l19);
  put(w, W::FH2_L20, b.l20);
  put(w, W::FH2_L21, b.l21);
  put(w, W::FH2_L22, b.l22);
  put(w, W::FH2_L24, b.l24);
  put(w, W::FH2_L25, b.l25);
  put(w, W::FH2_L26, b.l26);
  put(w, W::FH2_L23, b.l23);

  w.set(W::FH3_KBN, std::int64_t{c.t3.kbn});
  put(w, W::FH3_A, c.t3.a);
  w.set(W::FH3_TUKI.at(1), std::int64_t{c.t3.tuki1});
  w.set(W::FH3_TUKI.at(2), std::int64_t{c.t3.tuki2});
  put(w, W::FH3_B, c.t3.b);

  put(w, W::RSTX_SNK, c.stored.v);
  put(w, W::SNK_L, c.snk.v);
  return nullptr;
}

const char* compute_return(W::Rec& w) {
  Calc c = load(w);
  run(c);
  const char* failed = store(c, w);
  if (failed == nullptr) return nullptr;
  Calc cleared = load(w);
  prepare(cleared);
  store(cleared, w);
  return failed;
}

Calc newer_rates_only(const W::Rec& w) {
  Calc c = load(w);
  for (std::size_t g : {std::size_t{0}, std::size_t{1}}) {
    CalcInputs& in = c.in;
    in.sales[g] = in.returns[g] = in.exempt[g] = in.nontaxable[g] = 0;
    in.purchases[g] = in.purchase_returns[g] = in.bad_debts[g] = in.recoveries[g] = 0;
  }
  run(c);
  return c;
}

bool full_deduction(const W::Rec& w) {
  const int months = tax::test_months(static_cast<int>(w.get_int(W::CTL_KIKAN_KB)), western(w, w.get_int(W::CTL_KIKAN_FROM)),
                                      western(w, w.get_int(W::CTL_KIKAN_TO)));
  const std::int64_t sales = tax::annual_test_sales(w.get_int(W::FH2_L01.at(W::F)), w.get_int(W::FH2_L02.at(2)), months);
  return full_deduction(sales, raw(w, W::FH2_L08));
}

bool ratio_of_95(const W::Rec& w) { return ratio_of_95(raw(w, W::FH2_L08)); }

}  // namespace hrb::tax::standard
