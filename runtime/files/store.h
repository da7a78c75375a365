// Internal: the SQLite store under a keyed file.  One Store per physical file in the process,
// shared by every handle that has the file open.
//
// Schema:
//   hrb_meta(name TEXT PRIMARY KEY, value)                        the declaration, the format
//   hrb_rec(k0 BLOB PRIMARY KEY, d BLOB, k1 BLOB, s1 INTEGER, ...) WITHOUT ROWID
//   hrb_rec_i UNIQUE INDEX ON hrb_rec(ki, si) for each alternate key i
// k0..kn are the keys' joined segments (memcmp order = key order); si is 0 for a unique key and a
// rising number for a key with duplicates, so that duplicates keep the order of writing.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record.h"

namespace hrb::files::detail {

inline constexpr std::string_view kFormat = "hrb-keyed/1";
inline constexpr int kPageSize = 8192;

FileStatus sqlite_status(int rc);
std::string encode_decl(const FileDecl& d);
bool decode_decl(std::string_view text, FileDecl& d);
// The joined segments of key k of a record.
void extract_key(const FileDecl& d, int k, const char* rec, std::string& out);

// "SQLite format 3\0" at the start: a store of this layer (or at least of SQLite).
enum class Header { Missing, Empty, Store, Other, Unreadable };
Header probe_header(const std::filesystem::path& p, int* err = nullptr);

class Store : public OpenFile, public std::enable_shared_from_this<Store> {
 public:
  ~Store() override;
  // Opens an existing store; status "00" or why not.  The declaration read from the file is in
  // decl().
  static FileStatus open_existing(const std::filesystem::path& p, std::shared_ptr<Store>& out);
  // Creates a new, empty store with `decl` (the file must not exist).
  static FileStatus create(const std::filesystem::path& p, const FileDecl& decl, std::shared_ptr<Store>& out);
  // The store of an open file of the process, or null.
  static Store* find(FileId id);

  FileStatus commit() override;
  void release() override;
  FileId id() const override { return id_; }

  sqlite3* db() const { return db_; }
  const FileDecl& decl() const { return decl_; }
  const std::filesystem::path& path() const { return path_; }
  int keys() const { return static_cast<int>(decl_.keys.size()); }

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
  // Opens the batch's write transaction when none is open.
  FileStatus begin_write();
  // After a write operation: counts it and commits when the batch has grown long.
  void wrote();
  // After a failed statement: notes a transaction that SQLite rolled back by itself.
  void after_error();

  std::uint64_t version() const { return version_; }
  void bump() { ++version_; }

  std::vector<KeyedFile::Impl*> handles;

 private:
  Store() = default;
  FileStatus setup(bool fresh);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  FileId id_;
  FileDecl decl_;
  bool in_txn_ = false;
  int ops_ = 0;
  std::uint64_t version_ = 1;
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  std::vector<sqlite3_stmt*> slots_;
};

// Lets a handle's read position go (defined with the handles).
void release_handle(KeyedFile::Impl* h);

// Removes a store file and its rollback journal.
void remove_store_files(const std::filesystem::path& p);

}  // namespace hrb::files::detail
