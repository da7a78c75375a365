// What a start clears of the journals killed commits left: a hot journal rolled back, journals and
// super-journals that hold no commit removed, what another program holds or a journal left still
// names kept; what cannot be rolled back now kept and told.
#include "runtime/files/leftover_journals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Why = KeptJournal::Why;

// The files of the tests' own folders: stores ending in .DAT or .NEW.
bool own(std::string_view name) { return name.ends_with(".DAT") || name.ends_with(".NEW"); }

// A program killed in a commit across files at the moment the commit happens: SQLite has written
// the super-journal and every file's pages, and is about to delete the super-journal.  The child's
// SQLite deletes files through a stand-in of the system's file layer that ends the child there.
sqlite3_vfs* killing_vfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs v = *sqlite3_vfs_find(nullptr);
    static auto* real_delete = v.xDelete;
    v.zName = "kill-at-super-journal";
    v.xDelete = [](sqlite3_vfs* self, const char* name, int sync) {
      if (std::strstr(name, "-mj")) _exit(0);
      return real_delete(self, name, sync);
    };
    return v;
  }();
  return &vfs;
}


class LeftoverJournals : public testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    fs::create_directories(path("DATA"));
  }
  // The helpers of hot_journal.h on a file of the test's folder.
  void make(const std::string& rel, int rows) { testing::make_table(path(rel), rows); }
  int rows(const std::string& rel) { return testing::table_rows(path(rel)); }
  void killed_in_a_commit(const std::string& rel) { testing::killed_in_a_commit(path(rel)); }
  // The same across `files`, committed together (the first one's connection attaches the others):
  // each keeps a hot journal naming the super-journal, which is left beside the first.
  void killed_in_a_commit_across(const std::vector<std::string>& files) {
    const pid_t child = ::fork();
    if (child == 0) {
      sqlite3_vfs_register(killing_vfs(), 0);
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(path(files[0]).c_str(), &db, SQLITE_OPEN_READWRITE, killing_vfs()->zName) != SQLITE_OK) _exit(1);
      std::string sql = "BEGIN; DELETE FROM main.t; INSERT INTO main.t VALUES (1);";
      for (std::size_t i = 1; i < files.size(); ++i) {
        const std::string as = "f" + std::to_string(i);
        sqlite3_exec(db, ("ATTACH '" + path(files[i]).string() + "' AS " + as).c_str(), nullptr, nullptr, nullptr);
        sql += "DELETE FROM " + as + ".t; INSERT INTO " + as + ".t VALUES (1);";
      }
      sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
      _exit(2);   // the commit was not cut short
    }
    int ws = 0;
    ASSERT_EQ(::waitpid(child, &ws, 0), child);
    ASSERT_TRUE(WIFEXITED(ws));
    ASSERT_EQ(WEXITSTATUS(ws), 0);
  }
  // The super-journal left in DATA.
  fs::path super_journal() const {
    for (const auto& e : fs::directory_iterator(path("DATA")))
      if (e.path().filename().string().find("-mj") != std::string::npos) return e.path();
    return {};
  }
  // The sweep as a user whom the files' modes bind; the child tells what it removed and kept, a
  // line each.
  SweptJournals sweep_as_a_user() {
    const std::optional<std::string> text = testing::as_a_user(dir_, [this] {
      const SweptJournals s = clear_leftover_journals(path("DATA"), own);
      std::string text;
      for (const fs::path& p : s.removed) text += "removed\t" + p.string() + "\n";
      for (const KeptJournal& k : s.kept)
        text += std::to_string(static_cast<int>(k.why)) + "\t" + k.journal.string() + "\t" + k.blocker.string() + "\n";
      return text;
    });
    SweptJournals s;
    EXPECT_TRUE(text.has_value());
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string one; std::getline(fields, one, '\t');) f.push_back(one);
      if (f.size() == 2 && f[0] == "removed") s.removed.emplace_back(f[1]);
      else if (f.size() == 3) s.kept.push_back({f[1], static_cast<Why>(std::stoi(f[0])), f[2]});
      else ADD_FAILURE() << line;
    }
    return s;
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
  put("DATA/GONE.NEW-journal", std::string(4096, '\0'));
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

  SweptJournals swept = clear_leftover_journals(path("DATA"), own);
  EXPECT_THAT(swept.removed, UnorderedElementsAre(data("HOT.DAT-journal"), data("LS.DAT-journal"), data("GONE.NEW-journal"),
                                                  data("GONE.NEW-mjABCDEF901")));
  EXPECT_THAT(swept.kept, IsEmpty());
  EXPECT_EQ(rows("DATA/HOT.DAT"), 50);
  EXPECT_EQ(rows("DATA/LS.DAT"), 3);
  for (const char* kept : {"HELD.DAT-journal", "HELD.DAT-mj1A2B3C9D4", "MOVED.DAT-mj0000009FF", "NOTES-mjlater"})
    EXPECT_TRUE(fs::exists(data(kept))) << kept;
  other.end();
  EXPECT_THAT(clear_leftover_journals(path("DATA"), own).removed,
              UnorderedElementsAre(data("HELD.DAT-journal"), data("HELD.DAT-mj1A2B3C9D4"), data("MOVED.DAT-mj0000009FF")));
  EXPECT_EQ(rows("DATA/HELD.DAT"), 3);
}

