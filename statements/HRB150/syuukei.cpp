// The account aggregation run (F2 科目集計): after the question, opens the statement data (made on
// first use, a record of another kind or layout replaced only after the kind question), fills the
// lines of the four statements from the parameters and the account master's totals, copies the
// fixed-asset register into the depreciation schedule, computes the total lines and stores record
// "1".  A new record takes its cover from the company master; a record kept keeps its cover and
// every part only pages edit.
//
// 完了 is said only once record "1" is stored; a notice, a refused store or No to the kind
// question stores nothing, and the statement data is closed on every ending, so the next run
// opens it afresh.
#include <algorithm>
#include <unordered_map>

#include "common/records/dka.h"
#include "common/records/dkm.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/hub.h"
#include "statements/HRB150/page2_rules.h"
#include "statements/common/page_frame.h"
#include "statements/common/schedule.h"
#include "statements/common/statement_file.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

std::string title() { return sj("科目集計"); }

// A new record "1": empty, then the cover the company master proposes, the period 01/01-12/31.
void new_statement(std::span<char> rec, const DJM::Rec& company) {
  DKA::Rec r = DKA::initialize();
  const platform::DateTime now = platform::now();
  const CoverProposal c = cover_proposal(company, now.year * 10000 + now.month * 100 + now.day);
  r.set(DKA::KA_NENGOU, c.era);
  r.set(DKA::KA_NENDO, std::int64_t{c.statement_year});
  r.set(DKA::KA_SAKNENGO, c.era);
  r.set(DKA::KA_SAKUSEIBI, std::int64_t{c.prepared});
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

// The main accounts of the account master by code, read once in key order for one run.
class MainAccounts {
 public:
  explicit MainAccounts(files::KeyedFile& km) : km_(km) {}
  const DKM::Rec* operator()(int code) {
    if (!loaded_) load();
    const auto it = accounts_.find(code);
    return it == accounts_.end() ? nullptr : &it->second;
  }

 private:
  void load() {
    loaded_ = true;
    DKM::Rec r;
    r.set(DKM::KM_KMCD, std::int64_t{0});
    if (km_.start(r, files::Rel::GE) != files::status::kOk) return;
    while (km_.read_next(r) == files::status::kOk) {
      const std::int64_t code = r.get_int(DKM::KM_KMCD);   // main account x 1000 + sub-account
      if (code % 1000 == 0) accounts_.emplace(static_cast<int>(code / 1000), r);
    }
  }
  files::KeyedFile& km_;
  bool loaded_ = false;
  std::unordered_map<int, DKM::Rec> accounts_;
};

}  // namespace

void HRB150::syuukei() {
  if (message_box(sj("科目集計を開始しますか？"), title(), box::YesNo | box::IconQuestion) != box::IdYes) return;
  // The parameters and the masters are opened each on its own: the run needs all three.
  if (!kp_.is_open()) {
    message_box(sj("パラメタが設定されていないので集計できません！"));
    return;
  }
  if (!km_.is_open() || !company_read_) {
    message_box(sj("事業所が選択されていません！"));
    return;
  }

  files::KeyedFile ka(DKA::decl());
  DKA::Rec rec;
  const statements::StatementKind kind{
      DKA::kGeneral, [this](std::span<char> r) { new_statement(r, djm_); },
      [this] {
        return message_box(statements::kind_question(), title(),
                           box::YesNo | box::IconQuestion | box::DefaultButton2) == box::IdYes;
      }};
  const statements::StatementOpen got = statements::open_statement(ka, dka_path_, rec.bytes(), kind);
  switch (got.outcome) {
    case statements::Opened::Declined:
      close_myself();   // the record is another program's: the hub leaves it alone
      return;
    case statements::Opened::Failed: {
      const std::string m = statements::failure_message(got.failure);
      message_box(m.empty() ? statements::update_failed_message() : m);
      return;
    }
    default: break;
  }

  MainAccounts accounts(km_);
  AggregationNotice n = fill_statement_lines(rec, kp_, [&](int code) { return accounts(code); });
  if (!n) {
    const statements::ScheduleNotice s = statements::copy_register_to_schedule(rec, dks_path_, [this] {
      return message_box(statements::schedule_full_question(), statements::schedule_full_title(),
                         box::YesNo | box::IconQuestion) == box::IdYes;
    });
    if (s.kind != statements::ScheduleNotice::Kind::None) {
      files::ignore(ka.close(), "nothing aggregated is stored");
      message_box(s.message());
      return;
    }
    n = compute_statement_lines(rec);
  }
  if (n) {
    files::ignore(ka.close(), "nothing aggregated is stored");
    message_box(n.message());
    return;
  }
  const files::FileStatus wrote = ka.rewrite(rec.data());
  const files::FileStatus closed = ka.close();
  if (wrote != files::status::kOk || closed != files::status::kOk) {
    message_box(got.outcome == statements::Opened::Created         ? statements::failure_message(statements::OpenFailure::Create)
                : got.outcome == statements::Opened::Reinitialised ? statements::failure_message(statements::OpenFailure::Reinitialise)
                                                                   : statements::update_failed_message());
    return;
  }
  message_box(sj("科目集計を完了しました！"));
}

}  // namespace hrb::hrb150
