// Pages 17 and 18 of the general statements hub: the sales detail HRB150P and the purchases
// detail HRB150Q, one program built twice from the twin table.  The page edits its 288-byte
// block of record "1"; Enter walks name, address and amount row by row and brings the total up
// to date after every amount.  Saved with "損益計算書に転記" ticked, the total replaces the
// profit-and-loss line that the aggregation parameters give the page's account, and the
// statement's totals follow; a refused transfer (a line too wide for the total too) is told and
// the block is saved all the same, the profit and loss as it was.
#include <array>
#include <cstdint>

#include "common/records/dka.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page_sales_purchases_form.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/amount_fields.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb150 {
namespace {

using namespace detail_page;

class DetailPage : public Page {
 public:
  DetailPage(form::Runtime& rt, const Twin& twin, std::span<const form::Row> rows)
      : Page(rt, form::FormDef(rows), {.first_field = {"GNAME1"}}),
        twin_(twin),
        row_{{{"GNAME#", *twin.name}, {"GADDR#", *twin.addr}, {"GGAK#", *twin.amount}}},
        others_{{{"GKENSUU", *twin.count}, {amount_field(9), *twin.others}}} {
    walk_.rows({"GNAME#", "GADDR#", "GGAK#"}, kRows).field("GKENSUU").field("GGAK9");
    walk_.bind(*this, {"GGAK#", "GGAK9"}, [this] { keisan(); });
    stores_into(row_, form::Rows{1, kRows});
    stores_into(others_);
  }

 private:
  void scrdisplay() override {
    form::show_fields(*this, row_, record(), form::Rows{1, kRows});
    form::show_fields(*this, others_, record());
    keisan();
  }

  // The nine amounts on the screen; the count of the others is no amount.
  void keisan() {
    std::int64_t total = 0;
    for (int row = 1; row <= 9; ++row) total += field(amount_field(row)).value().to_int();
    field("GTOTAL").set_value(total);
  }

  void store() override {
    form::take_fields(*this, row_, record(), form::Rows{1, kRows});
    form::take_fields(*this, others_, record());
  }

  // The block's total into the line of the page's account; the block is stored whatever the
  // transfer refused, but for a line its total cannot fit (told: nothing is stored, as on every
  // page of the hub).
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    DKA::Rec& ka = record();
    std::int64_t total = ka.get_int(*twin_.others);
    for (int row = 1; row <= kRows; ++row) total += ka.get_int(twin_.amount->at(row));
    const Transfer block[] = {{Statement::Income, twin_.account, 0, total, sj(twin_.wrong_parameters)}};
    return hrb150::transfer(*this, ka, block);
  }

  const Twin& twin_;
  // Row n's name, address and amount, entry n of the block's tables; the others' count and amount.
  const std::array<form::Binding, 3> row_;
  const std::array<form::Binding, 2> others_;
  statements::EnterWalk walk_;
};

class HRB150P : public DetailPage {
 public:
  explicit HRB150P(form::Runtime& rt) : DetailPage(rt, kSales, kSalesForm) {}
};
class HRB150Q : public DetailPage {
 public:
  explicit HRB150Q(form::Runtime& rt) : DetailPage(rt, kPurchases, kPurchasesForm) {}
};

}  // namespace

HRB150_PAGE(HRB150P);
HRB150_PAGE(HRB150Q);

}  // namespace hrb::hrb150
