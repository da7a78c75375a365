// HRB160J, the balance sheet (貸借対照表) of the blue real-estate return (hub screen 10): the
// balance-sheet page every hub shares (statements/common/balance_sheet_page.h), the income in
// (22, 6) being the blue return's line 21.  It saves on its page keys only.
#include "statements/HRB160/aggregation.h"
#include "statements/HRB160/page.h"
#include "statements/HRB160/totals.h"
#include "statements/common/balance_sheet_page.h"

namespace hrb::hrb160 {
namespace {

constexpr form::Row kScreen = statements::balance_sheet_form::screen_row("HRB160J", "青色申告決算書（不動産）");

std::string too_wide(int line) { return too_wide_message(Table::BalanceSheet, line); }

}  // namespace

class HRB160J : public statements::BalanceSheetPage<Page, DKA160> {
 public:
  explicit HRB160J(form::Runtime& rt)
      : BalanceSheetPage(rt, kScreen, {DKA160::KA_AOIRO_GAK.at(kIncomeBeforeDeductionLine), &too_wide}) {}
};

HRB160_PAGE(HRB160J);

}  // namespace hrb::hrb160
