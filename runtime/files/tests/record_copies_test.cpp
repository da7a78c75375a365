// Alternate keys whose entries keep copies of the records (KeyDecl::holds_records): every change
// of a record must reach its copies, reading in those keys' orders must give what the records
// say, and files made with and without copies must stay usable under either declaration.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/rebuild.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;

class RecordCopiesTest : public TestDir {
 protected:
  // Every record read on key k from its first to its last, or (backward) the other way.
  static std::vector<std::string> walk(KeyedFile& f, int k, bool backward) {
    std::vector<std::string> out;
    std::string r(24, backward ? '\xFF' : '\0');
    if (f.start(r.data(), backward ? Rel::LE : Rel::GE, k, backward) != status::kOk) return out;
    FileStatus st;
    while ((st = f.read_next(r.data())).ok()) out.push_back(r);
    EXPECT_EQ(st, status::kAtEnd) << "key " << k;
    return out;
  }
  static std::string nth(int i, const char* pay = "P") { return numbered(i, pay); }
};

// The same operations on a file without copies and one with them, then both read on every key
// in both directions and by each key's value: statuses and records alike all along.  The
// operations cover writes one at a time and many in one batch, rewrites that change no key,
// a unique key, the key with duplicates, and deletes.
TEST_F(RecordCopiesTest, EveryChangeReachesTheCopies) {
  KeyedFile plain(fixture_decl()), copies(with_copies());
  ASSERT_EQ(plain.open("A.DAT", OpenMode::Output), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::Output), "00");
  ASSERT_EQ(plain.close(), "00");
  ASSERT_EQ(copies.close(), "00");
  ASSERT_EQ(plain.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::IO), "00");
  std::mt19937 rnd(7);
  auto both = [&](auto op, const std::string& r) {
    const FileStatus a = op(plain, r), b = op(copies, r);
    EXPECT_EQ(a, b) << r;
  };
  auto write = [](KeyedFile& f, const std::string& r) { return f.write(r.data()); };
  auto rewrite = [](KeyedFile& f, const std::string& r) { return f.rewrite(r.data()); };
  auto remove = [](KeyedFile& f, const std::string& r) { return f.remove(r.data()); };
  // A large first batch (flushed through the batch's own path), then single operations
  // committed now and then.
  for (int i = 1; i <= 3000; ++i) both(write, nth(i));
  ASSERT_EQ(commit_all(), "00");
  for (int round = 0; round < 1500; ++round) {
    const int i = 1 + static_cast<int>(rnd() % 3300);
    std::string r = nth(i, "Q");
    switch (rnd() % 6) {
      case 0: both(write, nth(i)); break;
      case 1: both(rewrite, r); break;                                   // no key changes
      case 2: put_at(r, 8, 2, "H" + std::to_string(rnd() % 3)); both(rewrite, r); break;   // duplicates
      case 3: put_at(r, 4, 4, "D" + std::to_string(rnd() % 900)); both(rewrite, r); break;  // unique key
      case 4: both(remove, r); break;
      default: ASSERT_EQ(commit_all(), "00"); break;
    }
  }
  ASSERT_EQ(commit_all(), "00");
  for (int k = 1; k < 5; ++k)
    for (bool backward : {false, true}) {
      const auto a = walk(plain, k, backward), b = walk(copies, k, backward);
      ASSERT_GT(a.size(), 2000u);
      EXPECT_EQ(a, b) << "key " << k << (backward ? " backward" : " forward");
      if (backward) continue;
      // Each record found again by the value of key k, and read on from there.
      for (std::size_t n = 0; n < a.size(); n += 97) {
        std::string ra = a[n], rb = a[n];
        ASSERT_EQ(plain.read(ra.data(), k), copies.read(rb.data(), k));
        EXPECT_EQ(ra, rb);
        ASSERT_EQ(plain.read_next(ra.data()), copies.read_next(rb.data()));
        EXPECT_EQ(ra, rb);
      }
    }
  EXPECT_EQ(plain.close(), "00");
  EXPECT_EQ(copies.close(), "00");
}

