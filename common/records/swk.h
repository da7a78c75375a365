// Version-up copy of an account model (file ids "SWK1" to "SWK4", S0000WK1.DAT to S0000WK4.DAT,
// business types 1 to 4): 78 bytes, key the account code (bytes 0-5).  Delivered with a program
// update and read only by the 8 % rate-change conversion, which installs the account models SNR1
// to SNR4 from them.  Bytes 0-77 are the model record's bytes 0-77 (SNR: the account master's
// bytes 0-76 and the reserved byte 77); the copy has no third tax regime.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SWK : files::Layout<SWK, 78> {
  static constexpr std::string_view kId = "SWK";
  static constexpr std::string_view kFileIds[] = {"SWK1", "SWK2", "SWK3", "SWK4"};

  static constexpr files::Zoned WK_KMCD{"WK-KMCD", 0, 6};   // account code, the key
  // Bytes 6-76 as in the model (external code, switches, tax regimes 1 and 2, names) and its
  // reserved byte 77: copied into the model whole, never read field by field.
  static constexpr files::X WK_BODY{"WK-BODY", 6, 72};

  static constexpr files::FieldInfo kFields[] = {WK_KMCD, WK_BODY};

  // The copy of business type 1 to 4: decl("SWK1") ... decl("SWK4").
  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<SWK>());

}  // namespace hrb
