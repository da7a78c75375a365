// Slip numbers, slip types, the loading of a stored entry, the hand-over of the slip entries'
// slips, the journal dictionary's one-line entries and the history table.
#include <cstring>

#include "common/failure_text.h"
#include "common/records/dfs.h"
#include "common/records/hrb020_common_external_work.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/system_work_common_ext_area.h"
#include "hrb010.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

DMT::Rec key_of(int kind, std::int64_t swno, int lnno, int lnsub) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KIND, kind);
  r.set(DMT::MT_SWNO, swno);
  r.set(DMT::MT_LNNO, lnno);
  r.set(DMT::MT_LNSUB, lnsub);
  return r;
}

}  // namespace

// SET-SWNO into the slip number field; false (the field empty) when the numbers are used up, or
// when the journal could not be read (told: at the opening as the screen closing, after a new entry
// with the entry stored; no number then, 0, until it is read again).
bool HRB010::set_swno(NumberAt at) {
  const files::Got<std::int64_t> n = journal::set_swno(mt_);
  if (!n) {
    const std::string failure = journal::read_failure_text("元帳データ", n.status());
    tell_once(at == NumberAt::Opening       ? journal::read_failure_at_opening("元帳データ", n.status())
              : at == NumberAt::AfterStored ? journal::stored_but_not_numbered(failure)
                                            : failure);
    next_slip_ = 0;
    blank("I-SWNO");
    return false;
  }
  next_slip_ = *n;
  if (next_slip_ > journal::kLastSlip) {
    blank("I-SWNO");
    return false;
  }
  set_num("I-SWNO", next_slip_);
  return true;
}

// CHECK-DNTYPE: the kind of the slip in I-SWNO (journal::slip_kind): 1 a single-line entry, 2 a
// transfer slip, 3 a multi-line slip, 0 no posting.  False when the journal could not be read
// (told): the slip is neither loaded nor handed over, its kind not known.
bool HRB010::check_dntype() {
  const files::Got<int> kind = journal::slip_kind(mt_, num("I-SWNO") % 100000);
  dntype_ = kind ? *kind : journal::kNoSlip;
  if (kind) return true;
  tell_once(journal::read_failure_text("元帳データ", kind.status()));
  return false;
}

// The tax class of a loaded side shown by the display rule: nothing for an out-of-scope class
// without a rate digit.
void HRB010::show_loaded_class(bool debit, int zkbn) {
  Side& sd = side(debit);
  std::string name;
  take_rate(sd, read_rate(zkbn), &name);
  if (journal::rate_digit(zkbn) == 0 && journal::kind_digit(zkbn) == 9) return;
  set_num(sd.f->tax_class, zkbn);
  control(sd.f->tax_name).set_text(name);
  control(sd.f->tax_rate).set_text(journal::rate_text(zkbn));
}

