/*
 * Registers the 3888-byte working layout of the simplified-taxation return.
 */
#include "common/records/hrb580_work_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB580_WORK_COMMON_AREA);

}  // namespace hrb
