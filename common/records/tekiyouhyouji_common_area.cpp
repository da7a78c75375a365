#include "common/records/tekiyouhyouji_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(TEKIYOUHYOUJI_COMMON_AREA);

}  // namespace hrb
