// The support libraries as screens call them: by name, through the typed calls of common/tq.h,
// on a fresh installation folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <limits>

#include "common/tests/install_dir.h"
#include "common/tq.h"
#include "runtime/files/keyed_file.h"
#include "runtime/platform/help.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"
#include "support/tests/lzh_writer.h"
#include "support/tqsup.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;

std::string f64(std::string_view s) { return text::fit(s, 64); }

files::FileDecl small_decl() { return files::FileDecl{"TST", 8, {files::KeyDecl{{{0, 2}}, false}}}; }

class Tqsup : public testing::InstallDir {};

TEST_F(Tqsup, FileExists) {
  put("A.DAT", "x");
  struct Case {
    std::string name;
    std::int16_t status;
  };
  const Case cases[] = {
      {f64(""), 1},        {f64("A.DAT"), 0},        {f64(" A.DAT"), 0},   {f64("  A.DAT"), 1},
      {f64("A.DAT,X Y"), 0}, {f64("a.dat"), 0},      {f64("NONE.DAT"), 9}, {f64("DATA"), 9},
      {f64("A.DAT X.DAT"), 0}, {f64("DATA\\A.DAT"), 9},
  };
  for (const Case& c : cases) EXPECT_EQ(tq::fexist(c.name), c.status) << "[" << c.name << "]";
}

