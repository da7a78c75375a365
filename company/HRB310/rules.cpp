#include "rules.h"

#include "periods.h"

#include "common/calendar.h"
#include "runtime/text/text.h"

namespace hrb::company {

std::string break_lines(std::string text) {
  // Character by character, so that the second byte of a double-byte character is never taken
  // for a backslash.
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == '\\' && text[i + 1] == 'n') {
      text[i] = ' ';
      text[i + 1] = '\n';
      i += 2;
    } else {
      i += text::char_len(text, i);
    }
  }
  return text;
}

bool rule_change_date_ok(std::int64_t date8) {
  if (date8 < 0) date8 = -date8;
  date8 = calendar::date_digits(date8);
  return calendar::is_calendar_date(date8, 0, kLeap);
}

}  // namespace hrb::company
