#include "runtime/files/rebuild.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;
namespace rr = rebuild_result;

class RebuildTest : public TestDir {
 protected:
  static std::string nth(int i) {
    char id[8], code[8], group[4], pay[12];
    snprintf(id, sizeof id, "%04d", i);
    snprintf(code, sizeof code, "C%03d", i);
    snprintf(group, sizeof group, "G%d", i % 7);
    snprintf(pay, sizeof pay, "P%07d", i);
    return rec(id, code, group, pay);
  }
  void make(const std::string& name, int n) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open(name, OpenMode::Output), "00");
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(f.write(nth(i).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  // Every record of the file by the prime key, checked against what was written.
  // What the file keeps of what its rebuilds could not restore, read through a handle of its own.
  static SetAside aside(const std::string& name) {
    KeyedFile f(fixture_decl());
    EXPECT_EQ(f.open(name, OpenMode::Input), "00");
    Got<SetAside> got = set_aside_of(f);
    EXPECT_TRUE(got.read()) << got.status().str();
    files::ignore(f.close(), "read only");
    return got ? *got : SetAside{};
  }
  // Records set aside by their two keys (the key their bytes say, the key they were stored
  // under), as given and as a rebuild keeps them (keys_of: their bytes left out).
  using Keys = std::vector<std::pair<std::string, std::string>>;
  static Keys records(std::initializer_list<std::pair<const char*, const char*>> l) {
    Keys out;
    for (const auto& [key, stored] : l) out.emplace_back(key, stored);
    return out;
  }
  static Keys keys_of(const std::vector<SetAside::Record>& rs) {
    Keys out;
    for (const SetAside::Record& r : rs) out.emplace_back(r.key, r.stored);
    return out;
  }
  // The key a record is stored under changed, its bytes and the alternate keys' entries as they
  // were: as a disk damages the stored key of a record whose bytes are whole.
  void restore_key(const std::string& name, const std::string& from, const std::string& to) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path(name).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE hrb_rec SET k0 = ?2 WHERE k0 = ?1", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_blob(st, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_blob(st, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
  }
  std::map<std::string, std::string> contents(const std::string& name) {
    std::map<std::string, std::string> out;
    KeyedFile f(fixture_decl());
    EXPECT_EQ(f.open(name, OpenMode::Input), "00");
    std::string r(24, ' ');
    while (f.read_next(r.data()) == status::kOk) out[id_of(r)] = r;
    return out;
  }
};

TEST_F(RebuildTest, HealthyFileIsRebuiltWhole) {
  std::filesystem::create_directories(path("DATA"));
  make("DATA\\K.DAT", 300);
  const RebuildReport rep = rebuild_keyed_file("DATA\\K.DAT  ", ".\\DATA\\ERROR-FL.DAT   ");
  EXPECT_EQ(rep.result, rr::kDone);
  EXPECT_EQ(rep.kept, 300u);
  EXPECT_FALSE(std::filesystem::exists(path("DATA/ERROR-FL.DAT")));   // made only when needed
  const auto got = contents("DATA\\K.DAT");
  ASSERT_EQ(got.size(), 300u);
  for (int i = 1; i <= 300; ++i) EXPECT_EQ(got.at(id_of(nth(i))), nth(i));
  // The duplicates of the group key keep their order.
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("DATA\\K.DAT", OpenMode::Input), "00");
  std::string r = rec("", "", "G3");
  ASSERT_EQ(f.start(r.data(), Rel::GE, 2), "00");
  for (int i = 3; i <= 300; i += 7) {
    ASSERT_EQ(f.read_next(r.data()), "00");
    EXPECT_EQ(r, nth(i));
  }
}

