// The appended tables of the standard-taxation return (table_prints.h).  The rows of both tables
// are named as the current forms number them: appended table 1's by tax::standard::Row1, appended
// table 2's by their numbers ① to ㉖, which its fields carry too (㉓ the residential-rental row,
// which the older forms and the forms without it leave out).
#include "tax/HRB590/table_prints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/print/overflow_mark.h"
#include "tax/standard/computation.h"
#include "tax/standard/work_area.h"
#include "tax/common/return_print.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using W = HRB590_WORK_COMMON_AREA;

// The columns of a line by what they hold: the 4 %, 6.3 % and old-rate subtotal, the 6.24 % and
// 7.8 %, both newer rates together, all rates together and the total.
enum Rate { B, C, X, D, E, DE, ALL, F };

// Appended table 1's row in column r.
std::int64_t t1(const W::Rec& w, Row1 row, Rate r) {
  static constexpr std::array<files::Packed, 13> kField{W::FH1_L01, W::FH1_L011, W::FH1_L02, W::FH1_L03, W::FH1_L04,
                                                         W::FH1_L05, W::FH1_L06,  W::FH1_L07, W::FH1_L08, W::FH1_L09,
                                                         W::FH1_L13, W::FH1_L14,  W::FH1_L15};
  const files::Packed& f = kField[static_cast<std::size_t>(row)];
  int e = 0;
  if (row <= Row1::r7) {
    e = std::array<int, 8>{W::B, W::C, W::X, W::D, W::E, 0, 0, W::F}[r];
    if (r == DE) return t1(w, row, D) + t1(w, row, E);
  } else if (row <= Row1::r9) {
    e = std::array<int, 8>{W::B9, W::C9, W::X9, W::D9, W::E9, 0, W::C13, W::F9}[r];
    if (r == DE) return t1(w, row, D) + t1(w, row, E);
  } else {
    e = std::array<int, 8>{W::B5, W::C5, W::X5, 0, 0, W::DE5, 0, W::F5}[r];
  }
  return w.get_int(f.at(e));
}

// Appended table 2's row n (①-⑦, ⑨-㉖) in column r (B, C, X, D, E, F); ② to ⑦ hold their
// total alone.
std::int64_t t2(const W::Rec& w, int n, Rate r) {
  static constexpr std::array<files::Packed, 6> kTotals{W::FH2_L02, W::FH2_L03, W::FH2_L04,
                                                        W::FH2_L05, W::FH2_L06, W::FH2_L07};
  if (n >= 2 && n <= 7) return w.get_int(kTotals[static_cast<std::size_t>(n - 2)].at(2));
  static constexpr std::array<files::Packed, 18> kLine{
      W::FH2_L09, W::FH2_L10, W::FH2_L11, W::FH2_L12, W::FH2_L13, W::FH2_L14, W::FH2_L15, W::FH2_L16, W::FH2_L17,
      W::FH2_L18, W::FH2_L19, W::FH2_L20, W::FH2_L21, W::FH2_L22, W::FH2_L23, W::FH2_L24, W::FH2_L25, W::FH2_L26};
  const files::Packed& f = n == 1 ? W::FH2_L01 : kLine[static_cast<std::size_t>(n - 9)];
  return w.get_int(f.at(std::array<int, 8>{W::B, W::C, W::X, W::D, W::E, 0, 0, W::F}[r]));
}

// The ratio's ten-thousandths of a per cent.
std::int64_t ratio(const W::Rec& w) { return w.get(W::FH2_L08).scaled(4); }

void put(char* rec, const files::Zoned& f, std::int64_t v) { tax::put_amount(rec, f, v); }
void put(char* rec, const files::Zoned& f, int k, std::int64_t v) { tax::put_amount(rec, f.at(k), v); }

// The ratio in whole per cent (digits 3) or with two decimals (digits 5, scale 2), truncated;
// the overflow mark when it needs more.
void put_ratio(char* rec, const files::Zoned& f, std::int64_t ten_thousandths) {
  std::int64_t v = ten_thousandths;
  for (int i = f.scale; i < 4; ++i) v /= 10;
  if (!fits_digits(v, f.digits)) return print::mark_overflow(rec, f, v < 0);
  f.set(rec, Decimal::from_scaled(v, f.scale));
}

