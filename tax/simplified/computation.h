// The simplified-taxation return computed from its work area: the appended tables (tax base,
// tax by rate, the deemed-purchase deduction by business class with the 75 % rules, tax on bad
// debts, refund and net tax, appended table 3) and the 26 return lines, local tax included.
//
//   W::Rec& w = shared::record<W>();
//   if (!tax::simplified::compute_return(w)) ...   // beyond 11 digits: the results are left cleared
//
// compute_return (the return's FUHYO-CALC) loads the inputs into a Calc, runs the nine steps below in order and stores the
// results.  Every step is a pure function of the Calc, so the tests run them one by one.
//
// Columns: a rate-table line has six (Rate), the lines of the deduction and net tax five (Five),
// the deemed-purchase lines and tables six in their own order (Deemed).  Groups g = 0-3 are the
// 5 %, 8 %, reduced 8 % and 10 % rates.  Amounts are whole yen held in 64 bits; products are
// formed in 128 bits and every quotient is truncated toward zero.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/records/hrb580_work_common_area.h"
#include "tax/common/return_lines.h"

namespace hrb::tax::simplified {

enum Rate : int { R4, R63, RKYU, R624, R78, RGK };
enum Five : int { F63, FKYU, F624, F78, FGK };
enum Deemed : int { DKYU, D63, D4, D624, D78, DGK };
using Line6 = std::array<std::int64_t, 6>;
using Line5 = std::array<std::int64_t, 5>;

// Appended table 3's amounts: the first group and the second, in their stored order.
enum Genkai1 : int { G_ZEI, G_KOJO, G_SASI, G_URI, G_KOJO1, G_JOGEN };
enum Genkai2 : int { G_ZEI63, G_KOJO63, G_SASI63, G_LIM20, G_LIM30, G_LIM50 };

struct CalcInputs {
  std::array<std::array<std::int64_t, 6>, 4> sales{}, returns{};   // [group][class - 1]
  std::array<std::int64_t, 4> exempt{}, bad_debts{}, recoveries{};
  std::array<std::int64_t, 4> rate{}, divisor{};                   // hundredths
  bool tax_inclusive = false;                                      // books carry amounts with tax
  std::int64_t period_from = 0, period_to = 0;                      // western YYYYMMDD
  bool new_local_cut = false;                                       // the byte at 3887 is 1
  bool amended = false;                                             // return kind 2
};

// Appended table 4's rows as the forms number them (4-1 and 4-2; 4-3 has ① to ⑦), each with the
// work area's field and the CalcResults member that keep it: ① kzhj (WK-KZHJ) the taxable base,
// ①-1 taika the consideration, ② szei the tax, ③ kaisyu_zei the tax on recovered bad debts,
// ④ kojo_siire the deemed purchases' deduction, ⑤ henkan_zei the tax on returns, ⑥ kasi_zei the
// tax on bad debts, ⑦ kojo_kei the deductions' subtotal, ⑧ kanpu_zei the refund shortfall, ⑨
// sasi_zei the net tax.  The forms' later rows: ⑩ 合計差引税額 is ⑨ less ⑧ in the total column
// (gk_sasi_zei_gk; gk_sasi_zei_kyu the old-rate subtotal's), ⑪ and ⑫ are ⑧ and ⑨ again as the
// local tax's base, the rest the local tax worked out from them.
enum class Row4 : int { r1, r1_1, r2, r3, r4, r5, r6, r7, r8, r9, r11 = r8, r12 = r9 };

// What the steps compute; the first step clears it all at once.
struct CalcResults {
  std::array<std::int64_t, 4> urigk{}, zeigk{};   // per group
  Line6 taika{}, kzhj{}, szei{}, kaisyu_zei{}, henkan_zei{}, kasi_zei{};
  Line5 kojo_siire{}, kojo_kei{}, kanpu_zei{}, sasi_zei{};
  std::int64_t gk_sasi_zei_kyu = 0, gk_sasi_zei_gk = 0;
  Line6 f5_szei{}, f5_kaisyu{}, f5_henkan{}, f5_kiso{}, f5_sengyo{};
  std::array<Line6, 7> f5_uri{}, f5_zei{};   // [0] all classes, [k] class k
  std::array<Line6, 18> f5_siki{};           // [0] general, [1] one class, [2-16] pairs, [17] chosen
  int class_count = 0;
  int genkai_flg = 0;
  std::array<std::int64_t, 6> genkai_wk1{}, genkai_wk2{};
  int genkai_tuki1 = 0, genkai_tuki2 = 0;

  // Row r of appended table 4 (① to ⑨), its columns in its member's order: the total last.
  std::span<const std::int64_t> row(Row4 r) const;
};

struct Calc : CalcResults {
  CalcInputs in;
  tax::ReturnLines stored;   // the stored return lines (34-195): the seven entered ones survive
  tax::ReturnLines snk;      // the return lines (3117-3278); line 27 is never touched
};

// The lines the user enters (interim payments, base-period sales, amended amounts).
inline constexpr std::array<int, 7> kEnteredLines{10, 13, 14, 16, 21, 24, 25};

// The ratio factor in tenths of class k (1-6): 9 for class 1 down to 4 for class 6.
constexpr int ratio_tenths(int k) { return 10 - k; }

// The fifteen pairs of classes, the first with the higher ratio, in the order of entries 3-17.
inline constexpr std::array<std::array<int, 2>, 15> kPairs{{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3},
                                                            {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6},
                                                            {4, 5}, {4, 6}, {5, 6}}};

// The nine steps, in the order compute_return runs them.
void reset_result(Calc& c);         // 1: every result zero, the seven entered lines kept
void calc_kzhj_uri(Calc& c);        // 2: tax base by rate, sales and tax by class
void calc_szei_henkan(Calc& c);     // 3: tax on the tax base and on returns
void calc_kaisyu_zei(Calc& c);      // 4: tax on recoveries of bad debts
void calc_f5_kiso(Calc& c);         // 5: the deemed-purchase basis
void calc_minasi_siire(Calc& c);    // 6: the deemed-purchase deduction; tax on bad debts
void calc_kojo_sasi(Calc& c);       // 7: deduction, refund and net tax by column
void calc_genkai(Calc& c);          // 8: appended table 3 (tax/common/marginal_deduction.h)
void calc_snk(Calc& c);             // 9: the return lines

// The stages of step 6, for the tests.
void calc_sengyo(Calc& c);          // one class with sales: its ratio on every column
void calc_general(Calc& c);         // two or more: the general formula (entry 1)
void calc_special(Calc& c);         // two or more: the 75 % rules (entries 2-17), the choice (18)
void calc_kasi_zei(Calc& c);        // tax on bad debts

// The whole computation on a Calc whose inputs and stored lines are filled.
void run(Calc& c);

Calc load(const HRB580_WORK_COMMON_AREA::Rec& w);
// Stores every result; false, with nothing stored, when one does not fit its 11-digit field.
bool store(const Calc& c, HRB580_WORK_COMMON_AREA::Rec& w);

// The computation over the work area: false when a result would not fit its field; the work
// area then holds the cleared results (the entered lines kept) instead of a wrong amount.
bool compute_return(HRB580_WORK_COMMON_AREA::Rec& w);

}  // namespace hrb::tax::simplified