// A file larger than what the rebuild writes between two flushes: every record kept, and the
// duplicates of an alternate key still in the order they were written.
TEST_F(RebuildTest, LargeFileIsRebuiltAcrossFlushes) {
  const FileDecl decl{"BIG", 16, {KeyDecl{{{0, 6}}}, KeyDecl{{{6, 2}}, true}}};
  const int n = 70000;
  auto big = [](int i) {
    char r[17];
    std::snprintf(r, sizeof r, "%06d%02d%08d", (i * 7919) % 1000000, i % 13, i);
    return std::string(r, 16);
  };
  {
    KeyedFile f(decl);
    ASSERT_EQ(f.open("BIG.DAT", OpenMode::Output), "00");
    for (int i = 0; i < n; ++i) ASSERT_TRUE(f.write(big(i).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  const RebuildReport rep = rebuild_keyed_file("BIG.DAT", "ERR.DAT");
  EXPECT_EQ(rep.result, rr::kDone);
  EXPECT_EQ(rep.kept, static_cast<std::size_t>(n));
  KeyedFile f(decl);
  ASSERT_EQ(f.open("BIG.DAT", OpenMode::Input), "00");
  std::string r = big(5);
  ASSERT_EQ(f.start(r.data(), Rel::GE, 1), "00");   // group 05
  for (int i = 5; i < n; i += 13) {
    ASSERT_EQ(f.read_next(r.data()), "00");
    ASSERT_EQ(r, big(i));
  }
}

TEST_F(RebuildTest, DamagedPagesKeepTheGoodRecords) {
  const int n = 900;
  make("K.DAT", n);
  std::string bytes = get("K.DAT");
  const std::size_t page = 8192;
  // One record whose bytes no longer agree with its keys: its code (a key) is changed in the
  // record but not in the key column.
  const std::string victim = nth(500);
  const std::size_t at = bytes.find(victim);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = 'Z';
  // A whole leaf page of records wiped, and the first bytes of pages 2 and 3 (the tables'
  // roots: the declaration kept there and the top of the records' tree) as well.
  std::size_t wiped_page = 0;
  const std::size_t in_page = bytes.find(nth(100));
  ASSERT_NE(in_page, std::string::npos);
  wiped_page = in_page / page;
  ASSERT_NE(wiped_page, at / page);
  std::fill(bytes.begin() + static_cast<long>(wiped_page * page), bytes.begin() + static_cast<long>((wiped_page + 1) * page), '\xA5');
  std::fill(bytes.begin() + static_cast<long>(page), bytes.begin() + static_cast<long>(page + 64), '\x00');
  std::fill(bytes.begin() + static_cast<long>(2 * page), bytes.begin() + static_cast<long>(2 * page + 64), '\x00');
  put("K.DAT", bytes);

  const RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  ASSERT_EQ(rep.result, rr::kDoneWithErrors);
  EXPECT_EQ(rep.errors, 1u);
  EXPECT_GT(rep.kept, static_cast<std::size_t>(n) - 150);
  EXPECT_LT(rep.kept, static_cast<std::size_t>(n) - 1);
  std::string damaged = victim;
  damaged[4] = 'Z';
  EXPECT_EQ(get("ERR.DAT"), damaged);
  const auto got = contents("K.DAT");
  EXPECT_EQ(got.size(), rep.kept);
  for (const auto& [id, r] : got) EXPECT_EQ(r, nth(std::stoi(id)));
  EXPECT_EQ(got.count(id_of(nth(100))), 0u);
  // The rebuilt file is whole again: a second rebuild restores it all, once the error file is
  // taken away.
  EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kErrorFileExists);
  std::filesystem::remove(path("ERR.DAT"));
  EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kDone);
}

// What a rebuild set aside is kept in the rebuilt file: every later rebuild, with nothing set
// aside of its own, still names it, until a record is written under its key again.  A record the
// file cannot do without that is not whole leaves the file as it was.
TEST_F(RebuildTest, WhatWasSetAsideStaysKnownUntilItIsBack) {
  make("K.DAT", 20);
  auto damage = [&](int i) {
    std::string bytes = get("K.DAT");
    const std::size_t at = bytes.find(nth(i));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = 'Z';   // its code, a key, changed in the record but not in the key column
    put("K.DAT", bytes);
  };
  damage(5);
  RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  ASSERT_EQ(rep.result, rr::kDoneWithErrors);
  EXPECT_EQ(keys_of(rep.aside), records({{"0005", "0005"}}));
  EXPECT_EQ(keys_of(aside("K.DAT").records), records({{"0005", "0005"}}));
  std::filesystem::remove(path("ERR.DAT"));
  // A rebuild that finds the file whole knows what is still missing.
  rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  EXPECT_EQ(rep.result, rr::kDone);
  EXPECT_EQ(keys_of(rep.aside), records({{"0005", "0005"}}));
  EXPECT_EQ(keys_of(aside("K.DAT").records), records({{"0005", "0005"}}));
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    ASSERT_TRUE(f.write(nth(5).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  EXPECT_EQ(rep.result, rr::kDone);
  EXPECT_TRUE(rep.aside.empty());
  EXPECT_TRUE(aside("K.DAT").empty());

  damage(3);
  rep = rebuild_keyed_file("K.DAT", "ERR.DAT", {.required_key = "0003"});
  EXPECT_EQ(rep.result, rr::kKeptAsItWas);
  EXPECT_EQ(contents("K.DAT").size(), 20u);
  EXPECT_FALSE(std::filesystem::exists(path("ERR.DAT")));
  EXPECT_EQ(aside("K.DAT").unrestorable, std::vector<std::string>{"0003"});
  // Another record not whole is set aside as ever.
  EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT", {.required_key = "0004"}).result, rr::kDoneWithErrors);
}

// A program's mark, set and committed through its handle, is carried by every rebuild of the
// file, read whole or from its pages (a page of records wiped), until the program clears it; a
// mark never set reads as none, and a read of it that fails is its status.
TEST_F(RebuildTest, AMarkAProgramKeepsIsCarriedByEveryRebuild) {
  const auto is_marked = [](const char* name) {
    KeyedFile f(fixture_decl());
    EXPECT_EQ(f.open(name, OpenMode::Input), "00");
    const Got<bool> m = marked(f, "behind");
    EXPECT_TRUE(m.read()) << m.status().str();
    files::ignore(f.close(), "read only");
    return m && *m;
  };
  const auto mark = [](const char* name, bool on) {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open(name, OpenMode::IO), "00");
    ASSERT_EQ(set_mark(f, "behind", on), "00");
    ASSERT_EQ(f.close(), "00");
  };
  for (const bool wipe_a_page : {false, true}) {
    SCOPED_TRACE(wipe_a_page ? "read from its pages" : "read whole");
    std::filesystem::remove(path("K.DAT"));
    std::filesystem::remove(path("ERR.DAT"));
    make("K.DAT", 900);
    EXPECT_FALSE(is_marked("K.DAT"));
    mark("K.DAT", true);
    EXPECT_TRUE(is_marked("K.DAT"));
    if (wipe_a_page) {
      std::string bytes = get("K.DAT");
      const std::size_t page = 8192, at = bytes.find(nth(100)) / page;
      std::fill(bytes.begin() + static_cast<long>(at * page), bytes.begin() + static_cast<long>((at + 1) * page), '\xA5');
      put("K.DAT", bytes);
    }
    EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, wipe_a_page ? rr::kDoneWithErrors : rr::kDone);
    EXPECT_TRUE(is_marked("K.DAT"));
    mark("K.DAT", false);
    EXPECT_FALSE(is_marked("K.DAT"));
    std::filesystem::remove(path("ERR.DAT"));
    rebuild_keyed_file("K.DAT", "ERR.DAT");
    EXPECT_FALSE(is_marked("K.DAT"));
  }
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  inject_fault("K.DAT", Op::Read, 1, status::kIoError);
  EXPECT_EQ(marked(f, "behind").status(), status::kIoError);
  clear_faults();
  files::ignore(f.close(), "read only");
}

// Read from its pages, a file gives back the rows its trees' interior pages hold as well as its
// leaves'; what it lost is counted, and a file that lost records is never told whole.
TEST_F(RebuildTest, FileReadFromItsPagesCountsWhatItLost) {
  const int n = 900;
  const std::size_t page = 8192;
  struct Case {
    const char* what;
    bool cut;            // cut to half its pages, or only the settings' table wiped
  } cases[] = {{"settings page wiped", false}, {"cut to half", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path("K.DAT"));
    std::filesystem::remove(path("ERR.DAT"));
    make("K.DAT", n);
    std::string bytes = get("K.DAT");
    const std::size_t pages = bytes.size() / page;
    ASSERT_GT(pages, 6u);
    if (c.cut) bytes.resize(pages / 2 * page);
    else std::fill(bytes.begin() + static_cast<long>(page), bytes.begin() + static_cast<long>(2 * page), '\0');
    put("K.DAT", bytes);
    const RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
    const auto got = contents("K.DAT");
    EXPECT_EQ(got.size(), rep.kept);
    for (const auto& [id, r] : got) EXPECT_EQ(r, nth(std::stoi(id)));
    EXPECT_EQ(rep.errors, 0u);
    if (!c.cut) {
      EXPECT_EQ(rep.result, rr::kDone);
      EXPECT_EQ(rep.kept, static_cast<std::size_t>(n));
      EXPECT_EQ(rep.lost + rep.lost_pages, 0u);
    } else {
      EXPECT_EQ(rep.result, rr::kDoneWithErrors);
      EXPECT_LT(rep.kept, static_cast<std::size_t>(n));
      EXPECT_GT(rep.lost_pages, 0u);
      EXPECT_LE(rep.kept + rep.lost, static_cast<std::size_t>(n));
    }
    // That records were lost stays known to every later rebuild, which finds the file whole.
    EXPECT_EQ(aside("K.DAT").lost, c.cut);
    EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR2.DAT").result, rr::kDone);
    EXPECT_EQ(aside("K.DAT").lost, c.cut);
    // Ended by the caller that judges what the lost records were, in the file's own commit.
    {
      KeyedFile f(fixture_decl());
      ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
      ASSERT_EQ(forget_set_aside(f, {}, true), "00");
      ASSERT_EQ(f.close(), "00");
    }
    EXPECT_FALSE(aside("K.DAT").lost);
    std::filesystem::remove(path("ERR2.DAT"));
  }
}

// A record set aside is named by the key its bytes say: the key it was stored under may be what
// was damaged.  Unless the rebuilt file holds that key as another record's: then its bytes' key
// is what was damaged.  Either key written again brings it back; a key nothing names any more is
// ended by the caller.
TEST_F(RebuildTest, ARecordSetAsideIsNamedByTheKeyItsBytesSay) {
  make("K.DAT", 20);
  restore_key("K.DAT", "0005", "0095");
  {
    std::string bytes = get("K.DAT");
    const std::size_t at = bytes.find(nth(6));   // its own key says 0007, a record kept whole
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = '7';
    put("K.DAT", bytes);
  }
  RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  ASSERT_EQ(rep.result, rr::kDoneWithErrors);
  EXPECT_EQ(rep.errors, 2u);
  EXPECT_EQ(keys_of(rep.aside), records({{"0006", "0006"}, {"0005", "0095"}}));
  EXPECT_EQ(aside("K.DAT").records, rep.aside);

  // The record of 0005 written again: back; a later rebuild keeps the other alone.
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    ASSERT_TRUE(f.write(nth(5).data()).ok());
    ASSERT_EQ(f.close(), "00");
  }
  std::filesystem::remove(path("ERR.DAT"));
  rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
  EXPECT_EQ(rep.result, rr::kDone);
  EXPECT_EQ(keys_of(rep.aside), records({{"0006", "0006"}}));
  {
    KeyedFile f(fixture_decl());
    ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
    ASSERT_EQ(forget_set_aside(f, {"0006"}, false), "00");
    ASSERT_EQ(f.close(), "00");
  }
  EXPECT_TRUE(aside("K.DAT").empty());
}

