// Work line of the accounting-link import in the older edition (3 % and 5 % rates): 163 bytes,
// key LW-LINE-NO (bytes 0-4), no alternate key, under the same file id "DPB" (D<n>PB.DAT) as
// the current edition's 164-byte line (dpb.h).  It has no company mark: lines of another company
// are never written.  Every field is the current line's field at the same offset up to the tax
// postings' accounts; from the marks on each lies one byte lower (the current line's DPB-ER-JMCD
// at byte 141 is missing).  The two layouts never share a file: each edition refuses the other's
// (the declaration stored in the file differs, "39").
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DPB163 : files::Layout<DPB163, 163> {
  static constexpr std::string_view kId = "DPB163";

  static constexpr files::Zoned LW_LINE_NO{"LW-LINE-NO", 0, 5};             // line of the link text, the key
  static constexpr files::Zoned LW_JMCD{"LW-JMCD", 5, 6};                   // company code of the line
  static constexpr files::Zoned LW_DATE{"LW-DATE", 11, 8};                  // date, the company's calendar
  static constexpr files::Zoned LW_KINGK{"LW-KINGK", 19, 11, 0, true};      // amount in yen
  static constexpr files::Zoned LW_KAR1{"LW-KAR1", 30, 3};                  // debit main account
  static constexpr files::Zoned LW_KAR2{"LW-KAR2", 33, 3};                  // debit sub-account
  static constexpr files::Zoned LW_KAS1{"LW-KAS1", 36, 3};                  // credit main account
  static constexpr files::Zoned LW_KAS2{"LW-KAS2", 39, 3};                  // credit sub-account
  static constexpr files::Zoned LW_TKNO{"LW-TKNO", 42, 3};                  // description number
  static constexpr files::X LW_TEK1{"LW-TEK1", 45, 20};
  static constexpr files::X LW_TEK2{"LW-TEK2", 65, 20};
  static constexpr files::Zoned LW_ZKBN{"LW-ZKBN", 85, 1};                  // tax mark 0 or 1
  static constexpr files::Zoned LW_KINGKZR{"LW-KINGKZR", 86, 11, 0, true};  // debit-side tax amount
  static constexpr files::Zoned LW_KINGKZS{"LW-KINGKZS", 97, 11, 0, true};  // credit-side tax amount
  static constexpr files::Zoned LW_ZEKB{"LW-ZEKB", 108, 1};                 // 1 included, 2 excluded
  static constexpr files::Zoned LW_ZEIKBZR{"LW-ZEIKBZR", 109, 4};           // debit tax class
  static constexpr files::Zoned LW_ZEIKBZS{"LW-ZEIKBZS", 113, 4};           // credit tax class
  static constexpr files::Zoned LW_KAR1ZR{"LW-KAR1ZR", 117, 3};             // debit tax posting: accounts
  static constexpr files::Zoned LW_KAR2ZR{"LW-KAR2ZR", 120, 3};
  static constexpr files::Zoned LW_KAS1ZR{"LW-KAS1ZR", 123, 3};
  static constexpr files::Zoned LW_KAS2ZR{"LW-KAS2ZR", 126, 3};
  static constexpr files::Zoned LW_KAR1ZS{"LW-KAR1ZS", 129, 3};             // credit tax posting: accounts
  static constexpr files::Zoned LW_KAR2ZS{"LW-KAR2ZS", 132, 3};
  static constexpr files::Zoned LW_KAS1ZS{"LW-KAS1ZS", 135, 3};
  static constexpr files::Zoned LW_KAS2ZS{"LW-KAS2ZS", 138, 3};
  static constexpr files::Zoned LW_ERR_DATE{"LW-ERR-DATE", 141, 1};
  static constexpr files::Zoned LW_ERR_KINGK{"LW-ERR-KINGK", 142, 1};
  static constexpr files::Zoned LW_ERR_KAR1{"LW-ERR-KAR1", 143, 1};
  static constexpr files::Zoned LW_ERR_KAR2{"LW-ERR-KAR2", 144, 1};
  static constexpr files::Zoned LW_ERR_KAS1{"LW-ERR-KAS1", 145, 1};
  static constexpr files::Zoned LW_ERR_KAS2{"LW-ERR-KAS2", 146, 1};
  static constexpr files::Zoned LW_ERR_TKNO{"LW-ERR-TKNO", 147, 1};
  static constexpr files::Zoned LW_MARK_KINGKZR{"LW-MARK-KINGKZR", 148, 1};  // the link's tax amount not used
  static constexpr files::Zoned LW_MARK_KINGKZS{"LW-MARK-KINGKZS", 149, 1};
  static constexpr files::Zoned LW_ZR_KAR1{"LW-ZR-KAR1", 150, 3};           // accounts the classes were set for
  static constexpr files::Zoned LW_ZR_KAR2{"LW-ZR-KAR2", 153, 3};
  static constexpr files::Zoned LW_ZS_KAS1{"LW-ZS-KAS1", 156, 3};
  static constexpr files::Zoned LW_ZS_KAS2{"LW-ZS-KAS2", 159, 3};
  static constexpr files::Zoned LW_POSTED{"LW-POSTED", 162, 1};             // 1 posted

  static constexpr files::FieldInfo kFields[] = {
      LW_LINE_NO, LW_JMCD, LW_DATE, LW_KINGK, LW_KAR1, LW_KAR2, LW_KAS1, LW_KAS2, LW_TKNO, LW_TEK1,
      LW_TEK2, LW_ZKBN, LW_KINGKZR, LW_KINGKZS, LW_ZEKB, LW_ZEIKBZR, LW_ZEIKBZS, LW_KAR1ZR, LW_KAR2ZR,
      LW_KAS1ZR, LW_KAS2ZR, LW_KAR1ZS, LW_KAR2ZS, LW_KAS1ZS, LW_KAS2ZS, LW_ERR_DATE, LW_ERR_KINGK,
      LW_ERR_KAR1, LW_ERR_KAR2, LW_ERR_KAS1, LW_ERR_KAS2, LW_ERR_TKNO, LW_MARK_KINGKZR, LW_MARK_KINGKZS,
      LW_ZR_KAR1, LW_ZR_KAR2, LW_ZS_KAS1, LW_ZS_KAS2, LW_POSTED};

  // The byte of the current line (dpb.h) that this layout has not: its company mark.
  static constexpr std::size_t kMissingByte = 141;

  static const files::FileDecl& decl();
};
static_assert(records::fits<DPB163>());

}  // namespace hrb
