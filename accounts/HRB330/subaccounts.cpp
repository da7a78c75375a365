// Creation and deletion of sub-accounts on the screen.  A new sub-account row lives only in the
// grid and the account table until registration writes its record; a removed row's record is
// deleted by the next registration, and the conversion of its postings to its main account, when
// the user agreed to it, goes in with that deletion.
#include "hrb330.h"
#include "common/in_use.h"
#include "common/unreadable.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {
namespace txt = hrb330::texts;
constexpr int kYesNo = form::box::YesNo;   // the questions here have no icon
}  // namespace

void HRB330::end_creation() {
  new_row_ = 0;
  hojyo_mode_ = 0;
  button("PF2").set_caption(sj(txt::kCreate));
}

// ---------------------------------------------------------------- creation

void HRB330::pf2_click() {
  if (!keisan()) return focus_grid();
  if (hojyo_mode_ == 1) {
    // 補作中止: a new row whose sub code is still blank goes again; one with a code stays and is
    // registered like any other.  Only a row created here can go this way.
    const bool sub_row = new_row_ >= 1 && new_row_ <= km_count_ && entry(new_row_).kmsw == 2;
    if (sub_row && code_at(new_row_, 2) == 0 && entry(new_row_).loaded_key.empty()) {
      cur_row_ = new_row_;
      hojyo_del();
    } else if (sub_row) {
      // A row that stays must have a code of its own: a code that another row of the main
      // account holds would make registration overwrite that account with this row.
      check();
      if (check_err_ == 1) {
        place(new_row_, 2);
        focus_grid();
        return;
      }
    }
    // Back to the normal state: no new row, and no sub code can be typed any more (a code typed
    // over a registered sub-account's would replace it at registration).
    end_creation();
    table().set_col_enabled(2, false);
  } else if (km_count_ >= kAccountTableSize) {
    message_box(table_full_message());
  } else if (row_syukamoku() && main_row_ != 0) {
    hojyo_ans_ = 1;
    if (entry(main_row_).kmsw == 0) {
      // Postings the read could not tell of are not taken for none: nothing is made, told.
      const std::optional<bool> main = km_found(code_at(main_row_, 1), 0);
      if (!main) hojyo_ans_ = 9;
      else if (*main && has_postings(km_rec_))
        hojyo_ans_ = message_box(sj(txt::kPostingsExist), box_title(), kYesNo) == form::box::IdYes ? 0 : 9;
    }
    if (hojyo_ans_ == 0 || hojyo_ans_ == 1) hojyo();
  }
  place(cur_row_, cur_col_);
  focus_grid();
}

void HRB330::hojyo() {
  if (km_count_ >= kAccountTableSize) {
    message_box(table_full_message());
    return;
  }
  form::Control& g = table();
  ++km_count_;
  g.set_rows(km_count_);
  for (int j = km_count_; j >= cur_row_ + 2; --j) copy_row(j - 1, j);
  new_row_ = cur_row_ + 1;
  Entry& main = entry(main_row_);
  Entry& fresh = entry(new_row_);
  fresh = Entry{};
  g.set_cell_value(new_row_, 1, g.cell_value(main_row_, 1));
  g.set_cell(new_row_, 4, "");
  if (hojyo_ans_ == 0) {
    // The first sub-account takes over the main account: its name, its balances and, at
    // registration, its postings.
    g.set_cell_value(new_row_, 2, 1);
    g.set_cell(new_row_, 3, text_at(main_row_, 3));
    set_amount(new_row_, 5, amount_at(main_row_, 5));
    set_amount(new_row_, 6, amount_at(main_row_, 6));
    fresh.kar = main.kar;
    fresh.kas = main.kas;
    fresh.unread = main.unread;
    fresh.mt_kosin_sw = 1;
  } else {
    const int above = new_row_ - 1;
    g.set_cell(new_row_, 2, "");
    g.set_cell(new_row_, 3, text_at(above, 3));
    if (main.kmsw == 0) {
      // The first sub-account carries the main account's balances, which the main row now sums.
      set_amount(new_row_, 5, amount_at(above, 5));
      set_amount(new_row_, 6, amount_at(above, 6));
      fresh.kar = entry(above).kar;
      fresh.kas = entry(above).kas;
      fresh.unread = entry(above).unread;   // a balance that did not decode goes with it, as it stands
    } else {
      set_amount(new_row_, 5, Decimal());
      set_amount(new_row_, 6, Decimal());
    }
  }
  main.kmsw = 1;
  fresh.kmsw = 2;
  fresh.tssw = main.tssw;
  cur_row_ = new_row_;
  cur_col_ = 2;
  g.set_col_enabled(2, true);
  button("PF2").set_caption(sj(txt::kStopCreating));
  button("PF12").set_enabled(false);
  hojyo_mode_ = 1;
  backcolor();
}

void HRB330::check() {
  check_err_ = 0;
  button("PF12").set_enabled(false);
  const int code = code_at(new_row_, 2);
  if (code == 0) {
    message_box(sj(txt::kEnterSubCode));
    check_err_ = 1;
    return;
  }
  table().set_cell_value(new_row_, 2, code);     // the code as the record will hold it
  const int main_code = code_at(new_row_, 1);
  for (int i = 1; i <= km_count_; ++i) {
    if (i == new_row_) continue;
    if (code_at(i, 1) == main_code && code_at(i, 2) == code) {
      message_box(sj(txt::kSubCodeTaken));
      check_err_ = 1;
      return;
    }
  }
  button("PF12").set_enabled(true);
}

