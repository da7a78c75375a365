/*
 * Registers the 99-byte company and period layout from its header.
 */
#include "common/records/hrb440_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB440_COMMON_AREA);

}  // namespace hrb
