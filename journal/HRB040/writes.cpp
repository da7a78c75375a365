// The line's journal entry written as one: a new line posted as a new entry (its slip number,
// its place in the entry order), a posted line changed, a line deleted in delete mode; the checks
// before, and the message that names what failed.
#include "common/changed_since_loaded.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "journal/HRB040/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/calendar.h"
#include "common/records/jrfind_common_area.h"
#include "journal/HRB040/line_posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/shared/shared.h"

namespace hrb::cashbook {

using namespace form;

// ---- posting a line

void HRB040::amount_return() {
  const int r = 2 * cur_line_ - 1;
  // A figure wider than the journal's eleven-digit amounts would be posted cut to its low digits:
  // it is refused before anything is worked out from it, the cursor on it.  The cell RETURN came
  // in, and the line's amount and tax, which may have been typed and left without RETURN.
  for (const int row : {cur_row_, r, r + 1})
    if (!accounts::typed_amount_fits(grid("TABLE2").cell(row, cur_col_))) {
      message_box(sj(accounts::kAmountTooWide));
      cur_row_ = row;
      select_cursor();
      return_keys();
      return;
    }
  // RETURN under the amount while its tax is not worked out (its mode or class changed, the rate
  // could not be read) works it out, as RETURN on the amount does: the tax shown is not posted.
  if (cur_row_ == r + 1 && !tax_.worked_out()) cur_row_ = r;
  // An amount typed anew after its tax was shown has its tax worked out again.
  if (tax_.worked_out() && cur_row_ == r && cell_int(r, cur_col_) != taxed_amount_) tax_.state = LineTax::State::Pending;
  if (cur_row_ == r && cell_int(r, cur_col_) == 0) {
    // No amount on this side: the left column goes on to the right one, the right one stays.
    if (cur_col_ == kAmount7) cur_col_ = kAmount8;
    select_cursor();
    return_keys();
    return;
  }
  if (cur_row_ == r) clear_cell(r, cur_col_ == kAmount7 ? kAmount8 : kAmount7);
  if (cur_row_ == r && cell_int(r, cur_col_) != 0) {
    if (jm_.get_int(DJM::JM_KZKB) != 1 && !tax_.worked_out()) {
      tax_.state = LineTax::State::NoTaxFields;   // zeiclk settles it
      zeiclk(cur_col_);
      // A tax that could not be worked out (the rate master's read failed, told): the line waits
      // on its amount, not posted without its tax; its next RETURN works the tax out again.
      if (!tax_.worked_out()) {
        select_cursor();
        return_keys();
        return;
      }
      if (jm_.get_int(DJM::JM_KAINYUKB) != 1 || counter_.get_int(DKM::KM_ZNIKBN) == 1) {
        // The user sees the tax and may change it before RETURN posts the line: the cursor
        // stands on the tax under the amount, where there is one, the amount the last cell
        // accepted.
        select_cursor();
        if (tax_cell(r + 1, cur_col_)) {
          cur_row_ = r + 1;
          select_cursor();
        }
        return;
      }
    }
  }
  line_tax_amount_ = jm_.get_int(DJM::JM_KEIRIKB) == 2 ? 0 : cell_int(r + 1, cur_col_ == kAmount7 ? kAmount7 : kAmount8);
  cur_row_ = r;
  const bool created = !lines_[cur_line_];
  const bool posted = created ? sakusei() : syuusei();
  reset_tax_keys();
  if (!posted) {
    select_cursor();
    return;
  }
  // On to the next line: after a line added at the end the book's end, where the cursor is on
  // its empty line; after any other the next line, the book moved on past the page's end.  A
  // read that failed as the book was shown again after the entry has closed the screen (the
  // posting told stored): nothing more is read for it.
  if (!told_stored_) {
    if (insert_line_ == 0 && created)
      syokidisp();
    else
      next_line(r);
  }
  const bool closing = told_stored_;
  stored_.reset();
  told_stored_ = false;
  if (closing) return;
  if (insert_line_ != 0) item_on();
  if (created) timer("TIMER1").set_active(true);
  select_cursor();
  return_keys();
}

// DATACHECK: the line's date, counter account and amount before it is stored.
bool HRB040::datacheck() {
  const int r = 2 * cur_line_ - 1;
  if (!date_ok(calendar::date_digits(cell_int(r, kDate)))) return false;
  if (cell_int(r, kCode) == 0) {
    message_box(sj("相手科目が指定されていません！"));
    return false;
  }
  DKM::Rec book;
  const bool book_read = read_account(book, book_account_);
  // The book account that cannot be read (told): whether the line names it is not known.
  if (!book_read && tell_read_failure()) return false;
  if (book_read && cell_int(r, kCode) == book.get_int(DKM::KM_GBCD) && cell_int(r + 1, kCode) == book_account_ % 1000 &&
      !same_account_ok("同一科目の仕訳ですが、本当によろしいですか？"))
    return false;
  if (cell_int(r, kAmount7) == 0 && cell_int(r, kAmount8) == 0) {
    message_box(sj("金額が入力されていません！"));
    return false;
  }
  return true;
}

namespace {

// What the book tells of a read of the company master that failed: no record as the master's
// read error, another program's hold as "他で使用中です！", a read or a lock the system failed as
// that read, with its code, never as another program's hold.
std::string master_read_failure(files::FileStatus st) {
  if (st == files::status::kNotFound) return sj("事業所マスタ読み込みエラー！");
  if (st == files::status::kLocked) return sj("他で使用中です！");
  return common::failure_text(st, common::label_of("DJM "), sj("事業所マスタ読み込みエラー！"), {},
                              files::FailedCall::Kind::Read);
}

}  // namespace

// JIGYOUREAD: the company master for the posting.
bool HRB040::jigyouread() {
  DJM::Rec k;
  k.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> jm = jm_file_.get(k);
  if (jm) {
    jm_ = *jm;
    return true;
  }
  message_box(master_read_failure(jm.status()));
  return false;
}

// JIGYOUSYOUPD: the company master rewritten as it stands now, read again: the book changes none
// of its fields, and what was written since JIGYOUREAD stays (the entry's stamps, which its unit
// writes at a commit a message box may have brought on, and whatever another program changed
// meanwhile, a save or the slip method).  A master that cannot be read again is not written; the
// failure is told once the entry is committed.
void HRB040::jigyousyoupd() {
  DJM::Rec k;
  k.set(DJM::JM_KEY, 1);
  const files::Got<DJM::Rec> now = jm_file_.get(k);
  if (!now) return told_after_.push_back(master_read_failure(now.status()));
  if (const files::FileStatus st = jm_file_.rewrite(*now); !st.ok())
    told_after_.push_back(common::failure_text(st, common::label_of("DJM "), sj("事業所マスタ更新エラー！")));
}

// The entry's unit begun before anything of it is read or written: the journal, the account
// master and the sticky notes locked for this program, waiting for another program's entry.  A
// lock that cannot be had is told as the lock it is, naming the file whose lock failed, and the
// entry writes nothing.
bool HRB040::begin_entry() {
  const journal::EntryPostings::Failure b = journal::EntryPostings::begin_entry(mt_, km_, fs_, stamps_);
  if (b.ok()) return true;
  message_box(journal::entry_failure_text(b, {}, {}, files::FailedCall::Kind::Lock));
  return false;
}

std::optional<HRB040::LineEntry> HRB040::line_entry(std::int64_t slip, const std::vector<DMT::Rec>* stored) {
  const int r = 2 * cur_line_ - 1;
  LineEntry e;
  e.receipt = cell_int(r, receipt_col()) != 0;
  const std::int64_t amount = cell_int(r, e.receipt ? receipt_col() : payment_col());
  // The counter account as the line's code cells name it: an external code no account carries, a
  // sub-account missing where the account is kept by them, or one named for an account without
  // them, is refused before anything is written.
  DKM::Rec c;
  const std::int64_t external = cell_int(r, kCode) % 1000, sub = cell_int(r + 1, kCode) % 1000;
  if (!read_external(c, external, 0)) {
    if (!tell_read_failure()) message_box(external_code_message(external, "]のレコードがありません！"));
    return std::nullopt;
  }
  if (c.get_int(DKM::KM_HJKB) == 0 && sub > 0) {
    message_box(sj("補助科目がありません！"));
    return std::nullopt;
  }
  if (c.get_int(DKM::KM_HJKB) != 0) {
    // An account kept by sub-accounts is posted on one of them.
    if (sub == 0) {
      message_box(sj("補助科目が指定されていません！"));
      return std::nullopt;
    }
    if (!read_external(c, external, sub)) {
      if (!tell_read_failure()) message_box(external_code_message(external, "]の補助レコードがありません！"));
      return std::nullopt;
    }
  }
  const journal::Account counter{c.get_int(DKM::KM_SYCD), c.get_int(DKM::KM_HJCD)};
  const journal::Account book{book_account_ / 1000, book_account_ % 1000};
  tax_.settle();
  const std::int64_t tax = tax_.carries_tax_fields() ? line_tax_amount_ : 0;

  e.postings = cashbook::line_postings({.slip = slip,
                                        .date = calendar::date_digits(cell_int(r, kDate)),
                                        .amount = amount,
                                        .receipt = e.receipt,
                                        .book = book,
                                        .counter = counter,
                                        .description = journal::split_description(grid("TABLE2").cell(r, kDesc, 40)),
                                        .stored = stored,
                                        .new_seq = new_seq_,
                                        .tax = tax_,
                                        .tax_amount = tax,
                                        .book_tax_class = book_tax_class_,
                                        .line_tax_class = line_tax_class_},
                                       jm_);
  return e;
}

// A read of the journal that failed, in the words of that read.
std::string HRB040::journal_read_text(files::FileStatus st) {
  return common::call_failure_text({.what = common::label_of("DMT "), .status = st, .step = files::FailedCall::Kind::Read});
}

// The message for stored postings without one of the entry's two main postings (null: both
// there), the debit side's named first.
const char* HRB040::missing_side(const std::vector<DMT::Rec>& keys) {
  for (int kind = 0; kind <= 1; ++kind) {
    const bool there = std::any_of(keys.begin(), keys.end(), [&](const DMT::Rec& k) {
      return k.get_int(DMT::MT_KIND) == kind && k.get_int(DMT::MT_LNSUB) == 0;
    });
    if (!there) return kind == 0 ? "（借方）仕訳データ読込みエラー！" : "（貸方）仕訳データ読込みエラー！";
  }
  return nullptr;
}

// The entry written whole: on failure nothing of it stays and its message is shown.
bool HRB040::write(const files::Loaded& over, const std::vector<DMT::Rec>& postings) {
  journal::AccountTotals totals(km_, jm_, true);
  journal::EntryPostings entry(mt_, totals);
  // The first account that cannot take its total is told once the entry is committed: a box in
  // the middle of it would commit the postings before it apart from the rest.
  std::optional<std::string> missing;
  const journal::EntryPostings::Failure f =
      entry.write_entry(over, postings, [&](const journal::TotalsProblem& p, journal::TotalsOp) {
        if (!missing) missing = account_message(p);
      });
  told_after_.clear();
  if (f.ok()) {
    if (missing) told_after_.push_back(*missing);
    return true;
  }
  if (f.changed()) {
    // Another program changed the line after the book showed it: nothing is stored over its
    // change, which the book shows again when the user asks for it.
    if (common::ask_to_load_again(*this)) saihyouji();
    return false;
  }
  const std::vector<DMT::Rec> remove = over.records<DMT::Rec>(mt_);
  if (missing) message_box(*missing);
  // The side's own words of its write with the code; a read the disk failed in the write told as
  // that read, never in the words of a write.
  message_box(journal::entry_failure_text(f, f.read ? std::string() : to_utf8(failure_message(f, remove, postings))));
  return false;
}

// The entry written (write, and what follows it: the entry order, the company master) committed,
// where the line counts as posted, then what it met told; a commit that fails stores nothing of
// it and is told, the line staying as typed to be posted again.
bool HRB040::committed(journal::StoredEntry what) {
  if (const journal::EntryPostings::Failure c = journal::EntryPostings::commit_entry(*this); !c.ok()) {
    told_after_.clear();
    // Named by the file whose call failed, in the words of that call (a sync as the write it
    // ends, a read as a read).
    const std::string what = c.file.empty() ? std::string(common::label_of("DMT ")) : common::file_label(c.file.string());
    message_box(common::call_failure_text({.what = what, .file = c.file.filename().string(), .status = c.status}));
    return false;
  }
  stored_ = what;
  std::vector<std::string> told;
  told.swap(told_after_);
  for (const std::string& t : told) message_box(t);
  return true;
}

std::string HRB040::account_message(const journal::TotalsProblem& p) {
  // The book account's own record is named as the cash account, whatever the book.
  if (p.main == book_account_ / 1000 && p.sub == 0)
    return sj(p.kind == journal::TotalsProblem::RewriteFailed ? "現金科目（内部ｺｰﾄﾞ[100]のレコードが更新出来ません！"
                                                              : "現金科目（内部ｺｰﾄﾞ[100]のレコードがありません！");
  DKM::Rec a;
  const std::int64_t ext = read_account(a, p.main * 1000) ? a.get_int(DKM::KM_GBCD) : p.main;
  const char* tail = p.kind == journal::TotalsProblem::RewriteFailed ? "]のレコードが更新出来ません！"
                                                                   : "]のレコードがありません！";
  if (p.sub != 0) tail = p.kind == journal::TotalsProblem::RewriteFailed ? "]の補助レコードが更新出来ません！"
                                                                       : "]の補助レコードがありません！";
  return external_code_message(ext, tail);
}

// "科目（外部ｺｰﾄﾞ[NNN" with the account's external code, then `tail` (UTF-8).
std::string HRB040::external_code_message(std::int64_t external, const char* tail) {
  char code[8];
  std::snprintf(code, sizeof code, "%03lld", static_cast<long long>(external % 1000));
  return sj("科目（外部ｺｰﾄﾞ[") + code + sj(tail);
}

// The message of a failed entry: a posting's write, change or delete by its side, or the
// account whose totals could not be rewritten (the book account's named as the cash account).
std::string HRB040::failure_message(const journal::EntryPostings::Failure& f, const std::vector<DMT::Rec>& remove, const std::vector<DMT::Rec>& postings) {
  const bool deleting = !remove.empty() && postings.empty(), changing = !remove.empty() && !postings.empty();
  const std::int64_t account = f.posting.get_int(DMT::MT_KMCD);
  if (f.what == journal::EntryPostings::Failure::Totals) {
    if (account == book_account_) return sj("現金科目（内部ｺｰﾄﾞ[100]のレコードが更新出来ません！");
    journal::TotalsProblem p{journal::TotalsProblem::RewriteFailed, account / 1000, account % 1000, f.status};
    return account_message(p);
  }
  const bool debit = f.posting.get_int(DMT::MT_KIND) == 0;
  const std::int64_t sub = f.posting.get_int(DMT::MT_LNSUB);
  if (sub == 1 || sub == 2) {
    // A tax posting: named by the side of the main posting whose tax it is (line 001 a debit's,
    // 002 a credit's), then its own side.  A change takes tax postings out and writes them
    // again, so its failure is one or the other.
    const bool removed = deleting || (changing && std::find(remove.begin(), remove.end(), f.posting) != remove.end() &&
                                      std::find(postings.begin(), postings.end(), f.posting) == postings.end());
    static const char* const kTaxMessages[2][2][2] = {
        {{"（借方／借方）消費税仕訳データ書き込みエラー！", "（借方／貸方）消費税仕訳データ書き込みエラー！"},
         {"（借方／借方消費税）仕訳データ削除エラー！", "（借方／貸方消費税）仕訳データ削除エラー！"}},
        {{"（貸方／借方）消費税仕訳データ書き込みエラー！", "（貸方／貸方）消費税仕訳データ書き込みエラー！"},
         {"（貸方／借方消費税）仕訳データ削除エラー！", "（貸方／貸方消費税）仕訳データ削除エラー！"}}};
    return sj(kTaxMessages[sub - 1][removed ? 1 : 0][debit ? 0 : 1]);
  }
  if (deleting) return sj(debit ? "（借方）仕訳データ削除エラー！" : "（貸方）仕訳データ削除エラー！");
  if (changing) return sj(debit ? "（借方）仕訳データ修正エラー！" : "（貸方）仕訳データ修正エラー！");
  return sj(debit ? "（借方）仕訳データ書き込みエラー！" : "（貸方）仕訳データ書き込みエラー！");
}

// SAKUSEI: a new line, a new journal entry.
bool HRB040::sakusei() {
  set_screen_enabled(false);
  const bool ok = [&] {
    // The entry's unit first, so that the next slip number is read under the journal's lock.
    if (!datacheck() || !jigyouread() || !begin_entry()) return false;
    // The next slip number after the highest of the debit postings; a journal that cannot be
    // read numbers nothing.
    const files::Got<std::int64_t> last = journal::last_slip(mt_, 0);
    if (!last) {
      message_box(journal_read_text(last.status()));
      return false;
    }
    const std::int64_t slip = *last + 1;
    if (slip > journal::kLastSlip) {
      message_box(journal::slip_numbers_used_up());
      return false;
    }
    // The line's place among the date's lines: a journal that cannot be read for it posts
    // nothing (the place, and the numbers of the lines after it, would be worked out from part).
    const files::Got<std::vector<DMT::Rec>> renumbered = entry_order_place();
    if (!renumbered) {
      message_box(common::call_failure_text({.what = common::label_of("DMT "),
                                             .status = renumbered.status(),
                                             .step = files::FailedCall::Kind::Read,
                                             .own = "（１）仕訳データ読込エラー！"}));
      return false;
    }
    auto e = line_entry(slip, nullptr);
    if (!e || !write(files::Loaded{}, e->postings)) return false;
    renumber(*renumbered);
    jigyousyoupd();
    if (!committed(journal::StoredEntry::New)) return false;
    // A line added at the end is shown by the book's end, which the grid's RETURN shows next;
    // a line posted into an opened line shows its page again, from its first line: on line 1
    // that is the new entry, from which the page is read (receipts first or in entry order).
    if (insert_line_ != 0) {
      if (cur_row_ == 1) {
        shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO, slip);
        srchdisplay();
      } else {
        saihyouji();
      }
    }
    return true;
  }();
  set_screen_enabled(true);
  return ok;
}

