#include "runtime/files/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <new>
#include <random>
#include <system_error>

#include "runtime/files/kill_point.h"
#include "runtime/files/whole_file.h"
#include "runtime/files/writeback.h"

namespace hrb::files::detail {
namespace fs = std::filesystem;

namespace {
std::vector<Store*>& stores() {
  static std::vector<Store*> v;
  return v;
}
std::vector<Link*>& links() {
  static std::vector<Link*> v;
  return v;
}



// Waiting for a lock another program holds: polled every millisecond (SQLite's own wait sleeps up
// to 100 ms between tries, which a program that takes the lock again a few milliseconds after each
// commit can keep missing for seconds), as long as busy_wait() lasts; the program's windows kept
// drawn meanwhile (files::waiting).
int poll_lock(void*, int tries) {
  thread_local std::chrono::steady_clock::time_point since;
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) since = now;
  if (now - since >= std::chrono::milliseconds(busy_wait())) return 0;
  waiting();
  std::this_thread::sleep_for(std::chrono::microseconds(500));
  return 1;
}

// Before SQLite's first use in the process: no counting of the memory it holds, which would take
// a lock around each of its allocations.  (Too late once SQLite has started: then nothing changes.)
void configure_sqlite() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    arm_sqlite_kill_points();
    return true;
  }();
  (void)done;
}

