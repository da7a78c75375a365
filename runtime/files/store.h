// Internal: the SQLite store under a keyed file.  One Store per physical file in the process,
// shared by every handle that has the file open.
//
// Schema:
//   hrb_meta(name TEXT PRIMARY KEY, value)      the format, the declaration, the id, and "seq",
//                                               the file's write counter
//   hrb_rec(k0 BLOB PRIMARY KEY, d BLOB, kx BLOB) WITHOUT ROWID
//   hrb_key<i>(k BLOB, s INTEGER, k0 BLOB, d BLOB, PRIMARY KEY(k, s)) WITHOUT ROWID, per
//              alternate key i; without k0 when key i holds every byte of the prime key: then
//              hrb_prime(i, k) gives it back (an SQL function of each connection of this layer);
//              with d, a copy of the record, only when the key was declared holding the records
//              (KeyDecl::holds_records): reading in its order then reads that table alone
// k0 and k are the keys' joined segments (memcmp order = key order); s is 0 for a unique key
// and, for a key with duplicates, the write counter's value when the record took that key, so
// that duplicates keep the order of writing.  kx holds the record's alternate keys one after the
// other, then the s of each key with duplicates (8 bytes, high byte first): what a rewrite or a
// delete needs to find the record's entries, and what the rebuild checks a record found in
// damaged pages against.  The alternate keys are tables of their own, filled by this layer (not
// SQLite indexes), so that a batch goes into each of them in its own order (see batch.h).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/files/batch.h"
#include "runtime/files/deferred_keys.h"
#include "runtime/files/detail.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/prime_gap.h"
#include "runtime/files/record.h"

namespace hrb::files::detail {

struct Link;

inline constexpr std::string_view kFormat = "hrb-keyed/2";
inline constexpr int kPageSize = 8192;

// Statement slots of a store (Store::slot), so that the hot paths build no SQL text.
enum : std::size_t {
  kSlotTaken = 0,                      // + key
  kSlotTakenExcept = kSlotTaken + 8,   // + key
  kSlotGet = kSlotTakenExcept + 8,     // + key
  kSlotOldRow = kSlotGet + 8,
  kSlotKeyDelete = kSlotOldRow + 1,    // + key
  kSlotKeyInsert = kSlotKeyDelete + 8, // + key
  kSlotUpdate = kSlotKeyInsert + 8,    // + 1 when the alternate keys change
  kSlotStoredRow = kSlotUpdate + 2,
  kSlotKeyRecord = kSlotStoredRow + 1, // + key
  kSlotPrimeNext = kSlotKeyRecord + 8,
};

FileStatus sqlite_status(int rc);
// The same for a failure of connection `db`: a file it has open that was moved from its name (the
// refusal SQLite gives a write then) is "35" when no file stands under that name any more (its
// data folder, or the file, moved or removed under the program), "93" when another file stands
// there in its place (another program's rebuild replaced it).  A file it could not open or make
// (a rollback journal) goes by the system's reason: "37" for a folder made read-only (EACCES,
// EROFS), "94" a full disk, "95" an I/O error, "35" a name not there.
FileStatus sqlite_status(int rc, sqlite3* db);
// Whether a COMMIT that failed went into database `schema` of `db` all the same: SQLite has ended
// the transaction, the file's rollback journal is gone (none left hot for the next open to play
// back) and its change counter stands one on from `before`, read just before the commit (a
// rollback would have put it back).  So it is when all SQLite failed after the commit was the
// shared lock it steps down to, or letting the others go.  Told as failed, the change would be
// made again by a writer that is in fact done.
bool went_in_all_the_same(sqlite3* db, const std::string& schema, std::optional<std::uint32_t> before);
// Whether database `schema` of connection `db`, the file at `file`, was moved from its name since
// the connection opened it (removed, renamed, or another file put in its place): "00" when not,
// else the status sqlite_status gives a write SQLite refuses to such a file ("35" no file under
// the name, "93" another one there).  A commit into it would go into a file no longer there.
FileStatus moved_status(sqlite3* db, const std::string& schema, const std::filesystem::path& file);
std::string encode_decl(const FileDecl& d);
bool decode_decl(std::string_view text, FileDecl& d);
// The joined segments of key k of a record.
void extract_key(const FileDecl& d, int k, const char* rec, std::string& out);
// The kx column: length, and its parts (keys[i] and seqs[i] for the alternate keys i >= 1;
// false when kx does not have the declared length).
std::size_t kx_length(const FileDecl& d);
void encode_kx(const FileDecl& d, const std::string* keys, const std::int64_t* seqs, std::string& out);
bool decode_kx(const FileDecl& d, std::string_view kx, std::string* keys, std::int64_t* seqs);

// "SQLite format 3\0" at the start: a store of this layer (or at least of SQLite).  A file that
// cannot be opened or whose first bytes the system fails to read is Unreadable (`err` its errno):
// never taken for a file of another kind.
enum class Header { Missing, Empty, Store, Other, Unreadable };
Header probe_header(const std::filesystem::path& p, int* err = nullptr);

// The actions at commit of the unit under way on a connection (files::begin_unit with an
// AtCommit), and whether the unit has written since it began.
struct UnitActions {
  std::vector<AtCommit*> actions;
  bool wrote = false;     // a write, rewrite or delete since the unit began
  bool carried = false;   // the actions ran: the commit under way carries what they wrote
  // The first action that could not write what it carries, and the file it named: the commit
  // that would carry it fails whole.
  FileStatus failure;
  std::filesystem::path failed_file;
  // `a` with the unit (once); the first action of a unit counts its writes from here.
  void add(AtCommit& a);
  // Before the commit: the actions run when the unit wrote, then forgotten either way; "00", or
  // the failure an action met (kept in `failure` until the commit tells it).
  FileStatus run();
  // `a` out of the unit, run first when the unit wrote; false when the unit does not hold it.
  bool leave(AtCommit& a);
  void drop() { *this = UnitActions(); }

