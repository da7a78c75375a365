// Which company a data file belongs to, and the marker a commit of the company's files leaves
// beside them while it is unfinished (new_company.h): D0012MT.DAT is company 12's, and its
// commit's marker is D0012JM.CMT, the company master's name with ".CMT".  Header only, so that a
// tool that only reads files (datdump) knows them without the company layer's library.
#pragma once

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace hrb::company {

inline constexpr std::string_view kFinalExtension = ".DAT", kWorkExtension = ".NEW", kMarkerExtension = ".CMT";

// The number of the company whose file `file` (a host path: D0012MT.DAT) is; 0 for another file.
inline int company_of_file(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name.size() < 10 || (name[0] != 'D' && name[0] != 'd')) return 0;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string digits = name.substr(1, 4);
  if (ext != kFinalExtension || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

// The marker of a commit left unfinished for the company whose file `file` is (a host path: the
// marker beside it), when one stands there; empty otherwise.  Nothing is finished.
inline std::filesystem::path unfinished_commit(const std::filesystem::path& file) {
  const int n = company_of_file(file);
  if (n == 0) return {};
  char name[16];
  std::snprintf(name, sizeof name, "D%04dJM", n);
  const std::filesystem::path marker = file.parent_path() / (name + std::string(kMarkerExtension));
  std::error_code ec;
  return std::filesystem::exists(marker, ec) ? marker : std::filesystem::path();
}

}  // namespace hrb::company
