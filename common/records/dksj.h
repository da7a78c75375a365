// Closing-journal marker (file id "DKSJ", D<n>KSJ.DAT): 20 bytes, key KJ-KEY (byte 0, always 1).
// One record naming the slip that the closing depreciation journal (HRB410K1) last posted: its
// slip number and its date (the fiscal year's period-14 date, YYYYMM99).  It lets F2 find this
// year's closing slip for certain, also after a restart, with one keyed read instead of a scan of
// the journal.  The slip counts as this year's closing slip only while a posting of that number
// and date is still in the journal; a marker of another year, or of a slip deleted since, names
// none.  The file is made by the first posting; a company without it has posted none.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKSJ : files::Layout<DKSJ, 20> {
  static constexpr std::string_view kId = "DKSJ";

  static constexpr files::Zoned KJ_KEY{"KJ-KEY", 0, 1};      // always 1, the key
  static constexpr files::Zoned KJ_SWNO{"KJ-SWNO", 1, 5};    // the closing slip's number
  static constexpr files::Zoned KJ_SWDT{"KJ-SWDT", 6, 8};    // its date (MT-SWDT)

  static constexpr files::FieldInfo kFields[] = {KJ_KEY, KJ_SWNO, KJ_SWDT};
  static constexpr files::FieldInfo kFiller[] = {records::filler(14, 6)};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKSJ>());

}  // namespace hrb
