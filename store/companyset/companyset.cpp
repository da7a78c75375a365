#include "store/companyset/companyset.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "common/company_file_records.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/files/whole_file.h"
#include "runtime/text/text.h"

namespace hrb::companyset {

namespace fs = std::filesystem;
namespace st = files::status;

static_assert(kFileCount - kFirstAdded <= static_cast<int>(Ident::kTotalsAt - Ident::kLayoutsAt), "a layout character for each added file");

const common::CompanyFile* SetFile::company() const { return fid.empty() ? nullptr : common::company_file(fid); }
std::uint32_t SetFile::record_len() const { return fid.empty() ? kIdentLen : company()->layouts[0].record_len; }
std::string_view SetFile::label() const { return fid.empty() ? name : company()->label; }

bool whole_records(int index, std::int64_t size) {
  if (index == kIdent) return size == kIdentLen;
  if (index == kMaster) return size == kMasterLen;
  if (index == kKS && size % kOldAssetLen == 0) return true;
  const common::CompanyFile& c = *kFiles[static_cast<std::size_t>(index)].company();
  // The first sets' files hold the current layout; an added file any of its layouts.
  const int layouts = index < kFirstAdded ? 1 : c.layout_count();
  for (int l = 0; l < layouts; ++l)
    if (size % c.layouts[static_cast<std::size_t>(l)].record_len == 0) return true;
  return false;
}

// ---------------------------------------------------------------- the identification record

std::string Ident::encode() const {
  std::string r(kIdentLen, ' ');
  const int n = fdno < 0 ? 0 : fdno % 10000;
  for (int i = 3, v = n; i >= 0; --i, v /= 10) r[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
  r[4] = last;
  r[5] = file.size() > 0 ? file[0] : ' ';
  r[6] = file.size() > 1 ? file[1] : ' ';
  r[7] = layout;
  r.replace(8, 5, (mark + "     ").substr(0, 5));
  r[13] = sums;
  r.replace(kLayoutsAt, kTotalsAt - kLayoutsAt, (layouts + std::string(kIdentLen, ' ')).substr(0, kTotalsAt - kLayoutsAt));
  r[kTotalsAt] = totals;
  return r;
}

int Ident::added_layout(int index) const {
  const std::size_t at = static_cast<std::size_t>(index - kFirstAdded);
  const char mark = at < layouts.size() ? layouts[at] : ' ';
  return mark == ' ' ? -1 : mark - '0';
}

void Ident::set_added_layout(int index, int layout) {
  layouts[static_cast<std::size_t>(index - kFirstAdded)] = layout < 0 ? ' ' : static_cast<char>('0' + layout);
}

Ident Ident::decode(std::string_view rec) {
  Ident id;
  std::string r(rec.substr(0, kIdentLen));
  r.resize(kIdentLen, ' ');
  id.fdno = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = r[static_cast<std::size_t>(i)];
    id.fdno = id.fdno * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  id.last = r[4];
  id.file = r.substr(5, 2);
  id.layout = r[7];
  id.mark = r.substr(8, 5);
  id.sums = r[13];
  id.layouts = r.substr(kLayoutsAt, kTotalsAt - kLayoutsAt);
  id.totals = r[kTotalsAt];
  return id;
}

// ---------------------------------------------------------------- locations

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `inner` is `outer` or lies inside it (both made absolute and normal).
bool within(const fs::path& inner, const fs::path& outer) {
  if (outer.empty()) return false;
  std::error_code ec;
  fs::path a = fs::weakly_canonical(inner, ec);
  if (ec) a = inner.lexically_normal();
  fs::path b = fs::weakly_canonical(outer, ec);
  if (ec) b = outer.lexically_normal();
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;   // a trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

}  // namespace

Location map_location(std::string_view typed) {
  Location l;
  l.name = std::string(trimmed(typed));
  if (l.name.size() == 2 && l.name[1] == ':' && is_drive_letter(l.name[0])) {
    l.status = st::kOk;
    l.folder = files::path_map().drive_folder(l.name[0]);
    return l;
  }
  const files::MappedName m = files::map_name(l.name);
  l.status = m.status;
  l.folder = m.path;
  return l;
}

LocationFault check_location(std::string_view typed, const fs::path& data_folder, const fs::path& program_folder) {
  const std::string_view t = trimmed(typed);
  if (t.size() < 2 || t[1] != ':') return LocationFault::NotUsable;
  if (t.find(' ') != std::string_view::npos || t.find(',') != std::string_view::npos) return LocationFault::BlankOrComma;
  const Location l = map_location(t);
  if (!l.status.ok() || !is_drive_letter(t[0])) return LocationFault::Unmappable;
  // The data folder and everything in it, and the program's own folder (not the drive folders
  // below it): a set there would lie among the company files or the program's work files.
  std::error_code ec;
  if (within(l.folder, data_folder) || (!program_folder.empty() && fs::equivalent(l.folder, program_folder, ec)))
    return LocationFault::InsideInstallation;
  return LocationFault::Ok;
}

namespace {

// The probes of a location: "_DSKRDY_." and a name of each test's own.
constexpr std::string_view kProbeStem = "_DSKRDY_.";

// An open file description lock on the whole of the file `fd`, tried once: a test holds its
// probe's from making it to removing it, so that another test can tell a live probe from one a
// killed program left (whose lock the system let go).  Locks on a file are passed to a network
// share's server, so tests on two workstations see each other's.
bool lock_whole(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// A name no other test takes: this process's number and a random part (programs of other
// workstations on one share have numbers of their own).
std::string probe_name() {
  static std::mt19937_64 random{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
  char name[40];
  std::snprintf(name, sizeof name, "%s%x%08llx", std::string(kProbeStem).c_str(), static_cast<unsigned>(::getpid()),
                static_cast<unsigned long long>(random() & 0xffffffffu));
  return name;
}

// The probes killed tests left in `folder` removed: a plain file of a probe's name (the one
// earlier programs all made, "_DSKRDY_._8_", among them) that no live test holds.  A probe of a
// test at work, and anything else of such a name, stays.
void sweep_probes(const fs::path& folder) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() <= kProbeStem.size() || name.compare(0, kProbeStem.size(), kProbeStem) != 0) continue;
    const int fd = ::open(e.path().c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    // Removed only while it is the file locked here, never one made under the name since.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && lock_whole(fd) && ::lstat(e.path().c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      (void)::unlink(e.path().c_str());
    ::close(fd);
  }
}

}  // namespace

fs::path installation_drive(char letter) {
  const fs::path installation = files::path_map().installation().empty() ? fs::current_path() : files::path_map().installation();
  const fs::path folder = files::path_map().drive_folder(letter);
  if (!within(folder, installation)) return {};
  const fs::path relative = folder.lexically_normal().lexically_relative(installation.lexically_normal());
  return relative.empty() || relative == "." ? fs::path(".") : relative;
}

namespace {

// What a failed call of the probe tells: no permission (a write-protected medium, a folder that
// may not be written), no room, or a fault of the medium.
Readiness probe_refused(int err, const fs::path& probe, ProbeFailure* why) {
  if (why) *why = {probe.filename().string(), files::status_of_errno(err)};
  switch (err) {
    case EROFS: case EACCES: case EPERM: return Readiness::ReadOnly;
    case ENOSPC: case EDQUOT: return Readiness::Full;
    default: return Readiness::Failed;
  }
}

}  // namespace

Readiness readiness(std::string_view typed, ProbeFailure* why) {
  const Location l = map_location(typed);
  if (!l.status.ok() || l.name.size() < 2 || !is_drive_letter(l.name[0])) return Readiness::NoMedium;
  std::error_code ec;
  // A drive whose folder is missing: a medium not set where the folder is a medium's, and a
  // folder that is not there where it is one of the installation's own.
  if (!fs::is_directory(files::path_map().drive_folder(l.name[0]), ec))
    return installation_drive(l.name[0]).empty() ? Readiness::NoMedium : Readiness::NoFolder;
  if (!fs::is_directory(l.folder, ec)) return Readiness::NoFolder;
  // A probe a killed test left tells nothing of the folder now (a medium may have been made
  // read-only since); it goes first.  The folder is ready when a probe of this test's own name
  // could be made and removed again: another test's probe, made or removed at the same moment
  // (two saves into one location), is never taken for the folder refusing a file.
  sweep_probes(l.folder);
  fs::path probe;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 8; ++tries) {
    probe = l.folder / probe_name();
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return probe_refused(errno, probe, why);
  }
  if (fd < 0) return probe_refused(EEXIST, probe, why);
  (void)lock_whole(fd);
  files::kill_point(files::Kill::SaveProbe);
  // Gone already: another test's sweep took it in the moment before it was locked.  The folder
  // took it all the same.
  const int removed = ::unlink(probe.c_str()) == 0 ? 0 : errno;
  ::close(fd);
  if (removed != 0 && removed != ENOENT) return probe_refused(removed, probe, why);
  return fs::is_directory(l.folder, ec) ? Readiness::Ready : Readiness::NoFolder;
}

// ---------------------------------------------------------------- checksums

namespace {

// A running checksum of the bytes written: FNV-1a over eight bytes at a time, in four lanes that
// take the words of a record in turn so that the multiplications do not wait on each other.
struct Sum {
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t h[4] = {1469598103934665603ull, 1469598103934665603ull ^ 1, 1469598103934665603ull ^ 2,
                        1469598103934665603ull ^ 3};
  void add(const char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32)
      for (int l = 0; l < 4; ++l) {
        std::uint64_t w;
        std::memcpy(&w, p + i + 8 * static_cast<std::size_t>(l), 8);
        h[l] = (h[l] ^ w) * kPrime;
      }
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      h[0] = (h[0] ^ w) * kPrime;
    }
    for (; i < n; ++i) h[1] = (h[1] ^ static_cast<unsigned char>(p[i])) * kPrime;
    h[2] = (h[2] ^ n) * kPrime;
  }
  std::uint64_t value() const {
    std::uint64_t v = h[0];
    for (int l = 1; l < 4; ++l) v = (v ^ h[l]) * kPrime;
    return v;
  }
};

