#include "common/records/entrywork_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(ENTRYWORK_COMMON_AREA);

}  // namespace hrb
