#include "runtime/files/leftover_journals.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/files/detail.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/whole_file.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournal = "-journal";
// The first bytes of a rollback journal SQLite has written its header to.
constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// The header's own fields: the magic, the page count, the checksum's seed, the file's size in
// pages, the sector size and the page size, each after the magic four bytes long.
constexpr std::size_t kHeader = 28;
// No super-journal SQLite writes here lists more than a few names: a larger file is not one.
constexpr std::size_t kSuperLimit = 64 * 1024;

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

bool power_of_two_in(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
  return v >= low && v <= high && (v & (v - 1)) == 0;
}

// The file's name without its journal's tail: "D0012MT.DAT-mj1A2B3C9D4" -> "D0012MT.DAT" when the
// tail is SQLite's super-journal's, "-mj" and nine hex digits; empty otherwise.
std::string_view super_journal_of(std::string_view name) {
  const std::size_t at = name.rfind("-mj");
  if (at == std::string_view::npos || at == 0 || name.size() - at != 3 + 9) return {};
  if (name.substr(at + 3).find_first_not_of("0123456789ABCDEFabcdef") != std::string_view::npos) return {};
  return name.substr(0, at);
}

// Whether the effective user may `mode` (R_OK, W_OK ...) the path, as an open would judge it.
bool may(const fs::path& p, int mode) { return ::faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0; }

bool denied(int err) { return err == EACCES || err == EPERM; }

// What a journal's first bytes and its end say.
struct Journal {
  enum Kind { Hot, NoCommit, Foreign, Unreadable, Unknown } kind = Unknown;
  fs::path super;   // the super-journal a hot journal names, when it names one
};

// A journal's header read: the magic makes it hot (SQLite plays back a journal whose first byte is
// not zero); eight zero bytes where the magic goes and SQLite's sector and page sizes behind them,
// or a header all zero (SQLite zeroes one to end it), or nothing at all (SQLite has made it and
// not written its header yet) hold no commit.  Anything else is not SQLite's.
Journal read_journal(const fs::path& p) {
  Journal j;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    j.kind = denied(errno) ? Journal::Unreadable : Journal::Unknown;
    return j;
  }
  unsigned char head[kHeader] = {};
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (got == 0 && size == 0) {
    j.kind = Journal::NoCommit;
  } else if (got == static_cast<ssize_t>(kHeader) && std::memcmp(head, kMagic.data(), kMagic.size()) == 0) {
    j.kind = Journal::Hot;
    // A journal of a commit across files ends with the super-journal's name: the name, its length
    // and checksum (the sum of its bytes), then the magic again.
    unsigned char tail[16];
    if (size >= 16 && ::pread(fd, tail, sizeof tail, size - 16) == 16 && std::memcmp(tail + 8, kMagic.data(), 8) == 0) {
      const std::uint32_t len = be32(tail), sum = be32(tail + 4);
      if (len > 0 && len <= 4096 && len <= static_cast<std::uint64_t>(size) - 16) {
        std::string name(len, '\0');
        if (::pread(fd, name.data(), len, size - 16 - static_cast<off_t>(len)) == static_cast<ssize_t>(len)) {
          std::uint32_t s = 0;
          for (const char c : name) s += static_cast<unsigned char>(c);
          if (s == sum) j.super = name.substr(0, name.find('\0'));
        }
      }
    }
  } else if (got == static_cast<ssize_t>(kHeader) && std::all_of(head, head + 8, [](unsigned char c) { return c == 0; }) &&
             (std::all_of(head, head + kHeader, [](unsigned char c) { return c == 0; }) ||
              (power_of_two_in(be32(head + 20), 32, 65536) && power_of_two_in(be32(head + 24), 512, 65536)))) {
    j.kind = Journal::NoCommit;
  } else {
    j.kind = Journal::Foreign;
  }
  ::close(fd);
  return j;
}

// A super-journal read: its content is the journals' paths, each ended by a NUL (the last one may
// be cut short).  Not `readable` when it cannot be opened (`denied` when for want of permission);
// `foreign` when it is not such a list.
struct Super {
  bool readable = false, denied = false, foreign = false;
  std::vector<fs::path> journals;
};

Super read_super(const fs::path& p) {
  Super s;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    s.denied = denied(errno);
    return s;
  }
  std::string text(kSuperLimit + 1, '\0');
  std::size_t have = 0;
  for (ssize_t n; have < text.size() && (n = ::read(fd, text.data() + have, text.size() - have)) > 0;)
    have += static_cast<std::size_t>(n);
  ::close(fd);
  text.resize(have);
  s.readable = true;
  s.foreign = have > kSuperLimit;
  for (std::size_t at = 0; !s.foreign && at < text.size();) {
    const std::size_t end = text.find('\0', at);
    if (end == std::string::npos) break;
    const std::string_view name = std::string_view(text).substr(at, end - at);
    if (!ends_with(name, kJournal)) s.foreign = true;
    else s.journals.emplace_back(name);
    at = end + 1;
  }
  return s;
}

