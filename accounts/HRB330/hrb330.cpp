#include "hrb330.h"

#include <algorithm>

#include "common/calendar.h"
#include "common/era.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/report_print.h"
#include "common/screen_fit.h"
#include "opening_list.h"
#include "runtime/form/module.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

namespace txt = hrb330::texts;

constexpr int kWindow = 16;   // rows of the grid's window

}  // namespace

HRB330::HRB330(form::Runtime& rt) : Program(rt, layout()), jm_(DJM::decl()), km_(DKM::decl()), mt_(DMT::decl()) {
  on("HRB330-START", std::function<void()>([] {}));
  on("HRB330-OPENED", &HRB330::hrb330_opened);
  on("HRB330-CLOSE", &HRB330::hrb330_close);
  on("HRB330-CLOSECHILD", &HRB330::hrb330_closechild);
  on("GTABLE1-CLICK", &HRB330::gtable1_click);
  on("GTABLE1-EDIT", &HRB330::gtable1_edit);
  on("GTABLE1-RETURN", &HRB330::gtable1_return);
  on("PF1-CLICK", &HRB330::pf1_click);
  on("PF2-CLICK", &HRB330::pf2_click);
  on("PF3-CLICK", &HRB330::pf3_click);
  on("PF4-CLICK", &HRB330::pf4_click);
  on("PF5-CLICK", &HRB330::pf5_click);
  on("PF7-CLICK", &HRB330::pf7_click);
  on("PF8-CLICK", &HRB330::pf8_click);
  on("PF9-CLICK", &HRB330::pf9_click);
  on_end_taking_typed("PF12", &HRB330::pf12_click);   // asks to store the balances first
  // A row's sub code (a new sub-account's), names and opening balances go into its account.
  cell_stores_into(kSubCodeCells);
  cell_stores_into(kAccountCells);
}

// ---------------------------------------------------------------- cells and the table

form::Control& HRB330::table() const { return grid("GTABLE1"); }

int HRB330::code_at(int row, int col) const { return static_cast<int>(table().cell_value(row, col).fit(3, 0, false).to_int()); }

Decimal HRB330::amount_at(int row, int col) const { return s9_11(table().cell_value(row, col)); }

std::string HRB330::text_at(int row, int col) const { return table().cell(row, col, form::kCellWidth); }

void HRB330::set_amount(int row, int col, Decimal v) {
  if (v.is_zero()) table().set_cell(row, col, "");
  else table().set_cell_value(row, col, v);
}

HRB330::Entry& HRB330::entry(int row) { return table_.at(static_cast<std::size_t>(row - 1)); }

// A row copy: the six cells (codes and amounts as numbers, a zero amount blank) and the whole
// table entry.
void HRB330::copy_row(int from, int to) {
  form::Control& g = table();
  g.set_cell_value(to, 1, g.cell_value(from, 1));
  g.set_cell_value(to, 2, g.cell_value(from, 2));
  g.set_cell(to, 3, text_at(from, 3));
  g.set_cell(to, 4, text_at(from, 4));
  set_amount(to, 5, amount_at(from, 5));
  set_amount(to, 6, amount_at(from, 6));
  entry(to) = entry(from);
}

void HRB330::place(int row, int col) {
  if (row >= 1 && row <= km_count_) table().select_cell(row, col);
}

void HRB330::focus_grid() { table().set_focus(); }


// ---------------------------------------------------------------- opening and closing

