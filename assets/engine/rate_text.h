// The old-rate text file (旧減価償却率表.CSV): a heading line, then one line per useful life,
// "life,straight-line rate,declining-balance rate", each rate written as a decimal ("0.500",
// "0.5" the same; decimals past the third dropped) or as whole thousandths ("500").  A field
// keeps its first characters (3 of the life, 5 of a rate) and blanks around it are passed over;
// a comma that opens a line belongs to the life; a rate missing is blank, 0; a fourth field and
// any after it are ignored.  Blank lines hold no row and are passed over.
//
//   auto rows = assets::parse_old_rate_text(lines);                  // lines as read, CP932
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

// Every line is checked before anything is kept: a life given twice, a life that is no whole
// number from 1 or has more digits than its three, or a rate that is no number from 0 to 0.999
// (0 to 999 thousandths) makes the whole text refused at that line, so that a table is never
// rebuilt from a part of its text or from figures the text does not hold.
OldRateText parse_old_rate_text(const std::vector<std::string>& lines);

// The message of a text refused at line `line` (CP932): the line named, for the user to mend.
std::string old_rate_text_error(int line);

}  // namespace hrb::assets