// A click or edit elsewhere than on the new sub code: the new row's code must be acceptable
// first; a row of the same main account goes on with the creation, any other row ends it.
bool HRB330::creation_guard(int target_row) {
  if (entry(new_row_).kmsw == 2) {
    check();
    if (check_err_ == 1) {
      place(new_row_, 2);
      return false;
    }
  }
  if (target_row == new_row_) return true;
  if (target_row >= 1 && target_row <= km_count_ && code_at(target_row, 1) == code_at(new_row_, 1)) new_row_ = target_row;
  else end_creation();
  table().set_col_enabled(2, false);
  return true;
}

// ---------------------------------------------------------------- deletion

void HRB330::pf3_click() {
  if (!keisan()) return focus_grid();
  if (cur_row_ >= 1 && cur_row_ <= km_count_ && entry(cur_row_).kmsw == 2) {
    const int sub_code = code_at(cur_row_, 2);
    bool postings = false;
    DKM::Rec sub;
    // A sub-account not yet on file (a new row) reads as one without postings; one whose read
    // failed is told and stays: its postings are not known.
    const std::optional<bool> on_file = sub_code != 0 ? km_found(code_at(cur_row_, 1), sub_code) : false;
    if (!on_file) {
      place(cur_row_, cur_col_);
      return focus_grid();
    }
    if (*on_file) {
      sub = km_rec_;
      postings = has_postings(sub);
    }
    if (postings) {
      if (agree_conversion(sub)) hojyo_del();
    } else {
      place(cur_row_, 4);
      place(cur_row_, cur_col_);
      const bool zero = amount_at(cur_row_, 5).is_zero() && amount_at(cur_row_, 6).is_zero();
      if (message_box(sj(zero ? txt::kDeleteQuestion : txt::kDeleteWithBalance), box_title(), kYesNo) != form::box::IdNo)
        hojyo_del();
    }
  }
  place(cur_row_, cur_col_);
  focus_grid();
}

// The postings of a sub-account that is to go become its main account's; only for the one
// sub-account of a main account.  True when the user agreed (the row then goes).  The postings
// move with the registration that deletes the sub-account's record, in its one change: until
// then neither file changes, and a screen left without registering leaves both as they were.
bool HRB330::agree_conversion(const DKM::Rec& sub) {
  const int internal = sub.get_int(DKM::KM_SYCD);
  const int sub_code = sub.get_int(DKM::KM_HJCD);
  DKM::Rec from;
  from.set(DKM::KM_SYCD, internal);
  from.set(DKM::KM_HJCD, 1);
  files::FileStatus st = km_.start(from, files::Rel::GE);
  if (st == files::status::kNotFound) {
    message_box(sj(txt::kNoData));
    return false;
  }
  // The main account's sub-accounts counted whole: a read that fails stops the conversion, told,
  // where the count it cut short could let the postings go to an account that keeps others.
  int sub_count = 0;
  while (st.ok()) {
    const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
    st = got.status();
    if (!got || got->get_int(DKM::KM_SYCD) != internal) break;
    ++sub_count;
  }
  if (files::unusable(st)) {
    tell_km_unread(st);
    return false;
  }
  // The count is of the account master alone: rows made or removed on the screen since the last
  // registration are not accounts yet, and do not count.
  if (sub_count > 1) {
    message_box(sj(txt::kSeveralWithPostings));
    return false;
  }
  if (message_box(sj(txt::kConvertQuestion), box_title(), kYesNo) != form::box::IdYes) return false;
  converting_.insert({internal, sub_code});
  return true;
}

// Removes row cur_row_ with its table entry and fixes its main account's row.
void HRB330::hojyo_del() {
  // A main account's row that could not be read is not mended: the row stays, told.
  if (!row_syukamoku()) return;
  const int main_code = code_at(cur_row_, 1);
  if (main_row_ > 0) {
    int subs = 0;
    for (int i = main_row_ + 1; i <= km_count_ && subs < 2; ++i)
      if (code_at(i, 1) == main_code) ++subs;
    if (subs < 2) {
      // The last sub-account: the main account is ordinary again and keeps its balances, one
      // that did not decode too.
      entry(main_row_).kmsw = 0;
      for (int side : {0, 1}) entry(main_row_).unread[side] = entry(main_row_).unread[side] || entry(cur_row_).unread[side];
    } else {
      // Others remain: the removed balances leave the main account's sum and the totals.
      set_amount(cur_row_, 5, Decimal());
      set_amount(cur_row_, 6, Decimal());
      entry(main_row_).kmsw = 1;
    }
  }
  keisan();
  for (int i = cur_row_ + 1; i <= km_count_; ++i) copy_row(i, i - 1);
  entry(km_count_) = Entry{};
  --km_count_;
  table().set_rows(km_count_);
  // The sub-accounts that remain may all decode now: the main account's sum is theirs.
  if (main_row_ > 0) mend_main(main_row_);
  if (cur_row_ > km_count_) cur_row_ = km_count_;
  if (hojyo_mode_ == 0 || cur_row_ < 1 || code_at(cur_row_, 2) == 0) {
    end_creation();
    table().set_col_enabled(2, false);
  }
  button("PF12").set_enabled(true);
  backcolor();
}

}  // namespace hrb::accounts
