// The last call of a file that the system failed, as the file layer keeps it: what kind of call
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

// The last call of a file on this thread that the system failed, SQLite's and the layer's own
// (the sequential and relative files, a keyed file's first bytes as it opens): forgotten as a
// keyed file opens and as each transaction or commit begins, so that it is the call of the
// operation that just failed.
// Kind::None when none failed since.
FailedCall last_failed_call();

// That call when the failure `st` is its failure (its errno gives `st`: ENOSPC "94", EIO "95",
// EACCES "37" ...), else Kind::None: a status of another cause (a record not there, another
// program's lock, damage met in a page that was read) names no call of its own.
FailedCall failed_call_of(FileStatus st);

}  // namespace hrb::files
