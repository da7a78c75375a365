#include "common/records/skrs.h"

namespace hrb {

const files::FileDecl& SKRS::decl() {
  static const files::FileDecl d{"SKRS", kSize, {records::key({{0, 9}})}};
  return d;
}

HRB_REGISTER_LAYOUT(SKRS);

}  // namespace hrb
