#include "common/records/jrdict_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(JRDICT_COMMON_AREA);

}  // namespace hrb
