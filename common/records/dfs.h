// Sticky-note record (file id "DFS", D<n>FS.DAT): 50 bytes, key the slip number (bytes 0-4).
// The note text of one journal slip; whether the note is on is told by MT-FSFLG of the slip's
// postings, not by this record, which stays in the file when the note is turned off.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DFS : files::Layout<DFS, 50> {
  static constexpr std::string_view kId = "DFS";

  static constexpr files::Zoned FS_SLIP_NO{"FS-SLIP-NO", 0, 5};   // slip number, the key
  static constexpr files::X FS_MEMO{"FS-MEMO", 5, 40};            // note text

  static constexpr files::FieldInfo kFields[] = {FS_SLIP_NO, FS_MEMO};
  // Reserved: no screen reads them; a screen that clears its record area sets them to blanks.
  static constexpr files::FieldInfo kFiller[] = {records::filler(45, 5)};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DFS>());

}  // namespace hrb
