// Page 16 of the general statements hub, HRB150O: the profit and loss of the income-and-expense
// statement on the profit-and-loss program (statements/common/profit_loss_page.h).  The user
// types the revenue, cost-of-sales and expense amounts, the family-employee deduction and the
// names of the 24 expense lines; Enter in an amount recomputes the eight totals with the
// statement's own totals rule (the manufacturing cost in line 7).  The opening shows the totals
// as stored.  The save stores the names and the lines, the totals computed again from what it
// stores, so the stored totals always agree with the lines; the manufacturing cost goes back as
// shown.
#include <string>

#include "common/records/dka.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/page_income_profit_loss_form.h"
#include "statements/HRB150/totals.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb150 {
namespace {

using statements::kLineAmountFields;
using statements::kLineNameFields;

constexpr bool typed_name(int n) { return n >= 11 && n <= 34; }

// Revenue and cost of sales, each expense line from its name to its amount, then the
// family-employee deduction, and round to sales.
void chain(statements::EnterWalk& w) {
  for (int n : {1, 2, 3, 5, 6, 8}) w.field(kLineAmountFields[n]);
  for (int n = 11; n <= 34; ++n) w.field(kLineNameFields[n]).field(kLineAmountFields[n]);
  w.field(kLineAmountFields[38]);
}

std::string too_wide(int line) { return too_wide_message(StatementTable::IncomeProfitAndLoss, line); }

constexpr statements::LinesCost<IncomeLines> kManufacturingCost{"GSEIZO", DKA::KA_SIWAKE_SEIZO, ie_pl_totals};

constexpr statements::ProfitAndLoss<DKA, IncomeLines> kIncome{
    .lines = DKA::kIncomeLines,
    .names = DKA::KA_SIWAKE_KMK,
    .amounts = DKA::KA_SIWAKE_GAK,
    .typed_name = typed_name,
    .computed = kIncomeComputedLines,
    .totals = nullptr,
    .too_wide = too_wide,
    .chain = chain,
    .passed_over = {},
    .stays = 0,
    .next_is_hub = false,
    .balance_sheet = {},
    .shows_computed = true,
    .recompute_on_edit = false,
    .save_on_close = false,
    .cost = &kManufacturingCost,
    .stores_captions = false,
};

}  // namespace

class HRB150O : public statements::ProfitAndLossPage<DKA, Page, IncomeLines> {
 public:
  explicit HRB150O(form::Runtime& rt) : ProfitAndLossPage(rt, form::FormDef(page_o::kForm), kIncome) {}
};

HRB150_PAGE(HRB150O);

}  // namespace hrb::hrb150
