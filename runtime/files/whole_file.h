// Files on the disk whole: a file or a folder synced.
//
//   if (!files::sync_path(marker, false) || !files::sync_path(marker.parent_path(), true)) ...
#pragma once

#include <filesystem>

namespace hrb::files {

// Flushes a file, or a folder's entries (`folder`), to the disk; false when it cannot be opened
// or synced.
bool sync_path(const std::filesystem::path& p, bool folder);

}  // namespace hrb::files
