// General description record: 23 bytes, key the 3-digit description code.  The company's
// descriptions (file id "DTM", D<n>TM.DAT) and the general description model of the
// installation (file id "ST1", S0000T1.DAT), from which company creation copies every record.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DTM : files::Layout<DTM, 23> {
  static constexpr std::string_view kId = "DTM";
  static constexpr std::string_view kFileIds[] = {"DTM", "ST1"};

  // Description code, the key; the screens show and save only 001 to 999.
  static constexpr files::Zoned TM_TKNO{"TM-TKNO", 0, 3};
  // Description text; an empty description is 20 blanks.
  static constexpr files::X TM_TEKI{"TM-TEKI", 3, 20};

  static constexpr files::FieldInfo kFields[] = {TM_TKNO, TM_TEKI};

  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<DTM>());

}  // namespace hrb
