// HRB170O, the farm blue return's profit and loss (損益計算書, hub screen 15): the 48 lines of
// record "1" on the profit-and-loss program (statements/common/profit_loss_page.h).  The names
// of the expense, reversal and provision lines are typed; Enter in an amount recomputes the nine
// computed lines.  Lines 36 and 46 take typing but are totals: Enter passes them over and the
// next recompute replaces what was typed.  Enter in the special deduction (47) keeps the focus.
// The save stores the names and all 48 amounts with the totals worked out again, and the
// balance sheet's row 22 and totals following line 46.
#include <array>
#include <string>

#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/totals.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb170 {
namespace {

using namespace statements::pl_form;
using R = DKA170;

constexpr int kLeft = 20, kMiddle = 220, kRight = 415;   // the three columns: group, caption, amount + 105
constexpr int top_of(int line) {
  if (line <= 17) return 55 + 20 * (line - 1);
  if (line <= 35) return 55 + 20 * (line - 18);
  return 55 + 20 * (line - 36);
}
constexpr int column_of(int line) { return line <= 17 ? kLeft : line <= 35 ? kMiddle : kRight; }

constexpr bool typed_name(int n) { return (n >= 8 && n <= 30) || (n >= 37 && n <= 39) || (n >= 41 && n <= 44); }
constexpr bool computed(int n) {
  for (int c : kFarmBlueComputedLines)
    if (c == n) return true;
  return false;
}

// The fixed captions: of a line under a group (after the group's column), across it, or beside
// the labels of an inventory block ("期首", "期末").
enum class Place { Under, Across, Beside };
struct Caption {
  int line;
  std::string_view control, text;
  Place place = Place::Under;
};
constexpr Caption kCaptions[] = {
    {1, "PIC1", "販　売　金　額"},          {2, "PIC2", "家事事業消費"},
    {3, "PIC3", "雑　収　入"},              {4, "PIC4", "小       計"},
    {5, "PIC5", "期首", Place::Beside},     {6, "PIC6", "期末", Place::Beside},
    {7, "PIC7", "計", Place::Across},       {31, "PIC31", "小       計"},
    {32, "PIC32", "期首", Place::Beside},   {33, "PIC33", "期末", Place::Beside},
    {34, "PIC34", "育成費用"},              {35, "PIC35", "計", Place::Across},
    {36, "PIC36", "差引金額", Place::Across}, {40, "PIC40", "計"},
    {45, "PIC45", "計"},                    {46, "PIC46", "特別控除前の所得", Place::Across},
    {47, "PIC47", "青色申告特別控除額", Place::Across}, {48, "PIC48", "所 得 金 額", Place::Across},
};

// The labels of the two inventory blocks, before their "期首" and "期末": the farm products'
// beside lines 5 and 6, the other inventories' beside lines 32 and 33.
struct BlockLabel {
  std::string_view control, text;
  int first_line, part, parts;   // part k of `parts` over the block's two lines
};
constexpr BlockLabel kBlockLabels[] = {
    {"LABEL12", "農産物の", 5, 0, 2}, {"LABEL13", "棚 卸 高", 5, 1, 2},
    {"LABEL23", "農 産 物", 32, 0, 3}, {"LABEL52", "以 外 の", 32, 1, 3}, {"LABEL24", "棚 卸 高", 32, 2, 3},
};

// The vertical group captions: a frame beside lines `first`-`last`, one character a label.
struct Group {
  int first, last;
  std::string_view frame, text;
  std::array<std::string_view, 4> labels;
};
constexpr Group kGroups[] = {
    {1, 6, "RECT1", "収入金額", {"LABEL3", "LABEL4", "LABEL5", "LABEL6"}},
    {8, 17, "RECT2", "経費", {"LABEL8", "LABEL11", {}, {}}},
    {18, 34, "RECT5", "経費", {"LABEL21", "LABEL22", {}, {}}},
    {37, 40, "RECT8", "繰戻額等", {"LABEL29", "LABEL31", "LABEL32", "LABEL33"}},
    {41, 45, "RECT9", "繰入額等", {"LABEL34", "LABEL35", "LABEL36", "LABEL37"}},
};

constexpr std::size_t kRows = 8 + 5 + 16 + std::size(kBlockLabels) + std::size(kCaptions) + 48 + 30 + 3;

constexpr std::array<form::Row, kRows> make_form() {
  std::array<form::Row, kRows> f{};
  std::size_t i = 0;
  f[i++] = screen("HRB170O", "青色申告決算書（農業）", {0, 0, 639, 460}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);
  f[i++] = label("LABEL38", {20, 10, 580, 20}, "損    益    計    算    書").align(Align::Center);
  constexpr std::string_view heads[] = {"LABEL1", "LABEL2", "LABEL14", "LABEL15", "LABEL25", "LABEL26"};
  for (int c = 0; c < 3; ++c) {
    const int left = c == 0 ? kLeft : c == 1 ? kMiddle : kRight;
    f[i++] = caption(heads[2 * c], {left, 35, 105, 20}, "科目名 ").back(kGrey);
    f[i++] = caption(heads[2 * c + 1], {left + 105, 35, 80, 20}, "決算額");
  }
  for (const Group& g : kGroups) {
    const int top = top_of(g.first), height = 20 * (g.last - g.first + 1);
    f[i++] = rectangle(g.frame, {column_of(g.first), top, 20, height});
    const int marks = g.labels[2].empty() ? 2 : 4;
    for (int k = 0; k < marks; ++k) {
      // One character of the group text (three bytes of UTF-8 each), spread down the frame.
      const std::string_view ch = g.text.substr(static_cast<std::size_t>(k) * 3, 3);
      f[i++] = mark(g.labels[k], column_of(g.first) + 2, top + 2 + k * (height - 19) / (marks - 1), ch);
    }
  }
  for (const BlockLabel& b : kBlockLabels) {
    const int height = 40 / b.parts;
    f[i++] = label(b.control, {column_of(b.first_line) + 20, top_of(b.first_line) + b.part * height, 45, height}, b.text)
                 .font_size(b.parts == 2 ? 10 : 9);
  }
  for (const Caption& c : kCaptions) {
    const int col = column_of(c.line);
    const form::Rect r = c.place == Place::Across   ? form::Rect{col, top_of(c.line), 105, 20}
                         : c.place == Place::Beside ? form::Rect{col + 65, top_of(c.line), 40, 20}
                                                    : form::Rect{col + 20, top_of(c.line), 85, 20};
    f[i++] = caption(c.control, r, c.text).font_size(11);
  }
  for (int n = 1; n <= R::kBlueLines; ++n) {
    const form::Rect r{column_of(n) + 105, top_of(n), 80, 20};
    if (typed_name(n)) f[i++] = name(n, {column_of(n) + 20, top_of(n), 85, 20}).font_size(11);
    // Lines 36 and 46 look and take typing as the entered ones.
    f[i++] = computed(n) && n != 36 && n != 46 ? total(n, r) : entry(n, r);
  }
  f[i++] = fkey("PF8", form::Key::F8, {470, 335, 130, 28}, "前画面 [F8]");
  f[i++] = fkey("PF9", form::Key::F9, {470, 368, 130, 28}, "次画面 [F9]");
  f[i++] = fkey("PF12", form::Key::F12, {470, 401, 130, 28}, "終了 [F12]");
  return f;
}

constexpr std::array<form::Row, kRows> kForm = make_form();
static_assert(kForm.back().name == "PF12" && kForm[kRows - 4].name == "GGAK48");

void chain(statements::EnterWalk& w) {
  for (int n : {1, 2, 3, 5, 6}) w.field(statements::kLineAmountFields[n]);
  for (int n = 8; n <= 47; ++n) {
    if (typed_name(n)) w.field(statements::kLineNameFields[n]);
    if (!computed(n) || n == 36 || n == 46) w.field(statements::kLineAmountFields[n]);
  }
}
constexpr std::string_view kPassedOver[] = {"GGAK36", "GGAK46"};

std::string too_wide(int line) { return FarmNotice{FarmNotice::Kind::TooWide, FarmTable::BlueProfitAndLoss, line}.message(); }

std::string balance_sheet_too_wide(int line) {
  return FarmNotice{FarmNotice::Kind::TooWide, FarmTable::BalanceSheet, line}.message();
}

constexpr statements::ProfitAndLoss<R, FarmBlueLines> kBlue{
    .lines = R::kBlueLines,
    .names = R::KA_AOIRO_KMK,
    .amounts = R::KA_AOIRO_GAK,
    .typed_name = typed_name,
    .computed = kFarmBlueComputedLines,
    .totals = farm_blue_pl_totals,
    .too_wide = too_wide,
    .chain = chain,
    .passed_over = kPassedOver,
    .stays = 47,
    .next_is_hub = false,
    .balance_sheet = {46, balance_sheet_too_wide},   // liabilities row 22 is line 46
};

}  // namespace

class HRB170O : public statements::ProfitAndLossPage<R, Page, FarmBlueLines> {
 public:
  explicit HRB170O(form::Runtime& rt) : ProfitAndLossPage(rt, form::FormDef(kForm), kBlue) {}
};

HRB170_PAGE(HRB170O);

}  // namespace hrb::hrb170