// Whether the super-journal a hot journal names is there but cannot be read: by its path or, should
// the folder have moved since, by its name in `folder`.
bool super_unreadable(const fs::path& super, const fs::path& folder, fs::path& which) {
  if (super.empty()) return false;
  std::error_code ec;
  for (const fs::path& p : {super, folder / super.filename()}) {
    if (!fs::exists(p, ec)) continue;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return false;
    }
    if (denied(errno)) {
      which = p;
      return true;
    }
  }
  return false;
}

// The first of the journal, its file and the folder that the user may not read or write, which
// a rollback needs all of.
std::optional<KeptJournal> blocked(const fs::path& journal, const fs::path& file) {
  using Why = KeptJournal::Why;
  const fs::path folder = journal.parent_path().empty() ? fs::path(".") : journal.parent_path();
  const std::pair<const fs::path&, int> needs[] = {{journal, R_OK | W_OK}, {file, R_OK | W_OK}, {folder, W_OK | X_OK}};
  for (const auto& [p, mode] : needs) {
    if ((mode & R_OK) && !may(p, R_OK)) return KeptJournal{journal, Why::Unreadable, p};
    if (!may(p, mode & ~R_OK)) return KeptJournal{journal, Why::Unwritable, p};
  }
  return std::nullopt;
}

// Why a hot journal cannot be rolled back now, or nothing: its super-journal there but unreadable
// (told as that super-journal), its file missing, or it, its file or the folder not writable.
std::optional<KeptJournal> hot_held_back(const fs::path& journal, const fs::path& file, const Journal& read) {
  using Why = KeptJournal::Why;
  std::error_code ec;
  const fs::path folder = journal.parent_path().empty() ? fs::path(".") : journal.parent_path();
  // While its super-journal is there the commit did not happen, and only the super-journal's
  // list tells which other files it holds: both stay as they are until it can be read.
  if (fs::path super; super_unreadable(read.super, folder, super)) return KeptJournal{super, Why::Unreadable, super};
  if (!fs::exists(file, ec)) return KeptJournal{journal, Why::FileMissing, file};
  return blocked(journal, file);
}

// The file's write lock taken: a hot journal is rolled back as it is taken (it goes); a journal left
// then holds no commit and is removed while that lock keeps any commit out.  True when the journal
// is gone.
bool clear_under_lock(const fs::path& journal, const fs::path& file) {
  std::error_code ec;
  sqlite3* db = nullptr;
  bool gone = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    gone = fs::remove(journal, ec) || !fs::exists(journal, ec);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return gone;
}

bool is_plain_file(const fs::directory_entry& e) {
  std::error_code ec;
  return e.symlink_status(ec).type() == fs::file_type::regular;
}

fs::path journal_of(const fs::path& file) { return file.string() + std::string(kJournal); }

// SQLite's shared lock on a keyed file, taken as SQLite takes it before it asks whether the file's
// journal is hot, through a connection of its own: a descriptor of the layer's own would let go,
// when closed, every lock this process holds on the file.  While it is held no program ends a
// commit of the file nor plays its journal back, so a journal looked at stays as it is.  When a
// program holds the file for writing (its RESERVED lock or more; the shared lock cannot be had at
// all beside a commit's last steps), the journal beside it is that program's commit under way,
// which SQLite never takes for hot either.  A file that cannot be opened is not locked: nothing
// commits into a file that is not there, and one the user may not read is told as such.
class SharedLook {
 public:
  explicit SharedLook(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        !(file_ = detail::os_file(db_)))
      return;
    const int r = file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED);
    if (r == SQLITE_BUSY) {
      written_ = true;
      return;
    }
    locked_ = r == SQLITE_OK;
    written_ = locked_ && detail::held_for_writing(file_);
  }
  ~SharedLook() {
    if (locked_) file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
    sqlite3_close(db_);
  }
  SharedLook(const SharedLook&) = delete;
  SharedLook& operator=(const SharedLook&) = delete;
  // Whether a program (this one's other connections too) holds the file for writing.
  bool written() const { return written_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_file* file_ = nullptr;
  bool locked_ = false, written_ = false;
};

// A file's rollback journal as kept_journal and roll_back_journal judge it: not at all while a
// commit under way holds the file (`under_way`); otherwise its header (`read`, Unknown when there
// is no journal: gone meanwhile, or never there) and, for a hot one, what holds its rollback back
// now.  Judged under the file's shared lock, so that no commit ending meanwhile takes the journal
// away between the looks: a journal read as hot and then found missing would be told as one that
// cannot be read.
struct Look {
  bool under_way = false;
  Journal read;
  std::optional<KeptJournal> held;
};