template <class Rec>
void head(Rec& r, const W::Rec& w) {
  tax::put_table_head(r.data(), w.get_int(W::RSTX_KIKAN_FROM), w.get(W::CTL_GENGO_FROM), w.get_int(W::RSTX_KIKAN_TO),
                      w.get(W::CTL_GENGO_TO), w.get(W::CTL_JNAME));
}

template <class Rec>
void older_head(Rec& r, const W::Rec& w) {
  tax::put_older_head(r.data(), w.get_int(W::RSTX_KIKAN_FROM), w.get(W::CTL_GENGO_FROM), w.get_int(W::RSTX_KIKAN_TO),
                      w.get(W::CTL_GENGO_TO), w.get(W::CTL_JNAME));
}

// Rows of appended table 1 into column fields: row i of `rows` takes element i + 1 of each
// field, the field's rate beside it.
struct Col {
  files::Zoned field;
  Rate rate;
};
template <std::size_t N>
void t1_rows(char* rec, const std::vector<Row1>& rows, const std::array<Col, N>& cols, const W::Rec& w) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (const Col& c : cols) put(rec, c.field, static_cast<int>(i + 1), t1(w, rows[i], c.rate));
}

// Appended-table-2 rows into consecutive 10-digit slots from element `first`, the rates of
// each row one after the other.
template <std::size_t N>
int t2_slots(char* rec, const files::Zoned& f, int first, const std::vector<int>& lines, const std::array<Rate, N>& rates,
             const W::Rec& w) {
  int k = first;
  for (int n : lines)
    for (Rate r : rates) put(rec, f, k++, t2(w, n, r));
  return k;
}
template <std::size_t N>
void t2_rows(char* rec, const std::vector<int>& lines, const std::array<Col, N>& cols, const W::Rec& w) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const Col& c : cols) put(rec, c.field, static_cast<int>(i + 1), t2(w, lines[i], c.rate));
}

// Rows ⑬ to ㉖ of appended table 2 as a current form prints them: ㉓, the residential-rental
// row, only when the form has it.
std::vector<int> later_lines(bool rental) {
  std::vector<int> v{13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  if (rental) v.push_back(23);
  v.insert(v.end(), {24, 25, 26});
  return v;
}

template <class P>
typename P::Rec table_2_1_of(const W::Rec& w, bool rental) {
  typename P::Rec r;
  head(r, w);
  constexpr std::array<Rate, 4> kCols{X, D, E, F};
  t2_slots(r.data(), P::L01, 1, {1}, kCols, w);
  t2_slots(r.data(), P::L02_07, 1, {2, 3, 4, 5, 6, 7}, std::array<Rate, 1>{F}, w);
  put_ratio(r.data(), P::RATIO, ratio(w));
  t2_slots(r.data(), P::L09_10, 1, {9, 10}, kCols, w);
  t2_slots(r.data(), P::L13_ON, 1, later_lines(rental), kCols, w);
  return r;
}

template <class P>
typename P::Rec table_2_2_of(const W::Rec& w, bool rental) {
  typename P::Rec r;
  head(r, w);
  t2_slots(r.data(), P::L01, 1, {1}, std::array<Rate, 3>{B, C, X}, w);
  put(r.data(), P::L04, t2(w, 4, F));
  put(r.data(), P::L07, t2(w, 7, F));
  put_ratio(r.data(), P::RATIO, ratio(w));
  t2_rows(r.data(), {9, 10}, std::array<Col, 3>{{{P::A_B, B}, {P::A_C, C}, {P::A_X, X}}}, w);
  put(r.data(), P::L13, 1, t2(w, 13, C));
  put(r.data(), P::L13, 2, t2(w, 13, X));
  std::vector<int> rows = later_lines(rental);
  rows.erase(rows.begin());   // ⑬ has its own two slots
  t2_rows(r.data(), rows, std::array<Col, 3>{{{P::B_B, B}, {P::B_C, C}, {P::B_X, X}}}, w);
  return r;
}

}  // namespace

std::string_view form_1_1(const W::Rec& w) { return w.get_int(W::RSTX_FUHYO_SU) == 0 ? "HR59011O" : "HRB59011"; }

