// HRB150E, the blue-return special deduction of the general statements: the real-estate income ④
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
constexpr Row kScreen =
    screen("HRB150E", "青色申告決算書（一般）", {599, 302, 360, 306}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12);
// The limit, the boxes and the keys, below the rows every hub shows alike.
constexpr Row kRest[] = {
    fkey("PF9", Key::F9, {100, 245, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {15, 245, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {245, 245, 80, 30}, "終了[PF12]"),
    label("LABEL78", {23, 199, 217, 20}, "貸借添付時の青色申告特別控除限度額"),
    field("TOKUGAK", {240, 199, 85, 20}, kAmount9),
    check("CHECK1", {16, 223, 116, 15}, "損益計算書に転記").checked(),
    check("CHECK2", {140, 223, 130, 15}, "貸借対照表添付"),
};

FormDef deduction_form() {
  FormDef f(kScreen);
  f.add(statements::kDeductionRows).add(kRest);
  return f;
}

constexpr int kDeductionLine = 47;

}  // namespace

class HRB150E : public statements::DeductionPage<Page> {
 public:
  explicit HRB150E(Runtime& rt) : DeductionPage(rt, deduction_form(), DKA::KA_A_GAKU) {}

 private:
  // The deduction to line 47; a line or total too wide stops the save.
  TransferResult transfer_deduction(std::int64_t deduction) override {
    const Transfer line47[] = {{Statement::Blue, 0, kDeductionLine, deduction, {}}};
    return whole_or_nothing(hrb150::transfer(*this, record(), line47));
  }
};

HRB150_PAGE(HRB150E);

}  // namespace hrb::hrb150
