// HRB150M, the balance sheet (貸借対照表) of the general statements: the balance-sheet page every
// hub shares (statements/common/balance_sheet_page.h), the income in (22, 6) being the blue
// return's line 46.
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/common/balance_sheet_page.h"

namespace hrb::hrb150 {
namespace {

constexpr form::Row kScreen = statements::balance_sheet_form::screen_row("HRB150M", "青色申告決算書（一般）");

std::string too_wide(int line) { return too_wide_message(StatementTable::BalanceSheet, line); }

}  // namespace

class HRB150M : public statements::BalanceSheetPage<Page, DKA> {
 public:
  explicit HRB150M(form::Runtime& rt) : BalanceSheetPage(rt, kScreen, {DKA::KA_AOIRO_GAK.at(46), &too_wide}) {}
};

HRB150_PAGE(HRB150M);

}  // namespace hrb::hrb150
