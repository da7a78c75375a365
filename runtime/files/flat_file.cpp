#include "runtime/files/flat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/group_lock.h"
#include "runtime/text/text.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace detail {

class FlatBase : public OpenFile {
 public:
  explicit FlatBase(std::uint32_t record_len) : len(record_len) {
    if (record_len == 0) throw std::invalid_argument("file declared without a record length");
  }
  ~FlatBase() override {
    if (fd >= 0) ignore(close_file(), "a destructor cannot report");
  }

  FileStatus open_file(const MappedName& m, OpenMode md, int flags) {
    if (fd >= 0) return status::kAlreadyOpen;
    if (!m.status.ok()) return m.status;
    if (auto f = take_fault(m.path, Op::Open)) return *f;
    GroupHold held;
    if (FileStatus g = held.take(m.path); !g.ok()) return g;
    const int d = ::open(m.path.c_str(), flags | O_CLOEXEC, 0666);
    if (d < 0) {
      const int err = errno;
      if (err != ENOENT) return detail::failed_call_status(FailedCall::Kind::Open, err, m.path, status::kFailed);
      return errno_status(err);
    }
    struct stat st {};
    if (::fstat(d, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(d);
      return status::kFailed;
    }
    group = std::move(held);
    fd = d;
    path = m.path;
    fid = file_id(m.path);
    mode = md;
    rbuf.resize(64 * 1024);
    rpos = rend = 0;
    eof = at_end = false;
    last_off = -1;
    read_off = 0;
    next_rel = 1;
    register_open(this);
    return status::kOk;
  }

  FileStatus close_file() {
    if (fd < 0) return status::kNotOpen;
    if (auto f = take_fault(path, Op::Close)) return *f;
    FileStatus st = flush();
    if (::close(fd) != 0 && st.ok()) st = errno_status(errno, status::kIoError);
    fd = -1;
    group.release();
    unregister_open(this);
    wbuf.clear();
    return st;
  }

  FileStatus flush() {
    std::size_t done = 0;
    while (done < wbuf.size()) {
      const ssize_t n = ::write(fd, wbuf.data() + done, wbuf.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        wbuf.erase(0, done);
        return detail::failed_call_status(FailedCall::Kind::Write, err, path);
      }
      done += static_cast<std::size_t>(n);
    }
    wbuf.clear();
    return status::kOk;
  }
  FileStatus append(const char* p, std::size_t n) {
    wbuf.append(p, n);
    return wbuf.size() >= 64 * 1024 ? flush() : status::kOk;
  }

  FileStatus commit() override { return fd >= 0 ? flush() : status::kOk; }
  std::filesystem::path failed_file() const override { return path; }
  FileId id() const override { return fid; }

  // Buffered reading: up to n bytes; fewer only at the end of the file.  -1 on an error.
  ssize_t take(char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
      if (rpos == rend && !refill()) break;
      const std::size_t k = std::min(n - got, rend - rpos);
      std::memcpy(out + got, rbuf.data() + rpos, k);
      rpos += k;
      got += k;
    }
    if (read_error) return -1;
    return static_cast<ssize_t>(got);
  }
  bool refill() {
    if (eof) return false;
    for (;;) {
      const ssize_t n = ::read(fd, rbuf.data(), rbuf.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read_error = errno;
        read_failure = detail::failed_call_status(FailedCall::Kind::Read, read_error, path);
      }
      if (n <= 0) {
        eof = true;
        return false;
      }
      rpos = 0;
      rend = static_cast<std::size_t>(n);
      read_off += static_cast<off_t>(n);
      return true;
    }
  }
  // Offset in the file of the next byte take() returns.
  off_t tell() const { return read_off - static_cast<off_t>(rend - rpos); }

  bool check_open_for_read() const { return fd >= 0 && (mode == OpenMode::Input || mode == OpenMode::IO); }

  std::uint32_t len;
  int fd = -1;
  GroupHold group;   // the group of files the open file belongs to, held shared while it is open
  fs::path path;
  FileId fid;
  OpenMode mode = OpenMode::Input;
  std::string wbuf;
  std::vector<char> rbuf;
  std::size_t rpos = 0, rend = 0;
  off_t read_off = 0;
  bool eof = false, at_end = false;
  int read_error = 0;
  FileStatus read_failure;   // the status of that failed read, as its call's (failed_call.h)
  off_t last_off = -1;
  std::uint64_t next_rel = 1;
};

}  // namespace detail

