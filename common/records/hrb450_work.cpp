/*
 * Registers the list's work layout and supplies its file declaration.
 */
#include "common/records/hrb450_work.h"

namespace hrb {

const files::FileDecl& HRB450_WORK::decl() {
  // Built on the first call, then shared; key bytes 0-6 match WKS_KEY.
  static const files::FileDecl d{std::string(kId), kSize, {records::key({{0, 7}})}};
  return d;
}

HRB_REGISTER_LAYOUT(HRB450_WORK);

}  // namespace hrb
