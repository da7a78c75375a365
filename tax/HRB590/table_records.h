// The print records of the standard-taxation appended tables (item group "SCREEN", one record a
// page).  The current editions begin with the 60-byte head of tax/common/return_print.h: 1-1
// ("HRB59011", and "HR59011O" for periods ending before 1 April of 令和2, 627 bytes), 1-2
// ("HRB59012", 508), 1-3 ("HRB59013", 372), 2-1 ("HRB59021", 863, with the residential-rental
// line; "HR59021O", 823, without it), 2-2 ("HRB59022", 783; "HR59022O", 743) and 2-3
// ("HRB59023", 673).  The older tables begin with the 52-byte head of tax/common/table_print.h
// (the period in 平成 years, no era): 1 ("HRB590F1", 446), 2-(2) ("HRB590F2", 797), 2 ("HRB590F6",
// 297) and 3 ("HRB590F3", 227).
//
// Amounts are signed zoned digits, 9 or 10 of them, the sign in the zone of the last; a slot
// whose amount needs more digits holds the overflow mark ('*' in every byte).  A table of rows
// of one column is declared as one field per column, its elements the rows.
#pragma once

#include "common/records/layout_support.h"
#include "tax/common/return_print.h"
#include "tax/common/table_print.h"

namespace hrb::hrb590 {

// A column of `rows` slots of `digits` digits, `stride` bytes from one row to the next.
constexpr files::Zoned column(std::string_view name, std::uint32_t off, std::uint8_t digits, std::uint16_t rows,
                              std::uint32_t stride) {
  return {name, off, digits, 0, true, rows, stride};
}
// `count` 10-digit slots one after the other.
constexpr files::Zoned slots(std::string_view name, std::uint32_t off, std::uint16_t count) {
  return {name, off, 10, 0, true, count, 10};
}

// Table 1-1 (627 bytes): lines 1-10 in the columns old-rate subtotal, 6.24 %, 7.8 % (9 digits)
// and total (10 digits), 37 bytes a line, line 5 in the order 6.24 %, 7.8 %, total, subtotal and
// line 6 twice; line 11's total; the local-tax lines in the columns subtotal, both newer rates (9
// digits) and total (10), 28 bytes a line; the total local tax.
struct HRB59011 : files::Layout<HRB59011, 627>, tax::TableHead {
  static constexpr std::string_view kId = "HRB59011";
  static constexpr std::string_view kGroup = "SCREEN";
  // Lines 1-4.
  static constexpr files::Zoned A_X = column("旧税率分小計１", 60, 9, 4, 37);
  static constexpr files::Zoned A_D = column("税率６．２４％１", 69, 9, 4, 37);
  static constexpr files::Zoned A_E = column("税率７．８％１", 78, 9, 4, 37);
  static constexpr files::Zoned A_F = column("合計１", 87, 10, 4, 37);
  // Line 5.
  static constexpr files::Zoned L5_D = column("税率６．２４％５", 208, 9, 1, 9);
  static constexpr files::Zoned L5_E = column("税率７．８％５", 217, 9, 1, 9);
  static constexpr files::Zoned L5_F = column("合計５", 226, 10, 1, 10);
  static constexpr files::Zoned L5_X = column("旧税率分小計５", 236, 9, 1, 9);
  // Lines 6, 6 again, 7, 8, 9 and 10.
  static constexpr files::Zoned B_X = column("旧税率分小計６", 245, 9, 6, 37);
  static constexpr files::Zoned B_D = column("税率６．２４％６", 254, 9, 6, 37);
  static constexpr files::Zoned B_E = column("税率７．８％６", 263, 9, 6, 37);
  static constexpr files::Zoned B_F = column("合計６", 272, 10, 6, 37);
  static constexpr files::Zoned L11 = slots("合計差引税額", 467, 1);
  // The local-tax base (refund, net tax) and lines 11, 12, 13.
  static constexpr files::Zoned C_X = column("旧税率分小計１２", 477, 9, 5, 28);
  static constexpr files::Zoned C_N = column("新税率分小計１２", 486, 9, 5, 28);
  static constexpr files::Zoned C_F = column("合計１２", 495, 10, 5, 28);
  static constexpr files::Zoned LOCAL_TOTAL = slots("合計差引譲渡割額", 617, 1);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST,   EN_NENGO, EN,   NAME, A_X, A_D, A_E, A_F,
                                                 L5_D,     L5_E, L5_F,     L5_X, B_X,  B_D, B_E, B_F, L11,
                                                 C_X,      C_N,  C_F,      LOCAL_TOTAL};
};
static_assert(records::fits<HRB59011>());

