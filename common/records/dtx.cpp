#include "common/records/dtx.h"

namespace hrb {

const files::FileDecl& DTX::decl() {
  static const files::FileDecl d{"DTX", kSize, {records::key({{0, 2}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DTX);

}  // namespace hrb
