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

template <class R>
files::Got<R> none() {
  return files::Got<R>(files::status::kNotFound, R{});
}

}  // namespace

files::Got<OldRate> FileRateTables::old_rate(int life) const {
  if (life < 0 || life > 999) return none<OldRate>();
  SKR::Rec key;
  key.set(SKR::KR_TAIYONEN, life);
  const files::Got<SKR::Rec> r = kr_.get(key);
  if (!r) return files::Got<OldRate>(r.status(), OldRate{});
  return files::Got<OldRate>(r.status(), OldRate{life, whole(r->get(SKR::KR_TEIGAKU)), whole(r->get(SKR::KR_TEIRITU))});
}

files::Got<int> FileRateTables::newest_set(int ym) const {
  if (ym < 0 || ym > 999999) return none<int>();
  // The greatest key not above (ym, 999) belongs to the newest set applying in ym.
  SKRS::Rec key;
  key.set(SKRS::KRS_TEKIYOUYM, ym);
  key.set(SKRS::KRS_TAIYONEN, 999);
  if (const files::FileStatus st = krs_.start(key, files::Rel::LE, 0, true); !st.ok()) return files::Got<int>(st, 0);
  const files::Got<SKRS::Rec> r = krs_.next<SKRS::Rec>();
  return files::Got<int>(r.status(), r ? whole(r->get(SKRS::KRS_TEKIYOUYM)) : 0);
}

files::Got<NewRate> FileRateTables::new_rate(int set_ym, int life) const {
  if (set_ym < 0 || set_ym > 999999 || life < 0 || life > 999) return none<NewRate>();
  SKRS::Rec key;
  key.set(SKRS::KRS_TEKIYOUYM, set_ym);
  key.set(SKRS::KRS_TAIYONEN, life);
  const files::Got<SKRS::Rec> r = krs_.get(key);
  return files::Got<NewRate>(r.status(), r ? new_row(*r) : NewRate{});
}

files::Got<OldRate> MemoryRateTables::old_rate(int life) const {
  auto it = old_.find(life);
  if (it == old_.end()) return none<OldRate>();
  return files::Got<OldRate>(files::status::kOk, it->second);
}

files::Got<int> MemoryRateTables::newest_set(int ym) const {
  auto it = new_.upper_bound({ym, 999});
  if (it == new_.begin()) return none<int>();
  return files::Got<int>(files::status::kOk, std::prev(it)->first.first);
}

files::Got<NewRate> MemoryRateTables::new_rate(int set_ym, int life) const {
  auto it = new_.find({set_ym, life});
  if (it == new_.end()) return none<NewRate>();
  return files::Got<NewRate>(files::status::kOk, it->second);
}

}  // namespace hrb::assets
