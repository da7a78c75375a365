// The nine data files a journal-entry screen opens for update when it opens, in this order, and
// closes when it closes: the control file, the management file, the company master, the account
// master, the journal, the sticky notes, the descriptions, the accounts' descriptions and the
// tax-rate master.  The screen keeps the files; this names them once.
//
//   journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_}.open(ids_)
#pragma once

#include <functional>
#include <string>

#include "common/file_ids.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal {

struct EntryFiles {
  files::RelativeFile& cmk;
  files::KeyedFile &cms, &jm, &km, &mt, &fs, &tm, &tk, &zr;

  // False at the first file that does not open ("SCMK", "SCMS", "DJM", "DKM", "DMT", "DFS", "DTM",
  // "DTK", "SZR"); the screen then closes itself without a message.  A file that another program
  // holds past the layer's wait ("93") is told instead: `retry` hears the message (CP932, naming
  // the file) and says whether to try again, every file closed first; without it, or when it
  // says no, the open fails as above.
  bool open(common::FileIds& ids, const std::function<bool(const std::string& message)>& retry = {});
  // Every file closed; a file that never opened closes silently.
  void close();
};

}  // namespace hrb::journal
