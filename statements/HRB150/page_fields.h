// What the blue-return pages share about their amount fields: an amount is refused at Enter when
// its record field cannot hold it, and a save that would have to cut a total or a transfer stops
// with the line named, so that no cut figure is ever stored.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/form/program.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/amount_fields.h"

namespace hrb::hrb150 {

// The amount of a field, the refusal of one too wide for its field (statements/common/amount_fields.h).
using statements::accept_amount;
using statements::amount;
using statements::tell_too_wide;

// The notice of a line of a statement table whose amount does not fit its field (CP932).
std::string too_wide_message(StatementTable table, int line);

}  // namespace hrb::hrb150
