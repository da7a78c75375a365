// The files both consumption-tax books read: the company master, the account master and the
// journal, opened for input when the screen opens.  No company chosen, or a company master
// without its record, reads as blank (zero dates, no name), and a run reports what it cannot
// read; a company master that could not be opened or read (a lock, the disk, damage) is told by
// its file and kind and the screen closes (common::open_company_master), never shown as blank.
// Every file is closed when the screen closes, whichever failed to open.
//
//   tax::BookFiles files_;
//   if (!files_.open(*this, ids_)) return close_myself();
//   ... files_.jm, files_.km, files_.mt ...  files_.close();
#pragma once

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::tax {

struct BookFiles {
  files::KeyedFile jm_file{DJM::decl()}, km{DKM::decl()}, mt{DMT::decl()};
  DJM::Rec jm;
  // false when the company master's failure was told: the screen closes.
  bool open(form::Program& screen, common::FileIds& ids);
  void close();
};

}  // namespace hrb::tax
