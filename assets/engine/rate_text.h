// The old-rate text file (旧減価償却率表.CSV): a heading line, then one line per useful life,
// "life,straight-line rate,declining-balance rate", each rate written with three decimals
// ("0.500") or as whole thousandths ("500").  Blank lines are passed over; a fourth field and
// any after it are ignored.
//
//   auto rows = assets::parse_old_rate_text(lines);      // lines as read, CP932
//   if (!rows) show(assets::old_rate_text_error(rows.bad_line()));
#pragma once

#include <string>
#include <vector>

#include "assets/engine/rate_tables.h"

namespace hrb::assets {

class OldRateText {
 public:
  explicit operator bool() const { return bad_line_ == 0; }
  const std::vector<OldRate>& rows() const { return rows_; }
  // The number of the first line that cannot be a row (the heading is line 1); 0 when none.
  int bad_line() const { return bad_line_; }

 private:
  friend OldRateText parse_old_rate_text(const std::vector<std::string>& lines);
  std::vector<OldRate> rows_;
  int bad_line_ = 0;
};

// Every line is checked before anything is kept: a life that is not a whole number from 1 to
// 999, a life given twice, or a rate that is not a number from 0 to 0.999 (0 to 999 thousandths)
// makes the whole text refused at that line.
OldRateText parse_old_rate_text(const std::vector<std::string>& lines);

// The message naming a refused line (CP932).
std::string old_rate_text_error(int line);

}  // namespace hrb::assets