// The sequences in kx: 8 bytes, high byte first.
void put_be64(char* out, std::int64_t v) {
  for (int b = 7; b >= 0; --b) *out++ = static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * b));
}
std::int64_t get_be64(const char* p) {
  std::uint64_t v = 0;
  for (int b = 0; b < 8; ++b) v = v << 8 | static_cast<unsigned char>(p[b]);
  return static_cast<std::int64_t>(v);
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Ends a transaction that changed nothing: committed, or rolled back when its commit fails (a
// file moved away under it): nothing of it is lost either way.
void end_quietly(sqlite3* db) {
  if (!exec(db, "COMMIT") && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
}

// Where each byte of the prime key lies in key k, or nothing when key k does not hold them all
// (then two records can share its value; when it holds them all, they never can).
std::vector<std::uint32_t> prime_places(const FileDecl& d, std::size_t k) {
  std::vector<std::int64_t> at(d.record_len, -1);
  std::uint32_t pos = 0;
  for (const Segment& s : d.keys[k].segments)
    for (std::uint32_t b = s.off; b < s.off + s.len; ++b, ++pos)
      if (at[b] < 0) at[b] = pos;
  std::vector<std::uint32_t> out;
  for (const Segment& s : d.keys[0].segments)
    for (std::uint32_t b = s.off; b < s.off + s.len; ++b) {
      if (at[b] < 0) return {};
      out.push_back(static_cast<std::uint32_t>(at[b]));
    }
  return out;
}

std::string schema_sql(const FileDecl& d) {
  std::string s = "CREATE TABLE hrb_meta(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                  "CREATE TABLE hrb_rec(/*hrb-decl " + encode_decl(d) + "*/ k0 BLOB PRIMARY KEY NOT NULL, d BLOB NOT NULL, "
                  "kx BLOB NOT NULL) WITHOUT ROWID;";
  for (std::size_t i = 1; i < d.keys.size(); ++i)
    s += "CREATE TABLE hrb_key" + std::to_string(i) + "(k BLOB NOT NULL, s INTEGER NOT NULL" +
         (prime_places(d, i).empty() ? ", k0 BLOB NOT NULL" : "") + (d.keys[i].holds_records ? ", d BLOB NOT NULL" : "") +
         ", PRIMARY KEY(k, s)) WITHOUT ROWID;";
  return s;
}

// hrb_prime(i, k): the prime key held in value k of alternate key i.
void prime_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const Store* s = static_cast<const Store*>(sqlite3_user_data(ctx));
  const int k = sqlite3_value_int(argv[0]);
  const std::size_t n = static_cast<std::size_t>(sqlite3_value_bytes(argv[1]));
  const char* v = static_cast<const char*>(sqlite3_value_blob(argv[1]));
  if (k < 1 || k >= s->keys() || !s->holds_prime(k) || n != s->decl().keys[static_cast<std::size_t>(k)].length() || !v) {
    sqlite3_result_null(ctx);
    return;
  }
  std::string out(s->decl().keys[0].length(), '\0');
  s->prime_of(k, v, out.data());
  sqlite3_result_blob(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Most memory the deletes of a batch hold before they are flushed on their own.
constexpr std::size_t kBatchBytes = std::size_t{256} << 20;
// Most memory the copies held by rewrites take before they are updated on their own (about
// 600,000 postings): each flush of them passes once through each tree that holds copies, so a
// second pass over the same pages costs about as much as the first.
constexpr std::size_t kCopyBytes = std::size_t{80} << 20;

// The rows of a flush: the records (k0, d, kx) or the entries of one alternate key
// (k, s[, k0][, d]), in the order of that key.  The batch is held in the order of writing, so its bytes
// are first gathered a block of rows at a time into one run of memory: a tight copy loop waits
// for many cache misses at once, where SQLite's row-by-row reading would wait for each.
class GatherFeed : public Feed {
 public:
  GatherFeed(const Batch& b, const std::vector<Batch::Entry>& order, int key, bool with_prime, std::size_t len,
             bool with_record = false)
      : b_(b), order_(order), key_(key), len_(len), with_prime_(with_prime), with_record_(with_record) {
    const std::size_t nk = key < 0 ? b.keys() : with_prime ? 2 : 1;
    for (std::size_t i = 0; i < nk; ++i) {
      const int k = key < 0 ? static_cast<int>(i) : i == 0 ? key : 0;
      parts_.push_back({k, b.key_len(k), width_});
      width_ += b.key_len(k);
    }
    // The entries of a key table whose key the sort entries hold whole need nothing of the
    // records but the sequences of a key with duplicates.
    from_entries_ = key >= 0 && !with_prime && !with_record && b.key_len(key) <= Batch::kHeld;
    if (key >= 0 && with_record) {
      rec_at_ = width_;
      width_ += len;
    }
    if (key < 0) {
      // Each row: k0, the alternate keys and the sequences of the keys with duplicates (kx),
      // the record.
      dup_keys_ = b.dup_keys();
      width_ += 8 * dup_keys_.size();
      rec_at_ = width_;
      width_ += len;
    }
  }
  std::size_t rows() const override { return order_.size(); }
  void column(std::size_t row, int col, sqlite3_context* ctx) const override {
    if (row < first_ || row >= first_ + count_) gather(row);
    const std::size_t j = row - first_;
    const char* at = buf_.data() + j * width_;
    if (key_ >= 0) {
      // (k, s), then k0 and d when the table has them
      if (col == 1) return sqlite3_result_int64(ctx, seqs_[j]);
      if (col >= 2 && (col == 3 || !with_prime_)) return sqlite3_result_blob(ctx, at + rec_at_, static_cast<int>(len_), SQLITE_STATIC);
      const Part& p = parts_[col == 0 ? 0 : 1];
      return sqlite3_result_blob(ctx, at + p.off, static_cast<int>(p.len), SQLITE_STATIC);
    }
    // (k0, d, kx)
    if (col == 0) return sqlite3_result_blob(ctx, at, static_cast<int>(parts_[0].len), SQLITE_STATIC);
    if (col == 1) return sqlite3_result_blob(ctx, at + rec_at_, static_cast<int>(len_), SQLITE_STATIC);
    sqlite3_result_blob(ctx, at + parts_[0].len, static_cast<int>(rec_at_ - parts_[0].len), SQLITE_STATIC);
  }

 private:
  struct Part {
    int key;
    std::size_t len, off;
  };
  static constexpr std::size_t kBlock = 2048;
  static constexpr std::size_t kAhead = 16;   // rows whose records are asked for ahead

  void gather(std::size_t row) const {
    first_ = row;
    count_ = std::min(kBlock, order_.size() - row);
    buf_.resize(count_ * width_);
    seqs_.resize(count_);
    const bool seqs = key_ >= 0 && b_.seq_slot(key_) >= 0;
    for (std::size_t j = 0; j < count_; ++j) {
      const Batch::Entry& e = order_[row + j];
      char* at = buf_.data() + j * width_;
      if (from_entries_) {
        e.key_bytes(at, parts_[0].len);
        seqs_[j] = seqs ? b_.seq(key_, e.n) : 0;
        continue;
      }
      if (row + j + kAhead < order_.size()) __builtin_prefetch(b_.rec(order_[row + j + kAhead].n));
      for (const Part& p : parts_) b_.key(p.key, e.n, at + p.off);
      if (key_ < 0) {
        char* sq = at + rec_at_ - 8 * dup_keys_.size();
        for (int k : dup_keys_) {
          put_be64(sq, b_.seq(k, e.n));
          sq += 8;
        }
        std::memcpy(at + rec_at_, b_.rec(e.n), len_);
      } else {
        seqs_[j] = seqs ? b_.seq(key_, e.n) : 0;
        if (with_record_) std::memcpy(at + rec_at_, b_.rec(e.n), len_);
      }
    }
  }

  const Batch& b_;
  const std::vector<Batch::Entry>& order_;
  int key_;
  std::size_t len_;
  bool with_prime_, with_record_;
  std::vector<Part> parts_;
  std::vector<int> dup_keys_;
  bool from_entries_ = false;
  std::size_t width_ = 0;
  std::size_t rec_at_ = 0;
  mutable std::vector<char> buf_;
  mutable std::vector<std::int64_t> seqs_;
  mutable std::size_t first_ = 0, count_ = 0;
};

// The rows of a flush of deletes: the prime keys (c0), or the entries (k, s) of one alternate key.
class GoneFeed : public Feed {
 public:
  GoneFeed(const FileDecl& d, const std::string& gone, std::size_t n, int key) : gone_(gone), n_(n) {
    k0_ = d.keys[0].length();
    width_ = k0_ + kx_length(d);
    std::size_t keys = 0;
    int dups = 0;
    for (std::size_t i = 1; i < d.keys.size(); ++i) {
      if (static_cast<int>(i) == key) {
        off_ = k0_ + keys;
        len_ = d.keys[i].length();
        seq_ = d.keys[i].duplicates ? dups : -1;
      }
      keys += d.keys[i].length();
      if (d.keys[i].duplicates) ++dups;
    }
    if (key == 0) len_ = k0_;
    seq_at_ = k0_ + keys;
  }
  std::size_t rows() const override { return n_; }
  void column(std::size_t row, int col, sqlite3_context* ctx) const override {
    const char* at = gone_.data() + row * width_;
    if (col == 0) return sqlite3_result_blob(ctx, at + off_, static_cast<int>(len_), SQLITE_STATIC);
    sqlite3_result_int64(ctx, seq_ < 0 ? 0 : get_be64(at + seq_at_ + 8 * static_cast<std::size_t>(seq_)));
  }

 private:
  const std::string& gone_;
  std::size_t n_, k0_ = 0, width_ = 0, off_ = 0, len_ = 0, seq_at_ = 0;
  int seq_ = -1;
};
}  // namespace

FileStatus sqlite_status(int rc, sqlite3* db) {
  // A file SQLite could not open or make (a rollback journal, which a batch makes as it begins)
  // by the system's reason: a folder made read-only under the program ("37", EACCES or EROFS), a
  // full disk, an I/O error; only a name not there is "35", as SQLite alone would say of them all.
  if ((rc & 0xff) == SQLITE_CANTOPEN && db) {
    int err = write_open_errno();
    if (!err) err = sqlite3_system_errno(db);
    if (err) return of_noted_call(errno_status(err, status::kMissing));
  }
  if (rc != SQLITE_READONLY_DBMOVED || !db) return sqlite_status(rc);
  for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
    const char* file = sqlite3_db_filename(db, name);
    std::error_code ec;
    if (file && *file && !fs::exists(file, ec)) return status::kMissing;
  }
  return status::kLocked;
}

bool went_in_all_the_same(sqlite3* db, const std::string& schema, std::optional<std::uint32_t> before) {
  if (!db || !sqlite3_get_autocommit(db) || !before) return false;
  const char* name = sqlite3_db_filename(db, schema.c_str());
  std::error_code ec;
  if (!name || !*name || fs::exists(fs::path(sqlite3_filename_journal(name)), ec) || ec) return false;
  const std::optional<std::uint32_t> now = disk_change_counter(db, schema.c_str());
  return now && *now == *before + 1;
}

FileStatus moved_status(sqlite3* db, const std::string& schema, const fs::path& file) {
  int moved = 0;
  if (sqlite3_file_control(db, schema.c_str(), SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved == 0) return status::kOk;
  // As sqlite_status tells a write SQLite refuses to a file moved from its name.
  std::error_code ec;
  return fs::exists(file, ec) ? status::kLocked : status::kMissing;
}

FileStatus damaged_unless_read_failed() {
  return detail::read_failed() || detail::read_failed_since() ? of_noted_call(status::kIoError) : status::kDamaged;
}

FileStatus sqlite_status(int rc) {
  // The file replaced under the program (another program's rebuild): in use elsewhere, not a
  // missing permission.
  if (rc == SQLITE_READONLY_DBMOVED) return status::kLocked;
  switch (rc & 0xff) {
    case SQLITE_OK: case SQLITE_ROW: case SQLITE_DONE: return status::kOk;
    case SQLITE_BUSY: case SQLITE_LOCKED: return status::kLocked;
    // By the errno of the call that failed: SQLite tells a sync or a truncation the disk had no
    // room for as an input-output error, and a write that failed by an I/O error after a short
    // one as a full disk.
    // The status is that call's failure (failed_call_of).
    case SQLITE_FULL: return detail::failed_call_errno() ? of_noted_call(errno_status(detail::failed_call_errno(), status::kNoSpace)) : status::kNoSpace;
    case SQLITE_IOERR: return detail::failed_call_errno() ? of_noted_call(errno_status(detail::failed_call_errno(), status::kIoError)) : status::kIoError;
    // A page the system failed to read is no damage of the file: the disk failed that read (SQLite
    // may have read other pages since, as it gave up the statement).
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_FORMAT:
      return damaged_unless_read_failed();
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
    s += k.duplicates ? " keyd" : " key";
    s += k.holds_records ? "r=" : "=";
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
    } else if (item.starts_with("key")) {
      // key=, keyd= (duplicates), keyr=, keydr= (entries holding the records)
      KeyDecl k;
      item.remove_prefix(3);
      if (item.starts_with("d")) {
        k.duplicates = true;
        item.remove_prefix(1);
      }
      if (item.starts_with("r")) {
        k.holds_records = true;
        item.remove_prefix(1);
      }
      if (!item.starts_with("=")) return false;
      item.remove_prefix(1);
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

std::size_t kx_length(const FileDecl& d) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < d.keys.size(); ++i) n += d.keys[i].length() + (d.keys[i].duplicates ? 8 : 0);
  return n;
}

void encode_kx(const FileDecl& d, const std::string* keys, const std::int64_t* seqs, std::string& out) {
  out.clear();
  for (std::size_t i = 1; i < d.keys.size(); ++i) out += keys[i];
  for (std::size_t i = 1; i < d.keys.size(); ++i)
    if (d.keys[i].duplicates) {
      char b[8];
      put_be64(b, seqs[i]);
      out.append(b, 8);
    }
}

bool decode_kx(const FileDecl& d, std::string_view kx, std::string* keys, std::int64_t* seqs) {
  if (kx.size() != kx_length(d)) return false;
  std::size_t at = 0;
  for (std::size_t i = 1; i < d.keys.size(); ++i) {
    keys[i].assign(kx.substr(at, d.keys[i].length()));
    at += d.keys[i].length();
  }
  for (std::size_t i = 1; i < d.keys.size(); ++i) {
    seqs[i] = 0;
    if (!d.keys[i].duplicates) continue;
    seqs[i] = get_be64(kx.data() + at);
    at += 8;
  }
  return true;
}

Header probe_header(const fs::path& p, int* err) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int open_err = errno;
    if (err) *err = open_err;
    if (open_err == ENOENT || open_err == ENOTDIR) return Header::Missing;
    // The layer's own calls are kept as SQLite's are, by their kind.
    note_failed_call(FailedCall::Kind::Open, open_err, p);
    return Header::Unreadable;
  }
  char buf[16];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  const int read_err = errno;
  ::close(fd);
  // A read the system failed (an I/O error) says nothing of what the file is: never another
  // kind of file ("39"), which the file's next open, once the disk serves it, finds it is not.
  if (n < 0) {
    if (err) *err = read_err;
    note_failed_call(FailedCall::Kind::Read, read_err, p);
    return Header::Unreadable;
  }
  if (n == 0) return Header::Empty;
  if (n == 16 && std::memcmp(buf, "SQLite format 3\0", 16) == 0) return Header::Store;
  return Header::Other;
}

void remove_store_files(const fs::path& p) {
  std::error_code ec;
  // A name that stands for a folder is never a store: the folder stays (an empty one would go).
  if (fs::is_directory(p, ec)) return;
  fs::remove(p, ec);
  fs::remove(fs::path(p.string() + "-journal"), ec);
}

bool Store::held_elsewhere() const { return detail::held_for_writing(detail::os_file(db_, schema_.c_str())); }

Store* Store::find(FileId id) {
  if (!id.valid()) return nullptr;
  for (Store* s : stores())
    if (s->id_ == id) return s;
  return nullptr;
}

Store::~Store() {
  if (db_) {
    ignore(commit(), "a destructor cannot report");
    for (auto& [sql, st] : stmts_) sqlite3_finalize(st);
    stmts_.clear();
    if (link_) leave_link();
    else sqlite3_close_v2(db_);
  }
  // Out of the lists whatever became of its file: a store left in them would be reached by the
  // next commit_all after it is gone.
  std::erase(stores(), this);
  unregister_open(this);
}

FileStatus Store::setup(bool fresh, bool scratch) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, poll_lock, nullptr);
  // A rollback journal (the data folder may be a network share) with full syncs at each commit:
  // commits come once per user action, so their cost does not show, and a crash or power loss
  // leaves the last commit.  The page cache may grow to 64 MiB a file: it is taken only as a
  // file's pages are used; a bulk write is sorted in the layer's own batch, not in the cache.
  // Setting the journal mode reads the file: one that another program keeps locked past the busy
  // wait is "93" here, after that one wait (the schema's read below would wait as long again).
  const int mode = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"
                                     "PRAGMA temp_store=MEMORY; PRAGMA foreign_keys=OFF;",
                                nullptr, nullptr, nullptr);
  if ((mode & 0xff) == SQLITE_BUSY || (mode & 0xff) == SQLITE_LOCKED) return status::kLocked;
  if (int rc = register_feed(db_, feed_at_); rc != SQLITE_OK) return sqlite_status(rc, db_);
  if (int rc = sqlite3_create_function(db_, ("hrb_prime_" + schema_).c_str(), 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, prime_function,
                                       nullptr, nullptr);
      rc != SQLITE_OK)
    return sqlite_status(rc, db_);
  if (fresh) {
    exec(db_, ("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    if (scratch) exec(db_, "PRAGMA journal_mode=MEMORY");
    if (!exec(db_, "BEGIN")) return sqlite_status(sqlite3_errcode(db_), db_);
    const std::string sql = schema_sql(decl_);
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      rc = sqlite3_prepare_v2(db_, "INSERT INTO hrb_meta VALUES(?1, ?2)", -1, &st, nullptr);
      const std::string d = encode_decl(decl_);
      const std::pair<const char*, std::string> rows[] = {{"format", std::string(kFormat)}, {"decl", d}, {"id", decl_.id}, {"seq", "1"}};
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
      return sqlite_status(rc, db_);
    }
    if (scratch) exec(db_, "PRAGMA journal_mode=DELETE");
    prepare_batch();
    start_known();
    return status::kOk;
  }
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name, value FROM hrb_meta", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    // No meta table: an SQLite file, but not one of ours (or one whose creation never finished).
    const int ec = sqlite3_errcode(db_) & 0xff;
    if (ec == SQLITE_ERROR && detail::read_failed()) return of_noted_call(status::kIoError);   // the schema not read
    return ec == SQLITE_ERROR ? status::kMismatch : sqlite_status(ec, db_);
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
  if (rc != SQLITE_DONE) return sqlite_status(rc, db_);
  if (!have_format || !have_decl) return status::kMismatch;
  prepare_batch();
  return status::kOk;
}

