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

constexpr Row kScreen =
    screen("HRB150E", "青色申告決算書（一般）", {599, 302, 360, 306}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12);
// The limit, the boxes and the keys below the rows, at this screen's heights.
constexpr statements::DeductionHeights kHeights{.limit = 199, .boxes = 223, .keys = 245};

constexpr int kDeductionLine = 47;

}  // namespace

class HRB150E : public statements::DeductionPage<Page> {
 public:
  explicit HRB150E(Runtime& rt) : DeductionPage(rt, statements::deduction_form(kScreen, kHeights), DKA::KA_A_GAKU) {}

 private:
  // The deduction to line 47; a line or total too wide stops the save.
  TransferResult transfer_deduction(std::int64_t deduction) override {
    const Transfer line47[] = {{Statement::Blue, 0, kDeductionLine, deduction, {}}};
    return whole_or_nothing(hrb150::transfer(*this, record(), line47));
  }
};

HRB150_PAGE(HRB150E);

}  // namespace hrb::hrb150
