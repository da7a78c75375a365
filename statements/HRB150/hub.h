// The general statements hub HRB150 (青色申告決算書、収支内訳書（一般）), opened from the
// year-end menu for a general business or builder: the 25 page screens of the blue return and
// the income-and-expense statement, chosen by number (80, 90: all pages of one statement) or by
// ticks and walked with the pages' F9/F8; the account aggregation (F2); the aggregation
// parameters (F10); the two prints (F5, F6); help (F1).
//
// It keeps the aggregation parameters, the account master and the company master open for input
// from its opening to its close; each is opened on its own, and the aggregation is refused while
// one of them is not open.  The statement data is opened only to check it (a record of another
// kind or layout says "業種が違います！") and by the aggregation.
#pragma once

#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "statements/HRB150/walk.h"

namespace hrb::hrb150 {

// What the hub's two prints hang on (filled by the print runs' own source file):
//   HRB150_PRINTS(bind_print_boxes, printout1, printout2);
struct HubPrints {
  void (*bind)(form::Program& hub) = nullptr;     // the print check boxes' procedures
  void (*blue)(form::Program& hub) = nullptr;     // F5: the blue return
  void (*income)(form::Program& hub) = nullptr;   // F6: the income-and-expense statement
};
HubPrints& hub_prints();

class HRB150 : public form::Program {
 public:
  explicit HRB150(form::Runtime& rt);

  // The files the hub keeps open (the aggregation reads them).
  files::KeyedFile& parameters() { return kp_; }
  files::KeyedFile& accounts() { return km_; }
  files::KeyedFile& company() { return jm_; }
  const DJM::Rec& company_record() const { return djm_; }
  const std::string& statement_path() const { return dka_path_; }
  const std::string& asset_path() const { return dks_path_; }

 private:
  void hrb150_opened();
  void hrb150_close();
  void hrb150_closechild();
  void gslc_return();
  void pf3_click();
  void check1_click(int page);
  void pf2_click();
  void pf10_click();
  void pf1_click();
  void pf12_click() { close_myself(); }
  void print(void (*run)(form::Program&));

  void check_statement_data();
  void screendisp();
  void end_walk();
  Ticks ticks() const;
  void open_parameters();
  void syuukei();   // the account aggregation (syuukei.cpp)

  common::FileIds ids_;
  std::string dks_path_, skp_path_, dkm_path_, djm_path_, dka_path_;
  files::KeyedFile kp_, km_, jm_;
  DJM::Rec djm_;
  bool company_read_ = false;
  std::string last_sheet_;        // the page screen opened last
  bool parameters_screen_ = false;   // the parameter screen is open
};

}  // namespace hrb::hrb150

#define HRB150_PRINTS(BIND, BLUE, INCOME) \
  [[maybe_unused]] static const bool hrb150_prints_hooked = (::hrb::hrb150::hub_prints() = {BIND, BLUE, INCOME}, true)
