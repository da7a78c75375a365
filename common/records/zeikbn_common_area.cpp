#include "common/records/zeikbn_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(ZEIKBN_COMMON_AREA);

}  // namespace hrb
