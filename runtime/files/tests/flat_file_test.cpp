/*
 * Runs three kinds of flat file against real files in a test folder: fixed-length records in
 * sequence, lines of text, and records found by number. The tests write through the class, close
 * it, and compare the raw bytes on disk, so both the layout and the two-character statuses are
 * pinned. Steps within a test build on each other: the bytes one block leaves are what the next
 * block opens, so reordering them changes the expected results.
 */
#include "runtime/files/flat_file.h"

#include <gtest/gtest.h>

#include "runtime/files/tests/test_dir.h"
#include "runtime/text/text.h"

namespace hrb::files {
namespace {

using testing::TestDir;

class FlatFileTest : public TestDir {};

TEST_F(FlatFileTest, Sequential) {
  SequentialFile f(4);
  EXPECT_EQ(f.open("S.DAT", OpenMode::Input), "35");
  ASSERT_EQ(f.open("S.DAT", OpenMode::Output), "00");
  char r[4];
  EXPECT_EQ(f.read(r), "47");
  EXPECT_EQ(f.write("AAAA"), "00");
  EXPECT_EQ(f.write("BBBB"), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(get("S.DAT"), "AAAABBBB");
  ASSERT_EQ(f.open("S.DAT", OpenMode::Extend), "00");
  EXPECT_EQ(f.write("CCCC"), "00");
  ASSERT_EQ(f.close(), "00");

  ASSERT_EQ(f.open("S.DAT", OpenMode::IO), "00");
  EXPECT_EQ(f.rewrite("XXXX"), "43");   // nothing read yet
  ASSERT_EQ(f.read(r), "00");
  // The second read makes BBBB (bytes 4 to 7) the current record, the one the rewrite replaces.
  ASSERT_EQ(f.read(r), "00");
  EXPECT_EQ(f.rewrite("bbbb"), "00");
  // A rewrite uses up the read before it, so a second one needs a new read.
  EXPECT_EQ(f.rewrite("bbbb"), "43");
  EXPECT_EQ(f.write("DDDD"), "48");
  // The rewrite leaves the position behind the replaced record: the next read gives CCCC, not bbbb
  // again.
  ASSERT_EQ(f.read(r), "00");
  EXPECT_EQ(std::string(r, 4), "CCCC");
  EXPECT_EQ(f.read(r), "10");
  EXPECT_EQ(f.read(r), "46");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(get("S.DAT"), "AAAAbbbbCCCC");

  // Output empties; a partial last record is a failure, not a record.
  put("P.DAT", "AAAAB");
  ASSERT_EQ(f.open("P.DAT", OpenMode::Input), "00");
  EXPECT_EQ(f.read(r), "00");
  EXPECT_EQ(f.read(r), "92");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("P.DAT", OpenMode::Output), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(get("P.DAT"), "");
}

TEST_F(FlatFileTest, LineSequential) {
  put("L.TXT", "short\nexactly8\r\n" + sj("漢字が長い行") + "\r\n\r\nlast");
  LineFile f(8);
  ASSERT_EQ(f.open("L.TXT", OpenMode::Input), "00");
  char r[8];
  std::vector<std::string> got;
  while (f.read(r) == status::kOk) got.emplace_back(r, 8);
  // Both line ends are taken, and the last line counts without one. The long line has six
  // characters of two bytes; four fill the record and the rest is dropped, so the empty line comes
  // next.
  EXPECT_EQ(got, (std::vector<std::string>{"short   ", "exactly8", sj("漢字が長"), "        ", "last    "}));
  ASSERT_EQ(f.close(), "00");
  // A long line is cut at a character boundary: 7 bytes fit, the 4th character would split.
  LineFile g(7);
  ASSERT_EQ(g.open(HostPath{path("L.TXT")}, OpenMode::Input), "00");
  char s[7];
  ASSERT_EQ(g.read(s), "00");
  ASSERT_EQ(g.read(s), "00");
  ASSERT_EQ(g.read(s), "00");
  // Three characters take 6 bytes, and the seventh is filled with a space.
  EXPECT_EQ(std::string(s, 7), sj("漢字が") + " ");
  ASSERT_EQ(g.close(), "00");

  ASSERT_EQ(f.open("OUT.TXT", OpenMode::Output), "00");
  EXPECT_EQ(f.write("ab  c   "), "00");
  EXPECT_EQ(f.write("        "), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open("OUT.TXT", OpenMode::Extend), "00");
  const std::string kanji = sj("表示") + std::string(4, ' ');
  EXPECT_EQ(f.write(kanji.data()), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(get("OUT.TXT"), "ab  c\r\n\r\n" + sj("表示") + "\r\n");
  // Extend creates a file that is not there yet.
  ASSERT_EQ(f.open("NEW.INI", OpenMode::Extend), "00");
  ASSERT_EQ(f.write("x       "), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(get("NEW.INI"), "x\r\n");
  EXPECT_EQ(f.open("NEW.INI", OpenMode::IO).first(), '9');
}

TEST_F(FlatFileTest, Relative) {
  RelativeFile f(4);
  EXPECT_EQ(f.open("R.DAT", OpenMode::IO), "35");
  ASSERT_EQ(f.open("R.DAT", OpenMode::Output), "00");
  EXPECT_EQ(f.write(1, "AAAA"), "00");
  EXPECT_EQ(f.write(3, "CCCC"), "00");
  EXPECT_EQ(f.write(1, "aaaa"), "22");
  EXPECT_EQ(f.write(0, "aaaa"), "24");
  ASSERT_EQ(f.close(), "00");
  // Record n starts at byte (n - 1) * 4, so the unwritten record 2 is four zero bytes. The length
  // 12 is passed because the literal would otherwise end at its first zero.
  EXPECT_EQ(get("R.DAT"), std::string("AAAA\0\0\0\0CCCC", 12));

  ASSERT_EQ(f.open("R.DAT", OpenMode::IO), "00");
  char r[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(f.read(2, r), "23");
  EXPECT_EQ(f.read(9, r), "23");
  EXPECT_EQ(std::string(r, 4), "keep");
  EXPECT_EQ(f.rewrite(2, "BBBB"), "23");
  EXPECT_EQ(f.rewrite(1, "1111"), "00");
  std::uint64_t n = 0;
  ASSERT_EQ(f.read_next(r, &n), "00");
  EXPECT_EQ(n, 1u);
  // Goes from 1 to 3, passing over the empty slot 2.
  ASSERT_EQ(f.read_next(r, &n), "00");
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(f.read_next(r), "10");
  EXPECT_EQ(f.read_next(r), "46");
  EXPECT_EQ(f.remove(3), "00");
  EXPECT_EQ(f.remove(3), "23");
  ASSERT_EQ(f.read(1, r), "00");
  EXPECT_EQ(std::string(r, 4), "1111");
  // A record read by its number is a position again after the end: read next goes on from it.
  ASSERT_EQ(f.write(2, "2222"), "00");
  ASSERT_EQ(f.read_next(r, &n), "00");
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(f.read_next(r), "10");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(f.close(), "42");
}

TEST_F(FlatFileTest, FaultsAndFailures) {
  SequentialFile f(4);
  inject_fault("S.DAT", Op::Write, 1, "94");
  ASSERT_EQ(f.open("S.DAT", OpenMode::Output), "00");
  EXPECT_EQ(f.write("AAAA"), "94");
  EXPECT_EQ(f.write("BBBB"), "00");
  ASSERT_EQ(f.close(), "00");
  // The failed write left no bytes and did not move the position: BBBB stands at the start.
  EXPECT_EQ(get("S.DAT"), "BBBB");
  EXPECT_EQ(f.open("NO-SUCH-FOLDER\\S.DAT", OpenMode::Output), "35");
  EXPECT_EQ(f.open("", OpenMode::Output), "91");
}

}  // namespace
}  // namespace hrb::files
