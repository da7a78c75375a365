// The appended tables 4-1, 4-2 and 4-3.  Appended table 4's rows (tax::simplified::Row4) are the
// computation's: the rate-table rows in six columns (4 %, 6.3 %, old-rate subtotal, 6.24 %,
// 7.8 %, total), the deduction and net-tax rows in five (no 4 % column).
#include "tax/HRB580/table_prints.h"

#include <array>

#include "tax/simplified/computation.h"
#include "tax/common/return_print.h"
#include "tax/common/table_print.h"
#include "runtime/text/text.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb580 {

using namespace tax::simplified;

namespace {

using W = WorkArea;

// Appended table 4's rows ① to ⑨ in the work area, in the order of Row4.
struct Line4 {
  files::Packed field;
  bool five;   // a row without its 4 % column
};
constexpr std::array<Line4, 10> kLines{{{W::WK_KZHJ, false},
                                        {W::WK_TAIKA, false},
                                        {W::WK_SZEI, false},
                                        {W::WK_KAISYU_ZEI, false},
                                        {W::WK_KOJO_SIIRE, true},
                                        {W::WK_HENKAN_ZEI, false},
                                        {W::WK_KASI_ZEI, false},
                                        {W::WK_KOJO_KEI, true},
                                        {W::WK_KANPU_ZEI, true},
                                        {W::WK_SASI_ZEI, true}}};
using enum Row4;
// The rows ① to ⑨ in their order.
constexpr Row4 kRows[] = {r1, r1_1, r2, r3, r4, r5, r6, r7, r8, r9};

// Row n's amount in column c of the rate table (R4 ... RGK); a five-column row has no 4 %
// amount.
std::int64_t amount(const W::Rec& w, Row4 n, int c) {
  const Line4& l = kLines[static_cast<std::size_t>(n)];
  if (!l.five) return w.get_int(l.field.at(c + 1));
  if (c == R4) return 0;
  return w.get_int(l.field.at(c));   // R63 is F63 + 1, and so on
}

// The 4 % amount of row n, also where the work area keeps none: the old-rate subtotal less the
// 6.3 % amount, ⑦ the 4 % amounts of ④, ⑤ and ⑥ added.
std::int64_t at4(const W::Rec& w, Row4 n) {
  if (n == r7) return (amount(w, r4, RKYU) - amount(w, r4, R63)) + amount(w, r5, R4) + amount(w, r6, R4);
  if (kLines[static_cast<std::size_t>(n)].five) return amount(w, n, RKYU) - amount(w, n, R63);
  return amount(w, n, R4);
}

template <class Rec>
void head(Rec& r, const W::Rec& w) {
  tax::put_table_head(r.data(), w.get_int(W::RSTX_ST_KIKAN), w.get(W::RSTX_ST_NENGOU), w.get_int(W::RSTX_EN_KIKAN),
                      w.get(W::RSTX_EN_NENGOU), w.get(W::RSTX_JM_NAME));
}

template <class Rec>
void slot(Rec& r, const files::Zoned& f, int k, std::int64_t v) {
  tax::put_amount(r.data(), f.at(k), v);
}

// Line n (1-37) of appended table 5 in column c (Deemed order).
std::int64_t f5(const W::Rec& w, int n, int c) {
  return w.get_int(files::Packed("F5", static_cast<std::uint32_t>(1708 + 36 * (n - 1) + 6 * c), 11));
}
// A column of tables 5-1 and 5-3: its amount in the lines of table 5 (Deemed order) and its
// counter in ClassColumns (0 old-rate subtotal, 1 6.24 %, 2 7.8 %, 3 total).
struct Column {
  int deemed;
  int counter;
};
constexpr std::array<Column, 4> k51Cols{{{DKYU, 0}, {D624, 1}, {D78, 2}, {DGK, 3}}};
constexpr std::array<Column, 3> k53Cols{{{D624, 1}, {D78, 2}, {DGK, 3}}};

// The classes with an amount in each column of their sales lines (7-12); 5-3 has no old-rate
// column to count.
tax::ClassColumns class_columns(const W::Rec& w, bool old_rates) {
  std::array<std::array<std::int64_t, 4>, 6> a{};
  for (int k = 1; k <= 6; ++k)
    for (const Column& c : k51Cols)
      if (old_rates || c.counter != 0)
        a[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c.counter)] = f5(w, 6 + k, c.deemed);
  return tax::count_class_columns(a);
}

