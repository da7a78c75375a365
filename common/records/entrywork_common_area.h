// Shared record ENTRYWORK-COMMON-AREA (3 digits): the mode a menu entry chose for a screen that
// serves two purposes.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct ENTRYWORK_COMMON_AREA : files::Layout<ENTRYWORK_COMMON_AREA, 3> {
  static constexpr std::string_view kId = "ENTRYWORK-COMMON-AREA";

  // Book now shown by the cash and deposit book screen: 0 cash book, 1 deposit book.
  static constexpr files::Zoned ENTRY_BOOK_KIND{"ENTRY-BOOK-KIND", 0, 1};
  // Book the daily menu's entry chose: 0 cash book, 1 deposit book.
  static constexpr files::Zoned ENTRY_BOOK_KIND_MENU{"ENTRY-BOOK-KIND-MENU", 1, 1};
  // Company information screen: 1 create a new company, 0 edit the current one.  The
  // accounting-link import also uses it between its own screens (execute 1 / cancel 0).
  static constexpr files::Zoned ENTRY_MODE{"ENTRY-MODE", 2, 1};

  static constexpr files::FieldInfo kFields[] = {ENTRY_BOOK_KIND, ENTRY_BOOK_KIND_MENU, ENTRY_MODE};
};
static_assert(records::fits<ENTRYWORK_COMMON_AREA>());

}  // namespace hrb
