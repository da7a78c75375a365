// Which company a data file belongs to, the marker a commit of the company's files leaves beside
// them while it is unfinished (new_company.h), what the marker holds, and which files such a
// commit writes: D0012MT.DAT is company 12's, and its commit's marker is D0012JM.CMT, the company
// master's name with ".CMT".  Header only, so that a tool that only reads files (datdump) knows
// them without the company layer's library.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/file_ids.h"
#include "common/records/sls.h"

namespace hrb::company {

inline constexpr std::string_view kFinalExtension = ".DAT", kWorkExtension = ".NEW", kMarkerExtension = ".CMT";

// A marker's records: a list entry followed by one byte, '1' when the commit makes its company
// current, '0' when not, and kYearMode for the next fiscal year's commit, whose second record
// (when the closing year is kept) is the entry of the company the closing year moves to.  Another
// commit's further records name the company files it removes (new_company.cpp).
inline constexpr std::uint32_t kMarkerLen = SLS::kSize + 1;
inline constexpr char kMakesCurrent = '1', kYearMode = 'Y';

// The file name of company n's commit marker: its master's name with ".CMT" (D0012JM.CMT).
inline std::string marker_name(int n) {
  std::string name = common::data_file_name("DJM ", n);
  return name.replace(name.size() - kFinalExtension.size(), kFinalExtension.size(), kMarkerExtension);
}

namespace detail {
inline std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace detail

// A file name's extension and file number, by the data file naming rule.
using common::file_number;
using common::has_extension;

// The number of the company whose file `file` (a host path: D0012MT.DAT) is; 0 for another file.
inline int company_of_file(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name.size() < 10 || (name[0] != 'D' && name[0] != 'd') || !has_extension(name, kFinalExtension)) return 0;
  return std::max(file_number(name), 0);
}

// What a marker holds.
struct Marker {
  SLS::Rec entry;                 // the list entry its commit writes
  char mode = '0';                // kMakesCurrent, '0' or kYearMode
  std::optional<SLS::Rec> copy;   // the second record's entry, when it is there whole
};

// The marker `path` (a host path) read; nothing when it cannot be read or its first record is not
// there whole (a marker not written whole).
inline std::optional<Marker> read_marker(const std::filesystem::path& path) {
  std::string recs(2 * kMarkerLen, ' ');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  const std::size_t got = std::fread(recs.data(), 1, recs.size(), f);
  std::fclose(f);
  if (got < kMarkerLen) return std::nullopt;
  Marker m{SLS::Rec(std::string_view(recs).substr(0, SLS::kSize)), recs[SLS::kSize], std::nullopt};
  if (got == 2 * kMarkerLen) m.copy = SLS::Rec(std::string_view(recs).substr(kMarkerLen, SLS::kSize));
  return m;
}

// What an unfinished commit's marker says it writes besides its own company's files.
struct UnfinishedCommit {
  std::filesystem::path marker;
  int company = 0;          // whose files it puts in place
  bool makes_current = false;   // it writes the control file's current company
  int copy = 0;             // a year commit's company the closing year moves to, 0 none
};

// The unfinished commits whose markers stand in `folder` (a data folder), read without changing
// anything; a marker not written whole names its company only.
inline std::vector<UnfinishedCommit> unfinished_commits(const std::filesystem::path& folder) {
  std::vector<UnfinishedCommit> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = detail::upper(e.path().filename().string());
    const int n = file_number(name);
    if (n <= 0 || name != marker_name(n)) continue;
    UnfinishedCommit c{e.path(), n};
    if (const std::optional<Marker> m = read_marker(e.path())) {
      c.makes_current = m->mode == kMakesCurrent;
      if (m->mode == kYearMode && m->copy) c.copy = static_cast<int>(m->copy->get_int(SLS::LS_FLNO));
    }
    out.push_back(c);
  }
  return out;
}

// The markers of the unfinished commits that write `file` (a host path), read beside it: a file
// of company n under n's commit or a year commit whose closing year moves to n; the registration
// list under every commit; the control file under a commit that makes its company current.
// Nothing is finished.
inline std::vector<std::filesystem::path> commits_writing(const std::filesystem::path& file) {
  const int n = company_of_file(file);
  const std::string name = detail::upper(file.filename().string());
  const bool list = name == common::data_file_name("SLS ", 0), control = name == common::data_file_name("SCMK", 0);
  std::vector<std::filesystem::path> out;
  if (n == 0 && !list && !control) return out;
  for (const UnfinishedCommit& c : unfinished_commits(file.parent_path()))
    if ((n != 0 && (c.company == n || c.copy == n)) || list || (control && c.makes_current)) out.push_back(c.marker);
  return out;
}

}  // namespace hrb::company
