// What the dairy-cattle lists share: their cut-off day, the dates as they show them (each with its
// calendar), and the reading of the dairy-cattle master by their print selections: forward in
// birth-number order from where the caller positioned the file, up to the last birth number of
// the range, the animals within the range of adult numbers that the list takes.
#pragma once

#include <cstdint>
#include <functional>

#include "common/era.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::assets {

// The first day of the fiscal year with a western year: era years by the company's era name,
// two-digit years (below 1900) given 1900.
std::int64_t cut_off_day(const DJM::Rec& jm);

// ---- Dates with their calendar.  The lists show dates of the company's year beside the cattle's
// own, which are kept in era years or western years by their letters: each date names its
// calendar, an era year with the era's name and a western year in four digits.

inline std::string two_places(std::int64_t n) { return EditPattern::cached("Z9").format(Decimal(static_cast<long long>(n % 100))); }

// "令和 5年 4月 1日", "2024年 1月 5日" (16 bytes at most).
inline std::string calendar_date_text(std::int64_t stored, char letter) {
  return common::calendar_year_text(static_cast<int>(stored / 10000), letter) + sj("年") + two_places(stored / 100) +
         sj("月") + two_places(stored) + sj("日");
}
// Year and month (yyyymm): "令和 5年10月", "2024年10月".
inline std::string calendar_month_text(std::int64_t yyyymm, char letter) {
  return common::calendar_year_text(static_cast<int>(yyyymm / 100), letter) + sj("年") + two_places(yyyymm) + sj("月");
}
// As the prints show them: "令和 5/ 4/ 1", "2024/ 1/ 5" (12 bytes at most); "令和 5/10", "2024/10".
inline std::string calendar_slash_date(std::int64_t stored, char letter) {
  return common::calendar_year_text(static_cast<int>(stored / 10000), letter) + "/" + two_places(stored / 100) + "/" +
         two_places(stored);
}
inline std::string calendar_slash_month(std::int64_t yyyymm, char letter) {
  return common::calendar_year_text(static_cast<int>(yyyymm / 100), letter) + "/" + two_places(yyyymm);
}

// The company's year as a list's shared area holds it (its first day with a western year and as
// stored, its last day as stored) in the company's calendar: the era whose offset parts the two
// first days, both days as stored; else western, both days in western years (a two-digit year
// counted from 1900 as the cut-off day counts it).
struct YearDates {
  char letter;
  std::int64_t first, last;
};
YearDates year_dates(std::int64_t first_w, std::int64_t first, std::int64_t last);

struct CattleRange {
  std::int64_t last_bcd = 9999, last_bcdh = 99, first_adult = 0, last_adult = 9999;
  std::function<bool(const DGKS::Rec&)> wanted;
};

// A stored cattle date with its era letter as a western date (0 stays 0).
std::int64_t western_of(const DGKS::Rec& r, files::Zoned date, files::X letter);

class CattleReader {
 public:
  CattleReader(files::KeyedFile& gks, CattleRange range) : gks_(gks), range_(std::move(range)) {}
  // The next animal to print; nullptr at the end of the range.
  const DGKS::Rec* next();

 private:
  files::KeyedFile& gks_;
  CattleRange range_;
  DGKS::Rec r_;
  bool ended_ = false;
};

}  // namespace hrb::assets
