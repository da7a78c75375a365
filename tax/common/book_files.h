// The files both consumption-tax books read: the company master, the account master and the
// journal, opened for input when the screen opens, whatever is missing: a company master without
// its record reads as blank (zero dates, no name), and a run reports what it cannot read.  Every
// file is closed when the screen closes, whichever failed to open.
//
//   tax::BookFiles files_;
//   files_.open(ids_);  ... files_.jm, files_.km, files_.mt ...  files_.close();
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"

namespace hrb::tax {

struct BookFiles {
  files::KeyedFile jm_file{DJM::decl()}, km{DKM::decl()}, mt{DMT::decl()};
  DJM::Rec jm;
  void open(common::FileIds& ids);
  void close();
};

}  // namespace hrb::tax
