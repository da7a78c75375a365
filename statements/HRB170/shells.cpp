// The page screens not written yet: each a shell on the page frame (statements/common/
// page_registry.h), with its caption, its heading and the three page keys, so that the hub's
// walk runs through every page.  Every page of this hub is written in its own file now, so the
// list is empty; a page taken out for rework would come back here as one line.
#include "statements/HRB170/page.h"

namespace hrb::hrb170 {

std::span<const statements::PageShell> shells() { return {}; }

}  // namespace hrb::hrb170
