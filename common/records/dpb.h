// Work line of the accounting-link import: 164 bytes, key DPB-GYNO (bytes 0-4), no alternate
// key (file id "DPB", numbered per company).  One per line of the last load of the link work
// file "DPA", with its error marks; rewritten from the screen's rows and marked when posted.
// Account codes are external codes (KM-GCD / KM-HCD).  Marks: 0 none, 1 or 2 as the checks set
// them (2: the field is not a well-formed number).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DPB : files::Layout<DPB, 164> {
  static constexpr std::string_view kId = "DPB";

  static constexpr files::Zoned DPB_GYNO{"DPB-GYNO", 0, 5};                // line number, the key
  static constexpr files::Zoned DPB_JMCD{"DPB-JMCD", 5, 6};                // company code of the line
  static constexpr files::Zoned DPB_SWDT{"DPB-SWDT", 11, 8};               // date, the company's calendar
  static constexpr files::Zoned DPB_KINGK{"DPB-KINGK", 19, 11, 0, true};   // amount in yen
  static constexpr files::Zoned DPB_KAR1{"DPB-KAR1", 30, 3};               // debit main account
  static constexpr files::Zoned DPB_KAR2{"DPB-KAR2", 33, 3};               // debit sub-account
  static constexpr files::Zoned DPB_KAS1{"DPB-KAS1", 36, 3};               // credit main account
  static constexpr files::Zoned DPB_KAS2{"DPB-KAS2", 39, 3};               // credit sub-account
  static constexpr files::Zoned DPB_TKNO{"DPB-TKNO", 42, 3};               // description number
  static constexpr files::X DPB_TEK1{"DPB-TEK1", 45, 20};
  static constexpr files::X DPB_TEK2{"DPB-TEK2", 65, 20};
  static constexpr files::Zoned DPB_ZKBN{"DPB-ZKBN", 85, 1};
  static constexpr files::Zoned DPB_KINGKZR{"DPB-KINGKZR", 86, 11, 0, true}; // debit-side tax amount
  static constexpr files::Zoned DPB_KINGKZS{"DPB-KINGKZS", 97, 11, 0, true}; // credit-side tax amount
  static constexpr files::Zoned DPB_ZEKB{"DPB-ZEKB", 108, 1};              // 1 included, 2 excluded, 0 none
  static constexpr files::Zoned DPB_ZEIKBZR{"DPB-ZEIKBZR", 109, 4};        // debit tax class d1 d2 d3 d4
  static constexpr files::Zoned DPB_ZEIKBZS{"DPB-ZEIKBZS", 113, 4};        // credit tax class
  static constexpr files::Zoned DPB_KAR1ZR{"DPB-KAR1ZR", 117, 3};          // debit tax posting: accounts
  static constexpr files::Zoned DPB_KAR2ZR{"DPB-KAR2ZR", 120, 3};
  static constexpr files::Zoned DPB_KAS1ZR{"DPB-KAS1ZR", 123, 3};
  static constexpr files::Zoned DPB_KAS2ZR{"DPB-KAS2ZR", 126, 3};
  static constexpr files::Zoned DPB_KAR1ZS{"DPB-KAR1ZS", 129, 3};          // credit tax posting: accounts
  static constexpr files::Zoned DPB_KAR2ZS{"DPB-KAR2ZS", 132, 3};
  static constexpr files::Zoned DPB_KAS1ZS{"DPB-KAS1ZS", 135, 3};
  static constexpr files::Zoned DPB_KAS2ZS{"DPB-KAS2ZS", 138, 3};
  static constexpr files::Zoned DPB_ER_JMCD{"DPB-ER-JMCD", 141, 1};        // 1 another company, 2 no company code
  static constexpr files::Zoned DPB_ER_SWDT{"DPB-ER-SWDT", 142, 1};
  static constexpr files::Zoned DPB_ER_KINGK{"DPB-ER-KINGK", 143, 1};
  static constexpr files::Zoned DPB_ER_KAR1{"DPB-ER-KAR1", 144, 1};
  static constexpr files::Zoned DPB_ER_KAR2{"DPB-ER-KAR2", 145, 1};
  static constexpr files::Zoned DPB_ER_KAS1{"DPB-ER-KAS1", 146, 1};
  static constexpr files::Zoned DPB_ER_KAS2{"DPB-ER-KAS2", 147, 1};
  static constexpr files::Zoned DPB_ER_TKNO{"DPB-ER-TKNO", 148, 1};
  static constexpr files::Zoned DPB_ER_KINGKZR{"DPB-ER-KINGKZR", 149, 1};  // the link's tax amount not used
  static constexpr files::Zoned DPB_ER_KINGKZS{"DPB-ER-KINGKZS", 150, 1};
  static constexpr files::Zoned DPB_ZKAR1{"DPB-ZKAR1", 151, 3};            // accounts the classes were set for
  static constexpr files::Zoned DPB_ZKAR2{"DPB-ZKAR2", 154, 3};
  static constexpr files::Zoned DPB_ZKAS1{"DPB-ZKAS1", 157, 3};
  static constexpr files::Zoned DPB_ZKAS2{"DPB-ZKAS2", 160, 3};
  static constexpr files::Zoned DPB_KSFLG{"DPB-KSFLG", 163, 1};            // 1 posted

  static constexpr files::FieldInfo kFields[] = {
      DPB_GYNO, DPB_JMCD, DPB_SWDT, DPB_KINGK, DPB_KAR1, DPB_KAR2, DPB_KAS1, DPB_KAS2, DPB_TKNO,
      DPB_TEK1, DPB_TEK2, DPB_ZKBN, DPB_KINGKZR, DPB_KINGKZS, DPB_ZEKB, DPB_ZEIKBZR, DPB_ZEIKBZS,
      DPB_KAR1ZR, DPB_KAR2ZR, DPB_KAS1ZR, DPB_KAS2ZR, DPB_KAR1ZS, DPB_KAR2ZS, DPB_KAS1ZS, DPB_KAS2ZS,
      DPB_ER_JMCD, DPB_ER_SWDT, DPB_ER_KINGK, DPB_ER_KAR1, DPB_ER_KAR2, DPB_ER_KAS1, DPB_ER_KAS2,
      DPB_ER_TKNO, DPB_ER_KINGKZR, DPB_ER_KINGKZS, DPB_ZKAR1, DPB_ZKAR2, DPB_ZKAS1, DPB_ZKAS2, DPB_KSFLG};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DPB>());

}  // namespace hrb
