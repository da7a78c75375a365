// The statement-layout trial balance screen (試算表), one program for both editions: the library
// HRB095 registers it as "HRB095" (the net-assets edition), HRB090 as "HRB090" (the capital
// edition).
//
//   HRB_MODULE(r) {
//     r.add("HRB095", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
//       return std::make_unique<books::statement::StatementScreen>(rt, books::statement::Edition::NetAssets);
//     });
//   }
//
// It shows the balance sheet or the profit and loss of a range of periods (typed in GSTNO and
// GEDNO, or picked in the period list), switches between them without reading a file, pages by
// 16 and prints both on A4 from its print panel.
#pragma once

#include <cstdint>

#include "books/statement_layout/print.h"
#include "books/statement_layout/statement.h"
#include "books/common/period_range_entry.h"
#include "books/common/report_files.h"
#include "common/file_ids.h"
#include "runtime/form/program.h"

namespace hrb::books::statement {

class StatementScreen : public form::Program {
 public:
  StatementScreen(form::Runtime& rt, Edition ed);

  static form::FormDef layout(Edition ed);

  // Reads of the account master by every screen of the process so far (a build reads each line's
  // account and the master whole for the notice; switching the statement reads nothing).
  static std::int64_t master_reads();

 private:
  void opened();
  void close_files();
  // range entry
  PeriodRangeEntry::Settings range_settings();
  void show_start(int p);
  void show_end(int p);
  bool built(int s, int e);
  bool unreadable(files::FileStatus st);
  bool accept_range();
  // grid
  void show(int kbn);
  void switch_to(int kbn, const char* radio);
  void disp_set();
  void page(int by);
  void place(int row, int col);
  // print panel
  void pr_on();
  void pr_off();
  void order_choosable(bool on);
  void check_quietly(const char* option);
  void pf2_click();
  void naiyo_click(int n);
  void jyun_click(int n);
  void naiyo_return();
  void jyun_return();
  void printok_click();

  Edition ed_;
  common::FileIds ids_;
  ReportFiles f_;
  Table table_;
  PeriodDateTable periods_{};
  int disp_kbn_ = 1;
  bool quiet_ = false;   // the program checks an option button: its CLICK procedure stays out
  PeriodRangeEntry entry_;
};

}  // namespace hrb::books::statement
