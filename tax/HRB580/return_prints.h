// The simplified-taxation return printed from its work area: page 1 and page 2 of the current
// edition, or the older one-page form, each one record built by a pure function of the work
// area, and the print of the return by its edition.
//
//   const HRB580S1::Rec p1 = hrb580::page1(w);
//   if (!hrb580::print_return(w)) ...   // a destination failed: the print layer told the user
#pragma once

#include <cstdint>

#include "tax/HRB580/return_records.h"
#include "tax/simplified/blocks.h"

namespace hrb::hrb580 {

using tax::simplified::WorkArea;

// A business class's share of the taxable sales as the forms print it: truncated to tenths of a
// per cent, the whole percent and the tenths digit of its absolute value; blank when it is zero
// (or the total is zero); `overflow` when the whole percent needs more than three digits.
struct ClassShare {
  bool blank = true;
  bool overflow = false;
  std::int64_t whole = 0;
  std::int64_t tenths = 0;
};
ClassShare class_share(std::int64_t sales, std::int64_t total);

// Sales in thousands of yen, half a thousand and more rounded away from zero's lower side
// ((sales + 500) / 1000, truncated).
std::int64_t thousands(std::int64_t sales);

HRB580S1::Rec page1(const WorkArea::Rec& w);
HRB580S2::Rec page2(const WorkArea::Rec& w);
HRB580FF::Rec older_form(const WorkArea::Rec& w);

// The base of the local tax on page 2: the net tax less the refund of the rates, each part, and
// the 6.24 % and 7.8 % part.
struct LocalBase {
  std::int64_t total = 0, rate4 = 0, rate63 = 0, newer = 0;
};
LocalBase local_base(const WorkArea::Rec& w);

// The return printed by its edition (the byte at 3856: 1 pages 1 and 2, else the older form) to
// "PRTFILE", the pages as one document.  False when a destination failed; nothing is printed
// after the failure.
bool print_return(const WorkArea::Rec& w);

}  // namespace hrb::hrb580