void HRB330::hrb330_opened() {
  common::change_reso(*this, form::FitClass::Class1, common::Placement::Scaled);
  // A file that does not open, or a master record that cannot be read, is told before the screen
  // closes, as the entry screens tell them (a file another program holds asked about).  A company
  // without postings has no journal ("35"), and still has its balances.
  using files::OpenMode;
  common::NamedOpen journal_file = common::named_open(mt_, ids_, "DMT ", OpenMode::IO);
  journal_file.open = [open = journal_file.open](std::string_view& failed) {
    const files::FileStatus st = open(failed);
    return st == files::status::kMissing ? files::FileStatus(files::status::kOk) : st;
  };
  const common::NamedOpen files[] = {common::named_open(jm_, ids_, "DJM ", OpenMode::Input),
                                      common::named_open(km_, ids_, "DKM ", OpenMode::IO), journal_file};
  const common::OpenBoxes boxes = common::open_boxes(*this);
  const auto close_all = [this] {
    for (files::KeyedFile* f : {&jm_, &km_, &mt_}) files::ignore(f->close(), "nothing was written yet");
  };
  if (!common::open_in_order(files, close_all, boxes.retry, boxes.tell)) return close_myself();
  if (!common::read_master_at_opening(*this, jm_, ids_, jm_rec_)) return close_myself();
  if (jm_rec_.get_int(DJM::JM_KEY) != 1) {
    message_box(sj(txt::kNoCompany));
    return close_myself();
  }
  field("GJCD").set_value(jm_rec_.get(DJM::JM_JCOD));
  label("GJNAM").set_text(jm_rec_.get(DJM::JM_NAME));
  // The period names its calendar: the era's name before an era year, a western year in four digits.
  const char era = common::era_letter_by_offset(calendar::era_offset(jm_rec_));
  field("GSYMD").set_text(common::calendar_date_text(jm_rec_.get_int(DJM::JM_KYMD), era));
  field("GEYMD").set_text(common::calendar_date_text(jm_rec_.get_int(DJM::JM_SYMD.at(13)), era));
  grid("GTABLE2").set_cell(1, 1, sj(txt::kTotal));
  grid("GTABLE2").set_cell(2, 1, sj(txt::kDifference));
  cur_row_ = 1;
  cur_col_ = 3;
  if (!km_disp()) return close_myself();
  hojyo_mode_ = 0;
  place(cur_row_, cur_col_);
  focus_grid();
}

void HRB330::hrb330_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  files::ignore(jm_.close(), "opened for input: nothing to commit");
  files::ignore(km_.close(), "its writes were committed as each event returned");
  files::ignore(mt_.close(), "its writes were committed as each event returned");
}

// ---------------------------------------------------------------- loading

// False when the account master could not be read whole (told, naming it with its code): the
// screen closes, rather than show part of the accounts, or none as if there were none, and
// register over what it did not show.
bool HRB330::km_disp() {
  total_kr_ = total_ks_ = diff_ = ts0_kr_ = ts0_ks_ = ts1_kr_ = ts1_ks_ = Decimal();
  form::Control& g = table();
  g.set_rows(0);
  table_.fill(Entry{});
  km_count_ = 0;
  truncated_ = false;
  loaded_.clear();
  converting_.clear();

  std::vector<DKM::Rec> recs;
  DKM::Rec from;
  from.set(DKM::KM_KMCD, 0);
  files::FileStatus st = km_.start(from, files::Rel::GE);
  if (st == files::status::kNotFound) {
    message_box(sj(txt::kNoData));
  } else if (st.ok()) {
    for (;;) {
      files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
      st = got.status();
      if (!got) break;
      if (recs.size() == table_.size()) {
        truncated_ = true;      // a further account: it does not fit
        break;
      }
      recs.push_back(*std::move(got));
    }
  }
  if (!st.ok() && st != files::status::kAtEnd && st != files::status::kNotFound) {
    message_box(common::read_failure_at_opening(common::label_of("DKM "), st));
    return false;
  }
  km_count_ = static_cast<int>(recs.size());
  g.set_rows(km_count_);
  for (int row = 1; row <= km_count_; ++row) {
    const DKM::Rec& a = recs[static_cast<std::size_t>(row - 1)];
    g.set_cell_value(row, 1, a.get(DKM::KM_GBCD));
    form::show_cells(*this, kSubCodeCells, a, row);
    g.set_cell(row, 3, a.get(DKM::KM_NAM));
    g.set_cell(row, 4, a.get(DKM::KM_RNAM));
    Entry& e = entry(row);
    // A balance that does not decode stands as none, told below, and stays as it is stored.
    for (int side : {0, 1}) e.unread[side] = !opening_decodes(a, side);
    const Decimal kr = e.unread[0] ? Decimal() : a.get(DKM::KM_KSZR), ks = e.unread[1] ? Decimal() : a.get(DKM::KM_KSZS);
    set_amount(row, 5, kr);
    set_amount(row, 6, ks);
    e.kmsw = a.get_int(DKM::KM_HJKB);
    e.tssw = a.get_int(DKM::KM_TSSW);
    e.kar = kr;
    e.kas = ks;
    e.loaded_key = std::string(a.view().substr(0, 6));
    loaded_.emplace(e.loaded_key, a);
    if (e.kmsw != 1) add_totals(e.tssw, kr, ks);
  }
  // A main account's sum is not known while one of its sub-accounts' balances is not; one whose
  // own balance does not decode is worked again from them when each of theirs does.
  std::vector<int> unread, made;
  for (int row = 1; row <= km_count_; ++row) {
    Entry& e = entry(row);
    if (e.unread[0] || e.unread[1]) unread.push_back(row);
    if (e.kmsw != 2) continue;
    for (int m = row - 1; m >= 1; --m) {
      if (entry(m).kmsw == 2) continue;
      if (entry(m).kmsw == 1 && code_at(m, 1) == code_at(row, 1))
        for (int side : {0, 1}) entry(m).unread[side] = entry(m).unread[side] || e.unread[side];
      break;
    }
  }
  for (int row = 1; row <= km_count_; ++row) {
    if (mend_main(row)) made.push_back(row);
    show_unread(row);
  }
  backcolor();
  show_totals();
  top_row_ = 1;
  bottom_row_ = std::min(km_count_, kWindow);
  // The accounts beyond the table are not shown; the user is told, and registration leaves them
  // as they are.
  if (truncated_) message_box(table_full_message());
  tell_unread(unread, made);
  return true;
}

