// The transfer slip screen program, one for both slip entries: HRB020 (7 lines, force-split, a
// multi-line slip handed over to HRB025) and HRB025 (40 lines, the company's one-to-many method).
// The rules it posts and loads by are the slip engine's (slip.h); each slip is one entry unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "journal/slip/slip.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/key_table.h"
#include "runtime/form/program.h"
#include "store/companies/change_stamps.h"

namespace hrb::journal::slip {

// What tells the two slip screens apart.
struct ScreenParams {
  const char* name;              // "HRB020" / "HRB025"
  int lines;                     // MTBL-LINES: 7 / 40
  bool force_split;              // HRB020: force-split whatever the company master says
  int own_kind;                  // the slip kind the screen keeps (kTransferSlip / kMultiLineSlip)
};

// The items of a slip line, by the numbers the grid position field G-CL shows.  A line takes two
// rows of the grid: the upper one for the amounts, accounts and the first description, the lower
// one for the tax amounts, sub-accounts and the second description.
enum class Item {
  None = 0,
  DrAmount = 100, DrTax = 110, DrTaxMark = 120, DrTaxInput = 130, DrRate = 140,
  DrAccount = 150, DrSub = 160, DrAccountName = 162, DrSubName = 164,
  CrAccount = 170, CrSub = 180, CrAccountName = 182, CrSubName = 184,
  Desc1 = 190, Desc2 = 200,
  CrAmount = 210, CrTax = 220, CrTaxMark = 230, CrTaxInput = 240, CrRate = 250,
};

// The account records the slip on the screen names, each read from the account master once: the
// lines' checks, classes and tax amounts look an account up at every cell completed and at every
// line at 入力完了.  Forgotten with the slip (a new one, one loaded) and when 入力完了 checks the
// lines, which read the master afresh.  A read that fails keeps nothing and is tried again at the
// next look-up, so that its failure is told each time.
class SlipAccounts {
 public:
  explicit SlipAccounts(files::KeyedFile& km) : km_(km) {}
  // By the entry code and sub-account (the master's second key), as the slip's lines name it.
  files::Got<DKM::Rec> by_entry(std::int64_t code, std::int64_t sub);
  // By the account's own main code and sub-account (the prime key), as a stored slip names it.
  files::Got<DKM::Rec> by_main(std::int64_t main, std::int64_t sub);
  void forget() { kept_.clear(); }

 private:
  files::Got<DKM::Rec> look_up(bool by_entry_code, std::int64_t code, std::int64_t sub);
  files::KeyedFile& km_;
  std::vector<DKM::Rec> kept_;
};

class SlipScreen : public form::Program {
 public:
  SlipScreen(form::Runtime& rt, const ScreenParams& p);

 private:
  friend struct Keys;

  // ---- opening, closing
  void opened();
  void close();
  void closechild();
  bool open_files();
  void close_files();
  void bunri_slc();
  void set_num_field(const char* name, std::int64_t v);
  void paint_grids();
  void disp_imode();
  void update_fc();

  // ---- the grid: slip line n, item
  struct Cell {
    int row, col;
  };
  Cell at(int line, Item item) const;
  std::int64_t cell_num(int line, Item item) const;
  std::string cell_text(int line, Item item) const;
  bool amounts_fit(int line);
  void set_cell(int line, Item item, std::string_view cp932);
  void set_cell_num(int line, Item item, std::int64_t v, bool blank_zero = true);

  // ---- checks and the tax of a side
  bool refused(bool debit, bool main, files::FileStatus read, std::string* message);
  bool main_check(int line, bool debit, std::string* message);
  bool sub_check(int line, bool debit, std::string* message);
  bool account_check(int line, bool debit, std::string* message);
  bool has_subs(int line, bool debit);
  void tax_again(int line, bool debit);
  bool side_tax(int line, bool debit);
  void forget_side(int line, bool debit);
  void reset_sides();
  static TaxBasis tax_basis(const Side& last, bool debit);
  bool enters_tax() const;
  void show_class(int line, bool debit);
  int tax_cell_side() const;
  void change_tax(int rate_digit_value, int category, int input_kind);
  void b_zeimode_click();
  void display_zeimode();
  bool read_slip(Slip& s, Counts& c);
  void show_totals();

