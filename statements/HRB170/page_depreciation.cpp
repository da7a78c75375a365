// HRB170E, the depreciation schedule (減価償却の計算) of both farm statements (hub screens 5 and
// 21, the same on both), on every hub's depreciation page: 30 assets, one a row, the rows as the
// hub's aggregation or the user left them (the page computes no depreciation), and the total row
// 31 of the ordinary, additional and total depreciation, the amount in expenses and the balance
// left, worked out again at every Enter.  A lone full-width "１" or "２" in the method becomes
// 定率 or 定額 at Enter; the hint of the two shows while the cursor goes into the method.  With
// "損益計算書に転記" ticked, the save transfers the amounts in expenses into the line of account 743
// of both statements.
#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/depreciation_page.h"
#include "statements/common/digit_words.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr int kRows = R::kScheduleRows - 1;   // 30 assets, then the total row
constexpr int kMethodColumn = 6;
constexpr std::string_view kMethods[] = {"定率", "定額"};
constexpr Color kTotalRow = Color::rgb(255, 255, 192);
constexpr Color kGreen = Color::rgb(0, 255, 0);

// The quantity with its tenth, as the farm's field keeps it; the period counted in months.
constexpr auto kColumns = statements::depreciation_columns<R>(
    {.widths = {68, 65, 68, 88, 88, 64, 65, 50, 64, 80, 80, 80, 90, 80, 92},
     .period_caption = "償却月数",
     .quantity = "Z,ZZ9.9"});


constexpr TransferTarget kTransfer[] = {
    {Statement::Blue, 743, "減価償却(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, 743, "減価償却(収支内訳書)のパラメタが誤っているので転記できません！"},
};

constexpr statements::DepreciationLook kLook{"合計", kTotalRow, kGreen, true};

constexpr Row kForm[] = {
    screen("HRB170E", "青色申告決算書、収支内訳書（農業)", {100, 60, 794, 429})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    label("LABEL39", {15, 10, 115, 20}, "減価償却の計算"),
    grid("TABLE1", {18, 35, 754, 285}, kRows + 1, kColumns).col0_width(50),
    fkey("PF9", Key::F9, {207, 351, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {72, 351, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {628, 354, 130, 30}, "終了 [F12]"),
    check(statements::kTransferBox, {30, 325, 138, 18}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
    label("LABEL72", {336, 15, 154, 18}, "１：定率、２：定額").hidden(),
};

}  // namespace

class HRB170E : public statements::DepreciationPage<Page> {
 public:
  explicit HRB170E(Runtime& rt)
      : DepreciationPage(rt, FormDef(kForm), statements::depreciation_grid<R>(kRows), kLook,
                         schedule_transfer(R::KA_G_KEIHI, kTransfer)) {}

 private:
  // Enter in the depreciation base shows the methods' hint for the cell Enter leads to; a
  // method typed as its digit becomes its word.
  void table1_return() override {
    const statements::TableCell at = grid_.walk.noted();
    control("LABEL72").set_visible(at.col == kMethodColumn - 1);
    if (at.col == kMethodColumn) statements::digit_word(table(), at, kMethods);
    DepreciationPage::table1_return();
  }
};

HRB170_PAGE(HRB170E);

}  // namespace hrb::hrb170
