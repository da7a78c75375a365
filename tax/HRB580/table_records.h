// The print records of the simplified-taxation appended tables of the current editions (item
// group "SCREEN", one record a page): 4-1 (forms "HRB58041", and "HR58041O" for periods ending
// before 1 April of 令和2, 630 bytes), 4-2 ("HRB58042", 610 bytes), 4-3 ("HRB58043", 360 bytes),
// each beginning with the 60-byte head of tax/common/return_print.h, and the two pages of 5-1
// ("HRB58051" / "HR58051O", 856 bytes; "HRB58053", 732 bytes) and of 5-2 ("HRB58052", 832 bytes;
// "HRB58054", 732 bytes) and of 5-3 ("HRB58055", 666 bytes; "HRB58056", 552 bytes); the older
// tables 5-(2) ("HRB580F5", 836 bytes; "HRB580FA", 720 bytes), 5 ("HRB580F6", 446 bytes), 3
// ("HRB580F3", 227 bytes) and 4 ("HRB580F4", 562 bytes).  The amounts lie in 10-byte
// slots, signed zoned digits with the sign in the zone of the last one.  A slot whose
// amount needs more than ten digits is a row of '*' (the overflow mark).  The lines of 4-1 to 4-3
// are counted as the records lay them out; the forms number line 1 ①, line 2 (the tax base's
// breakdown) ①-1 and lines 3-10 ② to ⑨, the return's first-sheet lines 1 to 9.
#pragma once

#include <array>

#include "common/records/layout_support.h"
#include "tax/common/return_print.h"
#include "tax/common/table_print.h"

namespace hrb::hrb580 {

constexpr files::Zoned slots(std::string_view name, std::uint32_t off, std::uint16_t count) {
  return {name, off, 10, 0, true, count, 10};
}

struct HRB58041 : files::Layout<HRB58041, 630>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58041";
  static constexpr std::string_view kGroup = "SCREEN";
  // Lines 1-10, four columns each: old-rate subtotal, 6.24 %, 7.8 %, total (line n, column c at
  // element 4 (n - 1) + c).
  static constexpr files::Zoned LINES = slots("金額", 60, 40);
  static constexpr files::Zoned NETSUM = slots("合計差引税額", 460, 1);
  // Lines 12-16 (the form's ⑪-⑮), three columns each: old-rate subtotal, newer rates, total; the
  // total net tax (⑩) before them, the total local tax (⑯) after them.
  static constexpr files::Zoned LOCAL = slots("地方消費税", 470, 15);
  static constexpr files::Zoned LOCAL_TOTAL = slots("譲渡割額合計", 620, 1);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, LINES, NETSUM, LOCAL, LOCAL_TOTAL};
};
static_assert(records::fits<HRB58041>());

struct HRB58042 : files::Layout<HRB58042, 610>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58042";
  static constexpr std::string_view kGroup = "SCREEN";
  // Lines 1-10, four columns each: 3 % (always blank), 4 %, 6.3 %, old-rate subtotal.
  static constexpr files::Zoned LINES = slots("金額", 60, 40);
  // Lines 11-15 (the form's ⑪-⑮), three columns each: 4 %, 6.3 %, old-rate subtotal.
  static constexpr files::Zoned LOCAL = slots("地方消費税", 460, 15);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, LINES, LOCAL};
};
static_assert(records::fits<HRB58042>());

struct HRB58043 : files::Layout<HRB58043, 360>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58043";
  static constexpr std::string_view kGroup = "SCREEN";
  // Lines 1-8, three columns each: 6.24 %, 7.8 %, total; lines 9-14 (the form's ⑧-⑬) the total
  // only.
  static constexpr files::Zoned LINES = slots("金額", 60, 24);
  static constexpr files::Zoned TOTALS = slots("合計", 300, 6);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, LINES, TOTALS};
};
static_assert(records::fits<HRB58043>());

// The head of the first pages of 5-1 and 5-3: the period's dates, the name, the eras after them.
struct FiveHead {
  static constexpr files::Zoned ST{"期間自", 0, 6};
  static constexpr files::Zoned EN{"期間至", 6, 6};
  static constexpr files::X NAME{"氏名又は名称", 12, 40};
  static constexpr files::N EN_NENGO{"期間至元号", 52, 4};
  static constexpr files::N ST_NENGO{"期間自元号", 56, 4};
};

