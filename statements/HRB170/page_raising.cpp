// The raising costs of fruit trees and cattle (育成費用の計算), one program with two settings:
// HRB170S on the income-and-expense statement (three rows) and HRB170F on the blue return (two
// rows).  Both show the one table of record "1" (three rows of 50 bytes) and its five lines of
// calculation method; each page shows and stores only its own rows, so the income page's third
// row passes through the blue page untouched.
//
// TABLE1 holds the rows and, below them, the totals row (coloured as the swatch COLOR, "合計",
// never reached by Enter, never stored).  The subtotal (col 6 = 4 + 5), the amount to add (8 = 6
// - 7) and the amount carried to the next year (10 = 3 + 8 - 9) and the totals are worked out at
// the opening, at every edit and every Enter in TABLE1 and again before the save, so that what
// is stored always agrees with its rows; a result of zero shows as an empty cell.  Enter walks
// the typed columns row by row and from the last row's value at maturity sends the focus to the
// method lines (TABLE2), where Enter moves down a line on HRB170S and does nothing on HRB170F; F5
// switches between the two grids.  Each cell takes exactly its field's
// digits (an amount too wide is refused at Enter and the cell goes back to what it held; the date
// is a date, a point, a comma or a sign in it refused as no date; one left without Enter counts in
// no figure); a computed cell its field cannot hold stops the save with its row and column named.
// With "損益計算書に転記" ticked, the sum of the stored subtotals replaces line 34 (育成費用) of the
// page's statement and that statement's totals follow.
#include <cstdint>
#include <string>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/transfer.h"
#include "statements/HRB170/page.h"
#include "statements/common/amount_fields.h"
#include "statements/common/grid_table.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using statements::TableCell;
using R = DKA170;

constexpr int kCols = 10;
constexpr int kMethodLines = 5;
constexpr int kDateCol = 2;
constexpr int kSubtotalCol = 6, kAddCol = 8, kNextYearCol = 10;
constexpr Color kTotalsColor = Color::rgb(255, 255, 192);

// The settings that make the program one page or the other.
struct RaisingSetting {
  std::string_view sheet;
  std::string_view caption;
  std::string_view heading;
  int rows;                  // data rows; the totals row follows them
  int grid_height;           // TABLE1's; what lies below it follows it
  bool method_enter;         // Enter in the method lines moves down a line
  Statement statement;       // whose line 34 the transfer replaces
};

constexpr RaisingSetting kIncome{"HRB170S", "収支内訳書（農業）", "◯果樹・牛馬の育成費用の計算", 3, 160, true,
                                 Statement::Income};
constexpr RaisingSetting kBlue{"HRB170F", "青色申告決算書（農業）", "Ｄ．果樹・牛馬の育成費用の計算", 2, 140, false,
                               Statement::Blue};

// Each column as wide as its record field: the date six digits, the costs and the fruit income
// seven, the rest nine; the computed columns show what their sums can reach.
constexpr Column kColumns[] = {
    text_column("名称", 58, 8),
    date_column("取得年月日", 66, "999999", Date::ymd({2, 2, 2}).era()),   // an era year, a month, a day
    column("繰越額", 70, "----,---,--9"),
    column("種苗種付費等", 76, "--,---,--9"),
    column("肥料農薬等", 64, "--,---,--9"),
    column("小      計", 76, "---,---,--9"),
    column("果実収入金額", 76, "--,---,--9"),
    column("加算する金額", 76, "----,---,--9"),
    column("成熟取得価額", 76, "----,---,--9"),
    column("次年へ繰越額", 76, "-,---,---,--9"),
};
constexpr std::string_view kCaptions[] = {"名称", "取得年月日", "繰越額", "種苗種付費等", "肥料農薬等",
                                          "小計", "果実収入金額", "加算する金額", "成熟取得価額", "次年へ繰越額"};

