// Whole-file operations over Windows-style names (mapped like every open), for the support
// library and the data-management screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::files {

enum class FsResult {
  Ok,
  NoName,        // a name is blank or cannot be used ("..", UNC ...)
  NotFound,      // the file (or its folder, or the drive's folder) is not there
  NoAccess,      // no permission
  Exists,        // rename: the new name is taken
  InUse,         // the program has the file open
  CannotCreate,  // copy: the target cannot be created
  IoError,       // a read or write failed
  NoSpace,       // the disk is full
};

// Whether the file can be opened for reading (it is not changed).
FsResult file_exists(std::string_view name);
// Copies the file byte for byte, creating or replacing the target.  A keyed file's pending
// writes are committed first, so the copy holds them.  A target that is the source itself is
// refused (InUse) and the file left untouched.
FsResult copy_file(std::string_view from, std::string_view to);
// Starts the system writing the file's changed pages to the disk and goes on without waiting
// (writeback.h): for a large copy that a commit of the copy syncs soon after.  Nothing else
// changes; a name that cannot be mapped is passed over.
void start_writing(std::string_view name);
// Renames (moves) a file; never replaces an existing file.
FsResult rename_file(std::string_view from, std::string_view to);
// Moves a file over another one in one step: a program that looks sees the old file or the new
// one, never neither (both names on one file system; the target need not exist).  A keyed file's
// stale rollback journal under the target's name goes first, so it can never be applied to the
// new file.  Refuses either file while the program has it open.
FsResult replace_file(std::string_view from, std::string_view to);
// What an operation came to, with the status that tells it: "00" when it was done, else the
// status of the call that failed (the system's error as status_of_errno gives it, "93" for a file
// the program has open, the name's own for a name that cannot be used), so that a caller tells
// the call that failed rather than whatever errno holds by then.  It reads as its FsResult.
struct FsOutcome {
  FsResult result = FsResult::Ok;
  FileStatus status;
  operator FsResult() const { return result; }
};

// Deletes a file; refuses one the program has open.  A file that is not there is NotFound, with
// the status of the look that found it missing.
FsOutcome delete_file(std::string_view name);
// The same, as a status: "00" when the file is gone (deleted now, or not there), else the status
// of the call that failed (delete_file's).
FileStatus delete_if_there(std::string_view name);
// Free bytes on the drive or folder a name lies on ("A:" for a drive); -1 when that cannot be
// told (no such folder: no medium in the drive).
std::int64_t free_space(std::string_view name);

}  // namespace hrb::files
