// The tax classes of the two sides of the line and their tax lines.  A side's class follows its
// account's tax regimes for the line's date (looked up in the tax-rate master for its name and
// rate); PF3 and the tax-class picker may replace it; the business-type partner account makes
// the other side out of scope.  CALC-ZEIKIN-R and -S fill the side's tax line: the tax account,
// the counter account and the tax amount.
#include "common/records/szr.h"
#include "hrb010.h"
#include "journal/common/entry_dates.h"
#include "journal/common/tax.h"
#include "kotei.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {
// The fields of a side's tax line.
struct TaxLine {
  const char *kar1, *kar2, *kas1, *kas2, *zeikb, *rate, *teki, *amount;
};
constexpr TaxLine kDebitLine{"I-KAR1ZR", "I-KAR2ZR", "I-KAS1ZR", "I-KAS2ZR", "I-ZEIKBZR", "I-ZEIRKAR", "I-TEKIZR", "I-KINGKZR"};
constexpr TaxLine kCreditLine{"I-KAR1ZS", "I-KAR2ZS", "I-KAS1ZS", "I-KAS2ZS", "I-ZEIKBZS", "I-ZEIRKAS", "I-TEKIZS", "I-KINGKZS"};
const TaxLine& line_of(bool debit) { return debit ? kDebitLine : kCreditLine; }
}  // namespace

void HRB010::display_zeimode() {
  static const char* const captions[] = {"税入力無し", "税込入力", "税抜入力"};
  if (zeimode_ < 0 || zeimode_ > 2) return;
  set_caption_text("B-ZEIMODE", sj(captions[zeimode_]));
}

// The rate master record of a class: its name and rate; false (blank name, rate 0) when the
// master does not hold the class.
bool HRB010::read_rate(int zkbn, std::string* name, std::int64_t* rate) {
  SZR::Rec z;
  z.initialize();
  z.set(SZR::ZR_ZKBN, zkbn);
  const bool found = zr_.read(z) == "00";
  if (!found) z.initialize();
  if (name) *name = std::string(z.get(SZR::ZR_NAME));
  if (rate) {
    std::int64_t r = z.get(SZR::ZR_ZEIRITU).to_int();
    *rate = r < 0 ? -r : r;
  }
  return found;
}

void HRB010::set_zeikbn_r() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  const std::int64_t kar1 = num("I-KAR1"), kar2 = num("I-KAR2"), date = num("I-DATE");
  if (!(kar1 == sav_kar1_r_ && kar2 == sav_kar2_r_ && date == sav_date_r_)) {
    DKM::Rec a;
    if (!read_external(a, code3("I-KAR1"), code3("I-KAR2"))) return;
    zkbn_r_ = journal::regime_class(a, true, journal::western_date(line_date_, date_rule_));
    sav_kar1_r_ = num("I-KAR1");
    sav_kar2_r_ = num("I-KAR2");
    sav_kmzei_r_ = static_cast<int>(a.get(DKM::KM_ZNIKBN).to_int());
    sav_date_r_ = date;
  }
  show_side_class(true);
}

void HRB010::set_zeikbn_s() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  const int partner = partner_account();
  const std::int64_t kas1 = num("I-KAS1"), kas2 = num("I-KAS2"), date = num("I-DATE");
  if (!(kas1 == sav_kas1_s_ && kas2 == sav_kas2_s_ && date == sav_date_s_ && debit_main_ != partner)) {
    if (credit_main_ == partner) set_zeikbn_r_from_s();
    DKM::Rec a;
    if (!read_external(a, code3("I-KAS1"), code3("I-KAS2"))) return;
    zkbn_s_ = journal::regime_class(a, false, journal::western_date(line_date_, date_rule_));
    if (debit_main_ == partner) zkbn_s_ = journal::kOutOfScope;
    sav_kas1_s_ = num("I-KAS1");
    sav_kas2_s_ = num("I-KAS2");
    sav_kmzei_s_ = static_cast<int>(a.get(DKM::KM_ZNIKBN).to_int());
    sav_date_s_ = date;
  }
  show_side_class(false);
}

// Steps 8 to 10 of the derivation: the class's rate, and its tax line shown or, for a class
// without a rate digit, emptied with its amount field disabled.
void HRB010::show_side_class(bool debit) {
  const int z = debit ? zkbn_r_ : zkbn_s_;
  std::string name;
  read_rate(z, &name, debit ? &rate_r_ : &rate_s_);
  const TaxLine& t = line_of(debit);
  if (journal::rate_digit(z) == 0) {
    blank_tax_line(debit);
    field(t.amount).set_enabled(false);
    blank(t.amount);
    return;
  }
  set_num(t.zeikb, z);
  control(t.rate).set_text(journal::rate_text(z));
  control(t.teki).set_text(name);
  if (kotei_on(4) == 0 && input_mode_ != mode_delete_) field(t.amount).set_enabled(true);
}

