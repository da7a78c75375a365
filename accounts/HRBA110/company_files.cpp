/*
 * Opens the company master, then the account master, and sums up both results in one value that
 * tells an absence from a failure.
 */
#include "accounts/HRBA110/company_files.h"

#include "common/opening.h"

namespace hrb::accounts {

CompanyFiles open_company_files(form::Program& screen, files::KeyedFile& jm_f, files::KeyedFile& km_f,
                                common::FileIds& ids, DJM::Rec& jm) {
  switch (common::open_company_master(screen, jm_f, ids, files::OpenMode::Input, jm)) {
    case common::MasterOpening::Read: break;
    case common::MasterOpening::NoCompany: return CompanyFiles::None;
    case common::MasterOpening::Failed: return CompanyFiles::Failed;
  }
  // An account master not there is a company without accounts, as a master without its record.
  bool missing = false;
  const common::NamedOpen km[] = {common::named_open(ids, "DKM ", [&](const std::string& path) {
    const files::FileStatus st = km_f.open(path, files::OpenMode::Input);
    missing = st == files::status::kMissing;
    // A missing master is passed on as opened, so that open_in_order sees no failure to tell; the
    // flag keeps the difference for the result below.
    return missing ? files::FileStatus(files::status::kOk) : st;
  })};
  const common::OpenBoxes boxes = common::open_boxes(screen);
  const auto close = [&km_f] {
    // The test is needed because km_f may not have opened.
    if (km_f.is_open()) files::ignore(km_f.close(), "opened for input: nothing to commit");
  };
  if (!common::open_in_order(km, close, boxes.retry, boxes.tell)) return CompanyFiles::Failed;
  return missing ? CompanyFiles::None : CompanyFiles::Usable;
}

}  // namespace hrb::accounts
