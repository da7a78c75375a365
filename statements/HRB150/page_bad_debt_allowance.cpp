// HRB150D, the bad-debt allowance (Ｊ．貸倒引当金繰入額の計算): the receivables covered, the limit of
// 5.5 % of them (computed at Enter in the receivables, may be typed over) and the provision.  With
// "損益計算書に転記" ticked, the save transfers the provision to the line that lists account 894.
#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page2_rules.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/allowance_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr Row kScreen =
    screen("HRB150D", "青色申告決算書（一般）", {0, 0, 308, 204}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12);
// The box and the keys, below the rows every hub shows alike.
constexpr Row kRest[] = {
    fkey("PF9", Key::F9, {95, 140, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {10, 140, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {205, 140, 80, 30}, "終了[PF12]"),
    check(statements::kTransferBox, {21, 120, 116, 15}, "損益計算書に転記"),
};

FormDef allowance_form() {
  FormDef f(kScreen);
  f.add(statements::kAllowanceRows).add(kRest);
  return f;
}

}  // namespace

class HRB150D : public statements::AllowancePage<Page> {
 public:
  explicit HRB150D(Runtime& rt)
      : AllowancePage(rt, allowance_form(),
                      {DKA::KA_K_KESSAN.at(1), DKA::KA_K_KESSAN.at(2), DKA::KA_K_KESSAN.at(3)}) {}

 private:
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const Transfer provision_total[] = {
        {Statement::Blue, 894, 0, provision(), sj("貸倒引当金繰入額のパラメタが誤っているので転記できません！")}};
    return whole_or_nothing(hrb150::transfer(*this, record(), provision_total));
  }
};

HRB150_PAGE(HRB150D);

}  // namespace hrb::hrb150