// Table 1-2 (508 bytes): sixteen rows (lines 1-6, 6 again, 7-10, the local-tax base's two lines,
// lines 11-13) in the columns 4 %, 6.3 % (9 digits) and old-rate subtotal (10), 28 bytes a row.
struct HRB59012 : files::Layout<HRB59012, 508>, tax::TableHead {
  static constexpr std::string_view kId = "HRB59012";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned B = column("税率４％", 60, 9, 16, 28);
  static constexpr files::Zoned C = column("税率６．３％", 69, 9, 16, 28);
  static constexpr files::Zoned X = column("旧税率分小計", 78, 10, 16, 28);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, B, C, X};
};
static_assert(records::fits<HRB59012>());

// Table 1-3 (372 bytes): nine rows (lines 1-6, 6 again, 7, 8) in the columns 6.24 %, 7.8 % (9
// digits) and total (10); then six totals: the refund shortfall, the net tax cut to 100, both
// again as the local-tax base, the local tax refunded and payable.
struct HRB59013 : files::Layout<HRB59013, 372>, tax::TableHead {
  static constexpr std::string_view kId = "HRB59013";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned D = column("税率６．２４％", 60, 9, 9, 28);
  static constexpr files::Zoned E = column("税率７．８％", 69, 9, 9, 28);
  static constexpr files::Zoned F = column("合計", 78, 10, 9, 28);
  static constexpr files::Zoned TOTALS = slots("合計欄", 312, 6);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, D, E, F, TOTALS};
};
static_assert(records::fits<HRB59013>());

// Table 2-1 (863 bytes, "HRB59021"; 823 without the residential-rental line, "HR59021O"): the
// columns old-rate subtotal, 6.24 %, 7.8 %, total, 40 bytes a line: line 1; the totals of lines
// 2-7; the ratio's whole per cent; lines 9, 10; six blank slots; lines 13-22, then the
// residential-rental line (current edition only) and the deductible tax, the excess adjustment
// and the tax on collected bad debts.
template <class Self, std::uint32_t Len>
struct Table21 : files::Layout<Self, Len>, tax::TableHead {
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr int kLastRows = Len == 863 ? 4 : 3;
  static constexpr files::Zoned L01 = slots("金額１", 60, 4);
  static constexpr files::Zoned L02_07 = slots("金額２", 100, 6);
  static constexpr files::Zoned RATIO{"課税売上割合", 160, 3, 0, true};
  static constexpr files::Zoned L09_10 = slots("金額９", 163, 8);
  static constexpr files::Zoned L13_ON = slots("金額１３", 303, 4 * (10 + kLastRows));
  static constexpr files::FieldInfo kFields[] = {tax::TableHead::ST_NENGO, tax::TableHead::ST, tax::TableHead::EN_NENGO,
                                                 tax::TableHead::EN,       tax::TableHead::NAME, L01, L02_07, RATIO,
                                                 L09_10,                   L13_ON};
};
struct HRB59021 : Table21<HRB59021, 863> {
  static constexpr std::string_view kId = "HRB59021";
};
struct HR59021O : Table21<HR59021O, 823> {
  static constexpr std::string_view kId = "HR59021O";
};
static_assert(records::fits<HRB59021>() && records::fits<HR59021O>());

