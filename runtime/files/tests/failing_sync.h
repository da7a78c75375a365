// A disk that fails a sync, for tests of what a failed commit leaves: while a FailingSync lives,
// every SQLite connection opened goes through a file layer of its own over the system's, which
// makes the next syncs of the files whose names end as asked fail with SQLITE_IOERR_FSYNC, as a
// disk or a network share that fails a write at that moment does.  SQLite's own commit meets the
// failure (the rollback journal's sync before any page of the file is written), not a fault of
// the file layer's (files::inject_fault).
//
//   files::testing::FailingSync disk;          // before the files are opened
//   ...
//   disk.fail("D0012MT.DAT-journal");           // the journal's next sync fails
//   EXPECT_EQ(files::commit_all(), "95");
//
// Make it before anything opens a file (a connection opened before goes on as it was) and let
// it end after every file is closed.
#pragma once

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/files/detail.h"

namespace hrb::files::testing {

class FailingSync {
 public:
  FailingSync() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "hrb-failing-sync";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FailingSync::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingSync() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;

  // The next `times` syncs of a file whose name ends with `suffix` fail.
  void fail(std::string suffix, int times = 1) {
    suffix_ = std::move(suffix);
    left_ = times;
  }
  // How many syncs failed so far.
  int failed() const { return failed_; }

 private:
  struct File {
    sqlite3_file base;
    FailingSync* owner;
    sqlite3_file* real;
    std::string* name;
  };
  static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* real_of(sqlite3_file* f) { return of(f)->real; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* out, int flags, int* out_flags) {
    auto* self = static_cast<FailingSync*>(vfs->pAppData);
    File* f = of(out);
    std::memset(static_cast<void*>(f), 0, sizeof(File));
    f->owner = self;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(out) + sizeof(File));
    const int rc = self->real_->xOpen(self->real_, name, f->real, flags, out_flags);
    if (rc != SQLITE_OK || !f->real->pMethods) return rc;
    f->name = new std::string(name ? name : "");
    f->base.pMethods = &methods();
    return SQLITE_OK;
  }
  // Every method passes to the system's file, the sync looked at first.  Version 1: no shared
  // memory (the file layer uses no WAL) and no memory map.
  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods m = [] {
      sqlite3_io_methods x{};
      x.iVersion = 1;
      x.xClose = &FailingSync::close;
      x.xSync = &FailingSync::sync;
      x.xRead = [](sqlite3_file* g, void* p, int n, sqlite3_int64 at) { return real_of(g)->pMethods->xRead(real_of(g), p, n, at); };
      x.xWrite = [](sqlite3_file* g, const void* p, int n, sqlite3_int64 at) {
        return real_of(g)->pMethods->xWrite(real_of(g), p, n, at);
      };
      x.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) { return real_of(g)->pMethods->xTruncate(real_of(g), n); };
      x.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) { return real_of(g)->pMethods->xFileSize(real_of(g), n); };
      x.xLock = [](sqlite3_file* g, int l) { return real_of(g)->pMethods->xLock(real_of(g), l); };
      x.xUnlock = [](sqlite3_file* g, int l) { return real_of(g)->pMethods->xUnlock(real_of(g), l); };
      x.xCheckReservedLock = [](sqlite3_file* g, int* r) { return real_of(g)->pMethods->xCheckReservedLock(real_of(g), r); };
      x.xFileControl = [](sqlite3_file* g, int op, void* arg) { return real_of(g)->pMethods->xFileControl(real_of(g), op, arg); };
      x.xSectorSize = [](sqlite3_file* g) { return real_of(g)->pMethods->xSectorSize(real_of(g)); };
      x.xDeviceCharacteristics = [](sqlite3_file* g) { return real_of(g)->pMethods->xDeviceCharacteristics(real_of(g)); };
      return x;
    }();
    return m;
  }
  static int close(sqlite3_file* g) {
    File* f = of(g);
    const int rc = f->real->pMethods->xClose(f->real);
    delete f->name;
    f->name = nullptr;
    return rc;
  }
  static int sync(sqlite3_file* g, int flags) {
    File* f = of(g);
    FailingSync& s = *f->owner;
    if (s.left_ > 0 && !s.suffix_.empty() && std::string_view(*f->name).ends_with(s.suffix_)) {
      --s.left_;
      ++s.failed_;
      // Kept as the file layer keeps a sync the disk failed under it.
      hrb::files::detail::note_failed_call(hrb::files::FailedCall::Kind::Sync, EIO, *f->name);
      return SQLITE_IOERR_FSYNC;
    }
    return f->real->pMethods->xSync(f->real, flags);
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::string suffix_;
  int left_ = 0;
  int failed_ = 0;
};

}  // namespace hrb::files::testing
