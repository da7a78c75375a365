// The cash book and the deposit book HRB040 (現金出納帳 / 預金通帳): the book account is chosen,
// its book is shown eight lines at a time with a running balance, and lines are typed, changed
// and deleted in the grid, each line one journal entry with its tax line.
//
// The lines on the screen are the screen's ROW-TABLE: each book line keeps its postings (the main
// posting, its tax posting, the counter posting) and the balances after them, so that every
// scroll, redisplay and change starts from a posting key and a balance brought forward
// (book.h).  A line without postings (slip 0) is posted as a new entry, a line with postings as
// a change of them (line_posting.h builds the postings).
//
// The screen is one program whose sections stand in files of their own:
//   hrb040.cpp      the form, the opening and closing, the book account and the book's options
//   display.cpp     the window's lines as the grid shows them, and the controls
//   moves.cpp       the window's moves, the line buttons, the cursor after a posting
//   line_entry.cpp  a line typed into the grid, the column keys, the pickers and the note
//   tax_state.cpp   the tax of the line being typed
//   writes.cpp      the line's entry written (new, changed, deleted) and the failures' messages
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/HRB040/book.h"
#include "journal/common/entry_files.h"
#include "journal/common/line_tax.h"
#include "journal/common/posting.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "store/companies/change_stamps.h"

namespace hrb::cashbook {

inline constexpr int kLines = 8;           // book lines on the screen, two grid rows each
inline constexpr int kRows = 2 * kLines;

// Grid columns.
enum Col { kDate = 1, kCode = 2, kName = 3, kDesc = 4, kMark = 5, kRate = 6, kAmount7 = 7, kAmount8 = 8, kBalance = 9 };

// What a line's columns go into in its postings: its date, description and amounts (a line's
// lower row holds the tax amounts, as wide as the amounts).
inline constexpr form::CellBinding kLineCells[] = {
    {"TABLE2", kDate, DMT::MT_SWDT}, {"TABLE2", kDesc, DMT::MT_DESC},
    {"TABLE2", kAmount7, DMT::MT_AMOUNT}, {"TABLE2", kAmount8, DMT::MT_AMOUNT}};

// Which amount column stands first (KM-YOKINKB of the book account, ENTRY-BOOK-KIND): receipts
// or payments.  A stored value other than 0 reads as payments first and is kept as stored.
enum class SideOrder : int { ReceiptsFirst = 0, PaymentsFirst = 1 };

// The order of a date's lines (KM-NJKB of the book account): receipts first, or the order of
// entry.  The book is read in entry order for 1 only; the option buttons show any value but 0 as
// entry order, and the value is kept as stored.
enum class SameDateOrder : int { ReceiptsFirst = 0, EntryOrder = 1 };

// What F5 opens, by the column the cursor last stood in: the journal search (the date column)
// or the account pickers (the code column).
enum class F5Role { JournalSearch, AccountPickers };

// What a child screen answers to.
enum class Child { None = 0, Account = 1, Description = 2, Note = 3, Search = 4, TaxClass = 5 };

inline std::string fit(std::string_view cp932, std::size_t n) { return text::fit(std::string(cp932), n); }

class HRB040 : public form::Program {
 public:
  explicit HRB040(form::Runtime& rt);

 private:
  using Balance = journal::Balance;
  using LineTax = journal::LineTax;
  using TaxEntry = journal::TaxEntry;

  // ---- opening and closing, the book account, the book's options (hrb040.cpp)
  // The screen's one dispatch of what the user does: the tick after a new entry, when it is still
  // to come, runs first; then the line the cursor stands on is left (leave_line) before the
  // input acts, unless the input is one that works on the line being typed (Line::Typed: the
  // grid's own events, which leave it as the cursor enters another line, help, the keys of the
  // line's tax, pickers and cells), so that no way off a line, a new one too, can leave it
  // showing what the book does not keep.
  enum class Line { Left, Typed };
  void input(std::string_view name, void (HRB040::*fn)(), Line line = Line::Left);
  void input(std::string_view name, void (HRB040::*fn)(int), Line line = Line::Left);
  void input(std::string_view name, std::function<void()> fn, Line line = Line::Left);
  void before_input(Line line);
  bool open_files();
  void close_files();
  void hrb040_opened();
  void hrb040_close();
  void pf12_click();
  // The account master by the account code (main x 1000 + sub) and by external code and
  // sub-account code; false when the record is not there or cannot be read (account_read_ says
  // which).  Nothing is told here: a reader runs inside an entry's unit too.
  bool read_account(DKM::Rec& a, std::int64_t code);
  bool read_external(DKM::Rec& a, std::int64_t external, std::int64_t sub);
  // Why the account read last was refused, told: a record that cannot be read by its failure and
  // code (journal::account_read_failure), once in the user's action; one not there by `not_there`
  // (UTF-8), the screen's own text of a code typed wrong.  tell_read_failure tells the first
  // alone, and says whether the read failed so (false: the record is not there).
  void refuse_account(const char* not_there);
  bool tell_read_failure();
  // A read that failed, told (`failure`, CP932): once in the user's action; after an entry went
  // in (stored_), as the book is shown again after it, with the word that the entry is stored, and
  // the screen closes (journal::stored_but_not_shown), once: the book is not left showing what
  // the read left unknown, nor the user led to post the entry again.
  void tell_read(const std::string& failure);
  bool book_kind_accepts(std::int64_t main) const;
  void gsycd_return();
  bool syukmread(bool check_kind);
  void ghjcd_return();
  void table4_click();
  void take_sub_account(const DKM::Rec& a);
  void table3_click();
  void take_book();
  void pushkm_click();
  void amount_captions();
  std::optional<DKM::Rec> book_record();
  void same_date_order(SameDateOrder order);
  void side_order(SideOrder order);

