#include "common/records/global_jmdsp_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(GLOBAL_JMDSP_EXTERNAL_WORK);

}  // namespace hrb
