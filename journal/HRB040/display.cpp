// The cash book's window: the eight book lines as the grid shows them (a line's postings, the
// counter account's names, the amounts in the side's column, the running balance, the tax marks),
// and the controls that follow the cursor and the line buttons.
#include "journal/HRB040/screen.h"

#include <optional>
#include <string>

#include "common/in_use.h"
#include "common/records/szr.h"
#include "journal/common/departments.h"
#include "journal/common/tax.h"

namespace hrb::cashbook {

using namespace form;

namespace {

// The seventeen navigation and option controls that follow the book account.
constexpr const char* kNavigation[] = {"PUSHUP", "PUSHDOWN", "PUSH42", "PUSH43", "PUSHPUP", "PUSHPDOWN",
                                       "PF9",    "PF10",     "PF14",   "PF15",   "PF16",    "PF17",
                                       "RADIO1", "RADIO2",   "RADIO3", "RADIO4", "PF3"};

}  // namespace

cashbook::Book HRB040::book() {
  // A page the journal could not be read for is read again, then told by the move (tell_unread).
  return cashbook::Book(mt_, jm_, book_account_,
                        same_date_order_ == SameDateOrder::EntryOrder ? journal::LedgerOrder::InputOrder
                                                                : journal::LedgerOrder::ReceiptsFirst);
}

void HRB040::set_amount(int r, int c, Decimal v) {
  Control& g = grid("TABLE2");
  if (v.is_zero())
    g.set_cell(r, c, std::string(56, ' '));
  else
    g.set_cell_value(r, c, v);
}

// A row emptied (or filled anew): the window changes, and the tax shown for a line is taken up
// again from the line's postings when it is next worked out.
void HRB040::clear_row(int r) {
  tax_line_.reset();
  Control& g = grid("TABLE2");
  for (int c = 1; c <= 9; ++c) g.set_cell(r, c, std::string(56, ' '));
}

// Rows from `r` on emptied, their lines without postings.
void HRB040::clear_rows(int r) {
  for (int i = r; i <= kRows; ++i) clear_row(i);
  for (int n = (r + 2) / 2; n <= kLines; ++n) lines_[n].reset();
}

// The name of a counter account on a line: the main account's short name (or "該当科目なし"),
// and for a sub-account the department's name or the sub-account's own.  An account that cannot
// be read shows as none, told (once in the user's action).
void HRB040::counter_names(std::int64_t code, Decimal& external, std::string& name, std::string& name2) {
  DKM::Rec m, s;
  const std::int64_t sub = code % 1000;
  const bool main_found = read_account(m, code - sub);
  if (!main_found) tell_read_failure();
  name = main_found ? fit(m.get(DKM::KM_RNAM), 12) : sj("該当科目なし");
  external = main_found ? m.get(DKM::KM_GBCD) : Decimal();
  name2.clear();
  if (sub == 0) return;
  const bool sub_found = read_account(s, code);
  if (!sub_found) tell_read_failure();
  const std::int64_t dept_flag = sub_found ? s.get_int(DKM::KM_BUSW) : main_found ? m.get_int(DKM::KM_BUSW) : 0;
  const std::string dept = journal::set_buix(jm_, sub);
  if (dept_flag != 0 && sub < 100 && dept != journal::set_buix(jm_, 100))
    name2 = fit(dept, 12);
  else
    name2 = sub_found ? fit(s.get(DKM::KM_RNAM), 12) : sj("該当科目なし");
}

// The line-filling rule: book line `n` (rows 2n-1, 2n) shows `line`.
void HRB040::fill_line(int n, const BookLine& line) {
  Control& g = grid("TABLE2");
  const int r = 2 * n - 1;
  clear_row(r);
  clear_row(r + 1);
  const DMT::Rec& p = line.main;
  if (p.get_int(DMT::MT_SWDT) != 0) g.set_cell_value(r, kDate, p.get(DMT::MT_SWDT));
  const std::int64_t counter = p.get_int(DMT::MT_TKMC);
  Decimal external;
  std::string name, name2;
  counter_names(counter, external, name, name2);
  g.set_cell_value(r, kCode, external);
  g.set_cell(r, kName, name);
  if (counter % 1000 > 0) {
    g.set_cell_value(r + 1, kCode, Decimal(static_cast<long long>(counter % 1000)));
    g.set_cell(r + 1, kName, name2);
  }
  const auto show_amount = [&](int row, const DMT::Rec& q, const Balance& after) {
    set_amount(row, q.get_int(DMT::MT_KIND) == 0 ? receipt_col() : payment_col(), q.get(DMT::MT_AMOUNT));
    g.set_cell_value(row, kBalance, after.value);
  };
  show_amount(r, p, line.after_main);
  g.set_cell(r, kDesc, std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2)));
  if (line.tax) show_amount(r + 1, *line.tax, line.after_tax);
  button("MEMOP", n).set_caption(sj(p.get_int(DMT::MT_FSFLG) > 0 ? "★" : "ﾒﾓ"));
  if (line.counter) {
    const int zkbn = static_cast<int>(line.counter->get_int(DMT::MT_ZKBN));
    // The class's mark from the rate master; a read that fails is told, and the line shows none.
    const files::Got<SZR::Rec> z = journal::transaction_digit(zkbn) != 9
                                       ? journal::read_rate(zr_, zkbn)
                                       : files::Got<SZR::Rec>(files::status::kNotFound, {});
    if (z.failed()) tell_read(journal::rate_read_failure(z.status()));
    if (z) {
      g.set_cell(r, kMark, z->get(SZR::ZR_MARK));
      const bool excluded = line.counter->get_int(DMT::MT_SNKB) == 2 || line.counter->get_int(DMT::MT_TSNK) == 2;
      g.set_cell(r + 1, kMark, sj(excluded ? "抜" : "込"));
      if (journal::kind_has_rate(zkbn)) g.set_cell(r + 1, kRate, journal::rate_digit_text(zkbn));
    }
  }
  lines_[n] = line;
}

