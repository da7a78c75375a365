#include "common/records/kamokuhyouji_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(KAMOKUHYOUJI_COMMON_AREA);

}  // namespace hrb
