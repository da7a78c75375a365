#include "common/file_ids.h"

#include <gtest/gtest.h>

#include "common/records/cmk.h"
#include "common/tests/install_dir.h"
#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

class FileIdsTest : public testing::InstallDir {
 protected:
  // Record 1 of the control file with `number` in characters 4-7 (other bytes "x").
  void control_file(std::string_view number) {
    files::RelativeFile f(CMK::kSize);
    ASSERT_EQ(f.open(kControlFile, files::OpenMode::Output), "00");
    std::string rec(CMK::kSize, 'x');
    rec.replace(3, 4, number);
    ASSERT_EQ(f.write(1, rec.data()), "00");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  void empty_control_file() {
    files::RelativeFile f(CMK::kSize);
    ASSERT_EQ(f.open(kControlFile, files::OpenMode::Output), "00");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  void path_file(std::string_view first_line) { put("NRPATH.SET", std::string(first_line) + "\r\nSECOND\r\n"); }
};

struct Example {
  const char* fid;
  const char* company;       // characters 4-7 of record 1; nullptr: no control file
  const char* path_line;     // first line of NRPATH.SET; nullptr: no path file
  const char* expected;      // without trailing blanks; "" = 64 blanks
};

TEST_F(FileIdsTest, WorkedExamples) {
  const Example examples[] = {
      {"SCMK", "0012", nullptr, "DATA\\S0000CMK.DAT"},
      {"SCMK", nullptr, nullptr, "DATA\\S0000CMK.DAT"},
      {"SCMS", "0012", nullptr, "DATA\\S0000CMS.DAT"},
      {"SLS ", "0012", nullptr, "DATA\\S0000LS.DAT"},
      {"SLS ", "0000", nullptr, "DATA\\S0000LS.DAT"},
      {"SLS ", nullptr, nullptr, "DATA\\S0000LS.DAT"},
      {"DJM ", "0012", nullptr, "DATA\\D0012JM.DAT"},
      {"DTX2", "0012", nullptr, "DATA\\D0012TX2.DAT"},
      {"DJM ", "0012", "C:\\ACC\\DATA", "C:\\ACC\\DATA\\D0012JM.DAT"},
      {"DKS ", "0012", "D:\\BOOKS\\ more text", "D:\\BOOKS\\D0012KS.DAT"},
      {"SCMK", "0012", "C:\\ACC\\DATA", "DATA\\S0000CMK.DAT"},
      {"DJM ", "0000", nullptr, ""},
      {"DJM ", "    ", nullptr, ""},
      {"DJM ", nullptr, nullptr, ""},
      // The edge cases of the rule.
      {"DJM ", "0012", "C:\\ACC\\", "C:\\ACC\\D0012JM.DAT"},
      {"DJM ", "0012", "C:\\ACC", "C:\\ACC\\D0012JM.DAT"},
      {"DJM ", "0012", " C:\\ACC", "\\D0012JM.DAT"},
      {"DJM ", "0012", "", "DATA\\D0012JM.DAT"},
      {"DJM ", "0100", nullptr, "DATA\\D0100JM.DAT"},
      {"TXY ", "0012", nullptr, "DATA\\T9999XY.DAT"},
      {"TXY ", "0000", nullptr, ""},
      {"DJM", "0012", nullptr, "DATA\\D0012JM.DAT"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(std::string(e.fid) + " company=" + (e.company ? e.company : "(no file)") +
                 " path=" + (e.path_line ? e.path_line : "(no file)"));
    std::filesystem::remove(path("DATA/S0000CMK.DAT"));
    std::filesystem::remove(path("NRPATH.SET"));
    if (e.company) control_file(e.company);
    if (e.path_line) path_file(e.path_line);
    FileIds ids;
    const std::string got = ids.fget_prc(e.fid);
    ASSERT_EQ(got.size(), kPathWidth);
    EXPECT_EQ(std::string(text::rtrim(got)), e.expected);
    EXPECT_EQ(ids.path(e.fid), e.expected);
  }
}

TEST_F(FileIdsTest, ControlFileWithoutRecordOneGivesBlanks) {
  empty_control_file();
  FileIds ids;
  EXPECT_EQ(ids.fget_prc("DJM "), std::string(kPathWidth, ' '));
  EXPECT_EQ(ids.fget_prc("SLS "), text::fit("DATA\\S0000LS.DAT", kPathWidth));
}

// A path that does not fit 64 bytes is no path: cut short it would name another file, and the
// files of companies 0012 and 0013 would share one name below a folder of 61 bytes.
TEST_F(FileIdsTest, PathLongerThanSixtyFourBytesGivesBlanks) {
  control_file("0012");
  const std::string fits = "C:\\" + std::string(49, 'F');   // 52 bytes: the path is 64
  path_file(fits);
  FileIds ids;
  EXPECT_EQ(ids.fget_prc("DJM "), fits + "\\D0012JM.DAT");
  EXPECT_EQ(ids.fget_prc("DTX2"), std::string(kPathWidth, ' '));   // one byte more
  EXPECT_EQ(ids.fget_prc("SLS "), fits + "\\S0000LS.DAT");
  for (int length : {55, 58, 61, 63, 80}) {
    SCOPED_TRACE(length);
    path_file("C:\\" + std::string(length - 3, 'F'));
    for (const char* number : {"0012", "0013"}) {
      control_file(number);
      FileIds other;
      EXPECT_EQ(other.fget_prc("DJM "), std::string(kPathWidth, ' '));
      EXPECT_EQ(other.path("DKM "), "");
      EXPECT_EQ(other.path_for("DJM ", 12), "");
    }
  }
  EXPECT_EQ(FileIds().fget_prc("SCMK"), text::fit("DATA\\S0000CMK.DAT", kPathWidth));
}

TEST_F(FileIdsTest, FolderEndingInATwoByteCharacterGetsItsSeparator) {
  // 表 is 0x95 0x5C: its second byte is no separator.
  control_file("0012");
  path_file(sj("C:\\帳簿表"));
  FileIds ids;
  EXPECT_EQ(ids.path("DJM "), sj("C:\\帳簿表") + "\\D0012JM.DAT");
}

TEST_F(FileIdsTest, PathFileIsReadOnceControlFileEveryTime) {
  control_file("0012");
  path_file("C:\\ONE");
  FileIds ids;
  EXPECT_EQ(ids.path("DJM "), "C:\\ONE\\D0012JM.DAT");
  path_file("C:\\TWO");
  control_file("0034");
  EXPECT_EQ(ids.path("DJM "), "C:\\ONE\\D0034JM.DAT");   // the kept folder, the new company
  EXPECT_EQ(ids.datapath(), text::fit("C:\\ONE", kDataPathWidth));
  FileIds fresh;                                           // another screen program reads it anew
  EXPECT_EQ(fresh.path("DJM "), "C:\\TWO\\D0034JM.DAT");
}

// Another company's files: its number in place of the control file's, which is not read.
TEST_F(FileIdsTest, FilesOfAGivenCompany) {
  struct Case {
    const char* fid;
    int number;
    const char* expected;   // "" = 64 blanks
  };
  const Case cases[] = {
      {"DJM ", 7, "C:\\ACC\\D0007JM.DAT"},   {"DTX2", 12, "C:\\ACC\\D0012TX2.DAT"},
      {"DGKS", 9999, "C:\\ACC\\D9999GKS.DAT"}, {"DKM", 1, "C:\\ACC\\D0001KM.DAT"},
      {"SLS ", 7, "C:\\ACC\\S0000LS.DAT"},   {"SLS ", 0, "C:\\ACC\\S0000LS.DAT"},
      {"SCMK", 7, "DATA\\S0000CMK.DAT"},     {"TXY ", 7, "C:\\ACC\\T9999XY.DAT"},
      {"DJM ", 0, ""},                       {"DJM ", 10000, ""},
      {"DJM ", -3, ""},
  };
  for (bool control : {false, true}) {
    std::filesystem::remove(path("DATA/S0000CMK.DAT"));
    if (control) control_file("0034");          // another company current: not looked at
    path_file("C:\\ACC\\");
    FileIds ids;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.fid) + " " + std::to_string(c.number) + (control ? " with" : " without") + " control file");
      const std::string got = ids.fget_prc_for(c.fid, c.number);
      ASSERT_EQ(got.size(), kPathWidth);
      EXPECT_EQ(std::string(text::rtrim(got)), c.expected);
      EXPECT_EQ(ids.path_for(c.fid, c.number), c.expected);
    }
    if (control) {
      EXPECT_EQ(ids.path("DJM "), "C:\\ACC\\D0034JM.DAT");
    }
  }
  // The separator rule holds as for the current company: 表 ends in the byte 0x5C.
  path_file(sj("C:\\帳簿表"));
  FileIds kanji;
  EXPECT_EQ(kanji.path_for("DJM ", 5), sj("C:\\帳簿表") + "\\D0005JM.DAT");
}

