#include "runtime/files/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace hrb::files::detail {
namespace fs = std::filesystem;

namespace {
std::vector<Store*>& stores() {
  static std::vector<Store*> v;
  return v;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string schema_sql(const FileDecl& d) {
  std::string s = "CREATE TABLE hrb_meta(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                  "CREATE TABLE hrb_rec(/*hrb-decl " + encode_decl(d) + "*/ k0 BLOB PRIMARY KEY NOT NULL, d BLOB NOT NULL";
  for (std::size_t i = 1; i < d.keys.size(); ++i) s += ", k" + std::to_string(i) + " BLOB NOT NULL, s" + std::to_string(i) + " INTEGER NOT NULL";
  s += ") WITHOUT ROWID;";
  for (std::size_t i = 1; i < d.keys.size(); ++i) {
    const std::string n = std::to_string(i);
    s += "CREATE UNIQUE INDEX hrb_rec_" + n + " ON hrb_rec(k" + n + ", s" + n + ");";
  }
  return s;
}
}  // namespace

FileStatus sqlite_status(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: case SQLITE_ROW: case SQLITE_DONE: return status::kOk;
    case SQLITE_BUSY: case SQLITE_LOCKED: return status::kLocked;
    case SQLITE_FULL: return status::kNoSpace;
    case SQLITE_IOERR: return status::kIoError;
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_FORMAT: return status::kDamaged;
    case SQLITE_NOMEM: return status::kNoMemory;
    case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_AUTH: return status::kNoPermission;
    case SQLITE_CANTOPEN: return status::kMissing;
    case SQLITE_CONSTRAINT: return status::kDuplicateKey;
    default: return status::kFailed;
  }
}

std::string encode_decl(const FileDecl& d) {
  std::string s = "len=" + std::to_string(d.record_len);
  for (const KeyDecl& k : d.keys) {
    s += k.duplicates ? " keyd=" : " key=";
    for (std::size_t i = 0; i < k.segments.size(); ++i) {
      if (i) s += ',';
      s += std::to_string(k.segments[i].off) + "+" + std::to_string(k.segments[i].len);
    }
  }
  return s;
}

bool decode_decl(std::string_view text, FileDecl& d) {
  d.record_len = 0;
  d.keys.clear();
  auto num = [](std::string_view& s, std::uint32_t& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    s.remove_prefix(static_cast<std::size_t>(r.ptr - s.data()));
    return true;
  };
  while (!text.empty()) {
    const auto sp = text.find(' ');
    std::string_view item = text.substr(0, sp);
    text = sp == std::string_view::npos ? std::string_view{} : text.substr(sp + 1);
    if (item.starts_with("len=")) {
      item.remove_prefix(4);
      if (!num(item, d.record_len) || !item.empty()) return false;
    } else if (item.starts_with("key=") || item.starts_with("keyd=")) {
      KeyDecl k;
      k.duplicates = item[3] == 'd';
      item.remove_prefix(k.duplicates ? 5 : 4);
      while (!item.empty()) {
        Segment sg{};
        if (!num(item, sg.off) || item.empty() || item[0] != '+') return false;
        item.remove_prefix(1);
        if (!num(item, sg.len)) return false;
        k.segments.push_back(sg);
        if (!item.empty()) {
          if (item[0] != ',') return false;
          item.remove_prefix(1);
        }
      }
      d.keys.push_back(std::move(k));
    } else if (!item.empty()) {
      return false;
    }
  }
  return d.record_len > 0 && !d.keys.empty();
}

void extract_key(const FileDecl& d, int k, const char* rec, std::string& out) {
  out.clear();
  for (const Segment& s : d.keys[static_cast<std::size_t>(k)].segments) out.append(rec + s.off, s.len);
}

Header probe_header(const fs::path& p, int* err) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (err) *err = errno;
    return errno == ENOENT || errno == ENOTDIR ? Header::Missing : Header::Unreadable;
  }
  char buf[16];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  if (n == 0) return Header::Empty;
  if (n == 16 && std::memcmp(buf, "SQLite format 3\0", 16) == 0) return Header::Store;
  return Header::Other;
}

void remove_store_files(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  fs::remove(fs::path(p.string() + "-journal"), ec);
}

Store* Store::find(FileId id) {
  if (!id.valid()) return nullptr;
  for (Store* s : stores())
    if (s->id_ == id) return s;
  return nullptr;
}

