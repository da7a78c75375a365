// 科目外部コード入力・保守 (HRBA110): the external code of every main account of an account model
// (business types 1-4, models SNR1-SNR4) or of the current company (5, its account master),
// listed in the grid GTABLE1, typed over, taken from the company's own model with F3 and stored
// with F11.  The grid is the only copy of the list.  F2 opens the list print HRBA110H.
#pragma once

#include <vector>

#include "accounts/common/external_codes.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRBA110 : public form::Program {
 public:
  explicit HRBA110(form::Runtime& rt);
  static form::FormDef layout();

  static constexpr int kGridRows = 2000;   // the most main accounts a list holds
  static constexpr int kPage = 15;         // rows a paging key moves

 private:
  void opened();
  void closed();
  void closechild();
  void gyosyu_return();
  void gyosyu_edit();
  void radio_click(int type);
  void gtable1_edit();
  void pf1_click();
  void pf2_click();
  void pf3_click();
  void pf8_click();
  void pf9_click();
  void pf11_click();
  void pf12_click();

  void load(int type);                        // NR-DISP (1-4) or KM-DISP (5)
  bool fill(files::KeyedFile& f, std::string_view what);
  void take_list(int type);                   // the list chosen, the grid open for typing
  void end_step();
  void set_choice_enabled(bool on);
  void focus_choice();
  std::vector<CodeRow> rows() const;

  common::FileIds ids_;
  files::KeyedFile jm_f_;
  files::KeyedFile nr_f_;        // the model shown, open for update while it is shown
  std::string km_path_;
  DJM::Rec jm_rec_;
  bool open_err_ = false;        // the company could not be read: type 5 is not offered
  int row_count_ = 0;
  std::vector<Decimal> loaded_codes_;   // the codes of the list's rows as loaded
  int page_top_ = 0, page_bottom_ = 0;
  bool choosing_ = false;        // the program checks a radio button itself
  bool own_focus_ = false;       // the program moves the focus to GYOSYU itself
};

}  // namespace hrb::accounts
