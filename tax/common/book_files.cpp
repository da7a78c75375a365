#include "tax/common/book_files.h"

namespace hrb::tax {

void BookFiles::open(common::FileIds& ids) {
  files::ignore(jm_file.open(ids.fget_prc("DJM "), files::OpenMode::Input), "a missing master reads as blank");
  files::ignore(km.open(ids.fget_prc("DKM "), files::OpenMode::Input), "the run reports what it cannot read");
  files::ignore(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input), "the run reports what it cannot read");
  jm.set(DJM::JM_KEY, 1);
  if (jm_file.read(jm) != files::status::kOk) {
    jm = DJM::Rec{};
    jm.initialize();
  }
}

void BookFiles::close() {
  files::ignore(jm_file.close(), "read only; not open when its open failed");
  files::ignore(km.close(), "read only; not open when its open failed");
  files::ignore(mt.close(), "read only; not open when its open failed");
}

}  // namespace hrb::tax
