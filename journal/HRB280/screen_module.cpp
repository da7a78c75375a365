#include "journal/HRB280/location.h"
#include "runtime/form/module.h"

HRB_MODULE(r) { r.add<hrb::autojournal::HRB280A>("HRB280A"); }