// A record set aside keeps its bytes as the rebuild found them (whole under a damaged stored key,
// its own key changed, cut short) in the file itself, read by every later run and carried by every
// later rebuild while it is not back; a row that a rebuild wrote before the bytes were kept reads
// with its keys alone.
TEST_F(RebuildTest, ARecordSetAsideKeepsItsBytesForEveryLaterRun) {
  make("K.DAT", 20);
  restore_key("K.DAT", "0005", "0095");
  std::string bytes = get("K.DAT");
  std::string rekeyed = nth(6);
  rekeyed[3] = '7';
  bytes.replace(bytes.find(nth(6)), rekeyed.size(), rekeyed);
  put("K.DAT", bytes);
  ASSERT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kDoneWithErrors);
  std::filesystem::remove(path("ERR.DAT"));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const SetAside kept = aside("K.DAT");
    ASSERT_EQ(kept.records.size(), 2u);
    EXPECT_EQ(kept.records[0].bytes, rekeyed);
    EXPECT_EQ(kept.records[1].bytes, nth(5));
    // A later rebuild finds the file whole and keeps what is not back, bytes and all.
    ASSERT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kDone);
  }
  // A row of keys alone, as rebuilds wrote it before: the records named, their bytes unknown.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path("K.DAT").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE hrb_meta SET value = '30303036 30303035:30303935' WHERE name = 'aside'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close_v2(db);
  const SetAside old = aside("K.DAT");
  EXPECT_EQ(keys_of(old.records), records({{"0006", "0006"}, {"0005", "0095"}}));
  for (const SetAside::Record& r : old.records) EXPECT_TRUE(r.bytes.empty());
}