constexpr auto kTable = form::column_bindings("TABLE1", {
    R::KA_IK_NAME, R::KA_IK_SYUTOKUBI, R::KA_IK_KURIKOSI, R::KA_IK_SYUBYO, R::KA_IK_HIRYO, R::KA_IK_SYOKEI,
    R::KA_IK_KAJITU, R::KA_IK_KASAN, R::KA_IK_SEIJUKU, R::KA_IK_JINEN
});
constexpr Column kMethodColumn[] = {text_column("", 122, 14)};
constexpr auto kMethod = form::column_bindings("TABLE2", {R::KA_IK_HOUHOU});

// The form of a setting: what lies below the grid follows its height.
FormDef make_form(const RaisingSetting& s) {
  const int grid_height = s.grid_height;
  const int below = 38 + grid_height + 15;   // top of the method grid
  FormDef f(screen(s.sheet, s.caption, {1, 54, 800, below + 168}).fit(FitClass::Class1).font("ＭＳ Ｐゴシック", 12));
  const Row rows[] = {
      grid("TABLE1", {15, 38, 760, grid_height}, s.rows + 1, kColumns).col0_width(24),
      label("LABEL63", {15, 15, 205, 20}, s.heading),
      fkey("PF5", Key::F5, {230, below + 97, 111, 25}, "入力切替[F5]"),
      fkey("PF8", Key::F8, {360, below + 97, 111, 25}, "前画面 [F8]"),
      fkey("PF9", Key::F9, {485, below + 97, 110, 25}, "次画面 [F9]"),
      fkey("PF12", Key::F12, {610, below + 97, 111, 25}, "終了 [F12]"),
      grid("TABLE2", {62, below, 140, 125}, kMethodLines, kMethodColumn).col0_width(0),
      check(statements::kTransferBox, {233, below + 59, 152, 20}, "損益計算書に転記"),
      label("LABEL65", {45, below, 16, 18}, "計"),
      label("LABEL66", {45, below + 20, 15, 18}, "算"),
      label("LABEL67", {45, below + 41, 16, 18}, "方"),
      label("LABEL68", {45, below + 60, 16, 18}, "法"),
      label("COLOR", {3, below + 18, 17, 17}, "").back(kTotalsColor),
  };
  f.add(rows);
  return f;
}

bool computed(int col) { return col == kSubtotalCol || col == kAddCol || col == kNextYearCol; }