// DISPLAY-DATA: the single-line entry of the slip number in I-SWNO into the entry line.  Every
// record it is loaded from is read first: one that could not be read (a read that failed, not a
// record not there; the rate of a class too) loads nothing, told by its file and code, the focus
// kept on the number; a change or a deletion is never made from a line some of whose records
// were taken for missing
// (a tax line left out, an account shown as 000, a sticky note dropped).
void HRB010::display_data() {
  const std::int64_t s = num("I-SWNO") % 100000;
  clear_i_field();
  set_num("I-SWNO", s);
  check_result_ = 1;
  const auto refuse = [&] {
    clear_i_field();
    set_num("I-SWNO", s);
    check_result_ = 0;
    request(Pos::Swno);
  };
  const auto unread = [&](std::string_view what, files::FileStatus st) {
    if (!journal::read_failed(st)) return false;
    tell_once(journal::read_failure_text(what, st));
    refuse();
    return true;
  };
  // The entry's postings (both sides of its line and of its tax lines) kept as they are read: a
  // change or a deletion stores over them only while they stand so.
  const files::Got<std::vector<DMT::Rec>> line =
      s == 0 ? files::Got<std::vector<DMT::Rec>>(files::status::kOk, {}) : journal::load_slip(shown_, mt_, s, 0);
  if (unread("元帳データ", line.status())) return;
  const auto posting = [&](int kind, int lnsub) -> std::optional<DMT::Rec> {
    for (const DMT::Rec& r : *line)
      if (r.get_int(DMT::MT_KIND) == kind && r.get_int(DMT::MT_LNSUB) == lnsub) return r;
    return std::nullopt;
  };
  const std::optional<DMT::Rec> found = posting(0, 0);
  if (!found) {
    refuse();
    message_box(sj("指定した番号の仕訳はありません。"));
    return;
  }
  const DMT::Rec& p = *found;
  DMT::Rec c;
  c.initialize();
  if (const std::optional<DMT::Rec> credit = posting(1, 0)) c = *credit;
  // The tax lines' debit postings, sub-postings 1 and 2.
  const std::optional<DMT::Rec> taxes[2] = {posting(0, 1), posting(0, 2)};
  // The accounts of the two sides (main account, and the sub-account posted on) and the main
  // accounts of the tax lines, for their external codes and names.
  struct Accounts {
    DKM::Rec main, sub;
  };
  const auto accounts_of = [&](std::int64_t code, Accounts& a) {
    if (!read_account(a.main, code / 1000, 0) && journal::read_failed(account_status_)) return false;
    return code % 1000 == 0 || read_account(a.sub, code / 1000, code % 1000) || !journal::read_failed(account_status_);
  };
  Accounts debit_accounts, credit_accounts, tax_accounts[2][2];
  bool read = accounts_of(p.get_int(DMT::MT_KMCD), debit_accounts) && accounts_of(p.get_int(DMT::MT_TKMC), credit_accounts);
  for (int i = 0; read && i < 2; ++i)
    if (taxes[i])
      read = accounts_of(taxes[i]->get_int(DMT::MT_KMCD) / 1000 * 1000, tax_accounts[i][0]) &&
             accounts_of(taxes[i]->get_int(DMT::MT_TKMC) / 1000 * 1000, tax_accounts[i][1]);
  if (!read) {
    (void)unread("科目マスタ", account_status_);
    return;
  }
  const files::Got<std::string> note = journal::load_fusen(shown_, fs_, s);
  if (unread(common::label_of("DFS "), note.status())) return;
  shown_slip_ = s;

  // A full-width blank of the stored description shows as two half-width blanks.
  const std::string teki = journal::blank_fullwidth_spaces(std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2)));
  const std::int64_t date = p.get_int(DMT::MT_SWDT);
  set_num("I-DATE", date);
  line_date_ = date;

  // The accounts: the main account by its external code, the sub-account by its stored code and
  // its name (a department's for a department-managed account).
  auto load = [&](Side& sd, std::int64_t code, const Accounts& a) {
    set_num(sd.f->main, a.main.get_int(DKM::KM_GBCD));
    set_num(sd.f->sub, code % 1000);
    set_caption_text(sd.f->main_name, a.main.get(DKM::KM_RNAM));
    sd.main = static_cast<int>(code / 1000);
    sd.saved_tax_default = static_cast<int>(a.main.get_int(DKM::KM_ZNIKBN));
    if (code % 1000 != 0) set_caption_text(sd.f->sub_name, account_name_of_sub(a.sub, static_cast<int>(code % 1000)));
    // The class shown is the one posted: it stands until the account changes or the date moves
    // into another of its regimes.
    sd.cls.stored(class_basis(sd.debit, code % 1000 != 0 ? a.sub : a.main));
  };
  load(debit_, p.get_int(DMT::MT_KMCD), debit_accounts);
  load(credit_, p.get_int(DMT::MT_TKMC), credit_accounts);
  set_num("I-KINGK", p.get_int(DMT::MT_AMOUNT));
  loaded_amount_ = p.get_int(DMT::MT_AMOUNT);
  control("I-TEKI").set_text(teki);
  check("CK-FUSEN").set_checked(p.get(DMT::MT_FSFLG) == 1);
  debit_.zkbn = static_cast<int>(p.get_int(DMT::MT_ZKBN));
  show_loaded_class(true, debit_.zkbn);
  credit_.zkbn = static_cast<int>(c.get_int(DMT::MT_ZKBN));
  show_loaded_class(false, credit_.zkbn);
  // A class whose rate could not be read (told) is no line to change or delete from: it would
  // stand on the screen with its name and rate blank.
  if (journal::read_failed(debit_.rate_read) || journal::read_failed(credit_.rate_read)) {
    refuse();
    return;
  }

  // The tax lines: each its debit posting's accounts (the main account by its external code) and
  // amount, and the tax basis the line was entered with.
  auto tax_line = [&](int i, const char* kar1, const char* kar2, const char* kas1, const char* kas2, const char* amt) {
    if (!taxes[i]) return;
    const DMT::Rec& t = *taxes[i];
    const std::int64_t d = t.get_int(DMT::MT_KMCD), cr = t.get_int(DMT::MT_TKMC);
    set_num(kar1, tax_accounts[i][0].main.get_int(DKM::KM_GBCD));
    set_num(kar2, d % 1000);
    set_num(kas1, tax_accounts[i][1].main.get_int(DKM::KM_GBCD));
    set_num(kas2, cr % 1000);
    set_num(amt, t.get_int(DMT::MT_AMOUNT));
    line_zeimode_ = static_cast<int>(t.get_int(DMT::MT_SNKB));
  };
  tax_line(0, "I-KAR1ZR", "I-KAR2ZR", "I-KAS1ZR", "I-KAS2ZR", "I-KINGKZR");
  tax_line(1, "I-KAR1ZS", "I-KAR2ZS", "I-KAS1ZS", "I-KAS2ZS", "I-KINGKZS");
  // The tax amounts shown are the ones posted: they stand until what they were posted from changes.
  debit_.worked.stored(tax_basis(true));
  credit_.worked.stored(tax_basis(false));

  if (note) line_memo_ = *note;
}

