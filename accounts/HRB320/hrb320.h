// The account register HRB320 (科目台帳): the current company's accounts one at a time, in code
// order or by typed code, with their names, switches, three tax regimes and 40 descriptions.
// Leaving an edited account with △, ▽ or 終了 checks the coded fields and saves the account and
// its descriptions.  A code typed that the account master does not hold is told, never replaced by
// another account's: confirmed by the sub-account's Enter, the user is asked whether to register it,
// and a new account of that code is written when it is left (an account a rebuild set aside under
// that code as its kept bytes have it, where they are the whole record: the user's own name,
// switches, tax classes and opening balance; else a main account as the model of the company's
// business type has it, where it does; a sub-account only beside a main account kept by
// sub-accounts).  A model or a record set aside that cannot be read is told, and nothing is
// registered on what it left unknown.  Accounts are not deleted here.
//
// Opened from the setup menu with "000000" and from the opening balances with the account code
// (internal main number and sub-account code) of its current row in KAMOKUHYOUJI-COMMON-AREA,
// read once when the screen opens.  F2 opens the account list print HRB322.  An account, or its
// descriptions, that cannot be read is told, and what was not read takes no typing and is not
// stored: the account shown stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/whole_change.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class HRB320 : public form::Program {
 public:
  explicit HRB320(form::Runtime& rt);

  static form::FormDef layout();

 private:
  // ---- screen events
  void hrb320_opened();
  void hrb320_close();
  void hrb320_closechild();

  // ---- keys
  void pf1_click();
  void pf2_click();
  void pf5_click();
  void pf8_click();
  void pf9_click();
  void pf12_click();
  void table1_edit();
  void table1_return();

  // ---- field events
  void code_edit(std::string_view guide);
  void gkmcd1_return();
  void gkmcd2_return();
  void account_edit(std::string_view guide);
  void coded_return(const std::string& name);
  void move_on(const std::string& name);
  std::string successor(const std::string& name) const;

  // ---- procedures
  bool startread();
  bool show_typed(bool confirmed);
  void show_nothing(int main, int sub);
  bool register_asked(int main, int sub);
  files::Got<DKM::Rec> model_account(int main);
  // What of a set-aside account set_aside_account gives: the whole record, or its names alone.
  enum class Kept { Whole, Names };
  files::Got<DKM::Rec> set_aside_account(int main, int sub, Kept what = Kept::Whole);
  void take_kept_names(const files::Got<DKM::Rec>& names, DKM::Rec& fresh);
  std::string duplicate_text();
  // The next account into km_rec_ (left as it was when none is read): the read's status.
  files::FileStatus next_account();
  bool read_told(files::FileStatus st, const files::KeyedFile& f);
  void nextread_sec();
  void backread_sec();
  void kmdisp_sec();
  void item_off();
  void item_on();
  void item_state(bool on);
  bool kmrewrite_sec(common::WholeChange& change, bool fresh);
  void check_sec();
  void take_account(DKM::Rec& r) const;
  bool kmedit_sec(common::WholeChange& change);
  void not_stored(const common::WholeChange& change, const std::string& own);
  enum class Leave { Back, Next, End };
  void save_and_leave(Leave how, const char* key);
  void close_files();
  void key_of_shown(DKM::Rec& r) const;

  common::FileIds ids_;
  files::KeyedFile jm_f_, km_f_, tk_f_;
  DJM::Rec jm_rec_;
  DKM::Rec km_rec_;
  DTK::Rec tk_rec_;
  // The account and its descriptions as the screen loaded them for a change (no account: a new
  // one, written only where none is there still).
  std::optional<DKM::Rec> loaded_km_;
  files::Loaded tk_loaded_;

  char edit_started_flag_ = '0';   // an account field had the focus since the screen opened
  bool descriptions_known_ = true;   // the shown account's descriptions were read (or it has none)
  char dept_field_flag_ = '0';     // the shown main account may have department management
  char check_error_flag_ = '0';
  char table_mode_flag_ = '0';     // the description table was entered
  int table_row_ = 1, table_col_ = 1;
  // The code of the shown account: what the display step last put into the code fields, or the
  // code handed over when the screen opened, or a code typed that the file does not hold.
  int shown_main_ = 0, shown_sub_ = 0;
  // What the account fields show: an account of the file; a new account, written when it is
  // left; or no account (a code the file does not hold, not registered), nothing to store.
  enum class Shown { Account, New, Nothing };
  Shown shown_ = Shown::Account;
  std::string told_;               // what the save met, told once it is committed
};

}  // namespace hrb::accounts