// A main account's balance of a side that does not decode, worked again as the sum of its
// sub-accounts' once each of them decodes: the figure a main account with sub-accounts stands
// for, which its row takes no typing of.  True when a side was so made.
bool HRB330::mend_main(int m) {
  Entry& me = entry(m);
  if (me.kmsw != 1 || (!me.unread[0] && !me.unread[1])) return false;
  int last = m;
  while (last < km_count_ && entry(last + 1).kmsw == 2 && code_at(last + 1, 1) == code_at(m, 1)) ++last;
  if (last == m) return false;
  bool made = false;
  for (int side : {0, 1}) {
    bool whole = me.unread[side];
    Decimal sum;
    for (int i = m + 1; i <= last && whole; ++i) {
      whole = !entry(i).unread[side];
      sum += side == 0 ? entry(i).kar : entry(i).kas;
    }
    if (!whole) continue;
    Decimal& figure = side == 0 ? me.kar : me.kas;
    figure = s9_11(sum);
    me.unread[side] = false;
    set_amount(m, 5 + side, figure);
    made = true;
  }
  return made;
}

// A balance not known stands as none: a blank cell, and 0 in what the row adds to the totals and
// its main account's sum.
void HRB330::show_unread(int row) {
  Entry& e = entry(row);
  for (int side : {0, 1}) {
    if (!e.unread[side]) continue;
    (side == 0 ? e.kar : e.kas) = Decimal();
    set_amount(row, 5 + side, Decimal());
  }
}

// The accounts whose balance does not decode (`unread`), told once the screen shows them, each by
// the codes and name of its row: those kept as they are, and apart the main accounts worked again
// from their sub-accounts (`made`).
void HRB330::tell_unread(const std::vector<int>& unread, const std::vector<int>& made) {
  constexpr std::size_t kNamed = 10;
  auto named = [&](const std::vector<int>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i) {
      const std::string code = account_code(code_at(rows[i], 1), code_at(rows[i], 2));
      out += "\r" + code.substr(0, 3) + "-" + code.substr(3) + " " + std::string(text::rtrim(text_at(rows[i], 3)));
    }
    if (rows.size() > kNamed) out += "\r" + sj("ほか ") + std::to_string(rows.size() - kNamed) + sj(" 科目");
    return out;
  };
  std::vector<int> kept;
  for (int row : unread)
    if (entry(row).unread[0] || entry(row).unread[1]) kept.push_back(row);
  if (kept.empty() && made.empty()) return;
  std::string text = sj(txt::kUnreadBalances);
  if (!kept.empty()) text += named(kept) + "\r" + sj(txt::kUnreadKept);
  if (!made.empty()) text += "\r" + sj(txt::kMadeFromSubs) + named(made);
  message_box(text);
}

