#include "runtime/files/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/files/failed_call.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/fixture.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"

namespace hrb::files {
namespace {

using testing::TestDir;
using namespace testing::fixture;

class FileSystemTest : public TestDir {};

TEST_F(FileSystemTest, ExistsCopyRenameDelete) {
  put("DATA/A.TXT", "alpha");
  EXPECT_EQ(file_exists("data\\a.txt"), FsResult::Ok);
  EXPECT_EQ(file_exists("DATA\\NONE.TXT"), FsResult::NotFound);
  EXPECT_EQ(file_exists("    "), FsResult::NoName);
  EXPECT_EQ(file_exists("DATA"), FsResult::NotFound);   // a folder is no file

  EXPECT_EQ(copy_file("DATA\\A.TXT", "DATA\\B.TXT"), FsResult::Ok);
  put("DATA/C.TXT", "longer old content");
  EXPECT_EQ(copy_file("DATA\\A.TXT", "DATA\\C.TXT"), FsResult::Ok);   // replaced
  EXPECT_EQ(get("DATA/C.TXT"), "alpha");
  EXPECT_EQ(copy_file("DATA\\NONE.TXT", "DATA\\D.TXT"), FsResult::NotFound);
  EXPECT_EQ(copy_file("DATA\\A.TXT", "NOFOLDER\\D.TXT"), FsResult::CannotCreate);
  // Onto itself, under another spelling or through a hard link: refused, the file kept whole.
  std::filesystem::create_hard_link(path("DATA/A.TXT"), path("DATA/LINK.TXT"));
  EXPECT_EQ(copy_file("DATA\\A.TXT", "data\\a.txt"), FsResult::InUse);
  EXPECT_EQ(copy_file("DATA\\LINK.TXT", "DATA\\A.TXT"), FsResult::InUse);
  EXPECT_EQ(get("DATA/A.TXT"), "alpha");
  EXPECT_EQ(delete_file("DATA\\LINK.TXT"), FsResult::Ok);
  // A folder as the source: refused before the target is touched.
  EXPECT_EQ(copy_file("DATA", "DATA\\C.TXT"), FsResult::NotFound);
  EXPECT_EQ(get("DATA/C.TXT"), "alpha");

  EXPECT_EQ(rename_file("DATA\\B.TXT", "DATA\\C.TXT"), FsResult::Exists);
  EXPECT_EQ(get("DATA/C.TXT"), "alpha");
  EXPECT_EQ(rename_file("DATA\\B.TXT", "DATA\\E.TXT"), FsResult::Ok);
  EXPECT_EQ(file_exists("DATA\\B.TXT"), FsResult::NotFound);
  EXPECT_EQ(rename_file("DATA\\B.TXT", "DATA\\F.TXT"), FsResult::NotFound);

  EXPECT_EQ(delete_file("DATA\\E.TXT"), FsResult::Ok);
  EXPECT_EQ(delete_file("DATA\\E.TXT"), FsResult::NotFound);
  SequentialFile open(5);
  ASSERT_EQ(open.open("DATA\\A.TXT", OpenMode::Input), "00");
  EXPECT_EQ(delete_file("data\\A.TXT"), FsResult::InUse);
  EXPECT_EQ(rename_file("DATA\\A.TXT", "DATA\\G.TXT"), FsResult::InUse);
  ASSERT_EQ(open.close(), "00");
  EXPECT_EQ(delete_file("DATA\\A.TXT"), FsResult::Ok);
}

// A deletion that fails carries the status of its own call, whatever errno holds by the time a
// caller tells it: the system's error of the removal, noted as a removal on its file; "93" for a
// file this program has open; the name's own status for a name that cannot be used (no call was
// made, so no errno is its).
TEST_F(FileSystemTest, ADeletionThatFailsCarriesTheStatusOfItsCall) {
  put("DATA/A.TXT", "alpha");
  const struct {
    int err;
    FsResult result;
    const char* code;
  } cases[] = {{EIO, FsResult::IoError, "95"}, {EACCES, FsResult::NoAccess, "37"}, {EROFS, FsResult::NoAccess, "37"}};
  for (const auto& c : cases) {
    FsOutcome r;
    {
      const ::hrb::testing::FailingCalls failing(::hrb::testing::kUnlink, "A.TXT", 1, c.err);
      r = delete_file("DATA\\A.TXT");
    }
    errno = ENOSPC;                                        // a later call's error
    EXPECT_EQ(r.result, c.result) << c.err;
    EXPECT_EQ(r.status.str(), c.code) << c.err;
    EXPECT_EQ(failed_call_of(r.status).kind, FailedCall::Kind::Remove) << c.err;
    EXPECT_EQ(failed_call_of(r.status).file.filename(), "A.TXT") << c.err;
  }
  EXPECT_EQ(file_exists("DATA\\A.TXT"), FsResult::Ok);
  {
    SequentialFile f(5);
    ASSERT_EQ(f.open("DATA\\A.TXT", OpenMode::Input), status::kOk);
    const FsOutcome open = delete_file("DATA\\A.TXT");
    EXPECT_EQ(open.result, FsResult::InUse);
    EXPECT_EQ(open.status, status::kLocked);
    EXPECT_EQ(f.close(), status::kOk);
  }
  errno = EIO;
  const FsOutcome blank = delete_file("    ");
  EXPECT_EQ(blank.result, FsResult::NoName);
  EXPECT_EQ(blank.status, map_name("    ").status);
  EXPECT_FALSE(blank.status.ok());
  const FsOutcome gone = delete_file("DATA\\NONE.TXT");
  EXPECT_EQ(gone.result, FsResult::NotFound);
  EXPECT_EQ(gone.status, status::kMissing);
  EXPECT_EQ(delete_file("DATA\\A.TXT").status, status::kOk);
}

TEST_F(FileSystemTest, CopyOfAnOpenKeyedFileHoldsItsPendingWrites) {
  KeyedFile f(fixture_decl());
  ASSERT_EQ(f.open("K.DAT", OpenMode::Output), "00");
  ASSERT_EQ(f.write(rec("0001", "C001", "G1").data()), "00");
  EXPECT_EQ(copy_file("K.DAT", "COPY.DAT"), FsResult::Ok);
  KeyedFile g(fixture_decl());
  ASSERT_EQ(g.open("COPY.DAT", OpenMode::Input), "00");
  std::string r = rec("0001", "", "");
  EXPECT_EQ(g.read(r.data()), "00");
}

// A replacing move: the target's old content and a stale journal of it go, the source's name is
// free afterwards; a missing source or an open file is refused and nothing changes.
TEST_F(FileSystemTest, ReplaceMovesOverTheOldFileInOneStep) {
  put("DATA/NEW.TMP", "new");
  put("DATA/OLD.DAT", "old content");
  put("DATA/OLD.DAT-journal", "stale");
  EXPECT_EQ(replace_file("DATA\\NEW.TMP", "DATA\\OLD.DAT"), FsResult::Ok);
  EXPECT_EQ(get("DATA/OLD.DAT"), "new");
  EXPECT_EQ(file_exists("DATA\\NEW.TMP"), FsResult::NotFound);
  EXPECT_FALSE(std::filesystem::exists(path("DATA/OLD.DAT-journal")));
  EXPECT_EQ(replace_file("DATA\\NEW.TMP", "DATA\\OLD.DAT"), FsResult::NotFound);
  EXPECT_EQ(replace_file("DATA\\OLD.DAT", "DATA\\FRESH.DAT"), FsResult::Ok);   // no target yet
  EXPECT_EQ(get("DATA/FRESH.DAT"), "new");

  KeyedFile k(fixture_decl());
  ASSERT_EQ(k.open("DATA\\K.DAT", OpenMode::Output), "00");
  put("DATA/X.TMP", "x");
  EXPECT_EQ(replace_file("DATA\\X.TMP", "DATA\\K.DAT"), FsResult::InUse);
  EXPECT_EQ(get("DATA/X.TMP"), "x");
  ASSERT_EQ(k.close(), "00");
}

TEST_F(FileSystemTest, FreeSpace) {
  std::filesystem::create_directories(path("drives/A"));
  EXPECT_GT(free_space("A:"), 0);
  EXPECT_GT(free_space("A:\\"), 0);
  EXPECT_EQ(free_space("B:"), -1);                 // no medium: its folder is not there
  EXPECT_GT(free_space("DATA.NEW"), 0);            // a file still to be made in the folder
  EXPECT_EQ(free_space("NOFOLDER\\X.DAT"), -1);
}

}  // namespace
}  // namespace hrb::files
