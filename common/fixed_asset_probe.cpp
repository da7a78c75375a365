#include "common/fixed_asset_probe.h"

#include "common/records/dks.h"
#include "runtime/files/keyed_file.h"

namespace hrb::common {

files::FileStatus probe_fixed_assets(FileIds& ids, files::OpenMode mode) {
  files::KeyedFile ks(DKS::decl());
  files::FileStatus st = ks.open(ids.fget_prc("DKS "), mode);
  if (!st.ok()) return st;
  if (mode == files::OpenMode::Input) {
    const files::Got<DKS::Rec> first = ks.next<DKS::Rec>();
    st = first.none() ? files::FileStatus(files::status::kOk) : first.status();
  }
  const files::FileStatus closed = ks.close();
  return st.ok() ? closed : st;
}

}  // namespace hrb::common
