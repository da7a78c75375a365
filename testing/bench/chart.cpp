#include "testing/bench/chart.h"

#include <algorithm>
#include <string>

#include "common/records/djm.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace hrb::bench {

std::vector<std::int64_t> grow_chart(int accounts, const std::function<bool(const DKM::Rec&)>& may_split,
                                     const std::function<void(DKM::Rec&)>& fill) {
  DJM::Rec jm = fixture::company_master();
  for (int d = 1; d <= 9; ++d) {
    jm.set(DJM::JM_BUMONCD.at(d), d);
    jm.set(DJM::JM_BUMONNM.at(d), sj("部門" + std::to_string(d)));
  }
  fixture::write_file(DJM::decl(), "DJM ", std::vector<DJM::Rec>{jm});
  std::vector<DKM::Rec> model = fixture::accounts(), chart;
  std::vector<const DKM::Rec*> split;
  for (const DKM::Rec& a : model)
    if (split.size() < 100 && a.get_int(DKM::KM_HJKB) == 0 && may_split(a)) split.push_back(&a);
  const int subs = accounts - static_cast<int>(model.size());
  const int each = subs / static_cast<int>(split.size()), extra = subs % static_cast<int>(split.size());
  std::vector<std::int64_t> leaves;
  for (const DKM::Rec& a : model) {
    DKM::Rec m = a;
    fill(m);
    const auto at = std::find(split.begin(), split.end(), &a);
    if (at == split.end()) {
      if (a.get_int(DKM::KM_HJKB) == 0) leaves.push_back(a.get_int(DKM::KM_KMCD));
      chart.push_back(m);
      continue;
    }
    m.set(DKM::KM_HJKB, 1);
    chart.push_back(m);
    const int n = each + (at - split.begin() < extra ? 1 : 0);
    for (int s = 1; s <= n; ++s) {
      DKM::Rec sub = a;
      sub.set(DKM::KM_KMCD, a.get_int(DKM::KM_KMCD) + s);
      sub.set(DKM::KM_HJKB, 2);
      sub.set(DKM::KM_BUSW, s <= 9 ? 1 : 0);
      sub.set(DKM::KM_RNAM, sj("補助" + std::to_string(s)));
      sub.set(DKM::KM_NAM, sj("補助科目" + std::to_string(s)));
      fill(sub);
      chart.push_back(sub);
      leaves.push_back(sub.get_int(DKM::KM_KMCD));
    }
  }
  need(static_cast<int>(chart.size()) == accounts, "the chart has " + std::to_string(chart.size()) + " accounts");
  fixture::write_accounts(chart);
  return leaves;
}

}  // namespace hrb::bench