// The company a program names holds its company ids whatever the control file, which every
// program of the installation shares, says meanwhile; nothing named, the control file is read at
// every resolution.  A run's pin names the control file's company for its life when nothing is
// named, and tells whether the control file still names the company named; a company the program
// makes current itself is named in place of the one named, and names none when none is.
TEST_F(FileIdsTest, TheNamedCompanyHoldsItsIdsWhateverAnotherProgramMakesCurrent) {
  struct Forget {
    ~Forget() { forget_named_company(); }
  } forget;
  FileIds ids;
  control_file("0012");
  EXPECT_EQ(ids.path("DJM "), "DATA\\D0012JM.DAT");
  control_file("0034");
  EXPECT_EQ(ids.path("DJM "), "DATA\\D0034JM.DAT");   // nothing named: another program's change seen
  made_current(56);
  EXPECT_EQ(named_company(), std::nullopt);

  {
    SCOPED_TRACE("a run's pin, nothing named");
    const CompanyPin pin;
    EXPECT_TRUE(pin.as_named());
    control_file("0078");
    EXPECT_EQ(ids.path("DMT "), "DATA\\D0034MT.DAT");
    EXPECT_EQ(ids.company_number(), "0034");
    EXPECT_EQ(ids.company_file_no(), 34);
    const CompanyPin inner;
    EXPECT_FALSE(inner.as_named());
    EXPECT_EQ(ids.path("DMT "), "DATA\\D0034MT.DAT");
  }
  EXPECT_EQ(named_company(), std::nullopt);
  EXPECT_EQ(ids.path("DMT "), "DATA\\D0078MT.DAT");

  SCOPED_TRACE("named by the menus");
  name_company(current_company_number());
  control_file("0090");
  EXPECT_EQ(ids.path("DKM "), "DATA\\D0078KM.DAT");
  EXPECT_EQ(ids.path("TWK "), "DATA\\T9999WK.DAT");
  EXPECT_EQ(ids.path("SLS "), "DATA\\S0000LS.DAT");
  EXPECT_FALSE(CompanyPin().as_named());
  control_file("0078");
  EXPECT_TRUE(CompanyPin().as_named());
  made_current(5);
  EXPECT_EQ(ids.path("DKM "), "DATA\\D0005KM.DAT");
  made_current(0);
  EXPECT_EQ(ids.fget_prc("DKM "), std::string(kPathWidth, ' '));
  EXPECT_EQ(ids.company_file_no(), 0);
  forget_named_company();
  EXPECT_EQ(ids.path("DKM "), "DATA\\D0078KM.DAT");
}

TEST_F(FileIdsTest, ResolvedPathOpensTheCompanyFile) {
  control_file("0012");
  put("DATA/D0012JM.DAT", "x");
  FileIds ids;
  const files::MappedName m = files::map_name(ids.fget_prc("DJM "));
  ASSERT_TRUE(m.status.ok());
  EXPECT_EQ(m.path, path("DATA/D0012JM.DAT"));
  EXPECT_EQ(current_company_number(), "0012");
}

}  // namespace
}  // namespace hrb::common