Store::~Store() {
  if (db_) {
    commit();
    for (auto& [sql, st] : stmts_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
  }
  if (id_.valid()) {
    std::erase(stores(), this);
    unregister_open(this);
  }
}

FileStatus Store::setup(bool fresh) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 1000);
  // A rollback journal (the data folder may be a network share) with full syncs at each commit:
  // commits come once per user action, so their cost does not show, and a crash or power loss
  // leaves the last commit.  The page cache may grow to 512 MiB: it is taken only as a file's
  // pages are used, and lets a bulk run over a large file stay in memory until its commit.
  exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-524288;"
            "PRAGMA temp_store=MEMORY; PRAGMA foreign_keys=OFF;");
  if (fresh) {
    exec(db_, ("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    if (!exec(db_, "BEGIN")) return sqlite_status(sqlite3_errcode(db_));
    const std::string sql = schema_sql(decl_);
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      rc = sqlite3_prepare_v2(db_, "INSERT INTO hrb_meta VALUES(?1, ?2)", -1, &st, nullptr);
      const std::string d = encode_decl(decl_);
      const std::pair<const char*, std::string> rows[] = {{"format", std::string(kFormat)}, {"decl", d}, {"id", decl_.id}};
      for (const auto& [n, v] : rows) {
        if (rc != SQLITE_OK) break;
        sqlite3_bind_text(st, 1, n, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      exec(db_, "ROLLBACK");
      return sqlite_status(rc);
    }
    return status::kOk;
  }
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name, value FROM hrb_meta", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    // No meta table: an SQLite file, but not one of ours (or one whose creation never finished).
    const int ec = sqlite3_errcode(db_) & 0xff;
    return ec == SQLITE_ERROR ? status::kMismatch : sqlite_status(ec);
  }
  bool have_format = false, have_decl = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const std::string_view value(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
    if (name == "format") have_format = value == kFormat;
    if (name == "decl") have_decl = decode_decl(value, decl_);
    if (name == "id") decl_.id = std::string(value);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return sqlite_status(rc);
  if (!have_format || !have_decl) return status::kMismatch;
  return status::kOk;
}

FileStatus Store::open_existing(const fs::path& p, std::shared_ptr<Store>& out) {
  std::shared_ptr<Store> s(new Store);
  s->path_ = p;
  int rc = sqlite3_open_v2(p.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const int err = sqlite3_system_errno(s->db_);
    return err ? errno_status(err, sqlite_status(rc)) : sqlite_status(rc);
  }
  if (FileStatus st = s->setup(false); !st.ok()) return st;
  s->id_ = file_id(p);
  stores().push_back(s.get());
  register_open(s.get());
  out = std::move(s);
  return status::kOk;
}

FileStatus Store::create(const fs::path& p, const FileDecl& decl, std::shared_ptr<Store>& out) {
  std::shared_ptr<Store> s(new Store);
  s->path_ = p;
  s->decl_ = decl;
  // The file is made first, so that a missing folder or a refused write is told apart from an
  // SQLite failure.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno_status(errno);
  ::close(fd);
  int rc = sqlite3_open_v2(p.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  FileStatus st = rc == SQLITE_OK ? s->setup(true) : sqlite_status(rc);
  if (!st.ok()) {
    sqlite3_close_v2(s->db_);
    s->db_ = nullptr;
    remove_store_files(p);
    return st;
  }
  s->id_ = file_id(p);
  stores().push_back(s.get());
  register_open(s.get());
  out = std::move(s);
  return status::kOk;
}

sqlite3_stmt* Store::stmt(const std::string& sql) {
  auto it = stmts_.find(sql);
  if (it != stmts_.end()) return it->second;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
  stmts_.emplace(sql, st);
  return st;
}

FileStatus Store::begin_read() {
  if (in_txn_) return status::kOk;
  const int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlite_status(rc);
  in_txn_ = true;
  ops_ = 0;
  return status::kOk;
}

FileStatus Store::begin_write() {
  // A transaction opened for reading takes the write lock with its first write.
  if (in_txn_) return status::kOk;
  const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlite_status(rc);
  in_txn_ = true;
  ops_ = 0;
  return status::kOk;
}

void Store::wrote() {
  if (++ops_ >= auto_commit_every()) commit();
}

void Store::after_error() {
  if (in_txn_ && sqlite3_get_autocommit(db_)) in_txn_ = false;
}

FileStatus Store::commit() {
  if (!in_txn_) return status::kOk;
  if (auto f = take_fault(path_, Op::Commit)) return *f;
  const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK || sqlite3_get_autocommit(db_)) in_txn_ = false;
  ops_ = 0;
  return sqlite_status(rc);
}

void Store::release() {
  for (KeyedFile::Impl* h : handles) release_handle(h);
}

}  // namespace hrb::files::detail
