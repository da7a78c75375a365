// The records of a keyed file from a positioning to where the caller stops, a read that fails
// told apart from the end: what every screen that lists, sums or prints records in key order
// reads them through, so that a list cut by a failed read is never taken for the whole.
//
//   const files::FileStatus st = journal::each_record<DKM::Rec>(km, km.start(k, files::Rel::GE),
//                                                               [&](const DKM::Rec& r) { ...; return go_on; });
//   if (!st.ok()) tell(st);                              // the records taken are not all of them
#pragma once

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::journal {

// The records of `f` after a positioning whose status is `at`, in the positioning's order, each
// given to `take` while it returns true: "00" when the records end, when `take` stops, or when
// nothing stood at the position ("23"); the status of the positioning, or of a read, that failed
// otherwise: the records taken are then not all there are.
template <class R, class Take>
files::FileStatus each_record(files::KeyedFile& f, files::FileStatus at, Take take) {
  if (at == files::status::kNotFound) return files::status::kOk;
  if (!at.ok()) return at;
  for (;;) {
    const files::Got<R> r = f.next<R>();
    if (r.none()) return files::status::kOk;
    if (!r) return r.status();
    if (!take(*r)) return files::status::kOk;
  }
}

}  // namespace hrb::journal
