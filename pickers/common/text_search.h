// The text searches of the journal search and the journal dictionary: the position of a sought
// text within a field, and a text's length without its trailing blanks.
//
// Bytes are compared exactly (no folding of case or width), but a match begins only where a
// character begins: a half-width letter or sign is never found in the second byte of a two-byte
// character (ア is 83 41, so "A" would otherwise find every description holding ア).  A field
// that ends on a whole character joined to the next field (the two halves of a description)
// keeps its boundaries, so a text may still be found across the join.
#pragma once

#include <cstring>
#include <string_view>

#include "runtime/text/text.h"

namespace hrb::jrfind {

// STRSTR: the position (from 1) of the first `ss_len` bytes of `ss` within the first `str_len`
// bytes of `str`, starting on a character; 0 when absent or either length is 0.
inline int strstr_pos(std::string_view str, int str_len, std::string_view ss, int ss_len) {
  if (str_len <= 0 || ss_len <= 0) return 0;
  const std::string_view hay = str.substr(0, static_cast<std::size_t>(str_len));
  const std::size_t n = static_cast<std::size_t>(ss_len);
  if (ss.size() < n) return 0;
  for (std::size_t i = 0; i + n <= hay.size(); i += text::char_len(hay, i))
    if (std::memcmp(hay.data() + i, ss.data(), n) == 0) return static_cast<int>(i) + 1;
  return 0;
}

// SLEN: the length of the first `max` bytes of `s` without trailing half-width blanks; leading
// blanks count, a text of blanks has length 0.
inline int slen(std::string_view s, int max) {
  int len = 0;
  for (int i = 0; i < max && i < static_cast<int>(s.size()); ++i)
    if (s[i] != ' ') len = i + 1;
  return len;
}

}  // namespace hrb::jrfind