 private:
  void run_one(AtCommit& a);
};

// What a store asks of a handle that has it open (a keyed file registers itself in
// Store::handles while it is open and leaves before it closes).
class Handle {
 public:
  // Lets the handle's read position go: its stepping statement reset, the next read next
  // starts again from its key.
  virtual void release() = 0;
  // Finalizes the handle's statements, before the store's connection changes under them.
  virtual void drop_statements() = 0;

 protected:
  ~Handle() = default;
};

class Store : public OpenFile, public std::enable_shared_from_this<Store> {
 public:
  ~Store() override;
  // Opens an existing store; status "00" or why not.  The declaration read from the file is in
  // decl().
  static FileStatus open_existing(const std::filesystem::path& p, std::shared_ptr<Store>& out);
  // Creates a new, empty store with `decl` (the file must not exist).
  static FileStatus create(const std::filesystem::path& p, const FileDecl& decl, std::shared_ptr<Store>& out);
  // A new, empty store with `decl` in the place of whatever stands under `p` (a store, a damaged
  // file, nothing), put there whole: made under a name of its own (`p` + ".output-tmp",
  // kOutputWork of whole_file.h, whose first commit keeps its journal in memory, so that a kill
  // leaves no journal of it), then renamed over `p`, whose journal goes first (what it would roll
  // back is replaced), and the folder synced.  A program killed at any moment leaves the old file
  // or the new one, never a file half made (empty, such a file reads as damaged); a name made and
  // left by a killed program is removed by the next one, and by the start (clear_output_work).
  static FileStatus replace(const std::filesystem::path& p, const FileDecl& decl, std::shared_ptr<Store>& out);
  // What a making found under the name (make_missing): its own file put there, or a file that
  // stood there already (another program's making of the same moment among them).
  enum class Placed { Made, There };
  // A new, empty store with `decl` put under `p` only where no file stands there, in one step
  // against every other program: made whole under a work name of its own (`p` + kMadeWork + 16
  // hexadecimal digits, whose first commit keeps its journal in memory), then renamed to `p` by
  // a rename that refuses to replace (rename_no_replace), and the folder synced.  Of two programs
  // making the file at once one puts its file in place (Made) and the other finds it there
  // (There), its own work name removed; neither empties what the other made and wrote.  A rollback
  // journal of `p` that a killed commit left beside the missing file is removed first (it would
  // be played over the new file), under a lock of the journal that every making takes and only
  // while no file stands under `p`, so that no making removes the journal of a commit under way in
  // a file another making has put in place.  "00" with `placed`, or why not (nothing left of it):
  // the status of the call that failed, "93" when another making keeps the journal locked past
  // the busy wait.  The file is not opened.
  static FileStatus make_missing(const std::filesystem::path& p, const FileDecl& decl, Placed& placed);
  // The store under `p` removed when nothing was ever written into it (its write counter as a
  // making or an open for output left it), judged and removed under its write lock so that no
  // commit of another program comes between: "00" removed or not there, "9C" when it stays
  // (written since it was made), "93" while this program has it open or another program holds
  // it past the busy wait, or the failure of the call that judged or removed it.
  static FileStatus take_back(const std::filesystem::path& p);
  // The store of an open file of the process, or null.
  static Store* find(FileId id);

