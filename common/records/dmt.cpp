#include "common/records/dmt.h"

namespace hrb {

const files::FileDecl& DMT::decl() {
  using records::key;
  // Segments: account (0,6) or main account (0,3), next-year mark (93,1), date (6,8), MT-KEY
  // (14,9); key 2 and 4 break MT-KEY up: sequence (23,3), slip (15,5), line and posting (20,3),
  // side (14,1).
  static const files::FileDecl d{"DMT",
                                 kSize,
                                 {key({{14, 9}}),
                                  key({{0, 6}, {93, 1}, {6, 8}, {14, 9}}),
                                  key({{0, 6}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}),
                                  key({{0, 3}, {93, 1}, {6, 8}, {14, 9}}),
                                  key({{0, 3}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}),
                                  key({{6, 8}, {14, 9}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DMT);

}  // namespace hrb
