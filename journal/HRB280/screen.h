// 自動仕訳作成 (HRB280): the import screen of accounting-link data.  It shows the work lines of
// the link text five to a page, each line in three rows (the entry, its debit-side and its
// credit-side tax), lets the user correct, delete and page through them, and posts them (F4) or
// writes the lines not posted back into the link text (F12).  The link text is chosen on the
// location dialog HRB280A (location.h), which it opens from F2 and from its start timer.
//
// The form is screen_controls.h; every per-line control is an array of five and one procedure
// serves the whole array with the line's row (1-5) as its argument.
#pragma once

#include <array>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::autojournal {

class HRB280 : public form::Program {
 public:
  explicit HRB280(form::Runtime& rt);
  static form::FormDef layout();

  // The function-key modes: 0 the whole screen, 1 a debit tax amount, 2 a credit tax amount.
  enum Mode { Normal = 0, DebitTax = 1, CreditTax = 2 };

 private:
  // ---- screen events
  void opened();
  void closing();
  void closechild();
  void timer1_timer();
  void r_slc_click(int option);

  // ---- row fields
  void field_edit(int row, Mode mode);
  void i_date_edit(int row);
  void i_date_return(int row);
  void i_kar1_return(int row);
  void i_kar2_return(int row);
  void i_kingk_return(int row);
  void i_kas1_return(int row);
  void i_kas2_return(int row);
  void i_tkno_return(int row);
  void i_tek1_return(int row);
  void i_tek2_return(int row);
  void i_kingkzr_return(int row);
  void i_kingkzs_return(int row);

  // ---- keys
  void pf2_click();
  void pf3_click();
  void pf4_click();
  void pf5_click();
  void pf7_click();
  void pf8_click();
  void pf9_click();
  void pf12_click();

  // ---- sections
  void set_func();
  void entry_line_on(int row);
  void next_entry_line_on(int row);
  void entry_line_off(int row);
  void open_location(char place);
  int zkbn_of(int row, bool debit) const;

  common::FileIds ids_;
  files::KeyedFile jm_f_;
  DJM::Rec jm_;
  int row_ = 1;                // W-GYO: the current row
  Mode mode_ = Normal;         // W-FUNC-MODE
  std::string child_;          // W-CHILD: "READTEXT" or the picker's name
  bool lines_shown_ = false;   // W-OPENFLG
};

}  // namespace hrb::autojournal
