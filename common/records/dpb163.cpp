#include "common/records/dpb163.h"

namespace hrb {

const files::FileDecl& DPB163::decl() {
  static const files::FileDecl d{"DPB163", kSize, {records::key({{0, 5}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DPB163);

}  // namespace hrb
