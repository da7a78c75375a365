#include "common/records/hrb150_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB150_COMMON_AREA);

}  // namespace hrb