// A rewrite that changes no key updates the copies only at the next flush: every read in the
// order of a key with copies, a later rewrite of the record, a rewrite that moves its keys and a
// delete must see it first, and giving the unit up must drop it with the rest.  Each step is
// done on a file without copies too; both are read on every key after each step.
TEST_F(RecordCopiesTest, CopiesHeldByARewriteAreSeenAndUndone) {
  KeyedFile plain(fixture_decl()), copies(with_copies());
  ASSERT_EQ(plain.open("A.DAT", OpenMode::Output), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::Output), "00");
  for (int i = 1; i <= 40; ++i) {
    ASSERT_TRUE(plain.write(nth(i).data()).ok());
    ASSERT_TRUE(copies.write(nth(i).data()).ok());
  }
  ASSERT_EQ(plain.close(), "00");
  ASSERT_EQ(copies.close(), "00");
  ASSERT_EQ(plain.open("A.DAT", OpenMode::IO), "00");
  ASSERT_EQ(copies.open("B.DAT", OpenMode::IO), "00");
  auto rewrite = [&](const std::string& r) {
    const FileStatus a = plain.rewrite(r.data()), b = copies.rewrite(r.data());
    EXPECT_EQ(a, b) << r;
  };
  auto same = [&](const char* step) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(walk(plain, k, false), walk(copies, k, false)) << step << ", key " << k;
  };
  // Read by a key's value and in its order.
  rewrite(nth(5, "A"));
  std::string r = nth(5);
  ASSERT_EQ(copies.read(r.data(), 4), "00");
  EXPECT_EQ(r, nth(5, "A"));
  same("one rewrite");
  // Rewritten twice before a read, the second rewrite in the reverse order of the first.
  rewrite(nth(6, "B"));
  rewrite(nth(9, "B"));
  rewrite(nth(9, "C"));
  rewrite(nth(6, "C"));
  same("two rewrites");
  // A rewrite that moves the unique key and one that moves the key with duplicates, after
  // rewrites of the same records that moved nothing.
  rewrite(nth(7, "D"));
  r = nth(7, "E");
  put_at(r, 4, 4, "Z007");
  rewrite(r);
  rewrite(nth(8, "D"));
  r = nth(8, "E");
  put_at(r, 8, 2, "H9");
  rewrite(r);
  same("keys moved");
  // A delete after a rewrite; then a batch of writes after rewrites.
  rewrite(nth(10, "F"));
  ASSERT_EQ(plain.remove(nth(10).data()), copies.remove(nth(10).data()));
  rewrite(nth(11, "F"));
  for (int i = 41; i <= 60; ++i) {
    ASSERT_TRUE(plain.write(nth(i).data()).ok());
    ASSERT_TRUE(copies.write(nth(i).data()).ok());
  }
  rewrite(nth(41, "G"));
  same("delete and writes");
  ASSERT_EQ(commit_all(), "00");
  same("committed");
  // Given up: the rewrite is gone from the record and from its copies.
  ASSERT_EQ(begin_unit({&plain, &copies}), "00");
  rewrite(nth(12, "H"));
  abandon_unit({&plain, &copies});
  r = nth(12);
  ASSERT_EQ(copies.read(r.data(), 1), "00");
  EXPECT_EQ(r, nth(12));
  same("given up");
  EXPECT_EQ(plain.close(), "00");
  EXPECT_EQ(copies.close(), "00");
  // Read again from the file: what was committed.
  ASSERT_EQ(copies.open("B.DAT", OpenMode::Input), "00");
  r = nth(6);
  ASSERT_EQ(copies.read(r.data(), 2 + 1), "00");
  EXPECT_EQ(r, nth(6, "C"));
  EXPECT_EQ(copies.close(), "00");
}

