// The single-line journal entry screen HRB010 (単行仕訳): journal entries made, changed and
// deleted one line at a time, with consumption-tax lines, fixed-entry presets, an entry date
// range, a history of the latest lines, per-account description lists and the balances of the
// accounts; the pickers, the tax-class picker, the sticky note, the journal search and the
// journal dictionary are opened from it, slips of the slip entries are handed over to them, and
// the general ledger runs beside it.
//
// One screen program; its procedures are grouped by what they do over several source files:
//   hrb010.cpp     the form, the bindings, OPENED, CLOSE (the company stamp), CLOSECHILD
//   fields.cpp     the entry fields' RETURN and EDIT events
//   checks.cpp     the date, account and amount checks
//   tax.cpp        the tax classes of the two sides and their tax amounts
//   posting.cpp    the completion of an entry and its postings (through journal/common)
//   slips.cpp      the slip number field, slip types, loading a slip, hand-over, the history table
//   presets.cpp    the fixed-entry presets and the cash presets
//   focus.cpp      the positions of the focus and the fields of the two sides, clearing the
//                  line, enabling, the focus walk
//   keys.cpp       the key tables and their actions, the buttons, the input modes, timers,
//                  description lists
//
// The entry fields are named by their positions (Pos, one table in focus.cpp: the control, the
// position the focus passes on to, the help topic, the preset item).  A procedure that wants the
// focus somewhere names the position in FOCUS-FIELD and performs T-SETFOCUS, the only mover of
// the focus, which walks the table past the fields that take no input.  A check section sets
// CHECK-RESULT to 1 when it starts and 0 when it refuses its field, then names that field in
// FOCUS-FIELD and tells the user (a message or the beep).  The function keys of each position
// are tables of {key, caption, action} (keys.cpp, form::KeyTable).  Debit and credit are one
// `Side` each: the fields of the side and what its checks found and derived.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "journal/common/entry_dates.h"
#include "journal/common/line_tax.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/entry_files.h"
#include "journal/common/tax.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/key_table.h"
#include "runtime/form/program.h"
#include "store/companies/change_stamps.h"

namespace hrb {

class HRB010 : public form::Program {
 public:
  explicit HRB010(form::Runtime& rt);
  ~HRB010() override;

  static form::FormDef layout();

  // An entry line as LAST-LINE, LAST-NEW-LINE and LAST-NEW-KEEP hold it.
  struct Line {
    std::int64_t date = 0;
    int kar1 = 0, kar2 = 0;
    std::int64_t amount = 0;
    int kas1 = 0, kas2 = 0, tkno = 0;
    std::string teki = std::string(40, ' ');
  };

  // One entry of the history table.
  struct History {
    int swno = 0;
    std::int64_t date = 0;
    int kar1 = 0, kar2 = 0;
    std::int64_t amount = 0;
    int kas1 = 0, kas2 = 0;
    std::string teki = std::string(40, ' ');
    std::string state;            // CP932 "作成", "修正", "削除" or empty

    // The entry's line, to and from the entry fields' form (the history keeps no description number).
    void set_line(const Line& l) {
      date = l.date;
      kar1 = l.kar1;
      kar2 = l.kar2;
      amount = l.amount;
      kas1 = l.kas1;
      kas2 = l.kas2;
      teki = l.teki;
    }
    Line line(int tkno) const { return Line{date, kar1, kar2, amount, kas1, kas2, tkno, teki}; }
  };
  static constexpr int kHistoryRows = 100;

 private:
  // The positions of the focus.  Unset: no field edited yet (the date, never passed over).
  enum class Pos { Unset, Swno, Date, Kar1, Kar2, Kingk, Kas1, Kas2, Tkno, Teki, Kakunin, KingkZr, KingkZs, Tbl1, Tbl2 };
  // A position's row: its control, the position the focus passes on to when the control takes no
  // input (itself: never passed over), PF1's help topic, the preset item it is (0 none).
  struct PosRow {
    Pos pos;
    const char* control;
    Pos next;
    std::int32_t help;
    int preset;
  };
  static const PosRow& row_of(Pos p);

