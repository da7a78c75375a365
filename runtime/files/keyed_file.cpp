#include "runtime/files/keyed_file.h"

#include "runtime/files/group_lock.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "runtime/files/read_ahead.h"
#include "runtime/files/rewrite_each.h"
#include "runtime/files/store.h"

namespace hrb::files {
namespace fs = std::filesystem;
using detail::Store;

namespace {
constexpr std::int64_t kMinSeq = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxSeq = std::numeric_limits<std::int64_t>::max();

// The smallest byte string greater than every string that starts with p: p without its trailing
// 0xFF bytes, the last byte plus one.  False when p is all 0xFF (no such string).
bool successor(std::string_view p, std::string& out) {
  out.assign(p);
  while (!out.empty() && static_cast<unsigned char>(out.back()) == 0xFF) out.pop_back();
  if (out.empty()) return false;
  out.back() = static_cast<char>(static_cast<unsigned char>(out.back()) + 1);
  return true;
}

void validate(const FileDecl& d) {
  if (d.record_len == 0) throw std::invalid_argument("keyed file declared without a record length");
  if (d.keys.empty() || d.keys.size() > static_cast<std::size_t>(KeyedFile::kMaxKeys))
    throw std::invalid_argument("keyed file " + d.id + ": 1 to 8 keys");
  if (d.keys[0].duplicates) throw std::invalid_argument("keyed file " + d.id + ": the prime key cannot allow duplicates");
  if (d.keys[0].holds_records) throw std::invalid_argument("keyed file " + d.id + ": the prime key's table is the records");
  for (const KeyDecl& k : d.keys) {
    if (k.segments.empty() || k.segments.size() > static_cast<std::size_t>(KeyedFile::kMaxSegments))
      throw std::invalid_argument("keyed file " + d.id + ": a key has 1 to 7 segments");
    for (const Segment& s : k.segments)
      if (s.len == 0 || s.off + s.len > d.record_len)
        throw std::invalid_argument("keyed file " + d.id + ": key segment outside the record");
  }
}
}  // namespace

bool same_shape(const FileDecl& a, const FileDecl& b) {
  if (a.record_len != b.record_len || a.keys.size() != b.keys.size()) return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i) {
    const KeyDecl& x = a.keys[i];
    const KeyDecl& y = b.keys[i];
    if (x.duplicates != y.duplicates || x.segments.size() != y.segments.size()) return false;
    for (std::size_t j = 0; j < x.segments.size(); ++j)
      if (x.segments[j].off != y.segments[j].off || x.segments[j].len != y.segments[j].len) return false;
  }
  return true;
}

struct KeyedFile::Impl final : detail::Handle {
  // Where the next read next goes on: from (k, s) of key `key` by `op`.  Ge/Gt ascend, Le/Lt
  // descend; s orders the duplicates of an alternate key.
  enum class P : std::uint8_t { None, End, Ge, Gt, Le, Lt, AllAsc, AllDesc };
  static bool descending(P op) { return op == P::Le || op == P::Lt || op == P::AllDesc; }

  FileDecl decl;
  std::shared_ptr<Store> store;
  GroupHold group;   // the group of files it belongs to, held shared while it is open
  OpenMode mode = OpenMode::Input;

  int key = 0;
  P op = P::None;
  std::string k;
  std::int64_t s = 0;

  sqlite3_stmt* cur = nullptr;      // the stepping statement of read next
  bool cur_valid = false;           // its next step gives the record after the position
  bool cur_row = false;             // it stands on a row read next has not returned yet
  std::uint64_t cur_version = 0;    // the store's version when it last stepped
  std::unordered_map<int, sqlite3_stmt*> cursors;

  std::string kb;                   // scratch
  std::vector<std::string> ks;

  explicit Impl(FileDecl d) : decl(std::move(d)) {}
  ~Impl() { drop_statements(); }

  void drop_statements() override {
    for (auto& [code, st] : cursors) sqlite3_finalize(st);
    cursors.clear();
    cur = nullptr;
    cur_valid = cur_row = false;
  }
  void release() override {
    if (cur) sqlite3_reset(cur);
    cur_valid = cur_row = false;
  }
  void lose_position() {
    op = P::None;
    release();
  }

