// The account aggregation run (F2 科目集計).
#include "statements/HRB150/hub.h"

namespace hrb::hrb150 {

void HRB150::syuukei() {}

}  // namespace hrb::hrb150
