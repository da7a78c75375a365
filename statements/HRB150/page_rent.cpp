// HRB150J, the land and house rent (Ｅ．地代・家賃料の内訳), a page of both statements (hub screens 10
// and 24, the same on both): three lessors with the property, key money or renewal fee, the
// rent, the business share and the necessary expense.  With "損益計算書に転記" ticked, the save
// transfers the necessary expenses into the line of account 746 of both statements; a sum the line
// cannot hold is told and that statement left as it was.
#include "runtime/form/control.h"
#include "statements/HRB150/page_grid.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kRows = 3;

constexpr Column kColumns[] = {
    text_column("支払先氏名", 82, 20),        text_column("支払先住所", 82, 20),
    text_column("賃借物件", 70, 20),          column("権利更新料", 90, "----,---,--9"),
    column("賃借料", 90, "----,---,--9"),     column("事業専用割合", 84, "ZZ9"),
    column("必要経費", 96, "---,---,---,--9"),
};

constexpr auto kRent = form::column_bindings("TABLE1", {
    DKA::KA_C_NAME, DKA::KA_C_ADDR, DKA::KA_C_BUKEN, DKA::KA_C_KENKO, DKA::KA_C_CHINSYAKU, DKA::KA_C_WARIAI,
    DKA::KA_C_KEIHI
});

constexpr Row kForm[] = {
    screen("HRB150J", "青色申告決算書、収支内訳書（一般）", {100, 100, 699, 250})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    grid("TABLE1", {25, 35, 643, 105}, kRows, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 225, 20}, "Ｅ．地代・家賃料の内訳"),
    fkey("PF9", Key::F9, {318, 180, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {183, 180, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {508, 180, 130, 30}, "終了 [F12]"),
    check(statements::kTransferBox, {30, 150, 135, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

}  // namespace

class HRB150J : public SchedulePage {
 public:
  explicit HRB150J(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kRent, kRows, statements::GridWalk(kRows, {{1, 7}}, {4, 5, 6, 7})},
                     ScheduleTotal{746, DKA::KA_C_KEIHI,
                                      {"地代家賃(青色申告書)のパラメタが誤っているので転記できません！",
                                       "地代家賃(申告内訳書)のパラメタが誤っているので転記できません！"}}) {}
};

HRB150_PAGE(HRB150J);

}  // namespace hrb::hrb150
