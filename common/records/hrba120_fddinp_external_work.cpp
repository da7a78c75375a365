#include "common/records/hrba120_fddinp_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRBA120_FDDINP_EXTERNAL_WORK);

}  // namespace hrb
