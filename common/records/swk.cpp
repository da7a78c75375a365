#include "common/records/swk.h"

namespace hrb {

const files::FileDecl& SWK::decl(std::string_view file_id) {
  static const records::DeclSet decls(kFileIds, kSize, {records::key({{0, 6}})});
  return decls.get(file_id);
}

HRB_REGISTER_FILE_LAYOUTS(SWK);

}  // namespace hrb
