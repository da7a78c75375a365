// Rewrites of many records of a keyed file in one pass (a conversion that changes a field of a
// large part of a file, such as the tax classes of the journal's postings).
#pragma once

#include <cstddef>
#include <functional>

#include "runtime/files/keyed_file.h"

namespace hrb::files {

// Offers every record of `f` (open for update), in prime-key order, to `change`, which may alter
// the bytes it is given and returns whether it did; each record it changed is rewritten, as a
// rewrite of it would, inside the current batch (the caller commits, or gives the unit up).  No
// key of a record may change ("90", and nothing of the pass stays); a failing rewrite (an
// injected fault) fails the pass the same way.  The records are read and rewritten by one pass
// through the file's record tree, and the entries of the keys that hold copies of the records by
// one pass through each of those trees, instead of a seek for each record in each tree.
// `rewritten` receives the number of records changed.  "00" or why the pass failed.
FileStatus rewrite_each(KeyedFile& f, const std::function<bool(char* rec)>& change, std::size_t* rewritten = nullptr);

}  // namespace hrb::files
