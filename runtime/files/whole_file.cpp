/*
 * Replaces a file by way of a second file beside it, and reads a plain file into memory. Both
 * resolve the name first and return its status if it is unusable. A replacement then goes in a
 * fixed order: take the group, clear the work name, write, sync, close, rename, sync the folder.
 * The first step to fail gives the status returned.
 */
#include "runtime/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "runtime/files/detail.h"
#include "runtime/files/group_lock.h"

namespace hrb::files {
namespace fs = std::filesystem;

bool sync_path(const fs::path& p, bool folder) {
  // A folder cannot be opened for writing, and fsync needs only a read descriptor.
  const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

namespace {

// The bytes written whole into `fd`, the file `file`.
FileStatus write_all(int fd, const fs::path& file, std::string_view bytes) {
  // A write may take fewer bytes than asked: of 10 bytes with 4 taken, the next call offers the 6
  // from offset 4.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return detail::failed_call_status(FailedCall::Kind::Write, errno, file);
    done += static_cast<std::size_t>(n);
  }
  return status::kOk;
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  // Looks at the name itself, so a link to a folder does not count as one.
  return fs::is_directory(fs::symlink_status(p, ec));
}

}  // namespace

std::string_view work_name_file(std::string_view name) {
  if (name.ends_with(kOutputWork)) return name.substr(0, name.size() - kOutputWork.size());
  if (name.size() <= kMadeWork.size() + kMadeWorkDigits) return {};
  // For "D0012KS.DAT.made-1f2e3d4c5b6a7988", 33 - 16 - 6 gives 11, the length of "D0012KS.DAT".
  // The size test above keeps this from wrapping below zero and demands at least one character
  // before the suffix.
  const std::size_t at = name.size() - kMadeWorkDigits - kMadeWork.size();
  if (name.substr(at, kMadeWork.size()) != kMadeWork) return {};
  for (const char c : name.substr(at + kMadeWork.size()))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  return name.substr(0, at);
}

FileStatus put_whole(std::string_view name, std::string_view bytes, std::string_view work) {
  const MappedName m = detail::resolve(name);
  if (!m.status.ok()) return m.status;
  if (auto f = detail::take_fault(m.path, Op::Open)) return *f;
  GroupHold group;
  if (FileStatus g = group.take(m.path); !g.ok()) return g;
  const fs::path made = m.path.string() + std::string(work);
  if (is_folder(m.path) || is_folder(made)) return status::kFailed;
  std::error_code ec;
  // Removed rather than just truncated: opening a leftover link would write into its target.
  fs::remove(made, ec);
  const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return detail::errno_status(errno);
  FileStatus st = detail::take_fault(m.path, Op::Write).value_or(status::kOk);
  if (st.ok()) st = write_all(fd, made, bytes);
  // Must come before the rename, or a crash could leave the new name on a file whose bytes never
  // reached the disk.
  if (st.ok() && ::fsync(fd) != 0) st = detail::failed_call_status(FailedCall::Kind::Sync, errno, made);
  // Closes even after a failure, but keeps the earlier status.
  if (::close(fd) != 0 && st.ok()) st = detail::errno_status(errno, status::kIoError);
  if (st.ok() && ::rename(made.c_str(), m.path.c_str()) != 0) st = detail::errno_status(errno);
  if (!st.ok()) {
    fs::remove(made, ec);
    return st;
  }
  // The rename on the disk before the caller goes on from the new file; a folder that cannot be
  // synced still holds the new file, whose bytes are on the disk.
  (void)sync_path(m.path.parent_path(), true);
  return status::kOk;
}

namespace {

FileStatus read_whole(const MappedName& m, std::string& out) {
  // Cleared first, so every early return leaves it empty.
  out.clear();
  if (!m.status.ok()) return m.status;
  if (auto f = detail::take_fault(m.path, Op::Open)) return *f;
  // Only a plain file is one (never opened otherwise: a pipe would wait for a writer).
  struct stat st {};
  if (::stat(m.path.c_str(), &st) != 0) return detail::errno_status(errno);
  if (!S_ISREG(st.st_mode)) return status::kMissing;
  const int fd = ::open(m.path.c_str(), O_RDONLY | O_CLOEXEC);
  // The file can vanish between the stat and this open.
  if (fd < 0) return errno == ENOENT ? status::kMissing : detail::failed_call_status(FailedCall::Kind::Open, errno, m.path, status::kFailed);
  FileStatus r = detail::take_fault(m.path, Op::Read).value_or(status::kOk);
  char block[65536];
  while (r.ok()) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r = detail::failed_call_status(FailedCall::Kind::Read, errno, m.path);
    // Zero is the end of the file and leaves `r` ok.
    if (n <= 0) break;
    out.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Blocks read before a failure are dropped.
  if (!r.ok()) out.clear();
  return r;
}

}  // namespace

FileStatus read_whole(std::string_view name, std::string& out) { return read_whole(detail::resolve(name), out); }
FileStatus read_whole(const HostPath& file, std::string& out) { return read_whole(detail::resolve(file), out); }

bool clear_work_name(const fs::path& work) {
  std::error_code ec;
  // A link is judged and removed itself, not its target.
  const fs::file_status s = fs::symlink_status(work, ec);
  if (!fs::exists(s)) return true;
  if (fs::is_directory(s) && !fs::is_empty(work, ec)) return false;
  return fs::remove(work, ec) && !ec;
}

}  // namespace hrb::files
