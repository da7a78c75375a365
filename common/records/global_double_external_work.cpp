#include "common/records/global_double_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(GLOBAL_DOUBLE_EXTERNAL_WORK);

}  // namespace hrb