// The mark beside the deemed ratio of the company's class (its master's class, not the class
// with the sales), when the line it stands on is positive.  `mark` gives the mark field of class
// k (the forms order their marks in their own ways).
template <class Rec>
void mark_class(Rec& r, const W::Rec& w, std::int64_t line_total, files::X (*mark)(int k)) {
  const std::int64_t k = w.get_int(W::RSTX_SYGS2);
  if (line_total > 0 && k >= 1 && k <= 6) mark(static_cast<int>(k)).set(r.data(), sj("○"));
}

// Lines `first`-`last` of table 5 into the slots of `f` from element 1, a line's columns one after
// the other, the columns that print (all when `columns` is null).
template <class Rec, std::size_t N>
void put_f5_lines(Rec& r, const files::Zoned& f, const W::Rec& w, int first, int last, const std::array<Column, N>& cols,
                  const tax::ClassColumns* columns) {
  for (int n = first; n <= last; ++n)
    for (std::size_t c = 0; c < N; ++c)
      if (!columns || columns->printed(cols[c].counter))
        slot(r, f, static_cast<int>(N * static_cast<std::size_t>(n - first) + c + 1), f5(w, n, cols[c].deemed));
}

// Page 1 of 5-1 and 5-3 (the record P, the columns): head, lines 1-19 with line 5's total the
// sum of its parts, the mark, the columns that print and the shares.
template <class P, std::size_t N>
typename P::Rec new_rates_page1(const W::Rec& w, const std::array<Column, N>& cols) {
  typename P::Rec r;
  const tax::PrintedDate st = tax::printed_date(w.get_int(W::RSTX_ST_KIKAN), w.get(W::RSTX_ST_NENGOU));
  const tax::PrintedDate en = tax::printed_date(w.get_int(W::RSTX_EN_KIKAN), w.get(W::RSTX_EN_NENGOU));
  r.set(P::ST, st.yymmdd);
  r.set(P::EN, en.yymmdd);
  r.set(P::NAME, w.get(W::RSTX_JM_NAME));
  r.set(P::EN_NENGO, en.era);
  r.set(P::ST_NENGO, st.era);
  put_f5_lines(r, P::LINES1_5, w, 1, 4, cols, nullptr);
  std::int64_t line5 = 0;
  for (std::size_t c = 0; c + 1 < N; ++c) {
    slot(r, P::LINES1_5, static_cast<int>(4 * N + c + 1), f5(w, 5, cols[c].deemed));
    line5 += f5(w, 5, cols[c].deemed);
  }
  slot(r, P::LINES1_5, static_cast<int>(5 * N), line5);
  mark_class(r, w, line5, [](int k) { return P::MARK.at(k); });
  const tax::ClassColumns counts = class_columns(w, N == 4);
  put_f5_lines(r, P::LINE6, w, 6, 6, cols, &counts);
  for (int k = 1; k <= 6; ++k)
    for (std::size_t c = 0; c < N; ++c)
      if (counts.printed(cols[c].counter)) slot(r, P::CLASS_SALES[c], k, f5(w, 6 + k, cols[c].deemed));
  if (counts.count[3] != 1)
    for (int k = 1; k <= 6; ++k) P::SHARE.at(k).set(r.data(), tax::share_text(f5(w, 6 + k, DGK), f5(w, 6, DGK)));
  put_f5_lines(r, P::LINES13_19, w, 13, 19, cols, &counts);
  return r;
}

