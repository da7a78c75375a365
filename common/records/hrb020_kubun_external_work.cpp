#include "common/records/hrb020_kubun_external_work.h"

namespace hrb {

HRB_REGISTER_LAYOUT(HRB020_KUBUN_EXTERNAL_WORK);

}  // namespace hrb
