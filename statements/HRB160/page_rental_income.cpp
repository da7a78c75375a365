// HRB160C and HRB160N, the rental income by property and tenant (不動産所得の収入の内訳) of the blue
// real-estate return (hub screen 3) and of the income-and-expense statement (screen 14): one
// program, 20 rows of 12 columns in GTABLE1 and the totals row 21 of the four yearly amount
// columns, with the settings of each statement (its table of the record, the column widths, the
// transfers).  The totals follow every cell clicked or begun and every Enter in a
// yearly column; a number cell reached holding zero is emptied; Enter walks the cells row by row and stays at (20, 12);
// row 21 is never selected and never stored.  Both pages save on any close, the window frame's
// too; with "損益計算書に転記" ticked the blue page transfers 501 (the yearly rents) and 502 (key money
// with the name-transfer fees: the blue edition has no line of their own), the income-and-expense
// page 501, 502 and 503.
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB160/page_grid.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kRows = 20;
constexpr int kTotalRow = kRows + 1;
constexpr int kTotalFrom = 9, kLastCol = 12;
constexpr Color kTotalColor = Color::rgb(151, 255, 255);

constexpr Column kBlueColumns[] = {
    text_column("家地等", 45, 4),           text_column("不動産の所在地", 110, 20), text_column("賃借人の氏名", 105, 20),
    text_column("賃借人の住所", 105, 20),   date_column("期間(自)", 55, "Z9/99", Date::ym().era()), date_column("期間(至)", 55, "Z9/99", Date::ym().era()),
    column("貸付面積", 55, "ZZ,ZZ9"),       column("月額賃貸料", 70, "--,---,--9"),  column("年額賃貸料", 85, "----,---,--9"),
    column("礼・権利・更新", 90, "----,---,--9"), column("名義書換料", 75, "--,---,--9"), column("保証金・敷金", 80, "--,---,--9"),
};
constexpr Column kIncomeColumns[] = {
    text_column("家地等", 45, 4),           text_column("不動産所在地", 80, 10),    text_column("賃借人の氏名", 100, 14),
    text_column("賃借人の住所", 100, 14),   date_column("期間(自)", 55, "Z9/99", Date::ym().era()), date_column("期間（至)", 60, "Z9/99", Date::ym().era()),
    column("貸付面積", 55, "ZZ,ZZ9"),       column("月額賃貸料", 75, "--,---,--9"),  column("年額賃貸料", 90, "----,---,--9"),
    column("礼・権利・更新", 90, "--,---,--9"), column("名義書換料", 80, "--,---,--9"), column("保証金・敷金", 85, "--,---,--9"),
};

constexpr auto kBlueRental = form::column_bindings("GTABLE1", {
    R::KA_U_SYAKUYA, R::KA_U_SYOZAI, R::KA_U_CHINADR, R::KA_U_CHINNAME,
    statements::year_and_month(R::KA_U_KIKANJIYY, R::KA_U_KIKANJIMM),
    statements::year_and_month(R::KA_U_KIKANIYY, R::KA_U_KIKANIMM), R::KA_U_MENSEKI, R::KA_U_MONGAKU,
    R::KA_U_NENGAKU, R::KA_U_REIKIN, R::KA_U_MEIGISHO, R::KA_U_HOSHOKIN
});
constexpr auto kIncomeRental = form::column_bindings("GTABLE1", {
    R::KA_SU_SYAKUYA, R::KA_SU_SYOZAI, R::KA_SU_CHINADR, R::KA_SU_CHINNAME,
    statements::year_and_month(R::KA_SU_KIKANJIYY, R::KA_SU_KIKANJIMM),
    statements::year_and_month(R::KA_SU_KIKANIYY, R::KA_SU_KIKANIMM), R::KA_SU_MENSEKI, R::KA_SU_MONGAKU,
    R::KA_SU_NENGAKU, R::KA_SU_REIKIN, R::KA_SU_MEIGISHO, R::KA_SU_HOSHOKIN
});

