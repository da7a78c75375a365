// Internal to the file layer: the open files of the process, fault injection, error mapping.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "runtime/files/failed_call.h"
#include "runtime/files/file.h"
#include "runtime/files/status.h"

struct sqlite3;
struct sqlite3_file;

namespace hrb::files::detail {

// Identity of a host file (device and inode), to know two names of one file as one.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool valid() const { return ino != 0 || dev != 0; }
  friend bool operator==(const FileId&, const FileId&) = default;
};
FileId file_id(const std::filesystem::path& p);

// Something open in the process that commit_all() reaches.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual FileStatus commit() = 0;       // pending writes to disk
  // After a failed commit: the file the failure names (empty: this one's own name is unknown).
  virtual std::filesystem::path failed_file() const { return {}; }
  virtual void release() {}              // let go of read positions held inside the file
  virtual FileId id() const = 0;
};
void register_open(OpenFile* f);
void unregister_open(OpenFile* f);
// How many are open in the process (for tests).
std::size_t open_file_count();
bool is_open_in_process(const std::filesystem::path& p);

// The fault set on the next operation `op` of the file at `host`, if it is due now.
std::optional<FileStatus> take_fault(const std::filesystem::path& host, Op op);

// A name mapped for an open: the status is "00" or the failure of the mapping.
MappedName resolve(std::string_view name);
MappedName resolve(const HostPath& file);

// The system's file of database `schema` ("main", or an attached file's name) of connection `db`,
// through which its locks are taken and looked at: a descriptor of the layer's own would let go,
// when closed, every lock the system holds for this process on the file (record locks are the
// process's, not the descriptor's).  nullptr when the connection has none.
sqlite3_file* os_file(sqlite3* db, const char* schema = "main");
// Whether a program (this one's other connections too) holds file `f` for writing: its RESERVED
// lock or more.
bool held_for_writing(sqlite3_file* f);
// The change counter of database `schema` of connection `db` as its file holds it on disk (bytes
// 24-27 of its header, read through SQLite's own descriptor): every commit of a rollback journal
// moves it on by one, and a rollback that plays the journal back puts it back.  nullopt when it
// cannot be read.
std::optional<std::uint32_t> disk_change_counter(sqlite3* db, const char* schema);

// The moment a commit across attached files happens: SQLite deleting their super-journal (the
// file layer of SQLite's under the layer's connections looks at its deletions:
// arm_sqlite_kill_points).  watch_commit_point() before such a COMMIT, commit_point_passed()
// after it: whether a super-journal was deleted on this thread meanwhile.  A COMMIT that
// reports a failure after that (the folder's sync after the deletion) has committed every file.
void watch_commit_point();
bool commit_point_passed();
// The errno of SQLite's last open of a file for writing on this thread (a rollback journal it
// makes, a file it attaches), when it failed: SQLite itself reports a journal it could not make as
// a file not found, and attaches a file it could not open for writing read-only.  0 when it
// opened.
int write_open_errno();
// The same as the status of a file SQLite opened, or attached, only for reading after that open
// failed: the system's answer (an I/O error "95", a full disk "94"), "37" when it gave none (a
// file SQLite itself found read-only) or refused the write (EACCES, EROFS).
FileStatus write_open_status();

// Whether the last read SQLite asked of the system on this thread failed (an input-output error):
// SQLite reports a page it could not read inside a tree as a damaged file ("database disk image
// is malformed"), and a schema it could not read as a table that is not there, which the layer
// tells as the input-output error it was.  The next read that succeeds clears it.
bool read_failed();

// The last call of a file that SQLite made on this thread and the system failed (a read, a write,
// a sync, a truncation, a lock other than one another program holds, an open for writing, a
// deletion): its errno (0 when none failed since forget_failed_call) and the file it was made on
// (a rollback journal's failure as its file's: the file the journal belongs to).  SQLite's own
// codes say neither: a sync or a truncation the disk had no room for is SQLITE_IOERR like an
// input-output error, and a commit's failure does not say which of its files failed.
int failed_call_errno();
std::filesystem::path failed_call_file();
// The kind of that call (a read, a write, a sync, a lock, an open, a removal).
FailedCall::Kind failed_call_kind();
// Whether that call was a read: a read the disk failed since, even when SQLite read other pages
// after it.
bool read_failed_since();
// A call of the layer's own that the system failed with `err` on `file` (a sequential or
// relative file's read, write or open; a keyed file's first bytes as it opens), noted as SQLite's are.
void note_failed_call(FailedCall::Kind kind, int err, const std::filesystem::path& file);
// The same, and the status of its errno (errno_status, `otherwise` for an errno of no status of
// its own) as the failure of that call (of_noted_call).
FileStatus failed_call_status(FailedCall::Kind kind, int err, const std::filesystem::path& file,
                              FileStatus otherwise = status::kIoError);
// `st`, a failure the call noted last on this thread since forget_failed_call gave, as that call's
// failure (FileStatus::call, failed_call_of); `st` as it is when none was noted since, or `st` is
// no failure.
FileStatus of_noted_call(FileStatus st);
// Before an operation whose status is to go by its own calls (a transaction begun, a commit, an
// open): the calls noted before it no longer give a status its errno or its call.  They stay
// the calls of the statuses made of them (failed_call_of).
void forget_failed_call();

// What a file's contents missing where they must be (a row of the file's own not there, a page
// unreadable inside a tree) are: damage ("92"), unless the disk failed a read since the statement
// began, which SQLite takes for a page that holds nothing: that read's input-output error ("95").
FileStatus damaged_unless_read_failed();

// `from` renamed to `to` only where no file stands under `to`, in one step: 0, or the system's
// error (EEXIST when a file or anything else stands there).  A file system without a rename that
// refuses to replace takes a hard link, which refuses an existing name as well, and the old name
// removed.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

// errno of a failed system call as a file status: ENOENT "35", EACCES "37", ENOSPC "94" ...
FileStatus errno_status(int err, FileStatus otherwise = status::kFailed);

}  // namespace hrb::files::detail
