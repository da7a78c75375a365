// What a screen loaded for a change: compared, under the change's locks, with what the file holds.
#include "runtime/files/loaded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using ::testing::ElementsAre;
using testing::TestDir;
using namespace testing::fixture;

class LoadedTest : public TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    make();
  }
  // K.DAT made anew: three records of the part A, two of B.
  void make() {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
    for (const char* id : {"A001", "A002", "A003", "B004", "B005"}) ASSERT_TRUE(f.write(r(id).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  // Record `id` with its payload (its code the id in lower case).
  static std::string r(std::string id, const char* pay = "one") {
    std::string code = id;
    code[0] = static_cast<char>(code[0] - 'A' + 'a');
    return rec(id, code, "G1", pay);
  }
  void TearDown() override {
    set_busy_wait(5000);
    TestDir::TearDown();
  }
  // Another program's step on K.DAT, in a process of its own, committed: true when it went in.
  static bool other_program(const std::function<bool(KeyedFile&)>& step) {
    const pid_t pid = fork();
    if (pid == 0) {
      KeyedFile o(fixture_decl());
      _exit(o.open("K.DAT", OpenMode::IO).ok() && step(o) && o.close().ok() ? 0 : 1);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    return WIFEXITED(ws) && WEXITSTATUS(ws) == 0;
  }
  static std::string key(const char* id) { return rec(id, "", ""); }
};

// Each thing another program may do to the records a change was loaded from, or beside them,
// against what the comparison answers: only a change of what the screen loaded refuses it.
TEST_F(LoadedTest, OnlyAChangeOfWhatWasLoadedRefusesTheChange) {
  struct Case {
    const char* what;
    std::function<bool(KeyedFile&)> step;
    FileStatus stands;
  };
  const std::vector<Case> cases = {
      {"nothing", [](KeyedFile&) { return true; }, status::kOk},
      {"a loaded record rewritten", [](KeyedFile& o) { return o.rewrite(r("A002", "two").data()).ok(); },
       status::kChangedSinceLoaded},
      {"a loaded record rewritten as it was", [](KeyedFile& o) { return o.rewrite(r("A002").data()).ok(); },
       status::kOk},
      {"a loaded record deleted", [](KeyedFile& o) { return o.remove(key("A003").data()).ok(); }, status::kChangedSinceLoaded},
      {"a record added to the part", [](KeyedFile& o) { return o.write(r("A006").data()).ok(); },
       status::kChangedSinceLoaded},
      {"a record added where none was found", [](KeyedFile& o) { return o.write(r("C007").data()).ok(); },
       status::kChangedSinceLoaded},
      {"another record rewritten", [](KeyedFile& o) { return o.rewrite(r("B005", "two").data()).ok(); },
       status::kOk},
      {"a record added beside", [](KeyedFile& o) { return o.write(r("B008").data()).ok(); }, status::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make();
    {
      KeyedFile f(fixture_decl());
      ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
      Loaded loaded;
      const Got<std::vector<std::string>> part = loaded.load(f, key("A000"), 1);   // the A records
      ASSERT_TRUE(part);
      EXPECT_EQ(part->size(), 3u);
      EXPECT_TRUE(loaded.get(f, key("C007")).none());   // kept as none
      ASSERT_EQ(commit_all(), "00");                    // the screen's event ends
      ASSERT_TRUE(other_program(c.step));
      KeyedFile* changed = nullptr;
      EXPECT_EQ(loaded.stands(&changed), c.stands);
      EXPECT_EQ(changed, c.stands.ok() ? nullptr : &f);
      ASSERT_EQ(commit_all(), "00");
    }
  }
}

// The comparison is made under the change's write locks: another program's commit of the same
// file waits for the change, so nothing can come between the comparison and the change's commit.
TEST_F(LoadedTest, TheComparisonHoldsTheFileUntilTheChangeCommits) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  Loaded loaded;
  ASSERT_TRUE(loaded.load(f, key("A002")));
  ASSERT_EQ(commit_all(), "00");
  ASSERT_EQ(loaded.stands(), "00");
  const auto rewrite_a002 = [](KeyedFile& o) {
    set_busy_wait(50);
    return o.rewrite(r("A002", "other").data()).ok() && commit_all().ok();
  };
  EXPECT_FALSE(other_program(rewrite_a002));   // refused: the change holds the file
  for (const std::string& was : loaded.records<std::string>(f)) ASSERT_TRUE(f.rewrite(r(id_of(was), "mine").data()).ok());
  ASSERT_EQ(commit_all(), "00");
  EXPECT_TRUE(other_program(rewrite_a002));    // once it is committed
  // What this program stored over the records counts as a change too: loaded again, it stands.
  EXPECT_EQ(loaded.stands(), status::kChangedSinceLoaded);
  ASSERT_EQ(commit_all(), "00");
  ASSERT_TRUE(loaded.load(f, key("A002")));
  EXPECT_EQ(loaded.stands(), "00");
}

// A record loaded with the fields its screen shows named: another program's change of its other
// fields is no change of what was shown; one of a named field is, and so is the record gone.
TEST_F(LoadedTest, ARecordComparedByItsFieldsStandsThroughAChangeOfTheOthers) {
  const FieldInfo payload{"payload", 16, 8};
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  Loaded loaded;
  ASSERT_TRUE(loaded.get(f, key("A002"), {payload}));
  ASSERT_EQ(commit_all(), "00");
  std::string other_group = r("A002");
  put_at(other_group, 8, 2, "G2");
  ASSERT_TRUE(other_program([&](KeyedFile& o) { return o.rewrite(other_group.data()).ok(); }));
  EXPECT_EQ(loaded.stands(), "00");
  ASSERT_EQ(commit_all(), "00");
  ASSERT_TRUE(other_program([](KeyedFile& o) { return o.rewrite(r("A002", "two").data()).ok(); }));
  EXPECT_EQ(loaded.stands(), status::kChangedSinceLoaded);
  ASSERT_EQ(commit_all(), "00");
  ASSERT_TRUE(loaded.get(f, key("A002"), {payload}));
  ASSERT_EQ(commit_all(), "00");
  ASSERT_TRUE(other_program([](KeyedFile& o) { return o.remove(key("A002").data()).ok(); }));
  EXPECT_EQ(loaded.stands(), status::kChangedSinceLoaded);
  ASSERT_EQ(commit_all(), "00");
}

// Another program holding the file past the busy wait: "93", the file named, nothing compared.
TEST_F(LoadedTest, AFileAnotherProgramHoldsIsTheLock) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  Loaded loaded;
  ASSERT_TRUE(loaded.load(f, key("A001"), 1));
  ASSERT_EQ(commit_all(), "00");
  int go[2], held[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(held), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    KeyedFile o(fixture_decl());
    char c = 0;
    const bool ok = o.open("K.DAT", OpenMode::IO).ok() && begin_unit({&o}).ok();
    c = ok ? 1 : 0;
    if (write(held[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(2);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(held[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  set_busy_wait(50);
  KeyedFile* changed = nullptr;
  EXPECT_EQ(loaded.stands(&changed), "93");
  EXPECT_EQ(changed, &f);
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int ws = 0;
  waitpid(pid, &ws, 0);
  EXPECT_EQ(loaded.stands(), "00");
  ASSERT_EQ(commit_all(), "00");
}

// The load and the comparison move no position: a screen loads the lines of a page in the middle
// of its walk of them.  A read that fails loads nothing of that part, and the comparison tells a
// read that fails as that read.
TEST_F(LoadedTest, ReadsMoveNoPositionAndAFailedOneIsTold) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  std::string at(24, ' ');
  ASSERT_EQ(f.read_next(at.data()), "00");
  EXPECT_EQ(id_of(at), "A001");
  Loaded loaded;
  ASSERT_TRUE(loaded.load(f, key("B000"), 1));
  ASSERT_TRUE(loaded.load(f, key("A002")));
  ASSERT_EQ(f.read_next(at.data()), "00");
  EXPECT_EQ(id_of(at), "A002");
  std::vector<std::string> ids;
  for (const std::string& k : loaded.records<std::string>(f)) ids.push_back(id_of(k));
  EXPECT_THAT(ids, ElementsAre("A002", "B004", "B005"));   // every part's, in key order

  inject_fault("K.DAT", Op::Read, 1, "95");
  KeyedFile* changed = nullptr;
  EXPECT_EQ(loaded.stands(&changed), "95");
  EXPECT_EQ(changed, &f);
  inject_fault("K.DAT", Op::Read, 1, "95");
  EXPECT_EQ(loaded.load(f, key("A002")).status(), "95");
  ids.clear();
  for (const std::string& k : loaded.records<std::string>(f)) ids.push_back(id_of(k));
  EXPECT_THAT(ids, ElementsAre("B004", "B005"));   // the part not read again is no longer kept
  EXPECT_EQ(loaded.stands(), "00");
  ASSERT_EQ(commit_all(), "00");
}

}  // namespace
}  // namespace hrb::files
