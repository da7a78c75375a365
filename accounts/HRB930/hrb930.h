// The account and model editor HRB930 (科目（モデル）保守): a maintenance screen, started from
// outside the menus, that shows, changes, creates and deletes account records one at a time,
// either in the current company's account master (choice 1, balances included) or in the account
// model of a business type (choice 2, models SNR1-SNR4).  No field is validated but the amounts:
// one its eleven-digit field cannot hold is refused (at Enter, and before the record is stored);
// a record is stored when the user leaves it with NEXT, BACK or END after changing it.  The user
// file is chosen only when the company master's record 1 reads and the account master opens:
// otherwise a box says why and the screen stays with the choice.  A record whose read fails is
// told, and its fields take no typing until it reads; a store or a removal goes in whole with its
// commit, or is told and leaves the file and the screen as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/snr.h"
#include "common/whole_change.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRB930 : public form::Program {
 public:
  explicit HRB930(form::Runtime& rt);

  static form::FormDef layout();

 private:
  void hrb930_opened();

  // ---- the choice
  void gslc_return();
  void radio1_click();
  void radio2_click();
  void ggyousyu_return();
  void business_click(int type);
  void scrdisp();
  bool open_user_file();
  void back_to_choice(bool types);
  void record_controls(bool on);
  void record_fields(bool on);
  bool read_known(files::FileStatus st, const char* field_name);

  // ---- records
  void gkmcd1_return();
  void gkmcd2_return();
  bool show_main();
  void b_next_click();
  void b_back_click();
  void push3_click();
  void push4_click();
  void field_return(const std::string& name);
  void note_edit();

  void nextread_sec();
  void backread_sec();
  void step(bool forward);
  void kmdisp_sec();
  void nrdisp_sec();
  void show_fields(const char* rec);
  void show_balances(const DKM::Rec& r);
  void clear_sec();
  void clear_balances();
  void kmedit_sec();
  void nredit_sec();
  void edit_fields(char* rec);
  files::FileStatus kmwrite_sec();
  files::FileStatus kmrewrite_sec();
  files::FileStatus nrwrite_sec();
  files::FileStatus nrrewrite_sec();
  void amount_return(const char* grid_name);
  bool amounts_fit();
  bool save();
  bool save_step();
  std::string failed(bool km, const common::WholeChange& change) const;

  bool account_master() const;   // the record steps work on the account master (GSLC exactly 1)
  int code(const char* field) const;
  std::vector<std::string> shown() const;
  void keep_shown();
  void note_loaded(const files::Outcome& read, const char* rec);
  void load_again();

  common::FileIds ids_;
  files::KeyedFile jm_f_, km_f_;
  files::KeyedFile nr_f_;
  std::string nr_id_;            // the model's file id while one is open
  DJM::Rec jm_rec_;
  DKM::Rec km_rec_;
  SNR::Rec nr_rec_;
  // Whether the record shown was read whole (or not on file), for the code fields' Enter.
  bool shown_whole_ = false;

  char change_flag_ = '0';       // the screen holds a change of the shown record
  char open_flag_ = '0';         // the files of a choice are open
  bool in_scrdisp_ = false;      // the choice shows its business type: no click of its own
  std::vector<std::string> kept_;   // the record fields and amounts as last shown
  // The record of the codes shown as it was read (none: none on file), which a store goes over
  // only where nothing else changed it since (common::stores_over).
  std::optional<std::string> loaded_;
};

}  // namespace hrb::accounts