// Page 2 of 5-1 and 5-3: lines 20-37, the mark of line 21.
template <class P, std::size_t N>
typename P::Rec new_rates_page2(const W::Rec& w, const std::array<Column, N>& cols) {
  typename P::Rec r;
  const tax::ClassColumns counts = class_columns(w, N == 4);
  mark_class(r, w, f5(w, 21, DGK), &P::mark);
  put_f5_lines(r, P::LINES20_21, w, 20, 21, cols, &counts);
  put_f5_lines(r, P::LINES22_37, w, 22, 37, cols, &counts);
  return r;
}

// 5-2's lines in the old rates' columns: 3 % blank, 4 % (the subtotal less the 6.3 % part), 6.3 %,
// subtotal.
template <class Rec>
void put_old_lines(Rec& r, const files::Zoned& f, const W::Rec& w, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const int e = 4 * (n - first);
    slot(r, f, e + 2, f5(w, n, DKYU) - f5(w, n, D63));
    slot(r, f, e + 3, f5(w, n, D63));
    slot(r, f, e + 4, f5(w, n, DKYU));
  }
}

// Two or more classes with old-rate sales, in the subtotal or in the 6.3 % part.
bool several_old_rate_classes(const W::Rec& w) {
  int x = 0, c = 0;
  for (int k = 1; k <= 6; ++k) {
    if (f5(w, 6 + k, DKYU) != 0) ++x;
    if (f5(w, 6 + k, D63) != 0) ++c;
  }
  return x > 1 || c > 1;
}

// The older tables' head: the period in the older era's years, the name.
template <class Rec>
void older_head(Rec& r, const W::Rec& w) {
  tax::put_older_head(r.data(), w.get_int(W::RSTX_ST_KIKAN), w.get(W::RSTX_ST_NENGOU), w.get_int(W::RSTX_EN_KIKAN),
                      w.get(W::RSTX_EN_NENGOU), w.get(W::RSTX_JM_NAME));
}

}  // namespace

std::string_view form_5_1(const W::Rec& w) { return w.get_int(W::RSTX_YOUSIKI_KB) == 0 ? "HR58051O" : "HRB58051"; }

HRB58051::Rec table_5_1_page1(const W::Rec& w) { return new_rates_page1<HRB58051>(w, k51Cols); }
HRB58053::Rec table_5_1_page2(const W::Rec& w) { return new_rates_page2<HRB58053>(w, k51Cols); }
HRB58055::Rec table_5_3_page1(const W::Rec& w) { return new_rates_page1<HRB58055>(w, k53Cols); }
HRB58056::Rec table_5_3_page2(const W::Rec& w) { return new_rates_page2<HRB58056>(w, k53Cols); }

HRB58052::Rec table_5_2_page1(const W::Rec& w) {
  using P = HRB58052;
  P::Rec r;
  head(r, w);
  put_old_lines(r, P::LINES1_5, w, 1, 5);
  mark_class(r, w, f5(w, 5, DKYU), [](int k) { return P::MARKS[k - 1]; });
  if (several_old_rate_classes(w)) put_old_lines(r, P::LINES6_19, w, 6, 19);
  return r;
}

HRB58054::Rec table_5_2_page2(const W::Rec& w) {
  using P = HRB58054;
  P::Rec r;
  mark_class(r, w, f5(w, 21, DKYU), [](int k) { return P::MARK.at(k); });
  if (several_old_rate_classes(w)) {
    put_old_lines(r, P::LINES20_21, w, 20, 21);
    put_old_lines(r, P::LINES22_37, w, 22, 37);
  }
  return r;
}

