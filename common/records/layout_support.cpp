#include "common/records/layout_support.h"

#include <stdexcept>
#include <string>

namespace hrb::records {

DeclSet::DeclSet(std::span<const std::string_view> ids, std::uint32_t record_len,
                 const std::vector<files::KeyDecl>& keys) {
  for (std::string_view id : ids) decls_.push_back({std::string(id), record_len, keys});
}

const files::FileDecl& DeclSet::get(std::string_view file_id) const {
  const std::string_view id = file_id_of(file_id);
  for (const files::FileDecl& d : decls_)
    if (d.id == id) return d;
  throw std::invalid_argument("no file \"" + std::string(id) + "\" with this record layout");
}

}  // namespace hrb::records
