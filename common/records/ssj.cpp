#include "common/records/ssj.h"

namespace hrb {

const files::FileDecl& SSJ::decl(std::string_view file_id) {
  static const records::DeclSet decls(kFileIds, kSize,
                                      {records::key({{0, 40}}), records::key({{20, 20}, {0, 20}})});
  return decls.get(file_id);
}

HRB_REGISTER_FILE_LAYOUTS(SSJ);

}  // namespace hrb
