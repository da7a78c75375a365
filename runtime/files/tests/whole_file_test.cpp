#include "runtime/files/whole_file.h"

#include <gtest/gtest.h>

#include "runtime/files/tests/test_dir.h"

namespace hrb::files {
namespace {

using testing::TestDir;
namespace fs = std::filesystem;

class WholeFileTest : public TestDir {};

// The new bytes replace the file in one step, over what a killed run left under the work name;
// a step that fails leaves the old file as it was and no work name.
TEST_F(WholeFileTest, TheFileIsReplacedWholeOrLeftAsItWas) {
  put("DATA/D0012PA.DAT", "old records");
  put("DATA/D0012PA.DAT.output-tmp", "left by a kill");
  ASSERT_EQ(put_whole("DATA\\D0012PA.DAT", "new"), status::kOk);
  EXPECT_EQ(get("DATA/D0012PA.DAT"), "new");
  EXPECT_FALSE(fs::exists(path("DATA/D0012PA.DAT.output-tmp")));
  ASSERT_EQ(put_whole("DATA\\LINK.TXT", "text\r\n", ".$$$"), status::kOk);   // made, under a work name of its own
  EXPECT_EQ(get("DATA/LINK.TXT"), "text\r\n");

  inject_fault("DATA\\D0012PA.DAT", Op::Write, 1, status::kNoSpace);
  EXPECT_EQ(put_whole("DATA\\D0012PA.DAT", "newer"), status::kNoSpace);
  EXPECT_EQ(get("DATA/D0012PA.DAT"), "new");
  EXPECT_FALSE(fs::exists(path("DATA/D0012PA.DAT.output-tmp")));

  // A folder under the work name or the name itself is never written over.
  fs::create_directories(path("DATA/D0012PA.DAT.output-tmp"));
  EXPECT_EQ(put_whole("DATA\\D0012PA.DAT", "newer"), status::kFailed);
  EXPECT_EQ(get("DATA/D0012PA.DAT"), "new");
  EXPECT_TRUE(fs::is_directory(path("DATA/D0012PA.DAT.output-tmp")));
  fs::create_directories(path("DATA/D0012PB.DAT"));
  EXPECT_EQ(put_whole("DATA\\D0012PB.DAT", "x"), status::kFailed);
  EXPECT_EQ(put_whole("NONE\\D0012PA.DAT", "x"), status::kMissing);
}

TEST_F(WholeFileTest, AFileIsReadWholeOrToldWhyNot) {
  std::string bytes(200000, 'x');
  put("DATA/LINK.TXT", bytes);
  std::string got;
  EXPECT_EQ(read_whole("data\\link.txt", got), status::kOk);
  EXPECT_EQ(got, bytes);
  fs::create_directories(path("DATA/FOLDER.TXT"));
  EXPECT_EQ(read_whole("DATA\\FOLDER.TXT", got), status::kMissing);
  EXPECT_EQ(read_whole("DATA\\NONE.TXT", got), status::kMissing);
  inject_fault("DATA\\LINK.TXT", Op::Read, 1, status::kNoPermission);
  EXPECT_EQ(read_whole("DATA\\LINK.TXT", got), status::kNoPermission);
  EXPECT_TRUE(got.empty());
}

TEST_F(WholeFileTest, AWorkNameIsClearedUnlessAFolderHoldsSomething) {
  put("DATA/A.DAT.output-tmp", "left");
  fs::create_directories(path("DATA/B.DAT.output-tmp"));
  put("DATA/C.DAT.output-tmp/kept.txt", "someone's");
  EXPECT_TRUE(clear_work_name(path("DATA/A.DAT.output-tmp")));
  EXPECT_TRUE(clear_work_name(path("DATA/B.DAT.output-tmp")));
  EXPECT_FALSE(clear_work_name(path("DATA/C.DAT.output-tmp")));
  EXPECT_TRUE(clear_work_name(path("DATA/D.DAT.output-tmp")));
  EXPECT_FALSE(fs::exists(path("DATA/A.DAT.output-tmp")));
  EXPECT_FALSE(fs::exists(path("DATA/B.DAT.output-tmp")));
  EXPECT_EQ(get("DATA/C.DAT.output-tmp/kept.txt"), "someone's");
}

}  // namespace
}  // namespace hrb::files
