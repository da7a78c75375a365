// Passes that update many rows of one tree by a single UPDATE walking the whole tree in its order
// (rewrite_each.h, and the copies that rewrites hold when they are many: Store::flush_copies).
//
// A seek for each row costs a descent from the tree's root and, as a statement of its own, a
// statement's start and end: about 3 to 4 us a row in a tree larger than the page cache.  When a
// large part of a tree's rows change, walking every row of it once and changing those that must
// change in place costs about a third of that, and SQLite then writes each page it changes once.
// The rows to change are picked by two SQL functions of the connection that ask the pass under
// way on this thread: hrb_pick(d, kx) in the WHERE clause (whether the row changes, its new bytes
// made ready) and hrb_picked(d) in the SET clause (those bytes).  SQLite updates such a statement
// in one pass, row by row; hrb_picked checks that it is given the row hrb_pick chose, so that a
// plan that first collected the rows would fail the pass rather than write a wrong record.
#include "runtime/files/rewrite_each.h"

#include <cstring>
#include <string>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/store.h"

namespace hrb::files {
namespace detail {
namespace {

struct Pass {
  virtual ~Pass() = default;
  // 1 when the row changes, 0 when it stays, -1 to fail the pass (why: its status).
  virtual int pick(const char* d, std::size_t n, const char* kx, std::size_t kxn) = 0;
  // The new bytes of the row just picked, or null when d is not that row.
  virtual const char* picked(const char* d, std::size_t n) = 0;
  FileStatus why;
};

thread_local Pass* g_pass = nullptr;

struct PassScope {
  explicit PassScope(Pass& p) { g_pass = &p; }
  ~PassScope() { g_pass = nullptr; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
};

const char* blob(sqlite3_value* v) { return static_cast<const char*>(sqlite3_value_blob(v)); }
std::size_t bytes(sqlite3_value* v) { return static_cast<std::size_t>(sqlite3_value_bytes(v)); }

void pick_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Pass* p = g_pass;
  if (!p) return sqlite3_result_error(ctx, "hrb_pick outside a pass", -1);
  const int r = p->pick(blob(argv[0]), bytes(argv[0]), argc > 1 ? blob(argv[1]) : nullptr, argc > 1 ? bytes(argv[1]) : 0);
  if (r < 0) return sqlite3_result_error(ctx, "hrb_pick: the pass fails", -1);
  sqlite3_result_int(ctx, r);
}

void picked_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Pass* p = g_pass;
  const char* out = p ? p->picked(blob(argv[0]), bytes(argv[0])) : nullptr;
  if (!out) {
    if (p) p->why = status::kFailed;
    return sqlite3_result_error(ctx, "hrb_picked: not the row picked", -1);
  }
  sqlite3_result_blob(ctx, out, static_cast<int>(bytes(argv[0])), SQLITE_TRANSIENT);
}

bool same_prime(const FileDecl& d, const char* a, const char* b) {
  for (const Segment& s : d.keys[0].segments)
    if (std::memcmp(a + s.off, b + s.off, s.len) != 0) return false;
  return true;
}

bool same_keys(const FileDecl& d, const char* a, const char* b) {
  for (const KeyDecl& k : d.keys)
    for (const Segment& s : k.segments)
      if (std::memcmp(a + s.off, b + s.off, s.len) != 0) return false;
  return true;
}

}  // namespace

int register_pass_functions(sqlite3* db) {
  if (int rc = sqlite3_create_function(db, "hrb_pick", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, pick_function, nullptr, nullptr);
      rc != SQLITE_OK)
    return rc;
  if (int rc = sqlite3_create_function(db, "hrb_pick", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, pick_function, nullptr, nullptr);
      rc != SQLITE_OK)
    return rc;
  return sqlite3_create_function(db, "hrb_picked", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, picked_function, nullptr, nullptr);
}

bool Store::copies_by_pass() {
  // A walk reads every entry of a tree (about 1 us each), a seek costs 3 to 4 us a copy: the
  // walk pays when the copies are more than about a quarter of the entries.  A tree of copies
  // holds some 50 entries a page and is at most the file, so a walk is taken when there are more
  // copies than 3 for each page of the file.
  sqlite3_stmt* st = stmt("PRAGMA " + schema_ + ".page_count");
  if (!st) return false;
  std::int64_t pages = 0;
  if (sqlite3_step(st) == SQLITE_ROW) pages = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return pages > 0 && static_cast<std::int64_t>(copies_.size()) > 3 * pages;
}

FileStatus Store::pass_copies(int k) {
  struct Copies : Pass {
    Store& s;
    std::string k0;
    std::int64_t at = -1;
    std::size_t hits = 0;
    explicit Copies(Store& store) : s(store) {}
    int pick(const char* d, std::size_t n, const char*, std::size_t) override {
      at = -1;
      if (n != s.decl_.record_len) return 0;
      extract_key(s.decl_, 0, d, k0);
      at = s.copies_at_.find(key_hash(k0.data(), k0.size()), [&](std::uint32_t m) { return s.copies_.key_is(0, m, k0); });
      if (at < 0) return 0;
      ++hits;
      return 1;
    }
    const char* picked(const char* d, std::size_t n) override {
      if (at < 0 || n != s.decl_.record_len) return nullptr;
      const char* rec = s.copies_.rec(static_cast<std::size_t>(at));
      return same_prime(s.decl_, rec, d) ? rec : nullptr;
    }
  } pass(*this);
  const std::string t = table("hrb_key" + std::to_string(k));
  sqlite3_stmt* up = stmt("UPDATE " + t + " SET d = hrb_picked(d) WHERE hrb_pick(d)");
  if (!up) return sqlite_status(sqlite3_errcode(db_), db_);
  int rc;
  {
    const PassScope scope(pass);
    rc = sqlite3_step(up);
    sqlite3_reset(up);
  }
  if (rc != SQLITE_DONE) return pass.why.ok() ? sqlite_status(rc == SQLITE_ROW ? SQLITE_ERROR : rc, db_) : pass.why;
  // A copy whose entry is not in the tree: the file is damaged.
  if (pass.hits != copies_.size() || static_cast<std::size_t>(sqlite3_changes(db_)) != copies_.size()) return status::kDamaged;
  return status::kOk;
}

FileStatus Store::rewrite_each(const std::function<bool(char*)>& change, std::size_t& count) {
  count = 0;
  if (FileStatus st = begin_write(); !st.ok()) return st;
  // Nothing held before the pass: what a failed pass held is then dropped whole.
  if (FileStatus st = flush(); !st.ok()) return st;
  bool copies = false;
  for (int i = 1; i < keys(); ++i) copies = copies || holds_records(i);

  struct Records : Pass {
    Store& s;
    const std::function<bool(char*)>& change;
    bool copies;
    std::vector<char> buf;
    std::string k0;
    std::string stop;   // the prime key where the pass stopped for the copies held to go in
    bool full = false;
    std::size_t n = 0;
    Records(Store& store, const std::function<bool(char*)>& c, bool with_copies) : s(store), change(c), copies(with_copies) {}
    int pick(const char* d, std::size_t len, const char* kx, std::size_t kxn) override {
      if (full) return 0;
      const FileDecl& decl = s.decl_;
      if (len != decl.record_len) {
        why = status::kDamaged;
        return -1;
      }
      buf.assign(d, d + len);
      if (!change(buf.data()) || std::memcmp(buf.data(), d, len) == 0) return 0;
      // A rewrite that moves a key is not this pass's.
      if (!same_keys(decl, d, buf.data())) {
        why = status::kFailed;
        return -1;
      }
      if (auto f = take_fault(s.path_, Op::Rewrite)) {
        why = *f;
        return -1;
      }
      if (copies) {
        if (s.copies_full()) {
          full = true;
          extract_key(decl, 0, d, stop);
          return 0;
        }
        std::int64_t seqs[KeyedFile::kMaxKeys] = {};
        std::string ks[KeyedFile::kMaxKeys];
        if (!decode_kx(decl, {kx, kxn}, ks, seqs)) {
          why = status::kDamaged;
          return -1;
        }
        extract_key(decl, 0, d, k0);
        s.hold_copy(buf.data(), k0, seqs);
      }
      ++n;
      return 1;
    }
    const char* picked(const char* d, std::size_t len) override {
      return len == s.decl_.record_len && same_prime(s.decl_, buf.data(), d) ? buf.data() : nullptr;
    }
  } pass(*this, change, copies);

  if (FileStatus st = run_once("SAVEPOINT hrb_each"); !st.ok()) return st;
  FileStatus st;
  try {
    sqlite3_stmt* up = stmt("UPDATE " + table("hrb_rec") + " SET d = hrb_picked(d) WHERE k0 >= ?1 AND hrb_pick(d, kx)");
    std::string from;
    while (up && st.ok()) {
      sqlite3_bind_blob(up, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
      int rc;
      {
        const PassScope scope(pass);
        rc = sqlite3_step(up);
        sqlite3_reset(up);
      }
      if (rc != SQLITE_DONE) {
        st = pass.why.ok() ? sqlite_status(rc == SQLITE_ROW ? SQLITE_ERROR : rc, db_) : pass.why;
        break;
      }
      if (!pass.full) break;
      // The copies held have grown large: they go in, then the pass goes on where it stopped.
      st = flush_copies();
      from = pass.stop;
      pass.full = false;
    }
    if (!up) st = sqlite_status(sqlite3_errcode(db_), db_);
  } catch (const std::bad_alloc&) {
    st = status::kNoMemory;
  }
  if (!st.ok()) {
    // Nothing of the pass stays: its records and the copies it held.
    if (!sqlite3_get_autocommit(db_)) {
      if (sqlite3_stmt* back = stmt("ROLLBACK TO hrb_each")) {
        sqlite3_step(back);
        sqlite3_reset(back);
      }
      ignore(run_once("RELEASE hrb_each"), "the pass fails with its own status");
    }
    copies_.clear();
    copies_at_.clear();
    after_error(st);
    bump();
    return st;
  }
  if (FileStatus end = run_once("RELEASE hrb_each"); !end.ok()) {
    after_error(end);
    return end;
  }
  count = pass.n;
  bump();
  return status::kOk;
}

}  // namespace detail

}  // namespace hrb::files