HRB59011::Rec table_1_1(const W::Rec& w) {
  using enum Row1;
  using P = HRB59011;
  P::Rec r;
  head(r, w);
  char* d = r.data();
  t1_rows(d, {r1, r1_1, r2, r3}, std::array<Col, 4>{{{P::A_X, X}, {P::A_D, D}, {P::A_E, E}, {P::A_F, F}}}, w);
  t1_rows(d, {r4}, std::array<Col, 4>{{{P::L5_D, D}, {P::L5_E, E}, {P::L5_F, F}, {P::L5_X, X}}}, w);
  // ⑤ twice, as ⑤ and ⑤-1.
  t1_rows(d, {r5, r5, r6, r7, r8, r9}, std::array<Col, 4>{{{P::B_X, X}, {P::B_D, D}, {P::B_E, E}, {P::B_F, F}}}, w);
  put(d, P::L11, t1(w, r10, F));
  // The local-tax base ⑪ and ⑫ (the newer rates added here), then ⑬ to ⑮, and ⑯.
  t1_rows(d, {r11, r12, r13, r14, r15}, std::array<Col, 3>{{{P::C_X, X}, {P::C_N, DE}, {P::C_F, F}}}, w);
  put(d, P::LOCAL_TOTAL, t1(w, r15, F) - t1(w, r14, F));
  return r;
}

HRB59012::Rec table_1_2(const W::Rec& w) {
  using enum Row1;
  using P = HRB59012;
  P::Rec r;
  head(r, w);
  t1_rows(r.data(), {r1, r1_1, r2, r3, r4, r5, r5, r6, r7, r8, r9, r11, r12, r13, r14, r15},
          std::array<Col, 3>{{{P::B, B}, {P::C, C}, {P::X, X}}}, w);
  return r;
}

HRB59013::Rec table_1_3(const W::Rec& w) {
  using enum Row1;
  using P = HRB59013;
  P::Rec r;
  head(r, w);
  t1_rows(r.data(), {r1, r1_1, r2, r3, r4, r5, r5, r6, r7}, std::array<Col, 3>{{{P::D, D}, {P::E, E}, {P::F, F}}}, w);
  // The net tax cut to 100 and the local tax payable are the return's lines 18 and 20 of the
  // same computation.
  const std::int64_t refund = t1(w, r8, ALL), net = w.get_int(W::SNK_L.at(18));
  const std::array<std::int64_t, 6> totals{refund, net, refund, net, t1(w, r14, F), w.get_int(W::SNK_L.at(20))};
  for (int k = 1; k <= 6; ++k) put(r.data(), P::TOTALS, k, totals[static_cast<std::size_t>(k - 1)]);
  return r;
}

HRB59021::Rec table_2_1(const W::Rec& w) { return table_2_1_of<HRB59021>(w, true); }
HR59021O::Rec table_2_1_without_rental(const W::Rec& w) { return table_2_1_of<HR59021O>(w, false); }
HRB59022::Rec table_2_2(const W::Rec& w) { return table_2_2_of<HRB59022>(w, true); }
HR59022O::Rec table_2_2_without_rental(const W::Rec& w) { return table_2_2_of<HR59022O>(w, false); }

HRB59023::Rec table_2_3(const W::Rec& w) {
  using P = HRB59023;
  P::Rec r;
  head(r, w);
  constexpr std::array<Rate, 3> kCols{D, E, F};
  t2_slots(r.data(), P::L01, 1, {1}, kCols, w);
  t2_slots(r.data(), P::L02_07, 1, {2, 3, 4, 5, 6, 7}, std::array<Rate, 1>{F}, w);
  put_ratio(r.data(), P::RATIO, ratio(w));
  t2_slots(r.data(), P::L09_10, 1, {9, 10}, kCols, w);
  t2_slots(r.data(), P::L13_ON, 1, later_lines(true), kCols, w);
  return r;
}

HRB590F1::Rec older_table_1(const W::Rec& w) {
  using enum Row1;
  using P = HRB590F1;
  P::Rec r;
  older_head(r, w);
  char* d = r.data();
  t1_rows(d, {r1, r2, r3, r4, r5, r6, r7, r8, r9}, std::array<Col, 3>{{{P::A_B, B}, {P::A_C, C}, {P::A_X, X}}}, w);
  put(d, P::L11, t1(w, r13, X));
  t1_rows(d, {r8, r9}, std::array<Col, 3>{{{P::B_B, B}, {P::B_C, C}, {P::B_X, X}}}, w);
  put(d, P::L11_BASE, t1(w, r13, X));
  // The local tax of the old rates worked out here from ⑧ and ⑨: 25/100 of the 4 % part, 17/63
  // of the 6.3 % part.
  std::int64_t totals[2]{};
  for (int i = 0; i < 2; ++i) {
    const Row1 n = i == 0 ? r8 : r9;
    const std::int64_t b = tax::local_tax(t1(w, n, B), 0, 0), c = tax::local_tax(0, t1(w, n, C), 0);
    put(d, P::C_B, i + 1, b);
    put(d, P::C_C, i + 1, c);
    put(d, P::C_X, i + 1, totals[i] = b + c);
  }
  put(d, P::NET, totals[1] - totals[0]);
  return r;
}

