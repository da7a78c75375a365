#include "books/statement_layout/february.h"

namespace hrb::books::statement {

std::int64_t february_end(std::int64_t yyyymmdd, std::int64_t date_style, std::int64_t year_offset) {
  const std::int64_t day = yyyymmdd % 100, month = yyyymmdd / 100 % 100, year = yyyymmdd / 10000;
  if (month != 2 || day < 28) return yyyymmdd;
  std::int64_t y = date_style == 1 ? (year + year_offset) % 10000 : year;
  if (y < 0) y += 10000;
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  return yyyymmdd - day + (leap ? 29 : 28);
}

}  // namespace hrb::books::statement
