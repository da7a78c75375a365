// 開始残高: the opening balances screen.  Every account of the current company stands in one grid
// row (primary-key order, so sub-accounts follow their main account) with its debit and credit
// opening balance; the totals of both sides and their difference stand below.  The user types
// balances, names and short names, creates sub-accounts under a main account (F2) and deletes
// them (F3), prints the list (F5) and opens the account register (F4).  Everything stays on the
// screen until it is registered into the account master: on F12 answered Yes, and before the
// account register opens.  So is the conversion of a deleted sub-account's journal postings to
// its main account: agreed to at the deletion, it goes in with the registration that deletes the
// sub-account's record, so that the journal and the account master's totals never disagree.
//
// The grid and the account table beside it hold at most accounts::kAccountTableSize rows.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/file_ids.h"
#include "common/whole_change.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

// The opening balance a grid value stands for and whether an account has postings are the account
// rules s9_11() and has_postings() (accounts/common/accounts.h); the period fields show their
// dates with their calendar (common::calendar_date_text).

class HRB330 : public form::Program {
 public:
  explicit HRB330(form::Runtime& rt);
  static form::FormDef layout();

  // One entry of the account table beside grid row i (entries 1..kAccountTableSize).
  struct Entry {
    int kmsw = 0;            // KMSW-W: 0 ordinary account, 1 main account with sub-accounts, 2 sub-account
    int tssw = 0;            // TSSW-W: balance side, 0 debit, 1 credit
    int mt_kosin_sw = 0;     // MT-KOSIN-SW: 1 the new sub-account takes over its main account's postings
    Decimal kar, kas;        // KAR-W, KAS-W: the row's debit and credit opening balance
    std::string loaded_key;  // the account-master key the row was loaded from; empty for a new row
    // The debit's and the credit's stored balance does not decode, and no figure has been typed
    // for it: it stands as none on the screen and registration keeps its bytes.
    std::array<bool, 2> unread{};
  };

 private:
  // A row's names and opening balances, and the fields of its account's record.
  static constexpr form::CellBinding kAccountCells[] = {{"GTABLE1", 3, DKM::KM_NAM}, {"GTABLE1", 4, DKM::KM_RNAM},
                                                        {"GTABLE1", 5, DKM::KM_KSZR}, {"GTABLE1", 6, DKM::KM_KSZS}};
  // A row's sub code: the key of a sub-account the screen creates (kosin), read as a code.
  static constexpr form::CellBinding kSubCodeCells[] = {{"GTABLE1", 2, DKM::KM_HJCD}};
  // ---- events (hrb330.cpp)
  void hrb330_opened();
  void hrb330_close();
  void hrb330_closechild();
  void gtable1_click();
  void gtable1_edit();
  void gtable1_return();
  void pf1_click();
  void pf4_click();
  void pf5_click();
  void pf7_click();
  void pf8_click();
  void pf9_click();
  void pf12_click();

  // ---- procedures of the screen (hrb330.cpp)
  bool km_disp();
  void backcolor();
  // The row of the cursor's main account into main_row_ (0: none); false when a read of the
  // account master failed (told): the row is then not known.
  bool row_syukamoku();
  files::FileStatus km_read(int main_code, int sub_code);   // KM-READ into km_rec_
  // KM-READ for a key's procedure: whether the account is there; nothing when the read failed,
  // told (the account master named with its code), so that what it left unknown (the account,
  // its postings) is never taken for none.
  std::optional<bool> km_found(int main_code, int sub_code);
  void tell_km_unread(files::FileStatus st);
  void show_totals();
  void add_totals(int side, Decimal kr, Decimal ks);
  bool amounts_fit(int row, int main_row);
  bool keisan();                           // false: the row's typed amount was refused
  bool mend_main(int m);
  void show_unread(int row);
  void tell_unread(const std::vector<int>& unread, const std::vector<int>& made);
  void short_name_fill(int row);
  void take_cell(int row, int col);
  void place(int row, int col);
  void focus_grid();
  std::string box_title() const;          // the title of the screen's questions: its caption

  // ---- registration (registration.cpp)
  // False when the account master or the journal is held by another program, a read or a write
  // of either failed, or the commit of the registration failed: told, and nothing of the screen
  // registered.
  bool kosin();
  bool told_failed(const common::WholeChange& change);
  bool loaded_stand(common::WholeChange& change);
  const DKM::Rec* loaded_as(const DKM::Rec& r) const;
  bool move_postings(int from, int to, common::WholeChange& change, std::vector<std::string>& told);
  bool convert_removed(common::WholeChange& change, std::vector<std::string>& told, std::vector<std::string>& removed);

  // ---- sub-accounts (subaccounts.cpp)
  void pf2_click();
  void pf3_click();
  void hojyo();
  void check();
  bool creation_guard(int target_row);
  void hojyo_del();
  void end_creation();
  bool agree_conversion(const DKM::Rec& sub);

  // ---- the grid, cell by cell
  form::Control& table() const;
  int code_at(int row, int col) const;                       // columns 1 and 2 as numbers
  Decimal amount_at(int row, int col) const;                 // columns 5 and 6 as S9(11)
  std::string text_at(int row, int col) const;               // columns 3 and 4, 56 bytes
  void set_amount(int row, int col, Decimal v);              // blank when zero
  void copy_row(int from, int to);
  Entry& entry(int row);

  common::FileIds ids_;
  files::KeyedFile jm_, km_, mt_;
  DJM::Rec jm_rec_;
  DKM::Rec km_rec_;                        // the account master's record area
  std::array<Entry, kAccountTableSize> table_{};

  int km_count_ = 0;                       // rows in the grid and the table
  int cur_row_ = 1, cur_col_ = 3;
  int new_row_ = 0, main_row_ = 0;
  int hojyo_mode_ = 0;
  int hojyo_ans_ = 1, check_err_ = 0;
  int top_row_ = 1, bottom_row_ = 0;
  bool truncated_ = false;                 // the account master holds more accounts than the table
  // The accounts as the screen loaded them into the table (or last registered them), by key:
  // registration goes over them only as loaded (common::stores_over), their totals as they stand,
  // and removes only those among them.
  std::map<std::string, DKM::Rec> loaded_;
  // The sub-accounts removed whose postings go to their main account at the next registration,
  // by internal main number and sub code.
  std::set<std::pair<int, int>> converting_;
  Decimal total_kr_, total_ks_, diff_;
  Decimal ts0_kr_, ts0_ks_, ts1_kr_, ts1_ks_;
};

}  // namespace hrb::accounts
