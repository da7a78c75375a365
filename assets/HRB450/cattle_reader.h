// What the dairy-cattle lists share: their cut-off day, and the reading of the dairy-cattle
// master by their print selections: forward
// in birth-number order from where the caller positioned the file, up to the last birth number
// of the range, the animals within the range of adult numbers that the list takes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/era.h"
#include "common/records/dgks.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"

namespace hrb::assets {

// The first day of the fiscal year with a western year: era years by the company's era name,
// two-digit years (below 1900) given 1900.
inline std::int64_t cut_off_day(const DJM::Rec& jm) {
  const std::int64_t d = jm.get_int(DJM::JM_KYMD);
  if (jm.get_int(DJM::JM_RKBN) == 1) {
    const std::optional<int> off = common::era_offset(jm.get(DJM::JM_NENGOUNM));
    return off ? d + *off * 10000LL : d;
  }
  return d / 10000 < 1900 ? d + 19000000 : d;
}

struct CattleRange {
  std::int64_t last_bcd = 9999, last_bcdh = 99, first_adult = 0, last_adult = 9999;
  std::function<bool(const DGKS::Rec&)> wanted;
};

// A stored cattle date with its era letter as a western date (0 stays 0).
inline std::int64_t western_of(const DGKS::Rec& r, files::Zoned date, files::X letter) {
  return common::western_date(static_cast<std::int32_t>(r.get_int(date)), r.get(letter)[0]);
}

class CattleReader {
 public:
  CattleReader(files::KeyedFile& gks, CattleRange range) : gks_(gks), range_(std::move(range)) {}
  // The next animal to print; nullptr at the end of the range.
  const DGKS::Rec* next() {
    while (!ended_ && gks_.read_next(r_).ok()) {
      const std::int64_t bcd = r_.get_int(DGKS::GKS_BCD), bcdh = r_.get_int(DGKS::GKS_BCDH);
      if (bcd > range_.last_bcd || (bcd == range_.last_bcd && bcdh > range_.last_bcdh)) break;
      const std::int64_t adult = r_.get_int(DGKS::GKS_ACD);
      if (adult < range_.first_adult || adult > range_.last_adult) continue;
      if (range_.wanted && !range_.wanted(r_)) continue;
      return &r_;
    }
    ended_ = true;
    return nullptr;
  }

 private:
  files::KeyedFile& gks_;
  CattleRange range_;
  DGKS::Rec r_;
  bool ended_ = false;
};

}  // namespace hrb::assets
