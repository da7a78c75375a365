// The two detail pages of the income-and-expense statement's first page: the sales detail
// HRB150P (売上金額の明細, page 17) and the purchases detail HRB150Q (仕入金額の明細, page 18).
// One design built twice: eight rows of name, address and amount, the others (how many, their
// amount), the total, the box that transfers the total into the profit and loss, and the page keys.
// What differs between them is the twin table below; everything else is the same program.
#pragma once

#include <array>
#include <string_view>

#include "common/records/dka.h"
#include "runtime/form/definition.h"
#include "statements/common/transfer.h"

namespace hrb::hrb150::detail_page {

// The twin table: what the sales and the purchases detail do not share.
struct Twin {
  std::string_view sheet;                 // program and screen name
  int page = 0;                           // number in the hub's page table
  form::Rect sheet_rect;                  // designed place of the sheet
  std::string_view title, head_name, head_addr, head_amount;
  bool others_caption_first = false;      // PIC295 at index 10, LABEL68 at 11 (else swapped)
  form::Rect check_rect;                  // CHECK1
  // The page's block of the statement record.
  const files::X* name = nullptr;
  const files::X* addr = nullptr;
  const files::Packed* amount = nullptr;  // 8 rows
  const files::Zoned* count = nullptr;    // the others: how many
  const files::Packed* others = nullptr;  // the others: their amount
  int account = 0;                        // the main account whose parameter line is transferred
  std::string_view wrong_parameters;      // told when that line is missing or cannot be transferred
};

inline constexpr Twin kSales{
    "HRB150P", 17, {616, 315, 351, 332}, "売上金額の明細", "売上先氏名", "売上先住所", "売上金額",
    false, {18, 240, 124, 15},
    &DKA::KA_U_NAME, &DKA::KA_U_ADDR, &DKA::KA_U_URIAGEGAK, &DKA::KA_U_KENSU, &DKA::KA_U_SONOTA,
    501, "売上金額のパラメタが誤っているので転記できません！"};

inline constexpr Twin kPurchases{
    "HRB150Q", 18, {589, 334, 351, 332}, "仕入金額の明細", "仕入先氏名", "仕入先住所", "仕入金額",
    true, {18, 242, 118, 15},
    &DKA::KA_S_NAME, &DKA::KA_S_ADDR, &DKA::KA_S_SIIREGAK, &DKA::KA_S_KENSU, &DKA::KA_S_SONOTA,
    602, "仕入金額のパラメタが誤っているので転記できません！"};

inline constexpr int kRows = 8;
inline constexpr std::string_view kAmountPattern = "----,---,---";
// The total of nine 9-digit amounts can reach ten digits: its field shows them all, one digit
// wider than the amounts' own picture, which would cut such a total.
inline constexpr std::string_view kTotalPattern = "--,---,---,---";

// Form indexes the procedures use (the same on both sheets).
inline constexpr int kTotalIndex = 3;
constexpr int name_index(int row) { return 12 + 3 * (row - 1); }
constexpr int addr_index(int row) { return 13 + 3 * (row - 1); }
constexpr int amount_index(int row) { return row == 9 ? 37 : 14 + 3 * (row - 1); }   // row 9: the others
inline constexpr int kCountIndex = 36;
inline constexpr int kCheckIndex = 38;

namespace detail {

using namespace form;

inline constexpr Color kGrey = Color::rgb(192, 192, 192);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kCyan = Color::rgb(0, 255, 255);

inline constexpr std::string_view kNames[] = {"GNAME1", "GNAME2", "GNAME3", "GNAME4",
                                              "GNAME5", "GNAME6", "GNAME7", "GNAME8"};
inline constexpr std::string_view kAddrs[] = {"GADDR1", "GADDR2", "GADDR3", "GADDR4",
                                              "GADDR5", "GADDR6", "GADDR7", "GADDR8"};
inline constexpr std::string_view kAmounts[] = {"GGAK1", "GGAK2", "GGAK3", "GGAK4", "GGAK5",
                                                "GGAK6", "GGAK7", "GGAK8", "GGAK9"};

constexpr std::array<Row, 39> make_form(const Twin& t) {
  std::array<Row, 39> f{};
  f[0] = screen(t.sheet, "収支内訳書（一般）", t.sheet_rect).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kGrey);
  f[1] = label("LABEL63", {15, 15, 125, 20}, t.title).back(kWhite);
  f[2] = fkey("PF9", Key::F9, {100, 265, 85, 30}, "次画面 [F9]");
  f[3] = field("GTOTAL", {237, 235, 85, 20}, kTotalPattern).display_only().back(kCyan).align(Align::Right);
  f[4] = label("LABEL64", {185, 235, 50, 20}, "合計").back(kGrey).align(Align::Center);
  f[5] = fkey("PF8", Key::F8, {10, 265, 85, 30}, "前画面 [F8]");
  f[6] = fkey("PF12", Key::F12, {240, 265, 85, 30}, "終了 [F12]");
  f[7] = label("LABEL65", {15, 35, 105, 20}, t.head_name).back(kWhite).align(Align::Center);
  f[8] = label("LABEL66", {120, 35, 115, 20}, t.head_addr).back(kWhite).align(Align::Center);
  f[9] = label("LABEL67", {235, 35, 85, 20}, t.head_amount).back(kWhite).align(Align::Center);
  const Row others = field("PIC295", {15, 215, 105, 20}, "X(14)").text("上記以外      ").display_only().back(kWhite);
  const Row unit = label("LABEL68", {150, 215, 25, 20}, "件").back(kWhite).align(Align::Center);
  f[10] = t.others_caption_first ? others : unit;
  f[11] = t.others_caption_first ? unit : others;
  for (int row = 1; row <= kRows; ++row) {
    const int top = 55 + 20 * (row - 1);
    f[name_index(row)] = field(kNames[row - 1], {15, top, 105, 20}, "X(14)").ime(Ime::On);
    f[addr_index(row)] = field(kAddrs[row - 1], {120, top, 115, 20}, "X(16)").ime(Ime::On);
    f[amount_index(row)] = field(kAmounts[row - 1], {235, top, 85, 20}, kAmountPattern).align(Align::Right).ime(Ime::Off);
  }
  f[kCountIndex] = field("GKENSUU", {120, 215, 30, 20}, "ZZZ").align(Align::Right).ime(Ime::Off);
  f[amount_index(9)] = field("GGAK9", {235, 215, 85, 20}, kAmountPattern).align(Align::Right).ime(Ime::Off);
  f[kCheckIndex] = check(statements::kTransferBox, t.check_rect, "損益計算書に転記").back(kGrey);
  return f;
}

}  // namespace detail

inline constexpr std::array<form::Row, 39> kSalesForm = detail::make_form(kSales);
inline constexpr std::array<form::Row, 39> kPurchasesForm = detail::make_form(kPurchases);

constexpr std::string_view name_field(int row) { return detail::kNames[row - 1]; }
constexpr std::string_view addr_field(int row) { return detail::kAddrs[row - 1]; }
constexpr std::string_view amount_field(int row) { return detail::kAmounts[row - 1]; }   // 9: the others

static_assert(kSalesForm[10].name == "LABEL68" && kPurchasesForm[10].name == "PIC295");
static_assert(kSalesForm[amount_index(8)].name == "GGAK8" && kSalesForm[amount_index(9)].name == "GGAK9");

}  // namespace hrb::hrb150::detail_page