void Store::prime_of(int k, const char* v, char* out) const {
  for (std::uint32_t at : prime_from_[static_cast<std::size_t>(k)]) *out++ = v[at];
}

std::string Store::key_join(int k) const {
  const std::string n = std::to_string(k);
  if (holds_records(k)) return table("hrb_key" + n) + " AS x";
  return table("hrb_key" + n) + " AS x CROSS JOIN " + table("hrb_rec") + " AS r ON r.k0 = " +
         (holds_prime(k) ? "hrb_prime_" + schema_ + "(" + n + ", x.k)" : std::string("x.k0"));
}

void Store::prepare_batch() {
  batch_.reset(decl_);
  copies_.reset(decl_);
  copies_at_.clear();
  const std::size_t nk = decl_.keys.size();
  checked_.assign(nk, false);
  prime_from_.assign(nk, {});
  for (std::size_t k = 1; k < nk; ++k) prime_from_[k] = prime_places(decl_, k);
  for (std::size_t k = 0; k < nk; ++k) checked_[k] = k == 0 || decl_.keys[k].duplicates || prime_from_[k].empty();
  held_.assign(nk, {});
  filters_.assign(nk, {});
  kb_.assign(nk, {});
}

// The file is empty now (made, or emptied inside the batch): from here on the filters hold every
// key it has, as long as no other connection changes it.
void Store::start_known() {
  for (auto& f : filters_) f.clear();
  known_ = true;
  sqlite3_stmt* st = stmt("PRAGMA " + q_ + "data_version");
  if (st && sqlite3_step(st) == SQLITE_ROW) data_version_ = sqlite3_column_int64(st, 0);
  else known_ = false;
  if (st) sqlite3_reset(st);
}

// At the start of a transaction: another connection that changed the file since makes the
// filters incomplete.
void Store::check_known() {
  if (!known_) return;
  sqlite3_stmt* st = stmt("PRAGMA " + q_ + "data_version");
  if (!st || sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int64(st, 0) != data_version_) {
    known_ = false;
    for (auto& f : filters_) f.clear();
  }
  if (st) sqlite3_reset(st);
}