// A line of WINNRSUM.FDD: the file's name, its size and its checksum in hexadecimal.
std::string sum_line(std::string_view name, std::int64_t size, std::uint64_t value) {
  char b[96];
  std::snprintf(b, sizeof b, "%.*s %lld %016llx\r\n", static_cast<int>(name.size()), name.data(), static_cast<long long>(size),
                static_cast<unsigned long long>(value));
  return b;
}

struct Recorded {
  std::int64_t size = 0;
  std::uint64_t sum = 0;
};

// One line of WINNRSUM.FDD exactly as sum_line writes it; false for anything else.
bool parse_sum_line(std::string_view line, std::string& name, Recorded& r) {
  if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") return false;
  line.remove_suffix(2);
  const std::size_t a = line.find(' '), b = line.rfind(' ');
  if (a == 0 || a == std::string_view::npos || b == a) return false;
  const std::string_view size = line.substr(a + 1, b - a - 1), sum = line.substr(b + 1);
  if (size.empty() || size.size() > 15 || sum.size() != 16) return false;
  if (size.find_first_not_of("0123456789") != std::string_view::npos || sum.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return false;
  name.assign(line.substr(0, a));
  r.size = std::stoll(std::string(size));
  r.sum = std::stoull(std::string(sum), nullptr, 16);
  return true;
}

// What a medium's WINNRSUM.FDD records.
struct Manifest {
  enum class State { None, Whole, Unreadable, Damaged } state = State::None;
  bool closed = false;   // it ends with its own line, which agrees with the lines before it
  std::map<std::string, Recorded, std::less<>> files;
  int error = 0;         // Unreadable: the errno of the call that failed
};

Manifest read_manifest(const fs::path& folder) {
  Manifest m;
  const fs::path path = folder / kSums;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return m;
  m.state = Manifest::State::Unreadable;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    m.error = errno;
    return m;
  }
  std::string text;
  char buf[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < (1u << 20)) text.append(buf, static_cast<std::size_t>(n));
  m.error = n < 0 ? errno : 0;
  ::close(fd);
  if (n < 0) return m;
  m.state = Manifest::State::Damaged;
  for (std::size_t at = 0; at < text.size();) {
    if (m.closed) return m;   // bytes after its own line
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    std::string name;
    Recorded r;
    if (!parse_sum_line(std::string_view(text).substr(at, next - at), name, r) || m.files.count(name)) return m;
    if (name == kSums) {
      Sum own;
      own.add(text.data(), at);
      if (r.size != static_cast<std::int64_t>(at) || r.sum != own.value()) return m;
      m.closed = true;
    } else if (std::none_of(kFiles.begin(), kFiles.end(), [&](const SetFile& f) { return f.name == name; })) {
      return m;
    } else {
      m.files[name] = r;
    }
    at = next;
  }
  if (!m.files.empty()) m.state = Manifest::State::Whole;
  return m;
}

std::uint64_t sum_of(const Ident& id) {
  Sum s;
  const std::string r = id.encode();
  s.add(r.data(), r.size());
  return s.value();
}

// The checksums beside a medium whose identification record is `ident`, when they are the
// medium's own.  A record without the checksum mark is a set saved before the mark (with the
// first checksums, which list the record as it is, or with none), or one whose mark was damaged.
// Checksums beside it that list another record are a later save's, left there by the earlier
// program's save, which did not know to clear them: none.  The medium's own, whose record lost its
// mark to damage, list the record as it was, with the mark, and are taken: the check then refuses
// the record by that line as before.
Manifest own_manifest(const fs::path& folder, const Ident& ident) {
  Manifest m = read_manifest(folder);
  if (ident.sums == 'S' || m.state != Manifest::State::Whole) return m;
  const auto line = m.files.find(kFiles[kIdent].name);
  if (line == m.files.end()) return m;
  Ident marked = ident;
  marked.sums = 'S';
  if (line->second.size == kIdentLen && (line->second.sum == sum_of(ident) || line->second.sum == sum_of(marked))) return m;
  return {};
}

}  // namespace

// ---------------------------------------------------------------- staging and its lock

