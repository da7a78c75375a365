// Rules of the consumption-tax and business-class screens that need no form.
#pragma once

#include <cstdint>
#include <string>

namespace hrb::company {

// A stored message whose two sentences are joined by the two characters "\\" and "n", shown with
// its second sentence on a new line (each pair becomes a space and a line feed).
std::string break_lines(std::string text);

// The rule-change date check: month 1-12, February 29 only in a year divisible by 4 (2100
// included), 30-day months, day from 1.  The year itself is not tested.
bool rule_change_date_ok(std::int64_t date8);

}  // namespace hrb::company