class RaisingCostPage : public Page {
 public:
  RaisingCostPage(Runtime& rt, const RaisingSetting& s)
      : Page(rt, make_form(s), {}),
        s_(s),
        walk_(s.rows, {{1, kCols}}, {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    walk_.pass_over([](TableCell c) { return computed(c.col); });
    // The computed columns are stored as the page works them out from the row's other cells.
    for (const CellBinding& b : kTable)
      if (computed(b.col))
        cell_works_out(b.grid, b.col, b.field);
      else
        cell_stores_into(b.grid, b.col, b.field);
    cell_stores_into(kMethod);
    on("TABLE1-EDIT", [this] { table1_edit(); });
    on("TABLE1-RETURN", [this] { table1_return(); });
    on("TABLE2-EDIT", [this] { table2_edit(); });
    if (s.method_enter) on("TABLE2-RETURN", [this] { table2_return(); });
    on("PF5-CLICK", [this] { pf5(); });
  }

 private:
  Control& table1() { return grid("TABLE1"); }
  Control& table2() { return grid("TABLE2"); }
  int totals_row() const { return s_.rows + 1; }

  void scrdisplay() override {
    statements::show_table(*this, kTable, record().data(), s_.rows);
    statements::show_table(*this, kMethod, record().data(), kMethodLines);
    gt_keisa();
  }

  void opened(statements::Opened) override {
    Control& g = table1();
    const Color c = control("COLOR").back_color();
    for (int col = 1; col <= kCols; ++col) g.set_cell_back_color(totals_row(), col, c);
    g.set_cell(totals_row(), 1, sj("合計"));
    check(statements::kTransferBox).set_checked(false);
    method_row_ = 1;
    input_ = 1;
    walk_.start(g);
    g.set_focus();
  }

  // A computed cell: empty when zero.
  void put(int row, int col, std::int64_t v) {
    if (v == 0)
      table1().set_cell(row, col, "");
    else
      table1().set_cell_value(row, col, v);
  }
  // A cell as the figures count it: a typed one its field cannot hold counts nothing (the save
  // refuses it; until it is put right it is in no figure).
  std::int64_t cell(int row, int col) { return statements::counted_cell(table1(), kTable, row, col); }

  // The computed columns of each row, then the totals of columns 3-10 (shown whole however wide).
  void gt_keisa() {
    for (int r = 1; r <= s_.rows; ++r) {
      const std::int64_t subtotal = cell(r, 4) + cell(r, 5);
      const std::int64_t add = subtotal - cell(r, 7);
      put(r, kSubtotalCol, subtotal);
      put(r, kAddCol, add);
      put(r, kNextYearCol, cell(r, 3) + add - cell(r, 9));
    }
    for (int col = 3; col <= kCols; ++col) {
      const std::int64_t total = computed(col) ? statements::worked_out_total(table1(), col, 1, s_.rows)
                                               : statements::column_total(table1(), kTable, col, 1, s_.rows);
      if (total == 0)
        table1().set_cell(totals_row(), col, "");
      else
        statements::show_total_wide(table1(), totals_row(), col, total);
    }
  }

  // The date takes six digits and no sign; every other cell its field's digits.
  bool fits(int row, int col) {
    if (col == kDateCol && table1().cell_value(row, col).is_negative()) return false;
    return statements::cell_fits(table1(), kTable, row, col);
  }

  void table1_edit() {
    gt_keisa();
    walk_.edit(table1());   // the totals row gives the selection back
    input_ = 1;
  }

  void table1_return() {
    const TableCell at = walk_.noted();
    if (!computed(at.col) && !fits(at.row, at.col)) {
      statements::tell_too_wide(*this);
      walk_.refuse(table1());
      return;
    }
    gt_keisa();
    walk_.enter(table1());
    // From the last row's value at maturity on to the method lines.
    if (walk_.noted().row < at.row) table2().set_focus();
  }

  void table2_edit() {
    Control& g = table2();
    if (g.current_row() >= 1 && g.current_row() <= kMethodLines)
      method_row_ = g.current_row();
    else
      g.select_cell(method_row_, 1);
    input_ = 2;
  }

  // Enter moves down a line; the last line keeps it.
  void table2_return() {
    if (method_row_ < kMethodLines) ++method_row_;
    table2().select_cell(method_row_, 1);
  }

  void pf5() {
    input_ = input_ == 1 ? 2 : 1;
    (input_ == 1 ? table1() : table2()).set_focus();
  }

  // The rows as worked out now; a cell its field cannot hold stops the save, row and column named.
  void store() override {
    Control& g = table1();
    gt_keisa();
    for (int r = 1; r <= s_.rows; ++r)
      for (int col = 2; col <= kCols; ++col)
        if (!fits(r, col)) {
          message_box(sj(std::to_string(r) + "行目の" + std::string(kCaptions[col - 1]) + "が桁数を超えています"));
          g.select_cell(r, col);
          refuse();
          return;
        }
    take_cells(*this, kTable, record().data(), Rows{1, s_.rows});
    take_cells(*this, kMethod, record().data(), Rows{1, kMethodLines});
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    std::int64_t total = 0;
    for (int r = 1; r <= s_.rows; ++r) total += record().get_int(R::KA_IK_SYOKEI.at(r));
    const Transfer line34[] = {{s_.statement, 0, 34, total, {}}};
    return hrb170::transfer(record(), line34);
  }

  const RaisingSetting& s_;
  statements::GridWalk walk_;
  int method_row_ = 1;
  int input_ = 1;   // the grid F5 leaves: 1 TABLE1, 2 TABLE2
};

}  // namespace

class HRB170S : public RaisingCostPage {
 public:
  explicit HRB170S(Runtime& rt) : RaisingCostPage(rt, kIncome) {}
};
class HRB170F : public RaisingCostPage {
 public:
  explicit HRB170F(Runtime& rt) : RaisingCostPage(rt, kBlue) {}
};

HRB170_PAGE(HRB170S);
HRB170_PAGE(HRB170F);

}  // namespace hrb::hrb170
