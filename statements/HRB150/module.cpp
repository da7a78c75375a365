#include "statements/HRB150/hub.h"
#include "statements/HRB150/page.h"

HRB_MODULE(r) {
  r.add<hrb::hrb150::HRB150>("HRB150");
  hrb::hrb150::register_shells(r);
  hrb::hrb150::register_pages(r);
}
