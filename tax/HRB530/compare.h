// The comparison of the two ways of taxing one period: the period's journal figures (the
// consumption-tax aggregation of tax/common) run once through the simplified-taxation return
// and once through the standard-taxation return, and the nine first return lines of each kept
// side by side with the tax base and tax of the four rate groups of the simplified return.
//
//   hrb530::Comparison r = hrb530::compare(figures, {.tax_inclusive = true, .period_class = 1,
//                                                   .from = 20240101, .to = 20241231});
//   if (r.too_large) ...;            // a result beyond its field: nothing to show
//   r.simplified[0]                  // line 01, the tax base, under simplified taxation
//
// No typed amounts enter either return: interim payments and amended amounts are zero.  The
// rows are the returns' own lines 1-9, so they equal what each return computes for the same
// postings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tax/common/aggregate.h"

namespace hrb::hrb530 {

struct Period {
  bool tax_inclusive = false;    // books carry amounts with tax
  int period_class = 1;          // 1 the final return, 2 the half year, 3-6 the quarters
  std::int64_t from = 0, to = 0; // western YYYYMMDD
};

// The 26 results in the order the screen keeps them: rows 01-09 of each side, then the tax base
// and the tax of the 5 %, 8 %, reduced 8 % and 10 % groups.
struct Comparison {
  std::array<std::int64_t, 9> simplified{}, standard{};
  std::array<std::int64_t, 4> base{}, tax{};
  bool full_deduction = false;               // the standard side deducted the whole input tax
  std::optional<int> too_large;              // the first result (0-25) beyond 11 digits
  std::array<std::int64_t, 26> all() const;
};

Comparison compare(const tax::Figures& f, const Period& p);

}  // namespace hrb::hrb530
