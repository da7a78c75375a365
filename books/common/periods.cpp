#include "books/common/periods.h"

namespace hrb::books {

std::int64_t day_after(std::int64_t date) {
  const std::int64_t y = date / 10000, m = date / 100 % 100, d = date % 100;
  if (m < 1 || m > 12) return date;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10;
  const bool short_month = m == 4 || m == 6 || m == 9 || m == 11;
  if ((long_month && d == 31) || (m == 2 && (d == 28 || d == 29)) || (short_month && d == 30))
    return y * 10000 + (m + 1) * 100 + 1;
  if (m == 12 && d == 31) return (y + 1) * 10000 + 101;
  return y * 10000 + m * 100 + (d + 1) % 100;
}

std::array<PeriodSpan, 20> period_spans(const DJM::Rec& jm) {
  auto close = [&](int n) { return jm.get_int(DJM::JM_SYMD.at(n)); };
  std::array<PeriodSpan, 20> t{};
  for (int n = 1; n <= 20; ++n) {
    PeriodSpan& p = t[static_cast<std::size_t>(n - 1)];
    p.n = n;
    p.last = close(n);
    p.first = n == 1 ? jm.get_int(DJM::JM_KYMD) : day_after(close(n == 15 ? 13 : n - 1));
    if (n == 13 && close(13) == close(12)) p.kind = PeriodKind::Unused;
    else if (n == 14) p.kind = PeriodKind::Closing;
    else if (n >= 15) p.kind = PeriodKind::Further;
  }
  return t;
}

}  // namespace hrb::books
