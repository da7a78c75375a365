// A disk that fails one system call, for tests and the crash tools: what a full disk, an I/O
// error or a folder made read-only does to a writer at one exact moment.  The library
// `hrb_fail_calls` wraps the file calls of the C library (open, write, sync, rename, unlink,
// fcntl locks ...): linked into a test program, or put before the C library with LD_PRELOAD into
// any program, every call of the program and of every library it loads (SQLite's among them)
// goes through it; unarmed, each passes straight on.  Armed, the n-th call of the kinds asked
// whose file's path contains a given part fails with the errno given, as the system would fail
// it, and every other call passes on.
//
//   using namespace hrb::testing;
//   FailCalls::fail(kSync | kWrite, "D0001MT.DAT-journal", 3, EIO);   // the third fails
//   ... the action ...
//   EXPECT_EQ(FailCalls::failed(), 1);
//   FailCalls::off();
//
//   FailCalls::count(kSync, "D0001");      // counts, fails nothing: the positions to sweep
//   ... the action ...
//   for (int n = 1; n <= FailCalls::counted(); ++n) ...
//
// A program is armed from its environment when the library loads:
//
//   HRB_FAIL_CALL='sync,write:D0001MT.DAT-journal#3=EIO' winnr ...
//   HRB_FAIL_CALL='rename:SAVE#2=ENOSPC*3'     the second rename and the two after it fail
//   HRB_FAIL_CALL='all:DATA#0'                 counts only (n = 0)
//   HRB_FAIL_CALL_LOG=FILE                     each call matched, numbered: "3 sync /x/D0001MT.DAT"
//                                              and "FAILED EIO" after the one failed
//
// The kinds: open (open, openat, creat, fopen), write (write, pwrite, writev), sync (fsync,
// fdatasync), rename (rename, renameat), unlink (unlink, unlinkat, rmdir, remove), lock (the lock
// takes of fcntl and of flock, not their release), read (read, pread), truncate (ftruncate, truncate), mkdir;
// "all" for every one.  The path of a call on a descriptor is the file the descriptor names
// (/proc/self/fd); a rename matches by either name.  A child made by fork inherits the state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hrb::testing {

enum CallKind : unsigned {
  kOpen = 1u << 0,
  kWrite = 1u << 1,
  kSync = 1u << 2,
  kRename = 1u << 3,
  kUnlink = 1u << 4,
  kLock = 1u << 5,
  kRead = 1u << 6,
  kTruncate = 1u << 7,
  kMkdir = 1u << 8,
  kAllCalls = (1u << 9) - 1,
};

// The name of one kind as HRB_FAIL_CALL and the log write it ("sync").
std::string_view call_kind_name(unsigned kind);

struct FailCalls {
  // From now on, the `nth` call (1 the first) of `kinds` on a path containing `path_part` (every
  // path when empty) fails with `err`, and so do the `times - 1` matching calls after it.
  static void fail(unsigned kinds, std::string_view path_part, int nth, int err, int times = 1);
  // Counts the calls that match, failing none.
  static void count(unsigned kinds, std::string_view path_part);
  // Matching calls seen since the last fail() or count(), and how many of them failed.
  static int counted();
  static int failed();
  // What the calls matched were, in their order: "sync /x/D0001MT.DAT-journal" (kept only for the
  // first few thousand).
  static std::vector<std::string> calls();
  // Nothing fails and nothing is counted any more.
  static void off();
  // The errno of a name as HRB_FAIL_CALL writes it (EIO, ENOSPC, EACCES, EROFS, EDQUOT, EAGAIN,
  // or a number); 0 for none.
  static int errno_of(std::string_view name);
};

// Arms the calls for as long as it lives (off() at its end).
class FailingCalls {
 public:
  FailingCalls(unsigned kinds, std::string_view path_part, int nth, int err, int times = 1) {
    FailCalls::fail(kinds, path_part, nth, err, times);
  }
  ~FailingCalls() { FailCalls::off(); }
  FailingCalls(const FailingCalls&) = delete;
  FailingCalls& operator=(const FailingCalls&) = delete;
};

}  // namespace hrb::testing