// What was set aside is read as every read of the file is: a read that fails is told by its
// status, never taken for nothing set aside; and its ending is a write that can fail.
TEST_F(RebuildTest, WhatWasSetAsideIsAReadThatCanFail) {
  make("K.DAT", 20);
  std::string bytes = get("K.DAT");
  bytes[bytes.find(nth(5)) + 4] = 'Z';
  put("K.DAT", bytes);
  ASSERT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kDoneWithErrors);
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::IO), "00");
  inject_fault("K.DAT", Op::Read, 1, status::kIoError);
  const Got<SetAside> got = set_aside_of(f);
  EXPECT_TRUE(got.failed());
  EXPECT_EQ(got.status(), status::kIoError);
  inject_fault("K.DAT", Op::Rewrite, 1, status::kNoSpace);
  EXPECT_EQ(forget_set_aside(f, {"0005"}, true), status::kNoSpace);
  clear_faults();
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(keys_of(aside("K.DAT").records), records({{"0005", "0005"}}));
  // Not open, or open for input only for the ending.
  KeyedFile closed(fixture_decl());
  EXPECT_TRUE(set_aside_of(closed).failed());
  ASSERT_EQ(closed.open("K.DAT", OpenMode::Input), "00");
  EXPECT_EQ(forget_set_aside(closed, {"0005"}, false), status::kNotOpenForUpdate);
  files::ignore(closed.close(), "read only");
}

