// The moves of the cash book's window: the book from its end or its start, again from the first
// line, a line or a page up and down, the slip chosen in the journal search; the line buttons
// (a line opened for insertion, a line deleted in delete mode) and the cursor after a posting.
#include "journal/HRB040/screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/failure_text.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "journal/common/tax.h"
#include "runtime/shared/shared.h"

namespace hrb::cashbook {

using namespace form;

// ---- scrolling

// A read of the book's lines that the journal failed (not the book's end): told once in the
// user's action, naming the journal and its code; true then.  The window keeps what was read.
bool HRB040::tell_unread(const cashbook::Book& b) {
  const files::FileStatus st = b.failure();
  if (st.ok()) return false;
  tell_read(journal::read_failure_text("元帳データ", st));
  return true;
}

// SYOKIDISP: the book from its end, its last seven lines, the cursor on the first empty line.
void HRB040::syokidisp() {
  clear_rows(1);
  auto a = book_record();
  if (!a) return;
  same_date_order_ = static_cast<SameDateOrder>(a->get_int(DKM::KM_NJKB));
  side_order_ = static_cast<SideOrder>(a->get_int(DKM::KM_YOKINKB));
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, static_cast<int>(side_order_));
  field("GKMNM").set_text(fit(a->get(DKM::KM_NAM), 20));
  option("RADIO2").set_checked(same_date_order_ == SameDateOrder::ReceiptsFirst);
  option("RADIO1").set_checked(same_date_order_ != SameDateOrder::ReceiptsFirst);
  amount_captions();
  cashbook::Book b = book();
  const std::vector<BookLine> page = b.last_lines(*a, kLines - 1);
  show_lines(page);
  tell_unread(b);
  place_cursor(std::min(2 * static_cast<int>(page.size()) + 1, kRows - 1));
}

// FARSTLINE: the book from its first line, eight lines.
void HRB040::farstline() {
  auto a = book_record();
  if (!a) return;
  cashbook::Book b = book();
  show_lines(b.first_lines(*a, kLines));
  place_cursor(1);
  tell_unread(b);
}

// SAIHYOUJI: the page again from the posting of its first line (the end of the book when the
// page holds none).
void HRB040::saihyouji() {
  if (!lines_[1]) {
    syokidisp();
    return;
  }
  auto a = book_record();
  if (!a) return;
  const DMT::Rec kept = lines_[1]->main;
  cashbook::Book b = book();
  show_lines(b.from(*a, kept, kLines));
  tell_unread(b);
}

// LINEUP: the line before the first comes in at the top.
void HRB040::lineup() {
  if (!lines_[1]) return;
  cashbook::Book b = book();
  const std::vector<BookLine> up = b.before(*lines_[1], 1);
  if (tell_unread(b) || up.empty()) return;
  shift_down(1);
  fill_line(1, up.front());
  place_cursor(1);
}

// LINEDOWN: the line after the last comes in at the bottom.  Whether it came (false also when
// line 8 is empty, and nothing moves then, the cursor included).
bool HRB040::linedown() {
  if (!lines_[kLines]) return false;
  cashbook::Book b = book();
  const std::vector<BookLine> down = b.after(*lines_[kLines], 1);
  if (tell_unread(b)) return false;
  if (!down.empty()) {
    shift_up(1);
    fill_line(kLines, down.front());
  }
  place_cursor(kRows - 1);
  return !down.empty();
}

// A page is one read of up to eight lines and one refill.
void HRB040::pageup() {
  if (!lines_[1]) return;
  cashbook::Book b = book();
  const std::vector<BookLine> up = b.before(*lines_[1], kLines);
  if (tell_unread(b) || up.empty()) return;
  std::vector<BookLine> page = up;
  for (int n = 1; n <= kLines && static_cast<int>(page.size()) < kLines; ++n)
    if (lines_[n]) page.push_back(*lines_[n]);
  show_lines(page);
  place_cursor(1);
}

