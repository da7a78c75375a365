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

#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::tax {

// A file a book's run could not read: its id ("DKM ", "DMT ", "SZR ") and the status of the
// positioning or read that failed.
struct Unread {
  std::string_view fid;
  files::FileStatus status = files::status::kOk;
};

// What a book tells of `u` (CP932): a file whose open at the screen's opening failed (`opened`)
// as that open, with its code; a read that failed as common::read_failure_text tells it (the
// file named, its code; another program's lock as the file in use, damage with the recovery).
std::string unread_text(common::FileIds& ids, const Unread& u, files::FileStatus opened);

struct BookFiles {
  files::KeyedFile jm_file{DJM::decl()}, km{DKM::decl()}, mt{DMT::decl()};
  DJM::Rec jm;
  // The opens of the account master and the journal, whose failure a run tells when it reads them.
  files::FileStatus km_open = files::status::kOk, mt_open = files::status::kOk;
  // false when the company master's failure was told: the screen closes.
  bool open(form::Program& screen, common::FileIds& ids);
  void close();
  // unread_text of a run's account master or journal.
  std::string unread_text(common::FileIds& ids, const Unread& u) const;
};

}  // namespace hrb::tax