HRB580F4::Rec older_table_4(const W::Rec& w) {
  using P = HRB580F4;
  P::Rec r;
  older_head(r, w);
  auto b = [&](Row4 m) { return at4(w, m); };
  // The older form's lines: 1 base, 2 tax, 3 recoveries, 4 deduction, 5 returns, 6 bad debts,
  // 7 subtotal, 8 refund, 9 net tax (rows ①, ② to ⑨).
  constexpr std::array<Row4, 9> kOf{r1, r2, r3, r4, r5, r6, r7, r8, r9};
  for (int n = 1; n <= 9; ++n) {
    const Row4 m = kOf[static_cast<std::size_t>(n - 1)];
    slot(r, P::LINES1_9, 4 * (n - 1) + 2, b(m));
    slot(r, P::LINES1_9, 4 * (n - 1) + 3, amount(w, m, R63));
    slot(r, P::LINES1_9, 4 * (n - 1) + 4, amount(w, m, RKYU));
  }
  slot(r, P::LINE10, 1, w.get_int(W::WK_GK_SASI_ZEI_KYU));
  const std::int64_t rb = b(r11), rc = amount(w, r11, R63), nb = b(r12), nc = amount(w, r12, R63);
  const std::array<std::int64_t, 6> base{rb, rc, amount(w, r11, RKYU), nb, nc, amount(w, r12, RKYU)};
  for (int k = 1; k <= 6; ++k) slot(r, P::LINES11_12, k, base[static_cast<std::size_t>(k - 1)]);
  slot(r, P::LINE13, 1, amount(w, r12, RKYU) - amount(w, r11, RKYU));
  const std::int64_t lrb = tax::local_tax(rb, 0, 0), lrc = tax::local_tax(0, rc, 0);
  const std::int64_t lnb = tax::local_tax(nb, 0, 0), lnc = tax::local_tax(0, nc, 0);
  const std::array<std::int64_t, 6> local{lrb, lrc, lrb + lrc, lnb, lnc, lnb + lnc};
  for (int k = 1; k <= 6; ++k) slot(r, P::LINES14_15, k, local[static_cast<std::size_t>(k - 1)]);
  slot(r, P::LINE16, 1, (lnb + lnc) - (lrb + lrc));
  return r;
}

HRB580F5::Rec older_table_5_2_page1(const W::Rec& w) {
  using P = HRB580F5;
  P::Rec r;
  older_head(r, w);
  put_old_lines(r, P::LINES1_5, w, 1, 5);
  if (several_old_rate_classes(w)) {
    put_old_lines(r, P::LINE6, w, 6, 6);
    for (int k = 1; k <= 6; ++k) {
      slot(r, P::CLASS_SALES[1], k, f5(w, 6 + k, DKYU) - f5(w, 6 + k, D63));
      slot(r, P::CLASS_SALES[2], k, f5(w, 6 + k, D63));
      slot(r, P::CLASS_SALES[3], k, f5(w, 6 + k, DKYU));
    }
    put_old_lines(r, P::LINES13_19, w, 13, 19);
  }
  int with_sales = 0;
  for (int k = 1; k <= 6; ++k) with_sales += f5(w, 6 + k, DKYU) != 0 ? 1 : 0;
  if (with_sales != 1)
    for (int k = 1; k <= 6; ++k) P::SHARE.at(k).set(r.data(), tax::share_text(f5(w, 6 + k, DKYU), f5(w, 6, DKYU)));
  return r;
}

HRB580FA::Rec older_table_5_2_page2(const W::Rec& w) {
  HRB580FA::Rec r;
  if (several_old_rate_classes(w)) put_old_lines(r, HRB580FA::LINES20_37, w, 20, 37);
  return r;
}

HRB580F6::Rec older_table_5(const W::Rec& w) {
  using P = HRB580F6;
  P::Rec r;
  older_head(r, w);
  for (int n = 1; n <= 5; ++n) slot(r, P::LINES1_5, n, f5(w, n, DKYU));
  int with_sales = 0;
  for (int k = 1; k <= 6; ++k) with_sales += f5(w, 6 + k, DKYU) != 0 ? 1 : 0;
  if (with_sales == 1) return r;
  for (int n = 6; n <= 19; ++n) slot(r, P::LINE[n - 6], 1, f5(w, n, DKYU));
  for (int k = 1; k <= 6; ++k) P::SHARE[k - 1].set(r.data(), tax::share_text(f5(w, 6 + k, DKYU), f5(w, 6, DKYU)));
  for (int n = 20; n <= 37; ++n) slot(r, P::LINES20_37, n - 19, f5(w, n, DKYU));
  return r;
}

