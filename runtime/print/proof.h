// Proof jobs: every field of a layout filled so that a person sees where each slot lands.  Text
// fields carry their own name (with the element's index), numeric fields their largest value
// (negative where signed, to show the room the sign takes).  A line-mode form gets one page: its
// head groups, its detail groups one after another until the band is full, then its fixed and
// footing groups; a page form gets one page per page group.
#pragma once

#include "runtime/decimal/decimal.h"
#include "runtime/print/job.h"
#include "runtime/print/layout.h"

namespace hrb::print {

struct ProofOptions {
  bool fill_text = false;   // fill text fields to their full width with wide characters instead of names
};

Job proof_job(const FormLayout& layout, const ProofOptions& options = {});

// The largest value a numeric field holds: all nines, negative when signed.
Decimal largest_value(const Field& f);

}  // namespace hrb::print
