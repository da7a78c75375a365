// The print records of the simplified-taxation appended tables of the current editions (item
// group "SCREEN", one record a page): 4-1 (forms "HRB58041", and "HR58041O" for periods ending
// before 1 April of 令和2, 630 bytes), 4-2 ("HRB58042", 610 bytes), 4-3 ("HRB58043", 360 bytes),
// each beginning with the 60-byte head of tax/common/return_print.h, and the two pages of 5-1
// ("HRB58051" / "HR58051O", 856 bytes; "HRB58053", 732 bytes) and of 5-2 ("HRB58052", 832 bytes;
// "HRB58054", 732 bytes) and of 5-3 ("HRB58055", 666 bytes; "HRB58056", 552 bytes); the older
// table 4 ("HRB580F4", 562 bytes).  The amounts lie in 10-byte
// slots, signed zoned digits with the sign in the zone of the last one.  A slot whose
// amount needs more than ten digits is a row of '*' (the overflow mark).
#pragma once

#include <array>

#include "common/records/layout_support.h"
#include "tax/common/return_print.h"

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
  // Lines 12-16, three columns each: old-rate subtotal, newer rates, total.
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
  // Lines 11-15, three columns each: 4 %, 6.3 %, old-rate subtotal.
  static constexpr files::Zoned LOCAL = slots("地方消費税", 460, 15);
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, LINES, LOCAL};
};
static_assert(records::fits<HRB58042>());

struct HRB58043 : files::Layout<HRB58043, 360>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58043";
  static constexpr std::string_view kGroup = "SCREEN";
  // Lines 1-8, three columns each: 6.24 %, 7.8 %, total; lines 9-14 the total only.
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
  static constexpr int mark_of(int k) { return k; }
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
  static constexpr files::X MARK{"みなし仕入率", 60, 2, 6, 2};
  static constexpr files::Zoned LINES22_37 = slots("金額２２", 72, 48);
  static constexpr int mark_of(int k) { return k == 1 ? 6 : k - 1; }
  static constexpr files::FieldInfo kFields[] = {LINES20_21, MARK, LINES22_37};
};
static_assert(records::fits<HRB58056>());

// 5-2, page 1 (form "HRB58052", 832 bytes): the head, lines 1-19 in the old rates' four columns
// (3 %, always blank; 4 %; 6.3 %; old-rate subtotal) and the deemed-ratio marks, which stand in
// the order of classes 3, 5, 2, 4, 6, 1.
struct HRB58052 : files::Layout<HRB58052, 832>, tax::TableHead {
  static constexpr std::string_view kId = "HRB58052";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned LINES1_5 = slots("金額１", 60, 20);
  static constexpr files::X MARK{"みなし仕入率", 260, 2, 6, 2};
  static constexpr files::Zoned LINES6_19 = slots("金額６", 272, 56);
  // The mark field (1-6) of business class k.
  static constexpr int mark_of(int k) { return std::array{6, 3, 1, 4, 2, 5}[static_cast<std::size_t>(k - 1)]; }
  static constexpr files::FieldInfo kFields[] = {ST_NENGO, ST, EN_NENGO, EN, NAME, LINES1_5, MARK, LINES6_19};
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

// The older appended table 4 (form "HRB580F4", 562 bytes): the period in the older era's years,
// the name, lines 1-9 in four columns (A always blank, B 4 %, C 6.3 %, D total), line 10's total,
// lines 11-12 and 14-15 in columns B, C, D, lines 13 and 16 totals only.
struct HRB580F4 : files::Layout<HRB580F4, 562> {
  static constexpr std::string_view kId = "HRB580F4";
  static constexpr std::string_view kGroup = "SCREEN";
  static constexpr files::Zoned ST{"期間自", 0, 6};
  static constexpr files::Zoned EN{"期間至", 6, 6};
  static constexpr files::X NAME{"氏名又は名称", 12, 40};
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