  sqlite3_stmt* cursor(int key_no, P o) {
    const int code = key_no * 8 + static_cast<int>(o);
    auto it = cursors.find(code);
    if (it != cursors.end()) return it->second;
    std::string cols, from, cmp, order;
    if (key_no == 0) {
      cols = "d, k0, 0";
      from = store->table("hrb_rec");
      cmp = "k0 %s ?1";
      order = "k0";
    } else {
      // The key's table in its order, each entry joined to its record.
      cols = std::string(store->record_column(key_no)) + ", x.k, x.s";
      from = store->key_join(key_no);
      cmp = "(x.k, x.s) %s (?1, ?2)";
      order = "x.k %d, x.s %d";
    }
    auto fill = [](std::string t, const char* what, const char* with) {
      for (std::size_t p; (p = t.find(what)) != std::string::npos;) t.replace(p, 2, with);
      return t;
    };
    const char* dir = descending(o) ? "DESC" : "ASC";
    std::string where;
    switch (o) {
      case P::Ge: where = fill(cmp, "%s", ">="); break;
      case P::Gt: where = fill(cmp, "%s", ">"); break;
      case P::Le: where = fill(cmp, "%s", "<="); break;
      case P::Lt: where = fill(cmp, "%s", "<"); break;
      default: break;
    }
    std::string sql = "SELECT " + cols + " FROM " + from;
    if (!where.empty()) sql += " WHERE " + where;
    sql += " ORDER BY " + (key_no == 0 ? order + " " + dir : fill(order, "%d", dir));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(store->db(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
    cursors.emplace(code, st);
    return st;
  }

  // Points `cur` at the records from (kv, sv) by o.
  bool bind(int key_no, P o, const std::string& kv, std::int64_t sv) {
    sqlite3_stmt* st = cursor(key_no, o);
    if (!st) return false;
    if (cur && cur != st) sqlite3_reset(cur);
    sqlite3_reset(st);
    if (o != P::AllAsc && o != P::AllDesc) {
      sqlite3_bind_blob(st, 1, kv.data(), static_cast<int>(kv.size()), SQLITE_TRANSIENT);
      if (key_no > 0) sqlite3_bind_int64(st, 2, sv);
    }
    cur = st;
    cur_valid = true;
    cur_row = false;
    return true;
  }

  FileStatus fail(int rc) {
    store->after_error(detail::sqlite_status(rc));
    return detail::sqlite_status(rc);
  }

  void keys_of(const char* rec) {
    ks.resize(decl.keys.size());
    for (std::size_t i = 0; i < decl.keys.size(); ++i) detail::extract_key(decl, static_cast<int>(i), rec, ks[i]);
  }

  // Runs a bound statement that changes the file: "00" or its failure.
  FileStatus run(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) return status::kOk;
    // A key taken after all (only a damaged file can do that) reads as damage, not as "22".
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return status::kDamaged;
    return fail(rc);
  }

  // Moves the entry of alternate key i of the record `rec` with prime key k0 from (ov, os) to
  // (nv, ns); either side may be absent (a delete, a write).
  FileStatus move_key(int i, const void* ov, int olen, std::int64_t os, const std::string* nv, std::int64_t ns, const std::string& k0,
                      const char* rec) {
    const std::string n = std::to_string(i);
    if (ov) {
      sqlite3_stmt* del = store->slot(detail::kSlotKeyDelete + static_cast<std::size_t>(i),
                                      [&] { return "DELETE FROM " + store->table("hrb_key" + n) + " WHERE k = ?1 AND s = ?2"; });
      if (!del) return status::kFailed;
      sqlite3_bind_blob(del, 1, ov, olen, SQLITE_TRANSIENT);
      sqlite3_bind_int64(del, 2, os);
      if (FileStatus st = run(del); !st.ok()) return st;
    }
    if (nv) {
      const bool with_prime = !store->holds_prime(i), with_record = store->holds_records(i);
      sqlite3_stmt* ins = store->slot(detail::kSlotKeyInsert + static_cast<std::size_t>(i), [&] {
        return "INSERT INTO " + store->table("hrb_key" + n) + (with_prime ? "(k, s, k0" : "(k, s") + (with_record ? ", d" : "") + ") VALUES(?1, ?2" +
               (with_prime ? ", ?3" : "") + (with_record ? ", ?4" : "") + ")";
      });
      if (!ins) return status::kFailed;
      sqlite3_bind_blob(ins, 1, nv->data(), static_cast<int>(nv->size()), SQLITE_STATIC);
      sqlite3_bind_int64(ins, 2, ns);
      if (with_prime) sqlite3_bind_blob(ins, 3, k0.data(), static_cast<int>(k0.size()), SQLITE_STATIC);
      if (with_record) sqlite3_bind_blob(ins, 4, rec, static_cast<int>(decl.record_len), SQLITE_STATIC);
      if (FileStatus st = run(ins); !st.ok()) return st;
      store->note_key(i, *nv);
    }
    return status::kOk;
  }

  // Puts the record's new bytes into the entry (v, s) of alternate key i, which holds a copy.
  FileStatus copy_record(int i, const std::string& v, std::int64_t s, const char* rec) {
    sqlite3_stmt* up = store->slot(detail::kSlotKeyRecord + static_cast<std::size_t>(i),
                                   [&] { return "UPDATE " + store->table("hrb_key" + std::to_string(i)) + " SET d = ?3 WHERE k = ?1 AND s = ?2"; });
    if (!up) return status::kFailed;
    sqlite3_bind_blob(up, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    sqlite3_bind_int64(up, 2, s);
    sqlite3_bind_blob(up, 3, rec, static_cast<int>(decl.record_len), SQLITE_STATIC);
    if (FileStatus st = run(up); !st.ok()) return st;
    // No entry where the record's kx says it is: the file is damaged.
    return sqlite3_changes(store->db()) == 1 ? status::kOk : status::kDamaged;
  }
};

KeyedFile::KeyedFile(FileDecl decl) {
  validate(decl);
  p_ = std::make_unique<Impl>(std::move(decl));
}
KeyedFile::~KeyedFile() {
  if (p_ && p_->store) ignore(close(), "a destructor cannot report");
}
KeyedFile::KeyedFile(KeyedFile&&) noexcept = default;
KeyedFile& KeyedFile::operator=(KeyedFile&& o) noexcept {
  if (this != &o) {
    if (p_ && p_->store) ignore(close(), "a move has no status to give");
    p_ = std::move(o.p_);
  }
  return *this;
}

bool KeyedFile::is_open() const { return p_->store != nullptr; }
const FileDecl& KeyedFile::decl() const { return p_->decl; }
fs::path KeyedFile::host_path() const { return p_->store ? p_->store->path() : fs::path(); }
FileStatus KeyedFile::under_its_name() const {
  if (!p_->store) return status::kNotOpen;
  return detail::moved_status(p_->store->db(), p_->store->schema(), p_->store->path());
}

namespace {
FileStatus open_impl(KeyedFile::Impl& h, const MappedName& m, OpenMode mode) {
  using P = KeyedFile::Impl::P;
  if (h.store) return status::kAlreadyOpen;
  if (!m.status.ok()) return m.status;
  if (auto f = detail::take_fault(m.path, Op::Open)) return *f;
  // The group of files it belongs to held shared while it is open: never read half before and
  // half after another program's commit of the group.
  GroupHold group;
  if (FileStatus g = group.take(m.path); !g.ok()) return g;
  // A folder under the name is no file of any kind: refused in every mode, as the flat files do,
  // so that an open for output never puts a file in the place of a folder.
  if (std::error_code ec; std::filesystem::is_directory(m.path, ec)) return status::kFailed;
  const detail::FileId id = detail::file_id(m.path);
  std::shared_ptr<Store> store;
  if (Store* s = Store::find(id)) store = s->shared_from_this();

  if (mode == OpenMode::Output) {
    if (store) {
      // Open elsewhere in the process: emptied inside the batch, so the other handles see it
      // empty at once; a file open with another layout cannot be replaced under them.
      if (!same_shape(store->decl(), h.decl)) return status::kLocked;
      if (FileStatus st = store->begin_write(); !st.ok()) return st;
      if (FileStatus st = store->truncate(); !st.ok()) return st;
      store->wrote();
    } else {
      if (id.valid() && ::access(m.path.c_str(), W_OK) != 0) return detail::errno_status(errno);
      if (FileStatus st = Store::replace(m.path, h.decl, store); !st.ok()) return st;
    }
  } else {
    if (!store) {
      int err = 0;
      switch (detail::probe_header(m.path, &err)) {
        case detail::Header::Missing: return status::kMissing;
        case detail::Header::Unreadable: return detail::of_noted_call(detail::errno_status(err));
        case detail::Header::Empty:
        case detail::Header::Other: return status::kMismatch;
        case detail::Header::Store: break;
      }
      if (FileStatus st = Store::open_existing(m.path, store); !st.ok()) return st;
    }
    if (!same_shape(store->decl(), h.decl)) return status::kMismatch;
    if (mode != OpenMode::Input && sqlite3_db_readonly(store->db(), store->schema().c_str()) == 1) return store->write_refusal();
  }
  // A file open for update shares the connection of its folder's other files open for update,
  // so that their changes commit together.
  // A file SQLite could attach there only for reading (the system failing that open for writing)
  // is not opened: it would commit apart from the others.
  if (mode != OpenMode::Input)
    if (const FileStatus st = store->join(); !st.ok()) return st;
  h.group = std::move(group);
  h.store = std::move(store);
  h.mode = mode;
  h.key = 0;
  h.op = P::AllAsc;
  h.store->handles.push_back(&h);
  return status::kOk;
}
}  // namespace

FileStatus begin_unit(const std::vector<KeyedFile*>& files, KeyedFile** refused) {
  std::vector<Store*> stores;
  for (KeyedFile* f : files)
    if (f && f->p_->store && f->p_->mode != OpenMode::Input) stores.push_back(f->p_->store.get());
  Store* failed = nullptr;
  const FileStatus st = Store::begin_unit(stores, &failed);
  if (!refused || !failed) return st;
  // The locks are taken in the order of the paths, so the one that could not be had is the first
  // held in that order (those before it were had).  The file named is the first held by another
  // program in the caller's order, which names the file its action needs first (an entry's
  // journal, not its sticky notes behind a save holding every file of the company).
  for (KeyedFile* f : files) {
    if (!f || !f->p_->store || f->p_->mode == OpenMode::Input) continue;
    const Store& s = *f->p_->store;
    if (&s == failed || (s.path() > failed->path() && s.held_elsewhere())) {
      *refused = f;
      break;
    }
  }
  return st;
}

FileStatus begin_unit(const std::vector<KeyedFile*>& files, AtCommit& at_commit, KeyedFile** refused) {
  std::vector<KeyedFile*> all = files;
  for (KeyedFile* f : at_commit.files()) all.push_back(f);
  if (const FileStatus st = begin_unit(all, refused); !st.ok()) return st;
  // The unit's files share one connection now: its actions are that connection's.
  for (KeyedFile* f : all)
    if (f && f->p_->store && f->p_->mode != OpenMode::Input) {
      f->p_->store->unit_actions().add(at_commit);
      break;
    }
  return status::kOk;
}

FileStatus begin_unit(const std::vector<KeyedFile*>& files, AtCommit* at_commit, KeyedFile** refused) {
  return at_commit ? begin_unit(files, *at_commit, refused) : begin_unit(files, refused);
}

bool unit_wrote(const KeyedFile& f) { return f.p_->store && f.p_->store->unit_actions().wrote; }

void unit_taken_back(const KeyedFile& f) {
  if (f.p_->store) f.p_->store->unit_actions().wrote = false;
}

void leave_unit(AtCommit& at_commit) { Store::leave_units(at_commit); }

void abandon_unit(const std::vector<KeyedFile*>& files) {
  std::vector<Store*> stores;
  for (KeyedFile* f : files)
    if (f && f->p_->store && f->p_->mode != OpenMode::Input) {
      f->p_->drop_statements();
      stores.push_back(f->p_->store.get());
    }
  Store::abandon_unit(stores);
}

// ---- a hold of write locks

namespace {
// The file's write counter as committed, which every commit that changes the file moves on, in
// `v`: "00", or why it could not be read (the read the disk failed, "92" a file without one).
// Asked while the connection holds the file's write lock, so that no commit of another program
// can come meanwhile.  A counter not read is never taken for one: the hold could not tell a
// change of the file from none.
FileStatus committed_writes(Store& s, std::int64_t& v) {
  v = -1;
  sqlite3_stmt* st = s.stmt("SELECT value FROM " + s.table("hrb_meta") + " WHERE name = 'seq'");
  if (!st) return detail::sqlite_status(sqlite3_errcode(s.db()), s.db());
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  if (rc == SQLITE_ROW) return status::kOk;
  const FileStatus why = rc == SQLITE_DONE ? detail::damaged_unless_read_failed() : detail::sqlite_status(rc, s.db());
  s.after_error(why);
  return why;
}
}  // namespace

struct WriteHold::State {
  struct Held {
    fs::path path;
    detail::FileId id;                  // of the file held, or of none: it was missing
    std::int64_t writes = -1;
    std::unique_ptr<KeyedFile> file;    // open for update; none: missing, or left to the run
  };
  std::vector<Held> files;
  std::vector<KeyedFile*> open() const {
    std::vector<KeyedFile*> out;
    for (const Held& h : files)
      if (h.file) out.push_back(h.file.get());
    return out;
  }
  std::vector<Store*> stores() const {
    std::vector<Store*> out;
    for (const Held& h : files)
      if (h.file) out.push_back(h.file->p_->store.get());
    return out;
  }
  // The write locks of every file held, taken in the order of their paths where they are not
  // held already; `refused` set to the file whose lock could not be had.
  FileStatus lock(fs::path* refused) const {
    Store* failed = nullptr;
    const FileStatus st = Store::lock_unit(stores(), &failed);
    if (!st.ok() && refused && failed) *refused = failed->path();
    return st;
  }
};

WriteHold::WriteHold() = default;
WriteHold::~WriteHold() { release(); }

FileStatus WriteHold::take(const std::vector<fs::path>& files, fs::path* refused) {
  release();
  auto state = std::make_unique<State>();
  for (const fs::path& p : files) {
    State::Held h;
    h.path = p;
    h.id = detail::file_id(p);
    // The file's declaration from the store (kept while the file opens, which then shares it).
    // One that another program keeps from being read (a commit of its own held at its last
    // step) is a lock that cannot be had, told after the one busy wait.
    std::shared_ptr<Store> found;
    FileStatus st;
    if (Store* s = Store::find(h.id)) {
      found = s->shared_from_this();
    } else if (detail::probe_header(p) == detail::Header::Store) {
      st = Store::open_existing(p, found);
    }
    if (st.ok() && found) {
      auto f = std::make_unique<KeyedFile>(found->decl());
      st = f->open(HostPath{p}, OpenMode::IO);
      if (st.ok()) h.file = std::move(f);
    }
    if (st == status::kLocked) {
      if (refused) *refused = p;
      return st;   // the files close with the state: nothing of them was locked or written
    }
    state->files.push_back(std::move(h));
  }
  // On connections of their own, the files named first together, and locked where they lie: a
  // hold spans connections as its files need.
  Store::place_held(state->stores());
  if (const FileStatus st = state->lock(refused); !st.ok()) {
    abandon_unit(state->open());
    return st;   // the files close with the state: nothing of them was written
  }
  for (State::Held& h : state->files) {
    if (!h.file) continue;
    Store& s = *h.file->p_->store;
    h.id = s.id();
    if (const FileStatus st = committed_writes(s, h.writes); !st.ok()) {
      if (refused) *refused = h.path;
      abandon_unit(state->open());
      return st;   // the files close with the state: nothing of them was written
    }
  }
  for (State::Held& h : state->files)
    if (h.file) ++h.file->p_->store->holds;
  s_ = std::move(state);
  return status::kOk;
}

FileStatus WriteHold::unchanged(bool& same, fs::path* refused) {
  same = false;
  if (!s_) return status::kOk;
  if (const FileStatus st = s_->lock(refused); !st.ok()) return st;
  for (const State::Held& h : s_->files) {
    if (detail::file_id(h.path) != h.id) return status::kOk;
    if (!h.file) continue;
    std::int64_t now = -1;
    if (const FileStatus st = committed_writes(*h.file->p_->store, now); !st.ok()) {
      if (refused) *refused = h.path;
      return st;
    }
    if (now != h.writes) return status::kOk;
  }
  same = true;
  return status::kOk;
}

void WriteHold::release() {
  if (!s_) return;
  for (State::Held& h : s_->files)
    if (h.file) --h.file->p_->store->holds;
  for (State::Held& h : s_->files)
    if (h.file) ignore(h.file->close(), "the hold wrote nothing; what the process wrote commits as any close commits it");
  s_.reset();
}

FileStatus rewrite_each(KeyedFile& f, const std::function<bool(char* rec)>& change, std::size_t* rewritten) {
  std::size_t n = 0;
  if (rewritten) *rewritten = 0;
  KeyedFile::Impl* h = f.p_.get();
  if (!h->store || h->mode != OpenMode::IO) return status::kNotOpenForUpdate;
  const FileStatus st = h->store->rewrite_each(change, n);
  if (rewritten) *rewritten = n;
  return st;
}

FileStatus KeyedFile::open(std::string_view name, OpenMode mode) { return open_impl(*p_, detail::resolve(name), mode); }
FileStatus KeyedFile::open(const HostPath& file, OpenMode mode) { return open_impl(*p_, detail::resolve(file), mode); }

namespace {
FileStatus open_or_make_impl(KeyedFile::Impl& h, const MappedName& m, OpenMode mode, Found* found) {
  if (mode != OpenMode::Input && mode != OpenMode::IO) throw std::invalid_argument("open_or_make opens for Input or IO");
  if (found) *found = Found::There;
  // A file another program made and took back again before this one opened it is missing once
  // more: made again, a few times at most.
  for (int round = 0; round < 3; ++round) {
    if (const FileStatus st = open_impl(h, m, mode); st != status::kMissing) return st;
    Store::Placed placed = Store::Placed::There;
    {
      // The file's group held shared while the file is made: a commit of the group's files
      // renames nothing over it meanwhile.
      GroupHold group;
      if (FileStatus g = group.take(m.path); !g.ok()) return g;
      if (FileStatus made = Store::make_missing(m.path, h.decl, placed); !made.ok()) return made;
    }
    if (placed == Store::Placed::Made) {
      if (found) *found = Found::Made;
      return open_impl(h, m, mode);
    }
  }
  return status::kMissing;
}
}  // namespace

FileStatus KeyedFile::open_or_make(std::string_view name, OpenMode mode, Found* found) {
  return open_or_make_impl(*p_, detail::resolve(name), mode, found);
}
FileStatus KeyedFile::open_or_make(const HostPath& file, OpenMode mode, Found* found) {
  return open_or_make_impl(*p_, detail::resolve(file), mode, found);
}

FileStatus take_back_made(std::string_view name) {
  const MappedName m = detail::resolve(name);
  if (!m.status.ok()) return m.status;
  // Held shared as the making holds it: a commit of the group's files renames nothing into place
  // between the look at the file and its removal.
  GroupHold group;
  if (FileStatus g = group.take(m.path); !g.ok()) return g;
  return Store::take_back(m.path);
}

FileStatus KeyedFile::close() {
  Impl& h = *p_;
  if (!h.store) return status::kNotOpen;
  if (auto f = detail::take_fault(h.store->path(), Op::Close)) return *f;
  // The close commits, and the commit runs the unit's actions first (a unit's action may write
  // this very file: its store is still open until the commit is done).
  h.drop_statements();
  std::erase(h.store->handles, &h);
  const FileStatus st = h.store->commit();
  h.store.reset();
  h.group.release();
  h.op = Impl::P::None;
  return st;
}

FileStatus KeyedFile::read(char* rec, int key) {
  Impl& h = *p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return status::kNotOpenForInput;
  if (key < 0 || key >= h.store->keys()) throw std::out_of_range("keyed file " + h.decl.id + ": no such key");
  if (auto f = detail::take_fault(h.store->path(), Op::Read)) return *f;
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return bt;
  if (FileStatus bt = h.store->flush_for(key); !bt.ok()) return bt;
  detail::extract_key(h.decl, key, rec, h.kb);
  sqlite3_stmt* st = h.store->slot(detail::kSlotGet + static_cast<std::size_t>(key), [&]() -> std::string {
    if (key == 0) return "SELECT d, 0 FROM " + h.store->table("hrb_rec") + " WHERE k0 = ?1";
    return "SELECT " + std::string(h.store->record_column(key)) + ", x.s FROM " + h.store->key_join(key) +
           " WHERE x.k = ?1 ORDER BY x.s LIMIT 1";
  });
  if (!st) return status::kFailed;
  sqlite3_bind_blob(st, 1, h.kb.data(), static_cast<int>(h.kb.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  FileStatus result;
  if (rc == SQLITE_ROW) {
    if (static_cast<std::uint32_t>(sqlite3_column_bytes(st, 0)) != h.decl.record_len) {
      result = status::kDamaged;
      h.lose_position();
    } else {
      std::memcpy(rec, sqlite3_column_blob(st, 0), h.decl.record_len);
      h.release();
      h.key = key;
      h.op = Impl::P::Gt;
      h.k = h.kb;
      h.s = sqlite3_column_int64(st, 1);
    }
  } else {
    h.lose_position();
    result = rc == SQLITE_DONE ? status::kNotFound : h.fail(rc);
  }
  sqlite3_reset(st);
  return result;
}

FileStatus read_checked(KeyedFile& f, char* rec) {
  const FileDecl& d = f.decl();
  std::string want, got;
  detail::extract_key(d, 0, rec, want);
  std::string r(rec, d.record_len);
  const FileStatus st = f.read(r.data());
  if (st.ok()) {
    detail::extract_key(d, 0, r.data(), got);
    if (got != want) return status::kDamaged;
    std::memcpy(rec, r.data(), d.record_len);
    return st;
  }
  if (st != status::kNotFound) return st;
  // None under the key: one of the others may be it, under a key the file damaged.
  std::string low(d.record_len, '\0');
  const FileStatus at = f.start(low.data(), Rel::GE);
  if (at == status::kNotFound) return st;
  if (!at.ok()) return at;
  for (;;) {
    const FileStatus next = f.read_next(r.data());
    if (next == status::kAtEnd) return st;
    if (!next.ok()) return next;
    detail::extract_key(d, 0, r.data(), got);
    if (got == want) return status::kDamaged;
  }
}

Got<bool> kept_under_its_key(KeyedFile& f, const char* rec) {
  const std::size_t len = f.decl().record_len;
  std::string there(rec, len);
  const FileStatus st = f.read(there.data());
  if (st == status::kNotFound) return {status::kOk, false};
  if (!st.ok()) return {st, false};
  return {status::kOk, std::memcmp(there.data(), rec, len) == 0};
}

Got<std::vector<std::string>> not_under_their_keys(KeyedFile& f) {
  using Out = std::vector<std::string>;
  const std::size_t len = f.decl().record_len;
  // The whole file read first: each read again by its key moves the position.
  Out all;
  std::string r(len, '\0');
  const FileStatus at = f.start(r.data(), Rel::GE);
  if (at == status::kNotFound) return {status::kOk, {}};
  if (!at.ok()) return {at, {}};
  for (;;) {
    const FileStatus next = f.read_next(r.data());
    if (next == status::kAtEnd) break;
    if (!next.ok()) return {next, {}};
    all.push_back(r);
  }
  Out out;
  for (const std::string& rec : all) {
    const Got<bool> kept = kept_under_its_key(f, rec.data());
    if (kept.failed()) return {kept.status(), {}};
    if (!*kept) out.push_back(rec);
  }
  return {status::kOk, std::move(out)};
}

bool stored_under_its_key(const FileDecl& decl, const char* rec, std::string_view stored) {
  std::size_t at = 0;
  for (const Segment& seg : decl.keys[0].segments) {
    if (stored.size() < at + seg.len || std::memcmp(stored.data() + at, rec + seg.off, seg.len) != 0) return false;
    at += seg.len;
  }
  return at == stored.size();
}

Got<std::string> detail::meta_row(KeyedFile& file, std::string_view name) {
  KeyedFile::Impl& h = *file.p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return {status::kNotOpenForInput, {}};
  if (auto f = detail::take_fault(h.store->path(), Op::Read)) return {*f, {}};
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return {bt, {}};
  sqlite3_stmt* st = h.store->stmt("SELECT value FROM " + h.store->table("hrb_meta") + " WHERE name = ?1");
  if (!st) return {status::kFailed, {}};
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(st);
  std::string value;
  FileStatus result;
  if (rc == SQLITE_ROW)
    value.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  else
    result = rc == SQLITE_DONE ? status::kNotFound : h.fail(rc);
  sqlite3_reset(st);
  return {result, std::move(value)};
}

FileStatus detail::put_meta_row(KeyedFile& file, std::string_view name, const std::string* value) {
  KeyedFile::Impl& h = *file.p_;
  if (!h.store || h.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (auto f = detail::take_fault(h.store->path(), Op::Rewrite)) return *f;
  if (FileStatus st = h.store->begin_write(); !st.ok()) return st;
  sqlite3_stmt* st = h.store->stmt(value ? "INSERT OR REPLACE INTO " + h.store->table("hrb_meta") + " VALUES(?1, ?2)"
                                         : "DELETE FROM " + h.store->table("hrb_meta") + " WHERE name = ?1");
  if (!st) return status::kFailed;
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  if (value) sqlite3_bind_text(st, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
  const FileStatus r = h.run(st);
  if (r.ok()) h.store->wrote();
  return r;
}

FileStatus detail::records_from(KeyedFile& file, std::string_view prefix, std::vector<std::string>& out) {
  out.clear();
  KeyedFile::Impl& h = *file.p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return status::kNotOpenForInput;
  if (auto f = detail::take_fault(h.store->path(), Op::Read)) return *f;
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return bt;
  if (FileStatus bt = h.store->flush_changes(); !bt.ok()) return bt;
  // The whole key names one record; a part of it every key from it to below its successor (to
  // the end when it is all 0xFF bytes, or empty: the whole file).
  std::size_t key_len = 0;
  for (const Segment& seg : h.decl.keys[0].segments) key_len += seg.len;
  std::string upper;
  const bool whole = prefix.size() >= key_len;
  const bool bounded = !whole && successor(prefix, upper);
  const std::string rec = h.store->table("hrb_rec");
  sqlite3_stmt* st = h.store->stmt(whole     ? "SELECT d FROM " + rec + " WHERE k0 = ?1"
                                   : bounded ? "SELECT d FROM " + rec + " WHERE k0 >= ?1 AND k0 < ?2 ORDER BY k0"
                                             : "SELECT d FROM " + rec + " WHERE k0 >= ?1 ORDER BY k0");
  if (!st) return status::kFailed;
  sqlite3_bind_blob(st, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
  if (bounded) sqlite3_bind_blob(st, 2, upper.data(), static_cast<int>(upper.size()), SQLITE_STATIC);
  FileStatus result;
  for (;;) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      result = h.fail(rc);
      break;
    }
    if (static_cast<std::uint32_t>(sqlite3_column_bytes(st, 0)) != h.decl.record_len) {
      result = status::kDamaged;
      break;
    }
    out.emplace_back(static_cast<const char*>(sqlite3_column_blob(st, 0)), h.decl.record_len);
  }
  sqlite3_reset(st);
  if (!result.ok()) out.clear();
  return result;
}

FileStatus KeyedFile::start(const char* rec, Rel rel, int key, bool reversed, std::size_t key_len) {
  using P = Impl::P;
  Impl& h = *p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return status::kNotOpenForInput;
  if (key < 0 || key >= h.store->keys()) throw std::out_of_range("keyed file " + h.decl.id + ": no such key");
  if (auto f = detail::take_fault(h.store->path(), Op::Start)) return *f;
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return bt;
  if (FileStatus bt = h.store->flush_for(key); !bt.ok()) return bt;
  std::string v;
  detail::extract_key(h.decl, key, rec, v);
  const bool partial = key_len > 0 && key_len < v.size();
  if (partial) v.resize(key_len);

  P o = P::Ge;
  std::string b = v;
  std::int64_t sv = kMinSeq;
  switch (rel) {
    case Rel::EQ:
    case Rel::GE: break;
    case Rel::GT:
      if (!partial) {
        o = P::Gt;
        sv = kMaxSeq;
      } else if (!successor(v, b)) {
        h.lose_position();
        return status::kNotFound;
      }
      break;
    case Rel::LE:
      if (!partial) {
        o = P::Le;
        sv = kMaxSeq;
      } else {
        o = successor(v, b) ? P::Lt : P::AllDesc;
      }
      break;
    case Rel::LT: o = P::Lt; break;
  }
  if (!h.bind(key, o, b, sv)) return status::kFailed;
  const int rc = sqlite3_step(h.cur);
  if (rc != SQLITE_ROW) {
    h.lose_position();
    return rc == SQLITE_DONE ? status::kNotFound : h.fail(rc);
  }
  const std::string rk(static_cast<const char*>(sqlite3_column_blob(h.cur, 1)), static_cast<std::size_t>(sqlite3_column_bytes(h.cur, 1)));
  const std::int64_t rs = sqlite3_column_int64(h.cur, 2);
  if (rel == Rel::EQ && rk.compare(0, v.size(), v) != 0) {
    h.lose_position();
    return status::kNotFound;
  }
  h.key = key;
  // The position is the record found, as COBOL's file position indicator takes that record's
  // key: the next read returns it (or, when it has gone meanwhile, the one after it), never a
  // record written between the start and the read that lies between the start value and it.
  const bool desc = Impl::descending(o);
  h.op = reversed ? P::Le : P::Ge;
  h.k = rk;
  h.s = rs;
  if (desc != reversed) {
    // The reads go the other way from the found record: the cursor is of no use.
    h.release();
  } else {
    h.cur_row = true;
    h.cur_version = h.store->version();
  }
  return status::kOk;
}

FileStatus KeyedFile::read_next(char* rec) {
  using P = Impl::P;
  Impl& h = *p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return status::kNotOpenForInput;
  if (h.op == P::None || h.op == P::End) return status::kNoPosition;
  if (auto f = detail::take_fault(h.store->path(), Op::ReadNext)) return *f;
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return bt;
  if (FileStatus bt = h.store->flush_for(h.key); !bt.ok()) return bt;
  if (!h.cur_valid || h.cur_version != h.store->version()) {
    if (!h.bind(h.key, h.op, h.k, h.s)) return status::kFailed;
  }
  if (!h.cur_row) {
    const int rc = sqlite3_step(h.cur);
    if (rc == SQLITE_DONE) {
      h.release();
      h.op = P::End;
      return status::kAtEnd;
    }
    if (rc != SQLITE_ROW) {
      h.release();
      return h.fail(rc);
    }
  }
  if (static_cast<std::uint32_t>(sqlite3_column_bytes(h.cur, 0)) != h.decl.record_len) {
    h.lose_position();
    return status::kDamaged;
  }
  std::memcpy(rec, sqlite3_column_blob(h.cur, 0), h.decl.record_len);
  h.k.assign(static_cast<const char*>(sqlite3_column_blob(h.cur, 1)), static_cast<std::size_t>(sqlite3_column_bytes(h.cur, 1)));
  h.s = sqlite3_column_int64(h.cur, 2);
  h.op = Impl::descending(h.op) ? P::Lt : P::Gt;
  h.cur_row = false;
  h.cur_version = h.store->version();
  return status::kOk;
}

FileStatus KeyedFile::write(const char* rec) {
  Impl& h = *p_;
  if (!h.store || h.mode == OpenMode::Input) return status::kNotOpenForOutput;
  if (auto f = detail::take_fault(h.store->path(), Op::Write)) return *f;
  if (FileStatus st = h.store->begin_write(); !st.ok()) return st;
  const FileStatus st = h.store->add(rec);
  if (st.ok()) h.store->wrote();
  return st;
}

FileStatus KeyedFile::rewrite(const char* rec) {
  Impl& h = *p_;
  if (!h.store || h.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (auto f = detail::take_fault(h.store->path(), Op::Rewrite)) return *f;
  // A rewrite that changes no byte of the stored record, outside a batch of changes, writes
  // nothing: it answers as the rewrite would ("00", or "02" when a key with duplicates has
  // them) without taking the write lock, so the file is not committed and synced for it.
  if (!h.store->changing()) {
    if (FileStatus st = h.store->begin_read(); !st.ok()) return st;
    h.keys_of(rec);
    sqlite3_stmt* cur =
        h.store->slot(detail::kSlotStoredRow, [&] { return "SELECT d, kx FROM " + h.store->table("hrb_rec") + " WHERE k0 = ?1"; });
    if (!cur) return status::kFailed;
    sqlite3_bind_blob(cur, 1, h.ks[0].data(), static_cast<int>(h.ks[0].size()), SQLITE_STATIC);
    const int rc = sqlite3_step(cur);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      sqlite3_reset(cur);
      return h.fail(rc);
    }
    const bool same = rc == SQLITE_ROW && static_cast<std::size_t>(sqlite3_column_bytes(cur, 0)) == h.decl.record_len &&
                      std::memcmp(sqlite3_column_blob(cur, 0), rec, h.decl.record_len) == 0;
    std::int64_t seqs[kMaxKeys] = {};
    std::string keys[kMaxKeys];
    const bool readable =
        same && detail::decode_kx(h.decl,
                                  {static_cast<const char*>(sqlite3_column_blob(cur, 1)), static_cast<std::size_t>(sqlite3_column_bytes(cur, 1))},
                                  keys, seqs);
    sqlite3_reset(cur);
    if (readable) {
      bool dup = false;
      for (int i = 1; i < h.store->keys() && !dup; ++i) {
        if (!h.decl.keys[static_cast<std::size_t>(i)].duplicates || !h.store->checked(i)) continue;
        if (FileStatus st = h.store->taken(i, h.ks[static_cast<std::size_t>(i)], dup, seqs[i]); !st.ok()) return st;
      }
      return dup ? status::kDuplicateAlternate : status::kOk;
    }
    // Changed, missing or damaged: the rewrite proper says which.
  }
  if (FileStatus st = h.store->begin_write(); !st.ok()) return st;
  if (FileStatus st = h.store->flush_changes(); !st.ok()) return st;
  h.keys_of(rec);
  const int nk = h.store->keys();
  sqlite3_stmt* old = h.store->slot(detail::kSlotOldRow, [&] { return "SELECT kx FROM " + h.store->table("hrb_rec") + " WHERE k0 = ?1"; });
  if (!old) return status::kFailed;
  sqlite3_bind_blob(old, 1, h.ks[0].data(), static_cast<int>(h.ks[0].size()), SQLITE_STATIC);
  int rc = sqlite3_step(old);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(old);
    return rc == SQLITE_DONE ? status::kNotFound : h.fail(rc);
  }
  // Which alternate keys change, their old values and sequences.
  unsigned changed = 0;
  std::int64_t seqs[kMaxKeys] = {}, old_seqs[kMaxKeys] = {};
  std::string old_keys[kMaxKeys];
  const bool readable = detail::decode_kx(
      h.decl, {static_cast<const char*>(sqlite3_column_blob(old, 0)), static_cast<std::size_t>(sqlite3_column_bytes(old, 0))}, old_keys, old_seqs);
  sqlite3_reset(old);
  if (!readable) return status::kDamaged;
  for (int i = 1; i < nk; ++i) {
    seqs[i] = old_seqs[i];
    if (old_keys[i] != h.ks[static_cast<std::size_t>(i)]) changed |= 1u << i;
  }
  // The statuses, before anything changes: "22" for a unique key another record holds, "02"
  // when a key with duplicates has them.  A key that changes goes last among its duplicates.
  bool dup = false;
  for (int i = 1; i < nk; ++i) {
    const auto& nv = h.ks[static_cast<std::size_t>(i)];
    const bool dups = h.decl.keys[static_cast<std::size_t>(i)].duplicates;
    bool found = false;
    if (changed & (1u << i)) {
      if (h.store->checked(i))
        if (FileStatus st = h.store->taken(i, nv, found); !st.ok()) return st;
      if (found && !dups) return status::kDuplicateKey;
      if (dups)
        if (FileStatus st = h.store->next_seq(seqs[i]); !st.ok()) return st;
    } else if (dups && h.store->checked(i)) {
      if (FileStatus st = h.store->taken(i, nv, found, seqs[i]); !st.ok()) return st;
    }
    if (found) dup = true;
  }
  sqlite3_stmt* up = h.store->slot(detail::kSlotUpdate + (changed ? 1 : 0), [&] {
    return "UPDATE " + h.store->table("hrb_rec") + (changed ? " SET d = ?1, kx = ?3 WHERE k0 = ?2" : " SET d = ?1 WHERE k0 = ?2");
  });
  if (!up) return status::kFailed;
  sqlite3_bind_blob(up, 1, rec, static_cast<int>(h.decl.record_len), SQLITE_STATIC);
  sqlite3_bind_blob(up, 2, h.ks[0].data(), static_cast<int>(h.ks[0].size()), SQLITE_STATIC);
  std::string kx;
  if (changed) {
    detail::encode_kx(h.decl, h.ks.data(), seqs, kx);
    sqlite3_bind_blob(up, 3, kx.data(), static_cast<int>(kx.size()), SQLITE_STATIC);
  }
  bool copies = false;
  for (int i = 1; i < nk; ++i) copies = copies || h.store->holds_records(i);
  if (changed == 0) {
    // The keys stay: the record changes now, the copies its key entries hold at the next flush.
    if (copies && h.store->copies_full())
      if (FileStatus st = h.store->flush_copies(); !st.ok()) return st;
    if (FileStatus st = h.run(up); !st.ok()) return st;
    if (copies) h.store->hold_copy(rec, h.ks[0], seqs);
  } else {
    // The key entries move: the copies held first, so that none of them is for an entry that
    // goes, nor comes after the copy this rewrite puts in.
    if (copies)
      if (FileStatus st = h.store->flush_copies(); !st.ok()) return st;
    // The record and the entries of its keys (with the copies of the record some hold) change
    // together or not at all.
    if (FileStatus st = h.store->savepoint(); !st.ok()) return st;
    FileStatus st = h.run(up);
    for (int i = 1; i < nk && st.ok(); ++i)
      if (changed & (1u << i))
        st = h.move_key(i, old_keys[i].data(), static_cast<int>(old_keys[i].size()), old_seqs[i], &h.ks[static_cast<std::size_t>(i)], seqs[i], h.ks[0],
                        rec);
      else if (h.store->holds_records(i))
        st = h.copy_record(i, old_keys[i], old_seqs[i], rec);
    if (FileStatus end = h.store->end_savepoint(st.ok()); st.ok() && !end.ok()) st = end;
    if (!st.ok()) return st;
  }
  h.store->bump();
  h.store->wrote();
  return dup ? status::kDuplicateAlternate : status::kOk;
}

FileStatus KeyedFile::remove(const char* rec) {
  Impl& h = *p_;
  if (!h.store || h.mode != OpenMode::IO) return status::kNotOpenForUpdate;
  if (auto f = detail::take_fault(h.store->path(), Op::Delete)) return *f;
  if (FileStatus st = h.store->begin_write(); !st.ok()) return st;
  detail::extract_key(h.decl, 0, rec, h.kb);
  const FileStatus st = h.store->remove(h.kb);
  if (st.ok()) h.store->wrote();
  return st;
}

namespace {
void bind_part(sqlite3_stmt* st, const std::vector<std::string>& bounds, std::size_t i) {
  if (i > 0) sqlite3_bind_blob(st, 1, bounds[i - 1].data(), static_cast<int>(bounds[i - 1].size()), SQLITE_STATIC);
  if (i < bounds.size()) sqlite3_bind_blob(st, 2, bounds[i].data(), static_cast<int>(bounds[i].size()), SQLITE_STATIC);
}
// Hands the rows of a statement, the first already stepped (rc), to take, with `keys` each with
// the key it is stored under; "00" or the failure.
FileStatus deliver(sqlite3_stmt* st, int rc, std::size_t part, std::uint32_t len, bool keys, const KeyedFile::TakeStored& take) {
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
    if (static_cast<std::uint32_t>(sqlite3_column_bytes(st, 0)) != len) return status::kDamaged;
    const std::string_view stored =
        keys ? std::string_view(static_cast<const char*>(sqlite3_column_blob(st, 1)), static_cast<std::size_t>(sqlite3_column_bytes(st, 1)))
             : std::string_view();
    if (!take(part, static_cast<const char*>(sqlite3_column_blob(st, 0)), stored)) return status::kOk;
  }
  return rc == SQLITE_DONE ? status::kOk : detail::sqlite_status(rc);
}
// One part on a connection of its own, its statement stepped once: `rc` the first row's answer.
struct Part {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int rc = SQLITE_OK;
  FileStatus result;
  std::atomic<bool> stop{false};
  Part() = default;
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  ~Part() {
    sqlite3_finalize(st);
    if (db) sqlite3_close_v2(db);
  }
};
// Records read by a part's thread, handed over to the calling thread.
struct Chunk {
  std::size_t part = 0, count = 0;
  std::vector<char> bytes;
  detail::StoredKeys keys;
};
}  // namespace

FileStatus KeyedFile::read_parts(const std::vector<std::string>& bounds, const std::function<bool(std::size_t, const char*)>& take) {
  return read_parts_with(bounds, false, [&](std::size_t part, const char* rec, std::string_view) { return take(part, rec); });
}

FileStatus KeyedFile::read_parts(const std::vector<std::string>& bounds, const TakeStored& take) { return read_parts_with(bounds, true, take); }

FileStatus KeyedFile::read_parts_with(const std::vector<std::string>& bounds, bool keys, const TakeStored& take) {
  Impl& h = *p_;
  if (!h.store || h.mode == OpenMode::Output || h.mode == OpenMode::Extend) return status::kNotOpenForInput;
  if (auto f = detail::take_fault(h.store->path(), Op::ReadNext)) return *f;
  if (FileStatus bt = h.store->begin_read(); !bt.ok()) return bt;
  if (FileStatus bt = h.store->flush_for(0); !bt.ok()) return bt;
  h.lose_position();
  const std::size_t n = bounds.size() + 1;
  const std::uint32_t len = h.decl.record_len;

  // One part after the other on this connection.
  auto one_by_one = [&]() -> FileStatus {
    for (std::size_t i = 0; i < n; ++i) {
      sqlite3_stmt* st = h.store->stmt(detail::range_sql(i > 0, i + 1 < n, keys, h.store->table("hrb_rec")));
      if (!st) return status::kFailed;
      bind_part(st, bounds, i);
      const FileStatus r = deliver(st, sqlite3_step(st), i, len, keys, take);
      sqlite3_reset(st);
      if (!r.ok()) {
        h.store->after_error(r);
        return r;
      }
    }
    return status::kOk;
  };
  // The other connections see only what is committed.  A single part is read ahead on a thread
  // too: the caller's work on each record then overlaps the reading of the next ones.
  if (h.store->changing()) return one_by_one();
  // This connection's read lock, held to the end of the batch, keeps other programs from
  // committing while the parts are read.
  if (sqlite3_stmt* st = h.store->stmt("SELECT 1 FROM " + h.store->table("hrb_rec") + " LIMIT 1")) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return h.fail(rc);
  } else {
    return status::kFailed;
  }
  // A single part of a table large enough to cut is read in ranges by several threads.
  if (n == 1)
    if (const std::optional<FileStatus> r =
            detail::read_in_order(h.store->path(), len, keys, [&](const char* rec, std::string_view stored) { return take(0, rec, stored); }))
      return *r;
  std::vector<Part> parts(n);
  for (std::size_t i = 0; i < n; ++i) {
    Part& p = parts[i];
    // A small page cache: each page is read once.
    if (sqlite3_open_v2(h.store->path().c_str(), &p.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(p.db, "PRAGMA cache_size=-2048", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(p.db, detail::range_sql(i > 0, i + 1 < n, keys).c_str(), -1, &p.st, nullptr) != SQLITE_OK) {
      parts.clear();
      return one_by_one();
    }
    bind_part(p.st, bounds, i);
    p.rc = sqlite3_step(p.st);
    if ((p.rc & 0xff) == SQLITE_BUSY || (p.rc & 0xff) == SQLITE_LOCKED) {
      parts.clear();
      return one_by_one();
    }
    if (p.rc != SQLITE_ROW && p.rc != SQLITE_DONE) return detail::sqlite_status(p.rc);
  }

  // Each part's thread reads its records into chunks; this thread takes the chunks as they come
  // and hands their records to `take`, so the caller's code runs here only.  At most kQueued
  // chunks wait at a time.
  constexpr std::size_t kChunk = 2048, kQueued = 24;
  std::mutex m;
  std::condition_variable ready, room;
  std::deque<Chunk> queue;
  std::vector<Chunk> spare;   // the areas of chunks handed over, for the next ones
  std::size_t running = 0;
  auto read_part = [&](std::size_t i) {
    Part& p = parts[i];
    int rc = p.rc;
    while (rc == SQLITE_ROW && !p.stop) {
      Chunk c;
      {
        std::lock_guard<std::mutex> lock(m);
        if (!spare.empty()) {
          c = std::move(spare.back());
          spare.pop_back();
        }
      }
      c.part = i;
      c.count = 0;
      c.keys.clear();
      c.bytes.resize(static_cast<std::size_t>(kChunk) * len);
      rc = detail::copy_records(p.st, rc, c.bytes.data(), kChunk, len, c.count, keys ? &c.keys : nullptr);
      std::unique_lock<std::mutex> lock(m);
      room.wait(lock, [&] { return queue.size() < kQueued || p.stop; });
      if (p.stop) break;
      if (c.count) queue.push_back(std::move(c));
      ready.notify_one();
    }
    std::lock_guard<std::mutex> lock(m);
    if (!p.stop && rc != SQLITE_DONE && rc != SQLITE_ROW) p.result = detail::sqlite_status(rc);
    --running;
    ready.notify_one();
  };
  std::vector<std::thread> threads;
  threads.reserve(n);
  try {
    for (std::size_t i = 0; i < n; ++i) {
      {
        std::lock_guard<std::mutex> lock(m);
        ++running;
      }
      try {
        threads.emplace_back(read_part, i);
      } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(m);
        --running;
        throw;
      }
    }
  } catch (const std::system_error&) {
    // No thread for a part: the threads started are stopped, everything is read here.
    {
      std::lock_guard<std::mutex> lock(m);
      for (Part& p : parts) p.stop = true;
    }
    room.notify_all();
    for (std::thread& t : threads) t.join();
    parts.clear();
    return one_by_one();
  }
  auto stop_all = [&] {
    {
      std::lock_guard<std::mutex> lock(m);
      for (Part& p : parts) p.stop = true;
      queue.clear();
    }
    room.notify_all();
    for (std::thread& t : threads) t.join();
  };
  try {
    Chunk c;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m);
        if (!c.bytes.empty()) spare.push_back(std::move(c));
        c = Chunk();
        ready.wait(lock, [&] { return !queue.empty() || running == 0; });
        if (queue.empty()) break;
        c = std::move(queue.front());
        queue.pop_front();
      }
      room.notify_all();
      Part& p = parts[c.part];
      if (p.stop) continue;
      for (std::size_t r = 0; r < c.count; ++r)
        if (!take(c.part, c.bytes.data() + r * len, keys ? c.keys.at(r) : std::string_view())) {
          std::lock_guard<std::mutex> lock(m);
          p.stop = true;
          break;
        }
      if (p.stop) room.notify_all();
    }
  } catch (...) {
    stop_all();
    throw;
  }
  for (std::thread& t : threads) t.join();
  // A part the caller stopped ends well: its thread may have read ahead into a failure that lies
  // past the records the caller took.
  for (Part& p : parts)
    if (!p.result.ok() && !p.stop) return p.result;
  return status::kOk;
}

FileDecl stored_decl(const fs::path& host) {
  if (Store* s = Store::find(detail::file_id(host))) return s->decl();
  if (detail::probe_header(host) != detail::Header::Store) return {};
  std::shared_ptr<Store> s;
  if (!Store::open_existing(host, s).ok()) return {};
  return s->decl();
}

}  // namespace hrb::files
