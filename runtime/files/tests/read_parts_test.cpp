// Reading a keyed file in parts at once (KeyedFile::read_parts).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/read_ahead.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;

class ReadPartsTest : public TestDir {
 protected:
  static std::string nth(int i) {
    char id[8], code[8], tag[8];
    snprintf(id, sizeof id, "%04d", i);
    snprintf(code, sizeof code, "%04X", i);
    snprintf(tag, sizeof tag, "%04o", i);
    std::string r = rec(id, code, "G" + std::to_string(i % 3), "P" + std::to_string(i));
    put_at(r, 12, 4, tag);
    return r;
  }
  void make(int n) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  // Each part's records as read (up to 4095 records: the tag is 4 octal digits).
  static std::vector<std::vector<std::string>> parts(KeyedFile& f, const std::vector<std::string>& bounds, FileStatus* st = nullptr) {
    std::vector<std::vector<std::string>> out(bounds.size() + 1);
    const FileStatus s = f.read_parts(bounds, [&](std::size_t p, const char* r) {
      out.at(p).emplace_back(r, 24);
      return true;
    });
    if (st) {
      *st = s;
    } else {
      EXPECT_EQ(s, "00");
    }
    return out;
  }
  // The records from `from` to below `to` as written.
  static std::vector<std::string> expected(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(nth(i));
    return out;
  }
};

