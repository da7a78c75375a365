// The update installer, driven as a user with update disks in a drive folder: the disks taken in
// turn, the program files switched in one step, the data never touched, a cancel or a refused
// archive leaving the installation as it was, and a kill during the switch completed at the next
// start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/WINNRUP1/update_screen.h"
#include "install/installer.h"
#include "install/update.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "support/tests/lzh_writer.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using form::box::IdCancel;
using form::box::IdOK;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of a folder with its bytes, by relative name.
std::map<std::string, std::string> files_of(const fs::path& dir, const std::string& below = "") {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir / below))
    if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = slurp(e.path());
  return out;
}

struct Update : ::testing::Test {
  testing::Harness h;
  fs::path drive() { return h.path("drives/A"); }
  void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A disk in drive A: its archive, its marker and, on the last one, the end marker.
  void insert(int n, const testing::LzhWriter& w, bool last) {
    for (const auto& e : fs::directory_iterator(drive())) fs::remove_all(e.path());
    put(drive() / "WINNRUPD.LZH", w.bytes());
    put(drive() / (std::to_string(n) + ".DAT"), "");
    if (last) put(drive() / "END.DAT", "");
  }
  void open(const app::UpdateSettings& s = app::kWinnrup1) {
    h.registry().add_program_screen(s.screen, app::update_screen(s));
    ASSERT_GE(h.open_program_screen(s.screen), 0);
  }
  bool restarted() const {
    for (const auto& p : h.started_programs())
      if (p.program == "WINNR") return true;
    return false;
  }
  void SetUp() override { fs::create_directories(drive()); }
};

TEST_F(Update, ATwoDiskUpdateReplacesTheProgramFilesInOneStepAndNoDataFile) {
  put(h.path("HRB010.so"), "old module");
  const auto data_before = files_of(h.dir(), "DATA");
  testing::LzhWriter disk1, disk2;
  disk1.file("HRB010.so", "new module").file("WINNR.INI", "new ini");
  disk2.file("HRB020.so", "added module").file("layouts\\HRB150A.json", "{\"new\":1}");
  insert(1, disk1, false);
  open();
  EXPECT_TRUE(h.control("P-YES").has_focus());
  h.answer(IdOK, [&] { insert(2, disk2, true); });   // the prompt for disk 2: it goes in
  h.answer(IdOK);                                     // 完了
  h.click("P-YES");
  const auto boxes = h.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(to_utf8(boxes[0]->text), "No,2のバージョンアップフロッピーを装填して、［ＯＫ］をクリックして下さい。");
  EXPECT_EQ(h.last_box_text(), "バージョンアップが完了しました。");
  EXPECT_EQ(slurp(h.path("HRB010.so")), "new module");
  EXPECT_EQ(slurp(h.path("HRB020.so")), "added module");
  EXPECT_EQ(slurp(h.path("WINNR.INI")), "new ini");
  EXPECT_EQ(slurp(h.path("layouts/HRB150A.json")), "{\"new\":1}");
  EXPECT_EQ(files_of(h.dir(), "DATA"), data_before);
  EXPECT_FALSE(fs::exists(h.path(install::kStagingFolder)));
  EXPECT_FALSE(fs::exists(h.path(install::kCommitRecord)));
  const auto listed = install::installed_program_files(h.dir());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "HRB020.so"), listed.end());
  EXPECT_TRUE(restarted());
  EXPECT_FALSE(h.is_open("WINNRUP1"));
}

TEST_F(Update, CancelOrARefusedOrUnfinishedSetLeavesTheInstallationByteForByte) {
  put(h.path("HRB010.so"), "old module");
  struct Case {
    const char* name;
    std::function<void(Update&)> run;
    const char* box;   // the last box, "" for none after the prompt
  } cases[] = {
      {"cancel at disk 2",
       [](Update& u) {
         testing::LzhWriter d1;
         d1.file("HRB010.so", "new");
         u.insert(1, d1, false);
         u.h.answer(IdCancel);
         u.h.click("P-YES");
       },
       "No,2のバージョンアップフロッピーを装填して、［ＯＫ］をクリックして下さい。"},
      {"an archive reaching the data",
       [](Update& u) {
         testing::LzhWriter d1;
         d1.file("HRB010.so", "new").file("DATA\\S0000CMS.DAT", "evil");
         u.insert(1, d1, true);
         u.h.answer(IdOK);
         u.h.click("P-YES");
       },
       "バージョンアップ用ファイルに異常があります。"},
      {"no drive holds the archive",
       [](Update& u) {
         u.h.answer(IdOK);
         u.h.click("P-YES");
       },
       "バージョンアップ用フロッピーの検索に失敗しました。"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(drive())) fs::remove_all(e.path());
    const auto before = files_of(h.dir());
    open();
    c.run(*this);
    EXPECT_EQ(h.last_box_text(), c.box);
    EXPECT_FALSE(fs::exists(h.path(install::kStagingFolder)));
    auto after = files_of(h.dir());
    for (auto it = after.begin(); it != after.end();)   // the drive folder holds the disks
      it = it->first.rfind("drives/", 0) == 0 ? after.erase(it) : std::next(it);
    auto expected = before;
    for (auto it = expected.begin(); it != expected.end();)
      it = it->first.rfind("drives/", 0) == 0 ? expected.erase(it) : std::next(it);
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(restarted());
    EXPECT_FALSE(h.is_open("WINNRUP1"));
  }
}