// The place of a new line among the lines of its date in entry order (NEW-SEQ-NO).  A line
// opened above a line of the same date goes just before it, and the date's lines are numbered
// again (what comes back are the postings to renumber, the new line's place left out); a line
// after the date's last line goes after it; otherwise it takes 000, as in receipts-first order.
files::Got<std::vector<DMT::Rec>> HRB040::entry_order_place() {
  new_seq_ = 0;
  if (same_date_order_ != SameDateOrder::EntryOrder) return {files::status::kOk, {}};
  const int r = 2 * cur_line_ - 1;
  const std::int64_t date = calendar::date_digits(cell_int(r, kDate));
  // The slip of the line the new one goes before (0: none).
  std::int64_t follower = 0;
  if (insert_line_ != 0 && cur_line_ < kLines && lines_[cur_line_ + 1] &&
      lines_[cur_line_ + 1]->main.get_int(DMT::MT_SWDT) == date)
    follower = lines_[cur_line_ + 1]->main.get_int(DMT::MT_SWNO);
  files::Got<cashbook::EntryPlace> place = cashbook::entry_order_place(mt_, jm_, book_account_, date, follower);
  if (!place) return {place.status(), {}};
  new_seq_ = place->seq;
  return {files::status::kOk, std::move(place->renumbered)};
}

