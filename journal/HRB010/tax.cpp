// The tax classes of the two sides of the line and their tax lines.  A side's class follows its
// account's tax regimes for the line's date (looked up in the tax-rate master for its name and
// rate); PF3 and the tax-class picker may replace it; the business-type partner account makes
// the other side out of scope.  CALC-ZEIKIN-R and -S fill the side's tax line: the tax account,
// the counter account and the tax amount.
#include "common/records/szr.h"
#include "hrb010.h"
#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "journal/common/tax.h"
#include "kotei.h"
#include "runtime/text/text.h"

namespace hrb {


void HRB010::display_zeimode() {
  static const char* const captions[] = {"税入力無し", "税込入力", "税抜入力"};
  if (zeimode_ < 0 || zeimode_ > 2) return;
  set_caption_text("B-ZEIMODE", sj(captions[zeimode_]));
}

// The rate master's record of a class (journal::read_rate): blank (name blank, rate 0) when the
// master does not hold the class or the read failed; a read that failed is told once in the
// user's action.
files::Got<SZR::Rec> HRB010::read_rate(int zkbn) {
  files::Got<SZR::Rec> z = journal::read_rate(zr_, zkbn);
  if (z.failed()) tell_once(journal::rate_read_failure(z.status()));
  return z;
}

// The rate of the side's class as read (`z`) into the side, and its name; the read's status
// kept, so that a rate that could not be read is read again before any tax is worked out from it.
void HRB010::take_rate(Side& sd, const files::Got<SZR::Rec>& z, std::string* name) {
  const SZR::Rec rec = z ? *z : journal::blank_rate(sd.zkbn);
  const std::int64_t r = rec.get_int(SZR::ZR_ZEIRITU);
  sd.rate = r < 0 ? -r : r;
  sd.rate_read = z.status();
  if (name) *name = std::string(rec.get(SZR::ZR_NAME));
}

// The side's account as typed: its external code and sub-account code (main x 1000 + sub).
std::int64_t HRB010::typed_account(bool debit) const {
  const SideFields& f = *side(debit).f;
  return code3(f.main) * 1000LL + code3(f.sub);
}

// What a side's class is derived from: its account as typed, read as `a`, and the regime of the
// account that the line's date falls in.
journal::ClassBasis HRB010::class_basis(bool debit, const DKM::Rec& a) const {
  return journal::class_basis(typed_account(debit), a, debit, journal::western_date(line_date_, date_rule_));
}

// SET-ZEIKBN-R and -S: the class of the side's account for the line's date, derived again when
// the account changed, or the date moved into another of the account's regimes, since it was last
// derived (journal::class_again: a class chosen with PF3 or the picker, or loaded, stands through
// a date moved inside the regime, and one without a rate across a regime too); the class stays as
// it was when the account cannot be read (a read that failed, told, leaves the side's tax unknown).
// Whether the class was derived again.
bool HRB010::set_zeikbn_r() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return false;
  DKM::Rec a;
  const bool read = read_external(a, code3("I-KAR1"), code3("I-KAR2"));
  debit_.class_read = account_status_;
  if (!read) return false;
  const std::optional<int> z =
      journal::class_again(debit_.cls, debit_.zkbn, typed_account(true), a, true,
                           journal::western_date(line_date_, date_rule_));
  if (z) {
    debit_.zkbn = *z;
    debit_.saved_tax_default = static_cast<int>(a.get_int(DKM::KM_ZNIKBN));
  }
  show_side_class(true);
  return z.has_value();
}

bool HRB010::set_zeikbn_s() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return false;
  const int partner = partner_account();
  DKM::Rec a;
  const bool read = read_external(a, code3("I-KAS1"), code3("I-KAS2"));
  credit_.class_read = account_status_;
  if (!read) return false;
  std::optional<int> z =
      journal::class_again(credit_.cls, credit_.zkbn, typed_account(false), a, false,
                           journal::western_date(line_date_, date_rule_));
  // A debit on the business-type partner account puts the credit side out of scope every time.
  if (debit_.main == partner) z = journal::kOutOfScope;
  if (z) {
    if (credit_.main == partner) set_zeikbn_r_from_s();
    credit_.zkbn = *z;
    credit_.saved_tax_default = static_cast<int>(a.get_int(DKM::KM_ZNIKBN));
  }
  show_side_class(false);
  return z.has_value();
}

