// HRB160D, the depreciation schedule (減価償却の計算) of the real-estate statements, a page of both
// (hub screens 4 and 15, the same on both), on the depreciation page every hub shares
// (statements/common/depreciation_page.h), with the real-estate schedule's 貸付割合 and its area
// column.  The rows are those F2 copied from the fixed-asset register (a later F2 copies them
// again, and edits made here are lost then).  With "損益計算書に転記" ticked, the save transfers the
// amounts in expenses into the line of 734 of both statements.  It saves on its page keys only.
#include <algorithm>
#include <iterator>

#include "runtime/form/control.h"
#include "statements/HRB160/page_grid.h"
#include "statements/common/depreciation_page.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kRows = R::kScheduleRows;
constexpr Color kGreen = Color::rgb(0, 255, 0);   // the total row and the totalled columns' cells
constexpr statements::DepreciationLook kLook{"合  計", kGreen, kGreen, false};

constexpr auto kColumns = statements::depreciation_columns<R>(
    {.widths = {80, 60, 70, 105, 105, 65, 65, 60, 70, 105, 105, 105, 70, 105, 105}, .share_caption = "貸付割合"});


constexpr Row kForm[] = {
    screen("HRB160D", "青色申告決算書、収支内訳書（不動産）", {0, 0, 776, 408}).fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    label("LABEL39", {15, 10, 115, 20}, "減価償却の計算"),
    grid("TABLE1", {20, 35, 735, 280}, kRows + 1, kColumns).col0_width(50),
    fkey("PF9", Key::F9, {440, 320, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 320, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 320, 150, 40}, "終了 [F12]"),
    label("LABEL1", {10, 334, 15, 15}, "").back(kGreen).hidden(),
    check(statements::kTransferBox, {45, 320, 130, 20}, "損益計算書に転記"),
};

// The amounts in expenses of all the rows into 734's line of both statements.
constexpr ScheduleTotal kDepreciation[] = {
    {Statement::Blue, 734, R::KA_G_KEIHI, std::nullopt, "減価償却費(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, 734, R::KA_G_KEIHI, std::nullopt, "減価償却費(収支内訳書)のパラメタが誤っているので転記できません！"}};

}  // namespace

// A click, a cell begun or Enter, leaving a totalled column, totals all five columns again first;
// a click or a cell begun on the total row sends the selection back to the cell noted.
class HRB160D : public statements::DepreciationPage<Page> {
 public:
  explicit HRB160D(Runtime& rt)
      : DepreciationPage(rt, FormDef(kForm), statements::depreciation_grid<R>(kRows), kLook,
                         schedule_transfer(kDepreciation)) {
    on("TABLE1-CLICK", [this] { table1_edit(); });
  }

 private:
  void keisan() {
    const int col = grid_.walk.noted().col;
    if (std::ranges::find(statements::kDepreciationTotalled, col) != std::end(statements::kDepreciationTotalled))
      show_totals();
  }
  void table1_edit() override {
    keisan();
    grid_.edit(*this);
  }
  void table1_return() override {
    if (!grid_.accept(*this)) return;
    keisan();
    grid_.walk.enter(table());
  }
};

HRB160_PAGE(HRB160D);

}  // namespace hrb::hrb160