// The entry-order numbers given: each main posting and the book's tax postings of its line.
// A posting that cannot be read or rewritten is told once the entry is committed, and the others
// still get their numbers: only the new entry's place among the date's lines is off, and the
// screen goes on so that the line is not posted twice.
void HRB040::renumber(const std::vector<DMT::Rec>& postings) {
  const cashbook::Renumbered r = cashbook::renumber(mt_, book_account_, postings);
  if (!r.unread.ok()) told_after_.push_back(journal_read_text(r.unread));
  if (!r.unwritten.ok())
    told_after_.push_back(common::failure_text(r.unwritten, common::label_of("DMT "), sj("（１）仕訳データ更新エラー！")));
}

// SYUUSEI: the line's entry changed: its stored postings out, the line's postings in, as one.
bool HRB040::syuusei() {
  set_screen_enabled(false);
  const bool ok = [&] {
    if (!datacheck() || !jigyouread() || !begin_entry()) return false;
    const BookLine old = *lines_[cur_line_];
    // The line is written again under the keys of the postings it was read from, over those
    // postings as the book read them (stored only while the journal holds them so); each stored
    // posting leaves the totals of its own date's period.  An entry that had lost one of its
    // sides is not changed.
    const std::vector<DMT::Rec> stored = old.shown.records<DMT::Rec>(mt_);
    if (const char* missing = missing_side(stored)) {
      message_box(sj(missing));
      return false;
    }
    auto e = line_entry(old.main.get_int(DMT::MT_SWNO), &stored);
    if (!e || !write(old.shown, e->postings)) return false;
    jigyousyoupd();
    if (!committed(journal::StoredEntry::Changed)) return false;
    saihyouji();
    return true;
  }();
  set_screen_enabled(true);
  focus_grid();
  return ok;
}

