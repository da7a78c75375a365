#include "common/records/szr.h"

namespace hrb {

const files::FileDecl& SZR::decl(std::string_view file_id) {
  static const records::DeclSet decls(kFileIds, kSize, {records::key({{0, 4}})});
  return decls.get(file_id);
}

HRB_REGISTER_FILE_LAYOUTS(SZR);

}  // namespace hrb