void HRB330::backcolor() {
  form::Control& g = table();
  const form::Color sub = label("BKCOLOR").back_color();
  for (int row = 1; row <= km_count_; ++row) {
    const form::Color c = entry(row).kmsw == 2 ? sub : form::colors::white;
    for (int col = 1; col <= 6; ++col)
      if (g.cell_back_color(row, col) != c) g.set_cell_back_color(row, col, c);
  }
}

// The totals grid: both totals in row 1, their difference in row 2 on the side that is short.
void HRB330::show_totals() {
  form::Control& t = grid("GTABLE2");
  for (int row = 1; row <= 2; ++row)
    for (int col = 2; col <= 3; ++col) t.set_cell(row, col, "");
  t.set_cell_value(1, 2, total_kr_);
  t.set_cell_value(1, 3, total_ks_);
  // Whole: a total or difference past eleven digits shows the overflow mark, never its low digits.
  diff_ = Decimal();
  if (total_kr_ > total_ks_) {
    diff_ = total_kr_ - total_ks_;
    t.set_cell_value(2, 3, diff_);
  } else if (total_ks_ > total_kr_) {
    diff_ = total_ks_ - total_kr_;
    t.set_cell_value(2, 2, diff_);
  }
}

// ---------------------------------------------------------------- the account master

files::FileStatus HRB330::km_read(int main_code, int sub_code) {
  DKM::Rec key = km_rec_;
  key.set(DKM::KM_GBCD, main_code);
  key.set(DKM::KM_HJCD, sub_code);
  const files::Got<DKM::Rec> got = km_.get(key, 1);
  if (got) {
    km_rec_ = *got;
  } else if (got.none()) {
    km_rec_ = DKM::Rec();
    km_rec_.initialize();
  }
  return got.status();
}

std::optional<bool> HRB330::km_found(int main_code, int sub_code) {
  const files::FileStatus st = km_read(main_code, sub_code);
  if (!files::Outcome(st).failed()) return st.ok();
  tell_km_unread(st);
  return std::nullopt;
}

void HRB330::tell_km_unread(files::FileStatus st) {
  message_box(common::read_failure_text("DKM ", st, km_.host_path().filename().string()));
}

bool HRB330::row_syukamoku() {
  main_row_ = 0;
  if (cur_row_ < 1 || cur_row_ > km_count_) return true;
  // A main account missing from the account master has no row to stand for it.
  const std::optional<bool> account = km_found(code_at(cur_row_, 1), 0);
  if (!account) return false;
  if (!*account) return true;
  const Decimal kept = km_rec_.get(DKM::KM_SYCD);
  for (int i = 1; i <= km_count_; ++i) {
    if (code_at(i, 2) != 0) continue;
    const std::optional<bool> row = km_found(code_at(i, 1), 0);
    if (!row) return false;
    if (*row && km_rec_.get(DKM::KM_SYCD) == kept) {
      main_row_ = i;
      return true;
    }
  }
  return true;
}

// ---------------------------------------------------------------- totals of a row

// Adds a row's amounts into the totals of both sides and of its balance side, whole.
void HRB330::add_totals(int side, Decimal kr, Decimal ks) {
  total_kr_ += kr;
  total_ks_ += ks;
  Decimal& debit = side == 0 ? ts0_kr_ : ts1_kr_;
  Decimal& credit = side == 0 ? ts0_ks_ : ts1_ks_;
  debit += kr;
  credit += ks;
}