FileStatus Store::open_existing(const fs::path& p, std::shared_ptr<Store>& out) {
  configure_sqlite();
  forget_failed_call();
  std::shared_ptr<Store> s(new Store);
  s->path_ = p;
  int rc = sqlite3_open_v2(p.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const int err = sqlite3_system_errno(s->db_);
    return err ? of_noted_call(errno_status(err, sqlite_status(rc))) : sqlite_status(rc);
  }
  // Opened only for reading: the system's answer to the open for writing is why it cannot be
  // written, asked now, before any other open of this thread answers in its place.
  if (sqlite3_db_readonly(s->db_, "main") == 1) s->write_refusal_ = write_open_status();
  if (FileStatus st = s->setup(false); !st.ok()) {
    // SQLite cannot open a hot journal it may not write, and says so as of a file it cannot find;
    // the file is there, and the journal cannot be written.
    const fs::path journal = p.string() + "-journal";
    std::error_code ec;
    if (st == status::kMissing && fs::exists(p, ec) && fs::exists(journal, ec) &&
        ::faccessat(AT_FDCWD, journal.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
      return status::kNoPermission;
    return st;
  }
  s->id_ = file_id(p);
  // A file removed under its name while it was opened (another program making the same file at
  // that moment) is no file of the name to work on.
  if (!s->id_.valid()) return status::kMissing;
  stores().push_back(s.get());
  register_open(s.get());
  out = std::move(s);
  return status::kOk;
}

FileStatus Store::create(const fs::path& p, const FileDecl& decl, std::shared_ptr<Store>& out) {
  return make_new(p, decl, out, false);
}

FileStatus Store::replace(const fs::path& p, const FileDecl& decl, std::shared_ptr<Store>& out) {
  const fs::path made = p.string() + std::string(kOutputWork);
  remove_store_files(made);
  {
    std::shared_ptr<Store> fresh;
    if (FileStatus st = make_new(made, decl, fresh, true); !st.ok()) return st;
  }   // closed: its commit is on the disk
  // The old file's journal goes first: what it would roll back is replaced.  One that cannot be
  // removed would be played over the new file at its next open: the file stays as it is.
  std::error_code ec;
  fs::remove(fs::path(p.string() + "-journal"), ec);
  if (ec) {
    remove_store_files(made);
    return failed_call_status(FailedCall::Kind::Remove, ec.value(), p.string() + "-journal", status::kNoPermission);
  }
  if (::rename(made.c_str(), p.c_str()) != 0) {
    const int err = errno;
    remove_store_files(made);
    return errno_status(err);
  }
  // The rename on the disk before anything is committed into the new file.
  (void)sync_path(p.parent_path().empty() ? fs::path(".") : p.parent_path(), true);
  return open_existing(p, out);
}

namespace {

// The work name a making puts its new file under: the file's name, kMadeWork and 16 hexadecimal
// digits drawn at random, so that no other making, here or in another program, shares it.
fs::path made_work_name(const fs::path& p) {
  std::random_device draw;
  const std::uint64_t n = static_cast<std::uint64_t>(draw()) << 32 | draw();
  char digits[kMadeWorkDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(n));
  return p.string() + std::string(kMadeWork) + digits;
}

// A rollback journal beside `p` while no file stands under `p` (a commit killed in a file that
// was removed since) removed: it would be played over the file made in its place.  Removed under
// an exclusive lock of the journal itself, which every making takes before it removes one, and
// only while `p` is still missing and the name still names the journal locked: a making that puts
// its file in place has removed the journal before, under that lock, so no making ever removes
// the journal of a commit under way in a file another one made.  "00" (none, or removed), "93"
// when another making keeps the lock past the busy wait, or the failure of the call.
FileStatus clear_journal_of_missing(const fs::path& p) {
  const fs::path journal = p.string() + "-journal";
  const int fd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? status::kOk : failed_call_status(FailedCall::Kind::Remove, errno, journal, status::kNoPermission);
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  const auto since = std::chrono::steady_clock::now();
  FileStatus st = status::kOk;
  while (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) {
      st = failed_call_status(FailedCall::Kind::Lock, errno, journal);
      break;
    }
    if (std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(busy_wait())) {
      st = status::kLocked;
      break;
    }
    waiting();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  struct stat held {}, named {}, file {};
  if (st.ok() && ::fstat(fd, &held) == 0 && ::lstat(journal.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
      held.st_ino == named.st_ino && ::lstat(p.c_str(), &file) != 0 && errno == ENOENT && ::unlink(journal.c_str()) != 0)
    st = failed_call_status(FailedCall::Kind::Remove, errno, journal, status::kNoPermission);
  ::close(fd);   // the lock with it
  return st;
}

}  // namespace

FileStatus Store::make_missing(const fs::path& p, const FileDecl& decl, Placed& placed) {
  placed = Placed::There;
  const fs::path work = made_work_name(p);
  {
    std::shared_ptr<Store> fresh;
    if (FileStatus st = make_new(work, decl, fresh, true); !st.ok()) return st;
  }   // closed: its commit is on the disk
  if (FileStatus st = clear_journal_of_missing(p); !st.ok()) {
    remove_store_files(work);
    return st;
  }
  if (const int err = rename_no_replace(work, p); err != 0) {
    remove_store_files(work);
    return err == EEXIST ? status::kOk : errno_status(err);
  }
  placed = Placed::Made;
  // The file's entry on the disk before anything is committed into it.
  (void)sync_path(p.parent_path().empty() ? fs::path(".") : p.parent_path(), true);
  kill_point(Kill::MadePlaced);
  return status::kOk;
}

FileStatus Store::take_back(const fs::path& p) {
  if (is_open_in_process(p)) return status::kLocked;
  std::error_code ec;
  if (!fs::exists(p, ec)) return ec ? errno_status(ec.value()) : status::kOk;
  configure_sqlite();
  forget_failed_call();
  sqlite3* db = nullptr;
  FileStatus st = status::kOk;
  if (const int rc = sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr); rc != SQLITE_OK) {
    st = sqlite_status(rc, db);
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, poll_lock, nullptr);
    // The write lock first: from here no other program commits into the file until it is judged.
    if (const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); begun != SQLITE_OK) st = sqlite_status(begun, db);
    sqlite3_stmt* q = nullptr;
    std::int64_t writes = -1;
    if (st.ok() && sqlite3_prepare_v2(db, "SELECT value FROM hrb_meta WHERE name = 'seq'", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      writes = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    // The name must still name the file judged: another file put there meanwhile is not this one.
    if (st.ok()) st = moved_status(db, "main", p);
    if (st.ok() && writes != 1) st = status::kChangedSinceLoaded;
    if (st.ok() && ::unlink(p.c_str()) != 0) st = failed_call_status(FailedCall::Kind::Remove, errno, p, status::kNoPermission);
    exec(db, "ROLLBACK");
  }
  sqlite3_close_v2(db);
  return st;
}

FileStatus Store::make_new(const fs::path& p, const FileDecl& decl, std::shared_ptr<Store>& out, bool scratch) {
  configure_sqlite();
  std::shared_ptr<Store> s(new Store);
  s->path_ = p;
  s->decl_ = decl;
  // The file is made first, so that a missing folder or a refused write is told apart from an
  // SQLite failure.
  // A making the system refuses (a full disk, an I/O error) is kept as the open it was
  // (failed_call.h), of the file it is made for; a folder not there is no failed call.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    return err == ENOENT || err == ENOTDIR ? errno_status(err) : failed_call_status(FailedCall::Kind::Open, err, p, status::kFailed);
  }
  ::close(fd);
  int rc = sqlite3_open_v2(p.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite opens for reading a file the system refused it for writing (a full disk, an I/O
  // error): the file is not made, and the refusal is told by the system's reason, not as a file
  // that may not be written, and as the open it was.
  const auto refused_for_writing = [&] {
    const int err = write_open_errno();
    return failed_call_status(FailedCall::Kind::Open, err ? err : EACCES, p, status::kNoPermission);
  };
  FileStatus st = rc != SQLITE_OK                              ? sqlite_status(rc, s->db_)
                  : sqlite3_db_readonly(s->db_, "main") == 1 ? refused_for_writing()
                                                               : s->setup(true, scratch);
  if (!st.ok()) {
    sqlite3_close_v2(s->db_);
    s->db_ = nullptr;
    remove_store_files(p);
    return st;
  }
  if (scratch) kill_point(Kill::OutputMade);
  s->id_ = file_id(p);
  if (!s->id_.valid()) return status::kMissing;   // removed under its name as it was made (as above)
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
  if (!link_ || !link_->txn) {
    forget_failed_call();
    const int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlite_status(rc, db_);
    if (link_) link_->txn = true;
  }
  in_txn_ = true;
  ops_ = 0;
  seq_loaded_ = seq_dirty_ = false;
  check_known();
  return status::kOk;
}

FileStatus Store::ended_by_fault() const { return link_ ? link_->ended_by : ended_by_; }

FileStatus Store::begin_write() {
  if (FileStatus st = ended_by_fault(); !st.ok()) return st;
  if (in_txn_ && changed_) return status::kOk;
  if (!in_txn_) {
    // On a connection of its own the transaction takes the write lock at once; on a shared one
    // the first statement below takes this file's lock alone, waiting for it as BEGIN IMMEDIATE
    // would (the other files of the connection are locked only as they are written).
    if (!link_ || !link_->txn) {
      forget_failed_call();
      const int rc = sqlite3_exec(db_, link_ ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return sqlite_status(rc, db_);
      if (link_) link_->txn = true;
    }
    in_txn_ = true;
    ops_ = 0;
    seq_loaded_ = seq_dirty_ = false;
    check_known();
  }
  // The batch's first change goes into the file at once: the write counter moves on by one.  A
  // transaction opened for reading takes the write lock here, and from here on the file has its
  // rollback journal, the sign to other programs that a batch is open (the records themselves
  // may wait in the batch).
  if (FileStatus st = take_write_lock(); !st.ok()) return st;
  changed_ = locked_ = true;
  return status::kOk;
}

FileStatus Store::lock_for_unit() {
  if (FileStatus st = ended_by_fault(); !st.ok()) return st;
  if (in_txn_ && locked_) return status::kOk;
  if (!in_txn_) {
    if (!link_ || !link_->txn) {
      forget_failed_call();
      const int rc = sqlite3_exec(db_, link_ ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return sqlite_status(rc, db_);
      if (link_) link_->txn = true;
    }
    in_txn_ = true;
    ops_ = 0;
    seq_loaded_ = seq_dirty_ = false;
    check_known();
  }
  // A statement that writes nothing still takes the write lock first.
  if (FileStatus st = run_once(("UPDATE " + table("hrb_meta") + " SET value = value WHERE 0").c_str()); !st.ok()) return st;
  locked_ = true;
  return status::kOk;
}

FileStatus Store::take_write_lock() {
  if (FileStatus st = save_seq(); !st.ok()) return st;
  // One statement that writes before it reads, so that the lock is waited for when the file had
  // no lock of this connection yet (a read first would make SQLite refuse at once instead).
  sqlite3_stmt* st = stmt("UPDATE " + table("hrb_meta") + " SET value = value + 1 WHERE name = 'seq' RETURNING value");
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  int rc = sqlite3_step(st);
  bool row = false;
  if (rc == SQLITE_ROW) {
    row = true;
    seq_ = sqlite3_column_int64(st, 0);
    rc = sqlite3_step(st);
  }
  sqlite3_reset(st);
  if (rc != SQLITE_DONE || !row) {
    after_error(sqlite_status(rc, db_));
    return rc == SQLITE_DONE ? damaged_unless_read_failed() : sqlite_status(rc, db_);
  }
  seq_loaded_ = true;
  seq_dirty_ = false;
  return status::kOk;
}

void Store::wrote() {
  unit_actions().wrote = true;
  // A batch that fails to commit by itself is given up (commit), and the run's later writes are
  // refused with its fault until the next commit tells it: the run stops where its part was lost,
  // and never goes on to commit what follows that gap.
  if (++ops_ >= auto_commit_every())
    if (const FileStatus st = commit(); !st.ok()) {
      if (lost_.ok()) lost_ = st;
      (link_ ? link_->ended_by : ended_by_) = st;
    }
}

void Store::end_txn(bool lost, FileStatus why) {
  // What the batch still holds goes with a transaction SQLite rolled back, and the counter is
  // read again.  The next commit tells that the batch was lost.
  if (lost && changed_ && lost_.ok()) lost_ = why.ok() ? status::kFailed : why;
  in_txn_ = changed_ = locked_ = false;
  gap_.clear();
  if (lost) {
    drop_batch();
    own_unit_.drop();
  }
  deferred_.reset();   // built by the commit's flush, or gone with the transaction
  seq_loaded_ = seq_dirty_ = false;
  ops_ = 0;
}

void Store::after_error(FileStatus why) {
  if (link_) {
    if (link_->txn && sqlite3_get_autocommit(db_)) link_->rolled_back(why, *this);
    return;
  }
  if (in_txn_ && sqlite3_get_autocommit(db_)) {
    if (changed_ || locked_) ended_by_ = why.ok() ? status::kFailed : why;
    end_txn(true, why);
  }
}

void Store::drop_batch() {
  gap_.clear();
  deferred_.reset();
  batch_.clear();
  copies_.clear();
  copies_at_.clear();
  for (auto& h : held_) h.clear();
  gone_.clear();
  gone_n_ = 0;
  gone_at_.clear();
}

FileStatus Store::commit() {
  // Files a WriteHold holds keep their transaction, and with it their write locks, through every
  // commit that has nothing of their connection to write (the end of an event, a message box, a
  // file closed).
  if (link_ ? link_->held() && !link_->changing() : holds > 0 && !changing()) return status::kOk;
  if (link_) {
    if (FileStatus st = link_->commit(); !st.ok()) {
      failed_file_ = link_->failed_file;
      return st;
    }
  } else if (in_txn_) {
    // A commit that fails gives the batch up whole, as Link::commit does.
    const auto failed = [this](FileStatus st) {
      failed_file_ = path_;
      roll_back();
      return st;
    };
    if (const FileStatus st = own_unit_.run(); !st.ok()) {
      const fs::path at = own_unit_.failed_file;
      roll_back();
      failed_file_ = at.empty() ? path_ : at;
      return st;
    }
    if (!changed_) {
      // Nothing changed: ends quietly, as Link::commit ends such a transaction.
      end_quietly(db_);
      end_txn(false, status::kOk);
      own_unit_.drop();
    } else {
      if (auto f = take_fault(path_, Op::Commit)) return failed(*f);
      if (FileStatus st = flush(); !st.ok()) return failed(st);
      if (FileStatus st = save_seq(); !st.ok()) return failed(st);
      // Removed or replaced under the program: no commit into the file no longer there (Link::commit).
      if (const FileStatus st = moved_status(db_, schema_, path_); !st.ok()) return failed(st);
      const bool carried = own_unit_.carried;
      if (carried) kill_point(Kill::UnitCommit, "before");
      const std::optional<std::uint32_t> counter = disk_change_counter(db_, schema_.c_str());
      const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK && !went_in_all_the_same(db_, schema_, counter)) return failed(sqlite_status(rc, db_));
      end_txn(false, status::kOk);
      own_unit_.drop();
      if (carried) kill_point(Kill::UnitCommit, "after");
    }
  } else {
    own_unit_.drop();
  }
  // A batch that SQLite rolled back after an error, or one that failed to commit by itself, is
  // reported once, by the commit that would have made it durable; that commit ends it, and the
  // writes after it go in again.
  ended_by_ = status::kOk;
  const FileStatus lost = lost_;
  lost_ = status::kOk;
  if (!lost.ok()) failed_file_ = lost_at_.empty() ? path_ : lost_at_;
  lost_at_.clear();
  return lost;
}

void Store::roll_back() {
  if (in_txn_) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    end_txn(false, status::kOk);
    drop_batch();
  }
  own_unit_.drop();
  // What was lost with an earlier rollback is given up with the rest: nothing of it to tell.
  lost_ = status::kOk;
  lost_at_.clear();
  ended_by_ = status::kOk;
}

// ---- the shared connection

namespace {
// A new shared connection with the file at p (id) as its main database; null when it cannot be
// opened.
std::shared_ptr<Link> new_link(const fs::path& p, FileId id) {
  auto link = std::make_shared<Link>();
  if (sqlite3_open_v2(p.c_str(), &link->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return nullptr;
  // Asked now, before another open of this thread answers in its place.
  if (sqlite3_db_readonly(link->db, "main") == 1) link->main_refused = write_open_status();
  sqlite3_extended_result_codes(link->db, 1);
  sqlite3_busy_handler(link->db, poll_lock, nullptr);
  exec(link->db, "PRAGMA journal_mode=DELETE; PRAGMA temp_store=MEMORY; PRAGMA foreign_keys=OFF;");
  if (register_feed(link->db, &link->feed) != SQLITE_OK) return nullptr;
  link->folder = p.parent_path();
  link->attached_max = sqlite3_limit(link->db, SQLITE_LIMIT_ATTACHED, -1);
  link->slots.push_back({"main", id, nullptr});
  links().push_back(link.get());
  return link;
}
}  // namespace

Link::~Link() {
  std::erase(links(), this);
  if (db) sqlite3_close_v2(db);
}

int Link::live() const {
  int n = 0;
  for (const Slot& s : slots) n += s.store ? 1 : 0;
  return n;
}

bool Link::changing() const {
  for (const Slot& s : slots)
    if (s.store && s.store->changing()) return true;
  return false;
}

bool Link::locked() const {
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_ && s.store->locked_) return true;
  return false;
}

bool Link::held() const {
  for (const Slot& s : slots)
    if (s.store && s.store->holds > 0) return true;
  return false;
}

bool Link::moved_on(const std::vector<std::pair<const Slot*, std::optional<std::uint32_t>>>& before) const {
  if (before.empty()) return false;
  for (const auto& [slot, counter] : before)
    if (!went_in_all_the_same(db, slot->schema, counter)) return false;
  return true;
}

FileStatus Link::commit() {
  // The batch SQLite ended by itself ends here: its stores tell what it lost (Store::commit).
  ended_by = status::kOk;
  if (!txn) {
    unit.drop();
    return status::kOk;
  }
  // A commit that fails gives the batch up whole, whatever SQLite did with its transaction (it
  // rolls it back by itself after a failed sync, keeps it open when it waited for a lock in
  // vain): every file of the connection stays as its last commit left it, the write locks go, and
  // nothing of the batch is committed later unseen.  `at`: the file the failure belongs to.
  const auto failed_at = [this](FileStatus st, const fs::path& at) {
    failed_file = at;
    for (const Slot& s : slots)
      if (failed_file.empty() && s.store && s.store->changed_) failed_file = s.store->path_;
    rollback();
    return st;
  };
  const auto failed = [&](FileStatus st, const Store* at) { return failed_at(st, at ? at->path_ : fs::path()); };
  // What the unit writes at its commit goes into it, before anything is flushed; what it could
  // not write fails the unit whole (its change never goes in without what it carries).
  if (const FileStatus st = unit.run(); !st.ok()) return failed_at(st, unit.failed_file);
  // A transaction that changed nothing (it read, or took a unit's locks and wrote nothing) has
  // nothing to lose: it ends quietly, whatever its end meets (a file moved away under it).
  if (!changing()) {
    end_unchanged();
    return status::kOk;
  }
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_)
      if (auto f = take_fault(s.store->path_, Op::Commit)) return failed(*f, s.store);
  for (const Slot& s : slots) {
    if (!s.store || !s.store->in_txn_) continue;
    if (FileStatus st = s.store->flush(); !st.ok()) return failed(st, s.store);
    if (FileStatus st = s.store->save_seq(); !st.ok()) return failed(st, s.store);
    // Rolled back by SQLite meanwhile: the store holds why, and the link the file that failed.
    if (!txn) {
      const fs::path at = s.store->lost_at_.empty() ? s.store->path_ : s.store->lost_at_;
      return failed_at(s.store->lost_.ok() ? status::kFailed : s.store->lost_, at);
    }
  }
  // A file removed or replaced under the program since its batch began (another program's
  // deletion of the company, a copy put in its place) takes no commit: SQLite would commit into
  // the file no longer there, and the change would be told stored and be nowhere.
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_ && s.store->changed_)
      if (const FileStatus st = moved_status(db, s.schema, s.store->path_); !st.ok()) return failed(st, s.store);
  const bool carried = unit.carried;
  if (carried) kill_point(Kill::UnitCommit, "before");
  // The change counters of the files the batch changed, as they stand on disk before the commit.
  std::vector<std::pair<const Slot*, std::optional<std::uint32_t>>> counters;
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_ && s.store->changed_) counters.emplace_back(&s, disk_change_counter(db, s.schema.c_str()));
  watch_commit_point();
  const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Once SQLite has deleted the super-journal the commit has happened in every file: a failure it
  // reports after that (the folder's sync that follows the deletion) is no failed commit, and
  // the batch is taken as committed (told as failed, the writer would post it again).  SQLite
  // has ended the transaction then, without playing any journal back.  The same for the commit
  // of files without a super-journal once each file's own rollback journal is gone (the lock
  // SQLite takes again after it, to go on reading, failing): each file's change counter then
  // stands one on from before, where a rollback would have put it back, and no journal is left
  // for the next open to play back.  Otherwise the failure is told by the file whose call failed
  // (a journal's sync, a page's write), which SQLite does not say; by the first file changed when
  // that call was none of theirs.
  if (rc != SQLITE_OK && !(sqlite3_get_autocommit(db) && (commit_point_passed() || moved_on(counters))))
    return failed_at(sqlite_status(rc, db), file_of_failed_call());
  txn = false;
  for (const Slot& s : slots)
    if (s.store) s.store->end_txn(false, status::kOk);
  detach_closed();
  unit.drop();
  if (carried) kill_point(Kill::UnitCommit, "after");
  return status::kOk;
}

void Link::end_unchanged() {
  end_quietly(db);
  txn = false;
  for (const Slot& s : slots)
    if (s.store) s.store->end_txn(false, status::kOk);
  detach_closed();
  unit.drop();
}

void Link::rollback() {
  unit.drop();
  ended_by = status::kOk;
  // What was lost with an earlier rollback is given up with the rest: nothing of it to tell.
  for (const Slot& s : slots)
    if (s.store) {
      s.store->lost_ = status::kOk;
      s.store->lost_at_.clear();
    }
  if (!txn) return;
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  txn = false;
  for (const Slot& s : slots)
    if (s.store) {
      s.store->end_txn(false, status::kOk);
      s.store->drop_batch();
    }
  detach_closed();
}

fs::path Link::file_of_failed_call() const {
  const fs::path named = failed_call_file();
  if (named.empty()) return {};
  const FileId id = file_id(named);
  for (const Slot& s : slots)
    if (s.store && (s.store->path_ == named || (id.valid() && s.store->id_ == id))) return s.store->path_;
  return {};
}

void Link::rolled_back(FileStatus why, const Store& at) {
  // A batch under way (a file changed, a unit's locks) refuses every later write until it ends.
  if (changing() || locked()) ended_by = why.ok() ? status::kFailed : why;
  // The batch's failure is told by the file whose call failed (a journal's write of another file
  // of the connection than the one whose statement met it), else by that statement's file, by
  // whichever of the connection's files tells it.
  fs::path lost_at = file_of_failed_call();
  if (lost_at.empty()) lost_at = at.path_;
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_ && s.store->changed_ && s.store->lost_.ok()) s.store->lost_at_ = lost_at;
  txn = false;
  unit.drop();
  for (const Slot& s : slots)
    if (s.store && s.store->in_txn_) s.store->end_txn(true, why);
}

