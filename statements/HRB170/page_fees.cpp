// HRB170I, the fees to tax accountants and lawyers (Ｇ．税理士・弁護士等の報酬・料金の内訳) of the farm
// blue return (hub screen 9): two payees with the fee, the part in expenses and the tax
// withheld, on every hub's schedule page.  Nothing is computed or transferred; a cell takes what its
// field holds (12 bytes of text, cut on a character; an amount too wide is refused at Enter and
// at the save).  The grid is as wide as its columns, so every caption shows whole.
#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/common/schedule_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr int kRows = R::KA_Z_NAME.occurs;

constexpr Column kColumns[] = {
    text_column("支払先氏名", 92, R::KA_Z_NAME.len),  text_column("支払先住所", 92, R::KA_Z_ADDR.len),
    column("報酬等の金額", 96, "----,---,--9"),     column("経費算入額", 90, "--,---,--9"),
    column("源泉徴収税額", 95, "--,---,--9"),
};

constexpr auto kFees = form::column_bindings("TABLE1", {
    R::KA_Z_NAME, R::KA_Z_ADDR, R::KA_Z_HOSYU, R::KA_Z_KEIHI, R::KA_Z_GENSEN
});

constexpr Row kForm[] = {
    screen("HRB170I", "青色申告決算書（農業）", {123, 139, 550, 217}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {15, 35, 520, 93}, kRows, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 312, 20}, "Ｇ．税理士・弁護士等の報酬・料金の内訳"),
    fkey("PF9", Key::F9, {186, 149, 100, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {81, 149, 100, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {386, 149, 100, 30}, "終了 [F12]"),
};

}  // namespace

class HRB170I : public statements::SchedulePage<Page> {
 public:
  explicit HRB170I(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kFees, kRows, statements::GridWalk(kRows, {{1, 5}}, {3, 4, 5})}) {}
};

HRB170_PAGE(HRB170I);

}  // namespace hrb::hrb170