// 5-1, page 1 (forms "HRB58051", and "HR58051O" for periods ending before 1 April of 令和2, 856
// bytes): its own head, lines 1-19 in four columns (old-rate subtotal, 6.24 %, 7.8 %, total),
// the mark beside the deemed ratio of the company's class and each class's share as text.
struct HRB58051 : files::Layout<HRB58051, 856>, FiveHead {
  static constexpr std::string_view kId = "HRB58051";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 60, 20);
  static constexpr files::X MARK{"みなし仕入率", 260, 2, 6, 2};
  static constexpr files::Zoned LINE6 = slots("金額６", 272, 4);
  // Lines 7-12: four columns and the class's share, 44 bytes a line.
  static constexpr files::Zoned CLASS_SALES[4] = {{"業種別売上", 312, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｄ", 322, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｅ", 332, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｆ", 342, 10, 0, true, 6, 44}};
  static constexpr files::X SHARE{"売上割合", 352, 4, 6, 44};
  static constexpr files::Zoned LINES13_19 = slots("金額１３", 576, 28);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, EN_NENGO, ST_NENGO, LINES1_5, MARK, LINE6,
                                                 CLASS_SALES[0], CLASS_SALES[1], CLASS_SALES[2], CLASS_SALES[3],
                                                 SHARE, LINES13_19};
};
static_assert(records::fits<HRB58051>());

// 5-1, page 2 (form "HRB58053", 732 bytes): lines 20-37 in the four columns, the mark beside
// line 21's deemed ratio of the company's class.
struct HRB58053 : files::Layout<HRB58053, 732> {
  static constexpr std::string_view kId = "HRB58053";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES20_21 = slots("金額２０", 0, 8);
  static constexpr files::X MARK{"みなし仕入率", 80, 2, 6, 2};
  static constexpr files::Zoned LINES22_37 = slots("金額２２", 92, 64);
  static constexpr files::X mark(int k) { return MARK.at(k); }
  static constexpr files::FieldInfo kFields[] = {LINES20_21, MARK, LINES22_37};
};
static_assert(records::fits<HRB58053>());

// 5-3, page 1 (form "HRB58055", 666 bytes): 5-1's first page without the old-rate column, the
// class lines 34 bytes each.
struct HRB58055 : files::Layout<HRB58055, 666>, FiveHead {
  static constexpr std::string_view kId = "HRB58055";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 60, 15);
  static constexpr files::X MARK{"みなし仕入率", 210, 2, 6, 2};
  static constexpr files::Zoned LINE6 = slots("金額６", 222, 3);
  static constexpr files::Zoned CLASS_SALES[3] = {{"業種別売上Ｄ", 252, 10, 0, true, 6, 34},
                                                  {"業種別売上Ｅ", 262, 10, 0, true, 6, 34},
                                                  {"業種別売上Ｆ", 272, 10, 0, true, 6, 34}};
  static constexpr files::X SHARE{"売上割合", 282, 4, 6, 34};
  static constexpr files::Zoned LINES13_19 = slots("金額１３", 456, 21);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, EN_NENGO, ST_NENGO, LINES1_5, MARK, LINE6,
                                                 CLASS_SALES[0], CLASS_SALES[1], CLASS_SALES[2], SHARE, LINES13_19};
};
static_assert(records::fits<HRB58055>());

// 5-3, page 2 (form "HRB58056", 552 bytes): lines 20-37 in three columns; line 21's marks stand
// in the order of classes 2, 3, 4, 5, 6, 1.
struct HRB58056 : files::Layout<HRB58056, 552> {
  static constexpr std::string_view kId = "HRB58056";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES20_21 = slots("金額２０", 0, 6);
  // The mark of business class k at MARKS[k - 1].
  static constexpr files::X MARKS[6] = {{"みなし仕入率１", 70, 2}, {"みなし仕入率２", 60, 2}, {"みなし仕入率３", 62, 2},
                                        {"みなし仕入率４", 64, 2}, {"みなし仕入率５", 66, 2}, {"みなし仕入率６", 68, 2}};
  static constexpr files::X mark(int k) { return MARKS[k - 1]; }
  static constexpr files::Zoned LINES22_37 = slots("金額２２", 72, 48);
  static constexpr files::FieldInfo kFields[] = {LINES20_21, MARKS[1], MARKS[2], MARKS[3], MARKS[4], MARKS[5], MARKS[0],
                                                 LINES22_37};
};
static_assert(records::fits<HRB58056>());