HRB580F3::Rec older_table_3(const W::Rec& w) {
  using P = HRB580F3;
  P::Rec r;
  older_head(r, w);
  auto g1 = [&](int i) { return w.get_int(W::WK_GENKAI_WK1.at(i + 1)); };
  auto g2 = [&](int i) { return w.get_int(W::WK_GENKAI_WK2.at(i + 1)); };
  auto put = [&](const files::Zoned& f, std::int64_t v) { tax::put_amount(r.data(), f, v); };
  put(P::ZEI, g1(G_ZEI));
  put(P::ZEI_2, g1(G_ZEI));
  put(P::URIAGE, g1(G_URI));
  put(P::KOJO_CALC, g1(G_KOJO1));
  put(P::TUKI1, w.get_int(W::WK_GENKAI_CNT.at(1)));
  put(P::TUKI2, w.get_int(W::WK_GENKAI_CNT.at(2)));
  put(P::KOJO_LIMIT, g1(G_JOGEN));
  put(P::KOJO, g1(G_KOJO));
  put(P::SASIHIKI, g1(G_SASI));
  put(P::ZEI_C, g2(G_ZEI63));
  put(P::KOJO_2, g1(G_KOJO));
  put(P::TUKI2_2, w.get_int(W::WK_GENKAI_CNT.at(2)));
  put(P::KOJO_C, g2(G_KOJO63));
  put(P::SASIHIKI_C, g2(G_SASI63));
  // The limits in units of 10,000 yen.
  for (const files::Zoned& f : {P::LIMIT20, P::LIMIT20_2}) put(f, g2(G_LIM20) / 10'000);
  for (const files::Zoned& f : {P::LIMIT50, P::LIMIT50_2}) put(f, g2(G_LIM50) / 10'000);
  return r;
}

std::vector<files::Packed> old_rate_inputs() {
  std::vector<files::Packed> v;
  for (int k = 1; k <= 6; ++k)
    for (const files::Packed& f : {W::RSTX_URIKZ3P, W::RSTX_UHEN3P, W::RSTX_URIKZ4P, W::RSTX_UHEN4P}) v.push_back(f.at(k));
  for (const files::Packed& f : {W::RSTX_MZEIURI3P, W::RSTX_HKZURI3P, W::RSTX_MZEIURI4P, W::RSTX_HKZURI4P,
                                 W::RSTX_KASIDAORE3P, W::RSTX_KAISYU3P, W::RSTX_KASIDAORE4P, W::RSTX_KAISYU4P})
    v.push_back(f);
  return v;
}

bool newer_rates_alone(const W::Rec& w) {
  if (w.get_int(W::RSTX_YOUSIKI_KB) != 1) return false;
  for (const files::Packed& f : old_rate_inputs())
    if (w.get_int(f) != 0) return false;
  return true;
}

std::string_view form_4_1(const W::Rec& w) { return w.get_int(W::RSTX_YOUSIKI_KB) == 0 ? "HR58041O" : "HRB58041"; }

HRB58041::Rec table_4_1(const W::Rec& w) {
  using P = HRB58041;
  P::Rec r;
  head(r, w);
  constexpr int kCols[] = {RKYU, R624, R78, RGK};
  for (int n = 1; n <= 10; ++n)
    for (int k = 1; k <= 4; ++k)
      slot(r, P::LINES, 4 * (n - 1) + k, amount(w, kRows[static_cast<std::size_t>(n - 1)], kCols[k - 1]));
  slot(r, P::NETSUM, 1, w.get_int(W::WK_GK_SASI_ZEI_GK));   // ⑩
  auto old = [&](Row4 n) { return amount(w, n, RKYU); };
  auto newer = [&](Row4 n) { return amount(w, n, R624) + amount(w, n, R78); };
  auto total = [&](Row4 n) { return amount(w, n, RGK); };
  // ⑪ and ⑫, ⑬ the one less the other, ⑭ and ⑮ their local tax: 25/100 of the old rates' 4 %
  // part, 17/63 of their 6.3 % part.
  const std::int64_t diff_old = old(r12) - old(r11), diff_total = total(r12) - total(r11);
  auto local_old = [&](Row4 n) { return tax::local_tax(old(n) - amount(w, n, R63), amount(w, n, R63), 0); };
  auto local_new = [&](Row4 n) { return tax::local_tax(0, 0, newer(n)); };
  const std::int64_t a = local_old(r11), b = local_new(r11), c = local_old(r12), d = local_new(r12);
  const std::array<std::int64_t, 15> local{old(r11),     newer(r11),     total(r11),
                                           old(r12),     newer(r12),     total(r12),
                                           diff_old,     diff_total - diff_old, diff_total,
                                           a,            b,              a + b,
                                           c,            d,              c + d};
  for (int k = 1; k <= 15; ++k) slot(r, P::LOCAL, k, local[static_cast<std::size_t>(k - 1)]);
  slot(r, P::LOCAL_TOTAL, 1, (c + d) - (a + b));
  return r;
}

HRB58042::Rec table_4_2(const W::Rec& w) {
  using P = HRB58042;
  P::Rec r;
  head(r, w);
  auto at4 = [&](Row4 n) { return hrb580::at4(w, n); };
  for (int n = 1; n <= 10; ++n) {   // the first column (3 %) stays blank
    const Row4 row = kRows[static_cast<std::size_t>(n - 1)];
    slot(r, P::LINES, 4 * (n - 1) + 2, at4(row));
    slot(r, P::LINES, 4 * (n - 1) + 3, amount(w, row, R63));
    slot(r, P::LINES, 4 * (n - 1) + 4, amount(w, row, RKYU));
  }
  // ⑪ to ⑮ as on 4-1, by the old rates' 4 % and 6.3 % parts.
  const std::int64_t refund4 = at4(r11), net4 = at4(r12), refund63 = amount(w, r11, R63), net63 = amount(w, r12, R63);
  const std::int64_t lr4 = tax::local_tax(refund4, 0, 0), lr63 = tax::local_tax(0, refund63, 0);
  const std::int64_t ln4 = tax::local_tax(net4, 0, 0), ln63 = tax::local_tax(0, net63, 0);
  const std::array<std::int64_t, 15> local{refund4,        refund63,         amount(w, r11, RKYU),
                                           net4,           net63,            amount(w, r12, RKYU),
                                           net4 - refund4, net63 - refund63, amount(w, r12, RKYU) - amount(w, r11, RKYU),
                                           lr4,            lr63,             lr4 + lr63,
                                           ln4,            ln63,             ln4 + ln63};
  for (int k = 1; k <= 15; ++k) slot(r, P::LOCAL, k, local[static_cast<std::size_t>(k - 1)]);
  return r;
}

HRB58043::Rec table_4_3(const W::Rec& w) {
  using P = HRB58043;
  P::Rec r;
  head(r, w);
  constexpr int kCols[] = {R624, R78, RGK};
  for (int n = 1; n <= 8; ++n)   // ① to ⑦
    for (int k = 1; k <= 3; ++k)
      slot(r, P::LINES, 3 * (n - 1) + k, amount(w, kRows[static_cast<std::size_t>(n - 1)], kCols[k - 1]));
  // The net tax and the local tax payable cut to hundreds; the refund lines exact.
  const std::int64_t refund = amount(w, r8, RGK), net = tax::cut_to(amount(w, r9, RGK), 100);
  const std::array<std::int64_t, 6> totals{refund, net, refund, net, tax::local_tax(0, 0, refund),
                                           tax::cut_to(tax::local_tax(0, 0, net), 100)};
  for (int k = 1; k <= 6; ++k) slot(r, P::TOTALS, k, totals[static_cast<std::size_t>(k - 1)]);
  return r;
}

}  // namespace hrb::hrb580
