// How the support functions read their text arguments (see tqsup.h).
#pragma once

#include <string>
#include <string_view>

namespace hrb::support {

// The first-word rule: from the second byte on, up to the first blank or comma (the first byte
// always belongs to the name), cut at a NUL, bytes 0-32 trimmed from both ends.  The scan stops
// at a NUL and never goes past `max` bytes.
std::string first_word(const char* field, std::size_t max);
// The padded-field rule on a field of `width` bytes: up to its last non-blank byte, cut at a NUL,
// bytes 0-32 trimmed from both ends; blanks inside are kept.
std::string padded_text(const char* field, std::size_t width);

}  // namespace hrb::support
