// A cash-book line typed into the grid: the movement the grid allows, the keys of the column the
// cursor is in, RETURN in each column (the date completed and checked, the counter account
// looked up, the amount column chosen), and the pickers and the note that the keys open.
#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "journal/HRB040/screen.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/calendar.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/pinnote_interface.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "common/records/zeikbn_common_area.h"
#include "journal/common/departments.h"
#include "journal/common/entry_dates.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/shared/shared.h"

namespace hrb::cashbook {

using namespace form;

// ---- the grid

void HRB040::table2_edit() {
  if (focus_by_program_) return;
  Control& g = grid("TABLE2");
  cur_row_ = g.current_row();
  cur_col_ = g.current_col();
  // The tax shown for the amount stays as worked out, its keys with it, while the user types
  // another tax over it.
  if (tax_cell(cur_row_, cur_col_)) return;
  // The movement the grid allows: a date is typed on a line's upper row (a lower row sends the
  // cursor up, or to the next line when the user came down from the date above), a code on
  // either row, every other cell only on the row of the last accepted cell.
  if (cur_col_ == kDate && insert_line_ == 0) {
    if (cur_row_ % 2 == 0) {
      const bool came_down = last_col_ == cur_col_ && cur_row_ == last_row_ + 1 && cur_row_ + 1 <= 2 * kLines;
      cur_row_ = came_down ? cur_row_ + 1 : cur_row_ - 1;
      g.select_cell(cur_row_, cur_col_);
    }
    last_row_ = cur_row_;
    last_col_ = cur_col_;
  } else if (cur_col_ != kCode && cur_row_ != last_row_) {
    cur_row_ = last_row_;
    cur_col_ = last_col_;
    g.select_cell(cur_row_, cur_col_);
  }
  cur_line_ = (cur_row_ + 1) / 2;
  // A cell of another line: the line the cursor was on is left.
  if (cur_line_ != line_on_) {
    leave_line();
    line_on_ = cur_line_;
  }
  column_keys();
}

// The function keys of the column the cursor moved into, F2-F6 and what F5 opens; in the name,
// mark, class and balance columns they keep their state.  On an amount all five are off and
// the line's tax is taken as not worked out, so the next RETURN works it out again for the
// amount as it then stands.
void HRB040::column_keys() {
  struct Keys {
    int col;
    bool f3, f5, f6;
    std::optional<F5Role> f5_role;  // none: kept
  };
  static constexpr Keys kKeys[] = {{kDate, true, true, false, F5Role::JournalSearch},
                                   {kCode, false, true, false, F5Role::AccountPickers},
                                   {kDesc, false, false, true, std::nullopt},
                                   {kAmount7, false, false, false, std::nullopt},
                                   {kAmount8, false, false, false, std::nullopt}};
  for (const Keys& k : kKeys) {
    if (k.col != cur_col_) continue;
    const auto key = [this](const char* name, const char* caption, bool on) {
      button(name).set_caption(fit(sj(caption), 8));
      button(name).set_enabled(on);
    };
    key("PF2", "F2", false);
    // In delete mode F3 is the way back out of it and keeps its caption.
    if (!delete_mode_) key("PF3", "削除", k.f3);
    key("PF4", "F4", false);
    key("PF5", k.col == kCode ? "科目検索" : "仕訳検索", k.f5);
    key("PF6", "摘要検索", k.f6);
    if (k.f5_role) f5_role_ = *k.f5_role;
  }
  // A key after RETURN enters the cell the cursor stands on again: that is no move (whether
  // the amount was typed anew is seen on RETURN, amount_return).  Any other cell leaves the
  // amount whose tax was worked out, and coming back to it works the tax out again.
  const bool on_taxed = cur_row_ == taxed_row_ && cur_col_ == taxed_col_;
  if (!on_taxed) left_taxed_ = true;
  if ((cur_col_ == kAmount7 || cur_col_ == kAmount8) && (left_taxed_ || !on_taxed)) tax_.state = LineTax::State::Pending;
}

// A click cannot move to another book line; on an amount, the other side's amount of the
// cursor's row is emptied: the side the line was posted on, or for a line not posted the side
// whose column holds its amount (a receipt when neither does), so that the amount typed stays.
void HRB040::table2_click() {
  Control& g = grid("TABLE2");
  const int r = g.click_row();
  if (r < 1) return;
  const bool same_line = r % 2 == 1 ? (cur_row_ == r || cur_row_ == r + 1) : (cur_row_ == r || cur_row_ == r - 1);
  if (!same_line) g.select_cell(cur_row_, cur_col_);
  if ((cur_col_ == kAmount7 || cur_col_ == kAmount8) && !tax_cell(cur_row_, cur_col_)) {
    const int line_no = (cur_row_ + 1) / 2;
    const auto& line = lines_[static_cast<std::size_t>(line_no)];
    const int first = 2 * line_no - 1;
    const bool payment = line ? line->main.get_int(DMT::MT_KIND) != 0
                              : cell_int(first, payment_col()) != 0 && cell_int(first, receipt_col()) == 0;
    clear_cell(cur_row_, payment ? receipt_col() : payment_col());
  }
}

// The cell under the amount whose tax has just been worked out, while the line is still the one
// the user is on (the last accepted cell on its first row): the line's tax, which the user may
// type over before RETURN posts the line with it.  Only a taxed class's tax, and only where the
// books carry a tax amount.
bool HRB040::tax_cell(int row, int col) const {
  return shows_tax_amount() && row == taxed_row_ + 1 && col == taxed_col_ && last_row_ == taxed_row_;
}

void HRB040::pf5_caption() {
  Control& pf5 = button("PF5");
  if (cur_col_ == kDate) {
    pf5.set_caption(sj("仕訳検索"));
    pf5.set_enabled(true);
    f5_role_ = F5Role::JournalSearch;
  } else if (cur_col_ == kCode) {
    pf5.set_caption(sj("科目検索"));
    pf5.set_enabled(true);
    f5_role_ = F5Role::AccountPickers;
  } else {
    pf5.set_caption(sj("F5"));
    pf5.set_enabled(false);
  }
  button("PF6").set_enabled(cur_col_ == kDesc);
}

// The keys after RETURN: F5 by the column, F3 (delete mode) only in the date column; in delete
// mode F3 stays the way out of it.
void HRB040::return_keys() {
  pf5_caption();
  if (!delete_mode_) button("PF3").set_enabled(cur_col_ == kDate);
}

void HRB040::table2_return() {
  Control& g = grid("TABLE2");
  cur_row_ = g.current_row();
  cur_col_ = g.current_col();
  cur_line_ = (cur_row_ + 1) / 2;
  const int first = 2 * cur_line_ - 1;
  switch (cur_col_) {
    case kDate: {
      if (cur_row_ != first) break;
      // A date typed was completed and checked as its typing ended; one the program shows (or
      // none) is completed and checked here alike.
      const std::int64_t typed = calendar::date_digits(cell_int(first, kDate));
      const form::DateMade d = line_date(first, typed, g.typed_date_parts(first, kDate));
      if (!d.date) {
        message_box(d.refusal);
        break;
      }
      if (*d.date != typed) g.set_cell_value(first, kDate, Decimal(static_cast<long long>(*d.date)));
      cur_col_ = kCode;
      break;
    }
    case kCode:
      kamokuread();
      break;
    case kDesc:
      taisyakuset();
      break;
    case kAmount7:
    case kAmount8:
      amount_return();
      return;
    default:
      break;
  }
  select_cursor();
  return_keys();
}

// HIZUKEHOKAN of a line date: its period, or its message shown.
bool HRB040::date_ok(std::int64_t date) {
  const cashbook::LineDate d = cashbook::check_line_date(date, jm_);
  if (!d.ok()) {
    message_box(sj(d.message));
    return false;
  }
  return true;
}

// A line's date on grid row `first`: a short date completed from the line above (the line below
// on line 1, the fiscal start when that has none), a date typed with its year as typed, then
// checked: inside the fiscal year, and a day of its period (HIZUKEHOKAN); the refusal in the
// book's own words.
form::DateMade HRB040::line_date(int first, std::int64_t typed, int parts) {
  const int line = (first + 1) / 2;
  std::int64_t ref = 0;
  if (line > 1 && lines_[line - 1]) ref = lines_[line - 1]->main.get_int(DMT::MT_SWDT);
  if (line > 1 && ref == 0) ref = cell_int(first - 2, kDate);
  if (line == 1) ref = cell_int(3, kDate);
  if (ref == 0) ref = jm_.get_int(DJM::JM_KYMD);
  const std::int64_t date = journal::complete_date(typed, parts, ref);
  if (date < jm_.get_int(DJM::JM_KYMD) || date > jm_.get_int(DJM::JM_SYMD.at(20)))
    return form::DateMade::refused(sj("日付が違います！"));
  if (const cashbook::LineDate d = cashbook::check_line_date(date, jm_); !d.ok()) return form::DateMade::refused(sj(d.message));
  return form::DateMade::as(date);
}

// KAMOKUREAD: the counter account of the line, main account on the first row, sub-account on
// the second.
void HRB040::kamokuread() {
  Control& g = grid("TABLE2");
  if (cell_int(cur_row_, kCode) == 0 && cur_row_ > 2)
    g.set_cell_value(cur_row_, kCode, g.cell_value(cur_row_ - 2, kCode));
  const bool first_row = cur_row_ % 2 == 1;
  DKM::Rec a;
  if (first_row) {
    if (!read_external(a, cell_int(cur_row_, kCode), 0)) {
      refuse_account("該当科目がありません！");
      return;
    }
    g.set_cell(cur_row_, kName, fit(a.get(DKM::KM_RNAM), 12));
    counter_ = a;
    if (a.get_int(DKM::KM_HJKB) != 0) {
      cur_row_ += 1;
      return;
    }
    clear_cell(cur_row_ + 1, kCode);
    clear_cell(cur_row_ + 1, kName);
    if (a.get_int(DKM::KM_SYCD) == book_account_ / 1000 && !same_account_ok("同一科目の仕訳ですが、よろしいですか？")) return;
    cur_col_ = kDesc;
    return;
  }
  if (cell_int(cur_row_, kCode) <= 0) return;
  if (!read_external(a, cell_int(cur_row_ - 1, kCode), cell_int(cur_row_, kCode))) {
    refuse_account("該当科目がありません！");
    return;
  }
  std::string name = fit(a.get(DKM::KM_RNAM), 12);
  if (a.get_int(DKM::KM_BUSW) != 0) {
    const std::string dept = journal::set_buix(jm_, a.get_int(DKM::KM_HJCD));
    if (dept != journal::set_buix(jm_, 100)) name = dept;
  }
  g.set_cell(cur_row_, kName, name);
  counter_ = a;
  if (a.get_int(DKM::KM_KMCD) == book_account_ && !same_account_ok("同一科目の仕訳ですが、よろしいですか？")) return;
  cur_row_ -= 1;
  cur_col_ = kDesc;
}

bool HRB040::same_account_ok(const char* question) {
  return message_box(sj(question), sj("科目が同じです"), box::YesNo | box::IconQuestion | box::DefaultButton2) ==
         box::IdYes;
}

// TAISYAKUSET: after the description the cursor goes to the amount column the line uses: the
// column already holding an amount, else by the counter account's main code: an expense
// (701-760) or a manufacturing cost (901-942) is paid out, so the payments column; any other
// account goes to column 7, whichever side stands there.
void HRB040::taisyakuset() {
  if (cur_row_ % 2 == 0) cur_row_ -= 1;
  if (!grid("TABLE2").cell_value(cur_row_, kAmount7).is_zero()) {
    cur_col_ = kAmount7;
  } else if (!grid("TABLE2").cell_value(cur_row_, kAmount8).is_zero()) {
    cur_col_ = kAmount8;
  } else {
    const std::int64_t main = counter_.get_int(DKM::KM_SYCD);
    const bool paid_out = (main >= 701 && main <= 760) || (main >= 901 && main <= 942);
    cur_col_ = paid_out ? payment_col() : kAmount7;
  }
}

// ---- keys and child screens

void HRB040::pf5_click() {
  if (f5_role_ == F5Role::AccountPickers) {
    // The main-account picker on a line's first row, the sub-account picker on its second.
    using KH = KAMOKUHYOUJI_COMMON_AREA;
    auto& a = shared::record<KH>();
    const int first = 2 * cur_line_ - 1;
    a.set(KH::KH_SYUKM, cell_int(first, kCode) % 1000);
    a.set(KH::KH_HOJYO, cell_int(first + 1, kCode) % 1000);
    child_ = Child::Account;
    const bool sub = cur_row_ % 2 == 0;
    set_screen_enabled(false);
    if (open_screen(sub ? "SUBPICK.DLL" : "MAINPICK.DLL", sub ? "SUBPICK" : "MAINPICK") < 0)
      picker_failed(sub ? "補助科目一覧表のウインドウが開けませんでした！" : "科目一覧表のウインドウが開けませんでした！");
    return;
  }
  if (f5_role_ == F5Role::JournalSearch) {
    // The search takes the account by the code the user sees.
    shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_KMCD, field("GSYCD").value().to_int() % 1000);
    child_ = Child::Search;
    set_screen_enabled(false);
    if (open_screen("JRFIND.DLL", "JRFIND") < 0) set_screen_enabled(true);
  }
}