// ---- delete mode

void HRB040::pf3_click() {
  focus_grid();
  if (tax_.worked_out()) {
    step_tax_kind();
    return;
  }
  Control& g = grid("TABLE2");
  if (!delete_mode_) {
    leave_line();
    kept_line_ = cur_line_;
    button("PF3").set_caption(fit(sj("作成"), 8));
    label("LABEL16").set_visible(true);
    delete_mode_ = true;
    for (int n = 1; n <= kLines; ++n) {
      const bool on = !g.cell_value(2 * n - 1, kDate).is_zero();
      for (const char* b : {"PF13", "PUSHLINE", "MEMOP"}) button(b, n).set_enabled(on);
    }
    for (int c : {kDate, kCode, kDesc, kAmount7, kAmount8}) g.set_col_enabled(c, false);
    return;
  }
  cur_line_ = kept_line_;
  button("PF3").set_caption(fit(sj("削除"), 8));
  label("LABEL16").set_visible(false);
  delete_mode_ = false;
  for (int n = 1; n <= kLines; ++n) {
    button("PF13", n).set_enabled(false);
    button("PUSHLINE", n).set_enabled(true);
    button("MEMOP", n).set_enabled(true);
  }
  for (int c : {kDate, kCode, kDesc, kAmount7, kAmount8}) g.set_col_enabled(c, true);
  select_cursor();
}

