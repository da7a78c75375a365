#include "common/records/fin_report_common_area.h"

namespace hrb {

HRB_REGISTER_LAYOUT(FIN_REPORT_COMMON_AREA);

}  // namespace hrb
