// HRB150K, the fees to tax accountants and lawyers (Ｇ．税理士・弁護士等の報酬・料金の内訳): two
// payees with the fee, the part in expenses and the tax withheld.  The page computes nothing
// and transfers nothing; an amount its 7-digit field cannot hold is refused.
#include "runtime/form/control.h"
#include "statements/HRB150/page_grid.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr Column kColumns[] = {
    text_column("支払先氏名", 130, 20),       text_column("支払先住所", 130, 20),
    column("報酬等の金額", 96, "--,---,--9"), column("経費算入額", 90, "--,---,--9"),
    column("源泉徴収税額", 94, "--,---,--9"),
};

constexpr auto kFees = form::column_bindings("TABLE1", {
    DKA::KA_Z_NAME, DKA::KA_Z_ADDR, DKA::KA_Z_HOSYU, DKA::KA_Z_KEIHI, DKA::KA_Z_GENSEN
});

constexpr Row kForm[] = {
    screen("HRB150K", "青色申告決算書（一般）", {459, 367, 621, 205}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {10, 35, 590, 85}, 2, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 320, 20}, "Ｇ．税理士・弁護士等の報酬・料金の内訳"),
    fkey("PF9", Key::F9, {160, 128, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {25, 128, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {430, 128, 130, 30}, "終了 [F12]"),
};

}  // namespace

class HRB150K : public SchedulePage {
 public:
  explicit HRB150K(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kFees, 2, statements::GridWalk(2, {{1, 5}}, {3, 4, 5})}) {}
};

HRB150_PAGE(HRB150K);

}  // namespace hrb::hrb150
