#include "statements/common/aggregation_run.h"

#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "runtime/files/loaded.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/common/closing_year.h"
#include "statements/common/page_frame.h"
#include "statements/common/parameters.h"
#include "statements/common/schedule.h"
#include "statements/common/statement_file.h"

namespace hrb::statements {
namespace {

using namespace form;

std::string title() { return sj("科目集計"); }

}  // namespace

void MainAccounts::load() {
  loaded_ = true;
  DKM::Rec key;
  key.set(DKM::KM_KMCD, std::int64_t{0});
  if (const files::FileStatus st = km_.start(key, files::Rel::GE); !st.ok()) {
    if (st != files::status::kNotFound) failure_ = st;
    return;
  }
  for (;;) {
    files::Got<DKM::Rec> r = km_.next<DKM::Rec>();
    if (!r) {
      if (r.failed()) failure_ = r.status();
      return;
    }
    const std::int64_t code = r->get_int(DKM::KM_KMCD);   // main account x 1000 + sub-account
    if (code % 1000 != 0 || !index_.emplace(static_cast<int>(code / 1000), accounts_.size()).second) continue;
    accounts_.push_back(std::move(r).record());
  }
}

files::FileStatus MainAccounts::failure() {
  if (!loaded_) load();
  return failure_;
}

const DKM::Rec* MainAccounts::operator()(int code) {
  if (!loaded_) load();
  const auto it = index_.find(code);
  return it == index_.end() ? nullptr : &accounts_[it->second];
}

std::span<const DKM::Rec> MainAccounts::all() {
  if (!loaded_) load();
  return accounts_;
}

std::vector<std::string> statement_warnings(Hub& hub, MainAccounts& accounts, std::span<const StatementForm> forms,
                                            const BalanceSheet& b) {
  const std::string key(text::rtrim(hub.control("PF10").text()));   // the key that opens the parameters
  std::vector<std::string> boxes =
      unplaced_messages(unplaced_accounts(hub.parameters(), forms, accounts.all()), forms, key, hub.parameters_path());
  if (std::string m = unbalanced_message(b); !m.empty()) boxes.push_back(std::move(m));
  return boxes;
}

bool ask_schedule_full(Hub& hub) {
  return hub.message_box(schedule_full_question(), schedule_full_title(), box::YesNo | box::IconQuestion) ==
         box::IdYes;
}

void run_aggregation(Hub& hub, std::span<char> rec, const AggregationRun& run) {
  if (hub.message_box(sj("科目集計を開始しますか？"), title(), box::YesNo | box::IconQuestion) != box::IdYes) return;
  // The parameters and the masters are opened each on its own: the run needs all three.
  if (!hub.parameters().is_open()) {
    hub.message_box(hub.parameters_opened() == files::status::kMissing
                        ? sj("パラメタが設定されていないので集計できません！")
                        : unreadable_parameters_message(hub.parameters_path(), hub.parameters_opened()));
    return;
  }
  // A line that cannot be read stops the run here, named, before anything is filled.
  if (const files::FileStatus st = read_through(hub.parameters()); st != files::status::kOk) {
    hub.message_box(unreadable_parameters_message(hub.parameters_path(), st));
    return;
  }
  // An account master that is not there is no company to aggregate; one whose opening failed
  // (the disk, another program's lock, damage) is told as that failure, never as no company.
  if (!hub.accounts().is_open() || !hub.company_read()) {
    const files::FileStatus st = hub.accounts_opened();
    hub.message_box(!hub.company_read() || st.ok() || st == files::status::kMissing
                        ? sj("事業所が選択されていません！")
                        : common::read_failure_text(common::label_of("DKM "), st, hub.accounts_path()));
    return;
  }

  files::KeyedFile ka(run.decl);
  // What the run stores over, as the opening found it: the boxes that come between (the kind
  // question, the schedule's) let other programs store a page meanwhile.
  files::Loaded loaded;
  const StatementKind kind{
      .kind = run.kind, .fresh = run.fresh, .reinitialise = [&hub] { return ask_kind_question(hub, title()); }, .loaded = &loaded};
  const StatementOpen got = open_statement(ka, hub.statement_path(), rec, kind);
  switch (got.outcome) {
    case Opened::Declined:
      hub.close_myself();   // the record is another program's: the hub leaves it alone
      return;
    case Opened::Failed: hub.message_box(failure_message(got, hub.statement_path())); return;
    default: break;
  }

  // A record the new year carried from the closing year is made this year's: kept first as the
  // closing year's copy that the pages' figures are judged by, its cover then naming this year.
  const CoverProposal proposal = cover_proposal(hub.company_record(), static_cast<std::int32_t>(platform::now().yyyymmdd()));
  const StatementYear fiscal = fiscal_year(proposal);
  const bool carried_record = got.outcome == Opened::Read && carried(rec, fiscal);
  ClosingCopy copy = carried_record ? copy_to_keep(ka, rec, fiscal) : ClosingCopy{};
  if (!copy.status.ok()) {
    files::ignore(ka.close(), "nothing aggregated is stored");
    hub.message_box(failure_message({Opened::Failed, OpenFailure::Read, copy.status}, hub.statement_path()));
    return;
  }

  // The accounts read whole before anything is summed over them: one that could not be read stops
  // the run, named, with nothing filled or stored.
  MainAccounts accounts(hub.accounts());
  if (const files::FileStatus st = accounts.failure(); !st.ok()) {
    files::ignore(ka.close(), "nothing aggregated is stored");
    const std::string_view what = common::label_of("DKM ");
    hub.message_box(common::read_failure_text(what, st, hub.accounts().host_path().string()));
    return;
  }
  // The lines still the closing year's go: what the steps do not fill of them is blank this year.
  if (carried_record) blank_closing_figures(rec, copy.bytes, run.lines);
  const std::string notice = run.steps(hub, accounts);
  if (!notice.empty()) {
    files::ignore(ka.close(), "nothing aggregated is stored");
    hub.message_box(notice);
    return;
  }
  if (carried_record) {
    put_cover_dates(rec, proposal);
    // Every line is this year's now: the books', or made this year's before.
    make_this_years(copy, run.lines);
  }
  // Stored only over record "1" and its copy as the opening found them, compared under the file's
  // write lock: another program's store since (a page saved while a box was up, another
  // aggregation) stops the run with nothing stored, told as its change; F2 then aggregates over it.
  // The aggregation is worked out from what was read (the parts it keeps, the closing year's lines
  // it blanks) and from the answers given, so it is never read again here and stored over what the
  // user's answers were not given for.
  common::WholeChange change({&ka});
  files::FileStatus st = change.lock(loaded) ? files::status::kOk : change.status();
  if (st.ok()) st = store_statement(ka, hub.statement_path(), rec, got, &copy);
  if (!st.ok()) {
    if (ka.is_open()) files::ignore(ka.close(), "nothing aggregated is stored");
    // Another program's store since is told as what it is for a run: nothing was typed here, the
    // sums are what is not stored, and F2 once more sums over that program's record.
    hub.message_box(common::changed_since_loaded(st)
                        ? sj("他のプログラムが、青色申告決算データを変更しました。\r（科目集計を始めた後の変更です。）\r"
                             "集計結果は登録していません。\r\r科目集計を中止しました。もう一度、科目集計を行ってください。")
                        : store_failure_message(got, st, hub.statement_path()));
    return;
  }
  if (run.warnings)
    for (const std::string& m : run.warnings(hub, accounts)) hub.message_box(m);
  hub.message_box(carried_record ? aggregated_text(fiscal) : sj("科目集計を完了しました！"));
}

}  // namespace hrb::statements
