// Fixed-asset table record (file id "DKT", D<n>KT.DAT): 27 bytes, key the 3-digit asset account
// code.  One record per kind of depreciable asset: its name and the values that bound the
// depreciation of an asset of that kind.  The model table of the installation (SKTM) has the
// same layout under the prefix KTM-.
//
// The three-digit fields are written without a sign; readers take them, like every zoned number,
// as signed (zone 5 in the last byte negative).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKT : files::Layout<DKT, 27> {
  static constexpr std::string_view kId = "DKT";

  // Account code of the asset kind, the key; "000" is a valid code.
  static constexpr files::Zoned KT_KMCD{"KT-KMCD", 0, 3};
  // Name of the asset kind, at most 12 bytes, never ending in half a double-byte character.
  static constexpr files::X KT_SYURUI{"KT-SYURUI", 3, 12};
  // Depreciation limit rate: whole per cent of the acquisition cost.
  static constexpr files::Zoned KT_SYOGEN{"KT-SYOGEN", 15, 3};
  // Residual ratio: whole per cent of the acquisition cost kept as residual value.
  static constexpr files::Zoned KT_ZANWARI{"KT-ZANWARI", 18, 3};
  // Maximum residual value in yen; 0 means no maximum applies.
  static constexpr files::Packed KT_SZANGAK{"KT-SZANGAK", 21, 11};

  static constexpr files::FieldInfo kFields[] = {KT_KMCD, KT_SYURUI, KT_SYOGEN, KT_ZANWARI, KT_SZANGAK};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKT>());

}  // namespace hrb
