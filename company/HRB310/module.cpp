// The company information module: the hub and its five sub-screens.
#include "hrb310.h"
#include "hrb310a.h"
#include "hrb310b.h"
#include "company/common/hrb310c.h"
#include "hrb310d.h"
#include "hrb310e.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb::company;
  r.add<HRB310>("HRB310");
  r.add<HRB310A>("HRB310A");
  r.add<HRB310B>("HRB310B");
  r.add<HRB310C>("HRB310C");
  r.add<HRB310D>("HRB310D");
  r.add<HRB310E>("HRB310E");
}
