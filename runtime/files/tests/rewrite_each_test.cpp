// Rewrites of many records in one pass (rewrite_each): the records and the copies their key
// entries hold end as the same rewrites one by one would leave them, and a pass that fails
// leaves nothing of itself.  The files are small enough that the copies go in by one walk through
// each tree, the path a large conversion takes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/rewrite_each.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;

constexpr int kRecords = 3000;

class RewriteEachTest : public TestDir {
 protected:
  static std::string nth(int i, const std::string& pay = "P") { return numbered(i, pay); }
  static std::vector<std::string> walk(KeyedFile& f, int k) {
    std::vector<std::string> out;
    std::string r(24, '\0');
    if (f.start(r.data(), Rel::GE, k) != status::kOk) return out;
    while (f.read_next(r.data()).ok()) out.push_back(r);
    return out;
  }
  // Makes A.DAT (no copies) and B.DAT (every key with copies) with the same records.
  void make() {
    for (const char* name : {"A.DAT", "B.DAT"}) {
      KeyedFile f(name[0] == 'A' ? fixture_decl() : with_copies());
      ASSERT_EQ(f.open(name, OpenMode::Output), "00");
      for (int i = 1; i <= kRecords; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
      ASSERT_EQ(f.close(), "00");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path("B.DAT").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The pass below changes two thirds of the records: more than 3 a page of the file, so the
    // copies go in by walking the trees.
    EXPECT_LT(sqlite3_column_int(st, 0), kRecords * 2 / 3 / 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  // The change of the pass: the payload of records whose number is not a multiple of 3.
  static bool change(char* r) {
    const int i = std::stoi(std::string(r, 4));
    if (i % 3 == 0) return false;
    std::string s(r, 24);
    put_at(s, 16, 8, "E" + std::to_string(i));
    s.copy(r, 24);
    return true;
  }
};

// The pass on the file with copies against single rewrites on the file without: every key read
// in its order gives the same records, before and after the commit; rewrites held before the
// pass and made after it on the same records are kept in order.
TEST_F(RewriteEachTest, RecordsAndCopiesEndAsSingleRewritesLeaveThem) {
  make();
  KeyedFile plain(fixture_decl()), copies(with_copies());
  ASSERT_EQ(plain.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::IO), "00");
  ASSERT_EQ(begin_unit({&plain, &copies}), "00");
  for (KeyedFile* f : {&plain, &copies}) ASSERT_TRUE(f->rewrite(nth(4, "H").data()).ok());   // held before the pass
  for (int i = 1; i <= kRecords; ++i) {
    std::string r = nth(i, i == 4 ? "H" : "P");
    if (change(r.data())) {
      ASSERT_TRUE(plain.rewrite(r.data()).ok());
    }
  }
  std::size_t n = 0;
  ASSERT_EQ(rewrite_each(copies, change, &n), "00");
  EXPECT_EQ(n, static_cast<std::size_t>(kRecords - kRecords / 3));
  for (KeyedFile* f : {&plain, &copies}) ASSERT_TRUE(f->rewrite(nth(5, "L").data()).ok());   // after it
  for (int k = 0; k < 5; ++k) EXPECT_EQ(walk(plain, k), walk(copies, k)) << "key " << k;
  ASSERT_EQ(commit_all(), "00");
  ASSERT_EQ(copies.close(), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::Input), "00");
  for (int k = 0; k < 5; ++k) {
    const auto a = walk(plain, k), b = walk(copies, k);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(a, b) << "key " << k;
  }
  std::string r = nth(7);
  ASSERT_EQ(copies.read(r.data(), 4), "00");   // by a key that holds copies
  EXPECT_EQ(r.substr(16), "E7      ");
  EXPECT_EQ(plain.close(), "00");
  EXPECT_EQ(copies.close(), "00");
}

// A pass that fails part way (a change that moves a key, a rewrite refused) leaves the records
// and their copies as before it, and what the unit did before the pass stays.
TEST_F(RewriteEachTest, AFailedPassLeavesNothingOfItself) {
  struct Case {
    const char* what;
    bool move_key;
    FileStatus expected;
  };
  for (const Case& c : {Case{"a key moved", true, status::kFailed}, Case{"a rewrite refused", false, status::kIoError}}) {
    SCOPED_TRACE(c.what);
    make();
    KeyedFile f(with_copies());
    ASSERT_EQ(f.open("B.DAT", OpenMode::IO), "00");
    ASSERT_TRUE(f.rewrite(nth(4, "H").data()).ok());
    const std::vector<std::string> before[3] = {walk(f, 0), walk(f, 1), walk(f, 2)};
    if (!c.move_key) inject_fault(HostPath{path("B.DAT")}, Op::Rewrite, 1500, c.expected);
    const auto bad = [&](char* r) {
      if (!change(r)) return false;
      if (c.move_key && std::string(r, 4) == "2000") r[9] = 'Z';   // the group: key 2
      return true;
    };
    std::size_t n = 7;
    EXPECT_EQ(rewrite_each(f, bad, &n), c.expected);
    EXPECT_EQ(n, 0u);
    clear_faults();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(walk(f, k), before[k]) << "key " << k;
    ASSERT_EQ(commit_all(), "00");
    ASSERT_EQ(f.close(), "00");
    ASSERT_EQ(f.open("B.DAT", OpenMode::Input), "00");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(walk(f, k), before[k]) << "key " << k << " after the commit";
    ASSERT_EQ(f.close(), "00");
    std::filesystem::remove(path("A.DAT"));
    std::filesystem::remove(path("B.DAT"));
  }
}

// A key entry missing (a damaged file): the walk that puts the copies in finds fewer entries
// than copies, and the commit says so instead of leaving a copy old.
TEST_F(RewriteEachTest, ACopyWithoutItsEntryIsDamage) {
  make();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("B.DAT").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM hrb_key1 WHERE k = CAST('0007' AS BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);
  KeyedFile f(with_copies());
  ASSERT_EQ(f.open("B.DAT", OpenMode::IO), "00");
  ASSERT_EQ(rewrite_each(f, change), "00");
  EXPECT_EQ(commit_all(), status::kDamaged);
  abandon_unit({&f});
  std::string r = nth(8);
  ASSERT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(r, nth(8));
  EXPECT_EQ(f.close(), "00");
}

}  // namespace
}  // namespace hrb::files
