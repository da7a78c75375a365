#include "tax/common/return_lines.h"

#include "tax/common/tax_amounts.h"

namespace hrb::tax {

namespace {
// What is due beyond the interim payment goes on the payable line, what was paid beyond the
// due amount on the refund line; equal amounts leave both zero.
void split(ReturnLines& l, int due, int paid, int payable, int refund) {
  if (l[due] > l[paid]) {
    l[payable] = l[due] - l[paid];
    l[refund] = 0;
  } else {
    l[refund] = l[paid] - l[due];
    l[payable] = 0;
  }
}
}  // namespace

bool amended(const ReturnLines& l) {
  for (int n : kAmendedLines)
    if (l[n] != 0) return true;
  return false;
}

void settle_return_lines(ReturnLines& l, bool amended) {
  split(l, 9, 10, 11, 12);
  split(l, 20, 21, 22, 23);
  if (amended) {
    l[26] = l[25] + l[14];
    return;
  }
  for (int n : kAmendedLines) l[n] = 0;
  l[26] = (l[22] + l[11]) - (l[12] + l[8] + l[19] + l[23]);
}

void net_tax_lines(ReturnLines& l, std::int64_t net_tax, std::int64_t local_tax, bool amended) {
  l[8] = l[9] = l[17] = l[18] = l[19] = l[20] = 0;
  if (net_tax < 0) {
    l[8] = l[17] = -net_tax;
  } else {
    l[9] = cut_to(net_tax, 100);
    l[18] = cut_to(net_tax, 100);
  }
  if (local_tax < 0)
    l[19] = -local_tax;
  else
    l[20] = cut_to(local_tax, 100);
  settle_return_lines(l, amended);
}

}  // namespace hrb::tax
