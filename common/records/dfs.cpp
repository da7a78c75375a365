#include "common/records/dfs.h"

namespace hrb {

const files::FileDecl& DFS::decl() {
  static const files::FileDecl d{"DFS", kSize, {records::key({{0, 5}})}};
  return d;
}

HRB_REGISTER_LAYOUT(DFS);

}  // namespace hrb
