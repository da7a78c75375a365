// Keyed (indexed) files: a record area of the declared length, up to 8 keys of up to 7 byte
// segments each, keys compared as raw bytes.
//
//   files::KeyedFile km(DKM::decl());
//   if (auto st = km.open(path, files::OpenMode::IO); st != files::status::kOk) { ... }
//   DKM::Rec r;
//   r.set(DKM::KM_KMCD, 101000);
//   if (auto got = km.get(r)) use(*got);     // by the prime key taken from the record area (got.h)
//   else if (got.failed()) tell(got.status());
//   auto by_code = km.get(r, 1);             // by alternate key 1
//   st = km.start(r, files::Rel::GE, 1);     // position on key 1
//   auto n = km.next<DKM::Rec>();            // none() with "10" after the last record
//
// Statuses, as COBOL programs test them:
//   open     "00"; "35" missing (Input, IO); "37" no permission; "39" the file's declaration
//            (record length, keys) differs; "41" already open; "91" blank or unusable name;
//            "92" damaged or not a keyed file store; "93" locked by another process.
//            Output creates the file, or empties it whatever layout it had; open_or_make
//            makes a missing file and never replaces one that stands.
//   read     "00"; "23" no record with that key (the record area is left as it was);
//            "47" not open for Input or IO.  A read sets the key of reference and the position:
//            read next goes on after the record read.
//   read_next "00"; "10" after the last record (after the first one in reversed order);
//            "46" no valid position (after "10", a failed start or a failed read).  Right after
//            open it returns the first record by the prime key.
//   start    "00"; "23" no record qualifies.  GE/GT position at the first qualifying record,
//            reads ascend; LE/LT at the last qualifying record and reads ascend from it, or, with
//            `reversed`, reads descend from it.  `key_len` compares only the first bytes of the
//            key (0: the whole key).
//   write    "00"; "02" written, an alternate key that allows duplicates now has them;
//            "22" the prime key or a unique alternate key exists; "48" not open Output or IO.
//   rewrite  by the prime key in the record area; alternate keys may change; "02", "22" as
//            write; "23" no such record; "49" not open IO.
//   remove   (COBOL DELETE) by the prime key in the record area, no read needed; "23"; "49".
//   close    "00" (commits pending writes); "42" not open.
//   any      "94" full disk or a write error, "92" damage found, "90" other failures.
// Duplicates of an alternate key keep the order in which they were written (a rewrite that
// changes the key puts the record last among its new duplicates).  Two handles on one file see
// each other's writes at once; a read next after a write continues after the current key.
#pragma once

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/file.h"
#include "runtime/files/got.h"
#include "runtime/files/record.h"
#include "runtime/files/status.h"

namespace hrb::files {

enum class Rel { EQ, GE, GT, LE, LT };

// A record buffer: Record<L>, std::array<char, N>, std::string ...
template <class R>
concept RecordArea = requires(R& r) {
  { r.data() } -> std::convertible_to<const char*>;
  { r.size() } -> std::convertible_to<std::size_t>;
};

class AtCommit;
class KeyedFile;

// How KeyedFile::open_or_make found its file.
enum class Found {
  There,   // a file stood under the name (one another program made a moment before among them)
  Made,    // this call made it, empty
};

namespace detail {
// A row of the file's own table of what the layer and its rebuilds keep beside the records (the
// rebuilds' rows: rebuild.h), through the caller's own open handle: its value, "23" when the
// file has none of that name, or why the read failed (a read as any: a fault set on Read, the
// disk, damage).  And the row written anew, or removed when `value` is null, in the file's batch
// (a fault set on Rewrite; the file open for update).
Got<std::string> meta_row(KeyedFile& file, std::string_view name);
FileStatus put_meta_row(KeyedFile& file, std::string_view name, const std::string* value);
// The records whose prime key begins with `prefix` (joined segments of the prime key; the whole
// key: one record at most), in key order, through the caller's own open handle, as the file holds
// them now with this process's writes: a read as any (a fault set on Read, the disk, damage),
// which moves no handle's position.  "00" (none found is "00" too), or why the read failed.
FileStatus records_from(KeyedFile& file, std::string_view prefix, std::vector<std::string>& out);
}  // namespace detail

class KeyedFile {
 public:
  static constexpr int kMaxKeys = 8;
  static constexpr int kMaxSegments = 7;

