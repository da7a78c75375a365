// Work areas of a return ready for the return form, one a method, for the tests of the form and
// of each method's return: the final or interim return (period class 1-6), ordinary (kind 1) or
// amended (kind 2), at the newer rates.
//
//   tax::testing::prepare_simplified(1, 1);   // HRB580M2 then opens on line 9 157,300
#pragma once

#include <array>
#include <cstddef>

#include "common/records/hrb580_work_common_area.h"
#include "common/records/hrb590_work_common_area.h"
#include "runtime/shared/shared.h"

namespace hrb::tax::testing {

inline constexpr std::array<int, 4> kNationalRates{400, 630, 624, 780};

// Class 2 at 10 %, 10,000,000 without tax, a recovery at 8 %: line 9 157,300, line 20 44,300.
inline void prepare_simplified(int kind, int period_class = 1) {
  using W = HRB580_WORK_COMMON_AREA;
  W::Rec& w = shared::record<W>();
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    w.set(W::RSTX_KOKUZEIRITU.at(g), Decimal::from_scaled(kNationalRates[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::RSTX_KANSANRITU.at(g), Decimal::from_scaled(10000, 2));
  }
  w.set(W::RSTX_KEIRIHOUSIKI, std::int64_t{1});
  w.set(W::RSTX_URIKZ6P.at(2), std::int64_t{10'000'000});
  w.set(W::RSTX_KAISYU4P, std::int64_t{108'000});
  w.set(W::RSTX_SNK_KB, std::int64_t{kind});
  w.set(W::RSTX_KIKAN_KB, std::int64_t{period_class});
  w.set(W::RSTX_SINZEIRITU_SW, std::int64_t{1});
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
}

// 10 % sales of 10,000,000 without tax, purchases of 4,000,000: line 9 468,000, line 20 132,000.
inline void prepare_standard(int kind, int period_class = 1) {
  using W = HRB590_WORK_COMMON_AREA;
  W::Rec& w = shared::record<W>();
  w.initialize();
  for (int g = 1; g <= 4; ++g) {
    w.set(W::CTL_RITU.at(g), Decimal::from_scaled(kNationalRates[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::CTL_KAKE.at(g), Decimal(100));
  }
  w.set(W::CTL_KEIRI_KB, 1);
  w.set(W::CTL_DATE_MODE, 2);
  w.set(W::CTL_KIKAN_KB, period_class);
  w.set(W::CTL_SNK_KB, kind);
  w.set(W::CTL_KIKAN_FROM, 20240101);
  w.set(W::CTL_KIKAN_TO, 20241231);
  w.set(W::CTL_NEWRATE_SW, 1);
  w.set(W::CTL_NEWFORM_SW, 1);
  w.set(W::RSTX_URIKZ6P.at(1), 10'000'000);
  w.set(W::RSTX_SHIKZ.at(4), 4'000'000);
}

}  // namespace hrb::tax::testing
