// A large load into an empty file, in one transaction with many flushes: the alternate keys are
// built at the end from sorted runs, and whatever reads or changes the file part way gets the
// keys built first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/store.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using testing::TestDir;

// 32-byte records: id (0,6) prime; key 1 code (6,4) + id, holding the records; key 2 group
// (10,2) with duplicates, holding the records; key 3 tag (12,6) unique, without the prime key;
// payload (18,14).
const FileDecl& load_decl() {
  static const FileDecl d{"LOAD", 32,
                          {KeyDecl{{{0, 6}}},
                           KeyDecl{{{6, 4}, {0, 6}}, false, true},
                           KeyDecl{{{10, 2}}, true, true},
                           KeyDecl{{{12, 6}}}}};
  return d;
}

std::string load_rec(int id, const char* payload = "first") {
  char b[40];
  std::snprintf(b, sizeof b, "%06d%04d%02d%06d%-14s", id, (id * 37) % 1000, (id * 11) % 23, 900000 - id, payload);
  return std::string(b, 32);
}

class LoadTest : public TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    limit_ = batch_limit();
    set_batch_limit(4 << 10);   // a flush every few dozen records
    set_auto_commit_every(1 << 30);
  }
  void TearDown() override {
    set_batch_limit(limit_);
    TestDir::TearDown();
  }
  // Every key of the file reads the records of `live` (in the order they were first written) in
  // its order, duplicates of key 2 in the order of writing.
  void expect_keys(const std::vector<std::string>& live) {
    KeyedFile f(load_decl());
    ASSERT_EQ(f.open("LOAD.DAT", OpenMode::Input), "00");
    for (int k = 0; k < 4; ++k) {
      std::vector<std::string> want = live;
      std::stable_sort(want.begin(), want.end(), [&](const std::string& a, const std::string& b) {
        std::string ka, kb;
        detail::extract_key(load_decl(), k, a.data(), ka);
        detail::extract_key(load_decl(), k, b.data(), kb);
        return ka < kb;
      });
      std::string r(32, '\0');
      std::vector<std::string> got;
      if (f.start(r.data(), Rel::GE, k) == status::kOk)
        while (f.read_next(r.data()) == status::kOk) got.push_back(r);
      EXPECT_EQ(got, want) << "key " << k;
    }
    EXPECT_EQ(f.close(), "00");
  }
  std::size_t limit_ = 0;
};

// Ids in a scattered order, so that every run covers the whole range of each key.
std::vector<int> scattered(int n) {
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) ids.push_back((i * 7919) % n + 1);
  return ids;
}

TEST_F(LoadTest, KeysBuiltAtTheEndOrWhenTheLoadIsInterrupted) {
  enum class Midway { Nothing, ReadByKey, ReadByPrime, Rewrite, Delete, UniqueClash };
  for (Midway m : {Midway::Nothing, Midway::ReadByKey, Midway::ReadByPrime, Midway::Rewrite, Midway::Delete, Midway::UniqueClash}) {
    SCOPED_TRACE(static_cast<int>(m));
    std::filesystem::remove(path("LOAD.DAT"));
    const std::vector<int> ids = scattered(1500);
    std::vector<std::string> live;
    KeyedFile f(load_decl());
    ASSERT_EQ(f.open("LOAD.DAT", OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
    ASSERT_EQ(f.open("LOAD.DAT", OpenMode::IO), "00");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i == ids.size() / 2) {
        std::string r = live[100];
        switch (m) {
          case Midway::Nothing: break;
          case Midway::ReadByKey: {
            // The first record in code order, from the tree built so far.
            std::string first = *std::min_element(live.begin(), live.end(), [](const std::string& a, const std::string& b) {
              return a.substr(6, 4) + a.substr(0, 6) < b.substr(6, 4) + b.substr(0, 6);
            });
            std::string s(32, '\0');
            ASSERT_EQ(f.start(s.data(), Rel::GE, 1), "00");
            ASSERT_EQ(f.read_next(s.data()), "00");
            EXPECT_EQ(s, first);
            break;
          }
          case Midway::ReadByPrime:
            ASSERT_EQ(f.read(r.data()), "00");
            EXPECT_EQ(r, live[100]);
            break;
          case Midway::Rewrite:
            r.replace(18, 14, "rewritten     ");
            ASSERT_TRUE(f.rewrite(r.data()).ok());
            live[100] = r;
            break;
          case Midway::Delete:
            ASSERT_EQ(f.remove(r.data()), "00");
            live.erase(live.begin() + 100);
            break;
          case Midway::UniqueClash: {
            // A new id with the tag of a record flushed before: "22", nothing written.
            std::string c = load_rec(999999);
            c.replace(12, 6, r.substr(12, 6));
            EXPECT_EQ(f.write(c.data()), "22");
            break;
          }
        }
      }
      const std::string r = load_rec(ids[i]);
      const FileStatus w = f.write(r.data());
      ASSERT_TRUE(w == status::kOk || w == status::kDuplicateAlternate) << w.str();
      live.push_back(r);
    }
    // A prime key written again: "22" against the records flushed before.
    const std::string again = load_rec(ids[3], "again");
    EXPECT_EQ(f.write(again.data()), "22");
    ASSERT_EQ(f.close(), "00");
    expect_keys(live);
  }
}

TEST_F(LoadTest, AnAbandonedLoadLeavesTheFileAsCommitted) {
  KeyedFile f(load_decl());
  ASSERT_EQ(f.open("LOAD.DAT", OpenMode::Output), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("LOAD.DAT", OpenMode::IO), "00");
  ASSERT_EQ(begin_unit({&f}), "00");
  for (int id : scattered(800)) ASSERT_TRUE(f.write(load_rec(id).data()).ok());
  abandon_unit({&f});
  // The load given up keeps nothing, of the records or of its runs: a new load starts clean.
  std::vector<std::string> live;
  for (int id : scattered(600)) {
    live.push_back(load_rec(id, "second"));
    ASSERT_TRUE(f.write(live.back().data()).ok());
  }
  ASSERT_EQ(f.close(), "00");
  expect_keys(live);
}

}  // namespace
}  // namespace hrb::files
