/*
 * Adds up work-area amounts over the groups and turns six class amounts into percentage shares.
 * The totals pick one field from each group's description and read it from the record, so they
 * show what the record holds at the time of the call. The taxable amounts are read as already
 * stored and not worked out here. Nothing is written to the record.
 */
#include "tax/simplified/figures.h"

#include "tax/common/tax_amounts.h"

namespace hrb::tax::simplified {

using tax::kClasses;
using tax::kGroups;

namespace {
// A work-area field of each of the four groups, added up.
template <class F>
std::int64_t over_groups(const WorkArea::Rec& w, F field_of) {
  std::int64_t s = 0;
  for (int g = 0; g < kGroups; ++g) s += w.get_int(field_of(group(g)));
  return s;
}
}  // namespace

std::int64_t class_total(const WorkArea::Rec& w, int c, bool returns) {
  return over_groups(w, [&](const Group& f) { return returns ? f.returns.at(c) : f.sales.at(c); });
}

std::int64_t row_total(const WorkArea::Rec& w, bool exempt) {
  return over_groups(w, [&](const Group& f) { return exempt ? f.exempt : f.nontaxable; });
}

std::int64_t taxable_of(const WorkArea::Rec& w, int g, int c) { return w.get_int(group(g).taxable.at(c)); }

std::int64_t taxable_total(const WorkArea::Rec& w, int c) {
  return over_groups(w, [&](const Group& f) { return f.taxable.at(c); });
}

std::array<std::int64_t, 6> shares(const std::array<std::int64_t, 6>& taxable) {
  std::array<std::int64_t, 6> p{};
  std::int64_t total = 0;
  for (std::int64_t a : taxable) total += a;
  if (total == 0) return p;
  std::int64_t sum = 0;
  for (std::size_t n = 0; n < 6; ++n) {
    p[n] = (taxable[n] * 10000 / total) % 100000;   // three integer digits, two decimals
    sum += p[n];
  }
  // Sales of 1, 1 and 1 in classes 1 to 3 give 3333 each, 9999 together, so the missing 1 goes to
  // class 3 and makes it 3334. A remainder of 10000 means the shares sum to nothing.
  const std::int64_t rest = 10000 - sum;
  if (rest != 0 && rest < 10000) {
    std::size_t at = 0;
    for (std::size_t n = 5; n >= 1; --n)
      if (p[n] != 0) { at = n; break; }
    p[at] = (p[at] + rest) % 100000;
  }
  return p;
}

std::vector<std::int64_t> entered_figures(const WorkArea::Rec& w) {
  std::vector<std::int64_t> v;
  for (int g = 0; g < kGroups; ++g) {
    const Group& f = group(g);
    for (int c = 1; c <= kClasses; ++c) {
      v.push_back(w.get_int(f.sales.at(c)));
      v.push_back(w.get_int(f.returns.at(c)));
    }
    v.push_back(w.get_int(f.exempt));
    v.push_back(w.get_int(f.nontaxable));
    v.push_back(w.get_int(f.bad_debts));
    v.push_back(w.get_int(f.collections));
  }
  return v;
}

}  // namespace hrb::tax::simplified