namespace {

constexpr const char* kLockName = "SAVE.LCK";
constexpr const char* kReady = "READY";
constexpr const char* kAsideDone = "ASIDE";

// The names of a set's files on a medium: every set file and the checksums beside them.
std::vector<std::string_view> set_names() {
  std::vector<std::string_view> names;
  for (const SetFile& f : kFiles) names.push_back(f.name);
  names.push_back(kSums);
  return names;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// A file or folder synced: 0, or the errno of the call that failed.
int synced(const fs::path& p, bool folder) {
  const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

// A marker made (empty) and synced with its folder: 0, or the errno of the call that failed (the
// marker may be there then).
int touch(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int err = ::fdatasync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err != 0 ? err : synced(p.parent_path(), true);
}

// The name of a marker of the staging as the messages give it ("WINNRSV.TMP\READY").
std::string staging_name(const char* marker) { return std::string(kStaging) + "\\" + marker; }

// The lock of a staging folder, held while the object lives.
class StagingLock {
 public:
  StagingLock() = default;
  StagingLock(const StagingLock&) = delete;
  StagingLock& operator=(const StagingLock&) = delete;
  ~StagingLock() { release(); }

  // Takes the lock of `folder`'s staging, making the folder; false when another holds it or the
  // folder cannot be made.  The lock is the staging's only while the file locked is the one its
  // name names: a writer that is done removes the lock file and then lets its lock go, so a file
  // opened by the name before the removal and locked after it is no lock of anything (another
  // writer may have made the staging anew meanwhile, which this one would then sweep as its own).
  // Such a file is let go and the name opened again.  Only the holder removes the lock file or
  // anything in the staging, so the name stays with the file held as long as it is held.  A
  // staging that cannot be made or whose lock file cannot be opened is no other writer's:
  // error() tells the errno of the call that failed (0 when another holds the lock).
  bool take(const fs::path& folder) {
    release();
    error_ = 0;
    staging_ = folder / kStaging;
    const fs::path lock = staging_ / kLockName;
    for (int tries = 0; tries < 16; ++tries) {
      std::error_code ec;
      fs::create_directory(staging_, ec);
      if (ec) {
        error_ = ec.value();
        return false;
      }
      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
      // The folder removed in the moment since it was made (its holder was done): made again.
      if (fd < 0 && errno == ENOENT) continue;
      if (fd < 0) {
        error_ = errno;
        return false;
      }
      files::kill_point(files::Kill::StagingTake);
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK is another writer's hold; any other answer is the system failing the
        // lock (an I/O error), which is no other program's work.
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) error_ = err;
        return false;
      }
      struct stat held {}, named {};
      if (::fstat(fd, &held) == 0 && ::lstat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        fd_ = fd;
        return true;
      }
      ::close(fd);
    }
    return false;
  }
  // Removes the staging folder and lets the lock go.  READY goes first: once it is gone, whatever
  // is left of the staging is no set to put in place (a removal cut short leaves a staging the
  // next writer or reader sweeps).  A READY that cannot be removed keeps the rest of the staging
  // (its marks tell the next one that the move is done): 0, or the errno of that removal.
  int remove_and_release() {
    if (fd_ < 0) return 0;
    // READY goes first, tried twice: the set is in place, and a READY that stays only has the
    // next writer or reader clear the staging.
    const fs::path ready = staging_ / kReady;
    auto unready = [&] { return !present(ready) || ::unlink(ready.c_str()) == 0 || errno == ENOENT; };
    if (!unready() && !unready()) {
      const int err = errno;
      release();
      return err;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(staging_, ec))
      if (e.path().filename() != kLockName) fs::remove_all(e.path(), ec);
    fs::remove(staging_ / kLockName, ec);
    fs::remove(staging_, ec);
    release();
    return 0;
  }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool held() const { return fd_ >= 0; }
  int error() const { return error_; }
  const fs::path& staging() const { return staging_; }

 private:
  fs::path staging_;
  int fd_ = -1;
  int error_ = 0;
};

// Whether another holds the lock of `folder`'s staging (nothing is made).
bool busy(const fs::path& folder) {
  const fs::path lock = folder / kStaging / kLockName;
  const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// A step of putting a set in place, where a crash test ends the program (HRB_KILL_AT=set.put#k).
void step() { files::kill_point(files::Kill::SetPut); }

// Whether the staging holds the whole medium its checksums list (they are written last before
// READY): the staged set that READY says is ready.  A staging marked READY without it (its files
// removed before READY was, as an earlier program cleared its staging) is no set.  Checksums
// that cannot be read tell nothing either way (Unreadable, `error` the errno).
enum class Staged { Whole, NotWhole, Unreadable };
Staged staged_state(const fs::path& staging, int& error) {
  const Manifest m = read_manifest(staging);
  error = m.error;
  if (m.state == Manifest::State::Unreadable) return Staged::Unreadable;
  if (m.state != Manifest::State::Whole || !m.closed || !m.files.count(kFiles[kIdent].name)) return Staged::NotWhole;
  for (const auto& [name, recorded] : m.files) {
    struct stat st {};
    if (::lstat((staging / name).c_str(), &st) == 0) continue;
    error = errno;
    return error == ENOENT || error == ENOTDIR ? Staged::NotWhole : Staged::Unreadable;
  }
  return Staged::Whole;
}

// How putting a staged medium in place ended; Failed names the file (as the location names it)
// and the status of the call that failed.
struct Placed {
  enum State { Done, NotWhole, Failed } state = Done;
  std::string file;
  files::FileStatus status;
};

// Puts a staged medium marked READY in place so that the location holds one whole set at every
// moment: the earlier set's files renamed aside into WINNRSV.OLD (the staged set is whole until
// then), the staged ones renamed in, the identification record last (the earlier set is whole
// aside meanwhile), then the earlier set removed.  Each step is made once and found again from
// what is where, so a run cut short anywhere, by a kill or by a call that failed, is finished by
// running this again: a failure leaves everything where it is, the marks with it.  `place`
// names the location's folder in a failure (UTF-8, as typed).
Placed roll_forward(const fs::path& folder, const fs::path& staging, std::string_view place) {
  std::error_code ec;
  auto failed = [](std::string_view file, int err) {
    return Placed{Placed::Failed, std::string(file), files::status_of_errno(err)};
  };
  const fs::path aside = folder / kAside;
  if (!present(staging / kAsideDone)) {
    int err = 0;
    switch (staged_state(staging, err)) {
      case Staged::Whole: break;
      case Staged::Unreadable: return failed(std::string(kStaging) + "\\" + std::string(kSums), err);
      case Staged::NotWhole: {
        // No set to put in place: what of the earlier set went aside comes back, and the staging
        // is swept.
        for (std::string_view name : set_names()) {
          if (!present(aside / name) || present(folder / name)) continue;
          fs::rename(aside / name, folder / name, ec);
          if (ec) return failed(name, ec.value());
        }
        if (const int e = present(aside) ? synced(folder, true) : 0) return failed(place, e);
        fs::remove_all(aside, ec);
        if (ec) return failed(kAside, ec.value());
        return {Placed::NotWhole, {}, {}};
      }
    }
    step();
    fs::create_directory(aside, ec);
    if (ec || !fs::is_directory(aside, ec)) return failed(kAside, ec ? ec.value() : ENOTDIR);
    // The identification record first: the location's top no longer passes for a set.
    for (std::string_view name : set_names()) {
      if (!present(folder / name)) continue;
      step();
      fs::rename(folder / name, aside / name, ec);
      if (ec) return failed(name, ec.value());
    }
    step();
    if (const int e = synced(aside, true)) return failed(kAside, e);
    if (const int e = synced(folder, true)) return failed(place, e);
    step();
    if (const int e = touch(staging / kAsideDone)) return failed(staging_name(kAsideDone), e);
  }
  // Every other file first, the identification record last.
  std::vector<std::string_view> names = set_names();
  std::rotate(names.begin(), names.begin() + 1, names.end());
  for (std::string_view name : names) {
    const fs::path from = staging / name;
    if (!present(from)) continue;
    step();
    fs::rename(from, folder / name, ec);
    if (ec) return failed(name, ec.value());
  }
  step();
  if (const int e = synced(folder, true)) return failed(place, e);
  step();
  fs::remove_all(aside, ec);
  if (ec) return failed(kAside, ec.value());
  step();
  if (const int e = synced(folder, true)) return failed(place, e);
  return {};
}

// With the lock held: finishes or sweeps what the staging holds.  A move that cannot be finished
// now stays as it is, its lock let go.
Settled settle_locked(const fs::path& folder, StagingLock& lock, std::string_view place) {
  if (present(lock.staging() / kReady)) {
    const Placed p = roll_forward(folder, lock.staging(), place);
    if (p.state == Placed::Failed) {
      lock.release();
      return {Settled::Failed, p.file, p.status};
    }
  }
  step();
  // The set is in place (or there was none to put there): a READY that cannot be removed stays,
  // with the marks that make the next one find the move done.
  (void)lock.remove_and_release();
  return {};
}

// settle() of the location typed as `place` (UTF-8).
Settled settle_at(const fs::path& folder, std::string_view place) {
  std::error_code ec;
  if (!fs::is_directory(folder / kStaging, ec)) return {};
  StagingLock lock;
  if (lock.take(folder)) return settle_locked(folder, lock, place);
  if (!lock.error()) return {Settled::Busy, {}, {}};
  // A staging that cannot be taken (a medium made read-only since) holds nothing to finish unless
  // it is marked READY: the set at the top is the location's then.
  if (!present(folder / kStaging / kReady)) return {};
  return {Settled::Failed, std::string(kStaging), files::status_of_errno(lock.error())};
}

}  // namespace

Settled settle(const fs::path& folder) { return settle_at(folder, folder.filename().string()); }

// ---------------------------------------------------------------- inspecting a location

namespace {

// The size of a file, -1 when it cannot be opened for reading (`err`, when given, the errno of
// the call that failed; 0 for a file that is no plain file).
std::int64_t readable_size(const fs::path& p, int* err = nullptr) {
  if (err) *err = 0;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (err) *err = errno;
    return -1;
  }
  struct stat s {};
  const bool got = ::fstat(fd, &s) == 0;
  if (!got && err) *err = errno;
  const bool ok = got && S_ISREG(s.st_mode);
  ::close(fd);
  return ok ? static_cast<std::int64_t>(s.st_size) : -1;
}

// The record of a set file of one record (the identification record, the company master): the
// first `len` bytes of the file at `p`; false when it cannot be read or is shorter.
// The same telling why: the status of the read that failed, "44" for a file that is shorter.
files::FileStatus read_first(const fs::path& p, std::string& out, std::size_t len) {
  if (const files::FileStatus s = files::read_whole(files::HostPath{p}, out); !s.ok()) return s;
  if (out.size() < len) return st::kWrongLength;
  out.resize(len);
  return st::kOk;
}

// A set file whose open or read the system failed with `err` (0: it is no plain file, which reads
// as a file of a wrong size).
ReadOutcome unreadable(std::string_view name, int err) {
  if (err == 0) return {ReadError::BadSize, std::string(name)};
  return {ReadError::Unreadable, std::string(name), files::status_of_errno(err)};
}

// A read of the medium that a call failed: its status tells the call, never another set.
bool failed_read(const ReadOutcome& o) { return o.error == ReadError::Unreadable && !o.status.ok(); }

}  // namespace

