// HRB150I, the interest and discount charges (Ｆ．利子割引料の内訳): two lenders with the loan at the
// end of the year, the interest of the year and the part in expenses.  Entries 3 and 4 of the
// record's table belong to the income-and-expense statement's page and pass through.  With
// "損益計算書に転記" ticked, the save transfers the expenses of both rows into the line of account 851
// of both statements.
#include "runtime/form/control.h"
#include "statements/HRB150/page_grid.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kRows = 2;

constexpr Column kColumns[] = {
    text_column("支払先氏名", 100, 20),          text_column("支払先住所", 100, 20),
    column("期末借入額", 110, "---,---,---,--9"), column("利子割引料", 90, "----,---,--9"),
    column("経費算入額", 110, "---,---,---,--9"),
};

constexpr auto kInterest = form::column_bindings("TABLE1", {
    DKA::KA_R_NAME, DKA::KA_R_ADDR, DKA::KA_R_KARIIRE, DKA::KA_R_RISI, DKA::KA_R_KEIHI
});

constexpr Row kForm[] = {
    screen("HRB150I", "青色申告決算書、収支内訳書（一般）", {528, 363, 606, 209})
        .fit(FitClass::Class0)
        .font("ＭＳ ゴシック", 14),
    grid("TABLE1", {15, 35, 565, 80}, kRows, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 155, 20}, "Ｆ．利子割引料の内訳"),
    fkey("PF9", Key::F9, {185, 140, 100, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {80, 140, 100, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {395, 140, 100, 30}, "終了 [F12]"),
    check(statements::kTransferBox, {26, 117, 133, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 14),
};

}  // namespace

class HRB150I : public SchedulePage {
 public:
  explicit HRB150I(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kInterest, kRows, statements::GridWalk(kRows, {{1, 5}}, {3, 4, 5})},
                     ScheduleTotal{851, DKA::KA_R_KEIHI,
                                      {"利子割引料(青色申告書)のパラメタが誤っているので転記できません！",
                                       "利子割引料(申告内訳書)のパラメタが誤っているので転記できません！"}}) {}
};

HRB150_PAGE(HRB150I);

}  // namespace hrb::hrb150
