#include "common/records/system_work_common_ext_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(SYSTEM_WORK_COMMON_EXT_AREA);

}  // namespace hrb
