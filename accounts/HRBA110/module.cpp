/*
 * Registers both screens under the names used to open them.
 */
#include "accounts/HRBA110/hrba110.h"
#include "accounts/HRBA110/hrba110h.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add<hrb::accounts::HRBA110>("HRBA110");
  r.add<hrb::accounts::HRBA110H>("HRBA110H");
}
