// 自動仕訳作成 (HRB280): the import screen of accounting-link data.  It shows the work lines of
// the link text five to a page, each line in three rows (the entry, its debit-side and its
// credit-side tax), lets the user correct, delete and page through them, and posts them (F4) or
// writes the lines not posted back into the link text (F12).  The link text is chosen on the
// location dialog HRB280A (location.h), which it opens from F2 and from its start timer.
//
// The form is screen_controls.h; every per-line control is an array of five and one procedure
// serves the whole array with the line's row (1-5) as its argument.  What is stored goes through
// the import's work (session.h): the rows are written back into their work lines only when the
// page is (at the end of a page or of the lines, and on F4, F8, F9 and F12).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dpb.h"
#include "common/records/dtm.h"
#include "journal/autojournal/session.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::autojournal {

class HRB280 : public form::Program {
 public:
  // The edition chooses the work line's layout, the rates and the older screens' behaviour.
  explicit HRB280(form::Runtime& rt, Edition edition = Edition::Current);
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
  void tax_amount_done(int row);

  // ---- keys
  void pf2_click();
  void pf3_click();
  void pf4_click();
  void balance_update();
  void pf5_click();
  void pf7_click();
  void pf8_click();
  void pf9_click();
  void turn_page(bool forward);
  void pf12_click();

  // ---- the import
  bool older() const { return edition_ == Edition::Older; }
  bool load(std::string_view link_path);   // the link text into the work; false: nothing shown
  bool show_import(const Import& im, std::string_view link_path);
  void taken_over(const std::string& why);  // the work another program took over, read again
  void resume();                           // the older edition's opening on its work lines
  std::string last_path();                 // RB280PATH.INI's line, empty when none
  void forget_last_path();
  void common_end();
  void open_location(char place);

  // ---- function-key modes
  void set_func();
  // ---- the entry row
  void entry_line_on(int row);
  void next_entry_line_on(int row);
  void entry_line_off(int row);
  // The rows shown written back into their work lines: false when one could not be (told), its
  // row left as shown.
  bool data_updt();
  void take_row(int row, DPB::Rec& line) const;
  DPB::Rec row_line(int row) const;

  // ---- paging
  Filter filter() const;
  bool read_page(const Page& page);        // false, told, when the lines could not be read
  void first_dsip();
  void next_page_dsip();
  void back_page_dsip();
  void redisplay();                        // the page again from row 1's line
  void clear_page();
  void show_lines(const std::vector<DPB::Rec>& rows, int first);
  void line_clear(int row);
  void data_disp(int row, const DPB::Rec& line);
  files::Got<DTM::Rec> description(std::int64_t number);

  // ---- account checks and the tax of a row
  void tell_read_failure();
  bool main_check(int row, bool debit);
  bool sub_check(int row, bool debit);
  std::string department_name(int code) const;
  std::string account_name(int main, int sub);
  void set_zeikbn(int row, bool debit);
  void display_zeikb(int row, bool debit, int candidate);
  bool tax_read(const SideTax& tax);
  bool calc_zeikin(int row, bool debit);
  void show_rate_text(int row, bool debit, int zkbn);
  std::string older_rate_caption(int zkbn);
  int zkbn_of(int row, bool debit) const;

  // ---- deletion
  void paint_row(int row, bool red);
  void line_delete(int row);
  void move_row_up(int to, int from);

  std::int64_t num(std::string_view name, int row) const;
  int company_digit(const files::Zoned& f) const;

  Edition edition_;
  common::FileIds ids_;
  Work work_;
  files::KeyedFile tm_;
  int row_ = 1;                          // W-GYO: the current row
  Mode mode_ = Normal;                   // W-FUNC-MODE
  std::string child_;                    // W-CHILD: "READTEXT" or the picker's name
  bool lines_shown_ = false;             // W-OPENFLG: work lines are loaded and shown
  bool data_flag_ = true;                // W-DATAFLG: the first page shows no line
  std::string link_path_;                // the link text the lines came from
  // The accounts each row's tax classes were set for (W-KAR1-TBL ...), by row 1-5.
  std::array<int, 6> kar1_tbl_{}, kar2_tbl_{}, kas1_tbl_{}, kas2_tbl_{};
  std::array<int, 2> zkbn_{};            // W-ZKBN-R, W-ZKBN-S
  std::array<int, 2> znyu_{};            // W-ZNYU-R, W-ZNYU-S: the accounts' tax-entry flags
  std::int64_t deleted_line_ = 0;        // the line the last deletion removed
  std::array<std::string, 6> shown_;     // each row's values as shown (its line as take_row makes it)
};

}  // namespace hrb::autojournal
