#include "common/records/hrb010_dthani_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB010_DTHANI_EXTERNAL_WORK);

}  // namespace hrb
