// HRB150H, the depreciation schedule (減価償却の計算), a page of both statements (hub screens 8 and
// 23, the same on both): 30 assets, one a row, and the total row 31 of the ordinary, additional
// and total depreciation, the amount in expenses and the balance left.  The totals are shown at
// the opening and again at Enter in a totalled column, summed wide (the one total of the page);
// the total row takes no typing.  With "損益計算書に転記" ticked, the save transfers the amounts in
// expenses into the line of account 737 of both statements.
#include "runtime/form/control.h"
#include "statements/HRB150/page_grid.h"
#include "statements/common/depreciation_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kRows = DKA::kScheduleRows;   // 30 assets
constexpr Color kHighlight = Color::rgb(0, 255, 0);

constexpr auto kColumns =
    statements::depreciation_columns<DKA>({.widths = {80, 55, 66, 84, 88, 64, 64, 50, 68, 90, 82, 82, 88, 82, 110}});


constexpr Row kForm[] = {
    screen("HRB150H", "青色申告決算書、収支内訳書（一般）", {372, 274, 804, 386})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 14),
    label("LABEL39", {15, 10, 115, 20}, "減価償却の計算"),
    grid("TABLE1", {20, 35, 763, 256}, kRows + 1, kColumns).col0_width(50),
    fkey("PF9", Key::F9, {329, 309, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {194, 309, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {649, 309, 130, 30}, "終了 [F12]"),
    check(statements::kTransferBox, {23, 303, 130, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 14),
    label("LABEL1", {170, 10, 15, 15}, "").back(kHighlight),
    label("LABEL64", {505, 10, 195, 20}, "事業専用割合（％）"),
};

constexpr statements::DepreciationLook kLook{"合  計", kHighlight, kHighlight, false};

}  // namespace

class HRB150H : public statements::DepreciationPage<Page> {
 public:
  explicit HRB150H(Runtime& rt)
      : DepreciationPage(rt, FormDef(kForm), statements::depreciation_grid<DKA>(kRows), kLook,
                         both_statements(ScheduleTotal{
                             737, DKA::KA_G_KEIHI,
                             {"減価償却費(青色申告書)のパラメタが誤っているので転記できません！",
                              "減価償却費(申告内訳書)のパラメタが誤っているので転記できません！"}})) {}
};

HRB150_PAGE(HRB150H);

}  // namespace hrb::hrb150
