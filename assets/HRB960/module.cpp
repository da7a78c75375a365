/*
 * Puts two screens, HRB960 and HRB961, into one module, HRB960.DLL.
 */
#include "assets/HRB960/hrb960.h"

HRB_MODULE(r) {
  hrb::register_hrb960(r);
  hrb::register_hrb961(r);
}
