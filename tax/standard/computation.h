// The standard-taxation return computed from its work area: appended table 2 (sales without tax,
// the taxable-sales ratio, purchases and their tax, the deductible input tax by full deduction or
// the proportional method, the tax on recovered bad debts), appended table 1 (taxable base, tax
// by rate, deductions, refund and net tax, local tax), the marginal-deduction table and the 26
// return lines.
//
//   W::Rec& w = shared::record<W>();
//   if (const char* line = tax::standard::compute_return(w)) ...   // a result beyond 11 digits, named
//
// compute_return (the return's FUHYO-CALC) reads the inputs into a Calc (load), runs the five steps (run) and writes the
// results back (store); run touches nothing but the Calc, so the tests run the steps one by one
// and the print can compute on a copy.  Amounts are whole yen in 64 bits, products that would
// pass them in 128 bits, every quotient truncated toward zero; the ratio is held in ten-
// thousandths of a per cent (950000 = 95.0000 %).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/records/hrb590_work_common_area.h"
#include "tax/common/return_lines.h"

namespace hrb::tax::standard {

// Columns of a six-column line (0-based): the rate groups 5 %, 8 %, the old-rate subtotal, the
// reduced 8 % and 10 % groups and the total.
enum Col6 : int { CB, CC, CX, CD, CE, CF };
// Lines 8 and 9 of appended table 1 add the netted columns 13A (never set), 13B (D and E netted)
// and 13C (X + 13B); lines 13-15 have B, C, X, DE, F.
enum Col9 : int { NB, NC, NX, N13A, N13B, N13C, ND, NE, NF };
enum Col5 : int { LB, LC, LX, LDE, LF };
using Line6 = std::array<std::int64_t, 6>;
using Line9 = std::array<std::int64_t, 9>;
using Line5 = std::array<std::int64_t, 5>;

// The group (0-3) of each of the four group columns, in column order.
inline constexpr std::array<int, 4> kGroupCol{CB, CC, CD, CE};

struct CalcInputs {
  // By rate group 5 %, 8 %, reduced 8 %, 10 % (element 1 of each sales table, purchases 1-4).
  std::array<std::int64_t, 4> sales{}, returns{}, exempt{}, nontaxable{};
  std::array<std::int64_t, 4> purchases{}, purchase_returns{}, bad_debts{}, recoveries{};
  std::array<std::int64_t, 4> rate{}, divisor{};   // hundredths: 630, 10800
  bool tax_inclusive = false;                       // bookkeeping method 2; any other without tax
  int period_class = 1;
  std::int64_t period_from = 0, period_to = 0;      // western YYYYMMDD
  bool newest_forms = false;                        // CTL-NEWFORM-SW
  bool amended = false;                             // CTL-SNK-KB 2
  bool operator==(const CalcInputs&) const = default;
};

struct Table2 {
  Line6 l01{};
  std::int64_t l02 = 0, l03 = 0, l04 = 0, l05 = 0, l06 = 0, l07 = 0;   // the total column
  std::int64_t ratio = 0;                                              // line 8, 1/10,000 %
  Line6 l09{}, l10{}, l11{}, l12{}, l13{}, l14{}, l15{}, l16{}, l17{}, l18{}, l19{}, l20{};
  Line6 l21{}, l22{}, l24{}, l25{}, l26{}, l23{};
};

// Appended table 1's rows as the forms number them.  The work area keeps each row in the field of
// its number (FH1-L01 ①, FH1-L011 ①-1, ..., FH1-L13 ⑬) and Table1 in the member of that name:
// ① the taxable base, ①-1 the consideration, ② the tax, ③ to ⑦ the deductions and their subtotal
// (Col6), ⑧ the refund shortfall and ⑨ the net tax (Col9), ⑬ the net tax less the refund
// shortfall, ⑭ and ⑮ the local tax refunded and payable (Col5).  The forms' other rows are these
// again: ⑩ 合計差引税額 is ⑬'s total, ⑪ and ⑫ are ⑧ and ⑨ as the local tax's base, and ⑯ is ⑮
// less ⑭.
enum class Row1 : int { r1, r1_1, r2, r3, r4, r5, r6, r7, r8, r9, r13, r14, r15, r10 = r13, r11 = r8, r12 = r9 };

struct Table1 {
  std::array<std::int64_t, 4> base{}, base_tax{};   // by group: the taxable base and its tax
  Line6 l011{}, l01{}, l02{}, l03{}, l04{}, l05{}, l06{}, l07{};
  Line9 l08{}, l09{};
  Line5 l13{}, l14{}, l15{};

