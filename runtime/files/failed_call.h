// A call of a file that the system failed, as the file layer keeps it: what kind of call
// it was (a read, a write, a sync, a lock, an open, a removal), its file and its errno.  A
// status says what failed ("94" a full disk, "95" an input-output error); the call says whether
// the disk failed a read or a write, so that a failure is told in the words of the call that
// failed, never a read as a write.
//
//   if (files::FailedCall c = files::failed_call_of(st); c.kind == files::FailedCall::Kind::Read) ...
#pragma once

#include <filesystem>

#include "runtime/files/status.h"

namespace hrb::files {

struct FailedCall {
  enum class Kind { None, Open, Read, Write, Sync, Lock, Remove };
  Kind kind = Kind::None;
  int err = 0;                  // the system's errno
  std::filesystem::path file;   // the file it was made on (a rollback journal's call its file's)
};

// The call that failed for the failure `st`, as the file layer noted it (SQLite's calls and the
// layer's own: the sequential and relative files, a keyed file's first bytes as it opens, the
// running lock): the status carries the number of its call (FileStatus::call), wherever it was
// kept or passed since, so that the call told is the one that failed for that status, never an
// earlier one already told and never lost to an operation begun before the failure is told (a
// commit, another file's read).  Kind::None for a status of another cause (a record not there,
// another program's lock, damage met in a page that was read, a fault set by a test), or one
// made from a code alone, and for a call so old that the layer keeps it no more (the 64 last).
FailedCall failed_call_of(FileStatus st);

}  // namespace hrb::files
