#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
  // MT.DAT of the journal's layout holding `recs`; its path.
  std::string journal(const std::vector<DMT::Rec>& recs) {
    files::KeyedFile f(DMT::decl());
    EXPECT_EQ(f.open(files::HostPath{dir_ / "MT.DAT"}, files::OpenMode::Output), "00");
    for (const DMT::Rec& r : recs) EXPECT_EQ(f.write(r.data()), "00");
    EXPECT_EQ(f.close(), "00");
    return (dir_ / "MT.DAT").string();
  }
  static DMT::Rec posting(int slip) {
    DMT::Rec r;
    r.initialize();
    r.set(DMT::MT_KMCD, 101000);
    r.set(DMT::MT_SWNO, slip);
    return r;
  }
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
  journal({posting(0)});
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

// A file that is not read says why, with the status an open gives it; a field whose bytes are no
// value of its kind is marked, in both forms of the dump, and a whole record has no mark.
TEST_F(DatdumpTest, DamagedFilesAndFieldsThatDoNotDecode) {
  DMT::Rec bad = posting(2);
  std::memset(bad.data() + DMT::MT_AMOUNT.off, 0xFF, DMT::MT_AMOUNT.len());
  bad.data()[DMT::MT_DESC1.off] = '\x82';   // a lone lead byte before a blank
  const std::string mt = journal({posting(1), bad});
  std::string out = run("--layout DMT " + mt);
  const std::size_t second = out.find("record 2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_THAT(out.substr(0, second), Not(HasSubstr("does not decode")));
  EXPECT_THAT(out.substr(second), HasSubstr("MT-AMOUNT @"));
  EXPECT_THAT(out.substr(second), ::testing::ContainsRegex("MT-AMOUNT @[0-9]+\\+[0-9]+ packed = [-0-9]+   ! does not decode: (FF)+\n"));
  EXPECT_THAT(out.substr(second), ::testing::ContainsRegex("MT-DESC1 @[0-9]+\\+[0-9]+ X = .*   ! does not decode: 8220"));
  out = run("--layout DMT --tsv " + mt);
  EXPECT_THAT(out, ::testing::ContainsRegex("MT-AMOUNT=!(FF)+\t"));

  for (const auto& [what, bytes] : {std::pair{"text", std::string("not a keyed file\r\n")}, std::pair{"cut", std::string()}}) {
    SCOPED_TRACE(what);
    const fs::path p = dir_ / "BAD.DAT";
    std::string b = bytes;
    if (b.empty()) {
      fs::copy_file(mt, p, fs::copy_options::overwrite_existing);
      b = testing::command_output("head -c " + std::to_string(fs::file_size(p) / 2) + " " + p.string());
    }
    FILE* o = std::fopen(p.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), o);
    std::fclose(o);
    int rc = 0;
    out = run(p.string(), &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_THAT(out, ::testing::ContainsRegex("is not read as a keyed file: status [0-9][0-9] \\("));
  }
}

// A company's file while a commit of the company stands unfinished: the dump says so, and that a
// start of the program finishes it, and reads the file as it stands.  A file of another company
// or of none is dumped without a word.
TEST_F(DatdumpTest, AnUnfinishedCommitIsTold) {
  journal({posting(1)});
  fs::rename(dir_ / "MT.DAT", dir_ / "D0001MT.DAT");
  std::FILE* m = std::fopen((dir_ / "D0001JM.CMT").c_str(), "wb");
  std::fclose(m);
  const char* warning = "a commit that writes this file is unfinished (D0001JM.CMT stands beside the file)";
  int rc = -1;
  std::string out = run("--layout DMT " + (dir_ / "D0001MT.DAT").string(), &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_THAT(out, HasSubstr(warning));
  EXPECT_THAT(out, HasSubstr("a start of the program finishes it"));
  EXPECT_THAT(out, HasSubstr("1 records"));
  EXPECT_TRUE(fs::exists(dir_ / "D0001JM.CMT"));
  fs::copy_file(dir_ / "D0001MT.DAT", dir_ / "D0002MT.DAT");
  fs::copy_file(dir_ / "D0001MT.DAT", dir_ / "MT.DAT");
  for (const char* other : {"D0002MT.DAT", "MT.DAT"}) EXPECT_THAT(run((dir_ / other).string()), Not(HasSubstr("unfinished"))) << other;
}

}  // namespace
}  // namespace hrb
