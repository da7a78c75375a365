#include "statements/HRB150/totals.h"

#include <initializer_list>
#include <numeric>

namespace hrb::hrb150 {
namespace {

template <std::size_t N>
std::int64_t sum(const std::array<std::int64_t, N>& l, int from, int to) {
  return std::accumulate(l.begin() + from, l.begin() + to + 1, std::int64_t{0});
}

bool fits(std::int64_t v, std::int64_t max) { return v >= -max && v <= max; }   // max: a field_limit

// The first of `lines` whose amount lies beyond `max`, in the order given; 0 when none.
template <std::size_t N, class Lines = std::initializer_list<int>>
int first_too_wide(const std::array<std::int64_t, N>& l, const Lines& lines, std::int64_t max) {
  for (int n : lines)
    if (!fits(l[n], max)) return n;
  return 0;
}

}  // namespace

int blue_pl_totals(BlueLines& l, std::int64_t manufacturing_cost) {
  l[4] = l[2] + l[3] + manufacturing_cost;
  l[6] = l[4] - l[5];
  l[7] = l[1] - l[6];
  l[33] = sum(l, 8, 32);
  l[34] = l[7] - l[33];
  l[39] = sum(l, 35, 38);
  l[45] = sum(l, 40, 44);
  l[46] = l[34] + l[39] - l[45];
  l[48] = l[46] - l[47];
  return first_too_wide(l, kBlueComputedLines, kMax9);
}

int ie_pl_totals(IncomeLines& l, std::int64_t manufacturing_cost) {
  l[4] = l[1] + l[2] + l[3];
  l[7] = l[5] + l[6] + manufacturing_cost;
  l[9] = l[7] - l[8];
  l[10] = l[4] - l[9];
  l[35] = sum(l, 17, 34);
  l[36] = l[35] + sum(l, 11, 16);
  l[37] = l[10] - l[36];
  l[39] = l[37] - l[38];
  return first_too_wide(l, kIncomeComputedLines, kMax9);
}

int mfg_totals(CostLines& l) {
  l[3] = l[1] + l[2];
  l[5] = l[3] - l[4];
  l[19] = sum(l, 7, 18);
  l[20] = l[5] + l[6] + l[19];
  l[22] = l[20] + l[21];
  l[24] = l[22] - l[23];
  if (int n = first_too_wide(l, {3, 5, 19, 20, 22, 24}, kMax11)) return n;
  return fits(l[24], kMax9) ? 0 : 24;
}

}  // namespace hrb::hrb150
