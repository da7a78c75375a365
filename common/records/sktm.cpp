#include "common/records/sktm.h"

namespace hrb {

const files::FileDecl& SKTM::decl() {
  static const files::FileDecl d{"SKTM", kSize, DKT::decl().keys};
  return d;
}

HRB_REGISTER_LAYOUT(SKTM);

}  // namespace hrb