// Line `n` shown again as the book keeps it, by the line-filling rule: a posted line as it is
// posted, with its balance, a line without postings empty.
void HRB040::put_back(int n) {
  if (const std::optional<BookLine> kept = lines_[static_cast<std::size_t>(n)]) {
    fill_line(n, *kept);
    return;
  }
  clear_row(2 * n - 1);
  clear_row(2 * n);
}

// The page from line 1 on: `page` filled from line `first`, the rows after it emptied.
void HRB040::show_lines(const std::vector<BookLine>& page, int first) {
  int n = first;
  for (const BookLine& l : page) fill_line(n++, l);
  clear_rows(2 * n - 1);
}

void HRB040::place_cursor(int row) {
  cur_row_ = row;
  cur_col_ = 1;
}

// ---- controls

void HRB040::focus_grid() {
  focus_by_program_ = true;
  grid("TABLE2").set_focus();
  focus_by_program_ = false;
}

// The cursor cell selected, the column's keys set.  The tax cell of the line is no cell of its
// own to come back to: the last cell accepted stays on the line's first row.
void HRB040::select_cursor() {
  grid("TABLE2").select_cell(cur_row_, cur_col_);
  line_on_ = (cur_row_ + 1) / 2;
  if (!tax_cell(cur_row_, cur_col_)) {
    last_row_ = cur_row_;
    last_col_ = cur_col_;
  }
  if (grid("TABLE2").enabled()) pf5_caption();
}

void HRB040::item_on() {
  insert_line_ = 0;
  for (int n = 1; n <= kLines; ++n)
    for (const char* b : {"PUSHLINE", "PF13", "MEMOP"}) button(b, n).set_enabled(true);
  for (const char* c : kNavigation) control(c).set_enabled(true);
}

void HRB040::item_off() {
  for (int n = 1; n <= kLines; ++n)
    if (n != cur_line_)
      for (const char* b : {"PUSHLINE", "PF13", "MEMOP"}) button(b, n).set_enabled(false);
  for (const char* c : kNavigation) control(c).set_enabled(false);
}

void HRB040::slc_item_on_off() {
  for (int n = 1; n <= kLines; ++n) {
    const bool empty = grid("TABLE2").cell_value(2 * n - 1, kDate).is_zero();
    button("PF13", n).set_enabled(!empty);
    button("PUSHLINE", n).set_enabled(!empty);
    button("MEMOP", n).set_enabled(false);
  }
}

}  // namespace hrb::cashbook