// The record the file cannot do without, in a file SQLite cannot read whole (a page of other
// records wiped): the file is left as it was, and marks it all the same; a record whose stored
// key was damaged while its bytes say the required key is that record too.
TEST_F(RebuildTest, TheRequiredRecordIsMarkedWhicheverWayTheFileWasRead) {
  const int n = 900;
  struct Case {
    const char* what;
    bool wipe_a_page;
    bool rekeyed;   // its stored key changed, not its bytes
  } cases[] = {{"read whole", false, false}, {"read from its pages", true, false}, {"stored under another key", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path("K.DAT"));
    make("K.DAT", n);
    if (c.rekeyed) {
      restore_key("K.DAT", "0500", "0950");
    } else {
      std::string bytes = get("K.DAT");
      const std::size_t at = bytes.find(nth(500));
      ASSERT_NE(at, std::string::npos);
      bytes[at + 4] = 'Z';
      if (c.wipe_a_page) {
        const std::size_t page = 8192, other = bytes.find(nth(100)) / page;
        ASSERT_NE(other, at / page);
        std::fill(bytes.begin() + static_cast<long>(other * page), bytes.begin() + static_cast<long>((other + 1) * page), '\xA5');
      }
      put("K.DAT", bytes);
    }
    const std::string before = get("K.DAT");
    const RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT", {.required_key = "0500"});
    EXPECT_EQ(rep.result, rr::kKeptAsItWas);
    EXPECT_TRUE(rep.kept_marked);
    EXPECT_FALSE(std::filesystem::exists(path("ERR.DAT")));
    EXPECT_EQ(aside("K.DAT").unrestorable, std::vector<std::string>{"0500"});
    if (c.rekeyed) {
      EXPECT_EQ(contents("K.DAT").size(), static_cast<std::size_t>(n));
    }
  }
}

