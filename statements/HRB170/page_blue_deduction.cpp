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

constexpr int kDeductionLine = 47;

constexpr Row kScreen =
    screen("HRB170M", "青色申告決算書（農業）", {599, 302, 360, 335}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12);
// The limit, the boxes and the keys below the rows, at this screen's heights.
constexpr statements::DeductionHeights kHeights{.limit = 205, .boxes = 237, .keys = 265};

}  // namespace

class HRB170M : public statements::DeductionPage<Page> {
 public:
  explicit HRB170M(Runtime& rt) : DeductionPage(rt, statements::deduction_form(kScreen, kHeights), R::KA_TK_GAK) {}

 private:
  TransferResult transfer_deduction(std::int64_t deduction) override {
    const Transfer line[] = {{Statement::Blue, 0, kDeductionLine, deduction, {}}};
    return hrb170::transfer(record(), line);
  }
};

HRB170_PAGE(HRB170M);

}  // namespace hrb::hrb170
