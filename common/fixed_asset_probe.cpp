#include "common/fixed_asset_probe.h"

#include "common/in_use.h"
#include "common/records/dks.h"
#include "runtime/files/keyed_file.h"

namespace hrb::common {

files::FileStatus probe_fixed_assets(FileIds& ids, files::OpenMode mode, std::string_view* failed) {
  files::KeyedFile ks(DKS::decl());
  const std::string path = ids.fget_prc("DKS ");
  if (failed) *failed = label_of("SCMK");
  if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return control;
  if (failed) *failed = label_of("DKS ");
  files::FileStatus st = ks.open(path, mode);
  if (!st.ok()) return st;
  if (mode == files::OpenMode::Input) {
    const files::Got<DKS::Rec> first = ks.next<DKS::Rec>();
    st = first.none() ? files::FileStatus(files::status::kOk) : first.status();
  }
  const files::FileStatus closed = ks.close();
  return st.ok() ? closed : st;
}

}  // namespace hrb::common
