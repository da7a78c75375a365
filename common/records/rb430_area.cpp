#include "common/records/rb430_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(RB430_AREA);

}  // namespace hrb
