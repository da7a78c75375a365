/*
 * Runs two fixed chains of sums and differences in place, where later formulas read lines that
 * earlier ones have just stored, then searches the results for one that is too wide.
 */
#include "statements/HRB160/totals.h"

#include <numeric>

#include "statements/common/amounts.h"

namespace hrb::hrb160 {
namespace {

constexpr std::int64_t kMax9 = statements::field_limit(9);

std::int64_t sum(const Lines& l, int from, int to) {
  // The end iterator is exclusive, so + 1 takes in line `to`.
  return std::accumulate(l.begin() + from, l.begin() + to + 1, std::int64_t{0});
}

template <std::size_t N>
int first_too_wide(const Lines& l, const int (&lines)[N]) {
  // The check follows the whole chain, so l is already overwritten when a line is refused.
  for (int n : lines)
    if (l[n] < -kMax9 || l[n] > kMax9) return n;
  return 0;
}

}  // namespace

int blue_pl_totals(Lines& l) {
  l[4] = sum(l, 1, 3);
  l[18] = sum(l, 5, 17);
  l[19] = l[4] - l[18];
  l[21] = l[19] - l[20];
  l[23] = l[21] - l[22];
  return first_too_wide(l, kBlueComputedLines);
}

int ie_pl_totals(Lines& l) {
  l[5] = sum(l, 2, 4);
  l[6] = l[1] + l[5];
  l[18] = sum(l, 12, 17);
  l[19] = sum(l, 7, 11) + l[18];
  l[20] = l[6] - l[19];
  l[23] = l[20] - l[21];
  return first_too_wide(l, kIncomeComputedLines);
}

}  // namespace hrb::hrb160
