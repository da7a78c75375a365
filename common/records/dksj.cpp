#include "common/records/dksj.h"

namespace hrb {

const files::FileDecl& DKSJ::decl() {
  static const files::FileDecl d{"DKSJ", kSize, {records::key({{0, 1}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DKSJ);

}  // namespace hrb
