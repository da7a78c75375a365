// The financial statements report (決算報告書): one report screen program with its footnote and
// audit-report screens, in two editions.  The module libraries register its screens with their
// edition:
//
//   HRB_MODULE(r) {
//     r.add("HRB145", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
//       return std::make_unique<fin_report::ReportScreen>(rt, fin_report::Edition::Current);
//     });
//   }
//
// The report screen aggregates the account master into the statement table of its edition
// (books/statement_layout) for a range of periods, checks the profit, and prints the cover, the
// balance sheet, the profit and loss, the cost report and the edition's fifth form on A4.  It
// writes no data file.  The screens share FIN_REPORT_COMMON_AREA.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "books/common/period_range_entry.h"
#include "books/common/report_files.h"
#include "books/statement_layout/statement.h"
#include "common/file_ids.h"
#include "runtime/form/key_range.h"
#include "runtime/form/program.h"
#include "statements/common/enter_walk.h"
#include "statements/fin_report/print.h"

namespace hrb::fin_report {

enum class Edition { Current, Older };
struct ProcessingPage;

class ReportScreen : public form::Program {
 public:
  ReportScreen(form::Runtime& rt, Edition ed);
  static form::FormDef layout(Edition ed);

  // Reads of the account master by the report screens of the process so far.
  static std::int64_t master_reads();

 private:
  void opened();
  void closechild();
  // aggregation and checks
  void aggregate(int s, int e);
  void check_profit();
  // periods and dates
  void fill_periods();
  std::int64_t start_of(int n) const;
  std::int64_t end_of(int n) const;
  std::int64_t shown(std::int64_t company_date) const;
  std::int64_t company(std::int64_t shown_date) const;
  void show_date(int which, std::int64_t date);
  void genkbn_return();
  void gnengo_return(int which);
  void year_return(int which);
  void month_return(int which);
  void day_return(int which);
  bool take_part(int which, int part);
  bool take_dates();
  // choices and print
  void gslc1_return();
  void open_page(const ProcessingPage& pg);
  void gslc3_return();
  void audit_choice_click(int n);
  std::int64_t brought_forward();
  // A read of the account master that failed since `unread_` was last cleared: told by the file
  // and its kind (true), nothing computed from it shown or printed.
  bool told_unread();
  void compose_audit();
  void gslc2_return();
  void check_click(int n);
  void pf4_click();
  bool printout();
  void print_forms();
  void focus_date_entry();
  bool dates_ready();
  // The years the dates are shown in: the era's (the company's offset) under calendar kind 1,
  // else western ones.
  days::Years shown_years() const;
  // The controls whose CLICK or RETURN prints: the print key, the print choice, the older
  // edition's 印字する.
  static std::vector<std::string_view> print_keys(Edition ed);

  Edition ed_;
  common::FileIds ids_;
  books::ReportFiles f_;
  books::statement::Table table_;
  std::int64_t suspense_ = 0;
  files::FileStatus unread_;   // the first read of an account that failed, "00" while none did
  std::string suspense_name_ = std::string(20, ' ');
  int genkbn_ = 2;
  std::int64_t from_date_ = 0, to_date_ = 0;                  // the company's calendar
  std::int64_t disp_[3] = {0, 0, 0};                           // from, to, 確定日付 as shown
  std::string nengo_[3];
  int shori_ = 0;
  // The audit text stands as composed from the dates last taken: an Enter that changes a year, a
  // month, an era name or the calendar kind, every day's Enter and a new range of periods that
  // changes the dates shown make it composed again at the audit page's opening.
  bool kansa_done_ = false;
  // GSTNO and GEDNO: a range of periods 1-14 with its start not after its end is built and
  // checked; any other sends the focus back with the table, the dates and the heads as they
  // were.  The period list takes no clicks.
  books::PeriodRangeEntry range_{*this, {
      .max = 14,
      .start_fault = books::PeriodRangeEntry::StartFault::StartOnEnter,
      .list = {},
      .show_start = [this](int n, books::PeriodRangeEntry::Via) { show_date(0, shown(start_of(n))); },
      // A table with an account that could not be read is none to print from: told, and the
      // report closes as at its opening.
      .accepted = [this](const books::PeriodRange& r, books::PeriodRangeEntry::Via) {
        aggregate(r.start, r.end);
        if (told_unread()) {
          close_myself();
          return false;
        }
        check_profit();
        return true;
      },
      // After the end period: the calendar kind for a company kept in western years (2), the start
      // date's era name for any other.
      .after_enter = [this] { field(f_.jm.get_int(DJM::JM_RKBN) == 2 ? "GENKBN" : "GNENGO1").set_focus(); },
      .keys = print_keys(ed_)}};
  // The three dates' parts, each taken at its Enter, or by the run time before a print when
  // typed without it.
  form::KeyRange dates_{*this, {"GKY1", "GKM1", "GKD1", "GKY2", "GKM2", "GKD2", "GKY3", "GKM3", "GKD3"},
                        [this] { return take_dates(); }, print_keys(ed_)};
};

// The footnote screen (脚注): the discounted and endorsed notes receivable.
class FootnoteScreen : public form::Program {
 public:
  FootnoteScreen(form::Runtime& rt, Edition ed);
  static form::FormDef layout(Edition ed);

 private:
  void store(const char* field, const files::Packed& to);
};

// The audit-report screen (監査報告): seven lines of text, stored full-width.
class AuditScreen : public form::Program {
 public:
  AuditScreen(form::Runtime& rt, Edition ed);
  static form::FormDef layout(Edition ed);
};

// The older edition's profit appropriation page (損益処分).
class AppropriationScreen : public form::Program {
 public:
  explicit AppropriationScreen(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void keisan();
  void totals();
  statements::EnterWalk walk_;
};

}  // namespace hrb::fin_report
