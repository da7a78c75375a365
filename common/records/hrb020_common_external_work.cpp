#include "common/records/hrb020_common_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB020_COMMON_EXTERNAL_WORK);

}  // namespace hrb
