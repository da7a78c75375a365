#include "tax/HRB530/print_record.h"

#include <cstdlib>

#include "runtime/print/overflow_mark.h"

namespace hrb::hrb530 {

HRB530P::Rec print_record(const PageHead& head, const Comparison& c) {
  using P = HRB530P;
  P::Rec r;
  r.set(P::JMCD, std::abs(head.company) % 1'000'000);
  r.set(P::JMNAM, std::string_view(head.name).substr(0, 40));
  r.set(P::ST_NENGO, head.start_era);
  r.set(P::EN_NENGO, head.end_era);
  const auto put_day = [&r](const files::Zoned& yy, const files::Zoned& mm, const files::Zoned& dd, std::int64_t d) {
    d = std::abs(d) % 1'000'000;
    r.set(yy, d / 10000);
    r.set(mm, d / 100 % 100);
    r.set(dd, d % 100);
  };
  put_day(P::ST_YY, P::ST_MM, P::ST_DD, head.start);
  put_day(P::EN_YY, P::EN_MM, P::EN_DD, head.end);
  for (int n = 1; n <= 9; ++n) {
    print::put_whole(r, P::simplified(n), c.simplified[static_cast<std::size_t>(n - 1)]);
    print::put_whole(r, P::standard(n), c.standard[static_cast<std::size_t>(n - 1)]);
  }
  for (int g = 0; g < 4; ++g) {
    print::put_whole(r, P::sales(g), c.base[static_cast<std::size_t>(g)]);
    print::put_whole(r, P::tax(g), c.tax[static_cast<std::size_t>(g)]);
  }
  return r;
}

}  // namespace hrb::hrb530
