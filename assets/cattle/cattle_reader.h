// What the dairy-cattle lists share: their cut-off day, the company's year in its calendar, and
// the reading of the dairy-cattle master by their print selections: forward in
// birth-number order from where the caller positioned the file, up to the last birth number of
// the range, the animals within the range of adult numbers that the list takes.
#pragma once

#include <cstdint>
#include <functional>

#include "common/era.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::assets {

// The first day of the fiscal year with a western year: era years by the company's era name,
// two-digit years (below 1900) given 1900.
std::int64_t cut_off_day(const DJM::Rec& jm);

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

// Each record of the dairy-cattle master from the key `from` on, in key order: "00" when at
// least one was given, "23" or "10" when none lies there, else the read that failed (the records
// given before it are then not all of them).
files::FileStatus each_animal(files::KeyedFile& gks, std::string_view from, const std::function<void(const DGKS::Rec&)>& each);

class CattleReader {
 public:
  CattleReader(files::KeyedFile& gks, CattleRange range) : gks_(gks), range_(std::move(range)) {}
  // The next animal to print; nullptr at the end of the range, and after a read that failed.
  const DGKS::Rec* next();
  // The read that ended the reading when it failed ("00" while none did).
  files::FileStatus failure() const { return failure_; }

 private:
  files::KeyedFile& gks_;
  CattleRange range_;
  DGKS::Rec r_;
  bool ended_ = false;
  files::FileStatus failure_;
};

}  // namespace hrb::assets
