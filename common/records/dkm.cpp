#include "common/records/dkm.h"

#include "runtime/decimal/decimal.h"

namespace hrb {

const files::FileDecl& DKM::decl() {
  static const files::FileDecl d{"DKM", kSize, {records::key({{0, 6}}), records::key({{6, 3}, {3, 3}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKM);

bool opening_decodes(const DKM::Rec& r, int side) {
  const files::Packed& f = side == 0 ? DKM::KM_KSZR : DKM::KM_KSZS;
  return codec::packed_valid(r.data() + f.off, f.digits);
}

}  // namespace hrb
