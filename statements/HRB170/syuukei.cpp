// The farm hub's account aggregation (F2 科目集計) on the run every hub shares
// (statements/common/aggregation_run.h): the lines of the blue return's profit and loss and
// balance sheet and of the income-and-expense statement from the parameters and the account
// master's totals, the depreciation schedule copied from the fixed-asset register, then the
// computed lines.  A new record takes its cover from the company master; a farm record kept
// keeps its cover and every part only pages edit.
#include <string>

#include "common/records/dka170.h"
#include "runtime/platform/clock.h"
#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/hub.h"
#include "statements/common/aggregation_run.h"
#include "statements/common/schedule.h"

namespace hrb::hrb170 {

void syuukei(statements::Hub& hub) {
  const platform::DateTime now = platform::now();
  const std::int32_t today = now.year * 10000 + now.month * 100 + now.day;
  statements::run_aggregation<DKA170>(
      hub, {.kind = DKA170::kFarm,
            .fresh = [today](DKA170::Rec& rec, const DJM::Rec& company) { rec = new_farm_statement(company, today); },
            .steps = [](DKA170::Rec& rec, statements::Hub& h, statements::MainAccounts& accounts) -> std::string {
              FarmNotice n = fill_farm_lines(rec, h.parameters(), accounts.lookup());
              if (n) return n.message();
              const statements::ScheduleNotice s = statements::copy_register_to_schedule(
                  rec, h.asset_path(), [&h] { return statements::ask_schedule_full(h); });
              if (s.kind != statements::ScheduleNotice::Kind::None) return s.message();
              n = compute_farm_lines(rec);
              return n ? n.message() : std::string();
            },
            .forms = [](statements::Hub&) { return statement_forms(); }});
}

}  // namespace hrb::hrb170
