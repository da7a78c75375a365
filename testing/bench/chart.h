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

// Journal lines `from` to `to` - 1 of a journal of `total` lines, dated in every period but the
// closing period 14 (line n on day n * days / total of the fiscal year's first 18 months), each
// between two leaf accounts of `leaves` (the same account twice becomes 現金 on the credit side):
// slip n % 99999 spread over the year, line n / 99999.  Two postings a line; their amounts are
// added to the accounts' period totals (a sub-account's to its main account's too), so the totals
// agree with the postings when the chart started without any.  A journal written in parts gives
// other amounts than one written at once, the same dates and keys.
void write_journal(const std::vector<std::int64_t>& leaves, int from, int to, int total);

}  // namespace hrb::bench
