// The wrappers of the C library's file calls (fail_calls.h).  Each one asks `should_fail` with its
// kind and its file's path; unarmed, that is one atomic load, and the call goes on to the C
// library's own function, found with dlsym(RTLD_NEXT) on its first use.
#include "runtime/testing/fail_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace hrb::testing {
namespace {

constexpr struct {
  unsigned kind;
  std::string_view name;
} kKinds[] = {{kOpen, "open"},     {kWrite, "write"}, {kSync, "sync"},         {kRename, "rename"},
              {kUnlink, "unlink"}, {kLock, "lock"},   {kRead, "read"},         {kTruncate, "truncate"},
              {kMkdir, "mkdir"}};

constexpr struct {
  int err;
  std::string_view name;
} kErrnos[] = {{EIO, "EIO"},     {ENOSPC, "ENOSPC"}, {EACCES, "EACCES"}, {EROFS, "EROFS"}, {EDQUOT, "EDQUOT"},
               {EAGAIN, "EAGAIN"}, {EPERM, "EPERM"}, {ENOENT, "ENOENT"}, {EBUSY, "EBUSY"}, {EINTR, "EINTR"}};

constexpr std::size_t kKeptCalls = 4096;

std::atomic<bool> g_armed{false};
// Set while a wrapper does the state's own work, so that a call made meanwhile (the log's write)
// passes straight on.
thread_local bool t_inside = false;

struct State {
  std::mutex m;
  unsigned kinds = 0;
  std::string part;
  int nth = 0;   // 0: count only
  int err = 0;
  int times = 1;
  int seen = 0;
  int failed = 0;
  std::vector<std::string> calls;
  int log_fd = -1;
};

State& state() {
  static State* s = new State;   // never destroyed: calls may come after static destructors
  return *s;
}

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string_view err_name(int err) {
  for (auto& e : kErrnos)
    if (e.err == err) return e.name;
  return "errno";
}

void append_number(std::string& s, long n) {
  char b[24];
  auto [end, ec] = std::to_chars(b, b + sizeof b, n);
  (void)ec;
  s.append(b, end);
}

// Whether this call fails; errno is set when it does.
bool should_fail(unsigned kind, const char* path, const char* other = nullptr) {
  if (!g_armed.load(std::memory_order_acquire) || t_inside) return false;
  State& s = state();
  const int saved = errno;
  t_inside = true;
  bool fail = false;
  int err = 0;
  {
    std::lock_guard lock(s.m);
    auto matches = [&](const char* p) { return p && (s.part.empty() || std::strstr(p, s.part.c_str())); };
    if ((s.kinds & kind) && (matches(path) || matches(other))) {
      const int n = ++s.seen;
      fail = s.nth > 0 && n >= s.nth && s.failed < s.times;
      if (fail) {
        ++s.failed;
        err = s.err;
      }
      std::string line;
      append_number(line, n);
      line += ' ';
      line += call_kind_name(kind);
      line += ' ';
      line += matches(path) ? path : other;
      if (fail) {
        line += " FAILED ";
        line += err_name(err);
      }
      if (s.calls.size() < kKeptCalls) s.calls.push_back(line.substr(line.find(' ') + 1));
      if (s.log_fd >= 0) {
        line += '\n';
        static auto w = real<ssize_t (*)(int, const void*, size_t)>("write");
        ssize_t r = w(s.log_fd, line.data(), line.size());
        (void)r;
      }
    }
  }
  t_inside = false;
  errno = fail ? err : saved;
  return fail;
}

// The path a descriptor names, into `buf`; "" when it names none.
const char* fd_path(int fd, char (&buf)[512]) {
  buf[0] = '\0';
  if (!g_armed.load(std::memory_order_acquire) || t_inside) return buf;
  char link[40] = "/proc/self/fd/";
  auto [end, ec] = std::to_chars(link + 14, link + sizeof link - 1, fd);
  (void)ec;
  *end = '\0';
  const ssize_t n = ::readlink(link, buf, sizeof buf - 1);
  buf[n > 0 ? n : 0] = '\0';
  return buf;
}

bool fd_fails(unsigned kind, int fd) {
  if (!g_armed.load(std::memory_order_acquire) || t_inside) return false;
  char buf[512];
  return should_fail(kind, fd_path(fd, buf));
}

bool is_lock_take(int cmd, void* arg) {
  if (cmd != F_SETLK && cmd != F_SETLKW && cmd != F_OFD_SETLK && cmd != F_OFD_SETLKW) return false;
  return arg && static_cast<struct flock*>(arg)->l_type != F_UNLCK;
}

unsigned kinds_of(std::string_view list) {
  unsigned k = 0;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view one = list.substr(0, comma);
    if (one == "all") k |= kAllCalls;
    for (auto& e : kKinds)
      if (e.name == one) k |= e.kind;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return k;
}

// HRB_FAIL_CALL=kinds[:part]#n[=ERR][*times]
__attribute__((constructor)) void arm_from_environment() {
  const char* v = std::getenv("HRB_FAIL_CALL");
  if (!v || !*v) return;
  std::string_view spec(v);
  int times = 1, nth = 0, err = EIO;
  if (auto star = spec.rfind('*'); star != std::string_view::npos) {
    times = std::atoi(std::string(spec.substr(star + 1)).c_str());
    spec = spec.substr(0, star);
  }
  if (auto eq = spec.rfind('='); eq != std::string_view::npos) {
    err = FailCalls::errno_of(spec.substr(eq + 1));
    spec = spec.substr(0, eq);
  }
  if (auto hash = spec.rfind('#'); hash != std::string_view::npos) {
    nth = std::atoi(std::string(spec.substr(hash + 1)).c_str());
    spec = spec.substr(0, hash);
  }
  std::string_view part;
  if (auto colon = spec.find(':'); colon != std::string_view::npos) {
    part = spec.substr(colon + 1);
    spec = spec.substr(0, colon);
  }
  if (const char* log = std::getenv("HRB_FAIL_CALL_LOG"); log && *log) {
    static auto o = real<int (*)(const char*, int, ...)>("open");
    state().log_fd = o(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  if (nth > 0)
    FailCalls::fail(kinds_of(spec), part, nth, err, times > 0 ? times : 1);
  else
    FailCalls::count(kinds_of(spec), part);
}

}  // namespace

std::string_view call_kind_name(unsigned kind) {
  for (auto& e : kKinds)
    if (e.kind == kind) return e.name;
  return "call";
}

void FailCalls::fail(unsigned kinds, std::string_view path_part, int nth, int err, int times) {
  State& s = state();
  std::lock_guard lock(s.m);
  s.kinds = kinds;
  s.part = std::string(path_part);
  s.nth = nth;
  s.err = err;
  s.times = times;
  s.seen = 0;
  s.failed = 0;
  s.calls.clear();
  g_armed.store(kinds != 0, std::memory_order_release);
}

void FailCalls::count(unsigned kinds, std::string_view path_part) { fail(kinds, path_part, 0, 0, 0); }

int FailCalls::counted() {
  std::lock_guard lock(state().m);
  return state().seen;
}

int FailCalls::failed() {
  std::lock_guard lock(state().m);
  return state().failed;
}

std::vector<std::string> FailCalls::calls() {
  std::lock_guard lock(state().m);
  return state().calls;
}

void FailCalls::off() {
  State& s = state();
  std::lock_guard lock(s.m);
  g_armed.store(false, std::memory_order_release);
  s.kinds = 0;
}

int FailCalls::errno_of(std::string_view name) {
  for (auto& e : kErrnos)
    if (e.name == name) return e.err;
  int n = 0;
  std::from_chars(name.data(), name.data() + name.size(), n);
  return n;
}

}  // namespace hrb::testing

// The wrappers.  Each has the C library's name and signature; a call that fails returns what
// the system's failed call returns (-1, or nullptr for fopen) with errno set.
using hrb::testing::fd_fails;
using hrb::testing::is_lock_take;
using hrb::testing::real;
using hrb::testing::should_fail;

#define HRB_REAL(name) static auto real_##name = real<decltype(&::name)>(#name)

namespace {

mode_t mode_arg(int flags, va_list ap) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  HRB_REAL(open);
  if (should_fail(hrb::testing::kOpen, path)) return -1;
  return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  HRB_REAL(open64);
  if (should_fail(hrb::testing::kOpen, path)) return -1;
  return real_open64(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  HRB_REAL(openat);
  if (should_fail(hrb::testing::kOpen, path)) return -1;
  return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  HRB_REAL(openat64);
  if (should_fail(hrb::testing::kOpen, path)) return -1;
  return real_openat64(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  HRB_REAL(creat);
  if (should_fail(hrb::testing::kOpen, path)) return -1;
  return real_creat(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
  HRB_REAL(fopen);
  if (should_fail(hrb::testing::kOpen, path)) return nullptr;
  return real_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  HRB_REAL(fopen64);
  if (should_fail(hrb::testing::kOpen, path)) return nullptr;
  return real_fopen64(path, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
  HRB_REAL(write);
  if (fd_fails(hrb::testing::kWrite, fd)) return -1;
  return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  HRB_REAL(pwrite);
  if (fd_fails(hrb::testing::kWrite, fd)) return -1;
  return real_pwrite(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
  HRB_REAL(pwrite64);
  if (fd_fails(hrb::testing::kWrite, fd)) return -1;
  return real_pwrite64(fd, buf, n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  HRB_REAL(writev);
  if (fd_fails(hrb::testing::kWrite, fd)) return -1;
  return real_writev(fd, iov, count);
}

ssize_t read(int fd, void* buf, size_t n) {
  HRB_REAL(read);
  if (fd_fails(hrb::testing::kRead, fd)) return -1;
  return real_read(fd, buf, n);
}

ssize_t pread(int fd, void* buf, size_t n, off_t at) {
  HRB_REAL(pread);
  if (fd_fails(hrb::testing::kRead, fd)) return -1;
  return real_pread(fd, buf, n, at);
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t at) {
  HRB_REAL(pread64);
  if (fd_fails(hrb::testing::kRead, fd)) return -1;
  return real_pread64(fd, buf, n, at);
}

int fsync(int fd) {
  HRB_REAL(fsync);
  if (fd_fails(hrb::testing::kSync, fd)) return -1;
  return real_fsync(fd);
}

int fdatasync(int fd) {
  HRB_REAL(fdatasync);
  if (fd_fails(hrb::testing::kSync, fd)) return -1;
  return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
  HRB_REAL(rename);
  if (should_fail(hrb::testing::kRename, from, to)) return -1;
  return real_rename(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
  HRB_REAL(renameat);
  if (should_fail(hrb::testing::kRename, from, to)) return -1;
  return real_renameat(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  HRB_REAL(renameat2);
  if (should_fail(hrb::testing::kRename, from, to)) return -1;
  return real_renameat2(fromfd, from, tofd, to, flags);
}

int unlink(const char* path) {
  HRB_REAL(unlink);
  if (should_fail(hrb::testing::kUnlink, path)) return -1;
  return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  HRB_REAL(unlinkat);
  if (should_fail(hrb::testing::kUnlink, path)) return -1;
  return real_unlinkat(dirfd, path, flags);
}

int rmdir(const char* path) {
  HRB_REAL(rmdir);
  if (should_fail(hrb::testing::kUnlink, path)) return -1;
  return real_rmdir(path);
}

int remove(const char* path) {
  HRB_REAL(remove);
  if (should_fail(hrb::testing::kUnlink, path)) return -1;
  return real_remove(path);
}

int ftruncate(int fd, off_t size) {
  HRB_REAL(ftruncate);
  if (fd_fails(hrb::testing::kTruncate, fd)) return -1;
  return real_ftruncate(fd, size);
}

int ftruncate64(int fd, off64_t size) {
  HRB_REAL(ftruncate64);
  if (fd_fails(hrb::testing::kTruncate, fd)) return -1;
  return real_ftruncate64(fd, size);
}

int truncate(const char* path, off_t size) {
  HRB_REAL(truncate);
  if (should_fail(hrb::testing::kTruncate, path)) return -1;
  return real_truncate(path, size);
}

int mkdir(const char* path, mode_t mode) {
  HRB_REAL(mkdir);
  if (should_fail(hrb::testing::kMkdir, path)) return -1;
  return real_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
  HRB_REAL(mkdirat);
  if (should_fail(hrb::testing::kMkdir, path)) return -1;
  return real_mkdirat(dirfd, path, mode);
}

int fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  static auto real_fcntl = real<int (*)(int, int, ...)>("fcntl");
  if (is_lock_take(cmd, arg) && fd_fails(hrb::testing::kLock, fd)) return -1;
  return real_fcntl(fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  static auto real_fcntl64 = real<int (*)(int, int, ...)>("fcntl64");
  if (is_lock_take(cmd, arg) && fd_fails(hrb::testing::kLock, fd)) return -1;
  return real_fcntl64(fd, cmd, arg);
}

// flock's takes (shared or exclusive, tried or waited for) are locks; its release passes.
int flock(int fd, int op) {
  HRB_REAL(flock);
  if ((op & ~LOCK_NB) != LOCK_UN && fd_fails(hrb::testing::kLock, fd)) return -1;
  return real_flock(fd, op);
}

}  // extern "C"
