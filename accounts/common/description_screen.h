// The description maintenance screen and its two model editors, one screen design with three
// variants (target hrb_description_screens):
//
//   Company   HRB340 (摘要作成): the company's general descriptions DTM and per-account
//             descriptions DTK, accounts from the company's account master by external code.
//   Model     HRB990 (摘要モデル作成): the general description model ST1 and per-account texts in
//             ST21, accounts from the account model "SNR " (account-master layout) by external code.
//   ModelTool HRB991 (科目別摘要作成): the per-account description models ST21-ST24 of the business
//             type typed in GSYORI, accounts from the account models SNR1-SNR4 by their own code.
//
// Kind 1 shows a page of up to 51 general descriptions in GTABLE1 (17 rows, three pairs of a
// code and a text column); kind 2 shows one account's 40 texts in GTABLE2 (14 rows, text numbers
// 1-40 beside the texts).  A grid filled from the files is "loaded"; the next save point writes it
// back once (KOSIN) and clears the mark.  Codes are never added or removed; only texts change,
// but for a code the recovery could not restore: while rebuilds keep records of the general
// descriptions set aside (files::set_aside_of), a page shows every code from 001 up to the file's
// last (or a last one cut short), a code the file lacks as an empty cell, and a text typed there
// writes its record again.
//
// Where the screens' rules leave a choice, the grid on screen decides: the save writes the grid
// that was loaded (not whatever digit GSYORI holds unconfirmed), and paging that stops at the
// first or last account keeps an account's grid loaded only when it was loaded before the save
// that preceded the move, so a blank grid is never written over another account's texts.
//
// A save clears the mark, and entering GSYORI, GSYCD or GHJCD saves; a user who then goes back
// into the grid and types would lose those texts at the next save.  So editing a cell of a grid
// that still shows its last load (the same page, or the account still named in GSYCD and
// GHJCD, nothing blanked meanwhile) marks it loaded again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dtm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/program.h"

namespace hrb::descriptions {

enum class Variant { Company, Model, ModelTool };

// An account as the description screens show it.
struct Account {
  std::string key;        // the 6-digit record key (internal main number, sub code): the texts' key
  int shown_main = 0;     // the main code shown in GSYCD
  int sub = 0;            // the sub code shown in GHJCD
  std::string name;       // 20 bytes, CP932
  bool has_subs = false;  // the sub-account indicator (byte 9) is not 0
};

// Where the screens find their accounts: the account master (or the account model "SNR ") by its
// second key, external main code then sub code; or an account model SNR1-SNR4 by its own key.
class AccountSource {
 public:
  virtual ~AccountSource() = default;
  virtual files::FileStatus open(const std::string& path) = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;
  // The account (main, sub); nothing when there is none.
  virtual std::optional<Account> find(int main, int sub) = 0;
  // The first account at or after (main, sub), or the last one before it.
  virtual std::optional<Account> first_at_or_after(int main, int sub) = 0;
  virtual std::optional<Account> last_before(int main, int sub) = 0;
  // Why the last look-up gave nothing when its file failed it (a read or a lock the disk failed,
  // damage, another program's lock), "00" when it found the account or found none: nothing then
  // is no account, and a failure is no end of the accounts.
  files::FileStatus failure() const { return failure_; }

 protected:
  // The status of a look-up's read: kept as its failure when the file failed it; true when the
  // account was read.
  bool read_ok(files::FileStatus st) {
    failure_ = files::unusable(st) ? st : files::status::kOk;
    return st == files::status::kOk;
  }

 private:
  files::FileStatus failure_;
};
std::unique_ptr<AccountSource> master_accounts();                  // DKM layout, second key
std::unique_ptr<AccountSource> model_accounts(std::string_view id); // SNR1-SNR4, own key

class DescriptionScreen : public form::Program {
 public:
  DescriptionScreen(form::Runtime& rt, Variant v);
  static form::FormDef layout(Variant v);
  static std::string_view screen_name(Variant v);

