#include "runtime/files/path_map.h"

#include <gtest/gtest.h>

#include "runtime/files/flat_file.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/text/text.h"

namespace hrb::files {
namespace {

using testing::TestDir;
namespace fs = std::filesystem;

class PathMapTest : public TestDir {};

TEST_F(PathMapTest, NamesToHostPaths) {
  put("DRIVES.SET", "; removable media\r\nA = media/floppy\r\nd:=/srv/books\r\n");
  struct Case {
    const char* name;
    std::string cp932;
    fs::path want;   // relative to the test folder unless absolute
  };
  const Case cases[] = {
      {"relative", "DATA\\S0000CMK.DAT", "DATA/S0000CMK.DAT"},
      {"dot first", ".\\DATA\\ERROR-FL.DAT", "DATA/ERROR-FL.DAT"},
      {"trailing blanks", "DATA\\D0012JM.DAT" + std::string(40, ' '), "DATA/D0012JM.DAT"},
      {"forward slashes", "DATA/X.DAT", "DATA/X.DAT"},
      {"drive from DRIVES.SET", "A:\\JM.FDD", "media/floppy/JM.FDD"},
      {"lower-case drive, absolute folder", "d:\\D0001JM.DAT", "/srv/books/D0001JM.DAT"},
      {"default drive folder", "C:\\ERROR-FL.DAT", "drives/C/ERROR-FL.DAT"},
      {"root without drive is drive C", "\\D0012JM.DAT", "drives/C/D0012JM.DAT"},
      {"drive Z is the host's root", "Z:\\no-such-folder\\X.CSV", "/no-such-folder/X.CSV"},
      {"dot dot inside", "DATA\\SUB\\..\\X.DAT", "DATA/X.DAT"},
      // 表 is 0x95 0x5C: its second byte is no separator.
      {"trail byte 0x5C", sj("DATA\\表.CSV"), "DATA/表.CSV"},
      {"kanji name", sj("減価償却率表.CSV"), "減価償却率表.CSV"},
  };
  for (const Case& c : cases) {
    const MappedName m = map_name(c.cp932);
    EXPECT_EQ(m.status, "00") << c.name;
    const fs::path want = c.want.is_absolute() ? c.want : dir_ / c.want;
    EXPECT_EQ(m.path, want) << c.name;
  }
}

TEST_F(PathMapTest, RefusedNames) {
  const std::string cases[] = {"", "      ", "..\\OUTSIDE.DAT", "DATA\\..\\..\\X.DAT", "A:\\..\\X.DAT",
                               "\\\\server\\share\\X.DAT", std::string("A\0B", 3)};
  for (const std::string& c : cases) EXPECT_EQ(map_name(c).status, "91") << c;
}

TEST_F(PathMapTest, ExistingNamesMatchWithoutCase) {
  put("data/d0012jm.dat", "x");
  const MappedName m = map_name("DATA\\D0012JM.DAT");
  EXPECT_EQ(m.path, dir_ / "data/d0012jm.dat");
  // A new file keeps the spelling given, in the existing folder.
  EXPECT_EQ(map_name("Data\\New.Dat").path, dir_ / "data/New.Dat");
  // Opened through the map, the existing file is the one read.
  LineFile f(10);
  ASSERT_EQ(f.open("DATA\\D0012JM.DAT", OpenMode::Input), "00");
  char line[10];
  EXPECT_EQ(f.read(line), "00");
  EXPECT_EQ(std::string(line, 10), "x         ");
}

TEST_F(PathMapTest, DrivesFollowTheInstallationFolder) {
  PathMap m(dir_ / "inst");
  EXPECT_EQ(m.drive_folder('b'), dir_ / "inst/drives/B");
  m.set_drive('B', "/mnt/usb");
  EXPECT_EQ(m.map("B:\\X.FDD").path, fs::path("/mnt/usb/X.FDD"));
  // DRIVES.SET is read again when it changes.
  put("DRIVES.SET", "E=first\n");
  EXPECT_EQ(map_name("E:\\X").path, dir_ / "first/X");
  put("DRIVES.SET", "E=second\n");
  fs::last_write_time(path("DRIVES.SET"), fs::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_EQ(map_name("E:\\X").path, dir_ / "second/X");
}

// Host paths (from the file dialog) back to names: each name maps to the path it came from.
TEST_F(PathMapTest, HostPathsToNamesAndBack) {
  put("DRIVES.SET", "D=/srv/books\n");
  put("old/d0012jm.dat", "x");
  struct Case {
    const char* what;
    fs::path host;      // relative to the test folder unless absolute
    std::string name;   // CP932
  };
  const Case cases[] = {
      {"inside the installation", "DATA/S0000CMK.DAT", "DATA\\S0000CMK.DAT"},
      {"existing lower-case names", "old/d0012jm.dat", "old\\d0012jm.dat"},
      {"the installation itself", "", "."},
      {"dot dot and a trailing separator", "DATA/SUB/../X/", "DATA\\X"},
      {"default drive folder inside the installation", "drives/A/JM.FDD", "A:\\JM.FDD"},
      {"drive from DRIVES.SET", "/srv/books/D0001JM.DAT", "D:\\D0001JM.DAT"},
      {"the drive folder itself", "/srv/books", "D:\\"},
      {"elsewhere on the host", "/no-such-folder/sub/X.CSV", "Z:\\no-such-folder\\sub\\X.CSV"},
      // 表 (0x95 0x5C), ソ (0x83 0x5C), 能 (0x94 0x5C): trail bytes 0x5C inside the names.
      {"trail byte 0x5C", "DATA/表.CSV", sj("DATA\\表.CSV")},
      {"trail bytes 0x5C on drive Z", "/no-such-folder/ソ表/能.txt", sj("Z:\\no-such-folder\\ソ表\\能.txt")},
  };
  for (const Case& c : cases) {
    const fs::path host = c.host.is_absolute() ? c.host : dir_ / c.host;
    const std::string name = windows_name(host);
    EXPECT_EQ(text::hex(name), text::hex(c.name)) << c.what;
    fs::path want = host.lexically_normal();
    if (!want.has_filename()) want = want.parent_path();
    const MappedName back = map_name(name);
    EXPECT_EQ(back.status, "00") << c.what;
    EXPECT_EQ(back.path, want) << c.what;
  }
}

// On a drive only: a folder of the installation goes by the drive of the host's root, one of a
// drive by that drive, as before.
TEST_F(PathMapTest, HostPathsOnADrive) {
  std::string whole = "Z:" + (dir_ / "DATA").string();
  for (char& c : whole)
    if (c == '/') c = '\\';
  EXPECT_EQ(windows_name(dir_ / "DATA", true), whole);
  EXPECT_EQ(windows_name(dir_ / "drives/A/SAVE", true), "A:\\SAVE");
  EXPECT_EQ(windows_name(dir_ / "DATA"), "DATA");
}

TEST_F(PathMapTest, HostPathsWithoutAName) {
  put("old/d0012jm.dat", "x");
  const fs::path cases[] = {
      dir_ / "DATA/a\\b.CSV",         // a backslash in a host name
      dir_ / "DATA/X.",               // Windows drops a trailing dot ...
      dir_ / "DATA/X ",               // ... and a trailing blank
      dir_ / "DATA/\u2603.CSV",        // ☃ is not in CP932
      dir_ / "DATA/\u00A5100.CSV",     // ¥ becomes 0x5C, a separator
      dir_ / "OLD/NEW.CSV",           // the name would lead into the existing folder "old"
      "",
  };
  for (const fs::path& p : cases) EXPECT_EQ(windows_name(p), "") << p;
  // With drive Z moved and no other drive on the root, a path outside every folder has no name.
  put("DRIVES.SET", "Z=zfolder\n");
  EXPECT_EQ(windows_name("/no-such-folder/X.CSV"), "");
  EXPECT_EQ(windows_name(dir_ / "zfolder/X.CSV"), "Z:\\X.CSV");
  put("DRIVES.SET", "Z=zfolder\nR=/\n");
  fs::last_write_time(path("DRIVES.SET"), fs::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_EQ(windows_name("/no-such-folder/X.CSV"), "R:\\no-such-folder\\X.CSV");
}


}  // namespace
}  // namespace hrb::files
