// The work file of the sale statement HRB452 (201 bytes, private to one opening of the list):
// one line per animal sold in or after the fiscal year and the grand total.  It is paged in two
// orders: by the prime key, the line's kind (0 an animal, 1 the total) and the birth number,
// and by alternate key 1, the kind again, the adult number and the birth number, unique, so the
// total never shares a key with an animal and comes last in both orders.  Amounts are signed
// packed decimals of 11 digits.  The era letters of the dates follow (the transfer's for the
// year and month of acquisition or maturity), so that the list shows each with its calendar.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB452_WORK : files::Layout<HRB452_WORK, 201> {
  static constexpr std::string_view kId = "HRB452-WORK";

  static constexpr files::Zoned WKS_KIND{"WKS-KIND", 0, 1};
  static constexpr files::Zoned WKS_BCD{"WKS-BCD", 1, 4};
  static constexpr files::Zoned WKS_BCDH{"WKS-BCDH", 5, 2};
  static constexpr files::Zoned WKS_KIND2{"WKS-KIND2", 7, 1};
  static constexpr files::Zoned WKS_ACD{"WKS-ACD", 8, 4};
  static constexpr files::Zoned WKS_BCD2{"WKS-BCD2", 12, 4};
  static constexpr files::Zoned WKS_BCDH2{"WKS-BCDH2", 16, 2};
  static constexpr files::X WKS_NAME{"WKS-NAME", 18, 30};
  static constexpr files::Zoned WKS_BIRDATE{"WKS-BIRDATE", 48, 8};
  static constexpr files::Packed WKS_SKKZAN{"WKS-SKKZAN", 56, 11};
  static constexpr files::Packed WKS_SKKGAK{"WKS-SKKGAK", 62, 11};
  static constexpr files::Zoned WKS_SALEDATE{"WKS-SALEDATE", 68, 8};
  static constexpr files::X WKS_SALENAME{"WKS-SALENAME", 76, 12};
  static constexpr files::Packed WKS_KYOSAIGAK{"WKS-KYOSAIGAK", 88, 11};
  static constexpr files::Packed WKS_SALEGAK{"WKS-SALEGAK", 94, 11};
  static constexpr files::Packed WKS_ATHGAK{"WKS-ATHGAK", 100, 11};
  static constexpr files::Packed WKS_BSONEKI{"WKS-BSONEKI", 106, 11};
  static constexpr files::Zoned WKS_SKKDATE2{"WKS-SKKDATE2", 112, 6};
  static constexpr files::X WKS_BIKO1{"WKS-BIKO1", 118, 40};
  static constexpr files::X WKS_BIKO2{"WKS-BIKO2", 158, 40};
  static constexpr files::X WKS_BIRNENGOU{"WKS-BIRNENGOU", 198, 1};
  static constexpr files::X WKS_SKKNENGOU{"WKS-SKKNENGOU", 199, 1};
  static constexpr files::X WKS_SALNENGOU{"WKS-SALNENGOU", 200, 1};

  static constexpr files::FieldInfo kFields[] = {
      WKS_KIND,     WKS_BCD,       WKS_BCDH,    WKS_KIND2,  WKS_ACD,     WKS_BCD2,     WKS_BCDH2,
      WKS_NAME,     WKS_BIRDATE,   WKS_SKKZAN,  WKS_SKKGAK, WKS_SALEDATE, WKS_SALENAME, WKS_KYOSAIGAK,
      WKS_SALEGAK,  WKS_ATHGAK,    WKS_BSONEKI, WKS_SKKDATE2, WKS_BIKO1, WKS_BIKO2, WKS_BIRNENGOU,
      WKS_SKKNENGOU, WKS_SALNENGOU};
  static constexpr files::X WKS_KEY{"WKS-KEY", 0, 7};
  static constexpr files::X WKS_ACD_KEY{"WKS-ACD-KEY", 7, 11};
  static constexpr files::FieldInfo kGroups[] = {WKS_KEY, WKS_ACD_KEY};

  static const files::FileDecl& decl();
};
static_assert(records::fits<HRB452_WORK>());

}  // namespace hrb
