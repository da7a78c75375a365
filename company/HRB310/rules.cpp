#include "rules.h"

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
  date8 %= 100000000;
  const int year = static_cast<int>(date8 / 10000), month = static_cast<int>(date8 / 100 % 100),
            day = static_cast<int>(date8 % 100);
  if (month < 1 || month > 12) return false;
  int days = 31;
  if (month == 2) {
    if (year % 4 != 0 && day > 28) return false;
    days = year % 4 == 0 ? 29 : 28;
  } else if (month == 4 || month == 6 || month == 9 || month == 11) {
    days = 30;
  }
  return day >= 1 && day <= days;
}

}  // namespace hrb::company
