#include "common/records/hrb290_recovery_result.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB290_RECOVERY_RESULT);

}  // namespace hrb