Medium inspect(std::string_view typed) {
  Medium m;
  const Location l = map_location(typed);
  if (!l.status.ok()) return m;
  if (busy(l.folder)) {
    m.busy = true;
    return m;
  }
  const Settled settled = settle_at(l.folder, to_utf8(l.name));
  if (settled.state == Settled::Busy) {
    m.busy = true;
    return m;
  }
  if (settled.state == Settled::Failed) {
    m.unsettled = settled.file;
    m.unsettled_status = settled.status;
    return m;
  }
  m.older_generation = present(l.folder / kOlderGeneration);
  // A bad file is named once: the identification record or the master when one of them is (they
  // tell what the medium is), else the first.  Each of the two, bad or not, is still read (or
  // failed) as what it is.
  auto bad = [&](int i, files::FileStatus s) {
    if (m.bad_file.empty() || (i == kMaster && m.bad_file != kFiles[kIdent].name)) {
      m.bad_file = std::string(kFiles[static_cast<std::size_t>(i)].name);
      m.bad_status = s;
    }
  };
  bool ident_bad = false, master_bad = false;
  for (int i = 0; i < kFileCount; ++i) {
    const fs::path p = l.folder / kFiles[static_cast<std::size_t>(i)].name;
    if (!present(p)) continue;
    int err = 0;
    const std::int64_t size = readable_size(p, &err);
    if (size < 0 || !whole_records(i, size)) {
      const files::FileStatus s = err != 0 ? files::status_of_errno(err) : st::kWrongLength;
      bad(i, s);
      if (i == kIdent) {
        m.ident = {s, {}};
        ident_bad = true;
      } else if (i == kMaster) {
        m.master = {s, {}};
        master_bad = true;
      } else {
        break;
      }
    }
  }
  std::string rec;
  if (!ident_bad && present(l.folder / kFiles[kIdent].name)) {
    const files::FileStatus s = read_first(l.folder / kFiles[kIdent].name, rec, kIdentLen);
    m.ident = {s, s.ok() ? Ident::decode(rec) : Ident{}};
    if (!s.ok()) bad(kIdent, s);
  }
  if (!master_bad && present(l.folder / kFiles[kMaster].name)) {
    std::string jm;
    const files::FileStatus s = read_first(l.folder / kFiles[kMaster].name, jm, kMasterLen);
    m.master = {s, s.ok() ? std::move(jm) : std::string()};
    if (!s.ok()) bad(kMaster, s);
  }
  return m;
}

// ---------------------------------------------------------------- the writer

namespace {

// A file's data synced on a thread of its own: the syncs of a medium's files overlap the copy
// that goes on and each other (the file system commits syncs that wait together at once).  The
// medium is put in place only after every answer came back 0 (else the errno of the call that
// failed: a full medium often tells only here).
int sync_file(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fdatasync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

std::shared_future<int> sync_later(const fs::path& p) {
  try {
    return std::async(std::launch::async, sync_file, p).share();
  } catch (const std::system_error&) {
    // No thread: synced here.
    std::promise<int> done;
    done.set_value(sync_file(p));
    return done.get_future().share();
  }
}

// One set file's part on one medium.
struct Part {
  int index;
  std::int64_t count = 0;
  std::uint32_t len = 0;
  Sum sum;
  std::shared_future<int> synced;   // started when the part was closed
};

}  // namespace

struct Writer::Impl {
  std::string typed;
  WriterOptions o;
  Location loc;
  StagingLock lock;
  int medium = 0;
  bool earlier_present = false;
  bool finished = false;
  // A medium marked READY whose move a call failed: it stays for the next writer or reader.
  bool left_ready = false;
  std::string master;
  std::string code = "  ";          // the last file copied from an existing company file
  std::vector<Part> parts;          // of the medium being written
  std::array<std::int64_t, kFileCount> counts{};
  std::array<bool, kFileCount> copied{};
  // The identification record as it is written; its layouts those of the files put so far, on
  // every medium.
  Ident ident;

  // The file being written.
  files::SequentialFile out{1};
  Part* part = nullptr;
  std::int64_t room = 0, on_medium = 0;
  std::uint32_t room_len = 1;

  fs::path staged(int index) const { return lock.staging() / kFiles[static_cast<std::size_t>(index)].name; }
  std::string label(int index) const { return std::string(kFiles[static_cast<std::size_t>(index)].label()); }

  std::uint32_t write_len(int index) const {
    if (index == kKS && o.old_asset_layout) return kOldAssetLen;
    const SetFile& f = kFiles[static_cast<std::size_t>(index)];
    if (index < kFirstAdded) return f.record_len();
    const int l = ident.added_layout(index);
    return l < 0 ? f.record_len() : f.company()->layouts[static_cast<std::size_t>(l)].record_len;
  }

  Outcome fail(Error e, int index, files::FileStatus status = {}) {
    close_part();
    return {e, index >= 0 ? label(index) : std::string(), status};
  }

  void close_part() {
    if (out.is_open()) files::ignore(out.close(), "the part is dropped with the staging");
  }

  // Closes the part written and starts its sync; the status of the close.
  files::FileStatus close_out() {
    if (const files::FileStatus c = out.close(); !c.ok()) return c;
    part->synced = sync_later(staged(part->index));
    return files::status::kOk;
  }

  bool earlier_set_there() const {
    for (std::string_view name : set_names())
      if (present(loc.folder / name)) return true;
    return false;
  }

  // The staging could not be taken: another writer holds it, or a call failed (the staging not
  // made, a write error).
  Outcome taken_failed() const {
    if (!lock.error()) return {Error::Busy, {}};
    return {Error::WriteFailed, std::string(kStaging), files::status_of_errno(lock.error())};
  }