void HRB040::pagedown() {
  if (!lines_[kLines]) return;
  cashbook::Book b = book();
  const std::vector<BookLine> down = b.after(*lines_[kLines], kLines);
  if (tell_unread(b)) return;
  if (!down.empty()) {
    std::vector<BookLine> page;
    for (int n = static_cast<int>(down.size()) + 1; n <= kLines; ++n)
      if (lines_[n]) page.push_back(*lines_[n]);
    page.insert(page.end(), down.begin(), down.end());
    show_lines(page);
  }
  place_cursor(kRows - 1);
}

// The lines move by `k` lines (up: those from line `from` on), each shown again from what is kept
// of it.
void HRB040::shift_down(int k) {
  std::array<std::optional<BookLine>, kLines + 1> was = lines_;
  for (int n = kLines; n > k; --n)
    if (was[n - k]) fill_line(n, *was[n - k]); else { clear_row(2 * n - 1); clear_row(2 * n); lines_[n].reset(); }
}

void HRB040::shift_up(int k, int from) {
  std::array<std::optional<BookLine>, kLines + 1> was = lines_;
  for (int n = from; n + k <= kLines; ++n)
    if (was[n + k]) fill_line(n, *was[n + k]); else { clear_row(2 * n - 1); clear_row(2 * n); lines_[n].reset(); }
}

// ---- the slip chosen in the journal search

// SRCHDISPLAY: the page from the slip chosen in the journal search (or just posted).
void HRB040::srchdisplay() {
  const std::int64_t slip = shared::record<JRFIND_COMMON_AREA>().get_int(JRFIND_COMMON_AREA::JRF_SWNO);
  const files::Got<DMT::Rec> p = cashbook::slip_posting(mt_, slip, book_account_);
  // A journal that could not be read for the slip is told, not taken for a slip not there.
  if (p.failed()) tell_read(journal::read_failure_text(common::label_of("DMT "), p.status()));
  if (!p) return;
  for (int n = 1; n <= kLines; ++n)
    if (lines_[n] && lines_[n]->main.get_int(DMT::MT_SWNO) == slip) return;
  if (!cashbook::check_line_date(p->get_int(DMT::MT_SWDT), jm_).ok()) {
    message_box(sj("この仕訳は日付が範囲外で、処理出来ません"));
    return;
  }
  auto a = book_record();
  if (!a) return;
  cashbook::Book b = book();
  const std::vector<BookLine> page = b.from(*a, *p, kLines);
  if (tell_unread(b)) return;
  // The window is replaced only once the slip is reached.
  if (page.empty() || page.front().main.get_int(DMT::MT_SWNO) != slip) return;
  show_lines(page);
  place_cursor(1);
}

// ---- the line left

// What the grid shows of a line is what the book holds of it once the cursor is off it: a line
// RETURN has not posted (typed over, typed anew, or its RETURN refused) is shown again as kept,
// and the tax worked out for it, a class chosen for it and its entry mode are dropped with it.
// A move that shows the window anew shows it from what is kept in any case; one that moves
// nothing (the book's first or last line already on the page) leaves the cursor on the line, put
// back.  Nothing is typed in delete mode, nor before the book account is chosen.
void HRB040::leave_line() {
  // Whatever was typed on the line is put back here: a close drops nothing of it.
  typing_kept();
  if (delete_mode_ || !grid("TABLE2").enabled()) return;
  put_back(line_on_);
  reset_tax_keys();
}

// ---- the line buttons

void HRB040::pushline_click(int n) {
  cur_line_ = n;
  focus_grid();
  linecontrol();
  select_cursor();
}