TEST_F(Update, NineDisksWithoutAnEndAreTold) {
  open();
  for (int n = 1; n <= 9; ++n) {
    testing::LzhWriter d;
    d.file("HRB010.so", "disk " + std::to_string(n));
    if (n == 1) insert(1, d, false);
    else h.answer(IdOK, [this, n, d] { insert(n, d, false); });
  }
  h.answer(IdOK);
  h.click("P-YES");
  EXPECT_EQ(h.last_box_text(), "バージョンアップが完了していません。最後のフロッピーまで装填してください。");
  EXPECT_FALSE(fs::exists(h.path("HRB010.so")));
  EXPECT_FALSE(fs::exists(h.path(install::kStagingFolder)));
}

// An update carries both builds of the import library (the older one in older\); each
// installation keeps its edition, and an older one the update has no build for keeps its file.
TEST_F(Update, TheInstalledEditionOfALibraryIsKept) {
  struct Case {
    const char* edition_set;   // "" : no EDITION.SET (an installation made before editions)
    bool older_in_update;
    const char* import_after;
    bool kept;
  };
  const Case cases[] = {
      {"older\nHRB280.so\n", true, "new older", false},
      {"older\n", true, "new older", false},
      {"older\nHRB280.so\n", false, "installed import", true},
      {"current\n", true, "new current", false},
      {"", true, "new current", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition_set) + (c.older_in_update ? " with older" : " without older"));
    fs::remove(h.path(install::kEditionFile));
    if (*c.edition_set) put(h.path(install::kEditionFile), c.edition_set);
    put(h.path("HRB280.so"), "installed import");
    put(h.path("HRB010.so"), "old module");
    testing::LzhWriter d1;
    d1.file("HRB010.so", "new module").file("HRB280.so", "new current");
    if (c.older_in_update) d1.file("older\\HRB280.so", "new older");
    insert(1, d1, true);
    open();
    h.answer(IdOK);
    h.click("P-YES");
    EXPECT_EQ(slurp(h.path("HRB280.so")), c.import_after);
    EXPECT_EQ(slurp(h.path("HRB010.so")), "new module");
    EXPECT_FALSE(fs::exists(h.path("older")));
    EXPECT_FALSE(fs::exists(h.path(install::kStagingFolder)));
    const std::string done = "バージョンアップが完了しました。";
    EXPECT_EQ(h.last_box_text(), c.kept ? done + "\r\nHRB280.soは導入済みの版のまま残しました。" : done);
    const auto listed = install::installed_program_files(h.dir());
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const std::string& n) { return n.find("older") != n.npos; }), 0);
  }
}

TEST_F(Update, AKillDuringTheSwitchIsCompletedAtTheNextStart) {
  put(h.path("HRB010.so"), "old 10");
  put(h.path("HRB020.so"), "old 20");
  testing::LzhWriter d1;
  d1.file("HRB010.so", "new 10").file("HRB020.so", "new 20").file("HRB030.so", "new 30");
  insert(1, d1, true);
  open();
  EXPECT_EXIT(
      {
        ::setenv("HRB_KILL_AT", "update.move#2", 1);
        h.click("P-YES");
        std::exit(0);
      },
      ::testing::ExitedWithCode(9), "");
  // The first file is switched, the others are still staged; the commit record names them all.
  EXPECT_TRUE(fs::exists(h.path(install::kCommitRecord)));
  EXPECT_EQ(slurp(h.path("HRB010.so")), "new 10");
  EXPECT_EQ(slurp(h.path("HRB020.so")), "old 20");
  const install::Settled s = install::settle_update(h.dir(), "WINNR");
  EXPECT_TRUE(s.completed);
  EXPECT_EQ(s.result.files.size(), 3u);
  EXPECT_FALSE(s.result.own_program);
  for (const char* n : {"HRB010.so", "HRB020.so", "HRB030.so"})
    EXPECT_EQ(slurp(h.path(n)), std::string("new ") + (n + 4)[0] + (n + 4)[1]) << n;
  EXPECT_FALSE(fs::exists(h.path(install::kCommitRecord)));
  EXPECT_FALSE(fs::exists(h.path(install::kStagingFolder)));
  // A start after a kill before the record: the staging goes, nothing else changes.
  install::fresh_staging(h.dir());
  put(h.path(install::kStagingFolder) / "HRB010.so", "half");
  const install::Settled t = install::settle_update(h.dir(), "WINNR");
  EXPECT_TRUE(t.dropped);
  EXPECT_EQ(slurp(h.path("HRB010.so")), "new 10");
}

TEST_F(Update, TheInstallerScalesItsOwnPlaceAndItsTwinIsCentred) {
  open(app::kWinnrup1);   // the harness's display is 1024 x 768: factor 1.2
  EXPECT_EQ(h.active().rect(), (form::Rect{190, 240, 516, 195}));
  h.click("P-NO");
  EXPECT_TRUE(restarted());
  open(app::kWinnrupd);
  EXPECT_EQ(h.active().rect(), (form::Rect{(1024 - 516) / 2, (768 - 195) / 2, 516, 195}));
  h.set_start_result(-1);                     // the main program cannot be started: the screen stays
  h.click("P-NO");
  EXPECT_TRUE(h.is_open("WINNRUPD"));
  EXPECT_TRUE(h.control("P-YES").has_focus());
}

}  // namespace
}  // namespace hrb