// Table 2-2 (783 bytes, "HRB59022"; 743 without the residential-rental line, "HR59022O"): the
// older rates' columns 3 % (always blank), 4 %, 6.3 %, old-rate subtotal, 40 bytes a line: line
// 1 (4 %, 6.3 %, subtotal), the totals of lines 4 and 7, the ratio, lines 9 and 10, four blank
// slots, line 13's 6.3 % and subtotal, then lines 14-22, the residential-rental line (current
// edition only) and the three last lines.
template <class Self, std::uint32_t Len>
struct Table22 : files::Layout<Self, Len>, tax::TableHead {
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr std::uint16_t kRows = Len == 783 ? 13 : 12;   // from line 14 on
  static constexpr files::Zoned L01 = slots("金額１", 70, 3);
  static constexpr files::Zoned L04 = slots("金額４", 100, 1);
  static constexpr files::Zoned L07 = slots("金額７", 110, 1);
  static constexpr files::Zoned RATIO{"課税売上割合", 120, 3, 0, true};
  static constexpr files::Zoned A_B = column("税率４％９", 133, 10, 2, 40);
  static constexpr files::Zoned A_C = column("税率６．３％９", 143, 10, 2, 40);
  static constexpr files::Zoned A_X = column("旧税率分小計９", 153, 10, 2, 40);
  static constexpr files::Zoned L13 = slots("金額１３", 243, 2);
  static constexpr files::Zoned B_B = column("税率４％１４", 273, 10, kRows, 40);
  static constexpr files::Zoned B_C = column("税率６．３％１４", 283, 10, kRows, 40);
  static constexpr files::Zoned B_X = column("旧税率分小計１４", 293, 10, kRows, 40);
  static constexpr files::FieldInfo kFields[] = {tax::TableHead::ST_NENGO, tax::TableHead::ST, tax::TableHead::EN_NENGO,
                                                 tax::TableHead::EN,       tax::TableHead::NAME, L01, L04, L07, RATIO,
                                                 A_B, A_C, A_X, L13, B_B, B_C, B_X};
};
struct HRB59022 : Table22<HRB59022, 783> {
  static constexpr std::string_view kId = "HRB59022";
};
struct HR59022O : Table22<HR59022O, 743> {
  static constexpr std::string_view kId = "HR59022O";
};
static_assert(records::fits<HRB59022>() && records::fits<HR59022O>());

// Table 2-3 (673 bytes): the newer rates' columns 6.24 %, 7.8 %, total, 30 bytes a line: line 1,
// the totals of lines 2-7, the ratio, lines 9 and 10, four blank slots, lines 13-22, the
// residential-rental line and the three last lines.
struct HRB59023 : files::Layout<HRB59023, 673>, tax::TableHead {
  static constexpr std::string_view kId = "HRB59023";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned L01 = slots("金額１", 60, 3);
  static constexpr files::Zoned L02_07 = slots("金額２", 90, 6);
  static constexpr files::Zoned RATIO{"課税売上割合", 150, 3, 0, true};
  static constexpr files::Zoned L09_10 = slots("金額９", 153, 6);
  static constexpr files::Zoned L13_ON = slots("金額１３", 253, 42);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, L01, L02_07, RATIO, L09_10, L13_ON};
};
static_assert(records::fits<HRB59023>());

// The older table 1 (446 bytes; its form is named like the print screen): rows of 4 %, 6.3 % (9
// digits) and old-rate subtotal (10), 28 bytes a row: lines 1, 3, 4-10; line 11's subtotal;
// lines 9 and 10 again and line 11 again as the local-tax base; the local tax refunded and
// payable; their difference.
struct HRB590F1 : files::Layout<HRB590F1, 446>, tax::OlderTableHead {
  static constexpr std::string_view kId = "HRB590F1";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned A_B = column("税率４％", 52, 9, 9, 28);
  static constexpr files::Zoned A_C = column("税率６．３％", 61, 9, 9, 28);
  static constexpr files::Zoned A_X = column("旧税率分小計", 70, 10, 9, 28);
  static constexpr files::Zoned L11 = slots("合計差引税額", 304, 1);
  static constexpr files::Zoned B_B = column("税率４％基準", 314, 9, 2, 28);
  static constexpr files::Zoned B_C = column("税率６．３％基準", 323, 9, 2, 28);
  static constexpr files::Zoned B_X = column("旧税率分小計基準", 332, 10, 2, 28);
  static constexpr files::Zoned L11_BASE = slots("合計差引税額基準", 370, 1);
  static constexpr files::Zoned C_B = column("税率４％譲渡割額", 380, 9, 2, 28);
  static constexpr files::Zoned C_C = column("税率６．３％譲渡割額", 389, 9, 2, 28);
  static constexpr files::Zoned C_X = column("合計譲渡割額", 398, 10, 2, 28);
  static constexpr files::Zoned NET = slots("合計差引譲渡割額", 436, 1);
  static constexpr files::FieldInfo kFields[] = {ST,  EN,  NAME,     A_B, A_C, A_X, L11, B_B,
                                                 B_C, B_X, L11_BASE, C_B, C_C, C_X, NET};
};
static_assert(records::fits<HRB590F1>());

