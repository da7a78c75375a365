#include "common/records/dkm.h"

namespace hrb {

const files::FileDecl& DKM::decl() {
  static const files::FileDecl d{"DKM", kSize, {records::key({{0, 6}}), records::key({{6, 3}, {3, 3}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKM);

}  // namespace hrb
