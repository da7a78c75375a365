#include "tax/common/book_files.h"

#include "common/opening.h"

namespace hrb::tax {

bool BookFiles::open(form::Program& screen, common::FileIds& ids) {
  // Read, or no company (jm blank): the book opens; a failure was told.
  if (common::open_company_master(screen, jm_file, ids, files::OpenMode::Input, jm) == common::MasterOpening::Failed)
    return false;
  files::ignore(km.open(ids.fget_prc("DKM "), files::OpenMode::Input), "the run reports what it cannot read");
  files::ignore(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input), "the run reports what it cannot read");
  return true;
}

void BookFiles::close() {
  files::ignore(jm_file.close(), "read only; not open when its open failed");
  files::ignore(km.close(), "read only; not open when its open failed");
  files::ignore(mt.close(), "read only; not open when its open failed");
}

}  // namespace hrb::tax
