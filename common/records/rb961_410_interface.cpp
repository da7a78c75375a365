#include "common/records/rb961_410_interface.h"

namespace hrb {

HRB_REGISTER_LAYOUT(RB961_410_INTERFACE);

}  // namespace hrb
