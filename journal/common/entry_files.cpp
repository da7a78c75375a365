#include "journal/common/entry_files.h"

namespace hrb::journal {

bool EntryFiles::open(common::FileIds& ids) {
  using files::OpenMode;
  auto ok = [](files::FileStatus st) { return st == files::status::kOk; };
  return ok(cmk.open(ids.fget_prc("SCMK"), OpenMode::IO)) && ok(cms.open(ids.fget_prc("SCMS"), OpenMode::IO)) &&
         ok(jm.open(ids.fget_prc("DJM "), OpenMode::IO)) && ok(km.open(ids.fget_prc("DKM "), OpenMode::IO)) &&
         ok(mt.open(ids.fget_prc("DMT "), OpenMode::IO)) && ok(fs.open(ids.fget_prc("DFS "), OpenMode::IO)) &&
         ok(tm.open(ids.fget_prc("DTM "), OpenMode::IO)) && ok(tk.open(ids.fget_prc("DTK "), OpenMode::IO)) &&
         ok(zr.open(ids.fget_prc("SZR "), OpenMode::IO));
}

void EntryFiles::close() {
  for (files::FileStatus st : {cmk.close(), cms.close(), jm.close(), km.close(), mt.close(), fs.close(), tm.close(),
                               tk.close(), zr.close()})
    files::ignore(st, "its writes were committed as each event returned");
}

}  // namespace hrb::journal
