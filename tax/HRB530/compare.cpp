#include "tax/HRB530/compare.h"

#include "tax/simplified/computation.h"
#include "tax/standard/computation.h"
#include "tax/common/tax_amounts.h"

namespace hrb::hrb530 {

namespace {

std::int64_t divisor(bool inclusive, std::size_t g) {
  return inclusive ? tax::kInclusiveDivisor[g] : tax::kExclusiveDivisor;
}

void simplified_side(const tax::Figures& f, const Period& p, Comparison& r) {
  tax::simplified::Calc c;
  for (std::size_t g = 0; g < 4; ++g) {
    for (std::size_t k = 0; k < 6; ++k) {
      c.in.sales[g][k] = f.sales[g][k];
      c.in.returns[g][k] = f.returns[g][k];
    }
    c.in.exempt[g] = f.exempt[g];
    c.in.bad_debts[g] = f.bad_debts[g];
    c.in.recoveries[g] = f.recoveries[g];
    c.in.rate[g] = tax::kNationalRate[g];
    c.in.divisor[g] = divisor(p.tax_inclusive, g);
  }
  c.in.tax_inclusive = p.tax_inclusive;
  c.in.period_from = p.from;
  c.in.period_to = p.to;
  c.in.new_local_cut = true;
  tax::simplified::run(c);
  for (int n = 1; n <= 9; ++n) r.simplified[static_cast<std::size_t>(n - 1)] = c.snk[n];
  r.base = c.urigk;
  r.tax = c.zeigk;
}

void standard_side(const tax::Figures& f, const Period& p, Comparison& r) {
  tax::standard::Calc c;
  for (std::size_t g = 0; g < 4; ++g) {
    for (std::size_t k = 0; k < 6; ++k) {
      c.in.sales[g] += f.sales[g][k];
      c.in.returns[g] += f.returns[g][k];
    }
    c.in.exempt[g] = f.exempt[g];
    c.in.nontaxable[g] = f.nontaxable[g];
    c.in.purchases[g] = f.purchases[g];
    c.in.purchase_returns[g] = f.purchase_returns[g];
    c.in.bad_debts[g] = f.bad_debts[g];
    c.in.recoveries[g] = f.recoveries[g];
    c.in.rate[g] = tax::kNationalRate[g];
    c.in.divisor[g] = divisor(p.tax_inclusive, g);
  }
  c.in.tax_inclusive = p.tax_inclusive;
  c.in.period_class = p.period_class;
  c.in.period_from = p.from;
  c.in.period_to = p.to;
  c.in.newest_forms = true;
  tax::standard::run(c);
  for (int n = 1; n <= 9; ++n) r.standard[static_cast<std::size_t>(n - 1)] = c.snk[n];
  r.full_deduction = c.full_deduction;
}

}  // namespace

std::array<std::int64_t, 26> Comparison::all() const {
  std::array<std::int64_t, 26> v{};
  for (std::size_t i = 0; i < 9; ++i) {
    v[i] = simplified[i];
    v[9 + i] = standard[i];
  }
  for (std::size_t g = 0; g < 4; ++g) {
    v[18 + g] = base[g];
    v[22 + g] = tax[g];
  }
  return v;
}

Comparison compare(const tax::Figures& f, const Period& p) {
  Comparison r;
  simplified_side(f, p, r);
  standard_side(f, p, r);
  const auto v = r.all();
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!tax::fits11(v[i])) {
      r.too_large = static_cast<int>(i);
      break;
    }
  return r;
}

}  // namespace hrb::hrb530
