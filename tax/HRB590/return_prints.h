// The standard-taxation return printed from its work area: the first and second sheets of the
// current edition, or the older one-sheet form, each one record built by a pure function of the
// work area as the return form's computation left it, and the print of the return by its edition.
//
//   const HRB590S1::Rec s1 = hrb590::sheet1(w);
//   if (!hrb590::print_return(w)) ...   // a destination failed: the print layer told the user
#pragma once

#include "common/records/hrb590_work_common_area.h"
#include "tax/HRB590/return_records.h"

namespace hrb::hrb590 {

HRB590S1::Rec sheet1(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB590S2::Rec sheet2(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB590FF::Rec older_form(const HRB590_WORK_COMMON_AREA::Rec& w);

// The return printed by its edition (RSTX-FORM-KB: 1 the two sheets, else the older form) to
// "PRTFILE", the sheets as one document.  False when a destination failed; nothing is printed
// after the failure.
bool print_return(const HRB590_WORK_COMMON_AREA::Rec& w);

}  // namespace hrb::hrb590
