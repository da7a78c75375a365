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

constexpr Row kAllowance[] = {
    screen("HRB150D", "青色申告決算書（一般）", {0, 0, 308, 204}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {25, 20, 180, 20}, "Ｊ．貸倒引当金繰入額の計算"),
    label("LABEL64", {25, 40, 170, 25}, "年末における貸倒引当金の繰り\r\n入れの対象となる貸金の合計額").font_size(9),
    field("GGAK", {195, 40, 85, 25}, "----,---,--9").array(3, 0, 25),
    label("LABEL65", {25, 65, 170, 25}, "繰  入  限  度  額  ( x 5.5% )").font_size(10),
    label("LABEL66", {25, 90, 170, 25}, "繰          入          額").font_size(10),
    fkey("PF9", Key::F9, {95, 140, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {10, 140, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {205, 140, 80, 30}, "終了[PF12]"),
    check("CHECK1", {21, 120, 116, 15}, "損益計算書に転記"),
};

}  // namespace

class HRB150D : public statements::AllowancePage<Page> {
 public:
  explicit HRB150D(Runtime& rt)
      : AllowancePage(rt, FormDef(kAllowance),
                      {DKA::KA_K_KESSAN.at(1), DKA::KA_K_KESSAN.at(2), DKA::KA_K_KESSAN.at(3), kAllowanceRounding}) {}

 private:
  void transfer() override {
    if (!check("CHECK1").checked()) return;
    const Transfer provision_total[] = {
        {Statement::Blue, 894, 0, provision(), sj("貸倒引当金繰入額のパラメタが誤っているので転記できません！")}};
    if (!tell_transfer(*this, hrb150::transfer(record(), provision_total))) refuse();
  }
};

HRB150_PAGE(HRB150D);

}  // namespace hrb::hrb150
