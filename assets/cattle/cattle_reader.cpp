/*
 * Turns the company's stored dates into western or calendar days and walks the cattle master in
 * key order in two styles. each_animal calls start itself and pushes records into a callback;
 * CattleReader never calls start and hands out one record per next().
 */
#include "assets/cattle/cattle_reader.h"

#include <optional>

namespace hrb::assets {

std::int64_t cut_off_day(const DJM::Rec& jm) {
  const std::int64_t d = jm.get_int(DJM::JM_KYMD);
  if (jm.get_int(DJM::JM_RKBN) == 1) {
    const std::optional<int> off = common::era_offset(jm.get(DJM::JM_NENGOUNM));
    // With an offset of 2018, 60101 becomes 20240101; an era name without an offset leaves the
    // date as stored.
    return off ? d + *off * 10000LL : d;
  }
  return d / 10000 < 1900 ? d + 19000000 : d;
}

YearDates year_dates(std::int64_t first_w, std::int64_t first, std::int64_t last) {
  const char letter = common::era_letter_by_offset(static_cast<int>((first_w - first) / 10000));
  if (letter != common::kWesternLetter) return {letter, first, last};
  return {letter, first_w, last == 0 ? 0 : last + (first_w - first)};
}

std::int64_t western_of(const DGKS::Rec& r, files::Zoned date, files::X letter) {
  return common::western_date(static_cast<std::int32_t>(r.get_int(date)), r.get(letter)[0]);
}

files::FileStatus each_animal(files::KeyedFile& gks, std::string_view from, const std::function<void(const DGKS::Rec&)>& each) {
  DGKS::Rec key = DGKS::new_animal();
  key.set(DGKS::GKS_KEY, from);
  if (const files::FileStatus st = gks.start(key, files::Rel::GE); !st.ok()) return st;
  bool any = false;
  for (;;) {
    const files::Got<DGKS::Rec> r = gks.next<DGKS::Rec>();
    if (!r) return r.failed() || !any ? r.status() : files::FileStatus(files::status::kOk);
    any = true;
    each(*r);
  }
}

const DGKS::Rec* CattleReader::next() {
  while (!ended_) {
    files::Got<DGKS::Rec> got = gks_.next<DGKS::Rec>();
    if (!got) {
      if (got.failed()) failure_ = got.status();
      break;
    }
    r_ = std::move(got).record();
    const std::int64_t bcd = r_.get_int(DGKS::GKS_BCD), bcdh = r_.get_int(DGKS::GKS_BCDH);
    // The second number counts only at the last first number: with a limit of 5/10, 4/99 passes
    // and 5/11 ends the walk. Key order allows stopping here; an adult number outside its range
    // only skips the record.
    if (bcd > range_.last_bcd || (bcd == range_.last_bcd && bcdh > range_.last_bcdh)) break;
    const std::int64_t adult = r_.get_int(DGKS::GKS_ACD);
    if (adult < range_.first_adult || adult > range_.last_adult) continue;
    if (range_.wanted && !range_.wanted(r_)) continue;
    // This points at the reader's own record, which the following call overwrites.
    return &r_;
  }
  ended_ = true;
  return nullptr;
}

}  // namespace hrb::assets