  // The fields of one side of the line.
  struct SideFields {
    const char *main, *sub;                  // the account fields (external codes)
    const char *main_name, *sub_name;        // the account names shown
    const char* list;                        // the side's grid of sub-accounts and own descriptions
    Pos main_pos, sub_pos, tax_pos;
    int main_item, sub_item;                 // the preset items of the two account fields
    // The side's tax line: its accounts, class, rate, name and amount.
    const char *tax_kar1, *tax_kar2, *tax_kas1, *tax_kas2, *tax_class, *tax_rate, *tax_name, *tax_amount;
  };
  // A side of the line: its fields, the main account its check found, its tax class and rate,
  // what the class was derived from (the typed account codes and the regime of the date) and the
  // account's tax default; what the tax amount it shows was worked out from.  A read its tax
  // needs that failed (its account as its class is worked out, its class's rate, its tax account
  // or that account's first sub-account) leaves the tax unknown: told once, no tax worked out, the side's
  // account check refused and the entry not posted until the read is made again and succeeds.
  struct Side {
    const SideFields* f;
    bool debit;
    int main = 0;                            // KM-SYCD of the checked main account, 0 none
    int zkbn = 0;
    std::int64_t rate = 0;
    journal::WorkedOutClass cls{};
    int saved_tax_default = 0;               // KM-ZNIKBN
    journal::WorkedOutTax worked{};
    files::FileStatus class_read = files::status::kOk;        // the last read of its account for its class
    files::FileStatus rate_read = files::status::kOk;         // the last read of the class's rate
    files::FileStatus tax_account_read = files::status::kOk;  // the last read of its tax account
    bool descriptions_unread = false;   // its account's own descriptions could not be read: not stored
    bool class_unknown() const { return journal::read_failed(class_read); }
    bool rate_unknown() const { return journal::read_failed(rate_read); }
    bool tax_unknown() const { return class_unknown() || rate_unknown() || journal::read_failed(tax_account_read); }
  };
  Side& side(bool debit) { return debit ? debit_ : credit_; }
  const Side& side(bool debit) const { return debit ? debit_ : credit_; }

  // The cash account by its external code, and its sub-account switch (KM-HJKB).
  struct CashAccount {
    int code = 100;
    int sub_switch = 0;
  };

  enum class Child { None, Kotei, MainPick, SubPick, MemoPick, JrFind, JrDict, TaxPick, Ledger, Trial, DateRange, PinNote };

  // ---- hrb010.cpp
  void hrb010_opened();
  void hrb010_close();
  void hrb010_closechild();
  bool open_files();
  void close_files();
  int partner_account() const;       // 737, 734 (real estate) or 743 (farm)

  // ---- fields.cpp
  void returning(void (HRB010::*work)());
  void i_swno_return();
  void i_date_return();
  void i_kar1_return();
  void i_kar2_return();
  void i_kingk_return();
  void i_kas1_return();
  void i_kas2_return();
  void i_tkno_return();
  void i_teki_return();
  void i_kingkzr_return();
  void i_kingkzs_return();
  void field_edit(Pos p);
  void sub_account_edit(bool debit);
  void i_tkno_edit();
  void i_kingkzr_edit();
  void i_kingkzs_edit();
  void i_dummy_edit();
  void list_sub_accounts(const char* main_field, const char* grid_name);

  // ---- checks.cpp
  void i_date_check();
  void i_kar1_check();
  void i_kar2_check();
  void i_kas1_check();
  void i_kas2_check();
  void main_account_check(bool debit);
  void sub_account_check(bool debit);
  bool tax_step(bool debit, const DKM::Rec& account);
  void refuse_account(Pos p);
  void refuse_tax(Pos p);
  void check_same_kamoku();
  void i_kingk_check();
  void i_kingkzr_check();
  void i_kingkzs_check();
  void tax_amount_check(bool debit);
  std::string account_name_of_sub(const DKM::Rec& sub_record, int sub_code) const;

