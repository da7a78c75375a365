#include "common/records/hrb250_fddinp_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB250_FDDINP_EXTERNAL_WORK);

}  // namespace hrb
