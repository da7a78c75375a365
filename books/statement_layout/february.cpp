#include "books/statement_layout/february.h"

#include "common/calendar.h"

namespace hrb::books::statement {

std::int64_t february_end(std::int64_t yyyymmdd, std::int64_t date_style, std::int64_t year_offset) {
  return calendar::february_end(yyyymmdd, date_style == 1 ? static_cast<int>(year_offset) : 0);
}

}  // namespace hrb::books::statement
