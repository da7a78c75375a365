#include "common/records/hrb070_work_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB070_WORK_COMMON_AREA);

}  // namespace hrb