void HRB040::pf2_click() {
  set_screen_enabled(false);
  const Child before = child_;
  child_ = Child::TaxClass;
  if (open_screen("TAXPICK.DLL", "TAXPICK") < 0) {
    child_ = before;
    set_screen_enabled(true);
  }
}

// The description picker for the line: the book account, then the counter account.
void HRB040::pf6_click() {
  using TH = TEKIYOUHYOUJI_COMMON_AREA;
  auto& t = shared::record<TH>();
  const int r = 2 * cur_line_ - 1;
  t.set(TH::TH_KBN, 2);
  t.set(TH::TH_KAR1, book_account_ / 1000);
  t.set(TH::TH_KAR2, book_account_ % 1000);
  t.set(TH::TH_KAS1, cell_int(r, kCode) % 1000);
  t.set(TH::TH_KAS2, cell_int(r + 1, kCode) % 1000);
  t.set(TH::TH_TKNO, 0);
  t.set(TH::TH_TEKI, "");
  child_ = Child::Description;
  set_screen_enabled(false);
  if (open_screen("MEMOPICK.DLL", "MEMOPICK") < 0) picker_failed("摘要一覧表のウインドウが開けませんでした！");
}

// A picker that did not open: its message, and the screen as it was.
void HRB040::picker_failed(const char* message) {
  message_box(sj(message));
  grid("TABLE2").select_cell(cur_row_, cur_col_);
  set_screen_enabled(true);
}

