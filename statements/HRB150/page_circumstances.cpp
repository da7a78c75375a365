// HRB150L, the special circumstances (Ｌ．特殊事情): eight lines of 40 bytes of free text.  A box
// takes at most its 40 bytes, never half a character; Enter moves down a line (the last keeps
// the focus).
#include "statements/HRB150/page.h"
#include "statements/common/text_lines_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kLines = DKA::KA_T_TOKUSYU.occurs;
constexpr int kBytes = DKA::KA_T_TOKUSYU.len;

constexpr Row kForm[] = {
    screen("HRB150L", "青色申告決算書（一般）", {100, 100, 354, 324}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    label("LABEL63", {15, 15, 100, 20}, "Ｌ．特殊事情"),
    fkey("PF9", Key::F9, {115, 255, 70, 25}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {35, 255, 70, 25}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {240, 255, 70, 25}, "終了 [F12]"),
    rectangle("RECT6", {35, 35, 280, 210}),
    edit("GMSG", {45, 45, 260, 20}).max_bytes(kBytes).array(kLines, 0, 25),
};

}  // namespace

class HRB150L : public statements::TextLinesPage<Page> {
 public:
  explicit HRB150L(Runtime& rt) : TextLinesPage(rt, FormDef(kForm), "GMSG", DKA::KA_T_TOKUSYU) {}
};

HRB150_PAGE(HRB150L);

}  // namespace hrb::hrb150
