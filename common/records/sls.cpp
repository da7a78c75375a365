#include "common/records/sls.h"

namespace hrb {

const files::FileDecl& SLS::decl() {
  using records::key;
  static const files::FileDecl d{"SLS",
                                 kSize,
                                 {key({{1, 4}}),
                                  key({{5, 6}, {1, 4}}),
                                  key({{11, 20}, {1, 4}}),
                                  key({{31, 8}, {1, 4}}),
                                  key({{47, 8}, {1, 4}}),
                                  key({{55, 5}, {1, 4}}),
                                  key({{60, 1}, {61, 8}, {1, 4}}),
                                  key({{157, 1}, {1, 4}})}};
  return d;
}

HRB_REGISTER_LAYOUT(SLS);

}  // namespace hrb
