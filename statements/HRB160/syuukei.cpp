// The real-estate hub's account aggregation (F2 科目集計) on the run every hub shares
// (statements/common/aggregation_run.h): fills the lines of the blue return's profit and loss,
// the balance sheet and the income-and-expense profit and loss from the parameters and the
// account master's totals, copies the fixed-asset register into the depreciation rows (the area
// left 0, the business share as 貸付割合) and computes the total lines.  A new record takes its
// cover from the company master; a record kept keeps its cover and every part only pages edit.
#include "common/records/dka160.h"
#include "runtime/platform/clock.h"
#include "statements/HRB160/aggregation.h"
#include "statements/HRB160/hub.h"
#include "statements/common/aggregation_run.h"
#include "statements/common/closing_year.h"
#include "statements/common/cover.h"
#include "statements/common/schedule.h"

namespace hrb::hrb160 {
namespace {

// A new record "1": empty, then the cover the company master proposes, the period 01/01-12/31.
void new_statement(DKA160::Rec& r, const DJM::Rec& company) {
  r = DKA160::initialize();
  const platform::DateTime now = platform::now();
  const statements::CoverProposal c = statements::cover_proposal(company, now.year * 10000 + now.month * 100 + now.day);
  statements::put_cover_dates(r.bytes(), c);
  r.set(DKA160::KA_ADR1, c.address1);
  r.set(DKA160::KA_ADR2, c.address2);
  r.set(DKA160::KA_NAME, c.name);
  r.set(DKA160::KA_JMM, std::int64_t{c.from_month});
  r.set(DKA160::KA_JDD, std::int64_t{c.from_day});
  r.set(DKA160::KA_IMM, std::int64_t{c.to_month});
  r.set(DKA160::KA_IDD, std::int64_t{c.to_day});
}

}  // namespace

void syuukei(statements::Hub& hub) {
  statements::run_aggregation<DKA160>(
      hub, {.kind = DKA160::kRealEstate,
            .fresh = &new_statement,
            .steps = [](DKA160::Rec& rec, statements::Hub& h, statements::MainAccounts& accounts) -> std::string {
              if (std::string n = fill_statement_lines(rec, h.parameters(), accounts.lookup()); !n.empty()) return n;
              const statements::ScheduleNotice s = statements::copy_register_to_schedule(
                  rec, h.asset_path(), [&h] { return statements::ask_schedule_full(h); });
              if (s.kind != statements::ScheduleNotice::Kind::None) return s.message();
              return compute_statement_lines(rec);
            },
            .forms = [](statements::Hub&) { return statement_forms(); }});
}

}  // namespace hrb::hrb160