  // Throws std::invalid_argument for a declaration that cannot be a keyed file (no key, too many
  // keys or segments, a segment outside the record).
  explicit KeyedFile(FileDecl decl);
  ~KeyedFile();
  KeyedFile(const KeyedFile&) = delete;
  KeyedFile& operator=(const KeyedFile&) = delete;
  KeyedFile(KeyedFile&&) noexcept;
  KeyedFile& operator=(KeyedFile&&) noexcept;

  FileStatus open(std::string_view name, OpenMode mode);
  FileStatus open(const HostPath& file, OpenMode mode);
  // The open for `mode` (Input or IO; another mode throws std::invalid_argument) of a file that is
  // made, empty, where none stands under the name: the statuses of open, but that a missing file
  // is made (Store::make_missing) and then opened.  The making never replaces a file: of two
  // programs making it at the same moment one puts its file in place and the other opens that
  // one, so that nothing either writes into it is lost.  A folder not there is "35"; a making the
  // system refuses is told by its call.  `found`, when given, says whether this call made the
  // file (Found::Made, also when the open after the making failed), so that a caller whose change
  // does not go in can take it back (take_back_made).  An open for output stays what replaces
  // a file with a new one (a work file built anew, a rebuild).
  FileStatus open_or_make(std::string_view name, OpenMode mode, Found* found = nullptr);
  FileStatus open_or_make(const HostPath& file, OpenMode mode, Found* found = nullptr);
  FileStatus close();

  FileStatus read(char* rec, int key = 0);
  FileStatus read_next(char* rec);
  FileStatus start(const char* rec, Rel rel, int key = 0, bool reversed = false, std::size_t key_len = 0);
  FileStatus write(const char* rec);
  FileStatus rewrite(const char* rec);
  FileStatus remove(const char* rec);

  // The same on a record buffer (Record<L>, std::array ...) whose size must be the declared
  // record length (std::invalid_argument otherwise).
  template <RecordArea R> FileStatus read(R& r, int key = 0) { return read(area(r), key); }
  template <RecordArea R> FileStatus read_next(R& r) { return read_next(area(r)); }
  template <RecordArea R> FileStatus start(const R& r, Rel rel, int key = 0, bool reversed = false, std::size_t key_len = 0) {
    return start(area(r), rel, key, reversed, key_len);
  }
  // A read that gives the record or why there is none (got.h): `get` by the key set in `key`
  // (a record area holding the key's bytes; the rest of it is not looked at), `next` the record
  // after the position.  The record is reached only when the read succeeded; nothing of a failed
  // read can be taken for a record.
  template <RecordArea R> Got<R> get(R key, int key_no = 0) {
    const FileStatus st = read(area(key), key_no);
    return Got<R>(st, std::move(key));
  }
  template <RecordArea R> Got<R> next() {
    R r{};
    if constexpr (requires { r.resize(std::size_t{}); }) r.resize(decl().record_len, ' ');
    const FileStatus st = read_next(area(r));
    return Got<R>(st, std::move(r));
  }
  template <RecordArea R> FileStatus write(const R& r) { return write(area(r)); }
  template <RecordArea R> FileStatus rewrite(const R& r) { return rewrite(area(r)); }
  template <RecordArea R> FileStatus remove(const R& r) { return remove(area(r)); }

  bool is_open() const;
  const FileDecl& decl() const;
  // The host path of the open file (empty when closed).
  std::filesystem::path host_path() const;
  // Whether the open file is still the one under its name: "00"; "35" when no file stands under
  // the name any more (removed or moved away), "93" when another file stands there in its place
  // (another program made the file anew); "42" when it is not open.  What a program reads of a
  // file that another program may make anew is that file only while this says so.
  FileStatus under_its_name() const;