  // Starts medium `n`: the location mapped afresh, taken, its earlier set checked, the
  // identification record staged (and JM.FDD on a further medium).
  Outcome begin_medium(int n) {
    loc = map_location(typed);
    std::error_code ec;
    if (!loc.status.ok() || !fs::is_directory(loc.folder, ec)) return {Error::NoFolder, {}};
    if (!lock.take(loc.folder)) return taken_failed();
    // What an earlier writer left: a move it was cut short in finished first, so that the set
    // checked and replaced below is the newest whole one.
    if (const Settled s = settle_locked(loc.folder, lock, to_utf8(loc.name)); s.state == Settled::Failed)
      return {Error::Unsettled, s.file, s.status};
    if (!lock.take(loc.folder)) return taken_failed();
    // A mark the settle could not remove (the medium refused it; the set is in place) would make
    // what is staged now pass for a set to put in place: it goes now, READY first, or nothing is
    // staged beside it.
    for (const char* mark : {kReady, kAsideDone}) {
      const fs::path p = lock.staging() / mark;
      if (present(p) && ::unlink(p.c_str()) != 0 && errno != ENOENT) {
        const int err = errno;
        lock.release();
        return {Error::Unsettled, staging_name(mark), files::status_of_errno(err)};
      }
    }
    // Every file of the earlier set must be removable before anything is written.
    for (std::string_view name : set_names()) {
      const fs::path p = loc.folder / name;
      if (present(p) && (!fs::is_regular_file(p, ec) || ::access(p.c_str(), W_OK) != 0 ||
                         ::access(loc.folder.c_str(), W_OK) != 0)) {
        (void)lock.remove_and_release();   // nothing but the lock file is staged yet
        return {Error::OldSetLocked, std::string(name)};
      }
    }
    earlier_present = earlier_set_there();
    medium = n;
    parts.clear();
    const Ident kept = ident;
    ident = Ident{};
    ident.fdno = n;
    ident.layout = o.old_asset_layout ? '1' : '0';
    ident.sums = 'S';
    ident.layouts = kept.layouts;
    ident.totals = kept.totals;
    if (const files::FileStatus w = write_ident(); !w.ok()) return {Error::IdentWrite, std::string(kFiles[kIdent].name), w};
    if (n > 1) return write_master();
    return {};
  }

  // The one record of a set file written (`record`, its length the file's) into the staging:
  // the status of the first call that failed (the open, the write, the close that writes it out).
  static files::FileStatus write_one(const fs::path& path, const std::string& record) {
    files::SequentialFile f(static_cast<std::uint32_t>(record.size()));
    if (const files::FileStatus o = f.open(files::HostPath{path}, files::OpenMode::Output); !o.ok()) return o;
    const files::FileStatus w = f.write(record.data());
    const files::FileStatus c = f.close();
    return w.ok() ? c : w;
  }

  files::FileStatus write_ident() { return write_one(staged(kIdent), ident.encode()); }

  files::FileStatus rewrite_ident(char last, const std::string& file) {
    files::SequentialFile f(kIdentLen);
    if (const files::FileStatus o = f.open(files::HostPath{staged(kIdent)}, files::OpenMode::IO); !o.ok()) return o;
    std::string r(kIdentLen, ' ');
    // raw read: a sequential file of one record; a failed read stops the stamp
    if (const files::FileStatus rd = f.read(r.data()); !rd.ok()) {
      files::ignore(f.close(), "the stamp failed already");
      return rd;
    }
    Ident id = Ident::decode(r);
    id.last = last;
    id.file = file;
    id.layouts = ident.layouts;
    id.totals = ident.totals;
    ident = id;
    const std::string w = id.encode();
    const files::FileStatus rw = f.rewrite(w.data());
    const files::FileStatus c = f.close();
    return rw.ok() ? c : rw;
  }

  Outcome write_master() {
    if (const files::FileStatus w = write_one(staged(kMaster), master); !w.ok()) return {Error::WriteFailed, label(kMaster), w};
    return {};
  }

  // Room for records of `room_len` bytes on the medium now in the location.
  Outcome measure(int index) {
    if (o.ready && !o.ready()) return {Error::Cancelled, {}};
    std::int64_t free = -1;
    if (o.free_bytes) {
      free = o.free_bytes(loc);
    } else {
      std::error_code ec;
      const fs::space_info s = fs::space(loc.folder, ec);
      if (!ec) free = static_cast<std::int64_t>(s.available);
    }
    if (free < 0) return {Error::NoFreeSpace, label(index)};
    const std::int64_t r = (free - kHeldBack) / static_cast<std::int64_t>(room_len);
    room = r < 0 ? 0 : r;
    on_medium = 0;
    return {};
  }

  // Starts the system writing the part out while the copy goes on, so that the sync before the
  // set is put in place finds little left to write.
  std::int64_t kicked = 0;
  void kick_writeback(int index) {
    // The file's own buffer holds at most its last 64 KB.
    const std::int64_t bytes = part->count * static_cast<std::int64_t>(part->len) - (64 << 10);
    if (bytes - kicked < (16 << 20)) return;
    const int fd = ::open(staged(index).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      (void)::sync_file_range(fd, kicked, bytes - kicked, SYNC_FILE_RANGE_WRITE);
      ::close(fd);
    }
    kicked = bytes;
  }

  Outcome open_part(int index) {
    kicked = 0;
    out = files::SequentialFile(write_len(index));
    if (const files::FileStatus o = out.open(files::HostPath{staged(index)}, files::OpenMode::Output); !o.ok())
      return {Error::WriteFailed, label(index), o};
    parts.push_back(Part{index, 0, write_len(index), {}, {}});
    part = &parts.back();
    return {};
  }

  // Reads the staged files of this medium back and compares them with what was written.
  // A read that fails is told with its code; a file read back otherwise than it was written with none.
  Outcome verify() {
    // A size that differs from what was written, told with the code of the call that failed when
    // the size could not be had (no code: the file read back otherwise than it was written).
    const auto size_differs = [](const fs::path& path, std::int64_t want, std::string name) -> std::optional<Outcome> {
      int err = 0;
      if (readable_size(path, &err) == want) return std::nullopt;
      return Outcome{Error::VerifyFailed, std::move(name), err ? files::status_of_errno(err) : files::FileStatus()};
    };
    std::string r;
    if (const files::FileStatus rd = read_first(staged(kIdent), r, kIdentLen); !rd.ok())
      return {Error::VerifyFailed, std::string(kFiles[kIdent].name), rd};
    if (r != ident.encode()) return {Error::VerifyFailed, std::string(kFiles[kIdent].name)};
    if (auto o = size_differs(staged(kIdent), kIdentLen, std::string(kFiles[kIdent].name))) return *o;
    if (const files::FileStatus rd = read_first(staged(kMaster), r, kMasterLen); !rd.ok()) return {Error::VerifyFailed, label(kMaster), rd};
    if (r != master) return {Error::VerifyFailed, label(kMaster)};
    if (auto o = size_differs(staged(kMaster), kMasterLen, label(kMaster))) return *o;
    std::vector<char> buf(1 << 20);
    for (const Part& p : parts) {
      const fs::path path = staged(p.index);
      if (auto o = size_differs(path, p.count * static_cast<std::int64_t>(p.len), label(p.index))) return *o;
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return {Error::VerifyFailed, label(p.index), files::status_of_errno(errno)};
      Sum s;
      std::int64_t total = 0;
      int read_error = 0;
      // Whole records are summed as they were written: the buffer holds a whole number of them.
      const std::size_t chunk = buf.size() / p.len * p.len;
      for (;;) {
        std::size_t got = 0;
        while (got < chunk) {
          const ssize_t n = ::read(fd, buf.data() + got, chunk - got);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) read_error = errno;
          if (n <= 0) break;
          got += static_cast<std::size_t>(n);
        }
        if (got == 0 || read_error) break;
        for (std::size_t at = 0; at + p.len <= got; at += p.len) s.add(buf.data() + at, p.len);
        total += static_cast<std::int64_t>(got);
        if (got < chunk) break;
      }
      ::close(fd);
      if (read_error) return {Error::VerifyFailed, label(p.index), files::status_of_errno(read_error)};
      // A sync that failed is a write that failed (a full medium often tells it only here).
      if (const int e = p.synced.valid() ? p.synced.get() : sync_file(path))
        return {Error::WriteFailed, label(p.index), files::status_of_errno(e)};
      if (total != p.count * static_cast<std::int64_t>(p.len) || s.value() != p.sum.value())
        return {Error::VerifyFailed, label(p.index)};
    }
    return {};
  }