  // ---- the window's lines and the controls (display.cpp)
  bool receipts_first() const { return side_order_ == SideOrder::ReceiptsFirst; }
  int receipt_col() const { return receipts_first() ? kAmount7 : kAmount8; }
  int payment_col() const { return receipts_first() ? kAmount8 : kAmount7; }
  Book book();
  void set_amount(int r, int c, Decimal v);
  void clear_row(int r);
  void clear_rows(int r);
  void clear_cell(int r, int c) { grid("TABLE2").set_cell(r, c, std::string(56, ' ')); }
  void counter_names(std::int64_t code, Decimal& external, std::string& name, std::string& name2);
  void fill_line(int n, const BookLine& line);
  void put_back(int n);
  void show_lines(const std::vector<BookLine>& page, int first = 1);
  void place_cursor(int row);
  void focus_grid();
  void select_cursor();
  void item_on();
  void item_off();
  void slc_item_on_off();

  // ---- the window's moves, the line buttons, the cursor after a posting (moves.cpp)
  bool tell_unread(const cashbook::Book& b);
  void syokidisp();
  void farstline();
  void saihyouji();
  void lineup();
  bool linedown();
  void pageup();
  void pagedown();
  void shift_down(int k);
  void shift_up(int k, int from = 1);
  void srchdisplay();
  void pushline_click(int n);
  void linecontrol();
  void shift_down_from(int n);
  void linedelete();
  void next_line(int r);
  void timer1_timer();
  void settle_tick();
  // The line the cursor stands on left: put back to what the book keeps of it (display.cpp
  // put_back), its tax and the keys as for a line begun anew.  Every way off a line that RETURN
  // has not posted comes here: every input but those that work on the line being typed (input():
  // a move of the window, a line button, an option button, a note, the closing question ...),
  // delete mode, another line's cell, the journal search's slip.
  void leave_line();
  // The moving keys (the line left as they are pressed): the focus on the grid, the move, the line
  // keys of delete mode, the cursor and the keys of its column, as after RETURN (on a line's date
  // F3 answers again).
  template <class F>
  void move(F f) {
    focus_grid();
    f();
    if (delete_mode_) slc_item_on_off();
    select_cursor();
    return_keys();
  }

  // ---- a line typed into the grid, the keys and the child screens (line_entry.cpp)
  void table2_edit();
  void column_keys();
  void table2_click();
  bool tax_cell(int row, int col) const;
  void pf5_caption();
  void return_keys();
  std::int64_t cell_int(int r, int c) { return grid("TABLE2").cell_value(r, c).to_int(); }
  void table2_return();
  form::DateMade line_date(int first, std::int64_t typed, int parts);
  bool date_ok(std::int64_t date);
  void kamokuread();
  bool same_account_ok(const char* question);
  void taisyakuset();
  void pf5_click();
  void pf2_click();
  void pf6_click();
  void picker_failed(const char* message);
  void pf8_click();
  void memop_click(int n);
  void hrb040_closechild();
  void fusenupd();

  // ---- the tax of the line (tax_state.cpp)
  std::optional<DKM::Rec> line_counter();
  bool line_tax_class(bool receipt);
  std::int64_t zrmsread(std::int64_t amount);
  bool take_up_tax();
  std::int64_t line_tax(std::int64_t amount, int col);
  bool shows_tax_amount() const;
  void zeiclk(int col);
  void zeihenkou();
  void pf4_click();
  void step_tax_kind();
  void reset_tax_keys();

