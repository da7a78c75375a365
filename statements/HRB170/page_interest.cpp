// HRB170H, the interest and discount charges (Ｆ．利子割引料の内訳) of the farm blue return (hub
// screen 8): two lenders with the loan at the year end, the interest of the year and the part in
// expenses, on every hub's schedule page.  With "損益計算書に転記" ticked, the save transfers the
// expenses of both rows into the blue line of account 746.
#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/transfer.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr int kRows = R::KA_R_NAME.occurs;

constexpr Column kColumns[] = {
    text_column("支払先氏名", 92, R::KA_R_NAME.len), text_column("支払先住所", 92, R::KA_R_ADDR.len),
    column("期末借入額", 90, "----,---,--9"),      column("利子割引料", 90, "--,---,--9"),
    column("経費算入額", 90, "--,---,--9"),
};

constexpr auto kInterest = form::column_bindings("TABLE1", {
    R::KA_R_NAME, R::KA_R_ADDR, R::KA_R_KARIIRE, R::KA_R_RISI, R::KA_R_KEIHI
});

constexpr TransferTarget kTransfer[] = {
    {Statement::Blue, 746, "利子割引料のパラメタが誤っているので転記できません！"},
};

// The grid as wide as its columns, so that every caption shows whole.
constexpr Row kForm[] = {
    screen("HRB170H", "青色申告決算書（農業）", {100, 100, 545, 217}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {15, 35, 510, 80}, kRows, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 156, 20}, "Ｆ．利子割引料の内訳"),
    fkey("PF9", Key::F9, {204, 156, 100, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {99, 156, 100, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {362, 155, 100, 30}, "終了 [F12]"),
    check(statements::kTransferBox, {18, 118, 144, 19}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

}  // namespace

class HRB170H : public statements::SchedulePage<Page> {
 public:
  explicit HRB170H(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kInterest, kRows, statements::GridWalk(kRows, {{1, 5}}, {3, 4, 5})},
                     schedule_transfer(R::KA_R_KEIHI, kTransfer)) {}
};

HRB170_PAGE(HRB170H);

}  // namespace hrb::hrb170