  // Reads every record in prime-key order, in parts read at the same time: part 0 holds the
  // records whose prime key is below bounds[0], part i those from bounds[i-1] to below
  // bounds[i], the last part the rest.  Each part is read ahead on a connection and a thread of
  // its own; take(part, record) is called on the calling thread, for each part's records in key
  // order, the parts' records interleaved as they come (take returns false to stop that part).
  // A single part (no bounds) of a table of more than one page is cut at the keys of the table's
  // upper pages into ranges that three threads read ahead, each the same ranges every time (the
  // same file is read with the same calls of the system), the records still reaching take in key
  // order.
  // When the parts cannot be read at once (changes of this program not yet committed, a lock
  // another program holds, no thread), they are read one after the other on this connection.
  // Other programs cannot commit changes to the file while it is read, so every part sees the
  // same file.  "00", or why the reading failed; the file has no position after it.
  FileStatus read_parts(const std::vector<std::string>& bounds, const std::function<bool(std::size_t, const char*)>& take);
  // The same, each record handed with the prime key the file stores it under (`stored`, as long
  // as it is stored).  A record the file stores under another key than its bytes say (that key
  // damaged, the bytes whole) reads in a walk as a whole record in its place, and by its own key
  // as none: a reader of the whole file that judges by the records (the recovery's aggregation)
  // compares the two as it reads (stored_under_its_key).
  using TakeStored = std::function<bool(std::size_t part, const char* rec, std::string_view stored)>;
  FileStatus read_parts(const std::vector<std::string>& bounds, const TakeStored& take);

  struct Impl;