  // Row r's columns, in its member's order: the total last.
  std::span<const std::int64_t> row(Row1 r) const;
};

// The marginal-deduction table (tax/common/marginal_deduction.h): kbn 0 computed or nothing to
// deduct, 1 sales at or above the upper bound, 2 the period not covered; a = A1-A6, b = B1-B6
// (0-based).
struct Table3 {
  int kbn = 0;
  std::array<std::int64_t, 6> a{}, b{};
  int tuki1 = 0, tuki2 = 0;
};

struct Calc {
  CalcInputs in;
  tax::ReturnLines stored;   // the stored return lines: the seven entered ones survive a run
  tax::ReturnLines snk;      // the computed return lines (27: the base period's sales)
  Table2 t2;
  Table1 t1;
  Table3 t3;
  std::int64_t test_sales = 0;   // of the 500,000,000-yen test
  bool full_deduction = false;
};

// The return lines the user enters: interim tax and local tax, the base period's sales, the four
// amounts of an amended return.
inline constexpr std::array<int, 7> kEnteredLines{10, 13, 14, 21, 24, 25, 27};

// Whether a taxable-sales ratio (ten-thousandths of a per cent) is 95.0000 % or more.
constexpr bool ratio_of_95(std::int64_t ratio) { return ratio >= 950'000; }

// Full deduction of the input tax, or the proportional method: full only when the period's
// taxable sales of the test are at most 500,000,000 and the ratio is 95.0000 % or more.
constexpr bool full_deduction(std::int64_t test_sales, std::int64_t ratio) {
  return test_sales <= 500'000'000 && ratio_of_95(ratio);
}

// The five steps, in the order run takes them.
void prepare(Calc& c);          // 1: every result zero, the seven entered lines kept
void table2(Calc& c);           // 2: sales, ratio, purchases, deductible input tax, recoveries
void table2_sales(Calc& c);     //    its stages, for the tests
void table2_purchases(Calc& c);
void table2_deduction(Calc& c);
void table1(Calc& c);           // 3: tax by rate, deductions, refund and net tax, local tax
void table1_tax(Calc& c);
void table1_balances(Calc& c);
void table3(Calc& c);           // 4: the marginal deduction on the old-rate net tax
void return_lines(Calc& c);     // 5: the 26 lines and the base period's sales
void run(Calc& c);

Calc load(const HRB590_WORK_COMMON_AREA::Rec& w);
// Writes every result; a result that does not fit its 11-digit field is named and nothing is
// written.
const char* store(const Calc& c, HRB590_WORK_COMMON_AREA::Rec& w);

// The computation over the work area: nullptr, or the name of the first line whose result would
// not fit its field; the work area then holds the cleared results (the entered lines kept)
// instead of a wrong amount.
const char* compute_return(HRB590_WORK_COMMON_AREA::Rec& w);

// The computation of the work area with the old rates' amounts (the 5 % and 8 % groups) taken as
// zero, for the tables of the newer rates alone (1-3 and 2-3); the work area is not touched.
Calc newer_rates_only(const HRB590_WORK_COMMON_AREA::Rec& w);

// The method the computation chose for the work area as it last ran (the return form's marks).
bool full_deduction(const HRB590_WORK_COMMON_AREA::Rec& w);
// Whether the work area's taxable-sales ratio (appended table 2's line 8) is 95 % or more, whatever
// the sales (the older form's ratio boxes).
bool ratio_of_95(const HRB590_WORK_COMMON_AREA::Rec& w);

}  // namespace hrb::tax::standard
