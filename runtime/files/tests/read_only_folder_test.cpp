// The user a test's body runs as (read_only_folder.h): run as root, the body is nobody's, and it
// still reaches the program folder when the folders above it are closed to nobody, as a checkout
// in root's home or in a folder of mode 0700 is, and the folder handed to it when that lies in
// such a folder (a TMPDIR of mode 0700).  What the body fails fails the test.
#include "runtime/files/tests/read_only_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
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

// The folder handed over lies two folders down in one of mode 0700, root's when run as root: the
// body writes into it by its full name, and what it wrote is there afterwards.
TEST_F(AsAUser, TheBodyReachesItsFolderInAClosedFolder) {
  std::string tmpl = (fs::temp_directory_path() / "hrb-closed-XXXXXX").string();
  const fs::path closed = ::mkdtemp(tmpl.data());
  const fs::path folder = closed / "inner" / "test";
  fs::create_directories(folder);
  std::ofstream(folder / "OLD.DAT") << "old";

  const std::optional<std::string> told = as_a_user(folder, [&] {
    std::ofstream(folder / "NEW.DAT") << "new";
    std::ifstream in(folder / "OLD.DAT");
    return std::string{std::istreambuf_iterator<char>(in), {}} + (fs::exists(folder / "NEW.DAT") ? " new" : " none");
  });
  std::ifstream in(folder / "NEW.DAT");
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  const auto mode = fs::status(closed).permissions();
  std::error_code ec;
  fs::remove_all(closed, ec);
  EXPECT_EQ(told.value_or("no child"), "old new");
  EXPECT_EQ(written, "new");
  EXPECT_EQ(mode, fs::perms(0700)) << "the closed folder was opened";
}

// An EXPECT that fails in the body fails the test, at the body's own line, and the body's
// result still comes back; a body that throws fails the test saying what it threw.
TEST_F(AsAUser, WhatTheBodyFailsFailsTheTest) {
  struct Case {
    const char* what;
    std::function<std::string()> body;
    std::optional<std::string> told;
    const char* failure;
  };
  const int line = __LINE__ + 2;
  const Case cases[] = {
      {"a failed expect", [] { EXPECT_EQ(1 + 1, 3) << "in the body"; return std::string("result"); }, "result", "in the body"},
      {"a throw", []() -> std::string { throw std::runtime_error("the body broke"); }, std::nullopt, "threw: the body broke"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::TestPartResultArray failures;
    std::optional<std::string> told;
    {
      const ::testing::ScopedFakeTestPartResultReporter keep(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &failures);
      told = as_a_user(dir_, c.body);
    }
    EXPECT_EQ(told, c.told);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr(c.failure));
    if (c.told) {
      EXPECT_EQ(failures.GetTestPartResult(0).line_number(), line);
    }
  }
}

}  // namespace
}  // namespace hrb::files::testing
