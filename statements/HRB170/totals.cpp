/*
 * Works out the computed lines of both farm statements in place, top to bottom because later lines
 * read earlier results, then reports the first one too wide for nine digits.
 */
#include "statements/HRB170/totals.h"

#include <numeric>

#include "statements/common/amounts.h"

namespace hrb::hrb170 {
namespace {

template <std::size_t N>
std::int64_t sum(const std::array<std::int64_t, N>& l, int from, int to) {
  // Indexes are line numbers and `to` is included, hence the + 1.
  return std::accumulate(l.begin() + from, l.begin() + to + 1, std::int64_t{0});
}

// The first of `lines` whose amount a 9-digit line cannot hold, in the order given; 0 when none.
template <std::size_t N, std::size_t M>
int first_too_wide(const std::array<std::int64_t, N>& l, const int (&lines)[M]) {
  for (int n : lines)
    if (!statements::fits_field(l[n], 9)) return n;
  return 0;
}

}  // namespace

int farm_blue_pl_totals(FarmBlueLines& l) {
  l[4] = l[1] + l[2] + l[3];
  l[7] = l[4] - l[5] + l[6];
  l[31] = sum(l, 8, 30);
  l[35] = l[31] + l[32] - l[33] - l[34];
  l[36] = l[7] - l[35];
  l[40] = sum(l, 37, 39);
  l[45] = sum(l, 41, 44);
  l[46] = l[36] + l[40] - l[45];
  l[48] = l[46] - l[47];
  // Checked last, so l is already overwritten when a line number comes back.
  return first_too_wide(l, kFarmBlueComputedLines);
}

int farm_ie_pl_totals(FarmIncomeLines& l) {
  l[4] = l[1] + l[2] + l[3];
  l[7] = l[4] - l[5] + l[6];
  l[35] = l[32] + sum(l, 13, 31) - l[33] - l[34];
  l[36] = l[35] + sum(l, 8, 12);
  l[37] = l[7] - l[36];
  l[39] = l[37] - l[38];
  return first_too_wide(l, kFarmIncomeComputedLines);
}

}  // namespace hrb::hrb170
