// Helpers of the installation tests: a temporary folder, reading a keyed file back whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"

namespace hrb::install::testing {

inline const std::filesystem::path kSources = std::filesystem::path(HRB_SOURCE_DIR) / "install" / "data";

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("hrb-install-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every record of a keyed file in key order, opened with the declaration of its layout; fails
// the test when the file does not open with it.
inline std::vector<std::string> read_all(const std::filesystem::path& file, const files::FileDecl& decl) {
  std::vector<std::string> out;
  files::KeyedFile f(decl);
  const auto st = f.open(files::HostPath{file}, files::OpenMode::Input);
  EXPECT_TRUE(st == files::status::kOk) << file << " opens with status " << st.str();
  if (!(st == files::status::kOk)) return out;
  std::string rec(decl.record_len, ' ');
  while (f.read_next(rec.data()) == files::status::kOk) out.push_back(rec);
  files::ignore(f.close(), "opened for input: nothing to commit");
  return out;
}

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void spit(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace hrb::install::testing
