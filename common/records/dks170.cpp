#include "common/records/dks170.h"

namespace hrb {

const files::FileDecl& DKS170::decl() {
  static const files::FileDecl d{"DKS170", kSize, DKS::decl().keys};
  return d;
}

HRB_REGISTER_LAYOUT(DKS170);

}  // namespace hrb
