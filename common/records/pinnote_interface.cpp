#include "common/records/pinnote_interface.h"

namespace hrb {

HRB_REGISTER_LAYOUT(PINNOTE_INTERFACE);

}  // namespace hrb
