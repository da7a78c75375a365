// The form of page 19, HRB150R: the wages schedule of the income-and-expense statement
// (給与賃金の内訳).  A grid of 20-pixel rows: the owner (row 1), two family members, four
// employees, the others (row 8: how many, their three amounts) and the column totals.  Rows are
// in form-index order: the screen, the seven period frames, the 41 labels, the page keys, the
// entry fields row by row, the others, the totals and the transfer box.
#pragma once

#include <array>
#include <string_view>

#include "runtime/form/definition.h"

namespace hrb::hrb150::page_r {

inline constexpr int kPersons = 7;   // rows 1-7; row 8 the others
inline constexpr int kFirstEmployee = 4;

// Amounts as the record holds them: wages and bonus nine digits, the tax withheld seven; the
// totals of five rows one digit more.
inline constexpr std::string_view kPay = "----,---,---";
inline constexpr std::string_view kTax = "--,---,---";
inline constexpr std::string_view kPayTotal = "--,---,---,---";
inline constexpr std::string_view kTaxTotal = "---,---,---";

#define HRB150R_ROWS(p) p "1", p "2", p "3", p "4", p "5", p "6", p "7", p "8"
inline constexpr std::string_view kName[] = {HRB150R_ROWS("GNAME")};
inline constexpr std::string_view kSex[] = {HRB150R_ROWS("GSEX")};
inline constexpr std::string_view kZoku[] = {HRB150R_ROWS("GZOKU")};
inline constexpr std::string_view kAge[] = {HRB150R_ROWS("GAGE")};
inline constexpr std::string_view kJobA[] = {HRB150R_ROWS("GSYOKUA")};
inline constexpr std::string_view kJobB[] = {HRB150R_ROWS("GSYOKUB")};
inline constexpr std::string_view kFrom[] = {HRB150R_ROWS("GFROM")};
inline constexpr std::string_view kTo[] = {HRB150R_ROWS("GTO")};
inline constexpr std::string_view kPayF[] = {HRB150R_ROWS("GKYUYO")};
inline constexpr std::string_view kBonusF[] = {HRB150R_ROWS("GSYOYO")};
inline constexpr std::string_view kTaxF[] = {HRB150R_ROWS("GGEN")};
inline constexpr std::string_view kRect[] = {"RECT14", "RECT15", "RECT16", "RECT17", "RECT18", "RECT19", "RECT20"};
// The "～" of the period cell of rows 1-7.
inline constexpr std::string_view kTilde[] = {"LABEL88", "LABEL90", "LABEL92", "LABEL91",
                                              "LABEL94", "LABEL93", "LABEL95"};
#undef HRB150R_ROWS

constexpr int row_top(int row) { return 65 + 20 * (row - 1); }

// The columns' left edges.  The name and the amount columns are wider than the first design, so
// that a full name of 18 bytes and an amount of nine digits with its commas show whole.
inline constexpr int kXName = 30, kXSex = 145, kXZoku = 175, kXAge = 215, kXJobA = 245, kXJobB = 315,
                     kXPeriod = 385, kXPay = 440, kXBonus = 520, kXTax = 600, kXEnd = 670;

namespace detail {

using namespace form;

inline constexpr Color kSilver = Color::rgb(192, 192, 192);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kCyan = Color::rgb(0, 255, 255);

constexpr RowBuilder cell(std::string_view name, int x, int row, int w, std::string_view text = {}) {
  return label(name, {x, row_top(row), w, 20}, text).back(kWhite).align(Align::Center);
}
constexpr RowBuilder text_f(std::string_view name, int x, int row, int w, std::string_view picture) {
  return field(name, {x, row_top(row), w, 20}, picture).back(kWhite);
}
constexpr RowBuilder number_f(std::string_view name, int x, int row, int w, std::string_view picture) {
  return field(name, {x, row_top(row), w, 20}, picture).align(Align::Right).ime(Ime::Off).back(kWhite);
}
// The period fields lie inside their row's frame, without a border of their own.
constexpr RowBuilder month_f(std::string_view name, int x, int row) {
  return field(name, {x, row_top(row) + 1, 20, 18}, "ZZ").align(Align::Right).ime(Ime::Off).back(kWhite);
}
constexpr RowBuilder side(std::string_view name, int row, std::string_view ch) {
  return label(name, {11, row_top(row) + 1, 18, 18}, ch).back(kWhite).align(Align::Center);
}

constexpr std::array<Row, 131> make_form() {
  std::array<Row, 131> f{};
  int i = 0;
  f[i++] = screen("HRB150R", "収支内訳書（一般）", {470, 330, 690, 328})
               .fit(FitClass::Class0)
               .font("ＭＳ Ｐゴシック", 12)
               .back(kSilver);
  for (int r = 1; r <= kPersons; ++r) f[i++] = rectangle(kRect[r - 1], {kXPeriod, row_top(r), kXPay - kXPeriod, 20}).back(kWhite);
  // Labels 8-48.
  f[i++] = label("LABEL63", {15, 19, 120, 20}, "給与賃金の内訳").back(kSilver);
  f[i++] = label("LABEL66", {10, 45, kXSex - 10, 20}, "氏        　　　　　名").back(kWhite).align(Align::Center);
  f[i++] = cell("LABEL69", 10, 1, kXSex - 10, "本　　　　　人");
  f[i++] = label("LABEL70", {10, row_top(2), 20, 40}).back(kWhite);
  f[i++] = label("LABEL71", {10, row_top(4), 20, 100}).back(kWhite);
  f[i++] = label("LABEL72", {kXSex, 45, kXZoku - kXSex, 20}, "性別").back(kWhite).align(Align::Center);
  f[i++] = label("LABEL73", {kXAge, 45, kXJobA - kXAge, 20}, "年齢").back(kWhite).align(Align::Center);
  f[i++] = label("LABEL74", {kXZoku, 45, kXAge - kXZoku, 20}, "続柄").back(kWhite).align(Align::Center);
  f[i++] = cell("LABEL75", kXZoku, 1, kXAge - kXZoku);
  f[i++] = cell("LABEL76", kXZoku, 4, kXAge - kXZoku);
  f[i++] = cell("LABEL77", kXZoku, 5, kXAge - kXZoku);
  f[i++] = cell("LABEL78", kXZoku, 6, kXAge - kXZoku);
  f[i++] = cell("LABEL79", kXZoku, 7, kXAge - kXZoku);
  f[i++] = cell("LABEL80", kXSex, 8, kXZoku - kXSex);
  f[i++] = cell("LABEL81", kXZoku, 8, kXAge - kXZoku);
  f[i++] = cell("LABEL82", kXAge, 8, kXJobA - kXAge);
  f[i++] = label("LABEL83", {kXJobA, 45, kXPeriod - kXJobA, 20}, "職務内容").back(kWhite).align(Align::Center);
  f[i++] = cell("LABEL84", kXJobA, 8, kXJobB - kXJobA);
  f[i++] = cell("LABEL86", kXJobB, 8, kXPeriod - kXJobB);
  f[i++] = label("LABEL87", {kXPeriod, 45, kXPay - kXPeriod, 20}, "従事期間").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[0], {kXPeriod + 20, row_top(1) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = cell("LABEL89", kXPeriod, 8, kXPay - kXPeriod);
  f[i++] = label(kTilde[1], {kXPeriod + 20, row_top(2) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[3], {kXPeriod + 20, row_top(4) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[2], {kXPeriod + 20, row_top(3) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[5], {kXPeriod + 20, row_top(6) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[4], {kXPeriod + 20, row_top(5) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label(kTilde[6], {kXPeriod + 20, row_top(7) + 1, 15, 18}, "～").back(kWhite).align(Align::Center);
  f[i++] = label("LABEL96", {kXPay, 45, kXBonus - kXPay, 20}, "年間給与額").back(kWhite).align(Align::Center);
  f[i++] = label("LABEL97", {kXBonus, 45, kXTax - kXBonus, 20}, "内賞与額").back(kWhite).align(Align::Center);
  f[i++] = label("LABEL98", {kXTax, 45, kXEnd - kXTax, 20}, "源泉徴収額").back(kWhite).align(Align::Center);
  f[i++] = cell("LABEL100", 30, 8, 55, "上記以外");
  f[i++] = cell("LABEL101", 110, 8, kXSex - 110, "人分");
  f[i++] = cell("LABEL102", kXPeriod, 9, kXPay - kXPeriod, "合計");
  f[i++] = side("LABEL103", 2, "家");
  f[i++] = side("LABEL104", 3, "族");
  f[i++] = side("LABEL105", 4, "使");
  f[i++] = side("LABEL106", 5, "用");
  f[i++] = side("LABEL108", 6, "人");
  f[i++] = side("LABEL107", 7, "状");
  f[i++] = side("LABEL110", 8, "況");
  // The page keys, 49-51.
  f[i++] = fkey("PF8", Key::F8, {10, 260, 130, 30}, "前画面 [F8]");
  f[i++] = fkey("PF9", Key::F9, {145, 260, 130, 30}, "次画面 [F9]");
  f[i++] = fkey("PF12", Key::F12, {kXEnd - 130, 265, 130, 30}, "終了 [F12]");
  // Rows 1-7, 52-122.  The amounts of rows 1-3 belong to no record field: shown, never typed.
  for (int r = 1; r <= kPersons; ++r) {
    if (r >= 2) f[i++] = text_f(kName[r - 1], kXName, r, kXSex - kXName, "X(18)");
    f[i++] = text_f(kSex[r - 1], kXSex, r, kXZoku - kXSex, "XX");
    if (r == 2 || r == 3) f[i++] = text_f(kZoku[r - 1], kXZoku, r, kXAge - kXZoku, "XXXX");
    f[i++] = number_f(kAge[r - 1], kXAge, r, kXJobA - kXAge, "ZZ9");
    f[i++] = text_f(kJobA[r - 1], kXJobA, r, kXJobB - kXJobA, "X(10)");
    f[i++] = text_f(kJobB[r - 1], kXJobB, r, kXPeriod - kXJobB, "X(10)");
    f[i++] = month_f(kFrom[r - 1], kXPeriod + 1, r);
    f[i++] = month_f(kTo[r - 1], kXPeriod + 34, r);
    const bool employee = r >= kFirstEmployee;
    RowBuilder pay = number_f(kPayF[r - 1], kXPay, r, kXBonus - kXPay, kPay);
    RowBuilder bonus = number_f(kBonusF[r - 1], kXBonus, r, kXTax - kXBonus, kPay);
    RowBuilder tax = number_f(kTaxF[r - 1], kXTax, r, kXEnd - kXTax, kTax);
    f[i++] = employee ? pay : pay.display_only();
    f[i++] = employee ? bonus : bonus.display_only();
    f[i++] = employee ? tax : tax.display_only();
  }
  // The others, 123-126: how many (two digits, as the record holds), their amounts.
  f[i++] = number_f("GKENSU", 85, 8, 25, "Z9");
  f[i++] = number_f(kPayF[7], kXPay, 8, kXBonus - kXPay, kPay);
  f[i++] = number_f(kBonusF[7], kXBonus, 8, kXTax - kXBonus, kPay);
  f[i++] = number_f(kTaxF[7], kXTax, 8, kXEnd - kXTax, kTax);
  // The totals, 127-129, and the transfer box, 130.
  f[i++] = field("GKYUYOG", {kXPay, row_top(9), kXBonus - kXPay, 20}, kPayTotal).font_size(10).align(Align::Right).display_only().back(kCyan);
  f[i++] = field("GSYOYOG", {kXBonus, row_top(9), kXTax - kXBonus, 20}, kPayTotal).font_size(10).align(Align::Right).display_only().back(kCyan);
  f[i++] = field("GGENG", {kXTax, row_top(9), kXEnd - kXTax, 20}, kTaxTotal).font_size(10).align(Align::Right).display_only().back(kCyan);
  f[i++] = check(statements::kTransferBox, {12, 234, 126, 15}, "損益計算書に転記").back(kSilver);
  return f;
}

}  // namespace detail

inline constexpr std::array<form::Row, 131> kForm = detail::make_form();

}  // namespace hrb::hrb150::page_r