  // The checksums of the medium's files (as verify read them back), synced: 0, or the errno of
  // the call that failed.
  int write_sums() {
    std::string text;
    auto line = [&](int index, std::int64_t size, const Sum& sum) {
      text += sum_line(kFiles[static_cast<std::size_t>(index)].name, size, sum.value());
    };
    Sum id, jm;
    const std::string r = ident.encode();
    id.add(r.data(), r.size());
    jm.add(master.data(), master.size());
    line(kIdent, kIdentLen, id);
    line(kMaster, kMasterLen, jm);
    for (const Part& p : parts) line(p.index, p.count * static_cast<std::int64_t>(p.len), p.sum);
    // Its own line last: a byte of it changed names it, never the file a line describes.
    Sum own;
    own.add(text.data(), text.size());
    text += sum_line(kSums, static_cast<std::int64_t>(text.size()), own.value());
    const fs::path path = lock.staging() / kSums;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const ssize_t n = ::write(fd, text.data(), text.size());
    int err = n < 0 ? errno : n != static_cast<ssize_t>(text.size()) ? ENOSPC : 0;
    if (err == 0 && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
  }

  // The medium marked READY left as it is, its lock let go, for the next writer or reader to
  // put in place: what a kill at this moment leaves.
  Outcome leave_ready(std::string file, files::FileStatus status) {
    lock.release();
    left_ready = true;
    return {Error::PlaceFailed, std::move(file), status};
  }

  // Stamps, verifies and puts the medium's part of the set in place.
  Outcome end_medium(char last, const std::string& file) {
    const std::string ident_name(kFiles[kIdent].name);
    if (const files::FileStatus r = rewrite_ident(last, file); !r.ok()) return {Error::IdentRewrite, ident_name, r};
    const std::shared_future<int> ident_synced = sync_later(staged(kIdent));
    const std::shared_future<int> master_synced = sync_later(staged(kMaster));
    if (Outcome v = verify(); !v) return v;
    if (const int e = ident_synced.get()) return {Error::IdentRewrite, ident_name, files::status_of_errno(e)};
    if (const int e = master_synced.get()) return {Error::WriteFailed, label(kMaster), files::status_of_errno(e)};
    if (const int e = write_sums()) return {Error::WriteFailed, std::string(kSums), files::status_of_errno(e)};
    if (const int e = touch(lock.staging() / kReady)) {
      // READY may be there all the same (its sync failed): taken back, the staging is swept and
      // the earlier set stays as it was.  One that cannot be taken back stands: the medium is
      // put in place by the next one, as after a kill here.
      const files::FileStatus st = files::status_of_errno(e);
      const fs::path ready = lock.staging() / kReady;
      if (present(ready) && ::unlink(ready.c_str()) != 0 && errno != ENOENT) return leave_ready(staging_name(kReady), st);
      return {Error::WriteFailed, staging_name(kReady), st};
    }
    // From here on the medium is the location's set, now or by the next writer or reader.  A call
    // that fails as it is put in place is tried once more with the rest of the move (each step is
    // made once, wherever the first try stopped); failing again, the move is left to the next.
    Placed p = roll_forward(loc.folder, lock.staging(), to_utf8(loc.name));
    if (p.state == Placed::Failed) p = roll_forward(loc.folder, lock.staging(), to_utf8(loc.name));
    if (p.state != Placed::Done)
      return p.state == Placed::Failed ? leave_ready(p.file, p.status) : Outcome{Error::VerifyFailed, std::string(kSums), {}};
    if (const int e = lock.remove_and_release()) {
      left_ready = true;
      return {Error::PlaceFailed, staging_name(kReady), files::status_of_errno(e)};
    }
    return {};
  }

  // The room on the medium is used up after a record of set file `index`.
  Outcome room_used_up(int index) {
    if (earlier_present) {
      if (o.clear_earlier_set && !o.clear_earlier_set()) return {Error::Cancelled, {}};
      for (std::string_view name : set_names()) {
        std::error_code ec;
        fs::remove(loc.folder / name, ec);
        if (ec) return {Error::OldSetLocked, std::string(name)};
      }
      earlier_present = false;
      if (Outcome m = measure(index); !m) return m;
      if (room > 0) return {};
    }
    if (const files::FileStatus c = close_out(); !c.ok()) return {Error::WriteFailed, label(index), c};
    if (Outcome e = end_medium('\0', std::string(kFiles[static_cast<std::size_t>(index)].code)); !e) return e;
    if (!o.change_medium || !o.change_medium(medium + 1)) return {Error::Cancelled, {}};
    if (Outcome b = begin_medium(medium + 1); !b) return b;
    if (Outcome p = open_part(index); !p) return p;
    return measure(index);
  }
};

Writer::Writer(std::string_view location, WriterOptions options) : p_(std::make_unique<Impl>()) {
  p_->typed = std::string(trimmed(location));
  p_->o = std::move(options);
}

Writer::~Writer() {
  p_->close_part();
  // Nothing of it was marked READY: swept (a medium left READY has no lock held any more).
  if (!p_->finished && p_->lock.held()) (void)p_->lock.remove_and_release();
}

Outcome Writer::begin() {
  if (p_->medium != 0) return {Error::Busy, {}};
  return p_->begin_medium(1);
}

Outcome Writer::put_master(const char* record) {
  p_->master.assign(record, kMasterLen);
  Outcome o = p_->write_master();
  if (o) p_->counts[kMaster] = 1;
  return o;
}

void Writer::put_totals(Totals totals) { p_->ident.totals = totals == Totals::Behind ? 'B' : ' '; }

Outcome Writer::put_company_file(int index, std::string_view company_file) {
  Impl& w = *p_;
  const files::FsResult e = files::file_exists(company_file);
  if (e == files::FsResult::NotFound || e == files::FsResult::NoName) {
    // No such company file: the set holds it empty (and says that the company has none).
    if (index >= kFirstAdded) w.ident.set_added_layout(index, -1);
    if (Outcome o = w.open_part(index); !o) return o;
    if (const files::FileStatus c = w.close_out(); !c.ok()) return w.fail(Error::WriteFailed, index, c);
    return {};
  }
  if (e != files::FsResult::Ok) return {Error::SourceUnreadable, w.label(index)};
  const common::CompanyFile& c = *kFiles[static_cast<std::size_t>(index)].company();
  // The first sets' files are copied in their current layout only (an older fixed-asset master
  // is converted by the recovery first); an added file in whichever of its layouts it has.
  const int layouts = index < kFirstAdded ? 1 : c.layout_count();
  common::CompanyFileReader in(c);
  if (!in.open(company_file).ok() || in.layout() < 0 || in.layout() >= layouts) {
    files::ignore(in.close(), "read only");
    return {Error::SourceUnreadable, w.label(index)};
  }
  // raw read: the whole file through its reader, each record to `take`; a failure is its outcome
  Outcome o = put_records(index, [&](const Take& take) { return in.read(take); }, in.layout());
  files::ignore(in.close(), "read only");
  return o;
}

Outcome Writer::put_records(int index, const std::function<files::FileStatus(const Take&)>& source, int layout) {
  Impl& w = *p_;
  w.copied[static_cast<std::size_t>(index)] = true;
  w.code = std::string(kFiles[static_cast<std::size_t>(index)].code);
  if (index >= kFirstAdded) w.ident.set_added_layout(index, layout);
  // The room is reckoned in records of the company file's length (190 bytes for the fixed
  // assets also when 170 of them are written).
  w.room_len = index == kKS ? kFiles[kKS].record_len() : w.write_len(index);
  if (Outcome o = w.open_part(index); !o) return o;
  if (Outcome o = w.measure(index); !o) {
    w.close_part();
    return o;
  }
  Outcome stop;
  std::int64_t& total = w.counts[static_cast<std::size_t>(index)];
  const files::FileStatus src = source([&](const char* rec) {
    const std::uint32_t len = w.part->len;
    if (const files::FileStatus wr = w.out.write(rec); !wr.ok()) {
      stop = {Error::WriteFailed, w.label(index), wr};
      return false;
    }
    w.part->sum.add(rec, len);
    ++w.part->count;
    ++total;
    ++w.on_medium;
    if (w.o.progress && total % 10 == 0) w.o.progress(total);
    if ((w.part->count & 4095) == 0) w.kick_writeback(index);
    if (w.room <= w.on_medium) {
      if (Outcome r = w.room_used_up(index); !r) {
        stop = r;
        return false;
      }
    }
    return true;
  });
  if (!stop) {
    w.close_part();
    return stop;
  }
  if (!src.ok()) return w.fail(Error::SourceUnreadable, index, src);
  if (const files::FileStatus c = w.close_out(); !c.ok()) return w.fail(Error::WriteFailed, index, c);
  return {};
}

Outcome Writer::finish() {
  Impl& w = *p_;
  if (Outcome e = w.end_medium('L', w.code); !e) return e;
  w.finished = true;
  return {};
}

int Writer::media() const { return p_->medium; }
std::int64_t Writer::count(int index) const { return p_->counts[static_cast<std::size_t>(index)]; }
bool Writer::copied(int index) const { return p_->copied[static_cast<std::size_t>(index)]; }

// ---------------------------------------------------------------- the reader

struct Reader::Impl {
  std::string typed;
  ReaderOptions o;
  Location loc;
  Ident ident;
  std::string master;
  int medium = 0;
  int first_file = kKM;   // the first set file the medium now read holds
  Manifest sums;          // the checksums beside the medium now read, when they are its own

