#include "assets/engine/rate_tables.h"

#include "common/records/skr.h"
#include "common/records/skrs.h"

namespace hrb::assets {

namespace {

int whole(Decimal d) { return static_cast<int>(d.to_int()); }

NewRate new_row(const SKRS::Rec& r) {
  return {whole(r.get(SKRS::KRS_TEKIYOUYM)), whole(r.get(SKRS::KRS_TAIYONEN)), whole(r.get(SKRS::KRS_TEIGAKU)),
          whole(r.get(SKRS::KRS_TEIRITU)),   whole(r.get(SKRS::KRS_KAITEIRITU)), whole(r.get(SKRS::KRS_HOSYORITU))};
}

}  // namespace

std::optional<OldRate> FileRateTables::old_rate(int life) const {
  if (life < 0 || life > 999) return std::nullopt;
  SKR::Rec r;
  r.set(SKR::KR_TAIYONEN, life);
  if (!kr_.read(r).ok()) return std::nullopt;
  return OldRate{life, whole(r.get(SKR::KR_TEIGAKU)), whole(r.get(SKR::KR_TEIRITU))};
}

std::optional<int> FileRateTables::newest_set(int ym) const {
  if (ym < 0 || ym > 999999) return std::nullopt;
  // The greatest key not above (ym, 999) belongs to the newest set applying in ym.
  SKRS::Rec r;
  r.set(SKRS::KRS_TEKIYOUYM, ym);
  r.set(SKRS::KRS_TAIYONEN, 999);
  if (!krs_.start(r, files::Rel::LE, 0, true).ok()) return std::nullopt;
  if (!krs_.read_next(r).ok()) return std::nullopt;
  return whole(r.get(SKRS::KRS_TEKIYOUYM));
}

std::optional<NewRate> FileRateTables::new_rate(int set_ym, int life) const {
  if (set_ym < 0 || set_ym > 999999 || life < 0 || life > 999) return std::nullopt;
  SKRS::Rec r;
  r.set(SKRS::KRS_TEKIYOUYM, set_ym);
  r.set(SKRS::KRS_TAIYONEN, life);
  if (!krs_.read(r).ok()) return std::nullopt;
  return new_row(r);
}

std::optional<OldRate> MemoryRateTables::old_rate(int life) const {
  auto it = old_.find(life);
  if (it == old_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> MemoryRateTables::newest_set(int ym) const {
  auto it = new_.upper_bound({ym, 999});
  if (it == new_.begin()) return std::nullopt;
  return std::prev(it)->first.first;
}

std::optional<NewRate> MemoryRateTables::new_rate(int set_ym, int life) const {
  auto it = new_.find({set_ym, life});
  if (it == new_.end()) return std::nullopt;
  return it->second;
}

}  // namespace hrb::assets