namespace {
using detail::FlatBase;

int flags_for(OpenMode mode, bool line) {
  switch (mode) {
    case OpenMode::Input: return O_RDONLY;
    case OpenMode::Output: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::IO: return line ? -1 : O_RDWR;
    case OpenMode::Extend: return O_WRONLY | O_CREAT | O_APPEND;
  }
  return -1;
}

FileStatus pread_all(int fd, const std::filesystem::path& path, char* out, std::size_t n, off_t off, std::size_t& got) {
  got = 0;
  while (got < n) {
    const ssize_t k = ::pread(fd, out + got, n - got, off + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) {
      return detail::failed_call_status(FailedCall::Kind::Read, errno, path);
    }
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  return status::kOk;
}

FileStatus pwrite_all(int fd, const std::filesystem::path& path, const char* p, std::size_t n, off_t off) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t k = ::pwrite(fd, p + done, n - done, off + static_cast<off_t>(done));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) {
      return detail::failed_call_status(FailedCall::Kind::Write, errno, path);
    }
    done += static_cast<std::size_t>(k);
  }
  return status::kOk;
}

bool all_zero(const char* p, std::size_t n) {
  return std::all_of(p, p + n, [](char c) { return c == '\0'; });
}
}  // namespace

// ---------------------------------------------------------------- sequential

SequentialFile::SequentialFile(std::uint32_t record_len) : p_(std::make_unique<FlatBase>(record_len)) {}
SequentialFile::~SequentialFile() = default;
SequentialFile::SequentialFile(SequentialFile&&) noexcept = default;
SequentialFile& SequentialFile::operator=(SequentialFile&&) noexcept = default;
bool SequentialFile::is_open() const { return p_->fd >= 0; }
std::uint32_t SequentialFile::record_len() const { return p_->len; }

FileStatus SequentialFile::open(std::string_view name, OpenMode mode) {
  return p_->open_file(detail::resolve(name), mode, flags_for(mode, false));
}
FileStatus SequentialFile::open(const HostPath& file, OpenMode mode) {
  return p_->open_file(detail::resolve(file), mode, flags_for(mode, false));
}
FileStatus SequentialFile::close() { return p_->close_file(); }

FileStatus SequentialFile::read(char* rec) {
  FlatBase& f = *p_;
  if (!f.check_open_for_read()) return status::kNotOpenForInput;
  if (f.at_end) return status::kNoPosition;
  if (auto x = detail::take_fault(f.path, Op::Read)) return *x;
  std::vector<char> tmp(f.len);
  const off_t off = f.tell();
  const ssize_t n = f.take(tmp.data(), f.len);
  if (n < 0) return f.read_failure;
  if (n == 0) {
    f.at_end = true;
    f.last_off = -1;
    return status::kAtEnd;
  }
  if (static_cast<std::uint32_t>(n) < f.len) {
    f.at_end = true;
    f.last_off = -1;
    return status::kDamaged;   // the last record is not whole
  }
  std::memcpy(rec, tmp.data(), f.len);
  f.last_off = off;
  return status::kOk;
}

FileStatus SequentialFile::write(const char* rec) {
  FlatBase& f = *p_;
  if (f.fd < 0 || (f.mode != OpenMode::Output && f.mode != OpenMode::Extend)) return status::kNotOpenForOutput;
  if (auto x = detail::take_fault(f.path, Op::Write)) return *x;
  return f.append(rec, f.len);
}

