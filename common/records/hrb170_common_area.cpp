#include "common/records/hrb170_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB170_COMMON_AREA);

}  // namespace hrb
