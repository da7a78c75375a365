#include "common/records/dtx2.h"

namespace hrb {

const files::FileDecl& DTX2::decl() {
  static const files::FileDecl d{"DTX2", kSize, {records::key({{0, 2}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DTX2);

}  // namespace hrb