// F8 empties the grid's current cell; the focus goes back to the grid as the user's would, so
// the grid's own handling of the cell runs (an amount emptied has its tax worked out anew).
void HRB040::pf8_click() {
  Control& g = grid("TABLE2");
  clear_cell(g.current_row(), g.current_col());
  g.set_focus();
  select_cursor();
}

void HRB040::memop_click(int n) {
  child_ = Child::Note;
  note_line_ = n;
  auto& pin = shared::record<PINNOTE_INTERFACE>();
  pin.set(PINNOTE_INTERFACE::PIN_STATE, 1);
  std::optional<std::string> memo;
  // Only a posted line whose postings say a note is on shows its text.  A note that cannot be
  // read is told and not opened: stored from the note screen it would replace the note unread.
  // The note of every posted line is kept as it is read, its mark on or not: stored from the
  // note screen, it replaces only that note (one another program writes meanwhile is its change).
  note_shown_.clear();
  if (lines_[n]) {
    const files::Got<std::string> note = journal::load_fusen(note_shown_, fs_, lines_[n]->main.get_int(DMT::MT_SWNO));
    if (note.failed()) {
      child_ = Child::None;
      message_box(journal::read_failure_text(common::label_of("DFS "), note.status()));
      focus_grid();
      return;
    }
    if (note && lines_[n]->main.get_int(DMT::MT_FSFLG) == 1) memo = *note;
  }
  pin.set(PINNOTE_INTERFACE::PIN_MEMO, memo ? *memo : std::string(40, ' '));
  set_screen_enabled(false);
  if (open_screen("PINNOTE.DLL", "PINNOTE") < 0) {
    set_screen_enabled(true);
    focus_grid();
  }
}

