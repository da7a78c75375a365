// The work file of the raising-cost list HRB450 (139 bytes, private to one opening of the list):
// one line per listed animal and the grand total, keyed by the line's kind (0 an animal, 1 the
// total) and the birth number, so that the total never shares a key with an animal (9999-99 is
// an animal like any other).  Amounts are signed packed decimals of 11 digits; the total line
// holds in WKS-FDMGAK the total of the year's feed estimates (months x monthly cost).  The era
// letters of the three dates follow, so that the list shows each date with its calendar.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB450_WORK : files::Layout<HRB450_WORK, 139> {
  static constexpr std::string_view kId = "HRB450-WORK";

  static constexpr files::Zoned WKS_KIND{"WKS-KIND", 0, 1};
  static constexpr files::Zoned WKS_BCD{"WKS-BCD", 1, 4};
  static constexpr files::Zoned WKS_BCDH{"WKS-BCDH", 5, 2};
  static constexpr files::X WKS_NAME{"WKS-NAME", 7, 30};
  static constexpr files::Zoned WKS_ACD{"WKS-ACD", 37, 4};
  static constexpr files::X WKS_MTNAME{"WKS-MTNAME", 41, 12};
  static constexpr files::Zoned WKS_BIRDATE{"WKS-BIRDATE", 53, 8};
  static constexpr files::Packed WKS_BIRGAK{"WKS-BIRGAK", 61, 11};
  static constexpr files::Packed WKS_ZZANGAK{"WKS-ZZANGAK", 67, 11};
  static constexpr files::Packed WKS_FDMGAK{"WKS-FDMGAK", 73, 11};
  static constexpr files::Zoned WKS_FDTUKI{"WKS-FDTUKI", 79, 11};
  static constexpr files::Zoned WKS_SKKDATE{"WKS-SKKDATE", 90, 8};
  static constexpr files::Packed WKS_SKKGAK{"WKS-SKKGAK", 98, 11};
  static constexpr files::Packed WKS_KZANGAK{"WKS-KZANGAK", 104, 11};
  static constexpr files::Zoned WKS_SALEDATE{"WKS-SALEDATE", 110, 8};
  static constexpr files::X WKS_SALENAME{"WKS-SALENAME", 118, 12};
  static constexpr files::Packed WKS_SALEGAK{"WKS-SALEGAK", 130, 11};
  static constexpr files::X WKS_BIRNENGOU{"WKS-BIRNENGOU", 136, 1};
  static constexpr files::X WKS_SKKNENGOU{"WKS-SKKNENGOU", 137, 1};
  static constexpr files::X WKS_SALNENGOU{"WKS-SALNENGOU", 138, 1};

  static constexpr files::FieldInfo kFields[] = {WKS_KIND,    WKS_BCD,     WKS_BCDH,    WKS_NAME,     WKS_ACD,
                                                 WKS_MTNAME,  WKS_BIRDATE, WKS_BIRGAK,  WKS_ZZANGAK,  WKS_FDMGAK,
                                                 WKS_FDTUKI,  WKS_SKKDATE, WKS_SKKGAK,  WKS_KZANGAK,  WKS_SALEDATE,
                                                 WKS_SALENAME, WKS_SALEGAK, WKS_BIRNENGOU, WKS_SKKNENGOU,
                                                 WKS_SALNENGOU};
  static constexpr files::X WKS_KEY{"WKS-KEY", 0, 7};
  static constexpr files::FieldInfo kGroups[] = {WKS_KEY};

  static const files::FileDecl& decl();
};
static_assert(records::fits<HRB450_WORK>());

}  // namespace hrb