// LINECONTROL: in delete mode the line's entry is deleted after the question; a line open for
// insertion is closed again; otherwise a line holding an entry opens an empty line in its place
// (the lines from it move down one), and an empty line takes the cursor.
void HRB040::linecontrol() {
  if (delete_mode_) {
    if (!lines_[cur_line_]) return;
    // The line asked about stands in red while the question is open.
    Control& g = grid("TABLE2");
    const int r = 2 * cur_line_ - 1;
    for (int c = 1; c <= 9; ++c) g.set_cell_back_color(r, c, Color::rgb(255, 0, 0));
    const bool yes =
        message_box(sj("指定行を削除しますか？"), sj("仕訳の削除"), box::YesNo | box::IconQuestion) == box::IdYes;
    if (yes && sakujyo()) linedelete();
    // The book is shown again after the deletion: a read that failed there has closed the screen.
    const bool closing = told_stored_;
    stored_.reset();
    told_stored_ = false;
    if (closing) return;
    for (int c = 1; c <= 9; ++c) g.set_cell_back_color(r, c, colors::white);
    // Only a line that shows an entry can be chosen next; the note buttons stay as they are.
    for (int k = 1; k <= kLines; ++k) {
      const bool on = !g.cell_value(2 * k - 1, kDate).is_zero();
      button("PF13", k).set_enabled(on);
      button("PUSHLINE", k).set_enabled(on);
    }
    return;
  }
  if (insert_line_ != 0) {
    linedelete();
    insert_line_ = 0;
    item_on();
    cur_line_ = (cur_row_ + 1) / 2;
    return;
  }
  const int n = cur_line_;
  if (!grid("TABLE2").cell_value(2 * n - 1, kDate).is_zero()) {
    insert_line_ = n;
    shift_down_from(n);
    clear_row(2 * n - 1);
    clear_row(2 * n);
    lines_[n].reset();
    button("MEMOP", n).set_caption(sj("ﾒﾓ"));
    item_off();
  }
  place_cursor(2 * n - 1);
}

// The lines from `n` on move down one; line 8 leaves the grid.
void HRB040::shift_down_from(int n) {
  const std::array<std::optional<BookLine>, kLines + 1> was = lines_;
  Control& g = grid("TABLE2");
  for (int k = kLines; k > n; --k) {
    for (int off = 0; off < 2; ++off)
      for (int c = 1; c <= 9; ++c) g.set_cell(2 * k - 1 + off, c, g.cell(2 * k - 3 + off, c));
    lines_[k] = was[k - 1];
    button("MEMOP", k).set_caption(button("MEMOP", k - 1).caption());
  }
}

// LINEDELETE: line CUR-LINE taken out of the window.  The lines below it move up one, with the
// balances kept for them, and line 8 is the book's next line after the new line 7, its balance
// carried on from it; where the window showed the book's end (line 7 empty after the move, or no
// line after it) the book's end is shown again.
void HRB040::linedelete() {
  shift_up(1, cur_line_);
  clear_row(kRows - 1);
  clear_row(kRows);
  lines_[kLines].reset();
  button("MEMOP", kLines).set_caption(sj("ﾒﾓ"));
  cashbook::Book b = book();
  const std::vector<BookLine> next = lines_[kLines - 1] ? b.after(*lines_[kLines - 1], 1) : std::vector<BookLine>{};
  if (tell_unread(b)) return;
  if (next.empty()) {
    syokidisp();
    item_on();
    return;
  }
  fill_line(kLines, next.front());
}

// ---- the cursor after a posting

// The cursor on the line after the one just posted on row `r`: the next line of the page, or,
// after the page's last line, the book one line on, so that the next line is on the page: the
// next posting comes in as line 8, or at the book's end the end is shown with its empty line.
void HRB040::next_line(int r) {
  if (r + 2 < kRows) {
    place_cursor(r + 2);
    return;
  }
  if (!linedown()) syokidisp();
}

// The tick after a new entry: the line under the cursor is made the line worked on (a further
// line opened there while entries are inserted).  The book has been moved on when the entry was
// posted, so the tick moves no line itself.
void HRB040::timer1_timer() {
  timer("TIMER1").set_active(false);
  cur_line_ = (cur_row_ + 1) / 2;
  focus_grid();
  linecontrol();
  select_cursor();
}

// Input that comes before the tick (a second RETURN within its 100 ms): the tick's work is done
// first, so that the input lands on the line it prepares.
void HRB040::settle_tick() {
  if (timer("TIMER1").active()) timer1_timer();
}

}  // namespace hrb::cashbook