  // Commits the store's batch (with its connection's): "00", or the failure, the batch given up
  // whole (Link::commit).
  FileStatus commit() override;
  std::filesystem::path failed_file() const override { return failed_file_; }
  void release() override;
  FileId id() const override { return id_; }

  sqlite3* db() const { return db_; }
  // Why the file is open only for reading, which it was opened for writing (SQLite opens a file
  // the system refused for writing read-only): that answer as a status (detail::write_open_status:
  // "37" for a file or folder that may not be written, "95" an I/O error, "94" a full disk).
  FileStatus write_refusal() const { return write_refusal_; }
  // Whether another program holds the file's write lock now (its unit, a hold, a commit under
  // way), asked of SQLite's own handle of the file without taking or waiting for any lock; a
  // write lock of this process on the file (another connection's) counts too.
  bool held_elsewhere() const;
  const FileDecl& decl() const { return decl_; }
  const std::filesystem::path& path() const { return path_; }
  int keys() const { return static_cast<int>(decl_.keys.size()); }

  // The store's tables are named through its schema on the connection: "main" for a store on a
  // connection of its own (and for the first store of a shared one), another name for a store
  // attached to a shared connection.  table("hrb_rec") is the qualified name.
  const std::string& schema() const { return schema_; }
  std::string table(std::string_view name) const { return q_ + std::string(name); }

  // Moves the store onto the connection that the stores of its data folder open for update
  // share (see Link), unless it is on one already: where it left its schema, else one with room
  // that no hold holds, else a new one.  A store that cannot be moved (a batch of its own under
  // way) stays where it is.  "00", or why SQLite could attach the file only for reading there
  // (an open for writing that the system failed: the store stays on its own connection).
  FileStatus join();
  Link* link() const { return link_.get(); }

