// What a start clears of the journals killed commits left: a hot journal rolled back, journals and
// super-journals that hold no commit removed, what another program holds or a journal left still
// names kept.
#include "runtime/files/leftover_journals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;

class LeftoverJournals : public testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    fs::create_directories(path("DATA"));
  }
  // A database of `rows` rows of 1,000 bytes.
  void make(const std::string& rel, int rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path(rel).c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                            std::to_string(rows) + ") INSERT INTO t SELECT zeroblob(1000) FROM n;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  int rows(const std::string& rel) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path(rel).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  }
  // A program killed in a commit that had already written pages of the file: its journal is hot.
  void killed_in_a_commit(const std::string& rel) {
    const pid_t child = ::fork();
    if (child == 0) {
      sqlite3* db = nullptr;
      if (sqlite3_open(path(rel).c_str(), &db) != SQLITE_OK) _exit(1);
      sqlite3_exec(db, "PRAGMA cache_size=10; BEGIN; DELETE FROM t; INSERT INTO t SELECT zeroblob(5000) FROM "
                       "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) SELECT i FROM n);",
                   nullptr, nullptr, nullptr);
      _exit(0);   // no commit
    }
    int ws = 0;
    ASSERT_EQ(::waitpid(child, &ws, 0), child);
  }
  std::string journal_name(const std::string& rel) const { return path(rel).string() + "-journal"; }
  fs::path data(const std::string& name) const { return path("DATA/" + name); }
};

TEST_F(LeftoverJournals, WhatHoldsNoCommitGoesWhatMayStays) {
  // A hot journal: the file as it was before the killed commit, the journal gone.
  make("DATA/HOT.DAT", 50);
  const auto before = fs::file_size(data("HOT.DAT"));
  killed_in_a_commit("DATA/HOT.DAT");
  ASSERT_TRUE(fs::exists(data("HOT.DAT-journal")));
  ASSERT_GT(fs::file_size(data("HOT.DAT")), before);   // pages of the commit already in the file
  // A journal whose header is zeroed, and one whose file is gone: neither holds a commit.
  make("DATA/LS.DAT", 3);
  put("DATA/LS.DAT-journal", std::string(4096, '\0'));
  put("DATA/GONE.NEW-journal", "whatever a killed run wrote");
  // A file another program holds: its journal stays, and so does the super-journal naming it.
  make("DATA/HELD.DAT", 3);
  put("DATA/HELD.DAT-journal", std::string(4096, '\0'));
  testing::FileHolder other(data("HELD.DAT"), true);
  ASSERT_TRUE(other.holds());
  put("DATA/HELD.DAT-mj1A2B3C9D4", journal_name("DATA/HELD.DAT") + '\0' + journal_name("DATA/LS.DAT") + '\0');
  // A super-journal whose journals are all gone; another by the name of a folder moved since.
  put("DATA/GONE.NEW-mjABCDEF901", journal_name("DATA/GONE.NEW") + '\0' + journal_name("DATA/NONE.DAT") + '\0');
  put("DATA/MOVED.DAT-mj0000009FF", std::string("/no/such/folder/HELD.DAT-journal") + '\0');
  put("DATA/NOTES-mjlater", "not SQLite's");

  EXPECT_THAT(clear_leftover_journals(path("DATA")),
              UnorderedElementsAre(data("HOT.DAT-journal"), data("LS.DAT-journal"), data("GONE.NEW-journal"),
                                   data("GONE.NEW-mjABCDEF901")));
  EXPECT_EQ(rows("DATA/HOT.DAT"), 50);
  EXPECT_EQ(rows("DATA/LS.DAT"), 3);
  for (const char* kept : {"HELD.DAT-journal", "HELD.DAT-mj1A2B3C9D4", "MOVED.DAT-mj0000009FF", "NOTES-mjlater"})
    EXPECT_TRUE(fs::exists(data(kept))) << kept;
  other.end();
  EXPECT_THAT(clear_leftover_journals(path("DATA")),
              UnorderedElementsAre(data("HELD.DAT-journal"), data("HELD.DAT-mj1A2B3C9D4"), data("MOVED.DAT-mj0000009FF")));
  EXPECT_EQ(rows("DATA/HELD.DAT"), 3);
}

}  // namespace
}  // namespace hrb::files