// Whether the amounts typed into row r fit the account master's fields, and the sums they make
// in its main account's row m (0: none); told and put back as the row stood when they do not.
bool HRB330::amounts_fit(int r, int m) {
  const Entry& e = entry(r);
  int col = 0;
  std::string_view told;
  for (int c : {5, 6})
    if (col == 0 && !typed_amount_fits(text_at(r, c))) col = c, told = kAmountTooWide;
  if (col == 0 && m > 0) {
    const Decimal sums[] = {entry(m).kar - e.kar + amount_at(r, 5), entry(m).kas - e.kas + amount_at(r, 6)};
    for (int c : {5, 6})
      if (col == 0 && !fits_digits(sums[c - 5].to_int(), kAmountDigits)) col = c, told = txt::kMainTooWide;
  }
  if (col == 0) return true;
  message_box(sj(told));
  set_amount(r, 5, e.kar);
  set_amount(r, 6, e.kas);
  place(r, col);
  return false;
}

bool HRB330::keisan() {
  const int r = cur_row_;
  if (r < 1 || r > km_count_) return true;
  Entry& e = entry(r);
  auto main_above = [&]() {
    for (int i = r - 1; i >= 1; --i)
      if (code_at(i, 2) == 0) return i;
    return 0;
  };
  int m = e.kmsw == 2 ? main_above() : 0;
  if (!amounts_fit(r, m)) return false;
  // A figure typed where a balance that did not decode stood is the account's balance from now on.
  for (int side : {0, 1})
    if (e.unread[side] && !text::is_blank(text_at(r, 5 + side))) e.unread[side] = false;
  add_totals(e.tssw, -e.kar, -e.kas);
  if (m > 0) {
    entry(m).kar = s9_11(entry(m).kar - e.kar);
    entry(m).kas = s9_11(entry(m).kas - e.kas);
  }
  e.kar = amount_at(r, 5);
  e.kas = amount_at(r, 6);
  // What the row stands for, as it will be registered: the amounts edited, the names cut to
  // their fields.
  set_amount(r, 5, e.kar);
  set_amount(r, 6, e.kas);
  table().set_cell(r, 3, text::fit(text::rtrim(text_at(r, 3)), 20));
  table().set_cell(r, 4, text::fit(text::rtrim(text_at(r, 4)), 12));
  add_totals(e.tssw, e.kar, e.kas);
  if (m > 0) {
    Entry& me = entry(m);
    me.kar = s9_11(me.kar + e.kar);
    me.kas = s9_11(me.kas + e.kas);
    set_amount(m, 5, me.kar);
    set_amount(m, 6, me.kas);
    mend_main(m);
    show_unread(m);
  }
  show_totals();
  return true;
}

void HRB330::short_name_fill(int row) {
  if (row < 1 || row > km_count_) return;
  if (text::is_blank(text_at(row, 4))) table().set_cell(row, 4, text::fit(text::rtrim(text_at(row, 3)), 12));
}

// ---------------------------------------------------------------- the grid's events

// The cell (row, col) becomes the current one, after the row being left is taken into the
// totals.  A main account's amounts are not entered: the cursor goes to the name of the row
// below.  A blank short name takes the account name.
void HRB330::take_cell(int row, int col) {
  if (!keisan()) return;   // the cursor stays on the refused amount
  cur_col_ = col;
  cur_row_ = std::max(1, row);
  if (cur_col_ > 4 && cur_row_ <= km_count_ && entry(cur_row_).kmsw == 1) {
    cur_row_ = std::min(cur_row_ + 1, km_count_);
    cur_col_ = 3;
    place(cur_row_, cur_col_);
  }
  if (cur_col_ == 4) short_name_fill(cur_row_);
}

void HRB330::gtable1_click() {
  form::Control& g = table();
  const int rc = g.click_row(), cc = g.click_col();
  // The EDIT of the same click ran first; when it sent the cursor elsewhere (a refused sub code,
  // the amounts of a main account), the click has been dealt with.
  if (rc >= 1 && cc >= 1 && (g.current_row() != rc || g.current_col() != cc)) return;
  if (new_row_ > 0 && rc == new_row_ && cc == 2) {
    button("PF12").set_enabled(false);
    return;
  }
  button("PF12").set_enabled(true);
  if (new_row_ > 0 && !creation_guard(rc)) return;
  if (cc < 3) return;
  take_cell(rc, cc);
}

