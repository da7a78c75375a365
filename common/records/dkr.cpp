#include "common/records/dkr.h"

namespace hrb {

const files::FileDecl& DKR::decl() {
  static const files::FileDecl d{"DKR", kSize, {records::key({{0, 3}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKR);

}  // namespace hrb
