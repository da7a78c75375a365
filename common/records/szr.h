// Consumption-tax rate master record (file id "SZR", S0000ZR.DAT, shared by every company): 50
// bytes, one record per tax class, key the 4-digit class (bytes 0-3).
//
// The class is the same 4-digit code the account master's tax regimes and each journal posting
// (MT-ZKBN) carry.  Its first digit names the rate generation (1 5 %, 2 8 %, 3 reduced 8 %,
// 4 10 %); a class below 2000 is the same in every generation.
//
// The version-up copy "SWZ" (S0000WZ.DAT) that the 8 % converter installs the master from has
// this layout too.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SZR : files::Layout<SZR, 50> {
  static constexpr std::string_view kId = "SZR";
  static constexpr std::string_view kFileIds[] = {"SZR", "SWZ"};

  static constexpr files::Zoned ZR_ZKBN{"ZR-ZKBN", 0, 4};   // tax class, the key
  // Name of the class, shown beside it on the entry screens and as the description of a tax line.
  static constexpr files::X ZR_NAME{"ZR-NAME", 4, 20};
  // Rate in hundredths of a per cent, S9(5): 00800 is 8 %, 01000 is 10 %.  The tax contained in
  // a tax-inclusive amount is amount x rate / (10000 + rate).  (Read as S9(3)V99 the same digits
  // are the rate in per cent.)
  static constexpr files::Zoned ZR_ZEIRITU{"ZR-ZEIRITU", 24, 5, 0, true};
  // Short mark of the class, shown in the cash book's line grid.
  static constexpr files::X ZR_MARK{"ZR-MARK", 29, 2};
  // Rate text appended by the general ledger to the name of a posting's tax kind (it shows the
  // first 6 characters as the second line of the name).
  static constexpr files::X ZR_ZKBNNM2{"ZR-ZKBNNM2", 31, 10};

  static constexpr files::FieldInfo kFields[] = {ZR_ZKBN, ZR_NAME, ZR_ZEIRITU, ZR_MARK, ZR_ZKBNNM2};
  // Reserved; no reader uses it, readers clear it to blanks.
  static constexpr files::FieldInfo kFiller[] = {records::filler(41, 9)};

  // "SZR" the master, "SWZ" its version-up copy.
  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<SZR>());

}  // namespace hrb
