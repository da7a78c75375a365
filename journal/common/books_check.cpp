#include "journal/common/books_check.h"

#include <array>
#include <iterator>

#include "journal/common/posting.h"

namespace hrb::journal {

namespace {
// The slip number of a posting's key (side, slip, line, sub-line).
std::int64_t slip_of(const PostingFacts& p) {
  std::int64_t n = 0;
  for (int i = 1; i <= 5; ++i) n = n * 10 + (p.key[static_cast<std::size_t>(i)] & 0x0F);
  return n;
}
}  // namespace

BooksCheck::BooksCheck(const DJM::Rec& jm) : sums_(jm), slips_(100000) {}

void BooksCheck::account(const DKM::Rec& a) {
  PeriodTotals t{};
  for (int period = 1; period <= 20; ++period) {
    t[static_cast<std::size_t>(period)][0] = stored_total(a, period, true);
    t[static_cast<std::size_t>(period)][1] = stored_total(a, period, false);
  }
  accounts_[a.get_int(DKM::KM_KMCD)] = t;
  openings_[a.get_int(DKM::KM_KMCD)] = {a.get(DKM::KM_KSZR), a.get(DKM::KM_KSZS)};
}

namespace {
// The sums of the openings (by code: KM-KSZR, KM-KSZS) of the accounts that book them.
std::array<Decimal, 2> sums_of(const std::map<std::int64_t, std::array<Decimal, 2>>& openings) {
  std::array<Decimal, 2> sums{};
  for (auto it = openings.begin(); it != openings.end(); ++it) {
    const std::int64_t code = it->first;
    // A main account followed by its sub-accounts holds their sums: they are counted instead.
    const auto next = std::next(it);
    if (code % 1000 == 0 && next != openings.end() && next->first / 1000 == code / 1000) continue;
    sums[0] += it->second[0];
    sums[1] += it->second[1];
  }
  return sums;
}
}  // namespace

std::array<Decimal, 2> BooksCheck::opening_sums() const { return sums_of(openings_); }

std::array<Decimal, 2> opening_sums(const std::vector<DKM::Rec>& chart) {
  std::map<std::int64_t, std::array<Decimal, 2>> openings;
  for (const DKM::Rec& a : chart) openings[a.get_int(DKM::KM_KMCD)] = {a.get(DKM::KM_KSZR), a.get(DKM::KM_KSZS)};
  return sums_of(openings);
}

BooksFinding BooksCheck::opening_finding() const {
  BooksFinding f;
  const std::array<Decimal, 2> sums = opening_sums();
  if (sums[0] != sums[1]) f.kind = BooksFinding::OpeningApart;
  return f;
}

void BooksCheck::posting(const PostingFacts& p) {
  sums_.add(p);
  if (p.key[0] == '0' || p.key[0] == '1')
    slips_[static_cast<std::size_t>(slip_of(p))][p.key[0] == '0' ? 0 : 1] += p.amount.to_int();
  if (p.account == last_named_) return;   // postings come in runs of one account
  last_named_ = p.account;
  for (const std::int64_t code : {std::int64_t{p.account}, std::int64_t{p.account} / 1000 * 1000})
    if (seen_.insert(code).second) named_.push_back(code);
}

BooksFinding BooksCheck::finding() const {
  BooksFinding f;
  for (std::size_t n = 0; n < slips_.size(); ++n)
    if (slips_[n][0] != slips_[n][1]) {
      f.kind = BooksFinding::Unbalanced;
      f.slip = static_cast<std::int64_t>(n);
      return f;
    }
  for (const std::int64_t code : named_)
    if (!accounts_.count(code)) {
      f.kind = BooksFinding::NoAccount;
      f.code = code;
      return f;
    }
  return totals_finding();
}

BooksFinding BooksCheck::totals_finding() const {
  BooksFinding f;
  const auto sums = sums_.sums();
  std::map<std::int64_t, const PeriodTotals*> by_code;
  for (const auto& [code, t] : sums) by_code[code] = &t;
  static const PeriodTotals kNone{};
  for (const auto& [code, stored] : accounts_) {
    auto it = by_code.find(code);
    const PeriodTotals& sum = it == by_code.end() ? kNone : *it->second;
    for (std::size_t period = 1; period <= 20; ++period)
      if (stored[period][0] != sum[period][0] || stored[period][1] != sum[period][1]) {
        f.kind = BooksFinding::TotalsDiffer;
        f.code = code;
        return f;
      }
  }
  for (const auto& [code, t] : sums) {
    if (accounts_.count(code)) continue;
    for (std::size_t period = 1; period <= 20; ++period)
      if (!t[period][0].is_zero() || !t[period][1].is_zero()) {
        f.kind = BooksFinding::TotalsDiffer;
        f.code = code;
        return f;
      }
  }
  return f;
}

}  // namespace hrb::journal
