// HRB160F, the land and house rent (地代家賃の内訳) of the real-estate statements (hub screens 6
// and 19: the same page on both), two payees in a table of the record on the schedule page every
// hub shares.  With "損益計算書に転記" ticked, the save transfers the necessary expenses into the
// line of 736 of both statements.  It saves on its page keys only.
#include "runtime/form/control.h"
#include "statements/HRB160/page_grid.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kRows = 2;

constexpr Column kRentColumns[] = {
    text_column("支払先氏名", 175, 20),   text_column("支払先住所", 175, 20), text_column("賃借物件", 125, 14),
    column("権利更新料", 105, "----,---,--9"), column("賃借料", 105, "----,---,--9"), column("必要経費", 105, "----,---,--9"),
};
// The record keeps the payee's name in KA-C-ADDR and the address in KA-C-NAME.
constexpr auto kRent = form::column_bindings("TABLE1", {
    R::KA_C_ADDR, R::KA_C_NAME, R::KA_C_BUKEN, R::KA_C_KENKO, R::KA_C_CHINSYAKU, R::KA_C_KEIHI
});
constexpr Row kRentForm[] = {
    screen("HRB160F", "青色申告決算書、収支内訳書（不動産）", {0, 234, 854, 314}).fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    grid("TABLE1", {0, 58, 845, 106}, kRows, kRentColumns).col0_width(50),
    label("LABEL63", {19, 15, 170, 20}, "地代家賃の内訳"),
    fkey("PF9", Key::F9, {440, 220, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 220, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 220, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {35, 170, 135, 20}, "損益計算書に転記"),
};
constexpr ScheduleTotal kRentTotals[] = {
    {Statement::Blue, 736, R::KA_C_KEIHI, std::nullopt, "地代家賃(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, 736, R::KA_C_KEIHI, std::nullopt, "地代家賃(収支内訳書)のパラメタが誤っているので転記できません！"},
};

}  // namespace

class HRB160F : public SchedulePage {
 public:
  explicit HRB160F(Runtime& rt)
      : SchedulePage(rt, FormDef(kRentForm), {kRent, kRows, statements::GridWalk(kRows, {{1, 6}}, {4, 5, 6})},
                     kRentTotals) {}
};

HRB160_PAGE(HRB160F);

}  // namespace hrb::hrb160