void HRB010::blank_tax_line(bool debit) {
  const TaxLine& t = line_of(debit);
  for (const char* n : {t.kar1, t.kar2, t.kas1, t.kas2, t.zeikb, t.rate, t.teki}) blank(n);
}

// The credit account is the business-type partner account: the debit side is out of scope.
void HRB010::set_zeikbn_r_from_s() {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  zkbn_r_ = journal::kOutOfScope;
  read_rate(zkbn_r_, nullptr, &rate_r_);
  blank_tax_line(true);
  field("I-KINGKZR").set_enabled(false);
  blank("I-KINGKZR");
  calc_zeikin_r();
}

void HRB010::display_zeikb_r(int candidate) { display_zeikb(true, candidate); }
void HRB010::display_zeikb_s(int candidate) { display_zeikb(false, candidate); }

// A class chosen with PF3 or the tax-class picker: taken only when the rate master holds it.
void HRB010::display_zeikb(bool debit, int candidate) {
  if (jm_.get(DJM::JM_SNKB).is_zero()) return;
  std::string name;
  std::int64_t rate = 0;
  if (!read_rate(candidate, &name, &rate)) return;
  const TaxLine& t = line_of(debit);
  (debit ? zkbn_r_ : zkbn_s_) = candidate;
  set_num(t.zeikb, candidate);
  control(t.teki).set_text(name);
  control(t.rate).set_text(journal::rate_text(candidate));
  (debit ? rate_r_ : rate_s_) = rate;
  calc_zeikin(debit);
}

void HRB010::calc_zeikin_r() { calc_zeikin(true); }
void HRB010::calc_zeikin_s() { calc_zeikin(false); }

// The tax line of a side.  Debit side: the tax account on its debit (I-KAR1ZR), the counter
// account on its credit; credit side the other way round.  Tax included: the counter account is
// the side's own account and the tax is carved out of the amount; tax excluded: the other side's
// account, the tax added to the amount.
void HRB010::calc_zeikin(bool debit) {
  using namespace journal;
  const int z = debit ? zkbn_r_ : zkbn_s_;
  const TaxLine& t = line_of(debit);
  const char* tax_main = debit ? t.kar1 : t.kas1;
  const char* tax_sub = debit ? t.kar2 : t.kas2;
  const char* counter_main = debit ? t.kas1 : t.kar1;
  const char* counter_sub = debit ? t.kas2 : t.kar2;
  auto empty_line = [&] {
    for (const char* n : {t.kar1, t.kar2, t.amount, t.kas1, t.kas2}) blank(n);
  };
  if (rate_digit(z) == 0 && (transaction_digit(z) == 9 || kind_digit(z) == 9 || kind_digit(z) == 0 || line_zeimode_ == 0)) {
    empty_line();
    return;
  }
  const int tax_account = transaction_digit(z) == 3 ? purchase_tax_code_ : sales_tax_code_;
  if (num(debit ? "I-KAR1" : "I-KAS1") != 0) set_num(tax_main, tax_account);
  // The tax line is booked on the tax account's first sub-account when it has sub-accounts.
  int sub = 0;
  const int tax_external = code3(tax_main);
  DKM::Rec a;
  if (read_external(a, tax_external, 0) && km_file_.read_next(a) == "00" && a.get(DKM::KM_GBCD).to_int() == tax_external)
    sub = static_cast<int>(a.get(DKM::KM_HJCD).to_int());
  if (sub != 0) set_num(tax_sub, sub);
  else blank(tax_sub);

  const std::int64_t amount = amount11("I-KINGK");
  const std::int64_t rate = debit ? rate_r_ : rate_s_;
  const bool included = line_zeimode_ == 1;
  // Tax included: the counter account is the side's own account; excluded: the other side's.
  const bool counter_is_debit = included == debit;
  const int cmain = code3(counter_is_debit ? "I-KAR1" : "I-KAS1");
  const int csub = code3(counter_is_debit ? "I-KAR2" : "I-KAS2");
  const std::int64_t tax = round_tax(tax_hundredths(amount, rate, included), static_cast<int>(jm_.get(DJM::JM_HASU).to_int()));
  if (jm_.get(DJM::JM_KEIRIKB) == 2) {
    empty_line();
    return;
  }
  if (cmain == 0) return;
  set_num(counter_main, cmain);
  set_num(counter_sub, csub);
  if (kind_digit(z) == 7 || kind_digit(z) == 8) blank(t.amount);
  else set_num(t.amount, tax);
}

}  // namespace hrb
