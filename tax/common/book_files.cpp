#include "tax/common/book_files.h"

#include "common/failure_text.h"
#include "common/opening.h"

namespace hrb::tax {

bool BookFiles::open(form::Program& screen, common::FileIds& ids) {
  // Read, or no company (jm blank): the book opens; a failure was told.
  if (common::open_company_master(screen, jm_file, ids, files::OpenMode::Input, jm) == common::MasterOpening::Failed)
    return false;
  // A file that does not open is told by the run that reads it (unread_text).
  km_open = km.open(ids.fget_prc("DKM "), files::OpenMode::Input);
  mt_open = mt.open(ids.fget_prc("DMT "), files::OpenMode::Input);
  return true;
}

std::string BookFiles::unread_text(common::FileIds& ids, const Unread& u) const {
  return tax::unread_text(ids, u, u.fid == "DMT " ? mt_open : u.fid == "DKM " ? km_open : files::status::kOk);
}

std::string unread_text(common::FileIds& ids, const Unread& u, files::FileStatus opened) {
  const std::string_view what = common::label_of(u.fid);
  const std::string path = ids.fget_prc(u.fid);
  if (!opened.ok())
    return common::call_failure_text({.what = what, .file = path, .status = opened, .step = files::FailedCall::Kind::Open});
  return common::read_failure_text(what, u.status, path);
}

void BookFiles::close() {
  files::ignore(jm_file.close(), "read only; not open when its open failed");
  files::ignore(km.close(), "read only; not open when its open failed");
  files::ignore(mt.close(), "read only; not open when its open failed");
}

}  // namespace hrb::tax
