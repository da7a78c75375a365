#include "common/records/hrb290_common_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB290_COMMON_EXTERNAL_WORK);

}  // namespace hrb
