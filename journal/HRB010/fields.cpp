// The entry fields' events: RETURN checks the field, fills an empty one from the last line and
// asks for the next field; EDIT records the field being edited, sets the function keys and fills
// the side lists.
#include <cstring>

#include "common/failure_text.h"
#include "common/records/dtm.h"
#include "journal/common/entry_files.h"
#include "hrb010.h"
#include "kotei.h"
#include "runtime/text/text.h"

namespace hrb {

// The RETURN procedures of the entry fields (all but the date's) share one busy flag: a RETURN
// that arrives while one of them is still running does nothing.
void HRB010::returning(void (HRB010::*work)()) {
  if (busy_ == 1) return;
  busy_ = 1;
  (this->*work)();
  busy_ = 0;
}

void HRB010::i_swno_return() {
  sheet_dis();
  if (!check_dntype()) {
    sheet_ena();
    focus_field_ = Pos::Swno;
    t_setfocus();
    return;
  }
  if (journal::is_slip_entry(dntype_)) {
    sheet_ena();
    hand_over(dntype_, static_cast<int>(num("I-SWNO") % 100000), false);
    return;
  }
  display_data();
  sheet_ena();
  if (check_result_ == 0) focus_field_ = Pos::Swno;
  else focus_field_ = input_mode_ == mode_change_ ? Pos::Date : Pos::Kakunin;
  t_setfocus();
}

void HRB010::i_date_return() {
  // A partly typed date takes what it lacks from the date of the last line; one typed with its
  // year stays as typed (the field keeps what the user typed, for a second Enter too).
  const std::int64_t typed = date8("I-DATE");
  const std::int64_t date = journal::complete_date(typed, field("I-DATE").typed_date_parts(), last_line_.date);
  if (date != typed) set_num("I-DATE", date);
  i_date_check();
  if (check_result_ == 0) {
    t_setfocus();
    return;
  }
  // A date in another regime of a side's account gives the side the class of that regime, and the
  // tax it shows is worked out again for it: a tax worked out, typed or loaded for the class of the
  // old date is never posted with the new one.
  if (set_zeikbn_r() && debit_.worked.shows()) calc_zeikin_r();
  if (set_zeikbn_s() && credit_.worked.shows()) calc_zeikin_s();
  // A side's account that could not be read for the class of the date (told): the date stays.
  if (debit_.class_unknown() || credit_.class_unknown()) {
    focus_field_ = Pos::Date;
    t_setfocus();
    return;
  }
  last_line_.date = date8("I-DATE");
  request(Pos::Kar1);
}

void HRB010::i_kar1_return() {
  if (num("I-KAR1") == 0) set_num("I-KAR1", last_line_.kar1);
  i_kar1_check();
  if (check_result_ == 1) focus_field_ = Pos::Kar2;
  t_setfocus();
}

void HRB010::i_kar2_return() {
  i_kar1_check();
  if (km_.get(DKM::KM_HJKB).is_zero()) blank("I-KAR2");
  else if (num("I-KAR2") == 0) set_num("I-KAR2", last_line_.kar2);
  i_kar2_check();
  if (check_result_ == 1) {
    clear_gdtbl();
    focus_field_ = Pos::Kingk;
  }
  t_setfocus();
}

void HRB010::i_kingk_return() {
  i_kingk_check();
  if (check_result_ == 0) {
    t_setfocus();
    return;
  }
  focus_field_ = Pos::Kas1;
  DKM::Rec a;
  // An account or tax account that cannot be read (told) keeps the focus on the amount.
  const bool unread = !read_external(a, code3("I-KAR1"), code3("I-KAR2")) && journal::read_failed(account_status_);
  if (unread) blank("GD-KARZAN");
  else set_num("GD-KARZAN", end_balance(a, false));
  calc_zeikin_r();
  calc_zeikin_s();
  if (unread || debit_.tax_unknown() || credit_.tax_unknown()) focus_field_ = Pos::Kingk;
  t_setfocus();
}

void HRB010::i_kas1_return() {
  if (num("I-KAS1") == 0) set_num("I-KAS1", last_line_.kas1);
  i_kas1_check();
  if (check_result_ == 1) {
    if (km_.get(DKM::KM_HJKB).is_zero()) check_same_kamoku();
    focus_field_ = Pos::Kas2;
  }
  DKM::Rec a;
  // An account that cannot be read (told) keeps the focus on its code.
  if (!read_external(a, code3("I-KAS1"), 0) && journal::read_failed(account_status_)) focus_field_ = Pos::Kas1;
  else if (a.get(DKM::KM_HJKB).is_zero()) set_num("GD-KASZAN", end_balance(a, true));
  t_setfocus();
}

void HRB010::i_kas2_return() {
  i_kas1_check();
  if (km_.get(DKM::KM_HJKB).is_zero()) blank("I-KAS2");
  else if (num("I-KAS2") == 0) set_num("I-KAS2", last_line_.kas2);
  i_kas2_check();
  if (check_result_ == 1) {
    check_same_kamoku();
    clear_gdtbl();
    focus_field_ = Pos::Tkno;
    DKM::Rec a;
    read_external(a, code3("I-KAS1"), code3("I-KAS2"));
    set_num("GD-KASZAN", end_balance(a, true));
  }
  t_setfocus();
}

// The description number: 1-400 the company's descriptions, 401-440 the debit account's own
// descriptions as the debit list shows them, 441-480 the credit account's.  The number field is
// emptied and the text added to the description.
void HRB010::i_tkno_return() {
  const int n = code3("I-TKNO");
  blank("I-TKNO");
  check_result_ = 1;
  desc_work_ = std::string(40, ' ');
  if (n >= 1 && n <= 400) {
    DTM::Rec k;
    k.set(DTM::TM_TKNO, n);
    const files::Got<DTM::Rec> t = tm_.get(k);
    if (t) {
      desc_work_ = text::fit(t->get(DTM::TM_TEKI), 40);
      set_teki();
    } else {
      // A description that cannot be read is told, never taken silently for a number not there.
      if (t.failed()) tell_once(journal::read_failure_text(common::label_of("DTM "), t.status()));
      check_result_ = 0;
    }
  } else if (n >= 401 && n <= 440) {
    desc_work_ = text::fit(grid("GD-TBL1").cell(n - 400, 2), 40);
    set_teki();
  } else if (n >= 441 && n <= 480) {
    desc_work_ = text::fit(grid("GD-TBL2").cell(n - 440, 2), 40);
    set_teki();
  } else if (n > 480) {
    set_teki();
  }
  clear_gdtbl();
  request(Pos::Teki);
}

void HRB010::i_teki_return() { request(after_teki()); }

void HRB010::i_kingkzr_return() {
  i_kingkzr_check();
  request(Pos::KingkZs);
}

void HRB010::i_kingkzs_return() {
  i_kingkzs_check();
  request(Pos::Kakunin);
}

// ---- EDIT

void HRB010::field_edit(Pos p) {
  cur_field_ = p;
  disp_func();
}

// A sub-account field in edit: the side's sub-accounts into its list.
void HRB010::sub_account_edit(bool debit) {
  if (list_busy_ == 1) return;
  list_busy_ = 1;
  sheet_dis();
  const SideFields& f = *side(debit).f;
  field_edit(f.sub_pos);
  clear_gdtbl();
  list_sub_accounts(f.main, f.list);
  grid_content_ = 1;
  sheet_ena();
  list_busy_ = 0;
}

void HRB010::i_tkno_edit() {
  if (list_busy_ == 1) return;
  list_busy_ = 1;
  field_edit(Pos::Tkno);
  disp_kmteki();
  list_busy_ = 0;
}

void HRB010::i_kingkzr_edit() {
  cur_field_ = Pos::KingkZr;
  sheet_dis();
  calc_zeikin_r();
  calc_zeikin_s();
  disp_func();
  sheet_ena();
}

void HRB010::i_kingkzs_edit() {
  cur_field_ = Pos::KingkZs;
  calc_zeikin_s();
  disp_func();
}

// The field under the slip number: in the new-entry mode it releases a fixed date, in the other
// modes it sends the focus to the slip number.
void HRB010::i_dummy_edit() {
  if (input_mode_ == mode_new_) {
    if (kotei_on(1) != 0) {
      set_kotei_on(1, 0);
      set_kotei_saved(1, 0);
      set_kotei();
    }
    if (next_slip_ >= 1 && next_slip_ <= journal::kLastSlip) set_num("I-SWNO", next_slip_);
    request(Pos::Date);
  } else {
    request(Pos::Swno);
  }
}

// The list of a side's sub-accounts (or, for a department-managed account from 500 on, of the
// company's departments), from the account record the last check left, at most 40 rows.
void HRB010::list_sub_accounts(const char* main_field, const char* grid_name) {
  form::Control& g = grid(grid_name);
  if (!km_.get(DKM::KM_BUSW).is_zero() && km_.get_int(DKM::KM_SYCD) >= 500) {
    for (int r = 1; r <= 9; ++r) {
      const Decimal code = jm_.get(DJM::JM_BUMONCD.at(r));
      if (code.is_zero()) continue;
      g.set_cell_value(r, 1, code);
      g.set_cell(r, 2, text::fit(jm_.get(DJM::JM_BUMONNM.at(r)), form::kCellWidth));
    }
    return;
  }
  const int external = code3(main_field);
  DKM::Rec k;
  k.initialize();
  k.set(DKM::KM_GBCD, external);
  k.set(DKM::KM_HJCD, 1);
  if (km_file_.start(k, files::Rel::GE, 1) != files::status::kOk) return;
  for (int row = 1; row <= 40; ++row) {
    // A list cut by a read that failed is told: a sub-account not listed is not one missing.
    const files::Got<DKM::Rec> r = km_file_.next<DKM::Rec>();
    if (r.failed()) tell_once(journal::account_read_failure(r.status()));
    if (!r || r->get_int(DKM::KM_GBCD) != external) break;
    g.set_cell_value(row, 1, r->get(DKM::KM_HJCD));
    g.set_cell(row, 2, text::fit(r->get(DKM::KM_NAM), form::kCellWidth));
  }
}

}  // namespace hrb