// A slip of the slip entries (type 2 or 3) goes to its own screen: its number (when there is one)
// into HRB020-COMMON-EXTERNAL-WORK, the open request for the daily menu, and the screen closes.
void HRB010::hand_over(int dntype, int slip, bool with_mode) {
  auto& next = shared::record<HRB020_COMMON_EXTERNAL_WORK>();
  if (slip != 0) next.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO, slip);
  if (with_mode) next.set(HRB020_COMMON_EXTERNAL_WORK::HRB020_INPUT_MODE, input_mode_);
  auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
  const bool multi_line = dntype == journal::kMultiLineSlip;
  sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME, multi_line ? "HRB025.DLL" : "HRB020.DLL");
  sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME, multi_line ? "HRB025" : "HRB020");
  close_myself();
}

// TENKAI-SWJ: the first line of a one-line journal-dictionary entry: its two main accounts and
// its description; the accounts are checked as typed codes.
void HRB010::tenkai_swj() {
  auto& d = shared::record<JRDICT_COMMON_AREA>();
  d.set(JRDICT_COMMON_AREA::SWJ_RESULT, 0);
  set_num("I-KAR1", d.get_int(JRDICT_COMMON_AREA::SWJ_KAR1.at(1)));
  set_num("I-KAS1", d.get_int(JRDICT_COMMON_AREA::SWJ_KAS1.at(1)));
  control("I-TEKI").set_text(d.get(JRDICT_COMMON_AREA::SWJ_TEKI1.at(1)));
  i_kar1_check();
  i_kas1_check();
}

// ---- the history table

// DISP-HTBL: the 50 newest debit main postings of the journal (any entry screen's, slip 0 and
// tax postings passed over), oldest first; the newest one is the starting point of the next
// entry.  As the screen opens: a posting or an account that cannot be read is told as the screen
// closing and gives false, the table left empty: a history cut short, or an account's code shown
// as 000 for a record that was never read, would be taken for the journal as it stands.
bool HRB010::disp_htbl() {
  hist_count_ = 0;
  int i = 50;
  const auto unread = [this](std::string_view what, files::FileStatus st) {
    tell_once(journal::read_failure_at_opening(what, st));
    hist_count_ = 0;
    redraw_gd_htbl();
    return false;
  };
  DMT::Rec k = key_of(0, journal::kLastSlip, 99, 9);
  const files::FileStatus at = mt_.start(k, files::Rel::LE, 0, true);
  if (journal::read_failed(at)) return unread("元帳データ", at);
  if (at.ok()) {
    while (i > 0) {
      const files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
      if (got.failed()) return unread("元帳データ", got.status());
      if (!got) break;
      const DMT::Rec& p = *got;
      if (p.get(DMT::MT_KIND) != 0) break;
      if (p.get(DMT::MT_SWNO).is_zero() || !p.get(DMT::MT_LNSUB).is_zero()) continue;
      History& h = hist_[static_cast<std::size_t>(i)];
      h = History{};
      h.swno = static_cast<int>(p.get_int(DMT::MT_SWNO));
      h.date = p.get_int(DMT::MT_SWDT);
      // An account the company no longer keeps shows as 000, as before.
      const std::int64_t d = p.get_int(DMT::MT_KMCD), c = p.get_int(DMT::MT_TKMC);
      const files::Got<int> kar1 = journal::external_code(km_file_, static_cast<int>(d / 1000), static_cast<int>(d % 1000));
      if (kar1.failed()) return unread("科目マスタ", kar1.status());
      const files::Got<int> kas1 = journal::external_code(km_file_, static_cast<int>(c / 1000), static_cast<int>(c % 1000));
      if (kas1.failed()) return unread("科目マスタ", kas1.status());
      h.kar1 = kar1 ? *kar1 : 0;
      h.kar2 = static_cast<int>(d % 1000);
      h.amount = p.get_int(DMT::MT_AMOUNT);
      h.kas1 = kas1 ? *kas1 : 0;
      h.kas2 = static_cast<int>(c % 1000);
      h.teki = std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2));
      if (i == 50) {
        Line l = h.line(last_new_line_.tkno);
        last_new_line_ = l;
        l.tkno = last_line_.tkno;
        last_line_ = l;
      }
      ++hist_count_;
      --i;
    }
  }
  if (hist_count_ < 50)
    for (int n = 1; n <= hist_count_; ++n) hist_[static_cast<std::size_t>(n)] = hist_[static_cast<std::size_t>(i + n)];
  scroll("GD-H-SCR").set_scroll_pos(hist_count_ - 3);
  redraw_gd_htbl();
  return true;
}

