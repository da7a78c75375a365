#include "common/records/dpb.h"

namespace hrb {

const files::FileDecl& DPB::decl() {
  static const files::FileDecl d{"DPB", kSize, {records::key({{0, 5}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DPB);

}  // namespace hrb