void HRB330::gtable1_edit() {
  form::Control& g = table();
  const int r = g.current_row(), c = g.current_col();
  bool go_on = true;
  if (new_row_ > 0 && r == new_row_ && c == 2) button("PF12").set_enabled(false);
  else if (new_row_ > 0) go_on = creation_guard(r);
  if (go_on) take_cell(r, c);
  // The window of PF8 and PF9 follows the edited row.
  if (r > bottom_row_) {
    bottom_row_ = r;
    top_row_ = r - (kWindow - 1);
  } else if (r < top_row_) {
    top_row_ = r;
    bottom_row_ = r + (kWindow - 1);
  }
}

void HRB330::gtable1_return() {
  form::Control& g = table();
  const int er = g.current_row(), ec = g.current_col();
  // Typed into a cell where the screen itself had put the cursor: that cell is the one edited.
  if (er >= 1 && (er != cur_row_ || ec != cur_col_)) gtable1_edit();
  if (!keisan()) return;
  if (new_row_ > 0 && er == new_row_ && ec == 2) {
    check();
    if (check_err_ == 1) return place(new_row_, 2);
  }
  if (hojyo_mode_ == 1 && (cur_col_ == 5 || cur_col_ == 6)) {
    hojyo_ans_ = 1;
    hojyo();
    return place(new_row_, 2);
  }
  if (cur_row_ < 1 || cur_row_ > km_count_) return;
  int row = cur_row_, col = cur_col_;
  const int from_col = col;
  // The next row's name; on the last row nothing moves.
  auto next_row = [&] {
    if (row < g.rows()) {
      ++row;
      col = 3;
    } else {
      col = from_col;
    }
  };
  if (col >= 6) {
    next_row();
  } else {
    ++col;
    const Decimal debit = amount_at(row, 5), credit = amount_at(row, 6);
    const int side = entry(row).tssw;
    if (debit.is_zero() && credit.is_zero()) {
      if (col == 5 && side == 1) col = 6;          // a credit-side account skips the debit cell
      if (col == 6 && side == 0) next_row();       // a debit-side account skips the credit cell
    } else {
      if (col == 5 && debit.is_zero()) col = 6;    // only the side that carries an amount
      if (col == 6 && credit.is_zero()) next_row();
    }
  }
  if (col > 4 && entry(row).kmsw == 1) next_row();
  if (col == 4) short_name_fill(row);
  cur_row_ = row;
  cur_col_ = col;
  place(row, col);
}

// ---------------------------------------------------------------- keys

// Every key but help first takes the current row into the totals, as leaving it does: the
// runtime has made the cell being typed the cell's before the key's CLICK, so that what the key
// reads or registers is what the screen shows.  A refused amount stops the key.

void HRB330::pf1_click() {
  common::help_key(1330000);
  focus_grid();
}

void HRB330::pf7_click() {
  if (!keisan()) return focus_grid();
  if (cur_row_ >= 1 && cur_row_ <= km_count_) {
    table().set_cell(cur_row_, cur_col_, "");
    if (cur_col_ > 4) keisan();
  }
  focus_grid();
}

void HRB330::pf8_click() {
  if (!keisan()) return focus_grid();
  if (top_row_ > kWindow) {
    top_row_ -= kWindow;
    bottom_row_ -= kWindow;
  } else {
    top_row_ = 1;
    bottom_row_ = std::min(km_count_, kWindow);
  }
  place(top_row_, cur_col_);
  focus_grid();
}

void HRB330::pf9_click() {
  if (!keisan()) return focus_grid();
  const int below = km_count_ - bottom_row_;
  const int step = below > kWindow ? kWindow : below;
  top_row_ += step;
  bottom_row_ += step;
  place(bottom_row_, cur_col_);
  focus_grid();
}

void HRB330::pf12_click() {
  if (!keisan()) return focus_grid();
  int answer = message_box(sj(txt::kExitQuestion), sj(txt::kExitTitle), form::box::YesNoCancel | form::box::IconQuestion);
  if (answer == form::box::IdYes) {
    if (!kosin()) return focus_grid();
    close_myself();
  } else if (answer == form::box::IdNo) {
    close_myself();
  } else {
    focus_grid();
  }
}

