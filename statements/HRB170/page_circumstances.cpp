// HRB170N, the special circumstances (Ｌ．特殊事情) of both farm statements (hub screens 14 and 25,
// the same on both): thirteen lines of 42 bytes of free text, on the every hub's text-lines page.
// The blue return prints all thirteen, the income-and-expense statement the first eight.
#include "statements/HRB170/page.h"
#include "statements/common/text_lines_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;

constexpr int kLines = DKA170::KA_T_TOKUSYU.occurs;
constexpr int kBytes = DKA170::KA_T_TOKUSYU.len;

constexpr Row kForm[] = {
    screen("HRB170N", "青色申告決算書、収支内訳書（農業）", {214, 48, 331, 425})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    label("LABEL63", {14, 9, 111, 20}, "Ｌ．特殊事情"),
    fkey("PF9", Key::F9, {106, 355, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {10, 355, 84, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {216, 356, 80, 30}, "終了 [F12]"),
    rectangle("RECT6", {16, 31, 288, 315}),
    edit("GMSG", {24, 37, 272, 21}).max_bytes(kBytes).array(kLines, 0, 24),
};

}  // namespace

class HRB170N : public statements::TextLinesPage<Page> {
 public:
  explicit HRB170N(Runtime& rt) : TextLinesPage(rt, FormDef(kForm), "GMSG", DKA170::KA_T_TOKUSYU) {}
};

HRB170_PAGE(HRB170N);

}  // namespace hrb::hrb170
