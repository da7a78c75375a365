#include "common/records/dtx3.h"

namespace hrb {

const files::FileDecl& DTX3::decl() {
  static const files::FileDecl d{"DTX3", kSize, {records::key({{0, 2}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DTX3);

}  // namespace hrb