void HRB330::pf4_click() {
  if (!keisan()) return focus_grid();
  if (cur_row_ < 1 || cur_row_ > km_count_ || (entry(cur_row_).kmsw == 2 && code_at(cur_row_, 2) == 0)) {
    focus_grid();
    return;
  }
  // A new sub-account whose code is taken would overwrite the other account at registration:
  // its code must pass the check first, as it must before the screen can be left.
  if (new_row_ >= 1 && new_row_ <= km_count_ && entry(new_row_).kmsw == 2 && entry(new_row_).loaded_key.empty()) {
    check();
    if (check_err_ == 1) {
      place(new_row_, 2);
      focus_grid();
      return;
    }
  }
  const int kept_row = cur_row_;
  if (!kosin()) return focus_grid();
  files::ignore(km_read(code_at(kept_row, 1), code_at(kept_row, 2)), "the area gets the account read, or the cleared record when there is none");
  files::ignore(km_.close(), "its writes were committed as each event returned");
  auto& area = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  std::copy_n(km_rec_.data(), 6, area.data());
  if (open_screen("HRB320.DLL", "HRB320") >= 0) {
    set_screen_enabled(false);
  } else {
    // The register is not there: the screen goes on with its account master open again.
    files::ignore(km_.open(ids_.fget_prc("DKM "), files::OpenMode::IO), "the screen goes on as after its return from the register");
  }
  cur_row_ = kept_row;
}

void HRB330::hrb330_closechild() {
  files::ignore(km_.open(ids_.fget_prc("DKM "), files::OpenMode::IO), "not tested: a file that did not open fails every later operation");
  set_screen_enabled(true);
  if (!km_disp()) return close_myself();
  // The register may have changed the accounts; the current row stays within the grid.
  cur_row_ = std::clamp(cur_row_, 1, std::max(1, km_count_));
  // The rows created before the register opened are registered and reloaded in key order, so
  // the row a creation was on now holds another account: the creation ends, lest a code typed
  // there renumber a registered account and part it from its postings.
  if (hojyo_mode_ == 1 || new_row_ > 0) {
    end_creation();
    table().set_col_enabled(2, false);
    button("PF12").set_enabled(true);
  }
  focus_grid();
}

// ---------------------------------------------------------------- the list print

void HRB330::pf5_click() {
  if (!keisan()) return focus_grid();
  if (!common::ask_paper(*this, common::Paper::A4PlainFormal, sj(txt::kPrintTitle))) {
    focus_grid();
    return;
  }
  std::vector<OpeningRow> rows;
  rows.reserve(static_cast<std::size_t>(km_count_));
  for (int row = 1; row <= km_count_; ++row) {
    const Entry& e = entry(row);
    rows.push_back({code_at(row, 1), code_at(row, 2), text_at(row, 3), table().cell_value(row, 5),
                    table().cell_value(row, 6), e.kmsw, e.tssw});
  }
  const platform::DateTime now = platform::now();
  OpeningListHead head;
  head.company_code = std::string(jm_rec_.view().substr(DJM::JM_JCOD.off, 6));
  head.company_name = std::string(jm_rec_.get(DJM::JM_NAME));
  head.yymmdd = (now.year % 100) * 10000 + now.month * 100 + now.day;
  head.hhmm = now.hour * 100 + now.minute;
  head.period_start = field("GSYMD").text(16);
  head.period_end = field("GEYMD").text(16);
  // The job is opened with the first page: a list with nothing to print sends none.
  common::ReportJob job;
  bool printed = opening_list(head, rows, {ts0_kr_, ts0_ks_, ts1_kr_, ts1_ks_},
                              [&](const HRB330A::Rec& page) { job.write("HRB330A", "ALLF", page.view()); });
  if (!printed) message_box(sj(txt::kNothingToPrint));
  job.close();
  focus_grid();
}

}  // namespace hrb::accounts

HRB_MODULE(r) { r.add<hrb::accounts::HRB330>("HRB330"); }
