#include "common/records/scms.h"

namespace hrb {

const files::FileDecl& SCMS::decl() {
  static const files::FileDecl d{"SCMS", kSize, {records::key({{0, 1}})}};
  return d;
}

HRB_REGISTER_LAYOUT(SCMS);

}  // namespace hrb