void Link::detach_closed() {
  if (txn) return;
  for (std::size_t i = slots.size(); i-- > 1;) {
    if (slots[i].store) continue;
    const std::string sql = "DETACH \"" + slots[i].schema + "\"";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Store::drop_statements() {
  for (Handle* h : handles) h->drop_statements();
  for (auto& [sql, st] : stmts_) sqlite3_finalize(st);
  stmts_.clear();
  slots_.clear();
}

void Store::leave_link() {
  if (!link_) return;
  sqlite3_create_function(db_, ("hrb_prime_" + schema_).c_str(), 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
  for (Link::Slot& s : link_->slots)
    if (s.store == this) s.store = nullptr;
  link_->detach_closed();
  link_.reset();
  db_ = nullptr;
  feed_at_ = &own_feed_;
}

bool Store::attach_to(const std::shared_ptr<Link>& link) {
  // The schema this file left on the connection, or a new one.
  Link::Slot* slot = nullptr;
  for (Link::Slot& s : link->slots)
    if (!s.store && s.id == id_) slot = &s;
  // A connection made with this file as its main database that SQLite could open only for
  // reading (the system failing its open for writing): no connection to write the file on.
  if (slot == &link->slots.front() && !link->main_refused.ok()) {
    attach_refused_ = link->main_refused;
    return false;
  }
  if (!slot) {
    if (!link->has_room()) return false;
    const std::string name = "f" + std::to_string(++link->names);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(link->db, ("ATTACH ?1 AS \"" + name + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, path_.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
      // A read the disk failed as the file was attached (its header) is the open's failure, told
      // by its kind: the file is not opened on a connection of its own as if nothing had failed.
      if (const FileStatus why = sqlite_status(rc, link->db); why == status::kIoError || why == status::kNoMemory) attach_refused_ = why;
      return false;
    }
    // SQLite attaches a file it could not open for writing read-only: the file, which this store
    // opened for writing, is no file to write on that connection (the reason is the system's
    // answer to that open: an I/O error, a full disk, a folder made read-only meanwhile).
    if (sqlite3_db_readonly(link->db, name.c_str()) == 1) {
      const FileStatus refused = write_open_status();
      exec(link->db, ("DETACH \"" + name + "\"").c_str());
      attach_refused_ = refused;
      return false;
    }
    link->slots.push_back({name, id_, nullptr});
    slot = &link->slots.back();
  }
  slot->store = this;
  link_ = link;
  db_ = link->db;
  schema_ = slot->schema;
  q_ = "\"" + schema_ + "\".";
  feed_at_ = &link->feed;
  exec(db_, ("PRAGMA " + q_ + "synchronous=FULL; PRAGMA " + q_ + "cache_size=-65536").c_str());
  sqlite3_create_function(db_, ("hrb_prime_" + schema_).c_str(), 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, prime_function, nullptr,
                          nullptr);
  return true;
}

namespace {
// Whether the transaction of a shared connection may be ended, so that a file can be moved onto
// it or off it: nothing of it is changing and it holds no write lock, of a unit under way or of
// a hold (keyed_file.h: a hold's locks stay through every commit that has nothing of its files
// to write).
bool movable(const Link& l) { return !l.changing() && !l.locked() && !l.held(); }

// The transaction of a connection that may be ended ended, the read positions of its files let
// go first (read next picks up where it was), as commit_all does.
void end_for_move(Link& l) {
  for (const Link::Slot& sl : l.slots)
    if (sl.store) sl.store->release();
  ignore(l.commit(), "nothing of this connection is changing");
}

// The stores of a unit once each, in the order of their paths: the order every program takes the
// locks in.
void in_path_order(std::vector<Store*>& stores) {
  std::sort(stores.begin(), stores.end(), [](const Store* a, const Store* b) { return a->path() < b->path(); });
  stores.erase(std::unique(stores.begin(), stores.end()), stores.end());
}
}  // namespace

FileStatus Store::join() {
  attach_refused_ = status::kOk;
  join_folder();
  return attach_refused_;
}

void Store::join_folder() {
  if (link_ || !db_) return;
  if (in_txn_) {
    if (changed_) return;
    ignore(commit(), "a transaction that only read has nothing to lose");
    if (in_txn_) return;
  }
  const fs::path folder = path_.parent_path();
  // The connection where this file left its schema, else one of the folder with room that no
  // hold holds: a file of a held connection would keep its read locks as long as the hold.
  std::shared_ptr<Link> target;
  for (Link* l : links())
    for (const Link::Slot& s : l->slots)
      if (!target && !s.store && s.id == id_) target = l->shared_from_this();
  for (Link* l : links())
    if (!target && l->folder == folder && l->has_room() && !l->held()) target = l->shared_from_this();
  sqlite3* own = db_;
  if (target) {
    drop_statements();
    if (attach_to(target)) {
      sqlite3_close_v2(own);
      return;
    }
    db_ = own;
    return;
  }
  // The first store of the folder: a new connection with this file as its main database (opened
  // only for reading, as attach_to refuses a file attached so).
  std::shared_ptr<Link> link = new_link(path_, id_);
  if (!link) return;
  if (!link->main_refused.ok()) {
    attach_refused_ = link->main_refused;
    return;
  }
  drop_statements();
  if (!attach_to(link)) {
    db_ = own;
    return;
  }
  sqlite3_close_v2(own);
}

bool Store::move_to(const std::shared_ptr<Link>& to) {
  if (link_ == to) return true;
  if (link_ ? !movable(*link_) : in_txn_) return false;
  sqlite3* own = link_ ? nullptr : db_;
  if (link_) end_for_move(*link_);
  drop_statements();
  if (link_) leave_link();
  if (attach_to(to)) {
    if (own) sqlite3_close_v2(own);
    return true;
  }
  if (own) {
    db_ = own;
    return false;
  }
  // Off its connection and not attached: on a connection of its own again, as an open leaves a
  // file, and joined as an open for update joins it.  Why the attach failed stays for the unit
  // that moved it (begin_unit).
  const FileStatus refused = attach_refused_;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK && setup(false).ok())
    ignore(join(), "the store serves on its own connection");
  if (!refused.ok()) attach_refused_ = refused;
  return false;
}

void Store::gather(const std::vector<Store*>& stores) {
  // The connection of a file that cannot move (a unit or a hold under way there), else the first
  // file's.
  std::shared_ptr<Link> link;
  for (Store* s : stores)
    if (!link && s->link_ && !movable(*s->link_)) link = s->link_;
  if (!link) link = stores.front()->link_;
  if (!link) return;
  for (Store* s : stores) {
    if (!s->link_ || s->link_ == link || !movable(*s->link_)) continue;
    // Room made by moving a file of no unit to a connection of its own, when this connection's
    // transaction may be ended; on one that holds, only the room it has.
    while (!link->has_room() && movable(*link)) {
      Store* out = nullptr;
      for (const Link::Slot& sl : link->slots)
        if (sl.store && !sl.store->changing() && std::find(stores.begin(), stores.end(), sl.store) == stores.end()) out = sl.store;
      if (!out) break;
      end_for_move(*link);
      out->drop_statements();
      const std::shared_ptr<Link> keep = out->link_;
      out->leave_link();
      const std::shared_ptr<Link> own = new_link(out->path_, out->id_);
      if (!own || !out->attach_to(own)) break;
    }
    if (link->has_room()) (void)s->move_to(link);
  }
}

void Store::place_held(const std::vector<Store*>& stores) {
  std::shared_ptr<Link> into;
  std::vector<Link*> made;
  for (Store* s : stores) {
    if (!s->db_ || (s->link_ && std::find(made.begin(), made.end(), s->link_.get()) != made.end())) continue;
    if (into && static_cast<int>(into->slots.size()) >= into->attached_max) into.reset();
    if (into) {
      (void)s->move_to(into);
      continue;
    }
    // A new connection, this file its main database.
    const std::shared_ptr<Link> link = new_link(s->path_, s->id_);
    if (!link || !s->move_to(link)) continue;
    into = link;
    made.push_back(link.get());
  }
}

FileStatus Store::begin_unit(std::vector<Store*> stores, Store** failed) {
  in_path_order(stores);
  if (stores.empty()) return status::kOk;
  for (Store* s : stores) ignore(s->join(), "a store that cannot join commits apart, as one with no room");
  for (Store* s : stores) s->attach_refused_ = status::kOk;
  gather(stores);
  // A file the system failed to attach to the unit's connection (a read of its header) stops the
  // unit, told by its kind and naming it, as an open tells it: the unit would commit apart from
  // it, on a connection whose schemas SQLite reset as the attach failed (its next write there
  // reads as damage).
  for (Store* s : stores)
    if (!s->attach_refused_.ok()) {
      if (failed) *failed = s;
      return s->attach_refused_;
    }
  return lock_unit(std::move(stores), failed);
}

FileStatus Store::lock_unit(std::vector<Store*> stores, Store** failed) {
  in_path_order(stores);
  // The connections that held nothing before: given up again when a lock cannot be had.  A
  // transaction of theirs that only read is ended first: its read locks would make SQLite refuse
  // a write lock at once instead of waiting for it.
  std::vector<std::shared_ptr<Link>> fresh;
  std::vector<Store*> own;
  for (Store* s : stores) {
    if (!s->link_) {
      if (!s->in_txn_) own.push_back(s);
      continue;
    }
    const std::shared_ptr<Link>& l = s->link_;
    if (std::find(fresh.begin(), fresh.end(), l) != fresh.end() || l->changing() || l->locked()) continue;
    if (l->txn && !l->held()) end_for_move(*l);
    fresh.push_back(l);
  }
  for (Store* s : stores) {
    if (FileStatus st = s->lock_for_unit(); !st.ok()) {
      for (const std::shared_ptr<Link>& l : fresh) l->rollback();
      abandon_unit(own);
      if (failed) *failed = s;
      return st;
    }
  }
  return status::kOk;
}

void Store::abandon_unit(const std::vector<Store*>& stores) {
  for (Store* s : stores) {
    s->release();
    if (s->link_) s->link_->rollback();
    else s->roll_back();
  }
}

UnitActions& Store::unit_actions() { return link_ ? link_->unit : own_unit_; }

void Store::leave_units(AtCommit& a) {
  for (Link* l : links())
    if (l->unit.leave(a)) return;
  for (Store* s : stores())
    if (s->own_unit_.leave(a)) return;
}

// ---- the actions of a unit at its commit

void UnitActions::add(AtCommit& a) {
  if (actions.empty()) wrote = false;
  if (std::find(actions.begin(), actions.end(), &a) == actions.end()) actions.push_back(&a);
}

void UnitActions::run_one(AtCommit& a) {
  // What it writes commits with the unit: no batch of its commits by itself.
  const NoAutoCommit whole;
  std::filesystem::path file;
  const FileStatus st = failure.ok() ? a.at_commit(file) : status::kOk;
  if (!st.ok()) {
    failure = st;
    failed_file = file;
  }
  carried = true;
}

FileStatus UnitActions::run() {
  std::vector<AtCommit*> due;
  due.swap(actions);
  if (wrote)
    for (AtCommit* a : due) run_one(*a);
  wrote = false;
  return failure;
}

bool UnitActions::leave(AtCommit& a) {
  const auto it = std::find(actions.begin(), actions.end(), &a);
  if (it == actions.end()) return false;
  actions.erase(it);
  if (wrote) run_one(a);
  return true;
}

FileStatus Store::load_seq() {
  if (seq_loaded_) return status::kOk;
  sqlite3_stmt* st = stmt("SELECT value FROM " + table("hrb_meta") + " WHERE name = 'seq'");
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) seq_ = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  if (rc != SQLITE_ROW) {
    after_error(sqlite_status(rc, db_));
    return rc == SQLITE_DONE ? damaged_unless_read_failed() : sqlite_status(rc, db_);
  }
  seq_loaded_ = true;
  return status::kOk;
}

FileStatus Store::next_seq(std::int64_t& out) {
  if (FileStatus st = load_seq(); !st.ok()) return st;
  out = seq_++;
  seq_dirty_ = true;
  return status::kOk;
}

FileStatus Store::save_seq() {
  if (!seq_dirty_) return status::kOk;
  sqlite3_stmt* st = stmt("UPDATE " + table("hrb_meta") + " SET value = ?1 WHERE name = 'seq'");
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  sqlite3_bind_int64(st, 1, seq_);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) {
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  seq_dirty_ = false;
  return status::kOk;
}

FileStatus Store::taken(int k, std::string_view v, bool& found, std::int64_t except) {
  found = false;
  // An alternate key is looked up in its tree: the tree of a load is built first.
  if (k > 0 && deferred_)
    if (FileStatus b = build_deferred_keys(); !b.ok()) return b;
  sqlite3_stmt* st = nullptr;
  if (k == 0) {
    st = slot(kSlotTaken, [&] { return "SELECT 1 FROM " + table("hrb_rec") + " WHERE k0 = ?1"; });
  } else if (except < 0) {
    st = slot(kSlotTaken + static_cast<std::size_t>(k),
              [&] { return "SELECT 1 FROM " + table("hrb_key" + std::to_string(k)) + " WHERE k = ?1 LIMIT 1"; });
  } else {
    st = slot(kSlotTakenExcept + static_cast<std::size_t>(k),
              [&] { return "SELECT 1 FROM " + table("hrb_key" + std::to_string(k)) + " WHERE k = ?1 AND s <> ?2 LIMIT 1"; });
  }
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  sqlite3_bind_blob(st, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  if (k > 0 && except >= 0) sqlite3_bind_int64(st, 2, except);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc == SQLITE_ROW) found = true;
  else if (rc != SQLITE_DONE) {
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  return status::kOk;
}

FileStatus Store::prime_taken(std::string_view v, bool& found) {
  found = false;
  if (gap_.covers(v)) return status::kOk;
  sqlite3_stmt* st = slot(kSlotPrimeNext, [&] { return "SELECT k0 FROM " + table("hrb_rec") + " WHERE k0 >= ?1 ORDER BY k0 LIMIT 1"; });
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  sqlite3_bind_blob(st, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const std::string_view next(static_cast<const char*>(sqlite3_column_blob(st, 0)), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    found = next == v;
    if (!found) gap_.set(v, &next);
  } else if (rc == SQLITE_DONE) {
    gap_.set(v, nullptr);
  }
  sqlite3_reset(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  return status::kOk;
}

void Store::note_key(int k, std::string_view v) {
  if (known_ && checked(k)) filters_[static_cast<std::size_t>(k)].add(key_hash(v.data(), v.size()));
}

FileStatus Store::add(const char* rec, const std::int64_t* seqs) {
  if (FileStatus st = flush_deletes(); !st.ok()) return st;
  const int nk = keys();
  std::uint64_t hs[KeyedFile::kMaxKeys] = {};
  // The keys that can clash: first against the batch, then against the file (unless its filter
  // tells that the key is not there).
  // A value of a key with duplicates that the batch holds already is not indexed again: the index
  // only answers whether the batch holds a value, and many records of one value (a day's postings)
  // would otherwise pile up on one probe chain and make each write walk all of them.
  bool dup = false;
  bool held[KeyedFile::kMaxKeys] = {};
  for (int k = 0; k < nk; ++k) {
    if (!checked(k)) continue;
    const std::size_t ki = static_cast<std::size_t>(k);
    std::string& v = kb_[ki];
    extract_key(decl_, k, rec, v);
    hs[k] = key_hash(v.data(), v.size());
    bool found = held_[ki].find(hs[k], [&](std::uint32_t n) { return batch_.key_is(k, n, v); }) >= 0;
    held[k] = found;
    if (!found && (!known_ || filters_[ki].maybe(hs[k]))) {
      if (FileStatus st = k == 0 ? prime_taken(v, found) : taken(k, v, found); !st.ok()) return st;
    }
    if (!found) continue;
    if (k == 0 || !decl_.keys[ki].duplicates) return status::kDuplicateKey;
    dup = true;
  }
  std::int64_t sq[KeyedFile::kMaxKeys] = {};
  for (int k : batch_.dup_keys()) {
    if (seqs) {
      if (FileStatus st = load_seq(); !st.ok()) return st;
      sq[k] = seqs[k];
      if (sq[k] >= seq_) seq_ = sq[k] + 1;
      seq_dirty_ = true;
    } else if (FileStatus st = next_seq(sq[k]); !st.ok()) {
      return st;
    }
  }
  const std::uint32_t n = static_cast<std::uint32_t>(batch_.size());
  batch_.add(rec, sq);
  for (int k = 0; k < nk; ++k)
    if (checked(k) && !held[k]) held_[static_cast<std::size_t>(k)].add(hs[k], n);
  bump();
  if (batch_.bytes() > batch_limit()) {
    // The load goes on: a store that was empty may keep its alternate keys for later.
    filling_ = true;
    const FileStatus st = flush();
    filling_ = false;
    if (!st.ok()) return st;
  }
  return dup ? status::kDuplicateAlternate : status::kOk;
}

FileStatus Store::run_feed(const std::string& sql, const Feed& f) {
  sqlite3_stmt* st = stmt(sql);
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  *feed_at_ = &f;
  const int rc = sqlite3_step(st);
  *feed_at_ = nullptr;
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? status::kOk : sqlite_status(rc == SQLITE_ROW ? SQLITE_ERROR : rc, db_);
}

FileStatus Store::flush() {
  if (FileStatus st = flush_changes(); !st.ok()) return st;
  return flush_copies();
}

FileStatus Store::flush_changes() {
  if (FileStatus st = flush_deletes(); !st.ok()) return st;
  return flush_writes();
}

bool Store::copies_full() const { return copies_.bytes() > kCopyBytes; }

void Store::hold_copy(const char* rec, std::string_view k0, const std::int64_t* seqs) {
  const std::uint64_t h = key_hash(k0.data(), k0.size());
  const std::int64_t at = copies_at_.find(h, [&](std::uint32_t n) { return copies_.key_is(0, n, k0); });
  if (at >= 0) {
    copies_.replace(static_cast<std::size_t>(at), rec);
  } else {
    copies_at_.add(h, static_cast<std::uint32_t>(copies_.size()));
    copies_.add(rec, seqs);
  }
}

FileStatus Store::flush_copies() {
  if (copies_.empty()) return status::kOk;
  if (FileStatus st = savepoint(); !st.ok()) return st;
  FileStatus st;
  try {
    const bool walk = copies_by_pass();
    for (int i = 1; i < keys() && st.ok(); ++i) {
      if (!holds_records(i)) continue;
      if (walk) {
        st = pass_copies(i);
        continue;
      }
      const std::vector<Batch::Entry> order = copies_.order(i);
      sqlite3_stmt* up = slot(kSlotKeyRecord + static_cast<std::size_t>(i),
                              [&] { return "UPDATE " + table("hrb_key" + std::to_string(i)) + " SET d = ?3 WHERE k = ?1 AND s = ?2"; });
      if (!up) {
        st = sqlite_status(sqlite3_errcode(db_), db_);
        break;
      }
      std::string v(copies_.key_len(i), '\0');
      for (const Batch::Entry& e : order) {
        copies_.key(i, e.n, v.data());
        sqlite3_bind_blob(up, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        sqlite3_bind_int64(up, 2, copies_.seq(i, e.n));
        sqlite3_bind_blob(up, 3, copies_.rec(e.n), static_cast<int>(decl_.record_len), SQLITE_STATIC);
        const int rc = sqlite3_step(up);
        sqlite3_reset(up);
        if (rc != SQLITE_DONE) {
          st = sqlite_status(rc, db_);
          break;
        }
        // An entry missing where the record's kx says it is: the file is damaged.
        if (sqlite3_changes(db_) != 1) {
          st = status::kDamaged;
          break;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    st = status::kNoMemory;
  }
  if (FileStatus end = end_tree_pass(st); !end.ok()) return end;
  copies_.clear();
  copies_at_.clear();
  bump();
  return status::kOk;
}

FileStatus Store::remove(std::string_view k0) {
  if (FileStatus st = flush_writes(); !st.ok()) return st;
  if (FileStatus st = flush_copies(); !st.ok()) return st;
  const std::uint64_t h = key_hash(k0.data(), k0.size());
  const std::size_t width = k0.size() + kx_length(decl_);
  if (gone_at_.find(h, [&](std::uint32_t n) { return std::string_view(gone_).substr(n * width, k0.size()) == k0; }) >= 0)
    return status::kNotFound;
  sqlite3_stmt* st = slot(kSlotOldRow, [&] { return "SELECT kx FROM " + table("hrb_rec") + " WHERE k0 = ?1"; });
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  sqlite3_bind_blob(st, 1, k0.data(), static_cast<int>(k0.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) return status::kNotFound;
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  const std::string_view kx(static_cast<const char*>(sqlite3_column_blob(st, 0)), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  const bool readable = kx.size() == kx_length(decl_);
  if (readable) {
    gone_.append(k0);
    gone_.append(kx);
    gone_at_.add(h, static_cast<std::uint32_t>(gone_n_++));
  }
  sqlite3_reset(st);
  if (!readable) return status::kDamaged;
  bump();
  if (gone_.size() > kBatchBytes) return flush_deletes();
  return status::kOk;
}

FileStatus Store::flush_deletes() {
  if (gone_n_ == 0) return status::kOk;
  const int nk = keys();
  if (FileStatus st = savepoint(); !st.ok()) return st;
  FileStatus st = run_feed("DELETE FROM " + table("hrb_rec") + " WHERE k0 IN (SELECT c0 FROM hrb_feed)", GoneFeed(decl_, gone_, gone_n_, 0));
  for (int i = 1; i < nk && st.ok(); ++i)
    st = run_feed("DELETE FROM " + table("hrb_key" + std::to_string(i)) + " WHERE (k, s) IN (SELECT c0, c1 FROM hrb_feed)",
                  GoneFeed(decl_, gone_, gone_n_, i));
  if (FileStatus end = end_savepoint(st.ok()); st.ok() && !end.ok()) st = end;
  if (!st.ok()) {
    after_error(st);
    return st;
  }
  gone_.clear();
  if (gone_.capacity() > (std::size_t{16} << 20)) gone_.shrink_to_fit();
  gone_n_ = 0;
  gone_at_.clear();
  bump();
  return status::kOk;
}

FileStatus Store::flush_writes() {
  if (batch_.empty()) return deferred_ && !filling_ ? build_deferred_keys() : status::kOk;
  if (FileStatus st = savepoint(); !st.ok()) return st;
  FileStatus st;
  try {
    st = insert_batch();
  } catch (const std::bad_alloc&) {
    st = status::kNoMemory;
  } catch (const std::system_error&) {   // no thread for a sort
    st = status::kFailed;
  }
  if (FileStatus end = end_tree_pass(st); !end.ok()) return end;
  const int nk = keys();
  if (known_)
    for (int k = 0; k < nk; ++k) {
      if (!checked(k)) continue;
      std::string& v = kb_[static_cast<std::size_t>(k)];
      v.resize(batch_.key_len(k));
      for (std::size_t n = 0; n < batch_.size(); ++n) {
        batch_.key(k, n, v.data());
        filters_[static_cast<std::size_t>(k)].add(key_hash(v.data(), v.size()));
      }
    }
  batch_.clear();
  for (auto& h : held_) h.clear();
  bump();
  return deferred_ && !filling_ ? build_deferred_keys() : status::kOk;
}

FileStatus Store::insert_batch() {
  if (deferred_ || (filling_ && may_defer_keys())) return insert_deferred();
  const int nk = keys();
  // Each tree in its own order; with a large batch the next key is sorted on a thread of its
  // own while SQLite fills the tree before it (the sort touches nothing but the batch).
  const bool ahead = batch_.size() >= 20000 && nk > 1;
  auto sort_next = [&](int k) { return std::async(std::launch::async, [this, k] { return batch_.order(k); }); };
  std::future<std::vector<Batch::Entry>> next;
  if (ahead) next = sort_next(1);
  std::vector<Batch::Entry> order = batch_.order(0);
  // A large batch into a file that held records before: the disk starts on each tree's pages
  // while the next tree is filled (writeback.h).  (A file that was empty is written once, in
  // order, and left to its commit.)
  const bool early = !known_ && batch_.size() >= kEarlyWritebackRows;
  FileStatus st = insert_records(order);
  if (early && st.ok()) start_writeback(path_);
  for (int i = 1; i < nk && st.ok(); ++i) {
    order = ahead ? next.get() : batch_.order(i);
    if (ahead && i + 1 < nk) next = sort_next(i + 1);
    st = run_feed(key_insert_sql(i), GatherFeed(batch_, order, i, !holds_prime(i), decl_.record_len, holds_records(i)));
    if (early && st.ok()) start_writeback(path_);
  }
  order.clear();
  if (next.valid()) next.wait();
  return st;
}

FileStatus Store::insert_records(const std::vector<Batch::Entry>& order) {
  gap_.clear();   // the file's keys change
  return run_feed("INSERT INTO " + table("hrb_rec") + "(k0, d, kx) SELECT c0, c1, c2 FROM hrb_feed",
                  GatherFeed(batch_, order, -1, true, decl_.record_len));
}

std::string Store::key_insert_sql(int i) const {
  const bool k0 = !holds_prime(i), d = holds_records(i);
  std::string cols = "(k, s", from = "c0, c1";
  if (k0) {
    cols += ", k0";
    from += ", c2";
  }
  if (d) {
    cols += ", d";
    from += k0 ? ", c3" : ", c2";
  }
  return "INSERT INTO " + table("hrb_key" + std::to_string(i)) + cols + ") SELECT " + from + " FROM hrb_feed";
}

FileStatus Store::truncate() {
  drop_batch();
  std::string sql = "DELETE FROM " + table("hrb_rec") + ";";
  for (int i = 1; i < keys(); ++i) sql += "DELETE FROM " + table("hrb_key" + std::to_string(i)) + ";";
  if (FileStatus st = savepoint(); !st.ok()) return st;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (FileStatus st = end_savepoint(rc == SQLITE_OK); rc == SQLITE_OK && !st.ok()) return st;
  if (rc != SQLITE_OK) {
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  start_known();
  bump();
  return status::kOk;
}

FileStatus Store::run_once(const char* sql) {
  sqlite3_stmt* st = stmt(sql);
  if (!st) return sqlite_status(sqlite3_errcode(db_), db_);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) {
    after_error(sqlite_status(rc, db_));
    return sqlite_status(rc, db_);
  }
  return status::kOk;
}

FileStatus Store::savepoint() { return run_once("SAVEPOINT hrb_op"); }

FileStatus Store::end_tree_pass(FileStatus st) {
  if (FileStatus end = end_savepoint(st.ok()); st.ok() && !end.ok()) st = end;
  if (st.ok()) return st;
  if (st == status::kDuplicateKey) st = status::kDamaged;
  after_error(st);
  return st;
}

FileStatus Store::end_savepoint(bool keep) {
  if (!keep) {
    gap_.clear();   // what is undone may give keys back
    // Undo what the operation changed, then leave the savepoint; SQLite may have rolled the
    // whole transaction back already.
    if (sqlite3_get_autocommit(db_)) return status::kOk;
    if (sqlite3_stmt* st = stmt("ROLLBACK TO hrb_op")) {
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  return run_once("RELEASE hrb_op");
}

void Store::release() {
  for (Handle* h : handles) h->release();
}

}  // namespace hrb::files::detail
