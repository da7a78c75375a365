#include "common/records/dmt.h"

namespace hrb {

const files::FileDecl& DMT::decl() {
  using records::key;
  using records::walked_key;
  // Segments: account (0,6) or main account (0,3), next-year mark (93,1), date (6,8), MT-KEY
  // (14,9); key 2 and 4 break MT-KEY up: sequence (23,3), slip (15,5), line and posting (20,3),
  // side (14,1).  The ledgers read an account's or a main account's postings at length in the
  // order of keys 1-4, so their entries keep copies of the records.
  static const files::FileDecl d{"DMT",
                                 kSize,
                                 {key({{14, 9}}),
                                  walked_key({{0, 6}, {93, 1}, {6, 8}, {14, 9}}),
                                  walked_key({{0, 6}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}),
                                  walked_key({{0, 3}, {93, 1}, {6, 8}, {14, 9}}),
                                  walked_key({{0, 3}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}),
                                  key({{6, 8}, {14, 9}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DMT);

}  // namespace hrb