FileStatus SequentialFile::rewrite(const char* rec) {
  FlatBase& f = *p_;
  if (f.fd < 0 || f.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (f.last_off < 0) return status::kNoCurrentRecord;
  if (auto x = detail::take_fault(f.path, Op::Rewrite)) return *x;
  const FileStatus st = pwrite_all(f.fd, f.path, rec, f.len, f.last_off);
  if (st.ok()) {
    // Keep the read buffer in step with the file.
    const off_t buf_start = f.read_off - static_cast<off_t>(f.rend);
    for (std::uint32_t i = 0; i < f.len; ++i) {
      const off_t at = f.last_off + i - buf_start;
      if (at >= 0 && static_cast<std::size_t>(at) < f.rend) f.rbuf[static_cast<std::size_t>(at)] = rec[i];
    }
    f.last_off = -1;
  }
  return st;
}

// ---------------------------------------------------------------- line sequential

LineFile::LineFile(std::uint32_t record_len) : p_(std::make_unique<FlatBase>(record_len)) {}
LineFile::~LineFile() = default;
LineFile::LineFile(LineFile&&) noexcept = default;
LineFile& LineFile::operator=(LineFile&&) noexcept = default;
bool LineFile::is_open() const { return p_->fd >= 0; }
std::uint32_t LineFile::record_len() const { return p_->len; }

FileStatus LineFile::open(std::string_view name, OpenMode mode) {
  if (mode == OpenMode::IO) return status::kFailed;
  return p_->open_file(detail::resolve(name), mode, flags_for(mode, true));
}
FileStatus LineFile::open(const HostPath& file, OpenMode mode) {
  if (mode == OpenMode::IO) return status::kFailed;
  return p_->open_file(detail::resolve(file), mode, flags_for(mode, true));
}
FileStatus LineFile::close() { return p_->close_file(); }

FileStatus LineFile::read(char* rec) {
  FlatBase& f = *p_;
  if (!f.check_open_for_read()) return status::kNotOpenForInput;
  if (f.at_end) return status::kNoPosition;
  if (auto x = detail::take_fault(f.path, Op::Read)) return *x;
  std::string line;
  bool any = false;
  for (;;) {
    if (f.rpos == f.rend && !f.refill()) break;
    any = true;
    const char* b = f.rbuf.data() + f.rpos;
    const char* e = f.rbuf.data() + f.rend;
    const char* nl = static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
    if (nl) {
      line.append(b, nl);
      f.rpos += static_cast<std::size_t>(nl - b) + 1;
      break;
    }
    line.append(b, e);
    f.rpos = f.rend;
  }
  if (f.read_error) return f.read_failure;
  if (!any) {
    f.at_end = true;
    return status::kAtEnd;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A Ctrl-Z alone on the last line is the old end-of-file mark, not a record.
  if (line == "\x1a" && f.rpos == f.rend && !f.refill()) {
    f.at_end = true;
    return status::kAtEnd;
  }
  text::put_fixed(rec, f.len, line);
  return status::kOk;
}

FileStatus LineFile::write(const char* rec) {
  FlatBase& f = *p_;
  if (f.fd < 0 || (f.mode != OpenMode::Output && f.mode != OpenMode::Extend)) return status::kNotOpenForOutput;
  if (auto x = detail::take_fault(f.path, Op::Write)) return *x;
  std::size_t n = f.len;
  while (n > 0 && rec[n - 1] == ' ') --n;
  if (FileStatus st = f.append(rec, n); !st.ok()) return st;
  return f.append("\r\n", 2);
}

// ---------------------------------------------------------------- relative

RelativeFile::RelativeFile(std::uint32_t record_len) : p_(std::make_unique<FlatBase>(record_len)) {}
RelativeFile::~RelativeFile() = default;
RelativeFile::RelativeFile(RelativeFile&&) noexcept = default;
RelativeFile& RelativeFile::operator=(RelativeFile&&) noexcept = default;
bool RelativeFile::is_open() const { return p_->fd >= 0; }
std::uint32_t RelativeFile::record_len() const { return p_->len; }

namespace {
int relative_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Input: return O_RDONLY;
    case OpenMode::Output: return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::IO: return O_RDWR;
    case OpenMode::Extend: return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}
}  // namespace

FileStatus RelativeFile::open(std::string_view name, OpenMode mode) {
  return p_->open_file(detail::resolve(name), mode, relative_flags(mode));
}
FileStatus RelativeFile::open(const HostPath& file, OpenMode mode) {
  return p_->open_file(detail::resolve(file), mode, relative_flags(mode));
}
FileStatus RelativeFile::close() { return p_->close_file(); }

namespace {
// Reads slot n into buf: 1 a record, 0 empty or beyond the end, "92" when only part of it is there.
FileStatus slot(FlatBase& f, std::uint64_t n, std::vector<char>& buf, bool& present) {
  buf.resize(f.len);
  std::size_t got = 0;
  present = false;
  const FileStatus st = pread_all(f.fd, f.path, buf.data(), f.len, static_cast<off_t>((n - 1) * f.len), got);
  if (!st.ok()) return st;
  if (got == 0) return status::kOk;
  if (got < f.len) return status::kDamaged;
  present = !all_zero(buf.data(), f.len);
  return status::kOk;
}
}  // namespace

FileStatus RelativeFile::read(std::uint64_t n, char* rec) {
  FlatBase& f = *p_;
  if (!f.check_open_for_read()) return status::kNotOpenForInput;
  if (n < 1) return status::kNotFound;
  if (auto x = detail::take_fault(f.path, Op::Read)) return *x;
  std::vector<char> buf;
  bool present = false;
  if (FileStatus st = slot(f, n, buf, present); !st.ok()) return st;
  if (!present) return status::kNotFound;
  // The record read is the position read next goes on from, also after it has met the end.
  std::memcpy(rec, buf.data(), f.len);
  f.next_rel = n + 1;
  f.at_end = false;
  return status::kOk;
}

FileStatus RelativeFile::read_next(char* rec, std::uint64_t* number) {
  FlatBase& f = *p_;
  if (!f.check_open_for_read()) return status::kNotOpenForInput;
  if (f.at_end) return status::kNoPosition;
  if (auto x = detail::take_fault(f.path, Op::ReadNext)) return *x;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return detail::errno_status(errno, status::kIoError);
  const std::uint64_t slots = static_cast<std::uint64_t>(st.st_size) / f.len;
  std::vector<char> buf;
  for (std::uint64_t n = f.next_rel; n <= slots; ++n) {
    bool present = false;
    if (FileStatus s = slot(f, n, buf, present); !s.ok()) return s;
    if (!present) continue;
    std::memcpy(rec, buf.data(), f.len);
    if (number) *number = n;
    f.next_rel = n + 1;
    return status::kOk;
  }
  f.at_end = true;
  return status::kAtEnd;
}

FileStatus RelativeFile::write(std::uint64_t n, const char* rec) {
  FlatBase& f = *p_;
  if (f.fd < 0 || f.mode == OpenMode::Input) return status::kNotOpenForOutput;
  if (n < 1) return status::kBoundary;
  if (auto x = detail::take_fault(f.path, Op::Write)) return *x;
  std::vector<char> buf;
  bool present = false;
  if (FileStatus st = slot(f, n, buf, present); !st.ok() && st != status::kDamaged) return st;
  if (present) return status::kDuplicateKey;
  return pwrite_all(f.fd, f.path, rec, f.len, static_cast<off_t>((n - 1) * f.len));
}

FileStatus RelativeFile::rewrite(std::uint64_t n, const char* rec) {
  FlatBase& f = *p_;
  if (f.fd < 0 || f.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (n < 1) return status::kNotFound;
  if (auto x = detail::take_fault(f.path, Op::Rewrite)) return *x;
  std::vector<char> buf;
  bool present = false;
  if (FileStatus st = slot(f, n, buf, present); !st.ok()) return st;
  if (!present) return status::kNotFound;
  return pwrite_all(f.fd, f.path, rec, f.len, static_cast<off_t>((n - 1) * f.len));
}

FileStatus RelativeFile::remove(std::uint64_t n) {
  FlatBase& f = *p_;
  if (f.fd < 0 || f.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (n < 1) return status::kNotFound;
  if (auto x = detail::take_fault(f.path, Op::Delete)) return *x;
  std::vector<char> buf;
  bool present = false;
  if (FileStatus st = slot(f, n, buf, present); !st.ok()) return st;
  if (!present) return status::kNotFound;
  std::fill(buf.begin(), buf.end(), '\0');
  return pwrite_all(f.fd, f.path, buf.data(), f.len, static_cast<off_t>((n - 1) * f.len));
}

}  // namespace hrb::files
