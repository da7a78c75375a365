/*
 * Holds the rules shared by work on account master records (DKM) and model records (SNR):
 * permitted codes, tax regimes, classes by main code, and the building of new records. Both record
 * types go through the same regime reader and writer, which are given only byte offsets, so a
 * layout difference is settled in account_regime and model_regime. Nearly everything is computed
 * from the arguments; the only state kept is constant tables and one message text.
 */
#include "accounts/common/accounts.h"

#include <algorithm>
#include <stdexcept>

#include "common/cash_accounts.h"
#include "runtime/text/text.h"

namespace hrb::accounts {


// Builds the six-digit key, main code then sub code: 101 and 1 give 101001. Signs are dropped and
// only the last three digits are kept, so 1234 becomes 234 and the length stays fixed.
std::string account_code(int main, int sub) {
  auto three = [](int v) {
    v = (v < 0 ? -v : v) % 1000;
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), '0') + s;
  };
  return three(main) + three(sub);
}

// ---- coded fields

namespace {
constexpr int kOff[] = {0, 1};
constexpr int kRates[] = {0, 1, 2, 3, 4};
constexpr int kKinds[] = {0, 1, 2, 3, 4, 9};
constexpr int kContents[] = {0, 1, 2, 7, 8, 9};
constexpr int kClasses[] = {0, 1, 2, 3, 4, 5, 6};
}  // namespace

// The spans point at constant arrays, so callers may keep them. A value outside the enumeration
// gets an empty span, which makes accepts refuse everything for it.
std::span<const int> allowed_values(Coded c) {
  switch (c) {
    case Coded::Side:
    case Coded::Department:
    case Coded::Order:
    case Coded::TaxInput: return kOff;
    case Coded::TaxRate: return kRates;
    case Coded::TaxKind: return kKinds;
    case Coded::TaxContent: return kContents;
    case Coded::BusinessClass: return kClasses;
  }
  return {};
}

bool accepts(Coded c, Decimal v) {
  // The fraction is tested on the scaled value before to_int, so 2.5 is refused and not compared
  // as a whole number.
  if (v.is_negative() || v.raw() % Decimal::kScale != 0) return false;
  std::span<const int> allowed = allowed_values(c);
  return std::find(allowed.begin(), allowed.end(), v.to_int()) != allowed.end();
}

Coded tax_row(int row) {
  switch (row) {
    case 1: return Coded::TaxRate;
    case 2: return Coded::TaxKind;
    case 3: return Coded::TaxContent;
    case 4: return Coded::BusinessClass;
  }
  throw std::out_of_range("tax row out of range");
}

// ---- tax regimes

namespace {

// The offset functions treat whatever is not 1 or 2 as regime 3, so they must call this first to
// keep a wrong number from reaching regime 3's bytes.
void need_regime(int n) {
  if (n < 1 || n > kRegimes) throw std::out_of_range("tax regime out of range");
}
void need_row(int row) {
  if (row < 1 || row > kTaxRows) throw std::out_of_range("tax row out of range");
}

// Offsets of a regime's date and sides: regimes 1 and 2 lie at the same place in both layouts,
// regime 3 at the end of the account master and after the names in a model record.
struct RegimeAt {
  std::uint32_t date, debit, credit;
};
RegimeAt account_regime(int n) {
  need_regime(n);
  if (n == 1) return {DKM::KM_YMD1.off, DKM::KM_RZK1.off, DKM::KM_SZK1.off};
  if (n == 2) return {DKM::KM_YMD2.off, DKM::KM_RZK2.off, DKM::KM_SZK2.off};
  return {DKM::KM_YMD3.off, DKM::KM_RZK3.off, DKM::KM_SZK3.off};
}
RegimeAt model_regime(int n) {
  need_regime(n);
  if (n == 1) return {SNR::NR_YMD1.off, SNR::NR_RZK1.off, SNR::NR_SZK1.off};
  if (n == 2) return {SNR::NR_YMD2.off, SNR::NR_RZK2.off, SNR::NR_SZK2.off};
  return {SNR::NR_YMD3.off, SNR::NR_RZK3.off, SNR::NR_SZK3.off};
}

// A regime is an eight-digit date and, for each side, one digit a row: row 3 of the debit side is
// the byte at debit + 2.
TaxRegime read_regime(const char* rec, RegimeAt at) {
  TaxRegime t;
  t.date = files::Zoned("YMD", at.date, 8).get_int(rec);
  for (int row = 1; row <= kTaxRows; ++row) {
    t.debit[row - 1] = files::Zoned("RZK", at.debit + row - 1, 1).get_int(rec);
    t.credit[row - 1] = files::Zoned("SZK", at.credit + row - 1, 1).get_int(rec);
  }
  return t;
}

// Writes only the date and the two runs of digits; the rest of the record stays as it is.
void write_regime(char* rec, RegimeAt at, const TaxRegime& t) {
  files::Zoned("YMD", at.date, 8).set(rec, t.date);
  for (int row = 1; row <= kTaxRows; ++row) {
    files::Zoned("RZK", at.debit + row - 1, 1).set(rec, t.debit[row - 1]);
    files::Zoned("SZK", at.credit + row - 1, 1).set(rec, t.credit[row - 1]);
  }
}

}  // namespace

