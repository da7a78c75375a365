// The form of page 16, HRB150O: the profit and loss of the income-and-expense statement (損益計算書).
// 39 lines in two columns: revenue and cost of sales with fixed captions on the left, the 24
// expense lines whose names the user types, then the totals on the right.  Row n of the table is
// form index n, which the page's procedures and the fitting address.
#pragma once

#include <array>

#include "runtime/form/definition.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb150::page_o {

inline constexpr form::Color kGrey = form::Color::rgb(192, 192, 192);
inline constexpr form::Color kWhite = form::Color::rgb(255, 255, 255);

// Entry amounts take nine digits, as the record's lines hold; the totals show up to ten, so that
// a total beyond nine digits is seen before the save refuses it.
inline constexpr std::string_view kEntryAmount = "----,---,---";
// The first minus only holds the sign, so the eleven places leave ten digits. Two lines of
// 999,999,999 add up to 1,999,999,998, which fits here but not in the entry picture.
inline constexpr std::string_view kTotalAmount = "--,---,---,---";

// Form indexes of the line-name and amount fields of line n (11 to 34), and of the other amounts.
constexpr int name_index(int n) { return 2 * n + 41; }
constexpr int amount_index(int n) {
  if (n >= 11 && n <= 34) return 2 * n + 42;
  if (n >= 35) return n + 76;      // 111-115
  if (n >= 7) return n + 52;       // 59-62
  return n + 51;                   // 52-57
}
// The manufacturing cost has no line number of its own, so amount_index skips this index.
inline constexpr int kSeizoIndex = 58;

