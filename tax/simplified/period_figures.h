// A period's figures in the work area from the journal (the simplified return's MT-SYUKEI): the
// master part of the work area cleared, the key and dates set, the journal of the period counted
// (aggregate.h) and the sums put into the sales tables, the exempt and non-taxable sales and the
// purchase table.  Bad debts, notes and return lines start at zero: the user types them.
//
//   tax::simplified::Aggregated a = tax::simplified::aggregate_period(w, mt, jm, cls, shown_start, shown_end);
//   if (a.unclassed) show(sj("業種区分のない売上があります"));
#pragma once

#include <optional>
#include <string>

#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "tax/common/aggregate.h"
#include "tax/simplified/blocks.h"

namespace hrb::tax::simplified {

// Clears the work area's copy of the records (amounts zero, class digits, flags and codes "0",
// the purchase entries' unused bytes kept) and the return lines being prepared.
void clear_master_part(WorkArea::Rec& w);

// Puts the sums into the work area; false, with nothing put, when a sum does not fit 11 digits.
bool put_figures(WorkArea::Rec& w, const Figures& f);

struct Aggregated {
  files::FileStatus status;             // of the journal's reading
  bool unclassed = false;               // sales without a usable business class were counted
  Unplaced unplaced;                    // sales stored without a class, counted nowhere
  std::optional<std::string> too_large; // a sum that does not fit: no figure was put
};

// The whole step for period class `cls` shown from `shown_start` to `shown_end`: the pass runs
// over the work area's period in the company's form (RSTX-KIKAN-STYMD to -ENYMD), with the
// closing adjustments of the year end (JM-SYMD entry 14) for the final return and the fourth
// quarter, on the accounting method and default classes the work area holds; with `sales` the
// sales stored without a class are told.
Aggregated aggregate_period(WorkArea::Rec& w, files::KeyedFile& mt, const DJM::Rec& jm, int cls,
                            std::int64_t shown_start, std::int64_t shown_end, const SaleSides* sales = nullptr);

}  // namespace hrb::tax::simplified
