// Per-account description record: 806 bytes, key the account's account-master key (bytes 0-5),
// never its external code.  Up to 40 texts for one account.  The company's per-account
// descriptions (file id "DTK", D<n>TK.DAT) and the per-account description models of business
// types 1 to 4 (file ids "ST21" to "ST24", S0000T21.DAT to S0000T24.DAT), from which company
// creation copies every record of the company's type.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DTK : files::Layout<DTK, 806> {
  static constexpr std::string_view kId = "DTK";
  static constexpr std::string_view kFileIds[] = {"DTK", "ST21", "ST22", "ST23", "ST24"};

  // Account code, the key: bytes 0-5 of the account's account-master record (internal main
  // number, then sub code; 000 for a main account).
  static constexpr files::Zoned TK_KMCD{"TK-KMCD", 0, 6};
  // Text n (1-40) at 6 + 20(n - 1); an empty text is 20 blanks.
  static constexpr files::X TK_NAME{"TK-NAME", 6, 20, 40, 20};

  static constexpr files::FieldInfo kFields[] = {TK_KMCD, TK_NAME};

  static const files::FileDecl& decl(std::string_view file_id);
};
static_assert(records::fits<DTK>());

}  // namespace hrb
