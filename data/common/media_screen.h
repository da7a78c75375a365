// What the save and registration screens share beside their location dialog (and the company
// block of common/media_location.h): the texts of their counts, and the storing of a new location
// in the control file.
//
//   add_mess(sj("件数＝") + data::zero_padded(n) + ...);
#pragma once

#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "common/records/cmk.h"

namespace hrb::data {

// A count with a comma before every three digits, right-aligned in `width` (never cut).
std::string grouped(std::int64_t n, std::size_t width);
// A count of at least six digits with leading zeros ("件数＝000716").
std::string zero_padded(std::int64_t n);

// The location the dialog gave (40 characters) into control record 1, the rest of the record
// after it blanked; `cmk` takes the record as rewritten.  A control file that cannot be opened or
// read keeps the old location (nothing is told: the screen asks again when it is not usable).
void store_location(common::FileIds& ids, std::string_view location, CMK::Rec& cmk);

}  // namespace hrb::data
