// Management file record (file id "SCMS", S0000CMS.DAT, shared by all companies of the data
// folder): 256 bytes, one record with the key "1".  The era table, the accounting styles the
// installation offers and a master password field.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SCMS : files::Layout<SCMS, 256> {
  static constexpr std::string_view kId = "SCMS";

  static constexpr files::Zoned CMS_KEY{"CMS-KEY", 0, 1};     // record key, always "1"
  // Name of the trade association and a comment (ケヤキ会名＆ｺﾒﾝﾄ).
  static constexpr files::X CMS_NAME{"CMS-NAME", 1, 40};
  // General accounting offered: 1 yes, 0 no.
  static constexpr files::Zoned CMS_IPPANKB{"CMS-IPPANKB", 41, 1};
  // Accounting in the association's style offered: 1 yes, 0 no.
  static constexpr files::Zoned CMS_DANTAIKB{"CMS-DANTAIKB", 42, 1};
  static constexpr files::X CMS_PSWD{"CMS-PSWD", 43, 8};      // master password
  // Era table, entry i (1-6) at 51 + 9(i - 1).  Entry 1 is the current era, entry 2 the one
  // before.  The era name identifies an entry; four blanks mark an empty entry.
  static constexpr files::X CMS_NENGOUKBN{"CMS-NENGOUKBN", 51, 1, 6, 9};   // era code; a blank when not set
  static constexpr files::X CMS_NENGOUNM{"CMS-NENGOUNM", 52, 4, 6, 9};     // era name, two full-width characters
  // Offset to the western year: western year = era year + offset.  Signed.
  static constexpr files::Zoned CMS_NENDIF{"CMS-NENDIF", 56, 4, 0, true, 6, 9};

  // One era table entry (code, name, offset).
  static constexpr files::X CMS_NENGOU{"CMS-NENGOU", 51, 9, 6, 9};

  static constexpr files::FieldInfo kFields[] = {CMS_KEY,       CMS_NAME,     CMS_IPPANKB, CMS_DANTAIKB,
                                                 CMS_PSWD,      CMS_NENGOUKBN, CMS_NENGOUNM, CMS_NENDIF};
  static constexpr files::FieldInfo kGroups[] = {CMS_NENGOU};
  // Reserved; no function reads or sets these bytes.
  static constexpr files::FieldInfo kFiller[] = {records::filler(105, 151)};

  static const files::FileDecl& decl();
};
static_assert(records::fits<SCMS>());

}  // namespace hrb
