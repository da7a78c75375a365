#include "common/records/rb460_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(RB460_AREA);

}  // namespace hrb