void HRB040::hrb040_closechild() {
  const Child child = child_;
  child_ = Child::None;
  set_screen_enabled(true);
  if (child == Child::Search && shared::record<JRFIND_COMMON_AREA>().get_int(JRFIND_COMMON_AREA::JRF_SWNO) > 0) {
    leave_line();
    srchdisplay();
  }
  if (child == Child::Account) {
    using KH = KAMOKUHYOUJI_COMMON_AREA;
    auto& a = shared::record<KH>();
    const std::int64_t main = a.get_int(KH::KH_SYUKM), sub = a.get_int(KH::KH_HOJYO);
    const std::int64_t code = cur_row_ % 2 == 1 ? main : sub;
    if (code > 0) grid("TABLE2").set_cell_value(cur_row_, kCode, Decimal(static_cast<long long>(code)));
    if (main > 0 || sub > 0) kamokuread();
  }
  if (child == Child::Note) fusenupd();
  if (child == Child::Description) {
    const std::string teki(shared::record<TEKIYOUHYOUJI_COMMON_AREA>().get(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI));
    if (teki.find_first_not_of(' ') != std::string::npos)
      grid("TABLE2").set_cell(2 * cur_line_ - 1, kDesc, fit(teki, 40));
  }
  if (child == Child::TaxClass) {
    const std::int64_t rate = shared::record<ZEIKBN_COMMON_AREA>().get_int(ZEIKBN_COMMON_AREA::VALUE);
    if (rate >= 1 && rate <= 4) {
      line_tax_class_ = static_cast<int>(rate * 1000 + line_tax_class_ % 1000);
      zeihenkou();
    }
  }
  focus_grid();
  select_cursor();
}

