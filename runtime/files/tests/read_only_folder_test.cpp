// The user a test's body runs as (read_only_folder.h): run as root, the body is nobody's, and it
// still reaches the program folder when the folders above it are closed to nobody, as a checkout
// in root's home or in a folder of mode 0700 is.
#include "runtime/files/tests/read_only_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/files/tests/test_dir.h"
#include "runtime/platform/environment.h"

namespace hrb::files::testing {
namespace {
namespace fs = std::filesystem;

class AsAUser : public TestDir {};

TEST_F(AsAUser, TheBodyReachesTheProgramFolderBehindAClosedFolder) {
  std::string tmpl = (fs::temp_directory_path() / "hrb-closed-XXXXXX").string();
  const fs::path closed = ::mkdtemp(tmpl.data());   // mode 0700, root's when run as root
  const fs::path program = closed / "build" / "bin";
  fs::create_directories(program);
  fs::permissions(closed / "build", fs::perms(0755));
  fs::permissions(program, fs::perms(0755));
  std::ofstream(program / "MODULE.so", std::ios::binary) << "module";
  fs::permissions(program / "MODULE.so", fs::perms(0755));
  const fs::path was = platform::program_folder();
  platform::set_program_folder(program);

  const std::optional<std::string> told = as_a_user(dir_, [] {
    std::ifstream in(platform::program_folder() / "MODULE.so", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return (::geteuid() == 0 ? "root " : "a user ") + bytes;
  });
  platform::set_program_folder(was);
  std::error_code ec;
  fs::remove_all(closed, ec);
  EXPECT_EQ(told.value_or("no child"), "a user module");
}

}  // namespace
}  // namespace hrb::files::testing