// 5-2, page 1 (form "HRB58052", 832 bytes): the head, lines 1-19 in the old rates' four columns
// (3 %, always blank; 4 %; 6.3 %; old-rate subtotal) and the deemed-ratio marks, which stand in
// the order of classes 3, 5, 2, 4, 6, 1.
struct HRB58052 : files::Layout<HRB58052, 832>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58052";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 60, 20);
  // The mark of business class k at MARKS[k - 1].
  static constexpr files::X MARKS[6] = {{"みなし仕入率１", 270, 2}, {"みなし仕入率２", 264, 2}, {"みなし仕入率３", 260, 2},
                                        {"みなし仕入率４", 266, 2}, {"みなし仕入率５", 262, 2}, {"みなし仕入率６", 268, 2}};
  static constexpr files::Zoned LINES6_19 = slots("金額６", 272, 56);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST,       EN_NENGO, EN,       NAME,     LINES1_5, MARKS[2],
                                                 MARKS[4], MARKS[1], MARKS[3], MARKS[5], MARKS[0], LINES6_19};
};
static_assert(records::fits<HRB58052>());

// 5-2, page 2 (form "HRB58054", 732 bytes): lines 20-37 in the old rates' four columns, the
// marks of line 21 in class order.
struct HRB58054 : files::Layout<HRB58054, 732> {
  static constexpr std::string_view kId = "HRB58054";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES20_21 = slots("金額２０", 0, 8);
  static constexpr files::X MARK{"みなし仕入率", 80, 2, 6, 2};
  static constexpr files::Zoned LINES22_37 = slots("金額２２", 92, 64);
  static constexpr files::FieldInfo kFields[] = {LINES20_21, MARK, LINES22_37};
};
static_assert(records::fits<HRB58054>());

// The older head: the period in the older era's years and the name.
using OlderHead = tax::OlderTableHead;

// The older appended table 5-(2), page 1 (form "HRB580F5", 836 bytes): lines 1-19 in four
// columns (A never filled, B 4 %, C 6.3 %, T total), the class lines with each class's share.
struct HRB580F5 : files::Layout<HRB580F5, 836>, OlderHead {
  static constexpr std::string_view kId = "HRB580F5";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 52, 20);
  static constexpr files::Zoned LINE6 = slots("金額６", 252, 4);
  static constexpr files::Zoned CLASS_SALES[4] = {{"業種別売上Ａ", 292, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｂ", 302, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｃ", 312, 10, 0, true, 6, 44},
                                                  {"業種別売上Ｔ", 322, 10, 0, true, 6, 44}};
  static constexpr files::X SHARE{"売上割合", 332, 4, 6, 44};
  static constexpr files::Zoned LINES13_19 = slots("金額１３", 556, 28);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, LINES1_5, LINE6, CLASS_SALES[0], CLASS_SALES[1],
                                                 CLASS_SALES[2], CLASS_SALES[3], SHARE, LINES13_19};
};
static_assert(records::fits<HRB580F5>());

// Page 2 (form "HRB580FA", 720 bytes): lines 20-37 in the same four columns.
struct HRB580FA : files::Layout<HRB580FA, 720> {
  static constexpr std::string_view kId = "HRB580FA";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES20_37 = slots("金額２０", 0, 72);
  static constexpr files::FieldInfo kFields[] = {LINES20_37};
};
static_assert(records::fits<HRB580FA>());

// The older appended table 5 (form "HRB580F6", 446 bytes): one column, the lines in the order of
// the form's items; from line 6 on only for a business of other than exactly one class.
struct HRB580F6 : files::Layout<HRB580F6, 446>, OlderHead {
  static constexpr std::string_view kId = "HRB580F6";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 52, 5);
  // Line n (6-19) at LINE[n - 6]; the share of class k at SHARE[k - 1].
  static constexpr files::Zoned LINE[14] = {
      slots("金額０６", 102, 1), slots("金額０７", 126, 1), slots("金額０８", 150, 1), slots("金額０９", 170, 1),
      slots("金額１０", 194, 1), slots("金額１１", 222, 1), slots("金額１２", 242, 1), slots("金額１３", 112, 1),
      slots("金額１４", 136, 1), slots("金額１５", 160, 1), slots("金額１６", 180, 1), slots("金額１７", 204, 1),
      slots("金額１８", 232, 1), slots("金額１９", 256, 1)};
  static constexpr files::X SHARE[6] = {{"売上割合１", 122, 4}, {"売上割合２", 146, 4}, {"売上割合３", 190, 4},
                                        {"売上割合４", 214, 4}, {"売上割合５", 218, 4}, {"売上割合６", 252, 4}};
  static constexpr files::Zoned LINES20_37 = slots("金額２０", 266, 18);
  static constexpr files::FieldInfo kFields[] = {
      ST, EN, NAME, LINES1_5, LINE[0], LINE[1], LINE[2], LINE[3], LINE[4], LINE[5], LINE[6], LINE[7], LINE[8],
      LINE[9], LINE[10], LINE[11], LINE[12], LINE[13], SHARE[0], SHARE[1], SHARE[2], SHARE[3], SHARE[4], SHARE[5],
      LINES20_37};
};
static_assert(records::fits<HRB580F6>());

