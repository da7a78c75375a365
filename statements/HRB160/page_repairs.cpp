// HRB160Q, the repairs (修繕費の内訳) of the real-estate income-and-expense statement (hub screen
// 18), two payees in a table of the record on the schedule page every hub shares.  With
// "損益計算書に転記" ticked, the save transfers the necessary expenses into the line of 733 of the
// income-and-expense statement.  It saves on its page keys only.
#include "runtime/form/control.h"
#include "statements/HRB160/page_grid.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kRows = 2;

constexpr Column kRepairColumns[] = {
    text_column("支払先氏名", 170, 20),   text_column("支払先住所", 170, 20), text_column("工事名/資材の品名", 145, 14),
    date_column("支払年月日", 85, "Z9/99/99", Date::ymd().era()), column("金　額", 110, "--,---,--9"), column("必要経費", 100, "--,---,--9"),
};
constexpr auto kRepairs = form::column_bindings("TABLE1", {
    R::KA_S_ADDR, R::KA_S_NAME, R::KA_S_KOJINAME, R::KA_S_YMD, R::KA_S_GAK, R::KA_S_KEIHI
});
constexpr Row kRepairForm[] = {
    screen("HRB160Q", "収支内訳書（不動産）", {0, 0, 850, 333}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {5, 34, 836, 90}, kRows, kRepairColumns).col0_width(50),
    label("LABEL63", {19, 15, 125, 20}, "修繕費の内訳"),
    fkey("PF9", Key::F9, {440, 258, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 258, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 258, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {35, 130, 160, 20}, "損益計算書に転記"),
};
constexpr ScheduleTotal kRepairTotals[] = {
    {Statement::Income, 733, R::KA_S_KEIHI, std::nullopt, "修繕費のパラメタが誤っているので転記できません！"},
};

}  // namespace

class HRB160Q : public SchedulePage {
 public:
  explicit HRB160Q(Runtime& rt)
      : SchedulePage(rt, FormDef(kRepairForm),
                     {kRepairs, kRows, statements::GridWalk(kRows, {{1, 6}}, {4, 5, 6})}, kRepairTotals) {}
};

HRB160_PAGE(HRB160Q);

}  // namespace hrb::hrb160