  // Makes the changes of `stores` from here to the next commit durable together and takes their
  // write locks now, waiting for another program's commit as long as the busy wait lasts: "00",
  // or why a lock could not be had ("93"), nothing of the unit written then.
  // `failed`, when given, is set to the store whose lock could not be had.  The stores are
  // brought onto one connection first: that of a store which cannot move (a unit or a hold under
  // way on its connection), else the first one's by path; a connection whose transaction holds
  // locks or changes is never committed to make room or to move a store off it, so a store that
  // cannot be brought over stays where it is, and commits apart.
  static FileStatus begin_unit(std::vector<Store*> stores, Store** failed = nullptr);
  // The write locks of begin_unit alone, the stores left on their connections: taken in the
  // order of their paths, waiting as begin_unit waits; on a failure the connections that held
  // nothing before let go of what this took.
  static FileStatus lock_unit(std::vector<Store*> stores, Store** failed = nullptr);
  // Before a hold (keyed_file.h, WriteHold) takes the locks of `stores` (of one folder): the
  // stores onto connections of their own, in the order given, each left one file short of what
  // it can attach.  No other store joins a held connection (join), so the run's last unit can
  // bring one file the hold does not hold (a save's stamps: the list) onto the connection of the
  // held files it writes, and they commit together: name those first.  A store that cannot move
  // (its connection has changes or locks under way) stays where it is.
  static void place_held(const std::vector<Store*>& stores);
  // Undoes what the connections of `stores` wrote since their last commit and lets their write
  // locks go (every file on those connections loses its uncommitted changes).
  static void abandon_unit(const std::vector<Store*>& stores);
  // The actions at commit of the unit under way on the store's connection.
  UnitActions& unit_actions();
  // files::leave_unit: `a` out of whatever unit holds it.
  static void leave_units(AtCommit& a);

  // A cached statement, reset and unbound; null when it cannot be prepared.
  sqlite3_stmt* stmt(const std::string& sql);
  // The same, kept in slot `id` so that the hot paths build no SQL text: make() gives the SQL
  // the first time.
  template <class F>
  sqlite3_stmt* slot(std::size_t id, F make) {
    if (id < slots_.size() && slots_[id]) return slots_[id];
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    return slots_[id] = stmt(make());
  }
  // Opens the batch's transaction for reading when none is open: the reads of one event share
  // one lock of the file instead of taking it for every statement.
  FileStatus begin_read();
  // Opens the batch's write transaction when none is open (a transaction opened for reading
  // takes the write lock here), and moves the write counter on at its start, so that the file
  // has its rollback journal while the batch is open.
  FileStatus begin_write();
  // Whether the open transaction has changed the file (a batch of changes is under way).
  bool changing() const { return in_txn_ && changed_; }
  // After a write operation: counts it and commits when the batch has grown long.
  void wrote();
  // After a failed statement (why: its status): notes a transaction that SQLite rolled back by
  // itself, and with it the batch.
  void after_error(FileStatus why = status::kFailed);
  // The fault with which SQLite ended by itself the batch under way on the store's connection (a
  // write of a file or of its rollback journal that failed, a full disk), or with which the
  // batch's commit by itself failed (auto_commit_every), "00" when none: until
  // that batch's commit or rollback, every write and every unit's lock on the connection fails
  // with it.  Its writes before the fault are gone, and the writes after it would go into a
  // transaction of their own, committed without them: half a unit.
  FileStatus ended_by_fault() const;

