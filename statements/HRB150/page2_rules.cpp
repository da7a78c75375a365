#include "statements/HRB150/page2_rules.h"

#include <cstdlib>

#include "common/era.h"

namespace hrb::hrb150 {

std::int64_t allowance_limit(std::int64_t receivables) {
  if (receivables <= 0) return 0;
  return 55 * receivables / 1000;
}

}  // namespace hrb::hrb150
