// Journal dictionary record: 1010 bytes.  One dictionary per business type, not per company:
// file ids "SSJ1" to "SSJ4" (S0000SJ1.DAT to S0000SJ4.DAT; a business type outside 1-4 uses
// SSJ1).  Each entry is filed under a major and a minor class and holds up to seven journal
// lines and a commentary.
//
// Keys, both unique and compared as raw bytes: the prime key SJ-BUN1 + SJ-BUN2 (bytes 0-39), the
// alternate key SJ-BUN2 + SJ-BUN1 (bytes 20-39 then 0-19).  A class header record, one per major
// class, has 20 zero bytes in SJ-BUN2, so that by the alternate key all headers come first.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SSJ : files::Layout<SSJ, 1010> {
  static constexpr std::string_view kId = "SSJ";
  static constexpr std::string_view kFileIds[] = {"SSJ1", "SSJ2", "SSJ3", "SSJ4"};

  static constexpr files::X SJ_BUN1{"SJ-BUN1", 0, 20};   // major class (大分類)
  static constexpr files::X SJ_BUN2{"SJ-BUN2", 20, 20};  // minor class (小分類); 20 zero bytes in a header
  // Ten journal lines of 64 bytes, line n at 40 + 64(n - 1); only lines 1 to 7 are ever filled.
  // Accounts are stored by their internal main code KM-SYCD, not the external code.
  static constexpr files::Zoned SJ_KAR1{"SJ-KAR1", 40, 3, 0, false, 10, 64};       // debit main account; 000 none
  static constexpr files::Zoned SJ_KAR2{"SJ-KAR2", 43, 3, 0, false, 10, 64};       // debit sub-account; always 000
  static constexpr files::Packed SJ_KINGKR{"SJ-KINGKR", 46, 11, 0, true, 10, 64};  // debit amount; 0 none
  static constexpr files::Zoned SJ_KAS1{"SJ-KAS1", 52, 3, 0, false, 10, 64};       // credit main account; 000 none
  static constexpr files::Zoned SJ_KAS2{"SJ-KAS2", 55, 3, 0, false, 10, 64};       // credit sub-account; always 000
  static constexpr files::Packed SJ_KINGKS{"SJ-KINGKS", 58, 11, 0, true, 10, 64};  // credit amount; 0 none
  static constexpr files::X SJ_TEKI1{"SJ-TEKI1", 64, 20, 10, 64};                  // description (摘要)
  static constexpr files::X SJ_MEMO{"SJ-MEMO", 680, 320};                          // commentary (解説)

  // One journal line.
  static constexpr files::X SJ_LINE{"SJ-LINE", 40, 64, 10, 64};

  static constexpr files::FieldInfo kFields[] = {SJ_BUN1, SJ_BUN2,   SJ_KAR1,  SJ_KAR2, SJ_KINGKR,
                                                 SJ_KAS1, SJ_KAS2,   SJ_KINGKS, SJ_TEKI1, SJ_MEMO};
  static constexpr files::FieldInfo kGroups[] = {SJ_LINE};
  // Reserved, blanks: 20 bytes at the end of each line (written, never read), and the record's
  // last 10 bytes.
  static constexpr files::FieldInfo kFiller[] = {records::filler(84, 20, 10, 64), records::filler(1000, 10)};

  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<SSJ>());

}  // namespace hrb
