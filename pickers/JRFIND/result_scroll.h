// How the scroll bar of the journal search's result list maps onto the result lines.
//
// Up to 9,999 results one step is one line.  Above that one step moves `rate` lines (the number
// of results divided by 10,000, plus one), so that the bar's range stays near 9,999.  Two things
// keep every result within reach: the rate never exceeds the rows of the list (a larger step
// would pass over lines that no position shows), and the last position is always one whose page
// reaches the last result (dividing the count by the rate alone can stop short of it, by up to
// nine results).
#pragma once

#include <algorithm>
#include <cstdint>

namespace hrb::jrfind {

struct ResultScroll {
  int rate = 1;       // result lines per step
  int max = 1;        // the last position (the first is 1)
  int large = 10;     // the step of a page click
};

inline ResultScroll result_scroll(std::int64_t hits, int rows) {
  ResultScroll s;
  if (hits <= 9999) {
    s.max = static_cast<int>(std::max<std::int64_t>(1, hits));
    return s;
  }
  s.rate = static_cast<int>(std::min<std::int64_t>(hits / 10000 + 1, rows));
  const std::int64_t by_rate = hits / s.rate;
  const std::int64_t reaching_end = (hits - rows + s.rate - 1) / s.rate + 1;   // first shown <= hits - rows + 1
  s.max = static_cast<int>(std::max(by_rate, reaching_end));
  s.large = std::max(1, 10 / s.rate);
  return s;
}

// The first result line shown at scroll position `pos`.
inline std::int64_t first_shown(int pos, const ResultScroll& s) {
  return static_cast<std::int64_t>(pos - 1) * s.rate + 1;
}

}  // namespace hrb::jrfind
