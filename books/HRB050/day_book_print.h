// The printed day book: every listed posting of the range from its first to its last, 28 slots
// a page.  In date order a date heading takes a slot of its own after a blank one, at the top of
// every page and at each change of date; in input order every line carries its date.  A page
// is written only when it holds a posting, and none once a row's names could not be read (the
// window's unread()).
#pragma once

#include <cstdint>
#include <functional>

#include "books/HRB050/day_book.h"
#include "books/HRB050/hrb050a.h"
#include "runtime/platform/clock.h"

namespace hrb::hrb050 {

struct PrintHeading {
  std::int64_t from = 0, to = 0;   // the date fields' last six digits, as typed
  platform::DateTime now;
};

enum class Printed { Pages, NoData, Failed };

// Positions `window`'s reader at the start of `range` and prints its postings through `write`.
Printed print_day_book(Window& window, const Range& range, const DJM::Rec& jm, const PrintHeading& h,
                       const std::function<void(const HRB050A::Rec&)>& write);

}  // namespace hrb::hrb050
