#include "common/records/rb450_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(RB450_AREA);

}  // namespace hrb
