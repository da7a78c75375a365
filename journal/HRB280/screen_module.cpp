#include "journal/HRB280/location.h"
#include "journal/HRB280/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add<hrb::autojournal::HRB280>("HRB280");
  r.add<hrb::autojournal::HRB280A>("HRB280A");
}