namespace detail {

using namespace form;

// Only a count of 24 selects the wide picture; any other value gets X(14).
constexpr RowBuilder caption(std::string_view name, Rect r, std::string_view text, int bytes = 14) {
  return field(name, r, bytes == 24 ? "X(24)" : "X(14)").text(text).display_only().align(Align::Center);
}
constexpr RowBuilder mark(std::string_view name, int left, int top, std::string_view ch) {
  return label(name, {left, top, 15, 15}, ch).align(Align::Center);
}
constexpr RowBuilder small_mark(std::string_view name, int top, std::string_view ch) {
  return label(name, {48, top, 15, 10}, ch).font_size(10).align(Align::Center);
}
constexpr RowBuilder entry(std::string_view name, Rect r) {
  return field(name, r, kEntryAmount).align(Align::Right).ime(Ime::Off);
}
// Display-only, because these amounts are computed or carried over and not typed; the background
// sets them apart from the entries.
constexpr RowBuilder total(std::string_view name, Rect r, Color back) {
  return field(name, r, kTotalAmount).align(Align::Right).display_only().back(back);
}

constexpr std::array<Row, 117> make_form() {
  std::array<Row, 117> f{};
  int i = 0;
  f[i++] = screen("HRB150O", "収支内訳書（一般）", {80, 40, 636, 479})
               .fit(FitClass::Class0)
               .font("ＭＳ Ｐゴシック", 12)
               .back(kGrey);
  f[i++] = label("LABEL1", {25, 25, 150, 20}, "科目名 ").back(kGrey).align(Align::Center);
  f[i++] = label("LABEL2", {175, 25, 80, 20}, "決算額").back(kWhite).align(Align::Center);
  f[i++] = rectangle("RECT1", {25, 45, 20, 80});
  f[i++] = rectangle("RECT2", {25, 265, 20, 180});
  f[i++] = mark("LABEL3", 29, 50, "収");
  f[i++] = mark("LABEL4", 29, 70, "入");
  f[i++] = mark("LABEL5", 29, 90, "金");
  f[i++] = mark("LABEL6", 29, 110, "額");
  f[i++] = label("LABEL7", {24, 245, 150, 20}, "差　引　金　額").back(kWhite).align(Align::Center);
  f[i++] = mark("LABEL8", 28, 305, "経");
  f[i++] = mark("LABEL11", 28, 385, "費");
  f[i++] = caption("PIC2", {45, 45, 130, 20}, "売　上　金　額");
  f[i++] = caption("PIC3", {45, 65, 130, 20}, "家　事　消　費");
  f[i++] = caption("PIC4", {45, 85, 130, 20}, "そ の 他 収 入");
  f[i++] = caption("PIC6", {45, 125, 130, 20}, "期首商品棚卸高");
  f[i++] = caption("PIC18", {45, 145, 130, 20}, "仕　入　金　額");
  f[i++] = label("LABEL14", {270, 25, 150, 20}, "科目名 ").back(kGrey).align(Align::Center);
  f[i++] = label("LABEL15", {420, 25, 80, 20}, "決算額").back(kWhite).align(Align::Center);
  // Runs down to 385, past the subtotal and the expense total; RECT12 beside it stops at 365,
  // because the caption of the expense total starts at its left edge.
  f[i++] = rectangle("RECT5", {270, 45, 20, 340});
  f[i++] = mark("LABEL21", 275, 110, "経");
  f[i++] = mark("LABEL22", 275, 244, "費");
  f[i++] = caption("PIC71", {311, 345, 109, 20}, "  小  計      ").back(kGrey);
  f[i++] = caption("PIC111", {45, 105, 130, 20}, "      計      ").back(kGrey);
  f[i++] = label("LABEL38", {20, 3, 485, 20}, "損    益    計    算    書")
               .font("ＭＳ ゴシック", 15)
               .back(kGrey)
               .align(Align::Center);
  f[i++] = fkey("PF9", Key::F9, {520, 365, 100, 30}, "次画面 [F9]");
  f[i++] = caption("PIC113", {290, 365, 130, 20}, "経　　費　　計").back(kGrey);
  f[i++] = rectangle("RECT10", {45, 385, 20, 60});
  // Eleven full-width characters and two blanks make 24 bytes, too many for the usual 14.
  f[i++] = caption("PIC119", {270, 385, 150, 20}, "専従者控除前の所得金額  ", 24).back(kGrey);
  f[i++] = caption("PIC120", {270, 425, 150, 20}, "所  得  金  額").back(kGrey);
  f[i++] = caption("PIC121", {270, 405, 150, 20}, "専 従 者 控 除");
  // The five small marks read downwards by their top, 390 to 430, not in table order.
  f[i++] = small_mark("LABEL39", 400, "の");
  f[i++] = small_mark("LABEL40", 390, "そ");
  f[i++] = small_mark("LABEL41", 410, "他");
  f[i++] = small_mark("LABEL42", 420, "経");
  f[i++] = small_mark("LABEL43", 430, "費");
  f[i++] = caption("PIC122", {45, 185, 130, 20}, "　　小　　計  ").back(kGrey);
  f[i++] = caption("PIC123", {45, 205, 130, 20}, "期末商品棚卸高");
  f[i++] = caption("PIC124", {45, 225, 130, 20}, "差　引　原　価").back(kGrey);
  f[i++] = rectangle("RECT11", {25, 125, 20, 120});
  f[i++] = mark("LABEL44", 29, 140, "売");
  f[i++] = mark("LABEL45", 29, 165, "上");
  f[i++] = mark("LABEL46", 29, 190, "原");
  f[i++] = mark("LABEL47", 29, 215, "価");
  f[i++] = rectangle("RECT12", {290, 45, 20, 320});
  f[i++] = mark("LABEL48", 295, 244, "経");
  f[i++] = mark("LABEL49", 295, 110, "そ");
  f[i++] = mark("LABEL50", 295, 153, "の");
  f[i++] = mark("LABEL51", 295, 202, "他");
  f[i++] = mark("LABEL52", 295, 286, "費");
  f[i++] = fkey("PF8", Key::F8, {520, 320, 100, 30}, "前画面 [F8]");
  f[i++] = fkey("PF12", Key::F12, {520, 415, 100, 30}, "終了 [F12]");
  // Lines 1-10 and the manufacturing cost, left column at 175.
  f[i++] = entry("GGAK1", {175, 45, 80, 20});
  f[i++] = entry("GGAK2", {175, 65, 80, 20});
  f[i++] = entry("GGAK3", {175, 85, 80, 20});
  f[i++] = total("GGAK4", {175, 105, 80, 20}, kGrey);
  f[i++] = entry("GGAK5", {175, 125, 80, 20});
  f[i++] = entry("GGAK6", {175, 145, 80, 20});
  f[i++] = total("GSEIZO", {175, 165, 80, 20}, kWhite);
  f[i++] = total("GGAK7", {175, 185, 80, 20}, kGrey);
  f[i++] = entry("GGAK8", {175, 205, 80, 20});
  f[i++] = total("GGAK9", {175, 225, 80, 20}, kGrey);
  f[i++] = total("GGAK10", {175, 245, 80, 20}, kGrey);
  // The 24 named expense lines: 11-16 and 17-19 down the left column, 20-34 down the right.
  for (int n = 11; n <= 34; ++n) {
    Rect name{45, 265 + 20 * (n - 11), 130, 20};
    Rect amount{175, name.top, 80, 20};
    // Indented by 20 pixels to leave room for RECT10 and its small marks; the right edge stays at
    // 175, where the amount begins.
    if (n >= 17 && n <= 19) name = {65, name.top, 110, 20};
    if (n >= 20) {
      name = {310, 45 + 20 * (n - 20), 110, 20};
      amount = {420, name.top, 80, 20};
    }
    f[i++] = field(statements::kLineNameFields[n], name, "X(14)").ime(Ime::On);
    f[i++] = entry(statements::kLineAmountFields[n], amount);
  }
  f[i++] = total("GGAK35", {420, 345, 80, 20}, kGrey);
  f[i++] = total("GGAK36", {420, 365, 80, 20}, kGrey);
  f[i++] = total("GGAK37", {420, 385, 80, 20}, kGrey);
  f[i++] = entry("GGAK38", {420, 405, 80, 20});
  f[i++] = total("GGAK39", {420, 425, 80, 20}, kGrey);
  // Belongs beside GSEIZO on the screen but comes last in the table, where it shifts no other
  // index.
  f[i++] = caption("PIC125", {45, 165, 130, 20}, "製　造　原　価");
  return f;
}

}  // namespace detail

// Built at compile time, so a row too many, written past the array's end, stops the build.
inline constexpr std::array<form::Row, 117> kForm = detail::make_form();

// These checks tie the index formulas to the table at the ends of their ranges, so a shifted row
// fails the build instead of addressing the wrong field.
static_assert(kForm[amount_index(1)].name == "GGAK1" && kForm[kSeizoIndex].name == "GSEIZO");
static_assert(kForm[amount_index(10)].name == "GGAK10" && kForm[name_index(11)].name == "GKNM11");
static_assert(kForm[amount_index(34)].name == "GGAK34" && kForm[amount_index(39)].name == "GGAK39");
// A row too few would leave the last element empty, and this name would not match.
static_assert(kForm[116].name == "PIC125");

}  // namespace hrb::hrb150::page_o
