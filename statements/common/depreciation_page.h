// The depreciation schedule page of every hub (減価償却の計算): the assets one a row, and below
// them the total row of the totalled columns (the ordinary, additional and total depreciation,
// the amount in expenses and the balance left), summed wide and shown whole.  The totals are
// shown at the opening and again at Enter; the total row takes no typing.  The page computes no
// depreciation: every figure of a row is what was typed or stored.  CHECK1 is unticked at every
// opening.
//
//   constexpr statements::DepreciationLook kLook{kTotalled, "合計", kTotalRowColor, kGreen, true};
//   class HRB170E : public statements::DepreciationPage<Page> { ... };
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/text/text.h"
#include "statements/common/grid_table.h"
#include "statements/common/schedule_page.h"

namespace hrb::statements {

// The grid's columns over a statement layout's schedule (its KA-G-* table, which the general,
// real-estate and farm records name alike), in the order every hub's page shows them.
template <class L>
inline constexpr GridColumn kDepreciationColumns[] = {
    text(L::KA_G_GENKANM),     number(L::KA_G_MENSEKI),  year_month(L::KA_G_SYUTOKUYY, L::KA_G_SYUTOKUMM),
    number(L::KA_G_SYUTOKUGAK), number(L::KA_G_KISOGAK), text(L::KA_G_HOHO),
    number(L::KA_G_TAIYO),     number(L::KA_G_SYORIT),   number(L::KA_G_SYOKIKAN),
    number(L::KA_G_HUTU),      number(L::KA_G_WARI),     number(L::KA_G_GOKEI),
    number(L::KA_G_WARIA),     number(L::KA_G_KEIHI),    number(L::KA_G_ZANDAKA),
};

// The column of the business or letting share (事業専用割合, 貸付割合) on every hub's page: a
// percentage of three digits and no sign, as its field holds 0-100, so that a share of 100 shows
// and is stored whole.
constexpr form::Column share_column(std::string_view caption, int width) { return form::column(caption, width, "ZZ9"); }

struct DepreciationLook {
  std::span<const int> totalled;    // the columns the total row sums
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
      for (int col : look_.totalled) g.set_cell_back_color(r, col, look_.totalled_cells);
    this->check("CHECK1").set_checked(false);
    SchedulePage<Base>::opened(o);
  }

  // Enter: an amount too wide stays; else the totals as the look says, then the walk moves on.
  void table1_return() override {
    if (!this->grid_.accept(*this)) return;
    const int col = this->grid_.walk.noted().col;
    if (look_.every_enter)
      show_totals();
    else if (std::ranges::find(look_.totalled, col) != look_.totalled.end())
      show_column_total(col);
    this->grid_.walk.enter(this->table());
  }

  void show_totals() {
    for (int col : look_.totalled) show_column_total(col);
  }
  void show_column_total(int col) {
    show_total(this->table(), total_row(), col, column_total(this->table(), col, 1, this->grid_.rows));
  }

 private:
  DepreciationLook look_;
};

}  // namespace hrb::statements
