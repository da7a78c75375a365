// The account ranges of the ledger print: HRB070K1 (総勘定元帳: the main accounts' external codes,
// two fields a range) and HRB070K2 (補助元帳: external and sub-account codes, four fields a
// range), the books' range list over the 15 ranges of HRB070-WORK-COMMON-AREA.
#include <memory>

#include "books/HRB070/print_screens.h"
#include "books/common/range_list.h"
#include "common/records/hrb070_work_common_area.h"
#include "runtime/shared/shared.h"

namespace hrb::hrb070 {

namespace {

using A = HRB070_WORK_COMMON_AREA;

books::RangeListSettings settings(const char* name, int fields) {
  return {.name = name,
          .caption = "元帳",
          .fields = fields,
          .load =
              [](int k) {
                const A::Rec& a = shared::record<A>();
                return books::RangeCodes{a.get_int(A::RS_GBCD_L.at(k)), a.get_int(A::RS_HJCD_L.at(k)),
                                         a.get_int(A::RS_GBCD_H.at(k)), a.get_int(A::RS_HJCD_H.at(k))};
              },
          .store =
              [](int k, const books::RangeCodes& c) {
                A::Rec& a = shared::record<A>();
                a.set(A::RS_GBCD_L.at(k), c.low_main);
                a.set(A::RS_HJCD_L.at(k), c.low_sub);
                a.set(A::RS_GBCD_H.at(k), c.high_main);
                a.set(A::RS_HJCD_H.at(k), c.high_sub);
              }};
}

}  // namespace

void register_range_screens(form::ModuleRegistrar& r) {
  r.add("HRB070K1", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<books::RangeList>(rt, settings("HRB070K1", 2));
  });
  r.add("HRB070K2", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<books::RangeList>(rt, settings("HRB070K2", 4));
  });
}

}  // namespace hrb::hrb070
