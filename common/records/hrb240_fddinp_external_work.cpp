#include "common/records/hrb240_fddinp_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB240_FDDINP_EXTERNAL_WORK);

}  // namespace hrb