  // ---- tax.cpp
  void display_zeimode();
  bool set_zeikbn_r();
  bool set_zeikbn_s();
  void set_zeikbn_r_from_s();
  void show_side_class(bool debit);
  void display_zeikb_r(int candidate);
  void display_zeikb_s(int candidate);
  void display_zeikb(bool debit, int candidate);
  void calc_zeikin_r();
  void calc_zeikin_s();
  void calc_zeikin(bool debit);
  std::int64_t typed_account(bool debit) const;
  journal::ClassBasis class_basis(bool debit, const DKM::Rec& account) const;
  journal::TaxBasis tax_basis(bool debit) const;
  void blank_tax_line(bool debit);
  files::Got<SZR::Rec> read_rate(int zkbn);
  void take_rate(Side& sd, const files::Got<SZR::Rec>& z, std::string* name);
  files::Got<int> tax_sub_account(int tax_external);
  files::Got<int> tax_account_code(int zkbn);
  bool cash_account(CashAccount& out);

  // ---- posting.cpp
  void kakunin();
  std::optional<bool> slip_exists();
  bool deleted_since_loaded();
  bool update_data();
  std::vector<DMT::Rec> line_postings(journal::EntryPostings::Failure& failed);
  bool posting_failure(const journal::EntryPostings::Failure& f);
  void add_count(const char* counter);
  Line read_line() const;

  // ---- slips.cpp
  // When the next slip number is read: as the screen opens, after a new entry went in, or else.
  enum class NumberAt { Other, Opening, AfterStored };
  bool set_swno(NumberAt at = NumberAt::Other);
  bool check_dntype();
  void display_data();
  void show_loaded_class(bool debit, int zkbn);
  void hand_over(int dntype, int slip, bool with_mode);
  void tenkai_swj();
  bool disp_htbl();
  void add_htbl();
  void redraw_gd_htbl();
  void gd_htbl_click();
  void gd_h_scr_endscroll();

  // ---- presets.cpp
  void set_kotei();
  void set_kotei_once();
  void cancel_kotei(Pos p);
  void cash_preset(bool debit);
  int kotei_on(int item) const;
  void set_kotei_on(int item, int v);
  void set_kotei_saved(int item, int v);
  int kotei_saved(int item) const;
  void copy_to_line(int item, Line& to, const Line& from);

  // ---- focus.cpp
  void clear_i_field();
  void sheet_dis();
  void sheet_ena();
  void t_setfocus();
  void request(Pos p) {
    focus_field_ = p;
    t_setfocus();
  }
  void focus_back() { request(cur_field_); }
  Pos after_teki() const;           // the position after the description
  void kmteki_set();

  // ---- keys.cpp
  void disp_func();
  void disp_imode();
  void imode_selchange();
  int open_child(Child child, std::string_view library, std::string_view screen, bool beside = false);
  void help_key();
  void end_key();
  void preset_key();
  void main_pick_key();
  void sub_pick_key();
  void journal_search_key();
  void memo_pick_key();
  void ledger_key();
  void trial_balance_key();
  void tax_kind_key(int kind);
  void tax_basis_key(bool to_inclusive);
  void can_kotei_click();
  void switch_kakunin_click();
  void b_daterange_click();
  void b_zeimode_click();
  void b_fusenmemo_click();
  void ctrl_timer_timer();
  void forcesf_timer_timer();
  void clear_gdtbl();
  void disp_kmteki();
  void update_kmteki();
  void gd_tbl_edit(Pos p);
  void set_teki();
  void set_rrteki(int row);

  // ---- values of the controls
  std::int64_t num(std::string_view name) const;          // integer part
  int code3(std::string_view name) const;                 // last three integer digits
  std::int64_t date8(std::string_view name) const;        // last eight integer digits
  void set_num(std::string_view name, std::int64_t v);
  void blank(std::string_view name);
  void set_caption_text(std::string_view name, std::string_view cp932);

