#include "common/records/hrb410_work_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB410_WORK_COMMON_AREA);

}  // namespace hrb
