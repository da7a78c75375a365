// HRB150B, the blue return's profit and loss (損益計算書): the 48 lines and the manufacturing cost
// of record "1" on the profit-and-loss program (statements/common/profit_loss_page.h).  The
// names of the free lines and the amounts are typed; Enter in an amount recomputes the nine
// computed lines on the screen (the manufacturing cost in line 4).  The opening shows the totals
// as stored.  The keys store the 48 names (the fixed lines' captions too) and amounts, the
// totals worked out again from the amounts, so that an amount changed without Enter is in them;
// the manufacturing cost goes back as shown, and the balance sheet's row 22 and totals follow
// line 46.
#include <string>

#include "runtime/form/control.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/totals.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

// Supplies the shared profit-and-loss program with what is particular to this statement: a form,
// an Enter order and a table of settings. Enter runs along the order set up by chain, and the
// amounts go through blue_pl_totals, which takes the manufacturing cost besides the numbered
// lines. The page class passes form and settings to its base and adds handlers for two
// display-only fields that the order leaves out. Field names, line numbers and settings must
// therefore agree with one another. The picture below has eleven dashes, one of them for the sign,
// so an amount shows up to ten digits, as 9,999,999,999.
constexpr std::string_view kAmount = "--,---,---,---";
constexpr Row kProfitAndLoss[] = {
    screen("HRB150B", "青色申告決算書（一般）", {0, 0, 639, 460}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL38", {20, 10, 580, 20}, "損    益    計    算    書"),
    label("LABEL1", {20, 35, 105, 20}, "科目名 ").back(colors::grey).align(Align::Center),
    label("LABEL2", {125, 35, 80, 20}, "決算額").align(Align::Center),
    label("LABEL14", {220, 35, 105, 20}, "科目名 ").back(colors::grey).align(Align::Center),
    label("LABEL15", {325, 35, 80, 20}, "決算額").align(Align::Center),
    label("LABEL25", {415, 35, 105, 20}, "科目名 ").back(colors::grey).align(Align::Center),
    label("LABEL26", {520, 35, 80, 20}, "決算額").align(Align::Center),
    rectangle("RECT1", {20, 74, 20, 120}),
    label("LABEL3", {20, 79, 20, 20}, "売").align(Align::Center),
    label("LABEL4", {20, 109, 20, 20}, "上").align(Align::Center),
    label("LABEL5", {20, 139, 20, 20}, "原").align(Align::Center),
    label("LABEL6", {20, 169, 20, 20}, "価").align(Align::Center),
    rectangle("RECT2", {20, 215, 20, 200}),
    label("LABEL8", {20, 255, 20, 20}, "経").align(Align::Center),
    label("LABEL11", {20, 355, 20, 20}, "費").align(Align::Center),
    rectangle("RECT5", {220, 55, 20, 340}),
    label("LABEL21", {220, 130, 20, 20}, "経").align(Align::Center),
    label("LABEL22", {220, 300, 20, 20}, "費").align(Align::Center),
    rectangle("RECT8", {415, 55, 20, 100}),
    label("LABEL29", {415, 57, 20, 20}, "繰").align(Align::Center),
    label("LABEL31", {415, 82, 20, 20}, "戻").align(Align::Center),
    label("LABEL32", {415, 107, 20, 20}, "額").align(Align::Center),
    label("LABEL33", {415, 132, 20, 20}, "等").align(Align::Center),
    rectangle("RECT9", {415, 155, 20, 120}),
    label("LABEL34", {415, 160, 20, 20}, "繰").align(Align::Center),
    label("LABEL35", {415, 190, 20, 20}, "入").align(Align::Center),
    label("LABEL36", {415, 220, 20, 20}, "額").align(Align::Center),
    label("LABEL37", {415, 250, 20, 20}, "等").align(Align::Center),
    field("GKNM1", {20, 55, 105, 20}, "X(14)").text("売　上　金　額").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK1", {125, 55, 80, 20}, kAmount),
    field("GKNM2", {40, 75, 85, 20}, "X(14)").text("期首商品棚卸高").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK2", {125, 75, 80, 20}, kAmount),
    field("GKNM3", {40, 95, 85, 20}, "X(14)").text("仕　入　金　額").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK3", {125, 95, 80, 20}, kAmount),
    field("PIC21", {40, 115, 85, 20}, "X(14)").text("製　造　原　価").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GSEIZO", {125, 115, 80, 20}, kAmount).display_only(),
    field("GKNM4", {40, 135, 85, 20}, "X(11)").text("小       計").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK4", {125, 135, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM5", {40, 155, 85, 20}, "X(14)").text("期末商品棚卸高").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK5", {125, 155, 80, 20}, kAmount),
    field("GKNM6", {40, 175, 85, 20}, "X(14)").text("差　引　原　価").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK6", {125, 175, 80, 20}, kAmount).display_only().tab_stop(true),
    label("GKNM7", {20, 195, 105, 20}, "差　引　金　額").align(Align::Center).font_size(11),
    field("GGAK7", {125, 195, 80, 20}, kAmount).display_only(),
    field("GKNM8", {40, 215, 85, 20}, "X(14)").font_size(11),
    field("GGAK8", {125, 215, 80, 20}, kAmount),
    field("GKNM9", {40, 235, 85, 20}, "X(14)").font_size(11),
    field("GGAK9", {125, 235, 80, 20}, kAmount),
    field("GKNM10", {40, 255, 85, 20}, "X(14)").font_size(11),
    field("GGAK10", {125, 255, 80, 20}, kAmount),
    field("GKNM11", {40, 275, 85, 20}, "X(14)").font_size(11),
    field("GGAK11", {125, 275, 80, 20}, kAmount),
    field("GKNM12", {40, 295, 85, 20}, "X(14)").font_size(11),
    field("GGAK12", {125, 295, 80, 20}, kAmount),
    field("GKNM13", {40, 315, 85, 20}, "X(14)").font_size(11),
    field("GGAK13", {125, 315, 80, 20}, kAmount),
    field("GKNM14", {40, 335, 85, 20}, "X(14)").font_size(11),
    field("GGAK14", {125, 335, 80, 20}, kAmount),
    field("GKNM15", {40, 355, 85, 20}, "X(14)").font_size(11),
    field("GGAK15", {125, 355, 80, 20}, kAmount),
    field("GKNM16", {40, 375, 85, 20}, "X(14)").font_size(11),
    field("GGAK16", {125, 375, 80, 20}, kAmount),
    field("GKNM17", {40, 395, 85, 20}, "X(14)").font_size(11),
    field("GGAK17", {125, 395, 80, 20}, kAmount),
    field("GKNM18", {240, 55, 85, 20}, "X(14)").font_size(11),
    field("GGAK18", {325, 55, 80, 20}, kAmount),
    field("GKNM19", {240, 75, 85, 20}, "X(14)").font_size(11),
    field("GGAK19", {325, 75, 80, 20}, kAmount),
    field("GKNM20", {240, 95, 85, 20}, "X(14)").font_size(11),
    field("GGAK20", {325, 95, 80, 20}, kAmount),
    field("GKNM21", {240, 115, 85, 20}, "X(14)").font_size(11),
    field("GGAK21", {325, 115, 80, 20}, kAmount),
    field("GKNM22", {240, 135, 85, 20}, "X(14)").font_size(11),
    field("GGAK22", {325, 135, 80, 20}, kAmount),
    field("GKNM23", {240, 155, 85, 20}, "X(14)").font_size(11),
    field("GGAK23", {325, 155, 80, 20}, kAmount),
    field("GKNM24", {240, 175, 85, 20}, "X(14)").font_size(11),
    field("GGAK24", {325, 175, 80, 20}, kAmount),
    field("GKNM25", {240, 195, 85, 20}, "X(14)").font_size(11),
    field("GGAK25", {325, 195, 80, 20}, kAmount),
    field("GKNM26", {240, 215, 85, 20}, "X(14)").font_size(11),
    field("GGAK26", {325, 215, 80, 20}, kAmount),
    field("GKNM27", {240, 235, 85, 20}, "X(14)").font_size(11),
    field("GGAK27", {325, 235, 80, 20}, kAmount),
    field("GKNM28", {240, 255, 85, 20}, "X(14)").font_size(11),
    field("GGAK28", {325, 255, 80, 20}, kAmount),
    field("GKNM29", {240, 275, 85, 20}, "X(14)").font_size(11),
    field("GGAK29", {325, 275, 80, 20}, kAmount),
    field("GKNM30", {240, 295, 85, 20}, "X(14)").font_size(11),
    field("GGAK30", {325, 295, 80, 20}, kAmount),
    field("GKNM31", {240, 315, 85, 20}, "X(14)").font_size(11),
    field("GGAK31", {325, 315, 80, 20}, kAmount),
    field("GKNM32", {240, 335, 85, 20}, "X(14)").font_size(11),
    field("GGAK32", {325, 335, 80, 20}, kAmount),
    field("GKNM33", {240, 355, 85, 20}, "XX").text("計").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK33", {325, 355, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM34", {240, 375, 85, 20}, "X(14)").text("差　引　金　額").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK34", {325, 375, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM35", {435, 55, 85, 20}, "X(14)").font_size(11),
    field("GGAK35", {520, 55, 80, 20}, kAmount),
    field("GKNM36", {435, 75, 85, 20}, "X(14)").font_size(11),
    field("GGAK36", {520, 75, 80, 20}, kAmount),
    field("GKNM37", {435, 95, 85, 20}, "X(14)").font_size(11),
    field("GGAK37", {520, 95, 80, 20}, kAmount),
    field("GKNM38", {435, 115, 85, 20}, "X(14)").font_size(11),
    field("GGAK38", {520, 115, 80, 20}, kAmount),
    field("GKNM39", {435, 135, 85, 20}, "XX").text("計").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK39", {520, 135, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM40", {435, 155, 85, 20}, "X(14)").font_size(11),
    field("GGAK40", {520, 155, 80, 20}, kAmount),
    field("GKNM41", {435, 175, 85, 20}, "X(14)").font_size(11),
    field("GGAK41", {520, 175, 80, 20}, kAmount),
    field("GKNM42", {435, 195, 85, 20}, "X(14)").font_size(11),
    field("GGAK42", {520, 195, 80, 20}, kAmount),
    field("GKNM43", {435, 215, 85, 20}, "X(14)").font_size(11),
    field("GGAK43", {520, 215, 80, 20}, kAmount),
    field("GKNM44", {435, 235, 85, 20}, "X(14)").font_size(11),
    field("GGAK44", {520, 235, 80, 20}, kAmount),
    field("GKNM45", {435, 255, 85, 20}, "XX").text("計").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK45", {520, 255, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM46", {415, 275, 105, 20}, "X(16)").text("特別控除前の所得").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK46", {520, 275, 80, 20}, kAmount).display_only().tab_stop(true),
    field("GKNM47", {415, 295, 105, 20}, "X(18)").text("青色申告特別控除額").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK47", {520, 295, 80, 20}, kAmount),
    field("GKNM48", {415, 315, 105, 20}, "X(11)").text("所 得 金 額").display_only().tab_stop(true).align(Align::Center).font_size(11),
    field("GGAK48", {520, 315, 80, 20}, kAmount).display_only().tab_stop(true),
    fkey("PF9", Key::F9, {340, 400, 115, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {218, 400, 115, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {490, 400, 115, 30}, "終了[PF12]"),
};


// Lines whose names the user types; the others keep their captions.
constexpr bool entered_name(int n) { return (n >= 8 && n <= 32) || (n >= 35 && n <= 38) || (n >= 40 && n <= 44); }

using statements::kLineAmountFields;
using statements::kLineNameFields;

// Sales, the stock and purchases, then each free line from its name to its amount, and the
// special deduction last.
void chain(statements::EnterWalk& w) {
  w.field("GGAK1").field("GGAK2").field("GGAK3").field("GGAK5");
  for (int n = 8; n <= 44; ++n)
    if (entered_name(n)) w.field(kLineNameFields[n]).field(kLineAmountFields[n]);
  w.field("GGAK47");
}

// The number is a line of this statement, 1-48.
std::string too_wide(int line) { return too_wide_message(StatementTable::BlueProfitAndLoss, line); }

std::string balance_sheet_too_wide(int line) { return too_wide_message(StatementTable::BalanceSheet, line); }

// Ties together the display-only field, the record field behind it and the totals function that
// takes the cost along with the lines. The cost is not one of the 48 lines, so a totals function
// given the lines alone would miss it. kBlue keeps the address of this object, which must
// therefore have static storage, as it has at namespace scope.
constexpr statements::LinesCost<BlueLines> kManufacturingCost{"GSEIZO", DKA::KA_AOIRO_SEIZO, blue_pl_totals};

constexpr statements::ProfitAndLoss<DKA, BlueLines> kBlue{
    .lines = DKA::kBlueLines,
    .names = DKA::KA_AOIRO_KMK,
    .amounts = DKA::KA_AOIRO_GAK,
    .typed_name = entered_name,
    .computed = kBlueComputedLines,
    .totals = nullptr,
    .too_wide = too_wide,
    .chain = chain,
    .passed_over = {},
    .stays = 47,   // the special deduction: Enter recomputes and keeps the focus
    .next_is_hub = false,
    .balance_sheet = {46, balance_sheet_too_wide},   // liabilities row 22: the income before the deduction
    .shows_computed = true,
    .recompute_on_edit = false,
    .save_on_close = false,
    .cost = &kManufacturingCost,
    .stores_captions = true,
};

}  // namespace

// Storing, displaying and recomputing all come from the base; nothing is overridden here. A
// difference in behaviour belongs in kBlue where a setting exists for it, and only focus moves
// outside the chain are handled in the class.
class HRB150B : public statements::ProfitAndLossPage<DKA, Page, BlueLines> {
 public:
  // The base is constructed first, so the form's fields exist before the handlers below are
  // attached to them by name. A renamed field in the form must be renamed in these strings too, as
  // the compiler cannot check them.
  explicit HRB150B(Runtime& rt) : ProfitAndLossPage(rt, FormDef(kProfitAndLoss), kBlue) {
    // The shown-only manufacturing cost and line 46, should they get the focus: Enter in the
    // cost recomputes and goes to the closing stock, in line 46 to the special deduction.
    on("GSEIZO-RETURN", [this] {
      keisan();
      field("GGAK5").set_focus();
    });
    on("GGAK46-RETURN", [this] { field("GGAK47").set_focus(); });
  }
};

// Stands after the class because it names the type, once for each page class; like the other
// pages, this one is constructed from the Runtime alone.
HRB150_PAGE(HRB150B);

}  // namespace hrb::hrb150