// SAKUJYO: the entry of line CUR-LINE deleted with all its postings and its sticky note.  The
// note's record goes with the entry: the record is found by the slip number alone, and the
// number is free again once the last slip is deleted, so a record left behind would be the note
// of the next entry under that number wherever its note is read (the single-line entry, the
// slips, the journal search).  A line of a slip of several lines leaves the note to the slip's
// other lines, which still carry its mark.
bool HRB040::sakujyo() {
  set_screen_enabled(false);
  cur_row_ = 2 * cur_line_ - 1;
  const bool ok = [&] {
    if (!datacheck() || !jigyouread() || !begin_entry()) return false;
    const BookLine old = *lines_[cur_line_];
    const std::int64_t slip = old.main.get_int(DMT::MT_SWNO);
    // An entry that has lost one of its sides is deleted as far as it is there, and the side
    // that was missing is told; its postings are those the book read, deleted only while the
    // journal holds them so.
    const std::vector<DMT::Rec> stored = old.shown.records<DMT::Rec>(mt_);
    const files::Got<std::vector<DMT::Rec>> slip_left = journal::slip_postings(mt_, slip);
    if (!slip_left) {
      message_box(journal_read_text(slip_left.status()));
      return false;
    }
    const bool last_line = slip_left->size() == stored.size();
    if (!write(old.shown, {})) return false;
    // The note goes in the entry's unit, once its postings are out: a box that tells a refused
    // entry commits nothing of the note before it.
    if (last_line) (void)journal::delete_fusen(fs_, slip);
    if (const char* missing = missing_side(stored)) told_after_.push_back(sj(missing));
    jigyousyoupd();
    if (!committed(journal::StoredEntry::Deleted)) return false;
    // The lines below lose the deleted line's amount and its tax on the book.
    Decimal gone = cashbook::effect(old.main);
    if (old.tax) gone = gone + cashbook::effect(*old.tax);
    for (int n = cur_line_ + 1; n <= kLines; ++n)
      if (lines_[n]) {
        lines_[n]->after_main.add(-gone);
        lines_[n]->after_tax.add(-gone);
      }
    lines_[cur_line_].reset();
    return true;
  }();
  set_screen_enabled(true);
  return ok;
}

}  // namespace hrb::cashbook
