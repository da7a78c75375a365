// The balance-sheet page of a statements hub (貸借対照表): 22 asset lines and 22 liability-and-
// capital lines side by side in TABLE1, their four column totals in TABLE2.  Locked, grey and
// passed over by Enter: the opening amounts of asset line 22 and of liability lines 20 and 22,
// the name of liability line 22 ("青色申告控除前") and its closing amount, which is the blue
// return's income before the special deduction and follows it.  The save stores the lines and
// works the four totals out again from them.  Each hub gives its screen row, the income line of
// its record and its notice of a line too wide:
//
//   class HRB160J : public statements::BalanceSheetPage<hrb160::Page, DKA160> {
//    public:
//     explicit HRB160J(form::Runtime& rt)
//         : BalanceSheetPage(rt, kScreen, {DKA160::KA_AOIRO_GAK.at(21), &balance_sheet_too_wide}) {}
//   };
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"
#include "statements/common/balance_sheet.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::statements {

namespace balance_sheet_form {

using namespace form;

inline constexpr int kLines = 22;
inline constexpr int kAmountCols[] = {2, 3, 5, 6};
inline constexpr TableCell kIncomeCell{22, 6};
inline constexpr TableCell kLocked[] = {{22, 2}, {20, 5}, {22, 5}, {22, 4}, kIncomeCell};
inline constexpr TableCell kGrey[] = {{22, 2}, {20, 5}, {22, 5}, kIncomeCell};
inline constexpr std::string_view kAmount = "---,---,---,--9";   // 11 digits, as the records' fields

inline constexpr Column kColumns[] = {
    text_column("科　　　目", 110, 14), column("期　　　首", 100, kAmount), column("期      末", 100, kAmount),
    text_column("科      目", 110, 14), column("期      首", 100, kAmount), column("期      末", 100, kAmount),
};
inline constexpr Column kTotalColumns[] = {
    locked(text_column("", 110, 8)), locked(column("", 100, kAmount)), locked(column("", 100, kAmount)),
    locked(text_column("", 110, 8)), locked(column("", 100, kAmount)), locked(column("", 100, kAmount)),
};

// The controls after the screen row, in form order.
inline constexpr Row kControls[] = {
    label("LABEL38", {20, 10, 560, 20}, "貸    借    対    照    表"),
    fkey("PF9", Key::F9, {155, 470, 130, 30}, "次画面 [F9]"),
    grid("TABLE1", {20, 60, 675, 360}, kLines, kColumns).col0_width(50).row_height(15),
    label("LABEL43", {70, 40, 310, 20}, "　資　　　産　　　の　　　部"),
    label("LABEL44", {380, 40, 310, 20}, "　負　債　・　資　本　の　部"),
    fkey("PF8", Key::F8, {20, 470, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {450, 470, 130, 30}, "終了 [F12]"),
    grid("TABLE2", {20, 420, 675, 22}, 1, kTotalColumns).col0_width(50).caption_height(0).display_only(),
};

// The screen row of a hub's balance sheet: its name and caption at the common place and size.
constexpr Row screen_row(std::string_view name, std::string_view caption) {
  return screen(name, caption, {444, 212, 711, 526}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12);
}

template <class L>
inline constexpr auto kSheet = form::column_bindings("TABLE1", {
    L::KA_TS_KAMOKU, L::KA_TS_KISYU, L::KA_TS_KIMATU, L::KA_TF_KAMOKU, L::KA_TF_KISYU, L::KA_TF_KIMATU
});

inline bool locked_cell(TableCell c) { return std::ranges::find(kLocked, c) != std::end(kLocked); }
inline bool amount_col(int col) { return std::ranges::find(kAmountCols, col) != std::end(kAmountCols); }

}  // namespace balance_sheet_form

// What a hub's balance sheet differs in.
struct BalanceSheetSetting {
  files::Packed income;                    // the blue return's income before the special deduction
  std::string (*too_wide)(int line);      // CP932 notice of a balance-sheet line too wide
  // The controls after the screen row: TABLE1 and TABLE2 of kColumns' shape, the three keys.
  std::span<const form::Row> controls = balance_sheet_form::kControls;
  // TABLE2's EDIT and RETURN move TABLE1 as TABLE1's would (false: TABLE2 has no events).
  bool totals_move_table = true;
};

template <class Base, class L>
class BalanceSheetPage : public SchedulePage<Base> {
 public:
  BalanceSheetPage(form::Runtime& rt, const form::Row& screen, BalanceSheetSetting setting)
      : SchedulePage<Base>(rt, form::FormDef(screen).add(setting.controls),
                           {balance_sheet_form::kSheet<L>, balance_sheet_form::kLines,
                            GridWalk(balance_sheet_form::kLines, {{1, 3}, {4, 6}}, {2, 3, 5, 6},
                                     balance_sheet_form::locked_cell)}),
        setting_(setting) {
    // TABLE2 takes no typing; should it report a key, it moves TABLE1 as TABLE1 would.
    if (!setting.totals_move_table) return;
    this->on("TABLE2-EDIT", [this] { this->grid_.edit(*this); });
    this->on("TABLE2-RETURN", [this] { this->grid_.walk.enter(this->table()); });
  }

 protected:
  form::Control& totals() { return this->grid("TABLE2"); }

  // Whatever the opening showed: the locked cells, the fixed texts, the income in (22, 6), the
  // four totals, the focus and (1, 1).
  void opened(Opened o) override {
    using namespace balance_sheet_form;
    form::Control& g = this->table();
    for (TableCell c : kGrey) g.set_cell_back_color(c.row, c.col, form::colors::grey);
    g.set_cell(22, 4, sj("青色申告控除前"));
    const std::int64_t income = this->record().get_int(setting_.income);
    if (income != 0)
      g.set_cell_value(kIncomeCell.row, kIncomeCell.col, Decimal(static_cast<long long>(income)));
    else
      g.set_cell(kIncomeCell.row, kIncomeCell.col, "");
    totals().set_cell(1, 1, sj("合    計"));
    totals().set_cell(1, 4, sj("合    計"));
    for (int col : kAmountCols) this->show_column_total(totals(), 1, col);
    SchedulePage<Base>::opened(o);
  }

 private:
  // Enter in an amount column shows its total again before the walk moves on.
  void table1_return() override {
    if (!this->grid_.accept(*this)) return;
    const int col = this->grid_.walk.noted().col;
    if (balance_sheet_form::amount_col(col)) this->show_column_total(totals(), 1, col);
    this->grid_.walk.enter(this->table());
  }

  // The lines as shown, then line 22 and the four totals from the lines (the income as the
  // record holds it now).
  void store() override {
    if (!this->grid_.store(*this, this->record().data())) return this->refuse();
    if (int wide = balance_sheet_follows(this->record(), this->record().get_int(setting_.income))) {
      this->message_box(setting_.too_wide(wide));
      this->refuse();
    }
  }

  BalanceSheetSetting setting_;
};

}  // namespace hrb::statements
