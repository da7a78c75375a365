// Page 25 of the general statements hub, HRB150V: the special circumstances of the
// income-and-expense statement (特殊事情), two lines of free text of 60 bytes each.  Enter in the
// first line moves to the second; in the second it leaves the focus where it is.
#include <functional>

#include "runtime/text/text.h"
#include "statements/HRB150/page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kLines = 2;

constexpr Row kForm[] = {
    screen("HRB150V", "収支内訳書（一般）", {480, 400, 450, 209}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {31, 14, 75, 20}, "特殊事情"),
    fkey("PF9", Key::F9, {115, 139, 70, 25}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {35, 139, 70, 25}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {340, 139, 70, 25}, "終了 [F12]"),
    rectangle("RECT6", {30, 34, 386, 63}),
    // The box takes the 60 bytes a line holds, never half a character.
    edit("GMSG", {40, 44, 365, 20}).max_bytes(60).array(kLines, 0, 25),
};

class HRB150V : public Page {
 public:
  explicit HRB150V(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GMSG", 1}}) {
    on("GMSG-RETURN", std::function<void(int)>([this](int line) {
      if (line < kLines) field("GMSG", line + 1).set_focus();
    }));
  }

 private:
  void scrdisplay() override {
    for (int n = 1; n <= kLines; ++n) field("GMSG", n).set_text(record().get(DKA::KA_ST_TOKUSYU.at(n)));
  }
  void store() override {
    for (int n = 1; n <= kLines; ++n)
      record().set(DKA::KA_ST_TOKUSYU.at(n), field("GMSG", n).text(DKA::KA_ST_TOKUSYU.len));
  }
};

}  // namespace

HRB150_PAGE(HRB150V);

}  // namespace hrb::hrb150