 private:
  FileStatus read_parts_with(const std::vector<std::string>& bounds, bool keys, const TakeStored& take);
  friend FileStatus begin_unit(const std::vector<KeyedFile*>& files, KeyedFile** refused);
  friend FileStatus begin_unit(const std::vector<KeyedFile*>& files, AtCommit& at_commit, KeyedFile** refused);
  friend void abandon_unit(const std::vector<KeyedFile*>& files);
  friend bool unit_wrote(const KeyedFile& f);
  friend void unit_taken_back(const KeyedFile& f);
  friend FileStatus rewrite_each(KeyedFile& f, const std::function<bool(char* rec)>& change, std::size_t* rewritten);
  friend class WriteHold;
  friend Got<std::string> detail::meta_row(KeyedFile& file, std::string_view name);
  friend FileStatus detail::put_meta_row(KeyedFile& file, std::string_view name, const std::string* value);
  friend FileStatus detail::records_from(KeyedFile& file, std::string_view prefix, std::vector<std::string>& out);
  template <RecordArea R> auto area(R& r) const -> decltype(r.data()) {
    if (r.size() != decl().record_len) throw std::invalid_argument("record area of another length than the file's records");
    return r.data();
  }
  std::unique_ptr<Impl> p_;
};

// A read by the prime key, for a small file read by a few fixed keys (a company's statement data,
// its consumption-tax master, the dairy cattle's settings), that tells the damage a plain read
// takes for no record: the record stored under the key when its bytes say another ("92"), and,
// when none is stored under the key, a record whose bytes say the key stored under another (the
// key the file stores it under damaged: "92", never "23", so that the reader does not take it for
// no data and write a fresh one beside it).  The second look reads the file whole.
FileStatus read_checked(KeyedFile& f, char* rec);
template <RecordArea R>
Got<R> get_checked(KeyedFile& f, R key) {
  const FileStatus st = read_checked(f, key.data());
  return Got<R>(st, std::move(key));
}

// Whether the file keeps the record `rec` (a record as a walk of the file read it) under the key
// its bytes say, byte for byte: read again by that key, it is the record stored there.  One the
// file stores under another key (the key damaged, the bytes whole), or whose bytes say another key
// than the one it is stored under, is not: a read by its key finds another record or none.  Sets
// the position.
Got<bool> kept_under_its_key(KeyedFile& f, const char* rec);
template <RecordArea R>
Got<bool> kept_under_its_key(KeyedFile& f, const R& rec) {
  return kept_under_its_key(f, rec.data());
}
// Whether `stored`, the key a file stores the record `rec` under (as read_parts hands it), is the
// prime key the record's bytes say in the file's declaration `decl`.
bool stored_under_its_key(const FileDecl& decl, const char* rec, std::string_view stored);

// The records of the file, in its order, that it does not keep under their keys
// (kept_under_its_key), the whole file walked.  A read that fails part way (a record cut short:
// "92") is the answer's status: what the rest holds is not known.
Got<std::vector<std::string>> not_under_their_keys(KeyedFile& f);

// A file this program made (KeyedFile::open_or_make gave Found::Made) for a change that did not
// go in, removed again so that the data folder is left with the files it had; but only while
// nothing was ever written into it, by this program or by another one that opened it since: a
// file another program has stored anything in stays ("9C").  Judged and removed under the file's
// write lock (Store::take_back), so that no other program's commit comes in between.  "00" when
// it is gone (removed now, or not there), "93" while this program has it open, or the failure of
// the call that judged or removed it.
FileStatus take_back_made(std::string_view name);

// A unit: the changes that `files` (open for update, of one data folder) make from here to the
// next commit reach the disk together or not at all, also when the program dies on the way.  The
// write lock of each file is taken now, in a fixed order, waiting for another program's commit
// as long as the layer's busy wait lasts (5 s).  "00", or why a lock could not be had ("93": in
// use by another program), nothing of the unit written then.  Files open for update in one
// folder share a connection and commit together anyway; naming them here also moves a file that
// had to go on another connection (more files open for update than a connection can attach) onto
// the one of the unit's other files.  A connection that holds locks (another unit under way, a
// WriteHold) is never committed to make room there or to move a file off it: such a file stays
// where it is, and the unit commits apart on the two connections (a hold leaves room on its
// connections for the run's last unit: WriteHold).  Calling it again for files already in the
// unit changes nothing.  `refused`, when given, is set to the file to name for a lock that could
// not be had: the first of `files`, in the order given, that another program holds then (a caller
// names first the file its action needs first: an entry its journal), else the one whose lock
// could not be had.
FileStatus begin_unit(const std::vector<KeyedFile*>& files, KeyedFile** refused = nullptr);
inline FileStatus begin_unit(std::initializer_list<KeyedFile*> files, KeyedFile** refused = nullptr) {
  return begin_unit(std::vector<KeyedFile*>(files), refused);
}

// What a unit writes at its commit, into that commit: a company's change stamps
// (store/companies/change_stamps.h), which a writer gives every unit of its change.
class AtCommit {
 public:
  // The files it writes, open for update (one that is not open is passed over): they join the
  // unit, their write locks taken with the others'.
  virtual std::vector<KeyedFile*> files() = 0;
  // Run once, at the unit's commit (commit_all, a file of the unit's connection closed, a batch
  // grown long), before anything of it is committed, when the unit wrote: a write, rewrite or
  // delete on a file of its connection since the unit began that its writer did not take back
  // (unit_taken_back).  A unit given up (abandon_unit, a transaction SQLite rolled back), or one
  // that commits without having written, drops it unrun.  "00", or why what it writes could not
  // be written, `failed` set to the file (host path): the unit's commit then fails whole, told by
  // that commit as any failed commit is (nothing of the unit goes in, now or later), so that the
  // unit never goes in without what it carries.
  virtual FileStatus at_commit(std::filesystem::path& failed) = 0;

