#include "common/records/skr.h"

namespace hrb {

const files::FileDecl& SKR::decl() {
  static const files::FileDecl d{"SKR", kSize, {records::key({{0, 3}})}};
  return d;
}

HRB_REGISTER_LAYOUT(SKR);

}  // namespace hrb