  // ---- the line's entry written (writes.cpp)
  // The postings of the line as it stands on the grid, and its side.
  struct LineEntry {
    std::vector<DMT::Rec> postings;
    bool receipt = false;
  };
  void amount_return();
  bool datacheck();
  bool jigyouread();
  void jigyousyoupd();
  bool begin_entry();
  // The postings of the line as the grid shows it: a new entry's under `slip`, or a change
  // written again under the keys of the postings `stored` it was read from.
  std::optional<LineEntry> line_entry(std::int64_t slip, const std::vector<DMT::Rec>* stored);
  static std::string journal_read_text(files::FileStatus st);
  static const char* missing_side(const std::vector<DMT::Rec>& keys);
  // The entry written whole over what `over` holds as loaded (nothing for a new line), told when
  // it fails; another program's change of what the line was loaded from is offered to be shown
  // again.
  bool write(const files::Loaded& over, const std::vector<DMT::Rec>& postings);
  bool committed(journal::StoredEntry what);
  std::string account_message(const journal::TotalsProblem& p);
  static std::string external_code_message(std::int64_t external, const char* tail);
  std::string failure_message(const journal::EntryPostings::Failure& f, const std::vector<DMT::Rec>& remove,
                              const std::vector<DMT::Rec>& postings);
  bool sakusei();
  files::Got<std::vector<DMT::Rec>> entry_order_place();
  void renumber(const std::vector<DMT::Rec>& postings);
  bool syuusei();
  void pf3_click();
  bool sakujyo();

  // ---- data
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile jm_file_, km_, mt_, tm_, zr_, fs_;
  files::FileStatus account_read_ = files::status::kOk;   // the last read_account's or read_external's
  company::ChangeStamps stamps_;   // the save mark and last slip number, carried by each entry's unit
  // The opening went whole (its files open, the company, the next slip number and what it shows
  // read): only then does the close stamp the journal's last slip number.  An opening that told a
  // failure and closes has written nothing, and stores nothing as it closes.
  bool opened_whole_ = false;
  DJM::Rec jm_;
  std::string screen_caption_;

  bool deposit_ = false;                 // ENTRY-BOOK-KIND-MENU
  SideOrder side_order_ = SideOrder::ReceiptsFirst;              // ENTRY-BOOK-KIND
  SameDateOrder same_date_order_ = SameDateOrder::ReceiptsFirst;   // SAME-DATE-ORDER
  std::int64_t book_account_ = 0;        // BOOK-ACCOUNT
  int book_tax_class_ = 0;               // BOOK-TAX-CLASS
  std::array<std::optional<BookLine>, kLines + 1> lines_{};   // ROW-TABLE by line, 1-8
  DKM::Rec counter_;                     // the counter account last looked up

  int cur_row_ = 1, cur_col_ = 1, cur_line_ = 1, kept_line_ = 1;
  int insert_line_ = 0;                  // INSERT-LINE
  int last_row_ = 1, last_col_ = 1;      // LAST-ROW, LAST-COL: the last cell accepted
  int line_on_ = 1;                      // the line of the cursor's cell, the one line that may show what is not kept
  bool delete_mode_ = false;             // DELETE-MODE
  bool focus_by_program_ = false;        // FOCUS-BY-PROGRAM
  Child child_ = Child::None;            // CHILD-KIND
  F5Role f5_role_ = F5Role::AccountPickers;   // F5-ROLE
  int note_line_ = 0;
  files::Loaded note_shown_;   // the note of that line as the note screen was given it

  // The tax of the line being typed (tax_state.cpp).
  LineTax tax_;                          // TAX-LINE-FLAG, LINE-TAX-KIND, TAX-INCLUSIVE-USED
  int line_tax_class_ = 0;               // LINE-TAX-CLASS
  std::int64_t line_tax_amount_ = 0;     // LINE-TAX-AMOUNT
  std::int64_t taxed_amount_ = 0;        // the amount whose tax is shown, and its cell
  int taxed_row_ = 0, taxed_col_ = 0;
  bool left_taxed_ = false;              // the cursor has been on another cell since
  TaxEntry tax_inclusive_ = TaxEntry::None;   // TAX-INCLUSIVE: the entry mode of the next line
  // What the tax shown for the line is worked out from (a posted line's: what it was posted
  // from), and its class; the line they are of (none: the window has changed since), the tax a
  // posted line was posted with, and whether the tax stands under the amount since.
  journal::WorkedOutTax tax_from_;
  journal::WorkedOutClass class_from_;
  std::optional<int> tax_line_;
  std::int64_t posted_tax_ = 0;
  bool tax_shown_ = false;
  int new_seq_ = 0;                      // NEW-SEQ-NO
  std::vector<std::string> told_after_;  // what the entry met, told once it is committed
  // The entry committed in the user's action, while the book is shown again after it (tell_read),
  // and whether a read that failed since has been told so (the screen closing then).
  std::optional<journal::StoredEntry> stored_;
  bool told_stored_ = false;
};

}  // namespace hrb::cashbook
