#include "common/records/djm.h"

namespace hrb {

const files::FileDecl& DJM::decl() {
  static const files::FileDecl d{"DJM", kSize, {records::key({{0, 1}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DJM);

}  // namespace hrb
