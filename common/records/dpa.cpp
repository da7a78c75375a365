#include "common/records/dpa.h"

namespace hrb {

HRB_REGISTER_LAYOUT(DPA);

}  // namespace hrb
