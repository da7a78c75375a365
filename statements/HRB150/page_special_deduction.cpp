// HRB150E, the blue-return special deduction (Ｋ．青色申告特別控除の計算): the real-estate income ④
// and the business income ⑤ typed, the deduction worked out for the case the box "貸借対照表添付"
// chooses: ticked, rows ⑥ ⑦ under the limit typed in 特別控除限度額; else rows ⑧ ⑨ under
// 100,000 yen.  The other pair is cleared.  A loss counts as 0, so the deduction never leaves
// 0 to the limit.  The save keeps the limit in the company's hand-over file (which the hub's
// page-2 print reads) and, with "損益計算書に転記" ticked, transfers the deduction to line 47.  The page
// is every hub's special deduction page (statements/common/deduction_page.h) on the general record.
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/deduction_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr std::string_view kAmount9 = "----,---,---";
constexpr Row kDeduction[] = {
    screen("HRB150E", "青色申告決算書（一般）", {599, 302, 360, 306}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {15, 15, 160, 20}, "Ｋ．青色申告特別控除の計算"),
    label("LABEL64", {15, 35, 195, 25}, "不動産所得の金額"),
    field("GGAK", {240, 35, 85, 25}, kAmount9).array(6, 0, 25),
    label("LABEL65", {15, 60, 195, 25}, "青色申告特別控除前の事業所得の金額").font_size(11),
    label("LABEL66", {15, 85, 65, 50}, "貸借を添付して\r\n青色申告特別控\r\n除を受ける場合").font_size(9),
    label("LABEL67", {80, 85, 130, 25}, "特別控除限度額と④との\r\nいずれか少ない方の金額").font_size(9),
    label("LABEL68", {80, 110, 130, 25}, "青色申告特別控除額"),
    label("LABEL69", {15, 135, 65, 50}, "上 記 以 外\r\nの 場 合").font_size(9),
    label("LABEL70", {80, 135, 130, 25}, "１０万円と④との\r\nいずれかすくない方の金額").font_size(9),
    label("LABEL71", {80, 160, 130, 25}, "青色申告特別控除額"),
    label("LABEL72", {210, 35, 30, 25}, "④").align(Align::Center),
    label("LABEL73", {210, 60, 30, 25}, "⑤").align(Align::Center),
    label("LABEL74", {210, 85, 30, 25}, "⑥").align(Align::Center),
    label("LABEL75", {210, 110, 30, 25}, "⑦").align(Align::Center),
    label("LABEL76", {210, 135, 30, 25}, "⑧").align(Align::Center),
    label("LABEL77", {210, 160, 30, 25}, "⑨").align(Align::Center),
    fkey("PF9", Key::F9, {100, 245, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {15, 245, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {245, 245, 80, 30}, "終了[PF12]"),
    label("LABEL78", {23, 199, 217, 20}, "貸借添付時の青色申告特別控除限度額"),
    field("TOKUGAK", {240, 199, 85, 20}, kAmount9),
    check("CHECK1", {16, 223, 116, 15}, "損益計算書に転記").checked(),
    check("CHECK2", {140, 223, 130, 15}, "貸借対照表添付"),
};

constexpr int kDeductionLine = 47;

}  // namespace

class HRB150E : public statements::DeductionPage<Page> {
 public:
  explicit HRB150E(Runtime& rt) : DeductionPage(rt, FormDef(kDeduction), DKA::KA_A_GAKU) {}

 private:
  // The deduction to line 47; a line or total too wide stops the save.
  bool transfer_deduction(std::int64_t deduction) override {
    const Transfer line47[] = {{Statement::Blue, 0, kDeductionLine, deduction, {}}};
    return tell_transfer(*this, hrb150::transfer(record(), line47));
  }
};

HRB150_PAGE(HRB150E);

}  // namespace hrb::hrb150