// What cannot be rolled back at the start stays as it is, and is told: a super-journal that cannot
// be read (its commit did not happen, and only its list names its journals), a hot journal whose
// file is missing, one that cannot be written or whose file cannot be.  Once the cause is put
// right, the next sweep rolls each back: every file as before the killed commit, none half.
TEST_F(LeftoverJournals, WhatCannotBeRolledBackStaysAndIsTold) {
  constexpr const char* kSuper = "the super-journal";
  struct Kept {
    const char* journal;   // in DATA, or kSuper
    Why why;
    const char* blocker;
  };
  struct Case {
    const char* what;
    std::vector<const char*> files;   // each killed in one commit
    std::function<void()> damage, mend;
    std::vector<Kept> told;
  };
  const auto mode = [this](const char* rel, fs::perms p) {
    return [this, rel, p] { fs::permissions(data(rel), p); };
  };
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write, ro = fs::perms::owner_read;
  const Case cases[] = {
      {"a super-journal that cannot be read, with its journals",
       {"A.DAT", "B.DAT"},
       [this] { fs::permissions(super_journal(), fs::perms::none); },
       [this] { fs::permissions(super_journal(), fs::perms::owner_read | fs::perms::owner_write); },
       {{kSuper, Why::Unreadable, kSuper}}},
      {"a hot journal whose file is missing",
       {"A.DAT"},
       [this] { fs::rename(data("A.DAT"), path("A.DAT")); },
       [this] { fs::rename(path("A.DAT"), data("A.DAT")); },
       {{"A.DAT-journal", Why::FileMissing, "A.DAT"}}},
      {"a hot journal that cannot be written", {"A.DAT"}, mode("A.DAT-journal", ro), mode("A.DAT-journal", rw),
       {{"A.DAT-journal", Why::Unwritable, "A.DAT-journal"}}},
      {"a hot journal whose file cannot be written", {"A.DAT"}, mode("A.DAT", ro), mode("A.DAT", rw),
       {{"A.DAT-journal", Why::Unwritable, "A.DAT"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path("DATA"));
    fs::create_directories(path("DATA"));
    std::vector<std::string> rels;
    for (const char* f : c.files) {
      rels.push_back(std::string("DATA/") + f);
      make(rels.back(), 50);
    }
    if (rels.size() == 1) killed_in_a_commit(rels[0]);
    else killed_in_a_commit_across(rels);
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(path("DATA")))
      if (const std::string n = e.path().filename().string(); n.ends_with("-journal") || n.find("-mj") != std::string::npos)
        left.push_back(e.path());
    ASSERT_EQ(left.size(), rels.size() + (rels.size() > 1 ? 1 : 0));
    c.damage();

    const SweptJournals swept = sweep_as_a_user();
    EXPECT_THAT(swept.removed, IsEmpty());
    std::vector<std::string> told, expected;
    for (const KeptJournal& k : swept.kept)
      told.push_back(k.journal.string() + " " + std::to_string(static_cast<int>(k.why)) + " " + k.blocker.string());
    const auto at = [&](const char* rel) { return rel == kSuper ? super_journal().string() : data(rel).string(); };
    for (const Kept& k : c.told)
      expected.push_back(at(k.journal) + " " + std::to_string(static_cast<int>(k.why)) + " " + at(k.blocker));
    EXPECT_EQ(told, expected);
    for (const fs::path& p : left) EXPECT_TRUE(fs::exists(p)) << p;

    c.mend();
    const SweptJournals after = clear_leftover_journals(path("DATA"), own);
    EXPECT_THAT(after.kept, IsEmpty());
    for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
    for (const std::string& rel : rels) EXPECT_EQ(rows(rel), 50) << rel;
  }
}


// A file's journal is told kept (and the consolidation, the new year, the recovery, the
// registration and the company deletion refused for it) only when no program's commit holds it:
// beside another program's commit under way, whose journal is hot as a killed commit's is, it is
// none, however that journal is to this user (another user's that this one cannot write) and
// however the commit ends while it is judged.  Once that program is gone, the journal it left is
// kept as before.
TEST_F(LeftoverJournals, AnotherProgramsCommitUnderWayHoldsNoJournalKept) {
  const fs::path file = data("A.DAT"), journal = data("A.DAT-journal");
  const auto told = [file] {
    const std::optional<KeptJournal> k = kept_journal(file);
    return k ? std::to_string(static_cast<int>(k->why)) + " " + k->blocker.filename().string() : std::string("none");
  };
  // SQLite's journal magic at the journal's head: its commit has synced it and is writing the file.
  const auto hot = [journal] {
    const std::array<unsigned char, 8> magic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::array<char, 8> head{};
    std::ifstream in(journal, std::ios::binary);
    return in.read(head.data(), head.size()) && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
  };
  make("DATA/A.DAT", 50);
  {
    // The journal not writable to the user who judges it.
    testing::CommitUnderWay other(file);
    ASSERT_TRUE(other.holds());
    ASSERT_TRUE(hot());
    fs::permissions(journal, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(testing::as_a_user(dir_, told), "none");
    EXPECT_FALSE(roll_back_journal(file));   // waited for, as its write lock is
    EXPECT_TRUE(other.ask());
  }
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(rows("DATA/A.DAT"), 400);
  {
    // The commit ending while the judgement is under way: the judgement stopped once it has read
    // the journal (or ended before that), the commit let go on, then the judgement.
    testing::CommitUnderWay other(file);
    ASSERT_TRUE(other.holds());
    ASSERT_TRUE(hot());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t judge = ::fork();
    if (judge == 0) {
      ::close(out[0]);
      ::setenv("HRB_STOP_AT", "journal.read", 1);
      const std::string t = told();
      _exit(::write(out[1], t.data(), t.size()) == static_cast<ssize_t>(t.size()) ? 0 : 1);
    }
    ::close(out[1]);
    int ws = 0;
    ASSERT_EQ(::waitpid(judge, &ws, WUNTRACED), judge);
    EXPECT_TRUE(other.ask());
    ASSERT_FALSE(fs::exists(journal));
    if (WIFSTOPPED(ws)) {
      ::kill(judge, SIGCONT);
      ASSERT_EQ(::waitpid(judge, &ws, 0), judge);
    }
    std::string verdict;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) verdict.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
    EXPECT_EQ(verdict, "none");
  }
  // The program killed in its commit: its journal kept while the user cannot write it.
  killed_in_a_commit("DATA/A.DAT");
  ASSERT_TRUE(hot());
  fs::permissions(journal, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(testing::as_a_user(dir_, told), std::to_string(static_cast<int>(Why::Unwritable)) + " A.DAT-journal");
}

}  // namespace
}  // namespace hrb::files
