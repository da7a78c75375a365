// What the statement pages share about their amount fields: an amount is refused at Enter when
// its record field cannot hold it, so that no cut figure is ever stored (amounts.h).
//
//   if (!accept_amount(*this, field("GKIN1"), 9)) return;   // told, the focus stays
#pragma once

#include <cstdint>

#include "runtime/form/program.h"

namespace hrb::statements {

// The amount of a field in whole yen (its decimals dropped).
inline std::int64_t amount(const form::Control& c) { return c.value().to_int(); }

// "金額が桁数を超えています": an amount its field cannot hold (an entry field or a grid cell).
void tell_too_wide(form::Program& p);

// True when the field's amount fits a record field of `digits` digits; otherwise says so and
// keeps the focus in the field.
bool accept_amount(form::Program& p, form::Control& c, int digits);

}  // namespace hrb::statements