// The older table 2-(2) (797 bytes): a blank slot, then 4 %, 6.3 % and old-rate subtotal, 40
// bytes a line: line 1; the totals of lines 2-7; the ratio (three digits and two decimals);
// lines 9 and 10; a blank line; lines 13-25.
struct HRB590F2 : files::Layout<HRB590F2, 797>, tax::OlderTableHead {
  static constexpr std::string_view kId = "HRB590F2";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned L01 = slots("金額１", 62, 3);
  static constexpr files::Zoned L02_07 = slots("金額２", 92, 6);
  static constexpr files::Zoned RATIO{"課税売上割合", 152, 5, 2, true};
  static constexpr files::Zoned A_B = column("税率４％９", 167, 10, 2, 40);
  static constexpr files::Zoned A_C = column("税率６．３％９", 177, 10, 2, 40);
  static constexpr files::Zoned A_X = column("旧税率分小計９", 187, 10, 2, 40);
  static constexpr files::Zoned B_B = column("税率４％１３", 287, 10, 13, 40);
  static constexpr files::Zoned B_C = column("税率６．３％１３", 297, 10, 13, 40);
  static constexpr files::Zoned B_X = column("旧税率分小計１３", 307, 10, 13, 40);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, L01, L02_07, RATIO, A_B, A_C, A_X, B_B, B_C, B_X};
};
static_assert(records::fits<HRB590F2>());

// The older table 2 (297 bytes): the old-rate subtotal alone, 10 digits a line: line 1, the totals
// of lines 2-7, the ratio (three digits and two decimals), lines 9 and 10, a blank slot (line 11),
// lines 12-25.
struct HRB590F6 : files::Layout<HRB590F6, 297>, tax::OlderTableHead {
  static constexpr std::string_view kId = "HRB590F6";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned L01_07 = slots("金額１", 52, 7);
  static constexpr files::Zoned RATIO{"課税売上割合", 122, 5, 2, true};
  static constexpr files::Zoned L09_10 = slots("金額９", 127, 2);
  static constexpr files::Zoned L12_25 = slots("金額１２", 157, 14);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, L01_07, RATIO, L09_10, L12_25};
};
static_assert(records::fits<HRB590F6>());

// The older table 3 (227 bytes): the marginal deduction's worksheet; the bounds in units of
// 10,000 yen (four digits, unsigned), the month counts, amounts of 9 or 10 digits.
struct HRB590F3 : files::Layout<HRB590F3, 227>, tax::OlderTableHead {
  static constexpr std::string_view kId = "HRB590F3";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned NET_TAX{"差引税額", 52, 10, 0, true};
  static constexpr files::Zoned BOUND50{"５千万円按分", 62, 4};
  static constexpr files::Zoned SALES{"課税売上高", 66, 9, 0, true};
  static constexpr files::Zoned NET_TAX_2{"差引税額２", 75, 9, 0, true};
  static constexpr files::Zoned DEDUCTION_CALC{"控除額計算", 84, 9, 0, true};
  static constexpr files::Zoned BOUND20{"２千万円按分", 93, 4};
  static constexpr files::Zoned MONTHS1{"月数１", 97, 2};
  static constexpr files::Zoned MONTHS2{"月数２", 99, 2};
  static constexpr files::Zoned LIMIT{"控除限度額", 101, 9, 0, true};
  static constexpr files::Zoned DEDUCTION{"控除額", 110, 9, 0, true};
  static constexpr files::Zoned BOUND50_2{"５千万円按分２", 119, 4};
  static constexpr files::Zoned BOUND20_2{"２千万円按分２", 150, 4};
  static constexpr files::Zoned AFTER{"控除後税額", 176, 10, 0, true};
  static constexpr files::Zoned NET_TAX_C{"差引税額６．３％", 186, 10, 0, true};
  static constexpr files::Zoned MONTHS2_2{"月数２の２", 196, 2};
  static constexpr files::Zoned DEDUCTION_2{"控除額２", 198, 9, 0, true};
  static constexpr files::Zoned DEDUCTION_C{"控除額６．３％", 207, 10, 0, true};
  static constexpr files::Zoned AFTER_C{"控除後税額６．３％", 217, 10, 0, true};
  static constexpr files::FieldInfo kFields[] = {ST,        EN,          NAME,        NET_TAX,   BOUND50,   SALES,
                                                 NET_TAX_2, DEDUCTION_CALC, BOUND20,  MONTHS1,   MONTHS2,   LIMIT,
                                                 DEDUCTION, BOUND50_2,   BOUND20_2,   AFTER,     NET_TAX_C, MONTHS2_2,
                                                 DEDUCTION_2, DEDUCTION_C, AFTER_C};
};
static_assert(records::fits<HRB590F3>());

}  // namespace hrb::hrb590
