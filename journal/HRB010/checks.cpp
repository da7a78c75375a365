// The field checks: the date, the four account fields, the amount and the two tax amounts.  A
// check refuses without moving the focus: it names the field in FOCUS-FIELD and its caller
// performs T-SETFOCUS.  In the delete mode every check passes at once.
#include "hrb010.h"
#include "journal/common/departments.h"
#include "journal/common/entry_dates.h"
#include "journal/common/tax.h"
#include "runtime/text/text.h"

namespace hrb {

void HRB010::i_date_check() {
  check_result_ = 1;
  if (input_mode_ == mode_delete_) return;
  const journal::DateCheck c = journal::check_entry_date(date8(kDate.control), date_rule_, range_, &line_date_);
  if (c == journal::DateCheck::Ok) return;
  check_result_ = 0;
  focus_field_ = Pos::Date;
  message_box(sj(journal::date_message(c)));
}

void HRB010::i_kar1_check() { main_account_check(true); }
void HRB010::i_kas1_check() { main_account_check(false); }
void HRB010::i_kar2_check() { sub_account_check(true); }
void HRB010::i_kas2_check() { sub_account_check(false); }

// A refused account: the beep, a preset of the field released, the focus asked for the field.
void HRB010::refuse_account(Pos p) {
  check_result_ = 0;
  beep();
  cancel_kotei(p);
  focus_field_ = p;
}

void HRB010::main_account_check(bool debit) {
  check_result_ = 1;
  if (input_mode_ == mode_delete_) return;
  Side& sd = side(debit);
  const bool found = read_external(km_, code3(sd.f->main), 0);
  sd.main = found ? static_cast<int>(km_.get_int(DKM::KM_SYCD)) : 0;
  if (!found || sd.main == 0) {
    refuse_account(sd.f->main_pos);
    return;
  }
  const bool no_subs = km_.get(DKM::KM_HJKB).is_zero();
  field(sd.f->sub).set_enabled(!(no_subs || kotei_on(sd.f->sub_item) == 1));
  set_caption_text(sd.f->main_name, km_.get(DKM::KM_RNAM));
  set_caption_text(sd.f->sub_name, "");
  if (!no_subs) return;
  blank(sd.f->sub);
  clear_gdtbl();
  if (!tax_step(debit, km_)) refuse_tax(sd.f->main_pos);
}

void HRB010::sub_account_check(bool debit) {
  check_result_ = 1;
  if (input_mode_ == mode_delete_) return;
  const SideFields& f = *side(debit).f;
  const char* main_field = f.main;
  const char* sub_field = f.sub;
  const Pos refuse = f.sub_pos;
  if (!read_external(km_, code3(main_field), 0)) {
    refuse_account(refuse);
    return;
  }
  if (km_.get(DKM::KM_HJKB) == 1 && num(sub_field) == 0) {
    refuse_account(refuse);
    return;
  }
  if (!read_external(km_, code3(main_field), code3(sub_field))) {
    refuse_account(refuse);
    return;
  }
  if (num(sub_field) != 0) set_caption_text(f.sub_name, account_name_of_sub(km_, code3(sub_field)));
  if (!tax_step(debit, km_)) refuse_tax(refuse);
}

// A department-managed account from main account 500 on has department codes as its
// sub-accounts: the department's name stands for the sub-account's.
std::string HRB010::account_name_of_sub(const DKM::Rec& r, int sub) const {
  if (!r.get(DKM::KM_BUSW).is_zero() && r.get_int(DKM::KM_SYCD) >= 500) return journal::set_buix(jm_, sub);
  return std::string(r.get(DKM::KM_RNAM));
}

// The side's tax class and tax amount are derived again when its account changed, or the date
// moved into another of the account's regimes, since they were last derived; a credit side whose
// debit account is the business-type partner account always.  `account` is the record the check
// has just read for the side's codes.  The check before posting comes here after the date's
// check, so that a date typed without Enter gives its class and tax too.  A tax that a failed read
// left unknown (the account as its class was worked out, the class's rate, the tax account) is
// read again here; false while it stays unknown (told), which refuses the side's account: the
// line is not posted without its tax.
bool HRB010::tax_step(bool debit, const DKM::Rec& account) {
  Side& sd = side(debit);
  const bool same = sd.cls.from(class_basis(debit, account));
  if (same && !sd.class_unknown() && (debit || debit_.main != partner_account())) {
    if (sd.tax_unknown()) {
      if (sd.rate_unknown()) {
        std::string name;
        take_rate(sd, read_rate(sd.zkbn), &name);
        if (journal::rate_digit(sd.zkbn) != 0) control(sd.f->tax_name).set_text(name);
      }
      calc_zeikin(debit);
    }
    return !sd.tax_unknown();
  }
  if (debit) set_zeikbn_r();
  else set_zeikbn_s();
  calc_zeikin(debit);
  return !sd.tax_unknown();
}

// A side's account refused for a tax its check could not work out (a read that failed, told):
// the focus stays on the field, the line is kept as typed.
void HRB010::refuse_tax(Pos p) {
  check_result_ = 0;
  focus_field_ = p;
}

void HRB010::check_same_kamoku() {
  if (num("I-KAR1") == num("I-KAS1") && num("I-KAR2") == num("I-KAS2"))
    message_box(sj("警告：左右で同一科目を指定しています。"));
}

void HRB010::i_kingk_check() {
  check_result_ = 1;
  if (input_mode_ == mode_delete_) return;
  if (control("I-KINGK").value() > Decimal(0)) return;
  check_result_ = 0;
  beep();
  cancel_kotei(Pos::Kingk);
  focus_field_ = Pos::Kingk;
}

void HRB010::i_kingkzr_check() { tax_amount_check(true); }
void HRB010::i_kingkzs_check() { tax_amount_check(false); }

// The tax amounts are never refused: a side that carries no separate tax line has its field
// emptied.
void HRB010::tax_amount_check(bool debit) {
  check_result_ = 1;
  if (input_mode_ == mode_delete_) return;
  const char* f = side(debit).f->tax_amount;
  if (jm_.get(DJM::JM_KEIRIKB) == 2) {
    blank(f);
    return;
  }
  const int z = side(debit).zkbn;
  if (journal::untaxed_class(z)) blank(f);
}

}  // namespace hrb

namespace hrb {

// CALC-KM-ENDZAN: the balance the account will have once the line is stored: its opening balance
// and all 20 period totals by its balance nature, the amount on the side it stands on.  In the
// change mode the loaded entry's own amount, already in the totals, is left out.
std::int64_t HRB010::end_balance(const DKM::Rec& a, bool credit_side) const {
  const bool debit_nature = a.get(DKM::KM_TSSW).is_zero();
  auto v = [&](const files::Packed& f) { return a.get_int(f); };
  std::int64_t b = debit_nature ? v(DKM::KM_KSZR) - v(DKM::KM_KSZS) : v(DKM::KM_KSZS) - v(DKM::KM_KSZR);
  for (int k = 1; k <= 20; ++k) {
    const std::int64_t r = v(DKM::KM_TTKR.at(k)), s = v(DKM::KM_TTKS.at(k));
    b += debit_nature ? r - s : s - r;
  }
  std::int64_t amount = amount_digits(num("I-KINGK"));
  if (input_mode_ == mode_change_) amount -= loaded_amount_;
  b = credit_side != debit_nature ? b + amount : b - amount;
  return amount_digits(b);
}

}  // namespace hrb