// A read by the prime key that tells a record misfiled: under its key with bytes that say
// another, or stored under another key while its bytes say the key read.  A key no record says
// is none, as ever.
TEST_F(RebuildTest, AReadCheckedTellsARecordUnderAnotherKey) {
  make("K.DAT", 20);
  restore_key("K.DAT", "0005", "0095");
  {
    std::string bytes = get("K.DAT");
    bytes[bytes.find(nth(6)) + 3] = '8';   // stored under 0006, its bytes say 0008
    put("K.DAT", bytes);
  }
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Input), "00");
  struct Case {
    const char* key;
    FileStatus plain, checked;
  } cases[] = {
      {"0004", status::kOk, status::kOk},
      {"0005", status::kNotFound, status::kDamaged},   // stored under 0095
      {"0006", status::kOk, status::kDamaged},         // its bytes say 0008
      {"0099", status::kNotFound, status::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = rec(c.key, "", "", "");
    EXPECT_EQ(f.get(key).status(), c.plain);
    const Got<std::string> got = get_checked(f, key);
    EXPECT_EQ(got.status(), c.checked);
    if (got) {
      EXPECT_EQ(*got, nth(std::stoi(c.key)));
    }
  }
  files::ignore(f.close(), "read only");
  make("E.DAT", 0);
  KeyedFile e(fixture_decl());
  ASSERT_EQ(e.open("E.DAT", OpenMode::Input), "00");
  EXPECT_EQ(get_checked(e, rec("0001", "", "", "")).status(), status::kNotFound);
  files::ignore(e.close(), "read only");
}

