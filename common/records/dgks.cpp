#include "common/records/dgks.h"

namespace hrb {

const files::FileDecl& DGKS::decl() {
  static const files::FileDecl d{
      "DGKS", kSize, {records::key({{1, 6}}), records::key({{7, 4}}, true), records::key({{11, 7}}, true)}};
  return d;
}

DGKS::Rec DGKS::new_animal() {
  Rec r;
  r.initialize();
  return r;
}

DGKS::Rec DGKS::new_settings() {
  Rec r;
  r.set(GKS_KEY, kSettingsKey);
  r.set(GKS_ACD, 0);
  r.set(GKS_SSCD, 0);
  r.set(GKS_SSCDH, 0);
  for (const files::Packed& p : {GKSZ_BIRGAK, GKSZ_FDMGAK, GKSZ_FDMGAKN}) r.set(p, 0);
  r.set(GKSZ_SSCD, 0);
  r.set(GKSZ_TNENSU, 0);
  return r;
}

HRB_REGISTER_LAYOUT(DGKS);

}  // namespace hrb
