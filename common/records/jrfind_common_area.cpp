#include "common/records/jrfind_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(JRFIND_COMMON_AREA);

}  // namespace hrb
