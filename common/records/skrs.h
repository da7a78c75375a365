// New-rate depreciation record (file id "SKRS", S0000KRS.DAT, shared by every company): 33 bytes,
// key the application year-month followed by the useful life (bytes 0-8).  One set of records per
// application year-month, each holding per useful life the straight-line, declining-balance,
// revised and guarantee rates.  The three ordinary rates are whole thousandths (readers divide
// by 1000), the guarantee rate whole hundred-thousandths (6249 = 0.06249, readers divide by
// 100000); the sign is kept.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SKRS : files::Layout<SKRS, 33> {
  static constexpr std::string_view kId = "SKRS";

  // Application year-month YYYYMM: the first month from which the set applies.  Key part 1.
  static constexpr files::Zoned KRS_TEKIYOUYM{"KRS-TEKIYOUYM", 0, 6};
  static constexpr files::Zoned KRS_TAIYONEN{"KRS-TAIYONEN", 6, 3};        // useful life; key part 2
  static constexpr files::Packed KRS_TEIGAKU{"KRS-TEIGAKU", 9, 5};         // straight-line rate
  static constexpr files::Packed KRS_TEIRITU{"KRS-TEIRITU", 12, 5};        // declining-balance rate
  static constexpr files::Packed KRS_KAITEIRITU{"KRS-KAITEIRITU", 15, 5};  // revised rate (改定償却率)
  static constexpr files::Packed KRS_HOSYORITU{"KRS-HOSYORITU", 18, 5};    // guarantee rate (保証率)

  static constexpr files::FieldInfo kFields[] = {KRS_TEKIYOUYM, KRS_TAIYONEN,   KRS_TEIGAKU,
                                                 KRS_TEIRITU,   KRS_KAITEIRITU, KRS_HOSYORITU};
  // Reserved: read by no part of the system.
  static constexpr files::FieldInfo kFiller[] = {records::filler(21, 12)};

  static const files::FileDecl& decl();
};
static_assert(records::fits<SKRS>());

}  // namespace hrb
