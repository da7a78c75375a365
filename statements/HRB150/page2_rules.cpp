#include "statements/HRB150/page2_rules.h"

#include <cstdlib>

#include "common/era.h"

namespace hrb::hrb150 {

}  // namespace hrb::hrb150
