// The page screens not written yet: each a shell on the page frame (statements/common/
// page_registry.h), so that the hub's walk runs through every page.  A page written in its own
// file takes its line out of kShells (one line a page).
#include <array>

#include "statements/HRB150/page.h"

namespace hrb::hrb150 {
namespace {

// Every page is written now: no shell is left.  A page taken out again for rework comes back
// here as one line, {"HRB150X", caption, heading, fit class}.
constexpr std::array<statements::PageShell, 0> kShells{};

}  // namespace

std::span<const statements::PageShell> shells() { return kShells; }

}  // namespace hrb::hrb150
