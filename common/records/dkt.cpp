#include "common/records/dkt.h"

namespace hrb {

const files::FileDecl& DKT::decl() {
  static const files::FileDecl d{"DKT", kSize, {records::key({{0, 3}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKT);

}  // namespace hrb