  ReadOutcome check_medium(std::uint32_t asset_len);

  // A set file of one record of `len` bytes (the identification record, the master) read whole
  // into `out`: BadSize for a file of another size (or no plain file), Unreadable with the status
  // of the call that failed.
  ReadOutcome read_one(int index, std::string& out, std::size_t len) const {
    const std::string_view name = kFiles[static_cast<std::size_t>(index)].name;
    const fs::path p = loc.folder / name;
    int err = 0;
    const std::int64_t size = readable_size(p, &err);
    if (size < 0 && err != 0) return unreadable(name, err);
    if (size != static_cast<std::int64_t>(len)) return {ReadError::BadSize, std::string(name)};
    const files::FileStatus s = read_first(p, out, len);
    if (s == st::kWrongLength) return {ReadError::BadSize, std::string(name)};
    if (!s.ok()) return {ReadError::Unreadable, std::string(name), s};
    return {};
  }

  // Every record of set file `index` on the medium now read, `len` bytes each, in its order,
  // handed to `take` (false: Stopped): the one reading of a set file's records, for the check of
  // a medium and for the reader.  `size` is set to the file's size; `none`: the set tells that the
  // company has no such file, so that the file must be empty.
  ReadOutcome records(int index, std::uint32_t len, const std::function<bool(const char*)>& take, std::int64_t& size,
                      bool none = false) const {
    const SetFile& f = kFiles[static_cast<std::size_t>(index)];
    const fs::path p = loc.folder / f.name;
    int err = 0;
    size = readable_size(p, &err);
    if (size < 0) return unreadable(f.name, err);
    // A layout the file has none of, or records of a company file the set says there is none of.
    if (len == 0 || size % len != 0 || (none && size != 0)) return {ReadError::BadSize, std::string(f.name)};
    files::SequentialFile in(len);
    if (const files::FileStatus o = in.open(files::HostPath{p}, files::OpenMode::Input); !o.ok())
      return {ReadError::Unreadable, std::string(f.name), o};
    std::vector<char> rec(len);
    ReadOutcome out;
    for (;;) {
      const files::FileStatus s = in.read(rec.data());   // raw read: a sequential file; a failure is not the end
      if (s == st::kAtEnd) break;
      if (!s.ok()) {
        out = {ReadError::Unreadable, std::string(f.name), s};
        break;
      }
      if (!take(rec.data())) {
        out = {ReadError::Stopped, std::string(f.name)};
        break;
      }
    }
    files::ignore(in.close(), "read only");
    return out;
  }

  // Whether the set tells of set file `index`: every set of the first sets' files; of a file added
  // since, a set whose save knew the file, which marks its layout in the identification record or
  // lists it among the checksums it wrote beside the medium (also when the company has none).  A
  // set saved before the file was added tells nothing of it, whatever lies beside it under its
  // name (a later save's file, which an earlier program's save did not know to clear).
  bool knows(int index) const {
    if (index < kFirstAdded) return true;
    return ident.added_layout(index) >= 0 || (ident.sums == 'S' && sums.files.count(kFiles[static_cast<std::size_t>(index)].name) != 0);
  }

  // The layout the identification record tells for an added file (-1: the company has none; 0
  // for a mark that names no layout, which record_len refuses).
  int layout_of(int index) const {
    if (index < kFirstAdded) return index == kKS && record_len(kKS) == kOldAssetLen ? 1 : 0;
    return ident.added_layout(index);
  }
  // 0 for a layout the company file does not have.
  std::uint32_t record_len(int index) const {
    const SetFile& f = kFiles[static_cast<std::size_t>(index)];
    if (index == kKS) {
      if (o.asset_len != 0) return o.asset_len;
      return ident.layout == '1' ? kOldAssetLen : f.record_len();
    }
    if (index < kFirstAdded) return f.record_len();
    const int l = layout_of(index);
    if (l < 0) return f.record_len();
    return l < f.company()->layout_count() ? f.company()->layouts[static_cast<std::size_t>(l)].record_len : 0;
  }

  ReadOutcome read_ident() {
    const fs::path p = loc.folder / kFiles[kIdent].name;
    if (!present(p)) return {ReadError::NoIdent, std::string(kFiles[kIdent].name)};
    std::string r;
    if (const ReadOutcome o = read_one(kIdent, r, kIdentLen); !o) return o;
    ident = Ident::decode(r);
    sums = own_manifest(loc.folder, ident);
    return {};
  }

  // The location taken as it is mapped now, settled, its identification record read.
  ReadOutcome take_medium() {
    loc = map_location(typed);
    if (!loc.status.ok()) return {ReadError::NoIdent, std::string(kFiles[kIdent].name)};
    if (busy(loc.folder)) return {ReadError::Busy, {}};
    const Settled settled = settle_at(loc.folder, to_utf8(loc.name));
    if (settled.state == Settled::Busy) return {ReadError::Busy, {}};
    if (settled.state == Settled::Failed) return {ReadError::Unsettled, settled.file, settled.status};
    return read_ident();
  }