HRB590F2::Rec older_table_2_2(const W::Rec& w) {
  using P = HRB590F2;
  P::Rec r;
  older_head(r, w);
  t2_slots(r.data(), P::L01, 1, {1}, std::array<Rate, 3>{B, C, X}, w);
  t2_slots(r.data(), P::L02_07, 1, {2, 3, 4, 5, 6, 7}, std::array<Rate, 1>{F}, w);
  put_ratio(r.data(), P::RATIO, ratio(w));
  t2_rows(r.data(), {9, 10}, std::array<Col, 3>{{{P::A_B, B}, {P::A_C, C}, {P::A_X, X}}}, w);
  t2_rows(r.data(), later_lines(false), std::array<Col, 3>{{{P::B_B, B}, {P::B_C, C}, {P::B_X, X}}}, w);
  return r;
}

HRB590F6::Rec older_table_2(const W::Rec& w) {
  using P = HRB590F6;
  P::Rec r;
  older_head(r, w);
  put(r.data(), P::L01_07, 1, t2(w, 1, X));
  for (int n = 2; n <= 7; ++n) put(r.data(), P::L01_07, n, t2(w, n, F));
  put_ratio(r.data(), P::RATIO, ratio(w));
  put(r.data(), P::L09_10, 1, t2(w, 9, X));
  put(r.data(), P::L09_10, 2, t2(w, 10, X));
  // The older form's lines 12-25 are ⑫ to ㉒ and ㉔ to ㉖ (it has no ㉓); ㉖ too: the tax on
  // collected bad debts is a figure of the return, not to be left off.
  int k = 1;
  for (int n : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26}) put(r.data(), P::L12_25, k++, t2(w, n, X));
  return r;
}

HRB590F3::Rec older_table_3(const W::Rec& w) {
  using P = HRB590F3;
  P::Rec r;
  older_head(r, w);
  char* d = r.data();
  auto a = [&](int i) { return w.get_int(W::FH3_A.at(i)); };
  auto b = [&](int i) { return w.get_int(W::FH3_B.at(i)); };
  put(d, P::NET_TAX, a(1));
  put(d, P::SALES, a(4));
  put(d, P::NET_TAX_2, a(1));
  put(d, P::DEDUCTION_CALC, a(5));
  put(d, P::MONTHS1, w.get_int(W::FH3_TUKI.at(1)));
  put(d, P::MONTHS2, w.get_int(W::FH3_TUKI.at(2)));
  put(d, P::LIMIT, a(6));
  put(d, P::DEDUCTION, a(2));
  put(d, P::AFTER, a(3));
  put(d, P::NET_TAX_C, b(1));
  put(d, P::MONTHS2_2, w.get_int(W::FH3_TUKI.at(2)));
  put(d, P::DEDUCTION_2, a(2));
  put(d, P::DEDUCTION_C, b(2));
  put(d, P::AFTER_C, b(3));
  // The bounds in units of 10,000 yen, without their sign.
  for (const files::Zoned& f : {P::BOUND20, P::BOUND20_2}) put(d, f, std::llabs(b(4) / 10'000));
  for (const files::Zoned& f : {P::BOUND50, P::BOUND50_2}) put(d, f, std::llabs(b(6) / 10'000));
  return r;
}

// The old rates' amounts taken as zero change none of the computation's inputs.
bool newer_rates_alone(const W::Rec& w) { return newest_forms(w) && newer_rates_only(w).in == load(w).in; }

bool newer_rates_copy(const W::Rec& w, W::Rec& copy, const char** line) {
  copy = w;
  const char* name = store(newer_rates_only(w), copy);
  if (line) *line = name;
  return name == nullptr;
}

}  // namespace hrb::hrb590
