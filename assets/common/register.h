// The fixed-asset register (DKS) read in key order, once, for every screen that lists or sums
// it: the closing journal's sums by account, the schedules.  No filter: every record is given,
// disposed or not, as stored.
//
//   files::KeyedFile ks(DKS::decl());            // open for input
//   const files::FileStatus st = read_register(ks, [&](const DKS::Rec& r) { ... });
//   if (!st.ok()) ...                             // a read failed before the end of the file
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "common/records/dks.h"
#include "runtime/files/keyed_file.h"

namespace hrb::assets {

// Gives each record in key order.  "00" at the end of the file (an empty or unopened register
// gives nothing and "00" or the open's status); another status when a read failed.
files::FileStatus read_register(files::KeyedFile& ks, const std::function<void(const DKS::Rec&)>& each);
// From the first record of asset code `from_code` on, for as long as `each` returns true.
// "23" when no record lies at or after that code.
files::FileStatus read_register_from(files::KeyedFile& ks, int from_code,
                                     const std::function<bool(const DKS::Rec&)>& each);

// The year's depreciation of the register as the closing journal proposes it: the part charged
// to expenses (KS-TKEIHIGK summed), the part not charged (KS-TOUKIGK - KS-TKEIHIGK, signed),
// and the year's depreciation of each asset code (KS-CODE, the external code of the account
// the asset is booked on), codes with no depreciation left out.
struct ClosingSums {
  std::int64_t expense = 0;
  std::int64_t not_expensed = 0;
  std::map<int, std::int64_t> by_code;
  std::int64_t total() const { return expense + not_expensed; }
};
void add_to_sums(ClosingSums& s, const DKS::Rec& r);

}  // namespace hrb::assets
