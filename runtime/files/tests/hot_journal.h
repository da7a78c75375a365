// A hot journal for tests: a database of one table `t`, and a program killed in a commit that had
// already written pages of it, leaving its rollback journal beside it for the next opener (or a
// start's sweep) to roll back, or a program in the middle of that commit (CommitUnderWay).  And a
// program of the file layer killed in the commit of a unit at the moment the commit happens.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/files/kill_point.h"
#include "runtime/files/tests/other_program.h"

namespace hrb::files::testing {

// `file` made a database of `rows` rows of 1,000 bytes in table t.
inline void make_table(const std::filesystem::path& file, int rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(rows) + ") INSERT INTO t SELECT zeroblob(1000) FROM n;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The number of rows in table t of `file`, read only; -1 when it cannot be read.
inline int table_rows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

// A commit begun on a database of make_table that has already written pages of it: table t
// replaced by 400 rows, more than its small cache holds, so that SQLite has synced its journal
// (hot from then on) and holds the file's exclusive lock.
inline bool commit_writing_pages(sqlite3* db) {
  return sqlite3_exec(db, "PRAGMA cache_size=10; BEGIN; DELETE FROM t; INSERT INTO t SELECT zeroblob(5000) FROM "
                          "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) SELECT i FROM n);",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A program killed in a commit that had already written pages of `file`: its journal is hot.
inline void killed_in_a_commit(const std::filesystem::path& file) {
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(1);
    commit_writing_pages(db);
    _exit(0);   // no commit
  }
  int ws = 0;
  ASSERT_EQ(::waitpid(child, &ws, 0), child);
}

// Another program in the middle of that commit of `file`, its journal hot beside the file (as a
// killed one's is) and the file's locks held, until ask() has it commit (400 rows in t then).
class CommitUnderWay : public ChildHolding {
 public:
  explicit CommitUnderWay(const std::filesystem::path& file)
      : ChildHolding(
            [file] {
              return sqlite3_open(file.c_str(), &db()) == SQLITE_OK && sqlite3_busy_timeout(db(), 60000) == SQLITE_OK &&
                     commit_writing_pages(db());
            },
            [] { return sqlite3_exec(db(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }) {}

 private:
  // The child's connection (the child is a copy of the test's process: nothing of the parent's).
  static sqlite3*& db() {
    static sqlite3* db = nullptr;
    return db;
  }
};

// A program killed in the commit of files that commit together, as SQLite deletes the
// super-journal (the kill point commit.super): every file's pages are written and each keeps a hot
// journal naming the super-journal, so that the commit did not happen in any of them.  `commit`
// runs in a forked child with the point armed; it writes the files in one unit and commits.
inline void killed_at_the_super_journal(const std::function<void()>& commit) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("HRB_KILL_AT", "commit.super", 1);
    arm_sqlite_kill_points();
    commit();
    _exit(2);   // the commit was not cut short
  }
  int ws = 0;
  ASSERT_EQ(::waitpid(child, &ws, 0), child);
  ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 9) << "the child ended with " << ws;
}

}  // namespace hrb::files::testing
