#include "common/records/winnr_common_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(WINNR_COMMON_EXTERNAL_WORK);

}  // namespace hrb
