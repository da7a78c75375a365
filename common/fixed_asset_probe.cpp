#include "common/fixed_asset_probe.h"

#include "common/in_use.h"
#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "runtime/files/keyed_file.h"

namespace hrb::common {

files::FileStatus probe_fixed_assets(FileIds& ids, files::OpenMode mode, std::string_view* failed) {
  files::KeyedFile ks(DKS::decl());
  const std::string path = ids.fget_prc("DKS ");
  if (failed) *failed = label_of("SCMK");
  if (const files::FileStatus control = ids.control_file_status(); !control.ok()) return control;
  if (failed) *failed = label_of("DKS ");
  files::FileStatus st = ks.open(path, mode);
  // Another layout is the older one only where the file opens with it: a file of neither (size
  // 0, other bytes) is nothing to convert, and no rebuild reads it; it is told as a file gone by
  // the judgement of what is not whole (whole/whole.h).
  // An open of it that fails for another reason (a lock, the disk, a permission) is that failure,
  // never a file not there.
  if (st == files::status::kMismatch) {
    files::KeyedFile older(DKS170::decl());
    if (const files::FileStatus o = older.open(path, files::OpenMode::Input); !o.ok())
      return o == files::status::kMismatch || o == files::status::kDamaged ? files::FileStatus(files::status::kMissing) : o;
    files::ignore(older.close(), "read only");
  }
  if (!st.ok()) return st;
  if (mode == files::OpenMode::Input) {
    const files::Got<DKS::Rec> first = ks.next<DKS::Rec>();
    st = first.none() ? files::FileStatus(files::status::kOk) : first.status();
  }
  const files::FileStatus closed = ks.close();
  return st.ok() ? closed : st;
}

}  // namespace hrb::common
