#include "statements/HRB150/page2_rules.h"

#include <algorithm>
#include <cstdlib>

#include "common/era.h"

namespace hrb::hrb150 {

std::int64_t allowance_limit(std::int64_t receivables) {
  if (receivables <= 0) return 0;
  return 55 * receivables / 1000;
}

std::int64_t deduction_first(std::int64_t real_estate_income, std::int64_t limit) {
  return std::min(std::max<std::int64_t>(real_estate_income, 0), limit);
}

std::int64_t deduction_second(std::int64_t first, std::int64_t business_income, std::int64_t limit) {
  const std::int64_t left = limit - std::max<std::int64_t>(first, 0);
  return std::max<std::int64_t>(std::min(std::max<std::int64_t>(business_income, 0), left), 0);
}

}  // namespace hrb::hrb150
