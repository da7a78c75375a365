// Page 16 of the general statements hub, HRB150O: the profit and loss of the income-and-expense
// statement.  The user types the revenue, cost-of-sales and expense amounts, the family-employee
// deduction and the names of the 24 expense lines; Enter in an amount recomputes the eight totals
// with the statement's own totals rule.  The save stores the lines and the totals computed again
// from what it stores, so the stored totals always agree with the lines.
#include <array>
#include <cstdint>
#include <string>

#include "common/records/dka.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/page_income_profit_loss_form.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/totals.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb150 {
namespace {

using namespace page_o;

// The 31 amounts the user types (the other eight are the totals, and the manufacturing cost is
// the aggregation's).
constexpr std::array<int, 31> kEntryLines = {1,  2,  3,  5,  6,  8,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                             21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38};

class HRB150O : public Page {
 public:
  explicit HRB150O(form::Runtime& rt) : Page(rt, form::FormDef(kForm), {.first_field = {"GGAK1"}}) {
    walk_.field("GGAK1").field("GGAK2").field("GGAK3").field("GGAK5").field("GGAK6").field("GGAK8");
    walk_.rows({"GKNM#", "GGAK#"}, 24, 11).field("GGAK38");
    walk_.bind(*this, {"GGAK1", "GGAK2", "GGAK3", "GGAK5", "GGAK6", "GGAK8", "GGAK#", "GGAK38"},
               [this] { keisan(); });
  }

 private:
  // The record's names of lines 11-34 and all 39 amounts with the manufacturing cost, as stored
  // (the totals too: they are computed again at the first Enter in an amount).
  void scrdisplay() override {
    const DKA::Rec& ka = record();
    for (int n = 11; n <= 34; ++n) field(name_field(n)).set_text(ka.get(DKA::KA_SIWAKE_KMK.at(n)));
    for (int n = 1; n <= DKA::kIncomeLines; ++n) field(amount_field(n)).set_value(ka.get(DKA::KA_SIWAKE_GAK.at(n)));
    field("GSEIZO").set_value(ka.get(DKA::KA_SIWAKE_SEIZO));
  }

  // The lines as the screen shows them, the totals computed from the entered ones.
  IncomeLines screen_lines(int& too_wide) const {
    IncomeLines l{};
    for (int n : kEntryLines) l[n] = field(amount_field(n)).value().to_int();
    too_wide = ie_pl_totals(l, manufacturing_cost());
    return l;
  }
  std::int64_t manufacturing_cost() const { return field("GSEIZO").value().to_int(); }

  void keisan() {
    int too_wide = 0;
    const IncomeLines l = screen_lines(too_wide);
    for (int n : kIncomeComputedLines) field(amount_field(n)).set_value(Decimal(static_cast<long long>(l[n])));
  }

  // The names and the entered amounts, and the totals computed again from them: the stored totals
  // agree with the stored lines also when an amount was changed without Enter.  A total beyond
  // what its 9-digit field holds is told, and nothing is stored.
  void store() override {
    int too_wide = 0;
    const IncomeLines l = screen_lines(too_wide);
    if (too_wide) {
      message_box(AggregationNotice{AggregationNotice::Kind::TooWide, StatementTable::IncomeProfitAndLoss, too_wide}
                      .message());
      refuse();
      return;
    }
    DKA::Rec& ka = record();
    for (int n = 11; n <= 34; ++n) ka.set(DKA::KA_SIWAKE_KMK.at(n), field(name_field(n)).text(14));
    for (int n = 1; n <= DKA::kIncomeLines; ++n) ka.set(DKA::KA_SIWAKE_GAK.at(n), l[n]);
    ka.set(DKA::KA_SIWAKE_SEIZO, manufacturing_cost());
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150O);

}  // namespace hrb::hrb150