  // ---- the account master by its second key (external code + sub-account code) and by the
  // account code; a missing record leaves `r` empty (codes 0, texts blank, totals 0).  A record
  // that cannot be read counts as missing (the checks refuse the account, as for a wrong code)
  // and is told with its status once in the user's action (tell_once): the opening reads an
  // account for each line of the last slips it shows.
  bool read_external(DKM::Rec& r, int external, int sub);
  bool read_account(DKM::Rec& r, std::int64_t main, std::int64_t sub);
  bool account_read(DKM::Rec& r, const files::Got<DKM::Rec>& got);
  files::FileStatus account_status_;   // the status of the last account read (read_external, read_account)
  std::int64_t end_balance(const DKM::Rec& account, bool credit_side) const;

  // ---- files
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_;
  company::ChangeStamps stamps_;   // the save mark and last slip number, carried by each entry's unit
  // The opening went whole (its files open, the company, the next slip number and the recent
  // entries read): only then does the close stamp the journal's last slip number.  An opening that
  // told a failure and closes has written nothing, and stores nothing as it closes.
  bool opened_whole_ = false;

  DJM::Rec jm_;          // the company master as read when the screen opened
  DKM::Rec km_;          // the account master record area the checks leave
  journal::DateRule date_rule_;

  // ---- shared working items
  int input_mode_ = 0;
  int mode_new_ = 1, mode_change_ = 2, mode_delete_ = 3;
  Pos cur_field_ = Pos::Unset;
  std::optional<Pos> focus_field_;   // none: no request
  int check_result_ = 0;
  int kakunin_sw_ = 1;
  int zeimode_ = 0;              // tax entry mode: 0 税入力無し, 1 税込入力, 2 税抜入力
  int line_zeimode_ = 0;         // the line's tax basis
  Line last_line_, last_new_line_, last_new_keep_;

  // ---- items of the line
  std::int64_t line_date_ = 0;
  static const SideFields kDebitFields, kCreditFields;
  // The line's own fields and the posting fields they go into (line_postings; the date as its
  // check completed it), a side's tax amount into its tax postings, and the descriptions of a
  // side's list into its account's description record (update_kmteki).
  static constexpr form::Binding kSlipNo{"I-SWNO", DMT::MT_SWNO}, kDate{"I-DATE", DMT::MT_SWDT},
      kAmount{"I-KINGK", DMT::MT_AMOUNT}, kDescription{"I-TEKI", DMT::MT_DESC};
  static form::Binding tax_amount_of(const SideFields& f) { return {f.tax_amount, DMT::MT_TAX_AMOUNT}; }
  static form::CellBinding own_descriptions_of(const SideFields& f) { return {f.list, 2, DTK::TK_NAME}; }
  Side debit_{&kDebitFields, true}, credit_{&kCreditFields, false};
  std::string line_memo_ = std::string(40, ' ');
  std::int64_t loaded_amount_ = 0;
  // The entry on the screen for 修正 / 削除: its slip number (0 none) and its postings and note as
  // they were read, what a change or a deletion stores over.
  std::int64_t shown_slip_ = 0;
  files::Loaded shown_;
  int dntype_ = 0;
  std::string desc_work_ = std::string(40, ' ');

  // ---- screen state
  int tax_simple_entry_ = 0;
  journal::EntryRange range_;
  std::array<form::Color, 10> field_backcolors_{};
  // The external codes of the cash account (with its sub-account switch) and of the two tax
  // accounts, read when first needed: a read that failed leaves them unread, told, and is made
  // again the next time one is needed, never taken for an account without a record.
  std::optional<CashAccount> cash_;
  std::optional<int> sales_tax_code_, purchase_tax_code_;
  int busy_ = 0, list_busy_ = 0;
  int grid_content_ = 0;
  int zeikbn_side_ = 0;
  int ledger_open_ = 0;
  int ledger_id_ = 0;
  bool ledger_request_ = false;   // F9's request 02, waiting for IF-REQ 00
  Child child_ = Child::None;
  form::KeyTable<HRB010> keys_;
  bool child_pending_ = false;   // a child that disabled the screen is open
  std::int64_t next_slip_ = 1;       // what SET-SWNO proposed; above 99999: the numbers are used up; 0: unread
  bool in_setfocus_ = false;
  bool in_set_kotei_ = false, kotei_again_ = false;
  std::array<History, kHistoryRows + 1> hist_{};   // 1..100
  int hist_count_ = 0;
};

}  // namespace hrb