TaxRegime tax_regime(const DKM::Rec& r, int n) { return read_regime(r.data(), account_regime(n)); }
void set_tax_regime(DKM::Rec& r, int n, const TaxRegime& t) { write_regime(r.data(), account_regime(n), t); }
TaxRegime tax_regime(const SNR::Rec& r, int n) { return read_regime(r.data(), model_regime(n)); }
void set_tax_regime(SNR::Rec& r, int n, const TaxRegime& t) { write_regime(r.data(), model_regime(n), t); }

// These field descriptors follow the account master's layout. Regime 3 lies elsewhere in a model
// record, which has to go through tax_regime and set_tax_regime.
files::Zoned regime_date_field(int n) { return files::Zoned("KM-YMD", account_regime(n).date, 8); }
files::Zoned regime_debit_field(int n, int row) {
  need_row(row);
  return files::Zoned("KM-RZK", account_regime(n).debit + static_cast<std::uint32_t>(row - 1), 1);
}
files::Zoned regime_credit_field(int n, int row) {
  need_row(row);
  return files::Zoned("KM-SZK", account_regime(n).credit + static_cast<std::uint32_t>(row - 1), 1);
}

// A stored code wins, and a zero in the second regime stays zero. Otherwise row 1, the tax rate,
// becomes 4 and other rows copy the second regime: a second code of 3 gives 4 in row 1 but 3 in
// row 2.
int propose_third_code(int row, int stored, int second) {
  need_row(row);
  if (stored != 0) return stored;
  if (second == 0) return 0;
  return row == 1 ? 4 : second;
}

// The date and each cell are decided separately, so a partly filled third regime keeps its own
// values and only its zeros are proposed.
TaxRegime propose_third_regime(const TaxRegime& stored_third, const TaxRegime& second) {
  TaxRegime t;
  t.date = stored_third.date != 0 ? stored_third.date : kThirdRegimeDate;
  for (int row = 1; row <= kTaxRows; ++row) {
    t.debit[row - 1] = propose_third_code(row, stored_third.debit[row - 1], second.debit[row - 1]);
    t.credit[row - 1] = propose_third_code(row, stored_third.credit[row - 1], second.credit[row - 1]);
  }
  return t;
}

// ---- classes of main-account codes

std::optional<int> default_side(Decimal main) {
  struct Range {
    int from, to, side;
  };
  // Both ends are included: 879 gives 0 and 880 gives 1. Codes below 100 or above 999 have no
  // side, nor does a fraction between two ranges such as 299.5.
  static constexpr Range kRanges[] = {{100, 299, 0}, {300, 499, 1}, {500, 599, 1}, {600, 799, 0}, {800, 849, 1},
                                      {850, 879, 0}, {880, 889, 1}, {890, 899, 0}, {900, 999, 0}};
  for (const Range& r : kRanges)
    if (main >= Decimal(r.from) && main <= Decimal(r.to)) return r.side;
  return std::nullopt;
}

