// HRB170M, the blue-return special deduction of the farm statements, on every hub's special
// deduction page: ④ and ⑤ typed, ⑥ ⑦ or ⑧ ⑨ by the box "貸借対照表添付", the limit kept in the
// company's own hand-over file by a page-key save.  "損益計算書に転記" is ticked whenever the page
// opens, so that a deduction typed and left with a page key reaches the profit and loss: the save
// transfers it into blue line 47 and the chain works out line 48; a line too wide is told and
// leaves the profit and loss as it was, the rows stored.
#include "statements/HRB170/transfer.h"
#include "statements/HRB170/page.h"
#include "statements/common/deduction_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr std::string_view kAmount9 = "----,---,---";
constexpr int kDeductionLine = 47;

constexpr Row kScreen =
    screen("HRB170M", "青色申告決算書（農業）", {599, 302, 360, 335}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12);
// The limit, the boxes and the keys, below the rows every hub shows alike.
constexpr Row kRest[] = {
    fkey("PF9", Key::F9, {100, 265, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {15, 265, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {245, 265, 80, 30}, "終了[PF12]"),
    label("LABEL78", {23, 205, 217, 20}, "貸借添付時の青色申告特別控除限度額"),
    field("TOKUGAK", {240, 205, 85, 20}, kAmount9),
    check("CHECK1", {16, 237, 116, 15}, "損益計算書に転記").checked(),
    check("CHECK2", {140, 237, 130, 15}, "貸借対照表添付"),
};

FormDef deduction_form() {
  FormDef f(kScreen);
  f.add(statements::kDeductionRows).add(kRest);
  return f;
}

}  // namespace

class HRB170M : public statements::DeductionPage<Page> {
 public:
  explicit HRB170M(Runtime& rt) : DeductionPage(rt, deduction_form(), R::KA_TK_GAK) {}

 private:
  TransferResult transfer_deduction(std::int64_t deduction) override {
    const Transfer line[] = {{Statement::Blue, 0, kDeductionLine, deduction, {}}};
    return hrb170::transfer(record(), line);
  }
};

HRB170_PAGE(HRB170M);

}  // namespace hrb::hrb170
