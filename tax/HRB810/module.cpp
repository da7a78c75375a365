/*
 * Registers the 8 % rate-change screen under the name kEightPercent carries.
 */
#include "tax/common/rate_change_screen.h"

HRB_MODULE(r) { r.add(hrb::tax::kEightPercent.screen, hrb::tax::rate_change_screen(hrb::tax::kEightPercent)); }
