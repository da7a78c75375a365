/*
 * Registers the 3493-byte layout shared by the standard-taxation return's sheets.
 */
#include "common/records/hrb590_work_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB590_WORK_COMMON_AREA);

}  // namespace hrb
