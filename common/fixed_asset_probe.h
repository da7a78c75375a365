// The test of the current company's fixed-asset master that the start, the data menu and the new
// fiscal year make before they go on: the file is opened (for reading: and its first record read)
// and closed again at once, and the status of the first operation that failed is returned.  An
// empty file is no failure.  A file that is missing comes back as status "35" (kMissing), and so
// does one of neither layout (size 0, other bytes: nothing to convert, what is gone told by the
// judgement of what is not whole, whole/whole.h); a file of the older layout as "39"; a company
// that cannot be named as a blank path's status: each caller decides what those mean.
#pragma once

#include <string_view>

#include "common/file_ids.h"
#include "runtime/files/file.h"

namespace hrb::common {

// `failed`, when given, gets the name of the file whose operation failed, as messages name it
// (UTF-8): the control file when the master's path could not be read from it (its status comes
// back, never the blank path's "91"), else the fixed-asset master.
files::FileStatus probe_fixed_assets(FileIds& ids, files::OpenMode mode, std::string_view* failed = nullptr);

}  // namespace hrb::common
