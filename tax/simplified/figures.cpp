#include "tax/simplified/figures.h"

#include "tax/common/tax_amounts.h"

namespace hrb::tax::simplified {

using tax::kClasses;
using tax::kGroups;

std::optional<std::int64_t> sum11(const std::vector<std::int64_t>& values) {
  std::int64_t s = 0;
  for (std::int64_t v : values) s += v;
  if (!tax::fits11(s)) return std::nullopt;
  return s;
}
std::optional<std::int64_t> sum11(std::initializer_list<std::int64_t> values) {
  return sum11(std::vector<std::int64_t>(values));
}

std::optional<std::int64_t> class_total(const WorkArea::Rec& w, int c, bool returns) {
  std::vector<std::int64_t> v;
  for (int g = 0; g < kGroups; ++g) v.push_back(w.get_int(returns ? group(g).returns.at(c) : group(g).sales.at(c)));
  return sum11(v);
}

std::optional<std::int64_t> row_total(const WorkArea::Rec& w, bool exempt) {
  std::vector<std::int64_t> v;
  for (int g = 0; g < kGroups; ++g) v.push_back(w.get_int(exempt ? group(g).exempt : group(g).nontaxable));
  return sum11(v);
}

std::int64_t taxable_of(const WorkArea::Rec& w, int g, int c) { return w.get_int(group(g).taxable.at(c)); }

std::optional<std::int64_t> taxable_total(const WorkArea::Rec& w, int c) {
  std::vector<std::int64_t> v;
  for (int g = 0; g < kGroups; ++g) v.push_back(taxable_of(w, g, c));
  return sum11(v);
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
