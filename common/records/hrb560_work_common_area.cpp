/*
 * Registers the 464-byte layout that carries the ledger's print choices.
 */
#include "common/records/hrb560_work_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB560_WORK_COMMON_AREA);

}  // namespace hrb
