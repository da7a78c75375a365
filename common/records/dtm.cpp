#include "common/records/dtm.h"

namespace hrb {

const files::FileDecl& DTM::decl(std::string_view file_id) {
  static const records::DeclSet decls(kFileIds, kSize, {records::key({{0, 3}})});
  return decls.get(file_id);
}

HRB_REGISTER_FILE_LAYOUTS(DTM);

}  // namespace hrb
