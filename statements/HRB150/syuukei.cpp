// The general hub's account aggregation (F2 科目集計) on the run every hub shares
// (statements/common/aggregation_run.h): fills the lines of the four statements from the
// parameters (a builder's from the builder's kinds) and the account master's totals, copies the fixed-asset register into the
// depreciation schedule and computes the total lines.  A new record takes its cover from the
// company master; a record kept keeps its cover and every part only pages edit.
#include <algorithm>
#include <string>

#include "common/records/dka.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/hub.h"
#include "statements/HRB150/page2_rules.h"
#include "statements/common/aggregation_run.h"
#include "statements/common/closing_year.h"
#include "statements/common/parameters.h"
#include "statements/common/schedule.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

// A new record "1": empty, then the cover the company master proposes, the period 01/01-12/31.
void new_statement(std::span<char> rec, const DJM::Rec& company) {
  DKA::Rec r = DKA::initialize();
  const platform::DateTime now = platform::now();
  const CoverProposal c = cover_proposal(company, now.year * 10000 + now.month * 100 + now.day);
  statements::put_cover_dates(r.bytes(), c);
  r.set(DKA::KA_ADR1, c.address1);
  r.set(DKA::KA_ADR2, c.address2);
  r.set(DKA::KA_NAME, c.name);
  r.set(DKA::KA_YAGO, c.trade_name);
  r.set(DKA::KA_KAISITUKI, std::int64_t{c.from_month});
  r.set(DKA::KA_KAISIBI, std::int64_t{c.from_day});
  r.set(DKA::KA_OWARITUKI, std::int64_t{c.to_month});
  r.set(DKA::KA_OWARIBI, std::int64_t{c.to_day});
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}

}  // namespace

void syuukei(statements::Hub& hub) {
  // The kinds the hub chose: the lines the run fills, the accounts it tells as left off a form
  // and the pages' transfers all follow the same ones.  Kinds the hub could not read the
  // parameters for are chosen again once the run has read them through.
  StatementKinds kinds = hub.kinds().value_or(kGeneralKinds);
  statements::run_aggregation<DKA>(
      hub, {.kind = DKA::kGeneral,
            .fresh = [](DKA::Rec& rec, const DJM::Rec& company) { new_statement(rec.bytes(), company); },
            .steps = [&kinds](DKA::Rec& rec, statements::Hub& h, statements::MainAccounts& accounts) -> std::string {
              if (!h.kinds()) {
                const files::Got<StatementKinds> k =
                    statement_kinds(h.parameters(), h.company_record().get_int(DJM::JM_BUSINESS_TYPE));
                if (!k) return statements::unreadable_parameters_message(h.parameters_path(), k.status());
                kinds = *k;
              }
              AggregationNotice n = fill_statement_lines(rec, h.parameters(), accounts.lookup(), kinds);
              if (n) return n.message();
              const statements::ScheduleNotice s = statements::copy_register_to_schedule(
                  rec, h.asset_path(), [&h] { return statements::ask_schedule_full(h); });
              if (s.kind != statements::ScheduleNotice::Kind::None) return s.message();
              n = compute_statement_lines(rec);
              return n ? n.message() : std::string();
            },
            .forms = [&kinds](statements::Hub&) { return statement_forms(kinds); }});
}

}  // namespace hrb::hrb150