  ReadOutcome next_medium() {
    const int n = medium + 1;
    bool wrong = false;
    for (;;) {
      if (!o.next_medium || !o.next_medium(n, wrong)) return {ReadError::Cancelled, {}};
      ReadOutcome t = take_medium();
      // A medium whose identification record the disk fails to read is told as that read, never
      // taken for another medium.
      if (t.error == ReadError::Busy || t.error == ReadError::Unsettled || failed_read(t)) return t;
      if (t && ident.fdno == n) break;
      wrong = true;
    }
    // The file the previous medium went on with is the first this one holds.
    medium = n;
    return {};
  }
};

ReadOutcome Reader::Impl::check_medium(std::uint32_t asset_len) {
  if (ident.last != 'L' && ident.last != '\0') return {ReadError::Incomplete, std::string(kFiles[kIdent].name)};
  int last_file = kFileCount - 1;
  if (ident.last != 'L') {
    last_file = index_of_code(ident.file);
    if (last_file < first_file) return {ReadError::Incomplete, std::string(kFiles[kIdent].name)};
  }
  if (master.size() != kMasterLen || hrb::codec::zoned_get_int(master.data() + 5, 6, 0) == 0)
    return {ReadError::BadSize, std::string(kFiles[kMaster].name)};
  // Each file against the size and checksum the save recorded beside it, where it did.  The
  // checksums themselves first: damage to them must never pass for a set without them.
  const bool marked = ident.sums == 'S';
  const std::string sums_name(kSums);
  switch (sums.state) {
    case Manifest::State::None:
      if (marked) return {ReadError::Missing, sums_name};
      break;
    // Told with the system's answer to the open or the read that failed.
    case Manifest::State::Unreadable:
      return {ReadError::Unreadable, sums_name, files::status_of_errno(sums.error ? sums.error : EIO)};
    case Manifest::State::Damaged: return {ReadError::Checksum, sums_name};
    case Manifest::State::Whole:
      if (marked && !sums.closed) return {ReadError::Checksum, sums_name};
      break;
  }
  // Named for a file whose line is missing from checksums that must list it.
  bool unlisted = false;
  auto damaged = [&](std::string_view name, std::int64_t size, const Sum& sum) {
    auto it = sums.files.find(name);
    if (it == sums.files.end()) {
      unlisted = unlisted || marked;
      return false;
    }
    return it->second.size != size || it->second.sum != sum.value();
  };
  {
    Sum id, jm;
    const std::string r = ident.encode();
    id.add(r.data(), r.size());
    jm.add(master.data(), master.size());
    if (damaged(kFiles[kIdent].name, kIdentLen, id)) return {ReadError::Checksum, std::string(kFiles[kIdent].name)};
    if (damaged(kFiles[kMaster].name, kMasterLen, jm)) return {ReadError::Checksum, std::string(kFiles[kMaster].name)};
  }
  for (int i = first_file; i <= last_file; ++i) {
    const SetFile& f = kFiles[static_cast<std::size_t>(i)];
    // A file added since a set was written is no part of it, whether or not something lies there.
    if (!knows(i)) continue;
    if (!present(loc.folder / f.name)) return {ReadError::Missing, std::string(f.name)};
    const std::uint32_t len = i == kKS ? asset_len : record_len(i);
    std::string prev;
    bool first = true, ascending = true;
    Sum sum;
    std::int64_t size = 0;
    const ReadOutcome r = records(
        i, len,
        [&](const char* rec) {
          sum.add(rec, len);
          const std::string_view key(rec + f.key_offset, f.key_len);
          ascending = first || f.key_len == 0 || key > std::string_view(prev);
          prev.assign(key);
          first = false;
          return ascending;
        },
        size, layout_of(i) < 0);
    if (!ascending) return {ReadError::KeyOrder, std::string(f.name)};
    if (!r) return r;
    if (damaged(f.name, size, sum)) return {ReadError::Checksum, std::string(f.name)};
  }
  if (unlisted) return {ReadError::Checksum, sums_name};
  return {};
}

bool refused_by_check(const ReadOutcome& o) {
  switch (o.error) {
    case ReadError::NoIdent:
    case ReadError::Incomplete:
    case ReadError::Missing:
    case ReadError::BadSize:
    case ReadError::KeyOrder:
    case ReadError::Checksum: return true;
    default: return false;
  }
}

Reader::Reader(std::string_view location, ReaderOptions options) : p_(std::make_unique<Impl>()) {
  p_->typed = std::string(trimmed(location));
  p_->o = std::move(options);
}
Reader::~Reader() = default;

ReadOutcome Reader::open() {
  Impl& r = *p_;
  if (ReadOutcome t = r.take_medium(); !t) return t;
  if (r.ident.fdno != 1) return {ReadError::WrongMedium, std::string(kFiles[kIdent].name)};
  r.medium = 1;
  const fs::path jm = r.loc.folder / kFiles[kMaster].name;
  if (!present(jm)) return {ReadError::Missing, std::string(kFiles[kMaster].name)};
  if (ReadOutcome o = r.read_one(kMaster, r.master, kMasterLen); !o) return o;
  r.first_file = kKM;
  if (r.o.check) return check_medium();
  return {};
}

ReadOutcome Reader::check_medium() { return p_->check_medium(record_len(kKS)); }

const Ident& Reader::ident() const { return p_->ident; }
const std::string& Reader::master() const { return p_->master; }
int Reader::medium() const { return p_->medium; }

std::uint32_t Reader::record_len(int index) const { return p_->record_len(index); }

bool Reader::holds(int index) const {
  return index < kFirstAdded || (p_->knows(index) && present(p_->loc.folder / kFiles[static_cast<std::size_t>(index)].name));
}

int Reader::layout(int index) const { return p_->layout_of(index); }

// Every medium carries what its first says.
Totals Reader::totals() const { return p_->ident.totals == 'B' ? Totals::Behind : Totals::Journals; }

ReadOutcome Reader::read(int index, const std::function<bool(const char*)>& take) {
  Impl& r = *p_;
  const SetFile& f = kFiles[static_cast<std::size_t>(index)];
  // A file added since the set was written: it holds none.
  if (!holds(index)) return {};
  const std::uint32_t len = record_len(index);
  if (len == 0) return {ReadError::BadSize, std::string(f.name)};
  for (;;) {
    std::int64_t size = 0;
    if (ReadOutcome o = r.records(index, len, take, size); !o) return o;
    if (r.ident.last == 'L' || f.code.empty() || r.ident.file != f.code) return {};
    if (ReadOutcome n = r.next_medium(); !n) return n;
    r.first_file = index;
    if (r.o.check) {
      // The new medium's master, which every medium carries, is checked with the medium.
      const fs::path jm = r.loc.folder / kFiles[kMaster].name;
      if (!present(jm)) return {ReadError::Missing, std::string(kFiles[kMaster].name)};
      if (ReadOutcome o = r.read_one(kMaster, r.master, kMasterLen); !o) return failed_read(o) ? o : ReadOutcome{ReadError::Missing, o.file};
      if (ReadOutcome c = check_medium(); !c) return c;
    }
  }
}

Reader::Restored Reader::restore(int index, std::string_view company_file, const std::function<void(std::int64_t)>& progress) {
  Restored out;
  const common::CompanyFile& c = *kFiles[static_cast<std::size_t>(index)].company();
  const int told = layout(index);
  // A layout the file has not is never written: the set file is refused before its first record.
  common::CompanyFileWriter f(c, told < 0 || told >= c.layout_count() ? 0 : told);
  auto make = [&] {
    out.made = true;
    out.write = f.open(company_file);
    return out.write.ok();
  };
  // Told that the company has the file (by an added file's layout): it is made also when it
  // holds no record.
  if (index >= kFirstAdded && holds(index) && told >= 0 && told < c.layout_count() && !make()) return out;
  out.read = read(index, [&](const char* rec) {
    if (!out.made && !make()) return false;
    out.write = f.write(rec);
    if (!out.write.ok()) return false;
    ++out.count;
    if (progress) progress(out.count);
    return true;
  });
  const files::FileStatus closed = f.close();
  if (out.write.ok() && out.read) out.write = closed;
  return out;
}

}  // namespace hrb::companyset
