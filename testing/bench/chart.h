// The large chart the books benchmarks share: the company master given nine departments, then
// the model's accounts with sub-accounts under some of its main accounts until there are
// `accounts` records.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/records/dkm.h"

namespace hrb::bench {

// The company master with departments 1-9, and a chart of `accounts` records written: the model's
// accounts, the first hundred of its main accounts without sub-accounts that `may_split` takes
// each given sub-accounts (as evenly as they go; the first nine of each a department's).  `fill`
// is given every record before it is written (a model account as it is, a sub-account once made).
// Returns the leaf accounts (those that take postings).
std::vector<std::int64_t> grow_chart(int accounts, const std::function<bool(const DKM::Rec&)>& may_split,
                                     const std::function<void(DKM::Rec&)>& fill);

}  // namespace hrb::bench
