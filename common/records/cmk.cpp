#include "common/records/cmk.h"

namespace hrb {

const files::FileDecl& CMK::decl() {
  static const files::FileDecl d{"CMK", kSize, {}};
  return d;
}

HRB_REGISTER_LAYOUT(CMK);

}  // namespace hrb