TEST_F(Tqsup, Delete) {
  put("DATA/A.DAT", "x");
  EXPECT_EQ(tq::fdelete(f64("")), 1);
  EXPECT_EQ(tq::fdelete(f64("DATA\\A.DAT")), 0);
  EXPECT_FALSE(exists("DATA/A.DAT"));
  EXPECT_EQ(tq::fdelete(f64("DATA\\A.DAT")), 9);   // missing
  // A read-only file is not deleted.
  put("RO.DAT", "x");
  fs::permissions(path("RO.DAT"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(tq::fdelete(f64("RO.DAT")), 9);
  EXPECT_TRUE(exists("RO.DAT"));
  // Nor one the program has open.
  files::KeyedFile k(small_decl());
  ASSERT_EQ(k.open("DATA\\K.DAT", files::OpenMode::Output), "00");
  EXPECT_EQ(tq::fdelete(f64("DATA\\K.DAT")), 9);
  EXPECT_EQ(k.close(), files::status::kOk);
  EXPECT_EQ(tq::fdelete(f64("DATA\\K.DAT")), 0);
}

TEST_F(Tqsup, RenameNeverReplaces) {
  put("OLD.DAT", "old");
  put("TAKEN.DAT", "taken");
  EXPECT_EQ(tq::frename(f64(""), f64("NEW.DAT")), 1);
  EXPECT_EQ(tq::frename(f64("OLD.DAT"), f64("")), 1);
  EXPECT_EQ(tq::frename(f64("OLD.DAT"), f64("TAKEN.DAT")), 9);
  EXPECT_EQ(get("OLD.DAT"), "old");
  EXPECT_EQ(get("TAKEN.DAT"), "taken");
  EXPECT_EQ(tq::frename(f64("OLD.DAT"), f64("DATA\\NEW.DAT")), 0);   // into another folder
  EXPECT_FALSE(exists("OLD.DAT"));
  EXPECT_EQ(get("DATA/NEW.DAT"), "old");
  EXPECT_EQ(tq::frename(f64("OLD.DAT"), f64("X.DAT")), 9);           // gone
}

TEST_F(Tqsup, RenameOntoADriveOnAnotherDisk) {
  // A drive whose folder lies on another file system: the move copies and deletes.
  const fs::path other = fs::path("/dev/shm") / ("hrb-tq-" + dir_.filename().string());
  std::error_code ec;
  fs::create_directories(other, ec);
  struct stat a {}, b {};
  if (ec || ::stat(other.c_str(), &a) != 0 || ::stat(dir_.c_str(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system to move to";
  put("DRIVES.SET", "Z=" + other.string() + "\r\n");
  put("MOVE.DAT", "moved");
  EXPECT_EQ(tq::frename(f64("MOVE.DAT"), f64("Z:\\MOVE.DAT")), 0);
  EXPECT_FALSE(exists("MOVE.DAT"));
  EXPECT_TRUE(fs::exists(other / "MOVE.DAT"));
  put("MOVE.DAT", "again");
  EXPECT_EQ(tq::frename(f64("MOVE.DAT"), f64("Z:\\MOVE.DAT")), 9);   // taken there too
  EXPECT_EQ(get("MOVE.DAT"), "again");
  fs::remove_all(other, ec);
}

TEST_F(Tqsup, CopyStatuses) {
  put("SRC.DAT", std::string(5000, 'a'));
  put("EMPTY.DAT", "");
  put("BLOCK.DAT", std::string(2048, 'b'));
  put("DST.DAT", std::string(9000, 'z'));
  EXPECT_EQ(tq::fcopy(f64(""), f64("X.DAT")), 1);
  EXPECT_EQ(tq::fcopy(f64("SRC.DAT"), f64("")), 1);
  EXPECT_EQ(tq::fcopy(f64("NONE.DAT"), f64("X.DAT")), 2);
  EXPECT_FALSE(exists("X.DAT"));
  EXPECT_EQ(tq::fcopy(f64("SRC.DAT"), f64("NOFOLDER\\X.DAT")), 3);
  EXPECT_EQ(tq::fcopy(f64("SRC.DAT"), f64("DST.DAT")), 0);            // replaces the content
  EXPECT_EQ(get("DST.DAT"), std::string(5000, 'a'));
  EXPECT_EQ(tq::fcopy(f64("EMPTY.DAT"), f64("E2.DAT")), 0);
  EXPECT_TRUE(exists("E2.DAT"));
  EXPECT_EQ(get("E2.DAT"), "");
  EXPECT_EQ(tq::fcopy(f64("BLOCK.DAT"), f64("B2.DAT")), 0);
  EXPECT_EQ(get("B2.DAT"), std::string(2048, 'b'));
  // A copy onto the source itself, by any of its names, is refused and loses nothing.
  for (const std::string& target : {std::string("SRC.DAT"), std::string("src.dat"), std::string(".\\SRC.DAT")}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(tq::fcopy(f64("SRC.DAT"), f64(target)), 3);
    EXPECT_EQ(get("SRC.DAT"), std::string(5000, 'a'));
  }
  const std::string folder(70, 'L');                    // too long for a name field: an alias
  put(folder + "/SELF.DAT", "self");
  const std::string alias(text::rtrim(tq::shortpath(folder + "\\SELF.DAT")));
  ASSERT_FALSE(alias.empty());
  EXPECT_EQ(tq::fcopy(folder + "\\SELF.DAT ", f64(alias)), 3);
  EXPECT_EQ(get(folder + "/SELF.DAT"), "self");
  // A target the program has open is refused and left as it is.
  files::KeyedFile k(small_decl());
  ASSERT_EQ(k.open("DATA\\K.DAT", files::OpenMode::Output), "00");
  EXPECT_EQ(tq::fcopy(f64("SRC.DAT"), f64("DATA\\K.DAT")), 3);
  // A source the program has open is copied with the writes it holds.
  ASSERT_EQ(k.write(std::string("01RECORD").data()), "00");
  EXPECT_EQ(tq::fcopy(f64("DATA\\K.DAT"), f64("DATA\\K2.DAT")), 0);
  EXPECT_EQ(k.close(), files::status::kOk);
  files::KeyedFile k2(small_decl());
  ASSERT_EQ(k2.open("DATA\\K2.DAT", files::OpenMode::Input), "00");
  std::string rec = "01      ";
  EXPECT_EQ(k2.read(rec.data()), "00");
  EXPECT_EQ(rec, "01RECORD");
  EXPECT_EQ(k2.close(), files::status::kOk);
}

TEST_F(Tqsup, SupportCallCommitsPendingWritesFirst) {
  files::KeyedFile k(small_decl());
  ASSERT_EQ(k.open("DATA\\K.DAT", files::OpenMode::Output), "00");
  ASSERT_EQ(k.write(std::string("01RECORD").data()), "00");
  ASSERT_TRUE(exists("DATA/K.DAT-journal")) << "the write is expected to be held in an open batch";
  EXPECT_EQ(tq::fexist(f64("NONE.DAT")), 9);
  EXPECT_FALSE(exists("DATA/K.DAT-journal"));
  EXPECT_EQ(k.close(), files::status::kOk);
}

TEST_F(Tqsup, DriveReadyAndFree) {
  EXPECT_EQ(tq::dskready("A"), 9);            // no medium: the drive's folder is not there
  EXPECT_EQ(tq::dskfree("A"), -1);
  fs::create_directories(path("drives/A"));
  EXPECT_EQ(tq::dskready("A"), 0);
  EXPECT_EQ(tq::dskready("a:\\SAVE"), 0);     // lower case, and only the first byte counts
  EXPECT_FALSE(exists("drives/A/_DSKRDY_._8_"));
  put("drives/A/_DSKRDY_._8_", "left over");  // an old probe is replaced and removed
  EXPECT_EQ(tq::dskready("A"), 0);
  EXPECT_FALSE(exists("drives/A/_DSKRDY_._8_"));
  EXPECT_EQ(tq::dskready(" A"), 9);           // a blank names no drive
  EXPECT_EQ(tq::dskready("1"), 9);
  EXPECT_EQ(tq::dskfree(" "), -1);
  const std::int32_t free = tq::dskfree("a");
  EXPECT_GT(free, 0);
  EXPECT_LE(free, std::numeric_limits<std::int32_t>::max());
  // A write-protected medium: the drive answers, the probe cannot be made.
  files::inject_fault("A:\\_DSKRDY_._8_", files::Op::Open, 1, "37");
  EXPECT_EQ(tq::dskready("A"), 1);
  EXPECT_FALSE(exists("drives/A/_DSKRDY_._8_"));
}

TEST_F(Tqsup, ShortPathOfPathsWithBlanks) {
  EXPECT_EQ(tq::shortpath("DATA\\NONE.CSV"), std::string(128, ' '));
  put("DATA/LINK.CSV", "a");
  EXPECT_EQ(tq::shortpath("DATA\\LINK.CSV"), text::fit("DATA\\LINK.CSV", 128));

  put("My Documents/Link Data/HARU.CSV", "1,2,3\r\n");
  const std::string s = tq::shortpath("My Documents\\Link Data\\HARU.CSV");
  ASSERT_EQ(s.size(), 128u);
  const std::string name(text::rtrim(s));
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.find(' '), std::string::npos);
  EXPECT_LE(name.size(), 63u);
  EXPECT_EQ(tq::fexist(f64(name)), 0);
  EXPECT_EQ(tq::fcopy(f64(name), f64("COPY.CSV")), 0);
  EXPECT_EQ(get("COPY.CSV"), "1,2,3\r\n");
  // The same folder keeps its alias; TQSUP2 gives the same short form.
  EXPECT_EQ(tq::shortpath("My Documents\\Link Data\\HARU.CSV"), s);
  EXPECT_EQ(tq::shortpath("My Documents\\Link Data\\HARU.CSV", tq::kLibrary2), s);
  // Deleting through the short form deletes the file itself.
  EXPECT_EQ(tq::fdelete(f64(name)), 0);
  EXPECT_FALSE(exists("My Documents/Link Data/HARU.CSV"));

  // A file whose own name has a blank.
  put("DATA/A B.CSV", "ab");
  const std::string t(text::rtrim(tq::shortpath("DATA\\A B.CSV")));
  EXPECT_EQ(t.find(' '), std::string::npos);
  EXPECT_TRUE(t.ends_with(".CSV")) << t;
  EXPECT_EQ(tq::fcopy(f64(t), f64("AB.CSV")), 0);
  EXPECT_EQ(get("AB.CSV"), "ab");
}

TEST_F(Tqsup, ShiftJisKinds) {
  EXPECT_EQ(tq::kindchar(sj("表示"), 1), 1);
  EXPECT_EQ(tq::kindchar(sj("表示"), 2), 2);
  EXPECT_EQ(tq::kindchar(sj("表示"), 3), 1);
  EXPECT_EQ(tq::kindchar(sj("ｶﾅ"), 1), 0);
  EXPECT_EQ(tq::kindchar(sj("表示"), 0), 0);
  EXPECT_EQ(tq::kindchar("AB", 20), 0);          // beyond the text: blanks
  std::string area = std::string(39, 'A') + sj("漢字") + std::string(37, ' ');
  tq::ktrim(area, 40);
  EXPECT_EQ(area.size(), 80u);
  EXPECT_EQ(area[39], ' ');
  EXPECT_EQ(area.substr(40, 3), sj("漢字").substr(1));
}

struct Recorder : platform::HelpViewer {
  std::vector<platform::HelpRequest> seen;
  void show_help(const platform::HelpRequest& r) override { seen.push_back(r); }
};

TEST_F(Tqsup, Help) {
  Recorder rec;
  platform::set_help_viewer(&rec);
  tq::helpset(f64("WINNR.HLP"));
  EXPECT_EQ(platform::help_file(), "WINNR.HLP");
  EXPECT_NE(tq::helpcontext(1'150'000), 0);
  tq::helpcontents();
  tq::helpparkey(f64(""));
  tq::helpkey(f64("KEY,MORE"));
  ASSERT_EQ(rec.seen.size(), 4u);
  EXPECT_EQ(rec.seen[0].kind, platform::HelpRequest::Kind::Topic);
  EXPECT_EQ(rec.seen[0].topic, 1'150'000);
  EXPECT_EQ(rec.seen[0].file, "WINNR.HLP");
  EXPECT_EQ(rec.seen[1].kind, platform::HelpRequest::Kind::Contents);
  EXPECT_EQ(rec.seen[2].kind, platform::HelpRequest::Kind::Keyword);
  EXPECT_EQ(rec.seen[2].keyword, "");
  EXPECT_EQ(rec.seen[3].keyword, "KEY");
  tq::helpquit();
  // A field that starts with a blank names no help file.
  tq::helpset(f64(" WINNR.HLP"));
  EXPECT_EQ(platform::help_file(), "");
  platform::set_help_viewer(nullptr);
  EXPECT_EQ(tq::helpcontext(1'150'000), 0);     // nothing shows it
}

TEST_F(Tqsup, RegistryNumbers) {
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Settings", "Count", 7), 7);
  tq::writeregnum("Software\\WINNR", "Settings", "Count", 42);
  tq::writeregnum("Software\\WINNR", "Settings", "Minus", -5);
  tq::writeregnum("Software\\WINNR", "Other", "Count", 1);
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Settings", "Count", 7), 42);
  EXPECT_EQ(tq::readregnum("software\\winnr", "SETTINGS", "count", 7), 42);
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Settings", "Minus", 7), -5);
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Other", "Count", 7), 1);
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Settings", "None", 7), 7);
  tq::writeregnum("Software\\WINNR", "Settings", "Count", 43);
  EXPECT_EQ(tq::readregnum("Software\\WINNR", "Settings", "Count", 7), 43);
  put("TQREG.SET", "[K\\S]\r\nText=abc\r\nBig=99999999999\r\n");
  EXPECT_EQ(tq::readregnum("K", "S", "Text", 3), 3);
  EXPECT_EQ(tq::readregnum("K", "S", "Big", 3), 3);
}

// A settings file that cannot be read whole is never written anew from the lines that were read:
// a setting written then is dropped, and every other setting stays in the file.
TEST_F(Tqsup, ASettingsFileThatCannotBeReadIsNotWrittenOver) {
  const std::string before = "[K\\S]\r\nA=1\r\nB=2\r\n";
  put("TQREG.SET", before);
  ::hrb::testing::FailCalls::fail(::hrb::testing::kRead, "TQREG.SET", 1, EIO);
  tq::writeregnum("K", "S", "C", 3);
  ::hrb::testing::FailCalls::fail(::hrb::testing::kRead, "TQREG.SET", 1, EIO);
  EXPECT_EQ(tq::readregnum("K", "S", "A", 7), 7);   // not read: the caller's default
  ::hrb::testing::FailCalls::off();
  EXPECT_EQ(get("TQREG.SET"), before);
  EXPECT_EQ(tq::readregnum("K", "S", "B", 7), 2);
}

class Unlha : public testing::InstallDir {
 protected:
  void archive(const std::string& rel, const testing::LzhWriter& w) { put(rel, w.bytes()); }
};

TEST_F(Unlha, ExtractsTheUpdateArchiveIntoTheCurrentFolder) {
  put("WINNR.TXT", "old version");
  testing::LzhWriter w;
  w.file("WINNR.TXT", "new version").folder("SUB").file("SUB\\MOD.TXT", "module").file(sj("表.TXT"), "kanji");
  archive("drives/A/WINNRUPD.LZH", w);
  std::string out;
  EXPECT_EQ(tq::unlha("e -rmlLwx A:\\WINNRUPD.LZH", &out), 0);
  EXPECT_EQ(out.size(), 128u);
  EXPECT_EQ(get("WINNR.TXT"), "new version");
  EXPECT_EQ(get("SUB/MOD.TXT"), "module");
  EXPECT_EQ(get("表.TXT"), "kanji");
  EXPECT_FALSE(exists("WINNR.TXT.unlha~"));
}

TEST_F(Unlha, DestinationNamesAndTheCommandsLastByte) {
  testing::LzhWriter w;
  w.file("A.DLL", "a").file("B.TXT", "b");
  archive("UP.LZH", w);
  EXPECT_EQ(tq::unlha("x UP.LZH OUT\\ *.DLL"), 0);
  EXPECT_TRUE(exists("OUT/A.DLL"));
  EXPECT_FALSE(exists("OUT/B.TXT"));
  // Only the first 127 bytes of the field run: a name in byte 128 is not seen.
  std::string cmd = text::fit("e UP.LZH ALL\\", 128);
  cmd[127] = 'Q';
  EXPECT_EQ(tq::unlha(cmd), 0);
  EXPECT_TRUE(exists("ALL/A.DLL"));
  EXPECT_TRUE(exists("ALL/B.TXT"));
}

TEST_F(Unlha, RefusesEntriesThatLeaveTheDestination) {
  const char* unsafe[] = {"..\\EVIL.TXT", "SUB\\..\\..\\EVIL.TXT", "\\EVIL.TXT", "C:EVIL.TXT", "/EVIL.TXT"};
  for (const char* name : unsafe) {
    SCOPED_TRACE(name);
    testing::LzhWriter w;
    w.file("GOOD.TXT", "good").file(name, "evil");
    archive("drives/A/BAD.LZH", w);
    fs::create_directories(path("DEST"));
    EXPECT_EQ(tq::unlha("e A:\\BAD.LZH DEST\\"), support::unlha::kUnsafeEntry);
    EXPECT_FALSE(exists("DEST/GOOD.TXT"));   // nothing at all is written
    EXPECT_FALSE(exists("EVIL.TXT"));
    EXPECT_FALSE(exists("DEST/EVIL.TXT"));
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "EVIL.TXT"));
  }
}

TEST_F(Unlha, ProgramFilesOnlyRefusesAnArchiveThatReachesTheData) {
  const char* data[] = {"DATA\\S0000CMS.DAT", "D0001MT.DAT", "s0000ls.dat", "NRPATH.SET", "drives.set",
                        "MKINSTALL.LST", "PRINT\\X.PDF", "layouts\\sub\\X.json", "older\\D0001MT.DAT",
                        "Older\\HRB280.so"};
  for (const char* name : data) {
    SCOPED_TRACE(name);
    testing::LzhWriter w;
    w.file("HRB010.so", "module").file(name, "data");
    archive("drives/A/UP.LZH", w);
    EXPECT_EQ(tq::unlha("e -rmlLwx -P A:\\UP.LZH STAGE\\"), support::unlha::kUnsafeEntry);
    EXPECT_FALSE(exists("STAGE/HRB010.so"));   // nothing at all is written
  }
  testing::LzhWriter w;
  w.file("HRB010.so", "module").file("WINNR.INI", "ini").file("layouts\\HRB150A.json", "{}").file("ART.BMP", "b")
      .file("older\\HRB280.so", "older import");
  archive("drives/A/UP.LZH", w);
  EXPECT_EQ(tq::unlha("e -rmlLwx -P A:\\UP.LZH STAGE\\"), 0);
  EXPECT_EQ(get("STAGE/layouts/HRB150A.json"), "{}");
  EXPECT_EQ(get("STAGE/older/HRB280.so"), "older import");
  EXPECT_EQ(get("STAGE/HRB010.so"), "module");
}

TEST_F(Unlha, Failures) {
  EXPECT_EQ(tq::unlha("e NONE.LZH"), support::unlha::kArchiveMissing);
  put("JUNK.LZH", std::string(300, 'j'));
  EXPECT_EQ(tq::unlha("e JUNK.LZH"), support::unlha::kArchiveBroken);
  testing::LzhWriter w;
  w.file("A.TXT", "a");
  std::string cut = w.bytes();
  cut.resize(cut.size() - 3);   // the data ends early
  put("CUT.LZH", cut);
  EXPECT_NE(tq::unlha("e CUT.LZH"), 0);
  EXPECT_EQ(tq::unlha("d UP.LZH"), support::unlha::kBadCommand);
  EXPECT_EQ(tq::unlha(""), support::unlha::kBadCommand);
  // The command line is never a shell's.
  EXPECT_EQ(tq::unlha("e X.LZH;touch PWNED"), support::unlha::kArchiveMissing);
  EXPECT_EQ(tq::unlha("e $(touch PWNED).LZH"), support::unlha::kArchiveMissing);
  EXPECT_FALSE(exists("PWNED"));
}

}  // namespace
}  // namespace hrb
