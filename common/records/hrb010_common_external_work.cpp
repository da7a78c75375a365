#include "common/records/hrb010_common_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB010_COMMON_EXTERNAL_WORK);

}  // namespace hrb