  // Writes a record (inside the write transaction): "00", "02" (a key with duplicates has them
  // now), "22" (the prime key or a unique alternate key is taken), or a failure.  The record is
  // held in the batch until the next flush.  `seqs` (the rebuild) gives the sequences of the
  // keys with duplicates instead of the write counter.
  FileStatus add(const char* rec, const std::int64_t* seqs = nullptr);
  // Deletes the record with prime key k0 (inside the write transaction): "00", "23" or a
  // failure.  The delete is held in the batch until the next flush, with those before it.
  FileStatus remove(std::string_view k0);
  // Carries out what the batch holds (the deletes, then the records written, then the copies
  // held), all or none.  Every statement that reads the file comes after a flush.
  FileStatus flush();
  // The same without the copies held: what a rewrite needs before it changes a record, and a
  // read of the records themselves.
  FileStatus flush_changes();
  // What a read in the order of key k needs: the copies held too when that key's entries hold
  // copies of the records.
  FileStatus flush_for(int k) { return holds_records(k) ? flush() : flush_changes(); }
  // After a rewrite that changed no alternate key and has updated the record itself: holds the
  // record's new bytes for the entries of the keys that keep copies of the records, which the
  // next flush updates tree by tree in each key's order (one by one, each of them would land on
  // a page of its own in each of those trees).  `seqs` holds the record's sequences of the keys
  // with duplicates, which the rewrite kept.  A record rewritten again before the flush has its
  // bytes replaced.
  void hold_copy(const char* rec, std::string_view k0, const std::int64_t* seqs);
  // Whether the copies held have grown large: the rewrite flushes them before it holds another.
  bool copies_full() const;
  // Updates the copies held: "00", or a failure (an entry missing reads as damage).
  FileStatus flush_copies();
  // Offers every record to change() in one pass through the record tree and rewrites those it
  // alters, keys unchanged (rewrite_each.h); count: how many.
  FileStatus rewrite_each(const std::function<bool(char*)>& change, std::size_t& count);
  // The next value of the write counter.
  FileStatus next_seq(std::int64_t& out);
  // Empties the file inside the batch (open Output while it is open elsewhere).
  FileStatus truncate();
  // Whether a record other than the one with sequence `except` (-1: any) has value v of
  // alternate key k, or (k = 0) whether a record has prime key v.
  FileStatus taken(int k, std::string_view v, bool& found, std::int64_t except = -1);
  // The same for the prime key v of a write: the gap of free keys answers without the file, and
  // a look-up that finds v free learns the gap up to the file's next key.
  FileStatus prime_taken(std::string_view v, bool& found);
  // Key k of some record now has value v (a rewrite changed it): kept in the filter.
  void note_key(int k, std::string_view v);
  // Whether key k needs a look-up before a write: the prime key, a key with duplicates and a
  // unique key that does not hold every byte of the prime key (one that does cannot clash).
  bool checked(int k) const { return checked_[static_cast<std::size_t>(k)]; }
  // Whether alternate key k holds every byte of the prime key (its table has no k0 column).
  bool holds_prime(int k) const { return !prime_from_[static_cast<std::size_t>(k)].empty(); }
  // The prime key of the record whose alternate key k is v (holds_prime(k)).
  void prime_of(int k, const char* v, char* out) const;
  // Whether the entries of alternate key k hold copies of the records (their table has d).
  bool holds_records(int k) const { return decl_.keys[static_cast<std::size_t>(k)].holds_records; }
  // The SQL of the entries of alternate key k, named x, with their records: the table alone when
  // it holds them, else joined to the records, named r; record_column(k) names the record's bytes.
  std::string key_join(int k) const;
  const char* record_column(int k) const { return holds_records(k) ? "x.d" : "r.d"; }

  // A savepoint around an operation of several statements, so that a failure halfway leaves
  // the records and their keys as they were.
  FileStatus savepoint();
  FileStatus end_savepoint(bool keep);
  // Ends the savepoint of a pass that put held entries into the file's trees, keeping the pass
  // when `st` is "00": the status of the pass.  A key found taken inside such a pass (only a
  // damaged file can do that) reads as damage, not as "22"; a failure is reported to the file.
  FileStatus end_tree_pass(FileStatus st);

  std::uint64_t version() const { return version_; }
  void bump() { ++version_; }

  std::vector<Handle*> handles;
  // The WriteHolds on the file (keyed_file.h): while there is one, a commit that has nothing of
  // the file's connection to write keeps its transaction, and with it the write locks.
  int holds = 0;