// Each part holds the records of its range in key order, whatever the bounds: one part, several,
// parts left empty by bounds beyond the records or by equal bounds.
TEST_F(ReadPartsTest, EachPartHoldsItsRangeInOrder) {
  make(3900);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  struct Case {
    std::vector<std::string> bounds;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {
      {{}, {{1, 3901}}},
      {{"3000"}, {{1, 3000}, {3000, 3901}}},
      {{"0500", "2000", "2000", "3777"}, {{1, 500}, {500, 2000}, {2000, 2000}, {2000, 3777}, {3777, 3901}}},
      {{"0000", "9999"}, {{1, 1}, {1, 3901}, {3901, 3901}}},
  };
  for (const Case& c : cases) {
    const auto got = parts(f, c.bounds);
    ASSERT_EQ(got.size(), c.ranges.size());
    for (std::size_t p = 0; p < got.size(); ++p)
      EXPECT_EQ(got[p], expected(c.ranges[p].first, c.ranges[p].second)) << "part " << p << " of " << c.bounds.size() + 1;
  }
  // The file has no position after it; a start gives one again.
  std::string r = nth(1);
  EXPECT_EQ(f.read_next(r.data()), status::kNoPosition);
  ASSERT_EQ(f.start(r.data(), Rel::GE), "00");
  ASSERT_EQ(f.read_next(r.data()), "00");
  EXPECT_EQ(r, nth(1));
}

// What this program has written and not yet committed is read too (the parts are then read on
// its own connection, one after the other), and a part can be stopped.
TEST_F(ReadPartsTest, UncommittedWritesAndAStoppedPart) {
  make(3000);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  ASSERT_TRUE(f.write(nth(3001).data()).ok());
  ASSERT_EQ(f.remove(nth(2).data()), "00");
  auto got = parts(f, {"1000"});
  std::vector<std::string> low = expected(1, 1000);
  low.erase(low.begin() + 1);
  EXPECT_EQ(got[0], low);
  EXPECT_EQ(got[1], expected(1000, 3002));
  ASSERT_EQ(commit_all(), "00");
  for (bool committed : {true, false}) {
    if (!committed) {
      ASSERT_TRUE(f.write(nth(3002).data()).ok());
    }
    std::vector<std::size_t> counts(2);
    EXPECT_EQ(f.read_parts({"1000"}, [&](std::size_t p, const char*) { return ++counts[p] < 10 || p == 1; }), "00");
    EXPECT_EQ(counts[0], 10u);
    EXPECT_EQ(counts[1], committed ? 2002u : 2003u);
  }
  EXPECT_EQ(f.close(), "00");
}

// A failure of `take` ends the reading (every part's thread) and reaches the caller; a record
// damaged in the store is told as damage; the file serves on after both.
TEST_F(ReadPartsTest, FailuresEndTheReading) {
  make(3900);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path("K.DAT").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE hrb_rec SET d = x'00' WHERE k0 = CAST('3500' AS BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  std::size_t n = 0;
  EXPECT_THROW(ignore(f.read_parts({"1000", "3000"},
                                    [&](std::size_t, const char*) -> bool {
                                      if (++n == 2000) throw std::runtime_error("stop");
                                      return true;
                                    }),
                     "it throws"),
               std::runtime_error);
  FileStatus st;
  const auto got = parts(f, {"1000", "3000"}, &st);
  EXPECT_EQ(st, status::kDamaged);
  EXPECT_EQ(got[0], expected(1, 1000));
  EXPECT_EQ(got[1], expected(1000, 3000));
  EXPECT_EQ(got[2], expected(3000, 3500));
  // A single part likewise: the records before the damage, then the damage; a stop is no failure.
  std::size_t seen = 0;
  EXPECT_EQ(f.read_parts({}, [&](std::size_t, const char*) { return ++seen > 0; }), status::kDamaged);
  EXPECT_EQ(seen, 3499u);
  seen = 0;
  EXPECT_EQ(f.read_parts({}, [&](std::size_t, const char*) { return ++seen < 2500; }), "00");
  EXPECT_EQ(seen, 2500u);
  std::string r = nth(1234);
  EXPECT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(f.close(), "00");
}

// A file large enough to be cut on two levels of its prime-key table (records of 200 bytes
// written in a scattered order) is read in ranges by several threads: every record once, in key
// order; the marks are ascending keys of its records; a take that throws or stops ends every
// thread.
// The large file: kBigCount records of 200 bytes, record i keyed i * 7, written in a scattered order.
const FileDecl kBig{"BIG", 200, {KeyDecl{{{0, 8}}}}};
constexpr int kBigCount = 20000;
std::string big(int i) {
  char k[16];
  snprintf(k, sizeof k, "%08d", i * 7);
  std::string r(200, static_cast<char>('a' + i % 26));
  r.replace(0, 8, k);
  return r;
}
void make_big(const char* name) {
  KeyedFile f(kBig);
  ASSERT_EQ(f.open(name, OpenMode::Output), "00");
  for (int i = 0; i < kBigCount; ++i) ASSERT_TRUE(f.write(big(i * 7919 % kBigCount).data()).ok());
  ASSERT_EQ(f.close(), "00");
}

TEST_F(ReadPartsTest, ALargeFileIsReadInRangesInKeyOrder) {
  const FileDecl& d = kBig;
  constexpr int kCount = kBigCount;
  make_big("B.DAT");
  std::uint32_t root = 0;
  sqlite3* db = nullptr;
  {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path("B.DAT").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'hrb_rec'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    root = static_cast<std::uint32_t>(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
  }
  const std::vector<std::string> marks = detail::prime_key_marks(db, root, 127);
  EXPECT_EQ(marks.size(), 127u);
  EXPECT_TRUE(std::adjacent_find(marks.begin(), marks.end(), std::greater_equal<>()) == marks.end());
  for (const std::string& m : marks) {
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(std::stoi(m) % 7, 0) << m;
    EXPECT_LT(std::stoi(m) / 7, kCount) << m;
  }
  EXPECT_TRUE(detail::prime_key_marks(db, 0, 127).empty());
  sqlite3_close(db);

  KeyedFile f(d);
  ASSERT_EQ(f.open("B.DAT", OpenMode::Input), "00");
  int taken = 0, misplaced = 0;
  EXPECT_EQ(f.read_parts({}, [&](std::size_t p, const char* r) {
    misplaced += p != 0 || std::string(r, 200) != big(taken);
    ++taken;
    return true;
  }), "00");
  EXPECT_EQ(taken, kCount);
  EXPECT_EQ(misplaced, 0);
  taken = 0;
  EXPECT_THROW(ignore(f.read_parts({}, [&](std::size_t, const char*) -> bool {
                        if (++taken == 12345) throw std::runtime_error("stop");
                        return true;
                      }),
                      "it throws"),
               std::runtime_error);
  taken = 0;
  EXPECT_EQ(f.read_parts({}, [&](std::size_t, const char*) { return ++taken < 5000; }), "00");
  EXPECT_EQ(taken, 5000);
  std::string r = big(777);
  EXPECT_EQ(f.read(r.data()), "00");
  EXPECT_EQ(r, big(777));
  EXPECT_EQ(f.close(), "00");
}

// A read the disk fails in any of the reading threads, at positions spread over the whole read,
// ends the reading with an input-output error ("95"), never as a damaged file, and a reading that
// ends well has given every record once.
TEST_F(ReadPartsTest, AReadTheDiskFailsInAnyThreadIsAnInputOutputError) {
  using hrb::testing::FailCalls;
  make_big("B.DAT");
  KeyedFile f(kBig);
  ASSERT_EQ(f.open("B.DAT", OpenMode::Input), "00");
  int taken = 0;
  const auto read_all = [&] {
    taken = 0;
    return f.read_parts({}, [&](std::size_t, const char*) { return ++taken > 0; });
  };
  FailCalls::count(hrb::testing::kRead, "B.DAT");
  ASSERT_EQ(read_all(), "00");
  const int reads = FailCalls::counted();
  FailCalls::off();
  ASSERT_GT(reads, 100);
  int failures = 0;
  for (int n = 1; n <= reads; n += reads / 40) {
    SCOPED_TRACE(n);
    FailCalls::fail(hrb::testing::kRead, "B.DAT", n, EIO);
    const FileStatus st = read_all();
    FailCalls::off();
    if (st.ok()) {
      EXPECT_EQ(taken, kBigCount);
      continue;
    }
    ++failures;
    EXPECT_EQ(st, status::kIoError);
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(f.close(), "00");
}

// A large file opened and read again and again in ranges by several threads reads the same pages
// each time:
// the calls of the system that read it are as many in every reading, so that a sweep that fails
// the n-th of them fails the same call each time.  (Before, the threads took the next range free,
// and the pages each of their connections read again varied with the timing.)
TEST_F(ReadPartsTest, ALargeFileIsReadCallForCallTheSameEachTime) {
  using hrb::testing::FailCalls;
  make_big("B.DAT");
  std::vector<int> reads;
  for (int round = 0; round < 6; ++round) {
    KeyedFile f(kBig);
    FailCalls::count(hrb::testing::kRead, "B.DAT");
    ASSERT_EQ(f.open("B.DAT", OpenMode::Input), "00");
    int taken = 0;
    EXPECT_EQ(f.read_parts({}, [&](std::size_t, const char*) { return ++taken > 0; }), "00");
    EXPECT_EQ(f.close(), "00");
    reads.push_back(FailCalls::counted());
    FailCalls::off();
    EXPECT_EQ(taken, kBigCount);
  }
  EXPECT_EQ(std::count(reads.begin(), reads.end(), reads.front()), static_cast<long>(reads.size())) << ::testing::PrintToString(reads);
}

// Each record comes with the key the file stores it under, whichever way it is read (a large file
// in ranges by several threads, a small one in parts at once, uncommitted writes on the program's
// own connection): a record whose stored key was changed, its bytes as they were, comes with
// that key, which is not the one its bytes say; every other with its own.
TEST_F(ReadPartsTest, EachRecordComesWithTheKeyItIsStoredUnder) {
  make(3000);
  make_big("B.DAT");
  const auto move_key = [&](const char* file, const char* from, const char* to) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path(file).c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("UPDATE hrb_rec SET k0 = CAST('") + to + "' AS BLOB) WHERE k0 = CAST('" + from + "' AS BLOB)";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
  };
  move_key("K.DAT", "1234", "1234X");   // another length than the key's
  move_key("K.DAT", "2001", "9000");
  move_key("K.DAT", "2000", "2001");    // the key of another record of the file
  move_key("B.DAT", "00000700", "00000701");
  struct Case {
    const char* what;
    const char* file;
    FileDecl decl;
    std::vector<std::string> bounds;
    bool uncommitted;
    std::size_t records;
    std::vector<std::pair<std::string, std::string>> astray;   // stored key, the record's own
  };
  const Case cases[] = {
      {"a large file in ranges", "B.DAT", kBig, {}, false, kBigCount, {{"00000701", "00000700"}}},
      {"a small file in parts", "K.DAT", fixture_decl(), {"1000", "2500"}, false, 3000,
       {{"1234X", "1234"}, {"9000", "2001"}, {"2001", "2000"}}},
      {"uncommitted writes", "K.DAT", fixture_decl(), {"1000"}, true, 3001, {{"1234X", "1234"}, {"9000", "2001"}, {"2001", "2000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyedFile f(c.decl);
    ASSERT_EQ(f.open(c.file, c.uncommitted ? OpenMode::IO : OpenMode::Input), "00");
    if (c.uncommitted) {
      ASSERT_TRUE(f.write(nth(3001).data()).ok());
    }
    std::size_t n = 0;
    std::vector<std::pair<std::string, std::string>> astray;
    const std::size_t key_len = c.decl.keys[0].length();
    EXPECT_EQ(f.read_parts(c.bounds, [&](std::size_t, const char* r, std::string_view stored) {
      ++n;
      if (!stored_under_its_key(c.decl, r, stored)) astray.emplace_back(stored, std::string(r, key_len));
      EXPECT_EQ(stored_under_its_key(c.decl, r, stored), stored == std::string_view(r, key_len));
      return true;
    }), "00");
    EXPECT_EQ(n, c.records);
    std::sort(astray.begin(), astray.end());
    std::vector<std::pair<std::string, std::string>> want = c.astray;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(astray, want);
    EXPECT_EQ(f.close(), "00");
  }
}

// A key of two segments is the record's own only when both are there, in their order, and
// nothing else is.
TEST(StoredUnderItsKey, EverySegmentInItsOrderAndNothingElse) {
  const FileDecl d{"TWO", 10, {KeyDecl{{{6, 2}, {0, 3}}}}};
  const std::string r = "abcdefGHij";
  struct Case {
    const char* stored;
    bool own;
  } cases[] = {{"GHabc", true}, {"abcGH", false}, {"GHab", false}, {"GHabcd", false}, {"GHabd", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(stored_under_its_key(d, r.data(), c.stored), c.own) << c.stored;
}

}  // namespace
}  // namespace hrb::files