// FUSENUPD: the note of a posted line.  With the note on and a text, the text is stored and
// every posting of the slip marked; a blank text removes the note's record with the marks (kept,
// it would stand as the note of a later entry under the same slip number, as a deleted entry's
// would: SAKUJYO); with the note off the marks go and the stored text stays (it is shown only
// while the marks say a note is on).
void HRB040::fusenupd() {
  auto& pin = shared::record<PINNOTE_INTERFACE>();
  const int n = note_line_;
  if (pin.get_int(PINNOTE_INTERFACE::PIN_RESULT) != 1 || n < 1 || !lines_[n]) return;
  const std::int64_t slip = lines_[n]->main.get_int(DMT::MT_SWNO);
  const std::string memo = journal::blank_fullwidth_spaces(std::string(pin.get(PINNOTE_INTERFACE::PIN_MEMO)));
  const bool blank = memo.find_first_not_of(' ') == std::string::npos;
  const bool on = pin.get_int(PINNOTE_INTERFACE::PIN_STATE) == 1 && !blank;
  if (pin.get_int(PINNOTE_INTERFACE::PIN_STATE) == 1) {
    // The note replaced only while it is the one the note screen was given (under the notes'
    // lock): another program's note written meanwhile is not lost.
    if (const files::FileStatus st = note_shown_.stands(); !st.ok()) {
      if (!common::changed_since_loaded(st)) message_box(journal::read_failure_text(common::label_of("DFS "), st));
      else if (common::ask_to_load_again(*this)) saihyouji();
      return;
    }
    const auto old = journal::delete_fusen(fs_, slip);
    if (const files::FileStatus st = on ? journal::write_fusen(fs_, slip, memo) : files::status::kOk; !st.ok()) {
      if (old) files::ignore(fs_.write(*old), "the note stays as it was");
      // A note that was there could not be replaced; a new one could not be written.
      message_box(common::failure_text(st, common::label_of("DFS "), sj(old ? "付箋データ更新エラー！" : "付箋データ書き込みエラー！")));
      return;
    }
  }
  // The mark on every posting of the slip, debit side then credit side.
  for (int kind = 0; kind <= 1; ++kind) {
    DMT::Rec k;
    k.set(DMT::MT_KIND, kind);
    k.set(DMT::MT_SWNO, slip);
    if (!mt_.start(k, files::Rel::GE).ok()) continue;
    for (;;) {
      // A read that fails is told: the slip's postings after it keep their marks as they were.
      files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
      if (got.failed()) {
        message_box(journal_read_text(got.status()));
        return;
      }
      if (!got || got->get_int(DMT::MT_KIND) != kind || got->get_int(DMT::MT_SWNO) != slip) break;
      DMT::Rec& p = *got;
      p.set(DMT::MT_FSFLG, on ? 1 : 0);
      if (!mt_.rewrite(p).ok()) {
        static const char* const kMessages[2][2] = {{"（借方）仕訳データ修正エラー！", "（貸方）仕訳データ修正エラー！"},
                                                    {"（借方）消費税仕訳データ修正エラー！", "（貸方）消費税仕訳データ修正エラー！"}};
        message_box(sj(kMessages[p.get_int(DMT::MT_LNSUB) != 0 ? 1 : 0][kind]));
        return;
      }
    }
  }
  saihyouji();
}

}  // namespace hrb::cashbook
