// Control file record (file id "SCMK", the relative file DATA\S0000CMK.DAT beside the program):
// 256 bytes, only record 1 is used.  It holds the current company and the running mark.
//
// A writer reads record 1, changes only its own field and rewrites the whole record, so the
// fields of other writers and the unused bytes survive: the read and the rewrite in the control
// file's turn (common/control_record.h; the start's and the end's in the mark's turn), so that no
// other program's rewrite comes between them and is written over.  A control file that is not there or whose
// record 1 cannot be used is made again by the start and mkinstall (install/made_again.h).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct CMK : files::Layout<CMK, 256> {
  static constexpr std::string_view kId = "CMK";

  // File number of the current company (the number in its file names, D0012JM.DAT for 0012);
  // 0000 or blanks: no company is current.
  static constexpr files::Zoned CMK_FILE_NO{"CMK-FILE-NO", 3, 4};
  // Running mark: "1" from the start of the program until it ends normally, "0" after.
  static constexpr files::Zoned CMK_RUN_FLAG{"CMK-RUN-FLAG", 131, 1};
  // Save location of company data sets.  The location itself is the first 40 characters (a
  // drive letter and ":", perhaps a folder); the data save and registration store those 40
  // characters followed by 84 blanks, and treat all 124 blank as "no location".
  static constexpr files::X CMK_DEV{"CMK-DEV", 132, 124};
  static constexpr std::size_t kLocationWidth = 40;   // the location's own characters, CMK-DEV's first

  static constexpr files::FieldInfo kFields[] = {CMK_FILE_NO, CMK_RUN_FLAG, CMK_DEV};
  // Not used by any function; kept unchanged by every rewrite.
  static constexpr files::FieldInfo kFiller[] = {records::filler(0, 3), records::filler(7, 124)};

  // A relative file: no keys.
  static const files::FileDecl& decl();
};
static_assert(records::fits<CMK>());

}  // namespace hrb
