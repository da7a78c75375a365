// Shared record PINNOTE-INTERFACE (43 bytes): what the entry screens exchange with the outside
// sticky-note dialog PINNOTE.  Its items carry no names of their own elsewhere; they are named
// PIN-STATE, PIN-RESULT and PIN-MEMO here.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct PINNOTE_INTERFACE : files::Layout<PINNOTE_INTERFACE, 43> {
  static constexpr std::string_view kId = "PINNOTE-INTERFACE";

  // Sticky-note state: 1 the note is on, 0 off.
  static constexpr files::Bin16 PIN_STATE{"PIN-STATE", 0};
  // Result digit: 1 when the dialog returns a text to be stored.  The cash book acts on the text
  // only when it is 1; the other entry screens do not test it.
  static constexpr files::Zoned PIN_RESULT{"PIN-RESULT", 2, 1};
  // Memo text.
  static constexpr files::X PIN_MEMO{"PIN-MEMO", 3, 40};

  static constexpr files::FieldInfo kFields[] = {PIN_STATE, PIN_RESULT, PIN_MEMO};
};
static_assert(records::fits<PINNOTE_INTERFACE>());

}  // namespace hrb
