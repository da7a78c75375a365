#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/records/dmt.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/command.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string run(const std::string& args, int* rc = nullptr) {
  return testing::command_output(std::string(HRB_PROGRAM_DIR) + "/datdump " + args + " 2>&1", rc);
}

class DatdumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "datdump-XXXXXX").string();
    dir_ = mkdtemp(t.data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(DatdumpTest, KeyedFileInKeyOrder) {
  const files::FileDecl decl{"TST", 20, {files::KeyDecl{{{0, 4}}}, files::KeyDecl{{{4, 4}}}}};
  files::KeyedFile f(decl);
  ASSERT_EQ(f.open(files::HostPath{dir_ / "K.DAT"}, files::OpenMode::Output), "00");
  const std::string a = "0002BBBB" + sj("表示") + "        ";
  const std::string b = "0001CCCC" + std::string(12, ' ');
  ASSERT_EQ(f.write(a.data()), "00");
  ASSERT_EQ(f.write(b.data()), "00");
  ASSERT_EQ(f.close(), "00");
  const auto before = fs::last_write_time(dir_ / "K.DAT");

  int rc = -1;
  std::string out = run((dir_ / "K.DAT").string(), &rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_THAT(out, HasSubstr("record length 20"));
  EXPECT_LT(out.find("[0001]"), out.find("[0002]"));
  EXPECT_THAT(out, HasSubstr("  0000  30 30 30 32 42 42 42 42 95 5C 8E A6"));
  EXPECT_THAT(out, HasSubstr("|0002BBBB表示"));
  out = run("--key 1 " + (dir_ / "K.DAT").string());
  EXPECT_LT(out.find("[BBBB]"), out.find("[CCCC]"));
  EXPECT_EQ(fs::last_write_time(dir_ / "K.DAT"), before);
  EXPECT_FALSE(fs::exists(dir_ / "K.DAT-journal"));

  out = run((dir_ / "NONE.DAT").string(), &rc);
  EXPECT_NE(rc, 0);
  // A key or length that is not a number is refused, not taken as 0.
  for (const char* bad : {"--key abc", "--key -1", "--length 6x"}) {
    out = run(std::string(bad) + " " + (dir_ / "K.DAT").string(), &rc);
    EXPECT_NE(rc, 0) << bad;
    EXPECT_THAT(out, HasSubstr("usage:")) << bad;
  }
}

TEST_F(DatdumpTest, SequentialAndRelativeFiles) {
  files::SequentialFile s(6);
  ASSERT_EQ(s.open(files::HostPath{dir_ / "S.FDD"}, files::OpenMode::Output), "00");
  ASSERT_EQ(s.write("AAAAAA"), "00");
  ASSERT_EQ(s.write("BBBBBB"), "00");
  ASSERT_EQ(s.close(), "00");
  std::string out = run("--sequential --length 6 " + (dir_ / "S.FDD").string());
  EXPECT_THAT(out, HasSubstr("|AAAAAA|"));
  EXPECT_THAT(out, HasSubstr("2 records"));
  files::RelativeFile r(4);
  ASSERT_EQ(r.open(files::HostPath{dir_ / "R.DAT"}, files::OpenMode::Output), "00");
  ASSERT_EQ(r.write(2, "XYZW"), "00");
  ASSERT_EQ(r.close(), "00");
  out = run("--relative --length 4 " + (dir_ / "R.DAT").string());
  EXPECT_THAT(out, HasSubstr("record 1  number 2"));
  EXPECT_THAT(run("--sequential " + (dir_ / "S.FDD").string()), HasSubstr("record length"));
}

TEST_F(DatdumpTest, LayoutFieldsAndTsv) {
  files::KeyedFile f(DMT::decl());
  ASSERT_EQ(f.open(files::HostPath{dir_ / "MT.DAT"}, files::OpenMode::Output), "00");
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, 101000);
  ASSERT_EQ(f.write(r.data()), "00");
  ASSERT_EQ(f.close(), "00");
  std::string out = run("--layout DMT " + (dir_ / "MT.DAT").string());
  EXPECT_THAT(out, HasSubstr("MT-KMCD @0+6 zoned = 101000"));
  out = run("--layout DMT --tsv " + (dir_ / "MT.DAT").string());
  EXPECT_THAT(out, HasSubstr("MT-KMCD=101000\t"));
  EXPECT_THAT(out, Not(HasSubstr("record")));
  int rc = -1;
  out = run("--layouts", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_THAT(out, HasSubstr("DMT\t100\tkeyed\n"));
}

}  // namespace
}  // namespace hrb