int default_account_switch(Decimal sub) { return sub > Decimal(0) ? 2 : 0; }

bool department_allowed(int main) { return main >= 500 && main <= 998; }

int statement_class(int main) {
  // The class is the position, from 1, of the first bound not below the code: 250 passes 199 and
  // 249, stops at 299 and gives 3. The bounds must stay ascending; negative codes and those above
  // 999 give 0.
  static constexpr int kUpper[] = {199, 249, 299, 349, 379, 399, 409, 499, 599, 699, 729, 799, 849, 879, 899, 999};
  if (main < 0) return 0;
  for (int i = 0; i < static_cast<int>(std::size(kUpper)); ++i)
    if (main <= kUpper[i]) return i + 1;
  return 0;
}

// ---- amounts, postings and dates of an account record

Decimal s9_11(Decimal v) { return v.fit(11, 0); }

// Counts the digits of the whole part only: -0,012,345.67 has five, as the sign, commas, leading
// zeros and decimals do not count.
bool typed_amount_fits(std::string_view typed) {
  int digits = 0;
  for (char c : typed) {
    if (c == '.') break;
    if (c < '0' || c > '9' || (c == '0' && digits == 0)) continue;
    ++digits;
  }
  return digits <= kAmountDigits;
}

// One nonzero amount is enough. The two sides are tested separately and not netted, so equal
// amounts on both still count as postings.
bool has_postings(const DKM::Rec& r) {
  for (int p = 1; p <= 20; ++p)
    if (!r.get(DKM::KM_TTKR.at(p)).is_zero() || !r.get(DKM::KM_TTKS.at(p)).is_zero()) return true;
  return false;
}

// ---- an account a rebuild of the account master set aside

std::optional<std::int64_t> other_code_kept(const files::SetAside::Record& r) {
  if (files::bytes_are_its_own(DKM::decl(), r)) return std::nullopt;
  // The digits are checked before they are read as a number, so damaged bytes give no code and not
  // a false one.
  if (!codec::zoned_valid(r.bytes.data() + DKM::KM_KMCD.off, DKM::KM_KMCD.digits)) return std::nullopt;
  return DKM::KM_KMCD.get_int(r.bytes.data());
}

// Bytes that are not plainly the record's own are compared with the held account: one differing
// name makes them its own, two equal names do not. Without a held account the answer is no.
bool kept_bytes_are_its_own(const files::SetAside::Record& r, const DKM::Rec* held) {
  if (files::bytes_are_its_own(DKM::decl(), r)) return true;
  if (held == nullptr) return false;
  // The names decide: a record written over another's row carries that account's names.
  for (const files::X& name : {DKM::KM_NAM, DKM::KM_RNAM}) {
    if (r.bytes.size() < name.off + name.len) return false;
    if (r.bytes.compare(name.off, name.len, held->get(name)) != 0) return true;
  }
  return false;
}

// ---- new records

DKM::Rec new_account(int main, int sub) {
  DKM::Rec r;           // blanks, the reserved bytes included
  r.initialize();       // digits 0, amounts packed zero, names blank
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  // The codes and this flag are set after initialize, which would reset them to zero.
  r.set(DKM::KM_YOKINKB, common::deposit_account(low_digits(main, 3)) ? 1 : 0);
  return r;
}

SNR::Rec new_model_account(int main, int sub) {
  SNR::Rec r;
  r.initialize();
  // Offset 77 is counted from 0 and written straight into the buffer, after initialize has filled
  // the record.
  r.data()[77] = '0';
  r.set(SNR::NR_KMCD1, main);
  r.set(SNR::NR_KMCD2, sub);
  return r;
}

std::string_view table_full_message() {
  // The text is built once and lives until the program ends, so the returned view stays valid.
  static const std::string text = sj("科目数が 2000を越えます！");
  return text;
}

}  // namespace hrb::accounts