// Steps 8 to 10 of the derivation: the class's rate, and its tax line shown or, for a class
// without a rate digit, emptied with its amount field disabled.
void HRB010::show_side_class(bool debit) {
  Side& sd = side(debit);
  const SideFields& t = *sd.f;
  const int z = sd.zkbn;
  std::string name;
  take_rate(sd, read_rate(z), &name);
  if (journal::rate_digit(z) == 0) {
    blank_tax_line(debit);
    field(t.tax_amount).set_enabled(false);
    blank(t.tax_amount);
    sd.worked.forget();
    return;
  }
  set_num(t.tax_class, z);
  control(t.tax_rate).set_text(journal::rate_text(z));
  control(t.tax_name).set_text(name);
  if (kotei_on(4) == 0 && input_mode_ != mode_delete_) field(t.tax_amount).set_enabled(true);
}

void HRB010::blank_tax_line(bool debit) {
  const SideFields& t = *side(debit).f;
  for (const char* n : {t.tax_kar1, t.tax_kar2, t.tax_kas1, t.tax_kas2, t.tax_class, t.tax_rate, t.tax_name}) blank(n);
}

// The credit account is the business-type partner account: the debit side is out of scope.
void HRB010::set_zeikbn_r_from_s() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  debit_.zkbn = journal::kOutOfScope;
  take_rate(debit_, read_rate(debit_.zkbn), nullptr);
  blank_tax_line(true);
  field("I-KINGKZR").set_enabled(false);
  blank("I-KINGKZR");
  calc_zeikin_r();
}

void HRB010::display_zeikb_r(int candidate) { display_zeikb(true, candidate); }
void HRB010::display_zeikb_s(int candidate) { display_zeikb(false, candidate); }

// A class chosen with PF3 or the tax-class picker: taken only when the rate master holds it (a
// read that fails is told, and the class shown stands).
void HRB010::display_zeikb(bool debit, int candidate) {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  const files::Got<SZR::Rec> z = read_rate(candidate);
  if (!z) return;
  Side& sd = side(debit);
  sd.zkbn = candidate;
  std::string name;
  take_rate(sd, z, &name);
  set_num(sd.f->tax_class, candidate);
  control(sd.f->tax_name).set_text(name);
  control(sd.f->tax_rate).set_text(journal::rate_text(candidate));
  calc_zeikin(debit);
}

// The first sub-account of the tax account of external code `tax_external`: read, 0 when it has
// none; none ("23") when there is no such account; failed when a read failed, told once in the
// user's action.
files::Got<int> HRB010::tax_sub_account(int tax_external) {
  DKM::Rec k;
  k.initialize();
  k.set(DKM::KM_GBCD, tax_external);
  k.set(DKM::KM_HJCD, 0);
  files::FileStatus st = km_file_.get(k, 1).status();
  int sub = 0;
  if (st.ok()) {
    const files::Got<DKM::Rec> a = km_file_.next<DKM::Rec>();
    if (a && a->get_int(DKM::KM_GBCD) == tax_external) sub = static_cast<int>(a->get_int(DKM::KM_HJCD));
    st = a.none() ? files::FileStatus(files::status::kOk) : a.status();
  }
  if (const std::string failure = journal::account_read_failure(st); !failure.empty()) tell_once(failure);
  return {st, sub};
}

// The external code of the tax account a side of class `zkbn` books its tax line on
// (journal::tax_account_of), read once: read 0 when the company has no such account; a read
// that failed is told once in the user's action and comes back failed, read again at the next
// call.
files::Got<int> HRB010::tax_account_code(int zkbn) {
  const int internal = journal::tax_account_of(zkbn);
  std::optional<int>& known = internal == 127 ? purchase_tax_code_ : sales_tax_code_;
  if (known) return {files::status::kOk, *known};
  const files::Got<int> code = journal::external_code(km_file_, internal);
  if (code.failed()) {
    tell_once(journal::account_read_failure(code.status()));
    return code;
  }
  known = code ? *code : 0;
  return {files::status::kOk, *known};
}