 private:
  friend struct Link;
  Store() = default;
  // Finalizes every statement of the store and of its handles (before its connection changes).
  void drop_statements();
  void join_folder();
  // Puts the store's tables on `link` (a new schema, or the one this file left there); false when
  // it cannot (attach_refused_ says why when SQLite could attach it only for reading).
  bool attach_to(const std::shared_ptr<Link>& link);
  FileStatus attach_refused_;
  FileStatus write_refusal_ = status::kNoPermission;
  // Moves the store onto `to` (with room) when its own connection's transaction may be ended:
  // false when it stays (on a connection of its own again when the attach failed).
  bool move_to(const std::shared_ptr<Link>& to);
  // begin_unit's first step: the stores (sorted) onto one connection as far as they may move.
  static void gather(const std::vector<Store*>& stores);
  // Leaves the shared connection (the store's statements are finalized already).
  void leave_link();
  // Takes the file's write lock (a transaction of the store's own or the connection's open) and
  // moves the write counter on by one.
  FileStatus take_write_lock();
  // Takes the file's write lock for a unit without changing the file: a file of a unit that the
  // unit then leaves alone costs its commit nothing.
  FileStatus lock_for_unit();
  // Resets what the store knows of the connection's transaction once it has ended.
  void end_txn(bool lost, FileStatus why);
  // The transaction of a store on a connection of its own rolled back, its batch and its unit's
  // actions dropped.
  void roll_back();
  // `scratch`: a fresh file no one else knows of, whose first commit keeps its journal in memory.
  FileStatus setup(bool fresh, bool scratch = false);
  static FileStatus make_new(const std::filesystem::path& p, const FileDecl& decl, std::shared_ptr<Store>& out, bool scratch);
  void prepare_batch();
  void start_known();
  void check_known();
  FileStatus load_seq();
  FileStatus save_seq();
  FileStatus run_feed(const std::string& sql, const Feed& f);
  // Whether the copies held are many enough for a walk through each tree of copies
  // (pass_copies) to cost less than a seek for each copy.
  bool copies_by_pass();
  // Updates the copies held in the entries of key k by one walk through its tree.
  FileStatus pass_copies(int k);
  // Runs a cached statement that returns no rows.
  FileStatus run_once(const char* sql);
  FileStatus flush_deletes();
  FileStatus flush_writes();
  FileStatus insert_batch();
  // The batch's records into the record tree, in the order given; the SQL that fills the tree of
  // alternate key i from hrb_feed.
  FileStatus insert_records(const std::vector<Batch::Entry>& order);
  std::string key_insert_sql(int i) const;
  void drop_batch();
  // A load into a store that was empty (deferred_keys.h): whether this flush may begin one, the
  // flush of the records and the runs of the keys, and the trees built from the runs.
  bool may_defer_keys();
  FileStatus insert_deferred();
  FileStatus build_deferred_keys();

  sqlite3* db_ = nullptr;
  std::shared_ptr<Link> link_;        // the shared connection, or null: db_ is the store's own
  std::string schema_ = "main";
  std::string q_ = "\"main\".";
  const Feed* own_feed_ = nullptr;   // the feed of a store on a connection of its own
  const Feed** feed_at_ = &own_feed_;
  std::filesystem::path path_;
  FileId id_;
  FileDecl decl_;
  bool in_txn_ = false;
  bool changed_ = false;              // the transaction has changed the file
  bool locked_ = false;               // the transaction holds the file's write lock
  FileStatus lost_;                   // a batch rolled back by SQLite, or whose commit by itself failed, not reported yet
  std::filesystem::path lost_at_;     // the file whose failed call lost it (empty: this one)
  // On a connection of the store's own: the fault with which SQLite ended a batch under way by
  // itself, or its commit by itself failed; every write fails with it until the batch's commit or
  // rollback (ended_by_fault).
  FileStatus ended_by_;
  std::filesystem::path failed_file_; // the file the last failed commit names
  UnitActions own_unit_;              // the unit's actions, on a connection of the store's own
  int ops_ = 0;
  std::uint64_t version_ = 1;
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  std::vector<sqlite3_stmt*> slots_;