// ADD-HTBL: the line just stored, changed or deleted, as the fields show it, at the end of the
// table; a full table drops its oldest entry.
void HRB010::add_htbl() {
  if (hist_count_ < kHistoryRows) {
    ++hist_count_;
  } else {
    for (int n = 1; n < kHistoryRows; ++n) hist_[static_cast<std::size_t>(n)] = hist_[static_cast<std::size_t>(n + 1)];
  }
  History& h = hist_[static_cast<std::size_t>(hist_count_)];
  h.swno = static_cast<int>(num("I-SWNO") % 100000);
  h.set_line(read_line());
  const char* state = input_mode_ == mode_new_ ? "作成" : input_mode_ == mode_change_ ? "修正" : input_mode_ == mode_delete_ ? "削除" : "";
  h.state = text::fit(sj(state), 10);
  scroll("GD-H-SCR").set_scroll_pos(hist_count_ - 3);
  redraw_gd_htbl();
}

// REDRAW-GD-HTBL: four entries from the scroll position.
void HRB010::redraw_gd_htbl() {
  form::Control& g = grid("GD-HTBL");
  int p = scroll("GD-H-SCR").scroll_pos();
  const std::string blanks(form::kCellWidth, ' ');
  for (int r = 1; r <= 4; ++r, ++p) {
    if (p >= 1 && p <= hist_count_) {
      const History& h = hist_[static_cast<std::size_t>(p)];
      g.set_cell_value(r, 1, h.swno);
      g.set_cell_value(r, 2, Decimal(static_cast<long long>(h.date)));
      g.set_cell_value(r, 3, h.kar1);
      g.set_cell_value(r, 4, h.kar2);
      g.set_cell_value(r, 5, Decimal(static_cast<long long>(h.amount)));
      g.set_cell_value(r, 6, h.kas1);
      g.set_cell_value(r, 7, h.kas2);
      g.set_cell(r, 8, h.teki + std::string(16, ' '));
      g.set_cell(r, 9, text::fit(h.state, 10) + std::string(46, ' '));
    } else {
      for (int c = 1; c <= 9; ++c) g.set_cell(r, c, blanks);
    }
  }
}

void HRB010::gd_h_scr_endscroll() {
  form::Control& s = scroll("GD-H-SCR");
  if (s.scroll_pos() < 1) s.set_scroll_pos(1);
  if (s.scroll_pos() > hist_count_) s.set_scroll_pos(hist_count_);
  redraw_gd_htbl();     // the rows follow the position the scrolling ended on
}

// A click on a history row loads that entry (in the change and delete modes) or hands a slip of
// the slip entries over to them.
void HRB010::gd_htbl_click() {
  form::Control& g = grid("GD-HTBL");
  if (input_mode_ == mode_new_) {
    message_box(sj("新規入力中は呼び出せません。"));
    timer("FORCESF-TIMER").set_active(true);
    return;
  }
  clear_i_field();
  set_kotei();
  const int row = g.click_row();
  const std::int64_t slip = row >= 1 && row <= g.rows() ? g.cell_value(row, 1).to_int() : 0;
  set_num("I-SWNO", slip);
  if (!check_dntype()) {
    timer("FORCESF-TIMER").set_active(true);
    return;
  }
  if (journal::is_slip_entry(dntype_)) {
    hand_over(dntype_, static_cast<int>(slip % 100000), false);
    return;
  }
  display_data();
  if (check_result_ == 1) request(Pos::Date);
  timer("FORCESF-TIMER").set_active(true);
}

}  // namespace hrb