void HRB010::calc_zeikin_r() { calc_zeikin(true); }
void HRB010::calc_zeikin_s() { calc_zeikin(false); }

// What a side's tax amount is worked out from: the amount, the side's own account, its class and
// the line's tax basis.
journal::TaxBasis HRB010::tax_basis(bool debit) const {
  const Side& sd = side(debit);
  return {.amount = amount_digits(num("I-KINGK")),
          .account = typed_account(debit),
          .credit = !debit,
          .tax_class = sd.zkbn,
          .entry = static_cast<journal::TaxEntry>(line_zeimode_)};
}

// The tax line of a side.  Debit side: the tax account on its debit (I-KAR1ZR), the counter
// account on its credit; credit side the other way round.  Tax included: the counter account is
// the side's own account and the tax is carved out of the amount; tax excluded: the other side's
// account, the tax added to the amount.  The tax amount shown, worked out or typed over, stands
// while what it is worked out from stays as it was.
void HRB010::calc_zeikin(bool debit) {
  using namespace journal;
  Side& sd = side(debit);
  const SideFields& t = *sd.f;
  const int z = sd.zkbn;
  // The tax account stands on the side's own side of its tax line, the counter account opposite.
  const char* tax_main = debit ? t.tax_kar1 : t.tax_kas1;
  const char* tax_sub = debit ? t.tax_kar2 : t.tax_kas2;
  const char* counter_main = debit ? t.tax_kas1 : t.tax_kar1;
  const char* counter_sub = debit ? t.tax_kas2 : t.tax_kar2;
  auto empty_line = [&] {
    for (const char* n : {t.tax_kar1, t.tax_kar2, t.tax_amount, t.tax_kas1, t.tax_kas2}) blank(n);
    sd.worked.forget();
    sd.tax_account_read = files::status::kOk;   // a side without a tax line needs no tax account
  };
  if (journal::untaxed_class(z) || (rate_digit(z) == 0 && line_zeimode_ == 0)) {
    empty_line();
    return;
  }
  // The tax line is booked on the tax account, on its first sub-account when it has
  // sub-accounts; a tax account that could not be read is shown as none and leaves the side's
  // tax unknown.
  const files::Got<int> tax_account = tax_account_code(z);
  sd.tax_account_read = tax_account.status();
  if (!tax_account) {
    blank(tax_main);
    blank(tax_sub);
  } else {
    if (num(t.main) != 0) set_num(tax_main, *tax_account);
    const files::Got<int> sub = tax_sub_account(code3(tax_main));
    sd.tax_account_read = sub.status();
    if (sub && *sub != 0) set_num(tax_sub, *sub);
    else blank(tax_sub);
  }

  const std::int64_t amount = amount_digits(num("I-KINGK"));
  const std::int64_t rate = sd.rate;
  const bool included = line_zeimode_ == 1;
  // Tax included: the counter account is the side's own account; excluded: the other side's.
  const bool counter_is_debit = included == debit;
  const int cmain = code3(side(counter_is_debit).f->main);
  const int csub = code3(side(counter_is_debit).f->sub);
  const std::int64_t tax = round_tax(tax_hundredths(amount, rate, included), static_cast<int>(jm_.get_int(DJM::JM_HASU)));
  if (jm_.get(DJM::JM_KEIRIKB) == 2) {
    empty_line();
    return;
  }
  if (cmain == 0) return;
  set_num(counter_main, cmain);
  set_num(counter_sub, csub);
  // A tax that needs a read that failed (the class's rate, the tax account) is not worked out:
  // one worked out for another basis goes, and the next is worked out once the read succeeds; a
  // tax shown for this basis (typed over, or loaded) stands.
  if (sd.tax_unknown()) {
    if (!sd.worked.from(tax_basis(debit))) {
      blank(t.tax_amount);
      sd.worked.forget();
    }
    return;
  }
  if (!sd.worked.again(tax_basis(debit))) return;
  if (kind_digit(z) == 7 || kind_digit(z) == 8) blank(t.tax_amount);
  else set_num(t.tax_amount, tax);
}

}  // namespace hrb