// A key entry missing where the record's own key list says it is (a damaged file): the rewrite's
// copy cannot be put in, and the commit says so instead of leaving the entry old.
TEST_F(RecordCopiesTest, ACopyWithoutItsEntryIsDamage) {
  {
    KeyedFile f(with_copies());
    ASSERT_EQ(f.open("B.DAT", OpenMode::Output), "00");
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path("B.DAT").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM hrb_key4 WHERE k = CAST('0003' AS BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);
  KeyedFile f(with_copies());
  ASSERT_EQ(f.open("B.DAT", OpenMode::IO), "00");
  ASSERT_EQ(f.rewrite(nth(3, "X").data()), "00");
  EXPECT_EQ(commit_all(), status::kDamaged);
  abandon_unit({&f});
  std::string r = nth(3);
  ASSERT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(r, nth(3));
  EXPECT_EQ(f.close(), "00");
}

// Whether a key keeps copies is the file's own, chosen when it is made: a file made without them
// is read and written through a declaration with them (and the other way), and keeps its kind.
TEST_F(RecordCopiesTest, FilesOfEitherKindServeEitherDeclaration) {
  const FileDecl decls[2] = {fixture_decl(), with_copies()};
  for (int made = 0; made < 2; ++made) {
    const std::string name = made ? "B.DAT" : "A.DAT";
    {
      KeyedFile f(decls[made]);
      ASSERT_EQ(f.open(name, OpenMode::Output), "00");
      for (int i = 1; i <= 50; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
      ASSERT_EQ(f.close(), "00");
    }
    KeyedFile f(decls[1 - made]);
    ASSERT_EQ(f.open(name, OpenMode::IO), "00");
    std::string r = nth(7, "R");
    put_at(r, 8, 2, "ZZ");
    ASSERT_TRUE(f.rewrite(r.data()).ok());
    ASSERT_TRUE(f.write(nth(51).data()).ok());
    const auto by_group = walk(f, 2, false);
    ASSERT_EQ(by_group.size(), 51u);
    EXPECT_EQ(by_group.back(), r);
    EXPECT_EQ(f.close(), "00");
    EXPECT_EQ(stored_decl(path(name)).keys[2].holds_records, made == 1);
  }
}

// A rebuild keeps the copies, also when it has to read the records from the pages: the entries
// of the keys, which hold the records' bytes too, are never taken for records.
TEST_F(RecordCopiesTest, RebuildFromThePagesKeepsOneOfEachRecord) {
  {
    KeyedFile f(with_copies());
    ASSERT_EQ(f.open("B.DAT", OpenMode::Output), "00");
    for (int i = 1; i <= 900; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  // The first bytes of pages 2 and 3 (the roots of the first tables) wiped: SQLite cannot read
  // the file, the rebuild goes through its pages.
  std::string bytes = get("B.DAT");
  std::fill(bytes.begin() + 8192, bytes.begin() + 8192 + 64, '\x00');
  std::fill(bytes.begin() + 2 * 8192, bytes.begin() + 2 * 8192 + 64, '\x00');
  put("B.DAT", bytes);
  const RebuildReport rep = rebuild_keyed_file("B.DAT", "ERR.DAT");
  // Records on the wiped pages are lost, and counted (the rebuild is not whole); a key's entry
  // taken for a record would have clashed with the record itself and gone to the error file.
  ASSERT_EQ(rep.result, rebuild_result::kDoneWithErrors);
  EXPECT_EQ(rep.errors, 0u);
  EXPECT_GT(rep.kept, 850u);
  EXPECT_EQ(rep.kept + rep.lost, 900u);
  EXPECT_GE(rep.lost_pages, 1u);
  EXPECT_TRUE(stored_decl(path("B.DAT")).keys[1].holds_records);
  KeyedFile f(with_copies());
  ASSERT_EQ(f.open("B.DAT", OpenMode::Input), "00");
  const auto all = walk(f, 0, false);
  EXPECT_EQ(all.size(), rep.kept);
  for (const std::string& r : all) EXPECT_EQ(r, nth(std::stoi(id_of(r))));
  for (int k = 1; k < 5; ++k) EXPECT_EQ(walk(f, k, false).size(), rep.kept) << "key " << k;
}

}  // namespace
}  // namespace hrb::files
