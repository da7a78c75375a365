// HRB160K and HRB160R, the special circumstances (特殊事情) of the blue real-estate return (hub
// screen 11: 23 lines of 14 bytes) and of the income-and-expense statement (screen 20: 2 lines of
// 60 bytes), on the text-lines page every hub shares (statements/common/text_lines_page.h).
#include "statements/HRB160/page.h"
#include "statements/common/text_lines_page.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr Row kBlueForm[] = {
    screen("HRB160K", "青色申告書（不動産）", {174, 9, 203, 466}).fit(FitClass::Class0).font("ＭＳ ゴシック", 10),
    label("LABEL63", {34, 4, 75, 20}, "特殊事情"),
    fkey("PF9", Key::F9, {66, 410, 60, 25}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {1, 410, 60, 25}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {131, 410, 60, 25}, "終了 [F12]"),
    rectangle("RECT6", {30, 22, 121, 382}),
    edit("GMSG", {45, 30, 90, 15}).max_bytes(R::KA_T_TOKUSYU.len).array(R::KA_T_TOKUSYU.occurs, 0, 16),
};

constexpr Row kIncomeForm[] = {
    screen("HRB160R", "収支内訳書（不動産）", {0, 0, 410, 225}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {17, 4, 75, 20}, "特殊事情"),
    fkey("PF9", Key::F9, {178, 151, 100, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {72, 151, 100, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {284, 151, 100, 30}, "終了 [F12]"),
    rectangle("RECT6", {15, 27, 378, 58}),
    edit("GMSG", {23, 36, 365, 20}).max_bytes(R::KA_ST_TOKUSYU.len).array(R::KA_ST_TOKUSYU.occurs, 0, 21),
};

}  // namespace

class HRB160K : public statements::TextLinesPage<Page> {
 public:
  explicit HRB160K(Runtime& rt) : TextLinesPage(rt, FormDef(kBlueForm), "GMSG", R::KA_T_TOKUSYU) {}
};

class HRB160R : public statements::TextLinesPage<Page> {
 public:
  explicit HRB160R(Runtime& rt) : TextLinesPage(rt, FormDef(kIncomeForm), "GMSG", R::KA_ST_TOKUSYU) {}
};

HRB160_PAGE(HRB160K);
HRB160_PAGE(HRB160R);

}  // namespace hrb::hrb160
