// Page 25 of the general statements hub, HRB150V: the special circumstances of the
// income-and-expense statement (特殊事情), two lines of free text of 60 bytes each, on the
// text-lines page every hub shares (statements/common/text_lines_page.h).
#include "statements/HRB150/page.h"
#include "statements/common/text_lines_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("HRB150V", "収支内訳書（一般）", {480, 400, 450, 209}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {31, 14, 75, 20}, "特殊事情"),
    fkey("PF9", Key::F9, {115, 139, 70, 25}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {35, 139, 70, 25}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {340, 139, 70, 25}, "終了 [F12]"),
    rectangle("RECT6", {30, 34, 386, 63}),
    // The box takes the 60 bytes a line holds, never half a character.
    edit("GMSG", {40, 44, 365, 20}).max_bytes(60).array(DKA::KA_ST_TOKUSYU.occurs, 0, 25),
};

class HRB150V : public statements::TextLinesPage<Page> {
 public:
  explicit HRB150V(Runtime& rt) : TextLinesPage(rt, FormDef(kForm), "GMSG", DKA::KA_ST_TOKUSYU) {}
};

}  // namespace

HRB150_PAGE(HRB150V);

}  // namespace hrb::hrb150
