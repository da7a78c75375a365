// The account-range list of a print selection (HRB070K1, HRB070K2, HRB560K1 ...): 15 ranges of
// account codes, two fields a range (main accounts) or four (main and sub-account codes), shown
// from the caller's shared record when the screen opens and stored into it whenever it closes.
// Enter in a range's first field goes to its last; in its last field back to its first when the
// range's start lies above its end, else on to the next range.  Nothing is checked against the
// account master and nothing is said.
//
//   r.add("HRB560K1", [](form::Runtime& rt) {
//     return std::make_unique<books::RangeList>(rt, books::RangeListSettings{
//         .name = "HRB560K1", .caption = "消費税元帳", .fields = 2,
//         .load = [](int k) { ... return books::RangeCodes{from, 0, to, 0}; },
//         .store = [](int k, const books::RangeCodes& c) { ... }});
//   });
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/form/program.h"

namespace hrb::books {

inline constexpr int kRanges = 15;

// A range's codes: the first main account, its sub-account, the last main account, its
// sub-account (the sub-accounts 0 in a list of two fields a range).
struct RangeCodes {
  std::int64_t low_main = 0, low_sub = 0, high_main = 0, high_sub = 0;
};

struct RangeListSettings {
  const char* name = "";      // the screen's name, its events' prefix
  const char* caption = "";   // UTF-8
  int fields = 2;             // 2 or 4 a range
  std::function<RangeCodes(int)> load;                   // range k (1-15) as the record holds it
  std::function<void(int, const RangeCodes&)> store;     // range k as the screen shows it
};

class RangeList : public form::Program {
 public:
  RangeList(form::Runtime& rt, RangeListSettings s);

 private:
  void opened();
  void closed();
  void code_return(int i);
  std::int64_t code(int i) const;

  RangeListSettings s_;
};

}  // namespace hrb::books