// The older appended table 3 (form "HRB580F3", 227 bytes): the deduction worksheet of a period
// whose taxable sales lie between the prorated 30 and 50 million yen; the limits in units of
// 10,000 yen, amounts in 10 or 9 signed digits, month counts.
struct HRB580F3 : files::Layout<HRB580F3, 227>, OlderHead {
  static constexpr std::string_view kId = "HRB580F3";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned ZEI = slots("差引税額", 52, 1);
  static constexpr files::Zoned LIMIT50{"５千万円按分", 62, 4};
  static constexpr files::Zoned LIMIT20{"２千万円按分", 93, 4};
  static constexpr files::Zoned LIMIT50_2{"５千万円按分２", 119, 4};
  static constexpr files::Zoned URIAGE{"課税売上高", 123, 9, 0, true};
  static constexpr files::Zoned ZEI_2{"差引税額２", 132, 9, 0, true};
  static constexpr files::Zoned KOJO_CALC{"控除額計算", 141, 9, 0, true};
  static constexpr files::Zoned LIMIT20_2{"２千万円按分２", 150, 4};
  static constexpr files::Zoned TUKI1{"月数１", 154, 2};
  static constexpr files::Zoned TUKI2{"月数２", 156, 2};
  static constexpr files::Zoned KOJO_LIMIT{"控除限度額", 158, 9, 0, true};
  static constexpr files::Zoned KOJO{"控除額", 167, 9, 0, true};
  static constexpr files::Zoned SASIHIKI = slots("控除後税額", 176, 1);
  static constexpr files::Zoned ZEI_C = slots("差引税額６．３％", 186, 1);
  static constexpr files::Zoned TUKI2_2{"月数２の２", 196, 2};
  static constexpr files::Zoned KOJO_2{"控除額２", 198, 9, 0, true};
  static constexpr files::Zoned KOJO_C = slots("控除額６．３％", 207, 1);
  static constexpr files::Zoned SASIHIKI_C = slots("控除後税額６．３％", 217, 1);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, ZEI, LIMIT50, LIMIT20, LIMIT50_2, URIAGE, ZEI_2,
                                                 KOJO_CALC, LIMIT20_2, TUKI1, TUKI2, KOJO_LIMIT, KOJO, SASIHIKI,
                                                 ZEI_C, TUKI2_2, KOJO_2, KOJO_C, SASIHIKI_C};
};
static_assert(records::fits<HRB580F3>());

// The older appended table 4 (form "HRB580F4", 562 bytes): the period in the older era's years,
// the name, lines 1-9 in four columns (A always blank, B 4 %, C 6.3 %, D total), line 10's total,
// lines 11-12 and 14-15 in columns B, C, D, lines 13 and 16 totals only.
struct HRB580F4 : files::Layout<HRB580F4, 562>, OlderHead {
  static constexpr std::string_view kId = "HRB580F4";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_9 = slots("金額", 52, 36);
  static constexpr files::Zoned LINE10 = slots("合計差引税額", 412, 1);
  static constexpr files::Zoned LINES11_12 = slots("地方消費税の課税標準", 422, 6);
  static constexpr files::Zoned LINE13 = slots("合計差引地方消費税の課税標準", 482, 1);
  static constexpr files::Zoned LINES14_15 = slots("譲渡割額", 492, 6);
  static constexpr files::Zoned LINE16 = slots("合計差引譲渡割額", 552, 1);
  static constexpr files::FieldInfo kFields[] = {ST, EN, NAME, LINES1_9, LINE10, LINES11_12, LINE13, LINES14_15, LINE16};
};
static_assert(records::fits<HRB580F4>());

}  // namespace hrb::hrb580
