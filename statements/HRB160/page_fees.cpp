// HRB160G, the fees to tax accountants and lawyers (税理士・弁護士等の報酬・料金の内訳) of the blue
// real-estate return (hub screen 7), two payees in a table of the record on the schedule page
// every hub shares.  Nothing is computed or transferred.  It saves on its page keys only.
#include "runtime/form/control.h"
#include "statements/HRB160/page_grid.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kRows = 2;

constexpr Column kFeeColumns[] = {
    text_column("支払先氏名", 175, 20), text_column("支払先住所", 175, 20), column("報酬等の金額", 110, "--,---,--9"),
    column("経費算入額", 100, "--,---,--9"), column("源泉徴収税額", 110, "--,---,--9"),
};
constexpr auto kFees = form::column_bindings("TABLE1", {
    R::KA_Z_ADDR, R::KA_Z_NAME, R::KA_Z_HOSYU, R::KA_Z_KEIHI, R::KA_Z_GENSEN
});
constexpr Row kFeeForm[] = {
    screen("HRB160G", "青色申告決算書（不動産）", {0, 0, 805, 250}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {30, 54, 725, 89}, kRows, kFeeColumns).col0_width(50),
    label("LABEL63", {15, 28, 266, 20}, "税理士・弁護士等の報酬・料金の内訳"),
    fkey("PF9", Key::F9, {440, 160, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 160, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 160, 150, 40}, "終了 [F12]"),
};

}  // namespace

class HRB160G : public SchedulePage {
 public:
  explicit HRB160G(Runtime& rt)
      : SchedulePage(rt, FormDef(kFeeForm), {kFees, kRows, statements::GridWalk(kRows, {{1, 5}}, {3, 4, 5})}) {}
};

HRB160_PAGE(HRB160G);

}  // namespace hrb::hrb160
