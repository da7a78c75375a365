#include "journal/common/tax.h"

#include "runtime/text/text.h"

namespace hrb::journal {

int regime_of(const DKM::Rec& a, std::int64_t date) {
  if (date < a.get_int(DKM::KM_YMD1)) return 0;
  if (date < a.get_int(DKM::KM_YMD2)) return 1;
  if (a.get_int(DKM::KM_YMD3) == 0 || date < a.get_int(DKM::KM_YMD3)) return 2;
  return 3;
}

int regime_class(const DKM::Rec& a, bool debit, std::int64_t date) {
  return class_of_regime(a, debit, regime_of(a, date));
}

int class_of_regime(const DKM::Rec& a, bool debit, int regime) {
  switch (regime) {
    case 1: return static_cast<int>(a.get_int(debit ? DKM::KM_RZK1 : DKM::KM_SZK1));
    case 2: return static_cast<int>(a.get_int(debit ? DKM::KM_RZK2 : DKM::KM_SZK2));
    case 3: return static_cast<int>(a.get_int(debit ? DKM::KM_RZK3 : DKM::KM_SZK3));
    default: return 0;
  }
}

ClassBasis class_basis(std::int64_t code, const DKM::Rec& a, bool debit, std::int64_t date) {
  return {.account = code, .credit = !debit, .regime = regime_of(a, date)};
}

std::optional<int> class_again(WorkedOutClass& shown, int showing, std::int64_t code, const DKM::Rec& a, bool debit,
                               std::int64_t date) {
  const ClassBasis now = class_basis(code, a, debit, date);
  const std::optional<ClassBasis> was = shown.basis();
  if (!shown.again(now)) return std::nullopt;
  // A regime date changes rates: a class chosen without one stays across it.
  const bool same_side = was && was->account == now.account && was->credit == now.credit;
  if (same_side && showing != 0 && !kind_has_rate(showing) && showing != class_of_regime(a, debit, was->regime))
    return std::nullopt;
  return regime_class(a, debit, date);
}

std::string rate_text(int zkbn) { return kind_digit(zkbn) == 2 ? rate_digit_text(zkbn) : std::string(); }

std::string rate_digit_text(int zkbn) {
  switch (rate_digit(zkbn)) {
    case 1: return "5%";
    case 2: return "8%";
    case 3: return sj("軽8%");
    case 4: return "10%";
    default: return {};
  }
}

std::int64_t tax_hundredths(std::int64_t amount, std::int64_t rate, bool included) {
  std::int64_t t = included ? amount * rate * 100 / (10000 + rate) : amount * rate / 100;
  return t % 10000000000000LL;
}

std::int64_t round_tax(std::int64_t h, int rounding) {
  if (rounding == 2) return (h + 99) / 100;
  if (rounding == 3) return (h + 50) / 100;
  return h / 100;
}

std::int64_t round_tax_signed(std::int64_t h, int rounding) {
  const std::int64_t add = rounding == 2 ? 99 : rounding == 3 ? 50 : 0;
  return (h + (h < 0 ? -add : add)) / 100;
}

std::int64_t round_tax_upward(std::int64_t h, int rounding) {
  if (rounding == 2) return h > 0 ? (h + 99) / 100 : h / 100;
  return round_tax_signed(h, rounding == 3 ? 3 : 1);
}

int dated_rate_index(std::int64_t date, const DKM::Rec& a) {
  if (date >= a.get_int(DKM::KM_YMD3)) return 4;
  if (date >= a.get_int(DKM::KM_YMD2)) return 2;
  return 1;
}

int book_rate_index(int zkbn, std::int64_t western_date, const DKM::Rec& account) {
  const int d = rate_digit(zkbn);
  return d >= 1 && d <= 4 ? d : dated_rate_index(western_date, account);
}

}  // namespace hrb::journal