constexpr Row kBlueForm[] = {
    screen("HRB160C", "青色申告決算書（不動産）", {0, 0, 1001, 581}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL39", {5, 0, 188, 20}, "不動産所得の収入の内訳"),
    grid("GTABLE1", {1, 23, 985, 478}, kTotalRow, kBlueColumns).col0_width(50),
    fkey("PF8", Key::F8, {480, 510, 150, 40}, "前画面 [PF8]"),
    fkey("PF9", Key::F9, {640, 510, 150, 40}, "次画面 [PF9]"),
    fkey("PF12", Key::F12, {800, 510, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {20, 510, 140, 20}, "損益計算書に転記"),
    label("LABEL1", {5, 540, 14, 15}, "").back(kTotalColor).hidden(),
};
constexpr Row kIncomeForm[] = {
    screen("HRB160N", "収支内訳書（不動産）", {0, 0, 1001, 579}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL39", {5, 0, 179, 21}, "不動産所得の収入の内訳"),
    grid("GTABLE1", {0, 21, 985, 484}, kTotalRow, kIncomeColumns).col0_width(50),
    fkey("PF8", Key::F8, {480, 508, 150, 40}, "前画面 [PF8]"),
    fkey("PF9", Key::F9, {640, 508, 150, 40}, "次画面 [PF9]"),
    fkey("PF12", Key::F12, {800, 508, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {25, 520, 150, 20}, "損益計算書に転記"),
    label("LABEL1", {190, 5, 15, 15}, "").back(kTotalColor).hidden(),
};

constexpr ScheduleTotal kBlueTotals[] = {
    {Statement::Blue, 501, R::KA_U_NENGAKU, std::nullopt, "賃借料のパラメタが誤っているので転記できません！"},
    {Statement::Blue, 502, R::KA_U_REIKIN, R::KA_U_MEIGISHO, "礼金･権利金のパラメタが誤っているので転記できません！"},
};
constexpr ScheduleTotal kIncomeTotals[] = {
    {Statement::Income, 501, R::KA_SU_NENGAKU, std::nullopt, "賃借料のパラメタが誤っているので転記できません！"},
    {Statement::Income, 502, R::KA_SU_REIKIN, std::nullopt, "礼金･権利金のパラメタが誤っているので転記できません！"},
    {Statement::Income, 503, R::KA_SU_MEIGISHO, std::nullopt, "名義書換料のパラメタが誤っているので転記できません！"},
};

struct RentalSetup {
  std::span<const Row> rows;
  std::span<const form::CellBinding> cols;
  std::span<const ScheduleTotal> totals;
};
constexpr RentalSetup kBlue{kBlueForm, kBlueRental, kBlueTotals};
constexpr RentalSetup kIncome{kIncomeForm, kIncomeRental, kIncomeTotals};

constexpr int kNumberFrom = 5;   // columns 5-12 hold numbers

statements::GridWalk walk() {
  statements::GridWalk w(kRows, {{1, kLastCol}}, {5, 6, 7, 8, 9, 10, 11, 12});
  w.stop_at_end();
  return w;
}

}  // namespace

class Rental : public SchedulePage {
 public:
  Rental(Runtime& rt, const RentalSetup& s)
      : SchedulePage(rt, FormDef(s.rows), {s.cols, kRows, walk()}, s.totals) {
    also_save_on_close();
    on("GTABLE1-CLICK", [this] { entered(); });
  }

 private:
  // The totals row's caption and colour; its totals wait for the first cell entered.
  void opened(statements::Opened o) override {
    Control& g = table();
    g.set_cell(kTotalRow, 1, sj("　計　"));
    for (int col = 1; col <= kLastCol; ++col) g.set_cell_back_color(kTotalRow, col, kTotalColor);
    // The grid's first cell as the page opens is no cell the user entered: no totals yet.
    opening_ = true;
    SchedulePage::opened(o);
    opening_ = false;
  }

  void keisan() {
    for (int col = kTotalFrom; col <= kLastCol; ++col) show_column_total(table(), kTotalRow, col);
  }

  // A cell clicked or begun: row 21 sends the selection back to the cell noted; else the totals
  // again, the cell noted, and a number cell holding zero shows empty.
  void entered() {
    if (table().current_row() > kRows) return grid_.walk.stay(table());
    if (!opening_) keisan();
    if (!grid_.walk.edit(table())) return;
    const statements::TableCell at = grid_.walk.noted();
    if (at.col >= kNumberFrom && table().cell_value(at.row, at.col).is_zero()) table().set_cell(at.row, at.col, "");
  }
  void table1_edit() override { entered(); }

  bool opening_ = false;

  void table1_return() override {
    if (!grid_.accept(*this)) return;
    if (grid_.walk.noted().col >= kTotalFrom) keisan();
    grid_.walk.enter(table());
  }
};

class HRB160C : public Rental {
 public:
  explicit HRB160C(Runtime& rt) : Rental(rt, kBlue) {}
};
class HRB160N : public Rental {
 public:
  explicit HRB160N(Runtime& rt) : Rental(rt, kIncome) {}
};

HRB160_PAGE(HRB160C);
HRB160_PAGE(HRB160N);

}  // namespace hrb::hrb160