  // ---- numbering, loading, posting
  // SET-SWNO: the next slip's number shown in I-SWNO; blank once the numbers are used up, and
  // blank when the journal cannot be read (told: no number is shown for a journal not read).
  enum class Numbered { Shown, UsedUp, Unread };
  // `after_stored`: read after a new slip went in, whose failure tells the slip stored.
  Numbered set_swno(bool after_stored = false);
  bool display_data();
  std::string posting_words(const std::optional<DMT::Rec>& p);
  std::string apart_text(std::int64_t number, const std::vector<Apart>& apart);
  void kakunin();
  bool update_data(const Slip& s, const Counts& c);
  void clear_i_field();
  void tenkai_swj();

  // ---- events
  void i_swno_return();
  void i_date_return();
  void i_mtbl_return();
  void imode_selchange();
  void choose_mode(int mode);
  void hand_over(const char* dll, const char* screen, std::int64_t slip, bool to_hrb010, bool at_once);
  void close_timer();
  void open_ledger();
  enum class Pick { Main, Sub, Memo };
  void pick(Pick what);
  void picked(const std::string& child);
  void help();
  void clear_item();
  void quit();
  bool open_child(const char* dll, const char* screen, const char* tag);
  void focus_back();
  void focus_cell(int line, Item item);
  void disp_func();

  ScreenParams p_;
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_;
  company::ChangeStamps stamps_;   // the save mark and last slip number, carried by each slip's unit
  // The opening went whole (its files open, the company, the next slip number and what it shows
  // read): only then does the close stamp the journal's last slip number.  An opening that told a
  // failure and closes has written nothing, and stores nothing as it closes.
  bool opened_whole_ = false;
  DJM::Rec jm_;
  DateRule date_rule_;
  EntryRange range_;
  Accounts accounts_;
  SlipAccounts slip_accounts_{km_file_};   // the accounts of the slip on the screen, read once
  Method method_ = Method::ForceSplit;
  TaxEntry zei_mode_ = TaxEntry::None;   // the entry mode of new sides (B-ZEIMODE)
  int zei_kani_kb_ = 1;          // ZEI-KANI-KB: the company's tax entry class, taken at opening
  int input_mode_ = 1;           // 1 作成, 2 修正, 3 削除
  int focus_area_ = 0;           // FC-AREA: 10 date, 20 slip number, 30 grid, 50 confirmation, 0 none yet
  std::int64_t loaded_ = 0;      // the slip number on the screen (修正 / 削除), 0 none
  Slip as_loaded_;               // that slip as it was loaded: its number, date, lines and note
  files::Loaded shown_;          // its postings and note as they were read: what a change stores over
  std::int64_t slip_date_ = 0;   // CHK-YMD
  std::int64_t ib_date_ = 0;     // IB-DATE: the last slip date, which completes a date typed in part
  std::string memo_;             // FUSEN-MEMO
  std::string child_;            // CHILD-NAME
  int pick_row_ = 0, pick_col_ = 0;   // the grid cell a picker answers into
  std::vector<Side> last_r_, last_s_;   // per line: the account and the class and input kind it gave
  std::vector<WorkedOutClass> class_r_, class_s_;   // per line: what the class shown is worked out from
  std::vector<WorkedOutTax> worked_r_, worked_s_;   // per line: what the tax amount shown is worked out from
  // Per line: the status of the last read of the side's class's rate (journal::read_rate); one
  // that failed leaves the rate unknown, read again before any tax is worked out from it.
  std::vector<files::FileStatus> rate_read_r_, rate_read_s_;
  files::FileStatus& rate_read(int line, bool debit) {
    return (debit ? rate_read_r_ : rate_read_s_)[static_cast<std::size_t>(line - 1)];
  }
  form::KeyTable<SlipScreen> keys_;
};

}  // namespace hrb::journal::slip
