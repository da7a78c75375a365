// HRB160B and HRB160M, the profit and loss of the blue real-estate return (hub screen 2) and of
// the income-and-expense statement (screen 13): the 23 lines of record "1" on the
// profit-and-loss program (statements/common/profit_loss_page.h), with the settings of each
// statement (its lines, the lines with a typed name, its computed lines and
// their rule, where Enter ends).  Entering a field recomputes the totals on the screen; Enter
// in an amount its field cannot hold is refused.  The save stores the typed names, the entered
// amounts and the computed lines worked out again from them, so the stored totals always agree
// with the lines; the blue page's income before the special deduction is followed by the
// balance sheet.  A total too wide for its field is refused at the save with its line named,
// nothing stored.  Both pages save on any close, the window frame's too.
#include <algorithm>
#include <span>
#include <string>

#include "statements/HRB160/aggregation.h"
#include "statements/HRB160/page.h"
#include "statements/HRB160/totals.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr std::string_view kAmount = "----,---,---";
constexpr std::string_view kWideAmount = "--,---,---,---";

// Printed by tools/pl_forms.py from the line tables of both statements.
constexpr Row kBlueForm[] = {
    screen("HRB160B", "青色申告決算書（不動産）", {0, 0, 639, 460}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL38", {30, 10, 560, 20}, "損    益    計    算    書"),
    label("LABEL1", {35, 45, 150, 20}, "科目名").align(Align::Center),
    label("LABEL2", {185, 45, 120, 20}, "決算額").align(Align::Center),
    label("LABEL14", {315, 45, 150, 20}, "科目名").align(Align::Center),
    label("LABEL15", {465, 45, 120, 20}, "決算額").align(Align::Center),
    label("PIC2", {55, 70, 130, 20}, "賃　 貸 　料").align(Align::Center),
    field("GGAK1", {185, 70, 120, 20}, kAmount),
    label("PIC3", {55, 95, 130, 20}, "礼金・権利金・更新料").align(Align::Center),
    field("GGAK2", {185, 95, 120, 20}, kAmount),
    field("GKNM3", {55, 120, 130, 20}, "X(14)"),
    field("GGAK3", {185, 120, 120, 20}, kAmount),
    label("LABEL7", {55, 145, 130, 20}, "計").align(Align::Center),
    field("GGAK4", {185, 145, 120, 20}, kWideAmount).display_only(),
    field("GKNM5", {55, 170, 130, 20}, "X(14)"),
    field("GGAK5", {185, 170, 120, 20}, kAmount),
    field("GKNM6", {55, 195, 130, 20}, "X(14)"),
    field("GGAK6", {185, 195, 120, 20}, kAmount),
    field("GKNM7", {55, 220, 130, 20}, "X(14)"),
    field("GGAK7", {185, 220, 120, 20}, kAmount),
    field("GKNM8", {55, 245, 130, 20}, "X(14)"),
    field("GGAK8", {185, 245, 120, 20}, kAmount),
    field("GKNM9", {55, 270, 130, 20}, "X(14)"),
    field("GGAK9", {185, 270, 120, 20}, kAmount),
    field("GKNM10", {55, 295, 130, 20}, "X(14)"),
    field("GGAK10", {185, 295, 120, 20}, kAmount),
    field("GKNM11", {55, 320, 130, 20}, "X(14)"),
    field("GGAK11", {185, 320, 120, 20}, kAmount),
    field("GKNM12", {55, 345, 130, 20}, "X(14)"),
    field("GGAK12", {185, 345, 120, 20}, kAmount),
    field("GKNM13", {55, 370, 130, 20}, "X(14)"),
    field("GGAK13", {185, 370, 120, 20}, kAmount),
    field("GKNM14", {335, 70, 130, 20}, "X(14)"),
    field("GGAK14", {465, 70, 120, 20}, kAmount),
    field("GKNM15", {335, 95, 130, 20}, "X(14)"),
    field("GGAK15", {465, 95, 120, 20}, kAmount),
    field("GKNM16", {335, 120, 130, 20}, "X(14)"),
    field("GGAK16", {465, 120, 120, 20}, kAmount),
    label("PIC72", {335, 145, 130, 20}, "その他の経費").align(Align::Center),
    field("GGAK17", {465, 145, 120, 20}, kAmount),
    label("PIC71", {335, 170, 130, 20}, "計").align(Align::Center),
    field("GGAK18", {465, 170, 120, 20}, kAmount).display_only(),
    label("PIC101", {315, 195, 150, 20}, "差　引　金　額").align(Align::Center),
    field("GGAK19", {465, 195, 120, 20}, kAmount).display_only(),
    label("PIC113", {315, 220, 150, 20}, "専 従 者 給 与").align(Align::Center),
    field("GGAK20", {465, 220, 120, 20}, kAmount),
    label("PIC99", {315, 245, 150, 20}, "特別控除前の所得").align(Align::Center),
    field("GGAK21", {465, 245, 120, 20}, kAmount).display_only(),
    label("PIC100", {315, 270, 150, 20}, "青色申告特別控除額").align(Align::Center),
    field("GGAK22", {465, 270, 120, 20}, kAmount),
    label("PIC110", {315, 295, 150, 20}, "所 得 金 額").align(Align::Center),
    field("GGAK23", {465, 295, 120, 20}, kAmount).display_only(),
    rectangle("RECT100", {35, 70, 20, 95}),
    label("LABEL101", {35, 71, 20, 20}, "収").align(Align::Center),
    label("LABEL102", {35, 95, 20, 20}, "入").align(Align::Center),
    label("LABEL103", {35, 119, 20, 20}, "金").align(Align::Center),
    label("LABEL104", {35, 143, 20, 20}, "額").align(Align::Center),
    rectangle("RECT110", {35, 170, 20, 220}),
    label("LABEL111", {35, 187, 20, 20}, "必").align(Align::Center),
    label("LABEL112", {35, 242, 20, 20}, "要").align(Align::Center),
    label("LABEL113", {35, 297, 20, 20}, "経").align(Align::Center),
    label("LABEL114", {35, 352, 20, 20}, "費").align(Align::Center),
    rectangle("RECT120", {315, 70, 20, 120}),
    label("LABEL121", {315, 75, 20, 20}, "必").align(Align::Center),
    label("LABEL122", {315, 105, 20, 20}, "要").align(Align::Center),
    label("LABEL123", {315, 135, 20, 20}, "経").align(Align::Center),
    label("LABEL124", {315, 165, 20, 20}, "費").align(Align::Center),
    fkey("PF8", Key::F8, {205, 400, 130, 30}, "前画面 [PF8]"),
    fkey("PF9", Key::F9, {350, 400, 130, 30}, "次画面 [PF9]"),
    fkey("PF12", Key::F12, {495, 400, 130, 30}, "終了 [F12]"),
};

constexpr Row kIncomeForm[] = {
    screen("HRB160M", "収支内訳書（不動産）", {0, 0, 639, 453}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL38", {30, 10, 560, 20}, "損    益    計    算    書"),
    label("LABEL1", {25, 45, 160, 20}, "科目名").align(Align::Center),
    label("LABEL2", {185, 45, 120, 20}, "決算額").align(Align::Center),
    label("LABEL14", {315, 45, 160, 20}, "科目名").align(Align::Center),
    label("LABEL15", {475, 45, 120, 20}, "決算額").align(Align::Center),
    label("PIC2", {45, 70, 140, 20}, "賃　 貸 　料").align(Align::Center),
    field("GGAK1", {185, 70, 120, 20}, kAmount),
    label("PIC3", {65, 95, 120, 20}, "礼金・権利金・更新料").align(Align::Center),
    field("GGAK2", {185, 95, 120, 20}, kAmount),
    label("PIC4", {65, 120, 120, 20}, "名 義 書 換 料 等").align(Align::Center),
    field("GGAK3", {185, 120, 120, 20}, kAmount),
    field("GKNM4", {65, 145, 120, 20}, "X(14)"),
    field("GGAK4", {185, 145, 120, 20}, kAmount),
    label("LABEL49", {65, 170, 120, 20}, "小　計").align(Align::Center),
    field("GGAK5", {185, 170, 120, 20}, kAmount).display_only(),
    label("LABEL7", {45, 195, 140, 20}, "計").align(Align::Center),
    field("GGAK6", {185, 195, 120, 20}, kAmount).display_only(),
    field("GKNM7", {45, 220, 140, 20}, "X(14)"),
    field("GGAK7", {185, 220, 120, 20}, kAmount),
    field("GKNM8", {45, 245, 140, 20}, "X(14)"),
    field("GGAK8", {185, 245, 120, 20}, kAmount),
    field("GKNM9", {45, 270, 140, 20}, "X(14)"),
    field("GGAK9", {185, 270, 120, 20}, kAmount),
    field("GKNM10", {45, 295, 140, 20}, "X(14)"),
    field("GGAK10", {185, 295, 120, 20}, kAmount),
    field("GKNM11", {45, 320, 140, 20}, "X(14)"),
    field("GGAK11", {185, 320, 120, 20}, kAmount),
    field("GKNM12", {355, 70, 120, 20}, "X(14)"),
    field("GGAK12", {475, 70, 120, 20}, kAmount),
    field("GKNM13", {355, 95, 120, 20}, "X(14)"),
    field("GGAK13", {475, 95, 120, 20}, kAmount),
    field("GKNM14", {355, 120, 120, 20}, "X(14)"),
    field("GGAK14", {475, 120, 120, 20}, kAmount),
    field("GKNM15", {355, 145, 120, 20}, "X(14)"),
    field("GGAK15", {475, 145, 120, 20}, kAmount),
    field("GKNM16", {355, 170, 120, 20}, "X(14)"),
    field("GGAK16", {475, 170, 120, 20}, kAmount),
    field("GKNM17", {355, 195, 120, 20}, "X(14)"),
    field("GGAK17", {475, 195, 120, 20}, kAmount),
    label("LABEL60", {355, 220, 120, 20}, "小　計").align(Align::Center),
    field("GGAK18", {475, 220, 120, 20}, kAmount).display_only(),
    label("PIC71", {335, 245, 140, 20}, "経　費　計").align(Align::Center),
    field("GGAK19", {475, 245, 120, 20}, kAmount).display_only(),
    label("PIC99", {315, 270, 160, 20}, "専従者控除前の所得金額").align(Align::Center),
    field("GGAK20", {476, 270, 120, 20}, kAmount).display_only(),
    label("PIC100", {315, 295, 160, 20}, "専　従　者　控　除").align(Align::Center),
    field("GGAK21", {476, 295, 120, 20}, kAmount),
    label("PIC118", {315, 320, 160, 20}, "土地取得に要した負債利子額").align(Align::Center),
    field("GGAK22", {475, 320, 120, 20}, kAmount),
    label("PIC110", {315, 345, 160, 20}, "所 得 金 額").align(Align::Center),
    field("GGAK23", {475, 345, 120, 20}, kAmount).display_only(),
    rectangle("RECT100", {25, 70, 20, 145}),
    label("LABEL101", {25, 78, 20, 20}, "収").align(Align::Center),
    label("LABEL102", {25, 114, 20, 20}, "入").align(Align::Center),
    label("LABEL103", {25, 150, 20, 20}, "金").align(Align::Center),
    label("LABEL104", {25, 186, 20, 20}, "額").align(Align::Center),
    rectangle("RECT110", {45, 95, 20, 95}),
    label("LABEL111", {45, 95, 20, 15}, "そ").align(Align::Center),
    label("LABEL112", {45, 111, 20, 15}, "の").align(Align::Center),
    label("LABEL113", {45, 127, 20, 15}, "他").align(Align::Center),
    label("LABEL114", {45, 142, 20, 15}, "の").align(Align::Center),
    label("LABEL115", {45, 158, 20, 15}, "収").align(Align::Center),
    label("LABEL116", {45, 174, 20, 15}, "入").align(Align::Center),
    rectangle("RECT120", {25, 220, 20, 120}),
    label("LABEL121", {25, 240, 20, 20}, "経").align(Align::Center),
    label("LABEL122", {25, 300, 20, 20}, "費").align(Align::Center),
    rectangle("RECT130", {315, 70, 20, 195}),
    label("LABEL131", {315, 108, 20, 20}, "経").align(Align::Center),
    label("LABEL132", {315, 206, 20, 20}, "費").align(Align::Center),
    rectangle("RECT140", {335, 70, 20, 170}),
    label("LABEL141", {335, 74, 20, 20}, "そ").align(Align::Center),
    label("LABEL142", {335, 102, 20, 20}, "の").align(Align::Center),
    label("LABEL143", {335, 130, 20, 20}, "他").align(Align::Center),
    label("LABEL144", {335, 159, 20, 20}, "の").align(Align::Center),
    label("LABEL145", {335, 187, 20, 20}, "経").align(Align::Center),
    label("LABEL146", {335, 215, 20, 20}, "費").align(Align::Center),
    fkey("PF8", Key::F8, {205, 390, 130, 30}, "前画面 [PF8]"),
    fkey("PF9", Key::F9, {350, 390, 130, 30}, "次画面 [PF9]"),
    fkey("PF12", Key::F12, {495, 390, 130, 30}, "終了 [F12]"),
};

constexpr int kBlueNamed[] = {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kIncomeNamed[] = {4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The list is a template argument, not a parameter, so each instance is a plain function of the
// line number and can be stored as the typed_name setting. That needs an array with static
// storage, as the lists at namespace scope have. The walk below uses it for the computed lines as
// well.
template <const auto& Lines>
constexpr bool listed(int n) {
  // The search runs over the whole array, whose length comes from its type, so a list may grow
  // without a count to keep in step, and its order does not matter. In kBlueNamed, 5 is found at
  // the second element and gives true; 4 is not there, the search reaches the end and the answer
  // is false.
  return std::ranges::find(Lines, n) != std::ranges::end(Lines);
}

// Enter goes line by line, each named line from its name to its amount, past the computed lines.
template <const auto& Named, const auto& Computed>
void chain(statements::EnterWalk& w) {
  for (int n = 1; n <= R::kLines; ++n) {
    // Tested before the name, so a computed line gives the walk neither field. Its amount is
    // display-only, and a stop there would leave the user in a field that takes no typing.
    if (listed<Computed>(n)) continue;
    if (listed<Named>(n)) w.field(statements::kLineNameFields[n]);
    w.field(statements::kLineAmountFields[n]);
  }
}

// The table is fixed at compile time, which leaves a function of the line alone, the form the
// too_wide setting takes. Each statement's settings name their own instance.
template <Table T>
std::string too_wide(int line) {
  // The line number alone would not tell which line is meant: 20 is the family employee's pay on
  // the blue return and the income before that deduction on the income-and-expense statement. T
  // says which table the number belongs to.
  return too_wide_message(T, line);
}

// Used for the blue page's balance_sheet setting, next to kIncomeBeforeDeductionLine. The number
// here counts lines of the balance sheet, not of the profit and loss, so the message has to be
// looked up in that table. The income-and-expense settings leave balance_sheet empty and never
// name this function.
std::string balance_sheet_too_wide(int line) { return too_wide_message(Table::BalanceSheet, line); }

// Both pages leave the totals blank until the first recompute, recompute as the user types and
// save on any close.
constexpr statements::ProfitAndLoss<R, Lines> kBlue{
    .lines = R::kLines,
    .names = R::KA_AOIRO_KNM,
    .amounts = R::KA_AOIRO_GAK,
    .typed_name = listed<kBlueNamed>,
    .computed = kBlueComputedLines,
    .totals = blue_pl_totals,
    .too_wide = too_wide<Table::Blue>,
    .chain = chain<kBlueNamed, kBlueComputedLines>,
    .passed_over = {},
    .stays = 22,   // the special deduction, the last field: Enter recomputes and stays
    .next_is_hub = false,
    .balance_sheet = {kIncomeBeforeDeductionLine, balance_sheet_too_wide},
    .shows_computed = false,
    .recompute_on_edit = true,
    .save_on_close = true,
};

// Enter in the last field goes round to the first.
constexpr statements::ProfitAndLoss<R, Lines> kIncome{
    .lines = R::kLines,
    .names = R::KA_SIWAKE_KNM,
    .amounts = R::KA_SIWAKE_GAK,
    .typed_name = listed<kIncomeNamed>,
    .computed = kIncomeComputedLines,
    .totals = ie_pl_totals,
    .too_wide = too_wide<Table::Income>,
    .chain = chain<kIncomeNamed, kIncomeComputedLines>,
    .passed_over = {},
    .stays = 0,
    .next_is_hub = false,
    .balance_sheet = {},
    .shows_computed = false,
    .recompute_on_edit = true,
    .save_on_close = true,
};

}  // namespace

// The page has no logic of its own: what it does comes from the shared base, steered by the form
// and the settings passed to it. A change for this statement alone therefore belongs in kBlueForm,
// kBlueNamed or kBlue; a change in the base reaches HRB160M as well.
class HRB160B : public statements::ProfitAndLossPage<R, Page, Lines> {
 public:
  // Form and settings must be of the same statement, and the compiler does not check it, since
  // kBlue and kIncome have one type. With kIncomeForm here, the walk would look for GKNM3, which
  // that form does not have.
  explicit HRB160B(Runtime& rt) : ProfitAndLossPage(rt, FormDef(kBlueForm), kBlue) {}
};

// Differs from the blue page in data only: its own form, name list, computed lines and totals
// rule, and no balance sheet to follow.
class HRB160M : public statements::ProfitAndLossPage<R, Page, Lines> {
 public:
  // The stays setting in kIncome is 0, which matches no line because lines start at 1. So Enter in
  // GGAK22 goes on to GGAK1, while the same field on the blue page keeps the cursor.
  explicit HRB160M(Runtime& rt) : ProfitAndLossPage(rt, FormDef(kIncomeForm), kIncome) {}
};

// Nothing else in the code here refers to the two page classes by name, so a new page class needs
// its own line in this place.
HRB160_PAGE(HRB160B);
HRB160_PAGE(HRB160M);

}  // namespace hrb::hrb160
