// A fresh installation folder per test: relative names (the control file, NRPATH.SET, DATA\...)
// resolve in it, drive letters go to its drives/<letter> folders, and the support libraries are
// found in the build's program folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/files/file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/status.h"
#include "runtime/platform/environment.h"

namespace hrb::files {
inline void PrintTo(FileStatus s, std::ostream* os) { *os << '"' << s.str() << '"'; }
}  // namespace hrb::files

namespace hrb::testing {

class InstallDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hrb-common-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    files::set_installation_folder(dir_);
    files::clear_faults();
#ifdef HRB_PROGRAM_DIR
    platform::set_program_folder(HRB_PROGRAM_DIR);
#endif
    std::filesystem::create_directories(dir_ / "DATA");
  }
  void TearDown() override {
    files::ignore(files::commit_all(), "a test may leave a commit fault set");
    files::clear_faults();
    files::set_installation_folder({});
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path path(const std::string& rel) const { return dir_ / rel; }
  void put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(path(rel).parent_path());
    std::ofstream(path(rel), std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) const {
    std::ifstream in(path(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(path(rel)); }

  std::filesystem::path dir_;
};

}  // namespace hrb::testing
