// Internal to the file layer: a whole keyed file read in prime-key order by several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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
// Steps `st`, whose row `rc` is the last step's answer, copying each row's record (column 0, `len`
// bytes) into `out` after the `count` already there, until `max` are there or the rows end; the
// last step's answer, SQLITE_CORRUPT for a record of another length.
int copy_records(sqlite3_stmt* st, int rc, char* out, std::size_t max, std::uint32_t len, std::size_t& count);

std::vector<std::string> prime_key_marks(sqlite3* db, std::uint32_t root, std::size_t want);

// Every record of the store at `file` (records of `len` bytes) handed to take in prime-key order
// on this thread, while three threads read the ranges between its prime-key marks ahead, each on
// a connection of its own and at most a few ranges ahead of the one being taken.  The caller
// holds a read lock on the file, so every connection sees the same committed file.  "00" (every
// record taken, or take returned false), or why the reading failed once the records before the
// failure were taken; nothing, before any record, when the table is too small to cut or the
// connections cannot be had (busy).
std::optional<FileStatus> read_in_order(const std::filesystem::path& file, std::uint32_t len,
                                        const std::function<bool(const char*)>& take);

}  // namespace hrb::files::detail
