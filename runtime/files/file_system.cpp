#include "runtime/files/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/store.h"
#include "runtime/files/writeback.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {
FsResult from_errno(int err, FsResult otherwise) {
  switch (err) {
    case ENOENT: case ENOTDIR: return FsResult::NotFound;
    case EACCES: case EPERM: case EROFS: return FsResult::NoAccess;
    case ENOSPC: case EDQUOT: return FsResult::NoSpace;
    case EEXIST: return FsResult::Exists;
    case EBUSY: case ETXTBSY: return FsResult::InUse;
    case EIO: return FsResult::IoError;
    default: return otherwise;
  }
}

fs::path journal_of(const fs::path& p) { return fs::path(p.string() + "-journal"); }

// Before a keyed file is copied or moved as bytes: its pending writes go to disk, and a rollback
// journal left by a crash is played back, so that the bytes are a whole committed state.
void settle(const fs::path& p) {
  if (detail::is_open_in_process(p)) {
    ignore(commit_all(), "what is not committed stays out of the copy: the bytes are the last committed state");
    return;
  }
  std::error_code ec;
  if (fs::exists(journal_of(p), ec) && detail::probe_header(p) == detail::Header::Store) (void)stored_decl(p);
}
}  // namespace

FsResult file_exists(std::string_view name) {
  const MappedName m = map_name(name);
  if (!m.status.ok()) return FsResult::NoName;
  // Asked of the name, never through a descriptor of the file: closing one would let go every
  // lock the system holds for this process on the file (record locks are the process's), the
  // write locks of a unit under way among them.
  struct stat st {};
  if (::stat(m.path.c_str(), &st) != 0) return from_errno(errno, FsResult::NotFound);
  if (S_ISDIR(st.st_mode)) return FsResult::NotFound;
  if (::faccessat(AT_FDCWD, m.path.c_str(), R_OK, AT_EACCESS) != 0) return from_errno(errno, FsResult::NotFound);
  return FsResult::Ok;
}

FsResult copy_file(std::string_view from, std::string_view to) {
  const MappedName a = map_name(from), b = map_name(to);
  if (!a.status.ok() || !b.status.ok()) return FsResult::NoName;
  if (detail::is_open_in_process(b.path)) return FsResult::InUse;
  // A target that is the source itself (another spelling of its name, a hard link) would be
  // emptied before it is read; the copy is refused and the file left as it is.
  std::error_code same_ec;
  if (fs::equivalent(a.path, b.path, same_ec)) return FsResult::InUse;
  // The source's group held while it is copied: never a file another program's commit replaces.
  GroupHold group;
  if (!group.take(a.path).ok()) return FsResult::InUse;
  settle(a.path);
  const int in = ::open(a.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return from_errno(errno, FsResult::NotFound);
  // A folder is no file to copy (as for file_exists); the target is not touched.
  struct stat st {};
  if (::fstat(in, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(in);
    return FsResult::NotFound;
  }
  const int out = ::open(b.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    const FsResult r = from_errno(err, FsResult::CannotCreate);
    return r == FsResult::NotFound ? FsResult::CannotCreate : r;
  }
  std::vector<char> buf(1 << 16);
  FsResult r = FsResult::Ok;
  for (;;) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r = from_errno(errno, FsResult::IoError);
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t k = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
      if (k < 0 && errno == EINTR) continue;
      if (k < 0) {
        r = from_errno(errno, FsResult::IoError);
        break;
      }
      done += k;
    }
    if (r != FsResult::Ok) break;
  }
  ::close(in);
  if (::close(out) != 0 && r == FsResult::Ok) r = from_errno(errno, FsResult::IoError);
  // A journal left beside the old target would be played back over the new bytes.
  std::error_code ec;
  fs::remove(journal_of(b.path), ec);
  return r;
}

FsResult rename_file(std::string_view from, std::string_view to) {
  const MappedName a = map_name(from), b = map_name(to);
  if (!a.status.ok() || !b.status.ok()) return FsResult::NoName;
  if (detail::is_open_in_process(a.path)) return FsResult::InUse;
  std::error_code ec;
  if (!fs::exists(a.path, ec)) return FsResult::NotFound;
  if (fs::exists(b.path, ec)) return FsResult::Exists;
  settle(a.path);
  if (const int err = detail::rename_no_replace(a.path, b.path); err != 0) return from_errno(err, FsResult::IoError);
  fs::remove(journal_of(b.path), ec);
  return FsResult::Ok;
}

FsResult replace_file(std::string_view from, std::string_view to) {
  const MappedName a = map_name(from), b = map_name(to);
  if (!a.status.ok() || !b.status.ok()) return FsResult::NoName;
  if (detail::is_open_in_process(a.path) || detail::is_open_in_process(b.path)) return FsResult::InUse;
  std::error_code ec;
  if (!fs::exists(a.path, ec)) return FsResult::NotFound;
  settle(a.path);
  fs::remove(journal_of(b.path), ec);
  if (::rename(a.path.c_str(), b.path.c_str()) != 0) return from_errno(errno, FsResult::IoError);
  return FsResult::Ok;
}

void start_writing(std::string_view name) {
  const MappedName m = map_name(name);
  if (m.status.ok()) detail::start_writeback(m.path);
}

FsOutcome delete_file(std::string_view name) {
  const MappedName m = map_name(name);
  if (!m.status.ok()) return {FsResult::NoName, m.status};
  if (detail::is_open_in_process(m.path)) return {FsResult::InUse, status::kLocked};
  // The system's error of the call that failed, taken before anything else can change errno, and
  // noted as the removal's failed call (a file not there is no failure of a removal).
  const auto failed = [&m](FsResult otherwise) {
    const int err = errno;
    const FsResult r = from_errno(err, otherwise);
    return FsOutcome{r, r == FsResult::NotFound ? status_of_errno(err)
                                                : detail::failed_call_status(FailedCall::Kind::Remove, err, m.path)};
  };
  struct stat st {};
  if (::stat(m.path.c_str(), &st) != 0) return failed(FsResult::NotFound);
  if (S_ISDIR(st.st_mode)) return {FsResult::NotFound, status::kMissing};
  if (::unlink(m.path.c_str()) != 0) return failed(FsResult::IoError);
  std::error_code ec;
  fs::remove(journal_of(m.path), ec);
  return {FsResult::Ok, status::kOk};
}

FileStatus delete_if_there(std::string_view name) {
  const FsOutcome r = delete_file(name);
  return r == FsResult::Ok || r == FsResult::NotFound ? FileStatus(status::kOk) : r.status;
}

std::int64_t free_space(std::string_view name) {
  std::string_view n = name;
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  fs::path p;
  std::error_code ec;
  if (n.size() >= 2 && n.size() <= 3 && n[1] == ':' && (n.size() == 2 || n[2] == '\\')) {
    p = path_map().drive_folder(n[0]);
    if (!fs::is_directory(p, ec)) return -1;   // no medium in the drive
  } else {
    const MappedName m = map_name(name);
    if (!m.status.ok()) return -1;
    p = m.path;
    // A name whose file is still to be made: the folder it goes into must be there.
    if (!fs::exists(p, ec)) p = p.parent_path();
    if (!fs::exists(p, ec)) return -1;
  }
  const fs::space_info s = fs::space(p, ec);
  if (ec) return -1;
  return static_cast<std::int64_t>(s.available);
}

}  // namespace hrb::files
