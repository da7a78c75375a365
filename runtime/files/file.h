// What every file organisation shares: open modes, the batching of writes, and the seam that
// lets tests fail an operation on purpose.
//
// Batching: writes to keyed files are collected in one transaction per file, opened by the first
// write.  commit_all() commits them all; the form layer calls it when an event returns and before
// a message box, a dialog, a child screen or a support call, so each user action reaches the disk
// whole or not at all.  A long run commits by itself every auto_commit_every() operations, and
// closing a file commits its pending writes.  A failed operation ("22", "23" ...) never rolls back
// what the batch already holds; a failed commit gives the whole batch up (commit_all).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "runtime/files/path_map.h"
#include "runtime/files/status.h"

namespace hrb::files {

enum class OpenMode { Input, Output, IO, Extend };

// Commits every pending write transaction of the process and releases the read positions held
// inside the data files (the next read next picks up where it was).  Also flushes buffered
// sequential writes.  Returns "00", or the first failure ("9x": "95" a sync or a write the disk
// failed, "94" a full disk, "92" a damaged page met on the way, "93" a lock another program kept
// past the busy wait).  A batch that could not be committed is given up whole, whether SQLite
// rolled its transaction back by itself or not: every file of its connection stays as the last
// commit left it, its write locks go, the unit's AtCommit is dropped unrun, and nothing of the
// batch reaches the disk later; the failure is told by this call only.  (A unit whose files
// commit apart on two connections, README.md, may have the other connection's part committed.)
// A batch that failed to commit by itself (auto_commit_every) is told by the next commit, and
// every write of its connection until then is refused with its fault.
// `failed`, when given, is set to the host path of the file the failure names: the file whose
// changes could not go in (a damaged page, a fault set on it), else the first file of the
// connection with changes (SQLite does not say which file's sync failed).
FileStatus commit_all(std::filesystem::path* failed = nullptr);

// Operations per transaction after which a batch commits by itself (default 4096).
void set_auto_commit_every(int operations);
int auto_commit_every();

// While one lives, no batch commits by itself: a unit of any length reaches the disk whole at the
// commit that its run makes.
class NoAutoCommit {
 public:
  NoAutoCommit() : every_(auto_commit_every()) { set_auto_commit_every(1 << 30); }
  ~NoAutoCommit() { set_auto_commit_every(every_); }
  NoAutoCommit(const NoAutoCommit&) = delete;
  NoAutoCommit& operator=(const NoAutoCommit&) = delete;

 private:
  int every_;
};

// Most memory the writes held in a keyed file's batch take before they go into the file on their
// own, inside the transaction (default 256 MiB).  A file made empty in one long transaction is
// written fastest in few large flushes; a smaller limit trades some of that for memory.
void set_batch_limit(std::size_t bytes);
std::size_t batch_limit();

// How long a lock held by another program is waited for before an operation says "93" (by
// default 5 s: long enough for another program's entry or batch to commit); 0 restores it.
void set_busy_wait(int milliseconds);
int busy_wait();

// While the layer waits for another program (a lock SQLite waits for, a company's lock, the
// running mark's turn), `each` is called about every 100 ms on the thread that set it, so that
// the program's windows stay drawn.  It must neither use the files nor run anything that could
// (no event of the screens: a wait may stand inside a statement of a connection).  Empty: none.
void set_wait_hook(std::function<void()> each);
// Calls the hook when it is due (the layer's waits call it).
void waiting();

// Fault injection for tests.  The operations a fault can be set on:
enum class Op { Open, Close, Read, ReadNext, Start, Write, Rewrite, Delete, Commit };
// Makes the n-th (1 = the next) operation `op` on the file fail with `status`; the operation does
// nothing (the record area is left as it was).  The file is named as the screens name it (mapped
// like an open) or by a host path.  Each fault fires once.
void inject_fault(std::string_view name, Op op, int nth, FileStatus status);
void inject_fault(const HostPath& file, Op op, int nth, FileStatus status);
void clear_faults();

}  // namespace hrb::files
