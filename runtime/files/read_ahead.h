// Internal to the file layer: a whole keyed file read in prime-key order by several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hrb::files::detail {

// Prime keys that cut the store that connection `db` has open as its main database into ranges
// of about equal size, ascending and each once: the keys of the upper pages of its prime-key table
// (root page `root`), read from the file as it is (the connection holds a read lock) through the
// connection's own file handle, level by level until there are `want` of them or the
// next level is the records' own.  None when the table has a single page or its pages cannot be
// read.  Only the sizes of the ranges depend on these keys, never which records are read.
// The prime keys rows are stored under (the column after the record of a statement that selects
// both), back to back, and where each ends: the key of the i-th row copied is at(i).
struct StoredKeys {
  std::string bytes;
  std::vector<std::uint32_t> ends;
  void clear() {
    bytes.clear();
    ends.clear();
  }
  std::string_view at(std::size_t i) const {
    const std::uint32_t from = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(from, ends[i] - from);
  }
};

// Steps `st`, whose row `rc` is the last step's answer, copying each row's record (column 0, `len`
// bytes) into `out` after the `count` already there, and with `keys` the key it is stored under
// (column 1), until `max` are there or the rows end; the last step's answer, SQLITE_CORRUPT for a
// record of another length.
int copy_records(sqlite3_stmt* st, int rc, char* out, std::size_t max, std::uint32_t len, std::size_t& count,
                 StoredKeys* keys = nullptr);

std::vector<std::string> prime_key_marks(sqlite3* db, std::uint32_t root, std::size_t want);

// The SELECT of one range of a keyed file's records in prime-key order: from ?1 (when `low`) to
// below ?2 (when `high`), the record and, with `keys`, the key it is stored under; `table` the
// records' table as the connection names it.
std::string range_sql(bool low, bool high, bool keys, const std::string& table = "hrb_rec");

// Every record of the store at `file` (records of `len` bytes) handed to take in prime-key order
// on this thread, with the key it is stored under when `keys` (else an empty one), while three
// threads read the ranges between its prime-key marks ahead, each on a connection of its own and
// at most a few ranges ahead of the one being taken.  The caller holds a read lock on the file,
// so every connection sees the same committed file.  "00" (every record taken, or take returned
// false), or why the reading failed once the records before the failure were taken; nothing,
// before any record, when the table is too small to cut or the connections cannot be had (busy).
std::optional<FileStatus> read_in_order(const std::filesystem::path& file, std::uint32_t len, bool keys,
                                        const std::function<bool(const char*, std::string_view)>& take);

}  // namespace hrb::files::detail