  // The batch: its records, the records of each checked key by hash, and filters of the keys
  // in the file (complete only while `known_`: the file was empty when this connection began
  // to follow it, and no other connection has changed it since).
  Batch batch_;
  std::vector<bool> checked_;
  std::vector<std::vector<std::uint32_t>> prime_from_;   // per key: where each prime key byte is in it
  std::vector<HashIndex> held_;
  std::vector<HashFilter> filters_;
  bool known_ = false;
  PrimeGap gap_;                      // prime keys known to be free (prime_gap.h)
  std::int64_t data_version_ = 0;
  std::vector<std::string> kb_;
  // The deletes of the batch: k0 and kx of each record, back to back, and their prime keys by
  // hash.  A batch holds deletes or writes, never both: each kind flushes the other first.
  std::string gone_;
  std::size_t gone_n_ = 0;
  HashIndex gone_at_;
  // The copies held (hold_copy): the rewritten records, and their prime keys by hash.  They wait
  // for the deletes and the writes of the batch; a delete or a rewrite that changes a key
  // updates them first.
  Batch copies_;
  HashIndex copies_at_;
  // The alternate keys of a load into a store that was empty, waiting to be built (null: none);
  // filling_ while the batch is flushed because it has grown large, the load going on.
  std::unique_ptr<DeferredKeys> deferred_;
  bool filling_ = false;

  // The write counter: read from the file once per transaction, written back at the commit.
  std::int64_t seq_ = 1;
  bool seq_loaded_ = false;
  bool seq_dirty_ = false;
};

// A connection shared by the stores of one data folder that the process has open for update:
// the first store's file is its main database, the others are attached (at most as many as
// SQLite allows a connection; more files make another link).  Its transaction is the batch of
// all of them, so one commit makes their changes durable together (SQLite's commit across
// attached databases, through a super-journal beside the main database).
struct Link : std::enable_shared_from_this<Link> {
  struct Slot {
    std::string schema;
    FileId id;
    Store* store = nullptr;   // null: the file was closed; its schema waits to be detached
  };
  sqlite3* db = nullptr;
  std::filesystem::path folder;
  std::vector<Slot> slots;    // slots[0] is the main database
  const Feed* feed = nullptr;
  bool txn = false;
  std::filesystem::path failed_file;   // the file the last failed commit names
  int attached_max = 0;
  int names = 0;
  UnitActions unit;           // the actions at commit of the unit under way
  FileStatus ended_by;        // Store::ended_by_fault for the stores of the connection
  // Why SQLite opened the main database only for reading (the system's answer to its open for
  // writing, detail::write_open_status, asked at once as the connection opened); "00" when it
  // opened for writing.  No file is put on such a connection for update.
  FileStatus main_refused;

  ~Link();
  int live() const;
  bool has_room() const { return static_cast<int>(slots.size()) <= attached_max; }
  // Whether the open transaction has changed any file, or holds a file's write lock for a unit.
  bool changing() const;
  bool locked() const;
  // Whether a WriteHold holds one of its files.
  bool held() const;
  // Commits the connection's transaction: "00", or the failure, the batch given up whole (its
  // transaction rolled back, the unit's actions dropped; failed_file names the file).
  FileStatus commit();
  // Whether a failed commit went into every file of `before` (the files it changed, each with its
  // change counter on disk before the commit) all the same: went_in_all_the_same of each.
  bool moved_on(const std::vector<std::pair<const Slot*, std::optional<std::uint32_t>>>& before) const;
  // A transaction that changed nothing ended (a failure of its end loses nothing).
  void end_unchanged();
  void rollback();
  // SQLite rolled the transaction back by itself, on a failure met by `at`'s statement.
  void rolled_back(FileStatus why, const Store& at);
  // The file of the connection whose call the system failed last (detail::failed_call_file), or
  // empty when that call was not on one of its files.
  std::filesystem::path file_of_failed_call() const;
  void detach_closed();
};

// Removes a store file and its rollback journal.
void remove_store_files(const std::filesystem::path& p);

}  // namespace hrb::files::detail
