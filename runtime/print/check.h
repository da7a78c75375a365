// Checks of layouts: each on its own (fields inside their group's record, no two fields of a group
// on the same bytes unless one says "overlap", edit patterns that hold the field's digits and sign,
// everything on the paper and inside its margins, no fixed text on another text or on what a field
// prints) and against the record description of the report that writes it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/print/layout.h"

namespace hrb::print {

// The layout's faults, one line each ("HRB322A: field X(3) ends at 3530, past the record (3522)").
std::vector<std::string> check_layout(const FormLayout& layout);

// A report's test checks its print record against the layout of each group it writes: the group's
// record length is the record's, and every layout field of the group is a field of the record with
// the same offset, length, kind, digits, scale, sign and elements.  Fields of the record that the
// layout does not print are listed only when `all_printed` is set.
std::vector<std::string> check_record(const FormLayout& layout, std::string_view group, std::size_t record_length,
                                      std::span<const files::FieldInfo> fields, bool all_printed = false);

}  // namespace hrb::print
