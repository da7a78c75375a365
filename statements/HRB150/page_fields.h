// What the blue-return pages share about their amount fields: an amount is refused at Enter when
// its record field cannot hold it, and a save that would have to cut a total or a posting stops
// with the line named, so that no cut figure is ever stored.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/form/program.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/posting.h"

namespace hrb::hrb150 {

// The amount of a field in whole yen (its decimals dropped).
inline std::int64_t amount(const form::Control& c) { return c.value().to_int(); }

// "金額が桁数を超えています": an amount its field cannot hold (an entry field or a grid cell).
void tell_too_wide(form::Program& p);

// True when the field's amount fits a record field of `digits` digits; otherwise says so and
// keeps the focus in the field.
bool accept_amount(form::Program& p, form::Control& c, int digits);

// The notice of a line of a statement table whose amount does not fit its field (CP932).
std::string too_wide_message(StatementTable table, int line);

// Tells the outcome of a posting (nothing when posted).  False when the save must stop: the
// line or a total it feeds does not fit.  `wrong_parameter` is the page's own wording (UTF-8).
bool tell_posting(form::Program& p, const PostResult& r, std::string_view wrong_parameter);

}  // namespace hrb::hrb150
