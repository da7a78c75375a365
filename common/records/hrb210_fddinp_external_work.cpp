#include "common/records/hrb210_fddinp_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB210_FDDINP_EXTERNAL_WORK);

}  // namespace hrb
