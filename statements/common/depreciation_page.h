// The depreciation schedule page of every hub (減価償却の計算): the assets one a row, and below
// them the total row of the totalled columns (the ordinary, additional and total depreciation,
// the amount in expenses and the balance left), summed wide and shown whole.  The totals are
// shown at the opening and again at Enter; the total row takes no typing.  The page computes no
// depreciation: every figure of a row is what was typed or stored.  CHECK1 is unticked at every
// opening.
//
//   constexpr auto kColumns = statements::depreciation_columns<DKA170>({.widths = {68, 65, ...}, .quantity = "Z,ZZ9.9"});
//   constexpr statements::DepreciationLook kLook{"合計", kTotalRowColor, kGreen, true};
//   class HRB170E : public statements::DepreciationPage<Page> { ... };
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::statements {

// The fields the grid's columns hold: a statement layout's schedule (its KA-G-* table, which the
// general, real-estate and farm records name alike), in the order every hub's page shows them.
// What each column looks like on screen is depreciation_columns below.
template <class L>
inline constexpr auto kDepreciationFields = form::column_bindings("TABLE1", {
    L::KA_G_GENKANM, L::KA_G_MENSEKI, statements::year_and_month(L::KA_G_SYUTOKUYY, L::KA_G_SYUTOKUMM),
    L::KA_G_SYUTOKUGAK, L::KA_G_KISOGAK, L::KA_G_HOHO, L::KA_G_TAIYO, L::KA_G_SYORIT, L::KA_G_SYOKIKAN,
    L::KA_G_HUTU, L::KA_G_WARI, L::KA_G_GOKEI, L::KA_G_WARIA, L::KA_G_KEIHI, L::KA_G_ZANDAKA
});

// The columns the total row sums: the ordinary, additional and total depreciation, the amount in
// expenses and the balance left.
inline constexpr int kDepreciationTotalled[] = {10, 11, 12, 14, 15};

// The column of the business or letting share (事業専用割合, 貸付割合) on every hub's page: a
// percentage of three digits and no sign, as its field holds 0-100, so that a share of 100 shows
// and is stored whole.
constexpr form::Column share_column(std::string_view caption, int width) { return form::column(caption, width, "ZZ9"); }

// What a hub's grid shows its own way: the widths in pixels of the columns, in the order of
// kDepreciationFields, the share's and the period's captions, and the quantity's picture (the
// farm's keeps a tenth).  UTF-8.
struct DepreciationPictures {
  std::array<int, 15> widths;
  std::string_view share_caption = "事業専用割合";
  std::string_view period_caption = "償却期間";
  std::string_view quantity = "ZZ,ZZ9";
};

// The grid's columns on screen, their captions, widths and pictures, over kDepreciationFields<L>:
// the names and methods as many bytes as their fields, cost, base and the balance left with ten
// digits and a sign, the three kinds of depreciation and the amount in expenses with eight.
template <class L>
constexpr std::array<form::Column, 15> depreciation_columns(const DepreciationPictures& p) {
  const std::array<int, 15>& w = p.widths;
  constexpr std::string_view kCost = "----,---,--9", kExpense = "--,---,--9";
  return {form::text_column("資産名称", w[0], L::KA_G_GENKANM.len), form::column("数量", w[1], p.quantity),
          form::date_column("取得年月", w[2], "Z9/99", form::Date::ym().era()), form::column("取得金額", w[3], kCost),
          form::column("償却基礎額", w[4], kCost),                  form::text_column("償却方法", w[5], L::KA_G_HOHO.len),
          form::column("耐用年数", w[6], "ZZ9"),                    form::column("償却率", w[7], "9.999"),
          form::column(p.period_caption, w[8], "Z9"),               form::column("普通償却費", w[9], kExpense),
          form::column("割増償却費", w[10], kExpense),              form::column("償却費合計", w[11], kExpense),
          share_column(p.share_caption, w[12]),                     form::column("経費算入額", w[13], kExpense),
          form::column("未償却残高", w[14], kCost)};
}

// The page's grid TABLE1 of `rows` assets over kDepreciationFields<L>, walked row by row through
// all its columns.
template <class L>
ScheduleGrid depreciation_grid(int rows) {
  return {kDepreciationFields<L>, rows,
          GridWalk(rows, {{1, 15}}, {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})};
}

struct DepreciationLook {
  std::string_view total_caption;   // cell (total row, 1), UTF-8
  form::Color total_row;            // the total row's cells
  form::Color totalled_cells;       // the totalled columns' cells of the asset rows
  bool every_enter;                 // true: every Enter totals every column again; false: only
                                    // Enter in a totalled column, that column
};

template <class Base>
class DepreciationPage : public SchedulePage<Base> {
 public:
  using Rec = typename SchedulePage<Base>::Rec;

  DepreciationPage(form::Runtime& rt, form::FormDef def, ScheduleGrid grid, DepreciationLook look,
                   ScheduleTransfer<Rec> transfer)
      : SchedulePage<Base>(rt, std::move(def), std::move(grid), std::move(transfer)), look_(look) {}

 protected:
  int total_row() const { return this->grid_.rows + 1; }

  void scrdisplay() override {
    SchedulePage<Base>::scrdisplay();
    show_totals();
  }

  // Whatever the opening showed: the caption and colours of the total row, the totalled
  // columns highlighted, CHECK1 unticked, (1, 1) noted.
  void opened(Opened o) override {
    form::Control& g = this->table();
    g.set_cell(total_row(), 1, sj(look_.total_caption));
    for (int col = 1; col <= static_cast<int>(this->grid_.cols.size()); ++col)
      g.set_cell_back_color(total_row(), col, look_.total_row);
    for (int r = 1; r <= this->grid_.rows; ++r)
      for (int col : kDepreciationTotalled) g.set_cell_back_color(r, col, look_.totalled_cells);
    this->check(kTransferBox).set_checked(false);
    SchedulePage<Base>::opened(o);
  }

  // Enter: an amount too wide stays; else the totals as the look says, then the walk moves on.
  void table1_return() override {
    if (!this->grid_.accept(*this)) return;
    const int col = this->grid_.walk.noted().col;
    if (look_.every_enter)
      show_totals();
    else if (std::ranges::find(kDepreciationTotalled, col) != std::end(kDepreciationTotalled))
      this->show_column_total(this->table(), total_row(), col);
    this->grid_.walk.enter(this->table());
  }

  void show_totals() {
    for (int col : kDepreciationTotalled) this->show_column_total(this->table(), total_row(), col);
  }

 private:
  DepreciationLook look_;
};

}  // namespace hrb::statements