 private:
  // ---- screen events
  void opened();
  void closing();
  void closechild();
  // ---- fields and buttons
  void gsyori_edit();
  void gsyori_return();
  void push1_click();
  void push2_click();
  void code_edit(const char* field, const char* last);
  void gsycd_return();
  void ghjcd_return();
  // ---- grids (kind 1 GTABLE1, kind 2 GTABLE2)
  void grid_click(int kind);
  void grid_edit(int kind);
  void grid_return(int kind);
  // ---- keys
  void pf1_click();
  void pf2_click();
  void pf3_click();
  void pf4_click();
  void pf5_click();
  void pf6_click();
  void pf8_click();
  void pf9_click();
  void pf12_click();

  // ---- procedures shared with the files
  void item_tm();
  void item_tk();
  void tm_read(int start_code);
  void tm_back();
  // The page after `from` (before it, `back`) into GTABLE1; `none` told when there is none.
  void show_page(int from, bool back, const char* none);
  files::FileStatus load_page(const std::function<void(int, int, const files::Got<DTM::Rec>&)>& loaded = {});
  bool each_page_code(const std::function<bool(int, int, const DTM::Rec&)>& each) const;
  void tk_read(const Account& a);
  void load_again();
  void km_next(bool was_loaded);
  void km_prev(bool was_loaded);
  void clear_grid(int kind);
  // False when the grid could not be stored whole (the file held by another program past the
  // wait, a lock, read, write or commit that failed): told once, nothing written, the grid still
  // marked loaded for the next save point (a key that would page, or close, stays).
  bool kosin();
  // A look-up of the accounts that the file failed: told naming the file and its code, the
  // focus on `field`; true then.  False when the last look-up found the account or found none.
  bool account_read_failed(const char* field);
  // A read of the general descriptions that failed (not their end): told the same way.
  void tm_read_failed(files::FileStatus st);
  void show_account(const Account& a);
  void no_account(const char* field);

  // ---- helpers
  bool open_files();
  bool open_model_pair(int type);   // ModelTool: the pair of a business type
  void close_model_pair();
  bool pair_refused();              // ModelTool without an open pair: says so
  form::Control& grid_of(int kind) { return grid(kind == 1 ? "GTABLE1" : "GTABLE2"); }
  int shown_kind() const { return shown_; }
  bool accepted(int kind, int row, int col);
  void set_current(int kind, int row, int col);
  void select_first(int kind);
  void focus_last();
  void keys(std::initializer_list<std::pair<const char*, bool>> states);
  int num(const char* field) const;
  bool cell_holds_text(int kind);

  Variant v_;
  common::FileIds ids_;
  files::KeyedFile jm_, tm_, tk_;
  std::unique_ptr<AccountSource> km_;
  std::string km_path_;
  std::string km_name_;             // the accounts' file as the opening names it (UTF-8)

  int kind_ = 0;                    // the processing kind in force (the digit last confirmed)
  int shown_ = 0;                   // the grid on screen: 1 GTABLE1, 2 GTABLE2, 0 none
  int loaded_ = 0;                  // the grid marked loaded (1 or 2), 0 none
  // The grid that still shows what its last load read (1 or 2, 0 none), and for GTABLE2 the codes
  // of the account it was loaded for: editing such a grid marks it loaded again (see grid_edit).
  int intact_ = 0;
  int intact_main_ = 0, intact_sub_ = 0;
  std::vector<int> offered_;        // the codes on the general page that the file lacked as it was read
  // The records of the grid loaded, as loaded (or last stored): its store goes over them only as
  // they were.
  files::Loaded as_loaded_;
  std::string account_key_ = "000000";
  int cur_row_ = 1, cur_col_ = 2, prev_row_ = 1, prev_col_ = 2;
  std::string last_;                // "SYORI", "SYCD", "HJCD", "TABL1", "TABL2"; empty none
  int business_type_ = 0;           // ModelTool
  bool pair_open_ = false;          // ModelTool
};

}  // namespace hrb::descriptions
