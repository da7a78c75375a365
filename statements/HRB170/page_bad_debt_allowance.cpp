// HRB170L, the bad-debt allowance (Ｊ．貸倒引当金繰入額の計算) of the farm blue return (hub screen
// 12), on every hub's allowance page: the receivables covered and the provision are stored; the
// limit, 5.5 % of the receivables in whole yen with the fraction dropped (a total of 0 or less
// gives 0: statements/common/allowance_limit.h), is worked out at the opening and at Enter and
// never stored.  With "損益計算書に転記" ticked, the save transfers the provision into the blue line
// of account 894.
#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/totals.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/allowance_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr Row kScreen =
    screen("HRB170L", "青色申告決算書（農業）", {0, 0, 308, 215}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);
// The box and the keys, below the rows every hub shows alike.
constexpr Row kRest[] = {
    fkey("PF9", Key::F9, {95, 150, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {10, 150, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {205, 150, 80, 30}, "終了[PF12]"),
    check(statements::kTransferBox, {28, 125, 122, 15}, "損益計算書に転記"),
};

FormDef allowance_form() {
  FormDef f(kScreen);
  f.add(statements::kAllowanceRows).add(kRest);
  return f;
}

constexpr TransferTarget kTransfer[] = {
    {Statement::Blue, 894, "貸倒引当金繰入額のパラメタが誤っているので転記できません！"},
};

}  // namespace

class HRB170L : public statements::AllowancePage<Page> {
 public:
  explicit HRB170L(Runtime& rt)
      : AllowancePage(rt, allowance_form(), {R::KA_KR_KASIKIN, std::nullopt, R::KA_KR_KURIIRE}) {}

 private:
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    return hrb170::transfer(record(), to_targets(kTransfer, provision()));
  }
};

HRB170_PAGE(HRB170L);

}  // namespace hrb::hrb170