 protected:
  ~AtCommit() = default;
};

// begin_unit, the unit carrying `at_commit`: its files join the unit, and it runs at the unit's
// commit as AtCommit says.  Given again to the unit under way (a second begin_unit before the
// commit) it still runs once; a begin_unit without it leaves it with the unit.
FileStatus begin_unit(const std::vector<KeyedFile*>& files, AtCommit& at_commit, KeyedFile** refused = nullptr);
inline FileStatus begin_unit(std::initializer_list<KeyedFile*> files, AtCommit& at_commit, KeyedFile** refused = nullptr) {
  return begin_unit(std::vector<KeyedFile*>(files), at_commit, refused);
}
// begin_unit carrying `at_commit` when one is given, the plain one when it is null: one call for
// a writer whose units carry an action or not.
FileStatus begin_unit(const std::vector<KeyedFile*>& files, AtCommit* at_commit, KeyedFile** refused = nullptr);
// Whether the unit under way on f's connection has written since it began (false for a file that
// is not open).
bool unit_wrote(const KeyedFile& f);
// What the unit on f's connection wrote so far was all taken back by its writer, record by record
// (an entry that failed part way, undone): for its AtCommit it has not written, until it writes
// again.
void unit_taken_back(const KeyedFile& f);
// `at_commit` leaves the unit it was given to, its owner going away: run now when the unit wrote
// (what it writes commits with the unit; a failure of it fails the unit's commit), then forgotten.
void leave_unit(AtCommit& at_commit);

// Gives a unit up: everything `files` wrote since the last commit is undone, on every file that
// shares their connection, and their write locks go.  For a run that finds, part way, that it
// cannot finish: the files stay as the last commit left them.
void abandon_unit(const std::vector<KeyedFile*>& files);
inline void abandon_unit(std::initializer_list<KeyedFile*> files) { abandon_unit(std::vector<KeyedFile*>(files)); }

// A run that reads several keyed files one after another as one state of them (a company
// saved): the write locks of the files held from take() until the hold ends, as a unit holds
// them, so that no other program commits a change to any of them in between (other programs
// read them meanwhile).  The locks are taken as a unit takes its own (begin_unit): in the order
// of the files' paths, waiting for another program's unit as long as the busy wait lasts, so
// that the run and the entries never wait for each other in a circle, and a wait that times out
// is "93" as theirs is; another program's unit waits for the hold the same way.  The files go on
// connections of their own, as many as they need (a company in use for a year has more keyed
// files than one connection attaches), which no other file of the process joins.  While held,
// the files' connections keep their transaction through every commit of this process that has
// nothing of theirs to write (the end of an event, a message box, a file closed, a unit begun
// beside them: any handle of the process may open, read and close the files meanwhile).  What
// this process writes on such a connection commits with it and lets that connection's locks go:
// the run's own last unit (a save's stamps).  That unit may bring one file the hold does not hold
// (the registration list) onto the connection of the held files it writes, and they commit
// together: the files named first share a connection, so name those first.  Should a commit
// come before the run is done, unchanged() tells whether another program's commit came in
// between.  A unit given up on a held connection (abandon_unit) lets its locks go too.
//
//   files::WriteHold hold;
//   if (hold.take({jm, km, mt}, &refused) != files::status::kOk) ...   // "93": nothing held
//   ... the files read one after another ...
//   bool same = false;
//   if (hold.unchanged(same) != files::status::kOk || !same) ...       // not one state
//   files::begin_unit({&jm_file, &list});                               // the last unit: stays whole
//   ... the last writes, committed; hold.release()
class WriteHold {
 public:
  WriteHold();
  ~WriteHold();
  WriteHold(const WriteHold&) = delete;
  WriteHold& operator=(const WriteHold&) = delete;

  // Opens the keyed files at `files` (host paths, of one data folder) for update, each with the
  // declaration it was made with, and takes their write locks.  A file that is not there is noted
  // as missing (one made meanwhile is a change); one that does not open for update (this program
  // may not write it, it is damaged) is left to the run's own reading.  "00", or why a lock could
  // not be had ("93", also for a file another program keeps from being read past the busy wait:
  // its commit held at its last step), `refused` then set to the file's path and nothing held.
  FileStatus take(const std::vector<std::filesystem::path>& files, std::filesystem::path* refused = nullptr);
  // Whether every file is as take() found it: no commit of another program since, none made,
  // removed or replaced.  The locks are taken again first where a commit of this process let
  // them go (waiting as take() waits): "00" (`same` told), or "93" with `refused` set.
  FileStatus unchanged(bool& same, std::filesystem::path* refused = nullptr);
  // The hold ended: the files closed, their locks going with the commit of their connections.
  void release();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The declaration stored in a keyed file (nullopt-like: record_len 0 when it cannot be read).
FileDecl stored_decl(const std::filesystem::path& host);

// True when two declarations describe the same record length and keys (the id is not compared).
bool same_shape(const FileDecl& a, const FileDecl& b);

}  // namespace hrb::files