// A commit of two files killed as it happens leaves each with a hot journal naming the
// super-journal.  One the rebuild cannot roll back (the user may not write it or read it, it is
// another user's, or its super-journal cannot be read) keeps its file from the rebuild: the
// journal and the file stay byte for byte, and once the journal can be played back both files are
// as before the commit.  Rebuilt from its pages instead, the file would hold the commit that did
// not happen, and the other file would not.
TEST_F(RebuildTest, AJournalThatCannotBeRolledBackKeepsItsFileAsItIs) {
  namespace fs = std::filesystem;
  using Why = KeptJournal::Why;
  struct Case {
    const char* what;
    const char* blocker;    // "K" the journal, "S" the super-journal
    Why why;
    mode_t mode;            // of the blocker while the user rebuilds
    bool another_users;     // the journal root's, the user nobody
  } cases[] = {
      {"journal read-only", "K", Why::Unwritable, 0444, false},
      {"journal unreadable", "K", Why::Unreadable, 0000, false},
      {"journal another user's", "K", Why::Unwritable, 0644, true},
      {"super-journal unreadable", "S", Why::Unreadable, 0000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.another_users && ::geteuid() != 0) continue;   // no second user to give the journal to
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    make("K.DAT", 1);
    make("L.DAT", 1);
    testing::killed_at_the_super_journal([&] {
      KeyedFile k(fixture_decl()), l(fixture_decl());
      if (!k.open("K.DAT", OpenMode::IO).ok() || !l.open("L.DAT", OpenMode::IO).ok() || !begin_unit({&k, &l}).ok()) _exit(3);
      for (KeyedFile* f : {&k, &l}) {
        for (int i = 2; i <= 400; ++i) ignore(f->write(nth(i).data()), "the commit is killed");
        ignore(f->remove(nth(1).data()), "the commit is killed");
      }
      ignore(commit_all(), "the commit is killed");
    });
    fs::path super;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find("-mj") != std::string::npos) super = e.path();
    ASSERT_FALSE(super.empty());
    ASSERT_TRUE(fs::exists(path("K.DAT-journal")) && fs::exists(path("L.DAT-journal")));
    const fs::path blocker = std::string_view(c.blocker) == "K" ? path("K.DAT-journal") : super;
    const std::string file = get("K.DAT"), journal = get("K.DAT-journal");
    ::chmod(blocker.c_str(), c.mode);
    const std::optional<std::string> told = testing::as_a_user(
        dir_,
        [] {
          const RebuildReport rep = rebuild_keyed_file("K.DAT", "ERR.DAT");
          if (!rep.held_back) return std::to_string(rep.result);
          return std::to_string(rep.result) + " " + std::to_string(static_cast<int>(rep.held_back->why)) + " " +
                 rep.held_back->blocker.filename().string();
        },
        c.another_users ? std::vector<fs::path>{blocker} : std::vector<fs::path>{});
    ::chmod(blocker.c_str(), 0644);
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, std::to_string(rr::kNoAccess) + " " + std::to_string(static_cast<int>(c.why)) + " " +
                         blocker.filename().string());
    EXPECT_TRUE(get("K.DAT") == file) << "K.DAT was rebuilt";
    EXPECT_TRUE(get("K.DAT-journal") == journal) << "its journal was removed or changed";
    EXPECT_FALSE(fs::exists(path("ERR.DAT")));
    // The journals played back: neither file holds the commit.
    for (const char* name : {"K.DAT", "L.DAT"}) {
      const auto got = contents(name);
      ASSERT_EQ(got.size(), 1u) << name;
      EXPECT_EQ(got.begin()->second, nth(1)) << name;
    }
  }
}

TEST_F(RebuildTest, ResultCodes) {
  EXPECT_EQ(rebuild_keyed_file("NONE.DAT", "ERR.DAT").result, rr::kMissing);
  EXPECT_EQ(rebuild_keyed_file("   ", "ERR.DAT").result, rr::kMissing);
  put("TEXT.DAT", "plain text\r\n");
  EXPECT_EQ(rebuild_keyed_file("TEXT.DAT", "ERR.DAT").result, rr::kNotKeyed);
  make("EMPTY.DAT", 0);
  EXPECT_EQ(rebuild_keyed_file("EMPTY.DAT", "ERR.DAT").result, rr::kNoRecords);
  make("K.DAT", 3);
  {
    KeyedFile open(fixture_decl());
    ASSERT_EQ(open.open("K.DAT", OpenMode::Input), "00");
    EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kInUse);
  }
  put("ERR.DAT", "");
  EXPECT_EQ(rebuild_keyed_file("K.DAT", "ERR.DAT").result, rr::kErrorFileExists);
  // A file kept under another layout is rebuilt with its own declaration: it still says "39"
  // to the current one.
  FileDecl old = fixture_decl();
  old.record_len = 20;
  KeyedFile f(old);
  ASSERT_EQ(f.open("OLD.DAT", OpenMode::Output), "00");
  ASSERT_EQ(f.write(std::string(20, 'a').data()), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(rebuild_keyed_file("OLD.DAT", "ERR2.DAT").result, rr::kDone);
  KeyedFile g(fixture_decl());
  EXPECT_EQ(g.open("OLD.DAT", OpenMode::IO), "39");
  ASSERT_EQ(f.open("OLD.DAT", OpenMode::Input), "00");
}

}  // namespace
}  // namespace hrb::files
