// The appended tables 4-1, 4-2 and 4-3.  The appended-table-4 amounts are the computation's
// lines of fuhyo_calc.h: the rate-table lines in six columns (4 %, 6.3 %, old-rate subtotal,
// 6.24 %, 7.8 %, total), the deduction and net-tax lines in five (no 4 % column).
#include "tax/HRB580/table_prints.h"

#include <array>

#include "tax/HRB580/fuhyo_calc.h"
#include "tax/common/return_print.h"
#include "runtime/text/text.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb580 {

namespace {

using W = WorkArea;

// One line of appended table 4 in the work area.
struct Line4 {
  files::Packed field;
  bool five;   // a line without its 4 % column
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
constexpr int kRefund = 9, kNet = 10;

// Line n's (1-10) amount in column c of the rate table (R4 ... RGK); a five-column line has no
// 4 % amount.
std::int64_t amount(const W::Rec& w, int n, int c) {
  const Line4& l = kLines[static_cast<std::size_t>(n - 1)];
  if (!l.five) return w.get_int(l.field.at(c + 1));
  if (c == R4) return 0;
  return w.get_int(l.field.at(c));   // R63 is F63 + 1, and so on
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
// The four columns of table 5-1: old-rate subtotal, 6.24 %, 7.8 %, total.
constexpr std::array<int, 4> k51Cols{DKYU, D624, D78, DGK};

tax::ClassColumns class_columns(const W::Rec& w) {
  std::array<std::array<std::int64_t, 4>, 6> a{};
  for (int k = 1; k <= 6; ++k)
    for (std::size_t c = 0; c < 4; ++c) a[static_cast<std::size_t>(k - 1)][c] = f5(w, 6 + k, k51Cols[c]);
  return tax::count_class_columns(a);
}

// The mark beside the deemed ratio of the company's class (its master's class, not the class
// with the sales), when the line it stands on is positive.
template <class Rec>
void mark_class(Rec& r, const files::X& marks, const W::Rec& w, std::int64_t line_total) {
  const std::int64_t k = w.get_int(W::RSTX_SYGS2);
  if (line_total > 0 && k >= 1 && k <= 6) marks.at(static_cast<int>(k)).set(r.data(), sj("○"));
}

// Lines `first`-`last` of table 5 into the four-column slots from element 1 of `f`, the columns
// that print (all four when `columns` is null).
template <class Rec>
void put_f5_lines(Rec& r, const files::Zoned& f, const W::Rec& w, int first, int last, const tax::ClassColumns* columns) {
  for (int n = first; n <= last; ++n)
    for (int c = 0; c < 4; ++c)
      if (!columns || columns->printed(c)) slot(r, f, 4 * (n - first) + c + 1, f5(w, n, k51Cols[static_cast<std::size_t>(c)]));
}

}  // namespace

std::string_view form_5_1(const W::Rec& w) { return w.get_int(W::RSTX_YOUSIKI_KB) == 0 ? "HR58051O" : "HRB58051"; }

HRB58051::Rec table_5_1_page1(const W::Rec& w) {
  using P = HRB58051;
  P::Rec r;
  const tax::PrintedDate st = tax::printed_date(w.get_int(W::RSTX_ST_KIKAN), w.get(W::RSTX_ST_NENGOU));
  const tax::PrintedDate en = tax::printed_date(w.get_int(W::RSTX_EN_KIKAN), w.get(W::RSTX_EN_NENGOU));
  r.set(P::ST, st.yymmdd);
  r.set(P::EN, en.yymmdd);
  r.set(P::NAME, w.get(W::RSTX_JM_NAME));
  r.set(P::EN_NENGO, en.era);
  r.set(P::ST_NENGO, st.era);
  put_f5_lines(r, P::LINES1_5, w, 1, 4, nullptr);
  // Line 5's total is the sum of its three columns.
  const std::int64_t line5 = f5(w, 5, DKYU) + f5(w, 5, D624) + f5(w, 5, D78);
  for (int c = 0; c < 3; ++c) slot(r, P::LINES1_5, 16 + c + 1, f5(w, 5, k51Cols[static_cast<std::size_t>(c)]));
  slot(r, P::LINES1_5, 20, line5);
  mark_class(r, P::MARK, w, line5);
  const tax::ClassColumns cols = class_columns(w);
  put_f5_lines(r, P::LINE6, w, 6, 6, &cols);
  const std::array<files::Zoned, 4> sales{P::CLASS_SALES, P::CLASS_SALES_D, P::CLASS_SALES_E, P::CLASS_SALES_F};
  for (int k = 1; k <= 6; ++k)
    for (int c = 0; c < 4; ++c)
      if (cols.printed(c)) slot(r, sales[static_cast<std::size_t>(c)], k, f5(w, 6 + k, k51Cols[static_cast<std::size_t>(c)]));
  if (cols.count[3] != 1)
    for (int k = 1; k <= 6; ++k) P::SHARE.at(k).set(r.data(), tax::share_text(f5(w, 6 + k, DGK), f5(w, 6, DGK)));
  put_f5_lines(r, P::LINES13_19, w, 13, 19, &cols);
  return r;
}

HRB58053::Rec table_5_1_page2(const W::Rec& w) {
  using P = HRB58053;
  P::Rec r;
  const tax::ClassColumns cols = class_columns(w);
  mark_class(r, P::MARK, w, f5(w, 21, DGK));
  put_f5_lines(r, P::LINES20_21, w, 20, 21, &cols);
  put_f5_lines(r, P::LINES22_37, w, 22, 37, &cols);
  return r;
}

std::string_view form_4_1(const W::Rec& w) { return w.get_int(W::RSTX_YOUSIKI_KB) == 0 ? "HR58041O" : "HRB58041"; }

HRB58041::Rec table_4_1(const W::Rec& w) {
  using P = HRB58041;
  P::Rec r;
  head(r, w);
  constexpr int kCols[] = {RKYU, R624, R78, RGK};
  for (int n = 1; n <= 10; ++n)
    for (int k = 1; k <= 4; ++k) slot(r, P::LINES, 4 * (n - 1) + k, amount(w, n, kCols[k - 1]));
  slot(r, P::NETSUM, 1, w.get_int(W::WK_GK_SASI_ZEI_GK));
  auto old = [&](int n) { return amount(w, n, RKYU); };
  auto newer = [&](int n) { return amount(w, n, R624) + amount(w, n, R78); };
  auto total = [&](int n) { return amount(w, n, RGK); };
  const std::int64_t diff_old = old(kNet) - old(kRefund), diff_total = total(kNet) - total(kRefund);
  // The local tax of the old rates: 25/100 of the 4 % part, 17/63 of the 6.3 % part.
  auto local_old = [&](int n) { return tax::local_tax(old(n) - amount(w, n, R63), amount(w, n, R63), 0); };
  auto local_new = [&](int n) { return tax::local_tax(0, 0, newer(n)); };
  const std::int64_t a = local_old(kRefund), b = local_new(kRefund), c = local_old(kNet), d = local_new(kNet);
  const std::array<std::int64_t, 15> local{old(kRefund), newer(kRefund), total(kRefund),
                                           old(kNet),    newer(kNet),    total(kNet),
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
  // The 4 % column of the lines the work area keeps without one: the old-rate subtotal less the
  // 6.3 % amount, line 8 the 4 % amounts of lines 5, 6 and 7 added.
  auto at4 = [&](int n) {
    if (n == 8) return (amount(w, 5, RKYU) - amount(w, 5, R63)) + amount(w, 6, R4) + amount(w, 7, R4);
    if (kLines[static_cast<std::size_t>(n - 1)].five) return amount(w, n, RKYU) - amount(w, n, R63);
    return amount(w, n, R4);
  };
  for (int n = 1; n <= 10; ++n) {   // the first column (3 %) stays blank
    slot(r, P::LINES, 4 * (n - 1) + 2, at4(n));
    slot(r, P::LINES, 4 * (n - 1) + 3, amount(w, n, R63));
    slot(r, P::LINES, 4 * (n - 1) + 4, amount(w, n, RKYU));
  }
  const std::int64_t r4 = at4(kRefund), n4 = at4(kNet), r63 = amount(w, kRefund, R63), n63 = amount(w, kNet, R63);
  const std::int64_t lr4 = tax::local_tax(r4, 0, 0), lr63 = tax::local_tax(0, r63, 0);
  const std::int64_t ln4 = tax::local_tax(n4, 0, 0), ln63 = tax::local_tax(0, n63, 0);
  const std::array<std::int64_t, 15> local{r4,        r63,       amount(w, kRefund, RKYU),
                                           n4,        n63,       amount(w, kNet, RKYU),
                                           n4 - r4,   n63 - r63, amount(w, kNet, RKYU) - amount(w, kRefund, RKYU),
                                           lr4,       lr63,      lr4 + lr63,
                                           ln4,       ln63,      ln4 + ln63};
  for (int k = 1; k <= 15; ++k) slot(r, P::LOCAL, k, local[static_cast<std::size_t>(k - 1)]);
  return r;
}

HRB58043::Rec table_4_3(const W::Rec& w) {
  using P = HRB58043;
  P::Rec r;
  head(r, w);
  constexpr int kCols[] = {R624, R78, RGK};
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= 3; ++k) slot(r, P::LINES, 3 * (n - 1) + k, amount(w, n, kCols[k - 1]));
  // The net tax and the local tax payable cut to hundreds; the refund lines exact.
  const std::int64_t refund = amount(w, kRefund, RGK), net = tax::cut_to(amount(w, kNet, RGK), 100);
  const std::array<std::int64_t, 6> totals{refund, net, refund, net, tax::local_tax(0, 0, refund),
                                           tax::cut_to(tax::local_tax(0, 0, net), 100)};
  for (int k = 1; k <= 6; ++k) slot(r, P::TOTALS, k, totals[static_cast<std::size_t>(k - 1)]);
  return r;
}

}  // namespace hrb::hrb580
