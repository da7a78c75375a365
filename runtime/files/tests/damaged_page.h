// A damaged page of a keyed file, for tests of what a commit that meets one leaves: the root page
// of one of the file's trees given a kind of page SQLite does not know, so that the first
// statement that goes into that tree (a batch put into it at the commit) fails with
// SQLITE_CORRUPT ("92").  Pick a tree that nothing reads before (an alternate key that holds the
// whole prime key, which no write looks up for a clash).
//
//   const std::string before = files::testing::damage_tree(journal, "hrb_key5");
//   ...  the commit fails with "92"
//   files::testing::mend(journal, before);      // the page put right, as the recovery would
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hrb::files::testing {

inline std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damages the root page of `table` in `file` (closed in every connection that would keep its
// pages: make it before the file is opened) and gives back the file's bytes as they were.
inline std::string damage_tree(const std::filesystem::path& file, std::string_view table) {
  const std::string before = file_bytes(file);
  sqlite3* db = nullptr;
  int page = 0, page_size = 0;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema WHERE name = '" +
                            std::string(table) + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      page = sqlite3_column_int(st, 0);
      page_size = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  if (page < 2 || page_size <= 0) throw std::runtime_error("no tree " + std::string(table) + " in " + file.string());
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(page - 1) * page_size);
  f.put('\x01');   // no kind of b-tree page
  if (!f) throw std::runtime_error("cannot damage " + file.string());
  return before;
}

// Puts `file` back as `before`, its change counter moved on as another program's commit moves it,
// so that a connection that has the file open reads its pages anew.
inline void mend(const std::filesystem::path& file, std::string before) {
  for (std::size_t at : {std::size_t{24}, std::size_t{92}}) {   // the change counter and the version it is valid for
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(before[at + i]);
    ++v;
    for (std::size_t i = 0; i < 4; ++i) before[at + i] = static_cast<char>(v >> (8 * (3 - i)));
  }
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.write(before.data(), static_cast<std::streamsize>(before.size()));
  if (!f) throw std::runtime_error("cannot mend " + file.string());
}

}  // namespace hrb::files::testing
