// HRB150M, the balance sheet (貸借対照表): 22 asset lines and 22 liability-and-capital lines side by
// side in TABLE1, their four column totals in TABLE2.  Locked, grey and passed over by Enter:
// the opening amounts of asset line 22 and of liability lines 20 and 22, the name of liability
// line 22 ("青色申告控除前") and its closing amount, which is the blue return's line 46 and
// follows it.  The save stores the lines and works the four totals out again from them.
#include <algorithm>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/balance_sheet.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/page_grid.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using statements::GridColumn;
using statements::TableCell;

constexpr int kLines = 22;
constexpr int kAmountCols[] = {2, 3, 5, 6};
constexpr TableCell kIncomeCell{22, 6};
constexpr TableCell kLocked[] = {{22, 2}, {20, 5}, {22, 5}, {22, 4}, kIncomeCell};
constexpr TableCell kGrey[] = {{22, 2}, {20, 5}, {22, 5}, kIncomeCell};
constexpr std::string_view kAmount = "---,---,---,--9";   // 11 digits, as the record's fields

constexpr Column kColumns[] = {
    text_column("科　　　目", 110, 14), column("期　　　首", 100, kAmount), column("期      末", 100, kAmount),
    text_column("科      目", 110, 14), column("期      首", 100, kAmount), column("期      末", 100, kAmount),
};
constexpr Column kTotalColumns[] = {
    locked(text_column("", 110, 8)), locked(column("", 100, kAmount)), locked(column("", 100, kAmount)),
    locked(text_column("", 110, 8)), locked(column("", 100, kAmount)), locked(column("", 100, kAmount)),
};

constexpr GridColumn kSheet[] = {
    statements::text(DKA::KA_TS_KAMOKU), statements::number(DKA::KA_TS_KISYU), statements::number(DKA::KA_TS_KIMATU),
    statements::text(DKA::KA_TF_KAMOKU), statements::number(DKA::KA_TF_KISYU), statements::number(DKA::KA_TF_KIMATU),
};

constexpr Row kForm[] = {
    screen("HRB150M", "青色申告決算書（一般）", {444, 212, 711, 526}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    label("LABEL38", {20, 10, 560, 20}, "貸    借    対    照    表"),
    fkey("PF9", Key::F9, {155, 470, 130, 30}, "次画面 [F9]"),
    grid("TABLE1", {20, 60, 675, 360}, kLines, kColumns).col0_width(50).row_height(15),
    label("LABEL43", {70, 40, 310, 20}, "　資　　　産　　　の　　　部"),
    label("LABEL44", {380, 40, 310, 20}, "　負　債　・　資　本　の　部"),
    fkey("PF8", Key::F8, {20, 470, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {450, 470, 130, 30}, "終了 [F12]"),
    grid("TABLE2", {20, 420, 675, 22}, 1, kTotalColumns).col0_width(50).caption_height(0).display_only(),
};

bool locked_cell(TableCell c) { return std::ranges::find(kLocked, c) != std::end(kLocked); }
bool amount_col(int col) { return std::ranges::find(kAmountCols, col) != std::end(kAmountCols); }

}  // namespace

class HRB150M : public SchedulePage {
 public:
  explicit HRB150M(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm),
                     {"TABLE1", kSheet, kLines, statements::GridWalk(kLines, {{1, 3}, {4, 6}}, {2, 3, 5, 6}, locked_cell)}) {
    // TABLE2 takes no typing; should it report a key, it moves TABLE1 as TABLE1 would.
    on("TABLE2-EDIT", [this] { grid_.edit(*this); });
    on("TABLE2-RETURN", [this] { grid_.walk.enter(table()); });
  }

 private:
  Control& totals() { return grid("TABLE2"); }

  // Whatever the opening showed: the locked cells, the fixed texts, line 46 in (22, 6), the four
  // totals, the focus and (1, 1).
  void opened(statements::Opened o) override {
    Control& g = table();
    for (TableCell c : kGrey) g.set_cell_back_color(c.row, c.col, colors::grey);
    g.set_cell(22, 4, sj("青色申告控除前"));
    show_income();
    totals().set_cell(1, 1, sj("合    計"));
    totals().set_cell(1, 4, sj("合    計"));
    for (int col : kAmountCols) show_total(col);
    SchedulePage::opened(o);
  }

  void show_income() {
    const std::int64_t income = record().get_int(DKA::KA_AOIRO_GAK.at(46));
    if (income != 0)
      table().set_cell_value(kIncomeCell.row, kIncomeCell.col, Decimal(static_cast<long long>(income)));
    else
      table().set_cell(kIncomeCell.row, kIncomeCell.col, "");
  }

  void show_total(int col) {
    statements::show_total(totals(), 1, col, statements::column_total(table(), col, 1, kLines));
  }

  // Enter in an amount column shows its total again before the walk moves on.
  void table1_return() override {
    if (!grid_.accept(*this)) return;
    if (amount_col(grid_.walk.noted().col)) show_total(grid_.walk.noted().col);
    grid_.walk.enter(table());
  }

  // The lines as shown, then line 22 and the four totals from the lines (the income as the
  // record holds line 46 now).
  void store() override {
    if (!grid_.store(*this, record().data())) return refuse();
    if (int wide = balance_sheet_follows(record(), record().get_int(DKA::KA_AOIRO_GAK.at(46)))) {
      message_box(too_wide_message(StatementTable::BalanceSheet, wide));
      refuse();
    }
  }
};

HRB150_PAGE(HRB150M);

}  // namespace hrb::hrb150
