// The year update of the new fiscal year screen: the closing year's appropriation booked into its
// closing adjustments (period 14), every account carried into the next year, the postings dated
// after the year end kept as the new year's first slips, the company master rolled one year on.
//
// A company that is not whole by the recovery's rules (records set aside not back, postings that
// do not decode, opening balances that do not decode ...: whole/whole.h) is not rolled on:
// the update judges it under its own hold, on the files it has just copied, before anything of the
// new year is built.
//
// Nothing of the current company is written until the whole new year has been built: the update
// works on the company's file set copied under its work names (store/companies/new_company.h
// YearCommit) and puts it in place in one commit step; when the closing year is kept, that step
// also moves the company's files as they stood under a further company's number and lists it.  A
// failure leaves the company as it was and no copy listed; a kill during the commit is finished
// at the next start.
//
//   company::YearRequest q{.keep = true, .calendar = 2, .renumber = true, .lines = ..., .today = ...};
//   company::YearUpdate u(ids, [&](std::string_view cp932) { label.set_caption(cp932); });
//   company::YearOutcome r = u.run(q);      // r.ok, or r.message (CP932) to show
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profit.h"

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/got.h"

namespace hrb::company {

// One appropriation line: the debit and credit account by external code and sub-account code (a
// main code 0: that side posts nothing) and the amount.
struct AppropriationLine {
  std::int64_t dr_main = 0, dr_sub = 0, amount = 0, cr_main = 0, cr_sub = 0;
};

struct YearRequest {
  bool keep = false;          // the closing year stays as a company of its own
  int calendar = 2;           // the new year's dates: 1 era years, 2 western years
  bool renumber = false;      // the fixed assets numbered anew
  std::array<AppropriationLine, 6> lines{};
  std::int64_t today = 0;     // western YYYYMMDD
  // The figures the lines were made from, as the screen showed them (line_figures): the update
  // reads them again from the company as it holds it and refuses (stale) when they differ, so
  // that it never books a profit or an owner's balance another program has changed meanwhile.
  // Every caller gives them: left as they start (none known) they differ from any company's, and
  // the update refuses rather than book lines made from figures nobody read.
  LineFigures shown;
};

struct YearOutcome {
  bool ok = false;
  // CP932: what stopped the update; with `half_done`, what of the update that is in is left to
  // the next start.
  std::string message;
  // The update is in (ok), but the last steps of its commit failed twice and are left to the next
  // start.  An update that stopped (not ok) left the company as it was, and can be run again as
  // it stands.
  bool half_done = false;
  // Refused, nothing changed: the company's figures under the update's hold are no longer those
  // the lines were made from (YearRequest::shown); they are to be read again and the lines made anew.
  bool stale = false;
  // Refused, nothing changed: the company as the update holds it and copies it is not whole by
  // the recovery's rules (recovery::not_whole); `message` says what and what to do.
  bool not_whole = false;
};

class YearUpdate {
 public:
  YearUpdate(common::FileIds& ids, std::function<void(std::string_view)> progress);
  YearOutcome run(const YearRequest& q);

 private:
  common::FileIds& ids_;
  std::function<void(std::string_view)> progress_;
};

// What keeps company `number` from its year update before anything is asked: the message
// (CP932) the update refuses with while a file of the company has a rollback journal the start
// kept, naming each journal; empty when none is kept.
std::string held_back(common::FileIds& ids, int number);

// A registered company (not a free entry) other than number `except` whose code and 40-character
// name are the company master's and whose fiscal year begins on `start` (YYYYMMDD as the list
// holds it).  A list not there has none; a list that could not be read gives its failure.
files::Got<bool> registered_like(common::FileIds& ids, const DJM::Rec& jm, std::int64_t start, int except = 0);

// The company's new-year master: save marks cleared, last chosen `today`, the term counted on,
// the start date and the 20 period dates one year on (day 99 stays 99, a February end follows the
// calendar), the era moved or the calendar changed to `calendar`.  `era_rows` are the management
// file's era table rows 1-6 (name, offset).  The flags tell what the postings' dates undergo.
struct RolledMaster {
  bool calendar_changed = false, era_changed = false;
};
struct EraRow {
  std::string name;
  int offset = 0;
};
RolledMaster roll_master(DJM::Rec& jm, int calendar, const std::array<EraRow, 6>& era_rows, std::int64_t today);
// A carried posting's date as the new calendar holds it.
std::int64_t roll_posting_date(std::int64_t date, const DJM::Rec& rolled, const RolledMaster& how,
                               const std::array<EraRow, 6>& era_rows);

}  // namespace hrb::company
