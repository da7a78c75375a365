// A fresh folder per test, used as the installation folder (relative names resolve in it).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/files/file.h"
#include "runtime/files/path_map.h"

namespace hrb::files {
// Gives each test its own temporary folder and resets the runtime's faults and commit interval
// around it; a failed comparison shows a status as its quoted code, as GoogleTest finds this
// printer through the namespace of FileStatus.
inline void PrintTo(FileStatus s, std::ostream* os) { *os << '"' << s.str() << '"'; }
}  // namespace hrb::files

namespace hrb::files::testing {

class TestDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hrb-files-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a modifiable string.
    dir_ = mkdtemp(tmpl.data());
    set_installation_folder(dir_);
    clear_faults();
    set_auto_commit_every(4096);
  }
  void TearDown() override {
    // Pending changes are settled while their folder still exists.
    ignore(commit_all(), "a test may leave a commit fault set");
    clear_faults();
    set_installation_folder({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path path(const std::string& rel) const { return dir_ / rel; }
  void put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(path(rel).parent_path());
    // The temporary stream closes at the semicolon, so the bytes are readable once this returns.
    std::ofstream(path(rel), std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) const {
    // A missing file reads as an empty string.
    std::ifstream in(path(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

}  // namespace hrb::files::testing