Look look_at(const fs::path& file) {
  Look look;
  const fs::path journal = journal_of(file);
  std::error_code ec;
  if (fs::symlink_status(journal, ec).type() != fs::file_type::regular) return look;
  const SharedLook lock(file);
  if (lock.written()) {
    look.under_way = true;
    return look;
  }
  look.read = read_journal(journal);
  kill_point(Kill::JournalRead);
  if (look.read.kind == Journal::Hot) look.held = hot_held_back(journal, file, look.read);
  return look;
}

}  // namespace

std::vector<fs::path> clear_output_work(const fs::path& folder, const OwnFile& own) {
  std::vector<fs::path> found, removed;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    const std::string_view view = name;
    if (const std::string_view of = work_name_file(view); !of.empty() && own(of)) found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  for (const fs::path& w : found)
    if (clear_work_name(w)) removed.push_back(w);
  return removed;
}

SweptJournals clear_leftover_journals(const fs::path& folder, const OwnFile& own) {
  SweptJournals out;
  std::vector<fs::path> journals, supers;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!is_plain_file(e)) continue;
    const std::string name = e.path().filename().string();
    const std::string_view view = name;
    if (ends_with(view, kJournal) && own(view.substr(0, view.size() - kJournal.size()))) journals.push_back(e.path());
    else if (const std::string_view of = super_journal_of(view); !of.empty() && own(of)) supers.push_back(e.path());
  }
  std::sort(journals.begin(), journals.end());
  std::sort(supers.begin(), supers.end());
  using Why = KeptJournal::Why;
  // A super-journal that cannot be read is kept, and told once.
  auto tell_super = [&](const fs::path& s) {
    for (const KeptJournal& k : out.kept)
      if (k.why == Why::Unreadable && fs::equivalent(k.journal, s, ec)) return;
    out.kept.push_back({s, Why::Unreadable, s});
  };

  for (const fs::path& j : journals) {
    const std::string s = j.string();
    const fs::path file = s.substr(0, s.size() - kJournal.size());
    const bool file_there = fs::exists(file, ec);
    const Journal read = read_journal(j);
    switch (read.kind) {
      case Journal::Foreign:
      case Journal::Unknown:
        break;
      case Journal::Unreadable:
        out.kept.push_back({j, Why::Unreadable, j});
        break;
      case Journal::NoCommit:
        if (!file_there ? fs::remove(j, ec) : clear_under_lock(j, file)) out.removed.push_back(j);
        break;
      case Journal::Hot:
        if (std::optional<KeptJournal> k = hot_held_back(j, file, read)) {
          if (k->journal != j) tell_super(k->journal);   // its super-journal, told once
          else out.kept.push_back(*k);
          break;
        }
        if (clear_under_lock(j, file)) out.removed.push_back(j);
        break;
    }
  }
  // A super-journal is kept while a journal it names is there (by its path, or by its name in
  // this folder should the folder have moved): that journal may still be hot.
  for (const fs::path& s : supers) {
    if (!fs::exists(s, ec)) continue;   // SQLite removed it when it played its last journal back
    const Super list = read_super(s);
    if (!list.readable) {
      if (list.denied) tell_super(s);
      continue;
    }
    if (list.foreign) continue;
    bool named_left = false;
    for (const fs::path& j : list.journals)
      named_left = named_left || fs::exists(j, ec) || fs::exists(folder / j.filename(), ec);
    if (!named_left && fs::remove(s, ec)) out.removed.push_back(s);
  }
  return out;
}

std::optional<KeptJournal> kept_journal(const fs::path& file) {
  const Look look = look_at(file);
  if (look.under_way) return std::nullopt;
  if (look.read.kind == Journal::Unreadable) return KeptJournal{journal_of(file), KeptJournal::Why::Unreadable, journal_of(file)};
  return look.held;
}

std::vector<KeptJournal> kept_journals(const std::vector<fs::path>& files, std::size_t* first) {
  std::vector<KeptJournal> kept;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<KeptJournal> k = kept_journal(files[i]);
    if (!k) continue;
    if (kept.empty() && first) *first = i;
    if (std::none_of(kept.begin(), kept.end(), [&](const KeptJournal& t) { return t.journal == k->journal; }))
      kept.push_back(std::move(*k));
  }
  return kept;
}

bool roll_back_journal(const fs::path& file) {
  const Look look = look_at(file);
  if (look.under_way) return false;
  if (look.read.kind != Journal::Hot) return true;
  if (look.held) return false;
  return clear_under_lock(journal_of(file), file);
}

}  // namespace hrb::files
