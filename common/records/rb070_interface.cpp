#include "common/records/rb070_interface.h"

namespace hrb {

HRB_REGISTER_LAYOUT(RB070_INTERFACE);

}  // namespace hrb
