// Link-line work record: 116 bytes, one per kept line of an accounting-link text, in the text's
// order (file id "DPA", numbered per company, sequential, no key).  Written by the link-text
// reader (journal/HRB280/engine.h), read by the load into the work lines ("DPB").  Every field
// but the line number is text as the reader leaves it: a well-formed number field holds its
// digits (and an amount's leading "-") right-aligned with blanks on the left; a malformed one
// holds its bytes as typed, so that the load marks it.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DPA : files::Layout<DPA, 116> {
  static constexpr std::string_view kId = "DPA";

  static constexpr files::Zoned DPA_GYNO{"DPA-GYNO", 0, 5};       // line number, 00001 upward over kept lines
  static constexpr files::X DPA_JMCD{"DPA-JMCD", 5, 6};           // field 1: company code
  static constexpr files::X DPA_SWDT{"DPA-SWDT", 11, 8};          // field 2: date YYYYMMDD
  static constexpr files::X DPA_KINGK{"DPA-KINGK", 19, 12};       // field 3: amount
  static constexpr files::X DPA_KAR1{"DPA-KAR1", 31, 3};          // field 4: debit main account (external)
  static constexpr files::X DPA_KAR2{"DPA-KAR2", 34, 3};          // field 5: debit sub-account
  static constexpr files::X DPA_KAS1{"DPA-KAS1", 37, 3};          // field 6: credit main account (external)
  static constexpr files::X DPA_KAS2{"DPA-KAS2", 40, 3};          // field 7: credit sub-account
  static constexpr files::X DPA_TKNO{"DPA-TKNO", 43, 3};          // description number: never in the text (blank)
  static constexpr files::X DPA_TEK1{"DPA-TEK1", 46, 20};         // field 8: description 1
  static constexpr files::X DPA_TEK2{"DPA-TEK2", 66, 20};         // field 9: description 2
  static constexpr files::X DPA_ZKBN{"DPA-ZKBN", 86, 1};          // field 10: 0/1 flag
  static constexpr files::X DPA_KINGKZR{"DPA-KINGKZR", 87, 12};   // field 11: debit-side tax amount
  static constexpr files::X DPA_KINGKZS{"DPA-KINGKZS", 99, 12};   // field 12: credit-side tax amount
  static constexpr files::X DPA_ZEKB{"DPA-ZEKB", 111, 1};         // field 13: 1 tax included, 2 excluded
  static constexpr files::X DPA_ZEIKBZR1{"DPA-ZEIKBZR1", 112, 1}; // field 14: debit class, rate digit
  static constexpr files::X DPA_ZEIKBZR3{"DPA-ZEIKBZR3", 113, 1}; // field 15: debit class, taxation digit
  static constexpr files::X DPA_ZEIKBZS1{"DPA-ZEIKBZS1", 114, 1}; // field 16: credit class, rate digit
  static constexpr files::X DPA_ZEIKBZS3{"DPA-ZEIKBZS3", 115, 1}; // field 17: credit class, taxation digit

  static constexpr files::FieldInfo kFields[] = {
      DPA_GYNO, DPA_JMCD, DPA_SWDT, DPA_KINGK, DPA_KAR1, DPA_KAR2, DPA_KAS1, DPA_KAS2,
      DPA_TKNO, DPA_TEK1, DPA_TEK2, DPA_ZKBN, DPA_KINGKZR, DPA_KINGKZS, DPA_ZEKB,
      DPA_ZEIKBZR1, DPA_ZEIKBZR3, DPA_ZEIKBZS1, DPA_ZEIKBZS3};
};
static_assert(records::fits<DPA>());

}  // namespace hrb
