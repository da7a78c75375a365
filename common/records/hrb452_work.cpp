/*
 * Registers the sale work layout and declares its two-key file.
 */
#include "common/records/hrb452_work.h"

namespace hrb {

const files::FileDecl& HRB452_WORK::decl() {
  // The second key, bytes 7-17, reads the repeated fields WKS_KIND2 through WKS_BCDH2.
  static const files::FileDecl d{std::string(kId), kSize, {records::key({{0, 7}}), records::key({{7, 11}})}};
  return d;
}

HRB_REGISTER_LAYOUT(HRB452_WORK);

}  // namespace hrb
