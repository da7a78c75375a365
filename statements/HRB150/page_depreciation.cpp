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
constexpr int kTotalled[] = {10, 11, 12, 14, 15};
constexpr Color kHighlight = Color::rgb(0, 255, 0);

constexpr Column kColumns[] = {
    text_column("資産名称", 80, 10),       column("数量", 55, "ZZ,ZZ9"),
    column("取得年月", 66, "Z9/99"),       column("取得金額", 84, "----,---,--9"),
    column("償却基礎額", 88, "----,---,--9"), text_column("償却方法", 64, 4),
    column("耐用年数", 64, "ZZ9"),         column("償却率", 50, "9.999"),
    column("償却期間", 68, "Z9"),          column("普通償却費", 90, "--,---,--9"),
    column("割増償却費", 82, "--,---,--9"), column("償却費合計", 82, "--,---,--9"),
    statements::share_column("事業専用割合", 88), column("経費算入額", 82, "--,---,--9"),
    column("未償却残高", 110, "----,---,--9"),
};


constexpr Row kForm[] = {
    screen("HRB150H", "青色申告決算書、収支内訳書（一般）", {372, 274, 804, 386})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 14),
    label("LABEL39", {15, 10, 115, 20}, "減価償却の計算"),
    grid("TABLE1", {20, 35, 763, 256}, kRows + 1, kColumns).col0_width(50),
    fkey("PF9", Key::F9, {329, 309, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {194, 309, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {649, 309, 130, 30}, "終了 [F12]"),
    check("CHECK1", {23, 303, 130, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 14),
    label("LABEL1", {170, 10, 15, 15}, "").back(kHighlight),
    label("LABEL64", {505, 10, 195, 20}, "事業専用割合（％）"),
};

constexpr statements::DepreciationLook kLook{kTotalled, "合  計", kHighlight, kHighlight, false};

}  // namespace

class HRB150H : public statements::DepreciationPage<Page> {
 public:
  explicit HRB150H(Runtime& rt)
      : DepreciationPage(rt, FormDef(kForm),
                         {"TABLE1", statements::kDepreciationColumns<DKA>, kRows,
                          statements::GridWalk(kRows, {{1, 15}}, {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
                         kLook,
                         both_statements(ScheduleTotal{
                             737, DKA::KA_G_KEIHI,
                             {"減価償却費(青色申告書)のパラメタが誤っているので転記できません！",
                              "減価償却費(申告内訳書)のパラメタが誤っているので転記できません！"}})) {}
};

HRB150_PAGE(HRB150H);

}  // namespace hrb::hrb150
