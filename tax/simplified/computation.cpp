#include "tax/simplified/computation.h"

#include <cstring>
#include <type_traits>

#include "common/era.h"
#include "tax/simplified/blocks.h"
#include "tax/common/marginal_deduction.h"
#include "tax/common/tax_amounts.h"

namespace hrb::tax::simplified {

namespace {

using W = HRB580_WORK_COMMON_AREA;
using tax::cut_to;
using tax::muldiv;
using tax::tax_at;

constexpr std::array<int, 4> kRateCol{R4, R63, R624, R78};
constexpr std::array<int, 4> kDeemedCol{D4, D63, D624, D78};
// The five columns of the deduction lines in the rate table and in the deemed-purchase order.
constexpr std::array<int, 5> kFiveRate{R63, RKYU, R624, R78, RGK};
constexpr std::array<int, 5> kFiveDeemed{D63, DKYU, D624, D78, DGK};
// The four columns the deemed-purchase stages compute one by one.
constexpr std::array<int, 4> kDeemedFour{D63, DKYU, D624, D78};
// The gross-up of an amount without tax and the divisor it is then taken over.
constexpr std::array<std::int64_t, 4> kGrossUp{105, 108, 108, 110};
constexpr std::array<std::int64_t, 4> kIncrement{500, 800, 800, 1000};

// f(G) for the four groups, G a compile-time index.
template <class F>
[[gnu::always_inline]] inline void for_groups(F f) {
  f(std::integral_constant<std::size_t, 0>{});
  f(std::integral_constant<std::size_t, 1>{});
  f(std::integral_constant<std::size_t, 2>{});
  f(std::integral_constant<std::size_t, 3>{});
}

// f(d) with divisor d passed as a constant when it is one of group G's usual two (100.00, or
// the group's own for books with tax), so that the compiler divides by it by multiplying; any
// other divisor takes the same formula.
template <std::size_t G, class F>
[[gnu::always_inline]] inline auto over_divisor(std::int64_t d, F f) {
  if (d == tax::kExclusiveDivisor) return f(std::integral_constant<std::int64_t, tax::kExclusiveDivisor>{});
  if (d == tax::kInclusiveDivisor[G]) return f(std::integral_constant<std::int64_t, tax::kInclusiveDivisor[G]>{});
  return f(d);
}

// The old-rate subtotal and the total of a rate-table line.
void rate_totals(Line6& l) {
  l[RKYU] = l[R4] + l[R63];
  l[RGK] = l[R78] + (l[R624] + l[RKYU]);
}
void deemed_totals(Line6& l) {
  l[DKYU] = l[D4] + l[D63];
  l[DGK] = l[D78] + (l[D624] + l[DKYU]);
}

// The first class (1-6) whose total sales are not zero.
int first_class_with_sales(const Calc& c) {
  for (int k = 1; k <= 6; ++k)
    if (c.f5_uri[static_cast<std::size_t>(k)][DGK] != 0) return k;
  return 0;
}

// Whether amount is 75 % or more of total, the share truncated to whole per cent:
// trunc(amount x 100 / total) >= 75, decided by one exact comparison of products instead of a
// division (a total of zero: no share).
bool three_quarters(std::int64_t amount, std::int64_t total) {
  const __int128 a = static_cast<__int128>(amount) * 100, t = static_cast<__int128>(total) * 75;
  if (total > 0) return a >= t;
  if (total < 0) return a <= t;
  return false;
}

// W over the whole tax of a column, applied to its basis; zero when the column has no tax.
std::int64_t weighted(const Calc& c, int col, std::int64_t w) {
  return muldiv(c.f5_kiso[static_cast<std::size_t>(col)], w, c.f5_zei[0][static_cast<std::size_t>(col)]);
}

bool fits(std::int64_t v) { return tax::fits11(v); }
template <std::size_t N>
bool fits(const std::array<std::int64_t, N>& a) {
  for (std::int64_t v : a)
    if (!fits(v)) return false;
  return true;
}

// A packed field's digits: whole yen, or hundredths of a rate or divisor.
std::int64_t raw(const W::Rec& w, const files::Packed& f) { return tax::packed_raw(w.data(), f); }

// A date of the period in the company's calendar form, in western years: a company that keeps
// era years keeps them in the era of its own name (RSTX-JM-NENGOUNM), also past that era's end.
std::int64_t western(const W::Rec& w, std::int64_t stored) {
  if (w.get_int(W::RSTX_REKIKBN) == 2) return stored;
  return common::western_date(static_cast<std::int32_t>(stored), common::era_letter(w.get(W::RSTX_JM_NENGOUNM)));
}

void set11(W::Rec& w, const files::Packed& f, std::int64_t v) { codec::packed_put_int(w.data() + f.off, 11, true, v); }

template <std::size_t N>
void put(W::Rec& w, const files::Packed& f, const std::array<std::int64_t, N>& a, int first = 1) {
  tax::put_packed11(w.data(), f, a, first);
}

}  // namespace

namespace {
// Per stored line, all ones for the entered lines and zero for the others.
constexpr std::array<std::int64_t, 27> kKeptMask = [] {
  std::array<std::int64_t, 27> m{};
  for (int n : kEnteredLines) m[static_cast<std::size_t>(n - 1)] = -1;
  return m;
}();
}  // namespace

void reset_result(Calc& c) {
  // In place, one clearing of the results' bytes: no zero temporary copied over them.
  static_assert(std::is_trivially_copyable_v<CalcResults>);
  std::memset(static_cast<void*>(static_cast<CalcResults*>(&c)), 0, sizeof(CalcResults));
  for (std::size_t i = 0; i < kKeptMask.size(); ++i) c.stored.v[i] &= kKeptMask[i];
}

namespace {

// An amount's sales without tax and its tax, in group G over divisor d.
struct Part {
  std::int64_t uri = 0, zei = 0;
};
template <std::size_t G>
[[gnu::always_inline]] inline Part part(std::int64_t a, std::int64_t r, std::int64_t d, bool inclusive) {
  // Over the divisor 100.00 the amount is its own sales without tax.
  const std::int64_t uri = d == tax::kExclusiveDivisor ? a : muldiv(a, 10000, d);
  if (inclusive) return {uri, tax_at(a, r, d)};
  // Books without tax: the tax inside the amount grossed up by the group's rate.
  return {uri, tax_at(muldiv(a, kGrossUp[G] * 100, d), r, d + kIncrement[G])};
}

// Group G's tax base and its class rows over divisor d, `at` giving an amount's part.
template <std::size_t G, class At>
[[gnu::always_inline]] inline void rows(Calc& c, std::int64_t d, At at) {
  std::int64_t s = 0;
  for (std::int64_t v : c.in.sales[G]) s += v;
  const std::int64_t taika = d == tax::kExclusiveDivisor ? s : muldiv(s, 10000, d);
  const std::int64_t base = cut_to(taika, 1000);
  c.taika[static_cast<std::size_t>(kRateCol[G])] = taika;
  c.urigk[G] = base;
  c.kzhj[static_cast<std::size_t>(kRateCol[G])] = base;
  constexpr auto col = static_cast<std::size_t>(kDeemedCol[G]);
  // The all-classes entry of the column summed on the way, in registers.
  std::int64_t uri_all = 0, zei_all = 0;
  for (std::size_t k = 0; k < 6; ++k) {
    const Part sa = at(c.in.sales[G][k]), re = at(c.in.returns[G][k]);
    uri_all += c.f5_uri[k + 1][col] = sa.uri - re.uri;
    zei_all += c.f5_zei[k + 1][col] = sa.zei - re.zei;
  }
  c.f5_uri[0][col] = uri_all;
  c.f5_zei[0][col] = zei_all;
}

// Group G's rows.  The usual pairs of books and divisor (100.00 for books without tax, the
// group's own for books with tax) are passed as constants, so that the compiler divides by
// multiplying and nothing is tested per amount; any other pair takes the same formulas, and
// skips the divisions of a zero amount.
template <std::size_t G>
void group_rows(Calc& c) {
  const std::int64_t d = c.in.divisor[G], r = c.in.rate[G];
  const bool incl = c.in.tax_inclusive;
  constexpr std::int64_t kWithout = tax::kExclusiveDivisor, kWith = tax::kInclusiveDivisor[G];
  if (!incl && d == kWithout)
    rows<G>(c, kWithout, [&](std::int64_t a) { return part<G>(a, r, kWithout, false); });
  else if (incl && d == kWith)
    rows<G>(c, kWith, [&](std::int64_t a) { return part<G>(a, r, kWith, true); });
  else
    rows<G>(c, d, [&](std::int64_t a) { return a == 0 ? Part{} : part<G>(a, r, d, incl); });
}

}  // namespace

void calc_kzhj_uri(Calc& c) {
  group_rows<0>(c);
  group_rows<1>(c);
  group_rows<2>(c);
  group_rows<3>(c);
  rate_totals(c.taika);
  rate_totals(c.kzhj);
  // The subtotal and total of every entry, the all-classes one included (the totals of the
  // sums are the sums of the totals).
  for (std::size_t k = 0; k <= 6; ++k) {
    deemed_totals(c.f5_uri[k]);
    deemed_totals(c.f5_zei[k]);
  }
}

void calc_szei_henkan(Calc& c) {
  for (std::size_t g = 0; g < 4; ++g) c.zeigk[g] = tax_at(c.urigk[g], c.in.rate[g], tax::kExclusiveDivisor);
  for_groups([&](auto g) {
    c.szei[static_cast<std::size_t>(kRateCol[g])] = c.zeigk[g];
    // Classes summed first, taxed once: returns of opposite signs offset before the cut.
    std::int64_t sum = 0;
    for (std::int64_t v : c.in.returns[g]) sum += v;
    c.henkan_zei[static_cast<std::size_t>(kRateCol[g])] =
        over_divisor<decltype(g)::value>(c.in.divisor[g], [&](std::int64_t d) { return tax_at(sum, c.in.rate[g], d); });
  });
  rate_totals(c.szei);
  rate_totals(c.henkan_zei);
}

void calc_kaisyu_zei(Calc& c) {
  for_groups([&](auto g) {
    c.kaisyu_zei[static_cast<std::size_t>(kRateCol[g])] =
        over_divisor<decltype(g)::value>(c.in.divisor[g], [&](std::int64_t d) { return tax_at(c.in.recoveries[g], c.in.rate[g], d); });
  });
  rate_totals(c.kaisyu_zei);
}

void calc_f5_kiso(Calc& c) {
  for (std::size_t i = 0; i < 5; ++i) {
    const auto d = static_cast<std::size_t>(kFiveDeemed[i]), r = static_cast<std::size_t>(kFiveRate[i]);
    c.f5_szei[d] = c.szei[r];
    c.f5_kaisyu[d] = c.kaisyu_zei[r];
    c.f5_henkan[d] = c.henkan_zei[r];
  }
  for (int col : kFiveDeemed) {
    const auto d = static_cast<std::size_t>(col);
    c.f5_kiso[d] = c.f5_szei[d] + c.f5_kaisyu[d] - c.f5_henkan[d];
  }
}

// One class with sales: its ratio on the basis of every column, also a column in which the
// class sold nothing (a recovery or returns at a rate it no longer sells).
void calc_sengyo(Calc& c) {
  const int k = first_class_with_sales(c);
  if (k == 0) return;
  for (int col : kDeemedFour) {
    const auto d = static_cast<std::size_t>(col);
    c.f5_sengyo[d] = muldiv(c.f5_kiso[d], ratio_tenths(k), 10);
  }
}

void calc_general(Calc& c) {
  Line6& e = c.f5_siki[0];
  for (int col : kDeemedFour) {
    const auto d = static_cast<std::size_t>(col);
    std::int64_t sum = 0;
    for (int k = 1; k <= 6; ++k) sum += c.f5_zei[static_cast<std::size_t>(k)][d] * ratio_tenths(k);
    e[d] = weighted(c, col, sum / 10);
  }
  e[DGK] = e[DKYU] + e[D624] + e[D78];
}

void calc_special(Calc& c) {
  std::array<std::int64_t, 7> s{};
  std::int64_t total = 0;
  for (int k = 1; k <= 6; ++k) total += s[static_cast<std::size_t>(k)] = c.f5_uri[static_cast<std::size_t>(k)][DGK];
  // One class of 75 % or more: the whole basis at its ratio, the total from the basis total.
  int one = 0;
  for (int k = 1; k <= 6; ++k)
    if (three_quarters(s[static_cast<std::size_t>(k)], total)) one = k;
  if (one != 0)
    for (int col : {D63, DKYU, D624, D78, DGK})
      c.f5_siki[1][static_cast<std::size_t>(col)] = muldiv(c.f5_kiso[static_cast<std::size_t>(col)], ratio_tenths(one), 10);
  // The return takes one computation for the period: the candidate with the largest total, all
  // its columns (equal totals: the earlier entry), chosen as they are computed.  The one-class
  // rule takes part only when a class qualifies, a pair only when it qualifies with a total
  // other than zero.
  std::size_t best = 0;
  if (one != 0 && c.f5_siki[1][DGK] > c.f5_siki[0][DGK]) best = 1;
  // Two classes of 75 % or more: the first's tax at its ratio, all the rest at the second's.
  for (std::size_t p = 0; p < kPairs.size(); ++p) {
    const int i = kPairs[p][0], j = kPairs[p][1];
    const std::int64_t si = s[static_cast<std::size_t>(i)], sj = s[static_cast<std::size_t>(j)];
    if (si == 0 || sj == 0 || !three_quarters(si + sj, total)) continue;
    Line6& e = c.f5_siki[p + 2];
    for (int col : kDeemedFour) {
      const auto d = static_cast<std::size_t>(col);
      const std::int64_t ti = c.f5_zei[static_cast<std::size_t>(i)][d];
      const std::int64_t w = (ti * ratio_tenths(i) + (c.f5_zei[0][d] - ti) * ratio_tenths(j)) / 10;
      e[d] = weighted(c, col, w);
    }
    e[DGK] = e[DKYU] + e[D624] + e[D78];
    if (e[DGK] != 0 && e[DGK] > c.f5_siki[best][DGK]) best = p + 2;
  }
  c.f5_siki[17] = c.f5_siki[best];
}

void calc_kasi_zei(Calc& c) {
  for_groups([&](auto g) {
    // Two cuts: the amount without tax first, then the tax on it.
    const std::int64_t net =
        over_divisor<decltype(g)::value>(c.in.divisor[g], [&](std::int64_t d) { return muldiv(c.in.bad_debts[g], 10000, d); });
    c.kasi_zei[static_cast<std::size_t>(kRateCol[g])] = tax_at(net, c.in.rate[g], tax::kExclusiveDivisor);
  });
  rate_totals(c.kasi_zei);
}

void calc_minasi_siire(Calc& c) {
  c.class_count = 0;
  for (std::size_t k = 1; k <= 6; ++k)
    if (c.f5_uri[k][DGK] != 0) ++c.class_count;
  // With a total basis of zero or below nothing remains after the returns tax to take a deemed
  // share of: every deemed-purchase amount stays zero and the returns tax is refunded.
  if (c.f5_kiso[DGK] > 0) {
    if (c.class_count == 1) {
      calc_sengyo(c);
    } else if (c.class_count >= 2) {
      calc_general(c);
      calc_special(c);
    }
  }
  calc_kasi_zei(c);
}

void calc_kojo_sasi(Calc& c) {
  for (std::size_t i = 0; i < 4; ++i) {
    const auto d = static_cast<std::size_t>(kFiveDeemed[i]);
    c.kojo_siire[i] = c.f5_sengyo[d] != 0 ? c.f5_sengyo[d] : c.f5_siki[17][d];
  }
  // Line 4 is the chosen computation's own total (the one-class rule takes it from the basis
  // total); a single business adds its columns.
  c.kojo_siire[FGK] = c.class_count >= 2 ? c.f5_siki[17][DGK] : c.kojo_siire[FKYU] + c.kojo_siire[F624] + c.kojo_siire[F78];
  for (std::size_t i = 0; i < 5; ++i) {
    const auto r = static_cast<std::size_t>(kFiveRate[i]);
    c.kojo_kei[i] = c.kojo_siire[i] + c.henkan_zei[r] + c.kasi_zei[r];
    // The refund or the net tax, the other zero: chosen without a branch on the sign.
    const std::int64_t d = c.kojo_kei[i] - c.szei[r] - c.kaisyu_zei[r];
    c.kanpu_zei[i] = d > 0 ? d : 0;
    const std::int64_t n = c.szei[r] + c.kaisyu_zei[r] - c.kojo_kei[i];
    c.sasi_zei[i] = n > 0 ? n : 0;
  }
  c.gk_sasi_zei_kyu = c.sasi_zei[FKYU] - c.kanpu_zei[FKYU];
  c.gk_sasi_zei_gk = c.sasi_zei[FGK] - c.kanpu_zei[FGK];
}

// Whole years only, for a period that holds the day of the change; the old-rate sales are the
// taxable sales of every class with the exempt sales of the 5 % and 8 % groups.
void calc_genkai(Calc& c) {
  const tax::MarginalDeduction t =
      tax::marginal_deduction({.from = c.in.period_from,
                               .to = c.in.period_to,
                               .sales = c.in.exempt[0] + c.f5_uri[0][DKYU] + c.in.exempt[1],
                               .net_tax = c.gk_sasi_zei_kyu,
                               .net_tax_63 = c.sasi_zei[F63]},
                              tax::YearCount::WholeYears, tax::Coverage::HoldsTheChange);
  c.genkai_flg = t.indicator;
  c.genkai_wk1 = t.a;
  c.genkai_wk2 = t.b;
  c.genkai_tuki1 = t.months_before;
  c.genkai_tuki2 = t.months_after;
}

std::span<const std::int64_t> CalcResults::row(Row4 r) const {
  switch (r) {
    case Row4::r1: return kzhj;
    case Row4::r1_1: return taika;
    case Row4::r2: return szei;
    case Row4::r3: return kaisyu_zei;
    case Row4::r4: return kojo_siire;
    case Row4::r5: return henkan_zei;
    case Row4::r6: return kasi_zei;
    case Row4::r7: return kojo_kei;
    case Row4::r8: return kanpu_zei;
    case Row4::r9: return sasi_zei;
  }
  return {};
}

void calc_snk(Calc& c) {
  using enum Row4;
  tax::ReturnLines& l = c.snk;
  for (int n : kEnteredLines) l[n] = c.stored[n];
  // Lines 1-7 are the totals of appended table 4's rows ① to ⑦.
  int n = 1;
  for (Row4 r : {r1, r2, r3, r4, r5, r6, r7}) l[n++] = c.row(r).back();
  l[15] = c.f5_uri[0][DGK] + c.in.exempt[0] + c.in.exempt[1] + c.in.exempt[2] + c.in.exempt[3];
  const Line5& k = c.kanpu_zei;
  const std::int64_t refund = tax::local_tax(k[FKYU] - k[F63], k[F63], k[F624] + k[F78]);
  const Line5& s = c.sasi_zei;
  std::int64_t newer = s[F624] + s[F78];
  const std::int64_t older = tax::local_tax(s[FKYU] - s[F63], s[F63], 0);
  if (older == 0 && c.in.new_local_cut) newer = cut_to(newer, 100);
  const std::int64_t due = older + muldiv(newer, 22, 78);
  // The total net tax ⑩, refunds netted: sasi_zei[FGK] - kanpu_zei[FGK].
  tax::net_tax_lines(l, c.gk_sasi_zei_gk, due - refund, c.in.amended);
}

void run(Calc& c) {
  reset_result(c);
  calc_kzhj_uri(c);
  calc_szei_henkan(c);
  calc_kaisyu_zei(c);
  calc_f5_kiso(c);
  calc_minasi_siire(c);
  calc_kojo_sasi(c);
  calc_genkai(c);
  calc_snk(c);
}

Calc load(const W::Rec& w) {
  Calc c;
  for (int g = 0; g < 4; ++g) {
    const Group& f = group(g);
    const auto gi = static_cast<std::size_t>(g);
    for (int k = 1; k <= 6; ++k) {
      c.in.sales[gi][static_cast<std::size_t>(k - 1)] = raw(w, f.sales.at(k));
      c.in.returns[gi][static_cast<std::size_t>(k - 1)] = raw(w, f.returns.at(k));
    }
    c.in.exempt[gi] = raw(w, f.exempt);
    c.in.bad_debts[gi] = raw(w, f.bad_debts);
    c.in.recoveries[gi] = raw(w, f.collections);
    c.in.rate[gi] = raw(w, f.national_rate);
    c.in.divisor[gi] = raw(w, f.factor);
  }
  c.in.tax_inclusive = w.get_int(W::RSTX_KEIRIHOUSIKI) == 2;
  c.in.period_from = western(w, w.get_int(W::RSTX_KIKAN_STYMD));
  c.in.period_to = western(w, w.get_int(W::RSTX_KIKAN_ENYMD));
  c.in.new_local_cut = w.get_int(W::RSTX_YOUSIKI_KB) == 1;
  c.in.amended = w.get_int(W::RSTX_SNK_KB) == 2;
  for (int n = 1; n <= 27; ++n) {
    c.stored[n] = raw(w, W::RSTX_SNK.at(n));
    c.snk[n] = raw(w, W::WK_SNK.at(n));
  }
  return c;
}

namespace {
bool all_fit(const Calc& c) {
  bool ok = fits(c.urigk) && fits(c.zeigk) && fits(c.taika) && fits(c.kzhj) && fits(c.szei) &&
            fits(c.kaisyu_zei) && fits(c.henkan_zei) && fits(c.kasi_zei) && fits(c.kojo_siire) &&
            fits(c.kojo_kei) && fits(c.kanpu_zei) && fits(c.sasi_zei) && fits(c.gk_sasi_zei_kyu) &&
            fits(c.gk_sasi_zei_gk) && fits(c.f5_szei) && fits(c.f5_kaisyu) && fits(c.f5_henkan) &&
            fits(c.f5_kiso) && fits(c.f5_sengyo) && fits(c.genkai_wk1) && fits(c.genkai_wk2) &&
            fits(c.stored.v) && fits(c.snk.v);
  for (const Line6& l : c.f5_uri) ok = ok && fits(l);
  for (const Line6& l : c.f5_zei) ok = ok && fits(l);
  for (const Line6& l : c.f5_siki) ok = ok && fits(l);
  return ok;
}

template <std::size_t E>
void put_table(W::Rec& w, const files::Packed& f, const std::array<Line6, E>& t) {
  for (std::size_t e = 0; e < E; ++e) put(w, f, t[e], static_cast<int>(e * 6 + 1));
}
}  // namespace

bool store(const Calc& c, W::Rec& w) {
  if (!all_fit(c)) return false;
  set11(w, W::WK_URIGK_3P, c.urigk[0]);
  set11(w, W::WK_URIGK_4P, c.urigk[1]);
  set11(w, W::WK_URIGK_5P, c.urigk[2]);
  set11(w, W::WK_URIGK_6P, c.urigk[3]);
  set11(w, W::WK_ZEIGK_3P, c.zeigk[0]);
  set11(w, W::WK_ZEIGK_4P, c.zeigk[1]);
  set11(w, W::WK_ZEIGK_5P, c.zeigk[2]);
  set11(w, W::WK_ZEIGK_6P, c.zeigk[3]);
  set11(w, W::WK_FUHYO_YOBI1, 0);
  set11(w, W::WK_FUHYO_YOBI3, 0);
  for (int i = 1; i <= 3; ++i) {
    set11(w, W::WK_FUHYO_YOBI2.at(i), 0);
    set11(w, W::WK_FUHYO_YOBI4.at(i), 0);
  }
  put(w, W::WK_TAIKA, c.taika);
  put(w, W::WK_KZHJ, c.kzhj);
  put(w, W::WK_SZEI, c.szei);
  put(w, W::WK_KAISYU_ZEI, c.kaisyu_zei);
  put(w, W::WK_KOJO_SIIRE, c.kojo_siire);
  put(w, W::WK_HENKAN_ZEI, c.henkan_zei);
  put(w, W::WK_KASI_ZEI, c.kasi_zei);
  put(w, W::WK_KOJO_KEI, c.kojo_kei);
  put(w, W::WK_KANPU_ZEI, c.kanpu_zei);
  put(w, W::WK_SASI_ZEI, c.sasi_zei);
  set11(w, W::WK_GK_SASI_ZEI_KYU, c.gk_sasi_zei_kyu);
  set11(w, W::WK_GK_SASI_ZEI_GK, c.gk_sasi_zei_gk);
  put(w, W::WK_F5_SZEI, c.f5_szei);
  put(w, W::WK_F5_KAISYU, c.f5_kaisyu);
  put(w, W::WK_F5_HENKAN, c.f5_henkan);
  put(w, W::WK_F5_KISO, c.f5_kiso);
  put(w, W::WK_F5_SENGYO, c.f5_sengyo);
  put_table(w, W::WK_F5_URI_TBL, c.f5_uri);
  put_table(w, W::WK_F5_ZEI_TBL, c.f5_zei);
  put_table(w, W::WK_F5_SIKI_TBL, c.f5_siki);
  w.set(W::WK_GENKAI_FLG, std::int64_t{c.genkai_flg});
  put(w, W::WK_GENKAI_WK1, c.genkai_wk1);
  w.set(W::WK_GENKAI_CNT.at(1), std::int64_t{c.genkai_tuki1});
  w.set(W::WK_GENKAI_CNT.at(2), std::int64_t{c.genkai_tuki2});
  put(w, W::WK_GENKAI_WK2, c.genkai_wk2);
  for (int n = 1; n <= 27; ++n) set11(w, W::RSTX_SNK.at(n), c.stored[n]);
  for (int n = 1; n <= 26; ++n) set11(w, W::WK_SNK.at(n), c.snk[n]);
  return true;
}

bool compute_return(W::Rec& w) {
  Calc c = load(w);
  run(c);
  if (store(c, w)) return true;
  Calc cleared = load(w);
  reset_result(cleared);
  store(cleared, w);
  return false;
}

}  // namespace hrb::tax::simplified
