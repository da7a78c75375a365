#include "common/records/hrb160_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB160_COMMON_AREA);

}  // namespace hrb
