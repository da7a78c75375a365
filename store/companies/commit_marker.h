// Which company a data file belongs to, the marker a commit of the company's files leaves beside
// them while it is unfinished (new_company.h), what the marker holds, and which files such a
// commit writes: D0012MT.DAT is company 12's, and its commit's marker is D0012JM.CMT, the company
// master's name with ".CMT".  Header only, so that a tool that only reads files (datdump) knows
// them without the company store's library.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/file_ids.h"
#include "common/records/sls.h"

namespace hrb::company {

inline constexpr std::string_view kFinalExtension = ".DAT", kWorkExtension = ".NEW", kMarkerExtension = ".CMT";

// A marker's records, of kMarkerLen bytes each.  The first is its head: kMarkerHead, how many
// records follow it (two digits), blanks; a marker is whole when exactly that many follow, and
// one cut short anywhere (a power loss before its sync) is told by the head alone.  Then a list
// entry followed by one byte, '1' when the commit makes its company current, '0' when not, and
// kYearMode for the next fiscal year's commit, whose further record (when the closing year is
// kept) is the entry of the company the closing year moves to; another commit's further records
// name the company files it removes: each its file id, then how many such records there are (two
// digits), blanks.
inline constexpr std::uint32_t kMarkerLen = SLS::kSize + 1;
inline constexpr std::string_view kMarkerHead = "*CMT";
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
// Two digits' value; false for anything else.
inline bool two_digits(std::string_view s, std::size_t& n) {
  if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[0])) || !std::isdigit(static_cast<unsigned char>(s[1])))
    return false;
  n = static_cast<std::size_t>((s[0] - '0') * 10 + (s[1] - '0'));
  return true;
}
}  // namespace detail

// A file name's extension and file number, by the data file naming rule.
using common::file_number;
using common::has_extension;

// What a file name of the data folder (without its folder, in either case) is of a company's:
// its master (D0012JM.DAT), another of its data files (D0012MT.DAT: any name of its number, of its
// file set or not), a work file a commit of it writes (D0012MT.NEW) or its commit's marker
// (D0012JM.CMT).  `company` is 0 for any other name (the system files S0000LS.DAT, a name without
// four digits, number 0).
struct CompanyFileName {
  enum class Kind { Master, Data, Work, Marker };
  int company = 0;
  Kind kind = Kind::Data;
  bool data() const { return kind == Kind::Master || kind == Kind::Data; }
};
inline CompanyFileName company_file_name(std::string_view name) {
  CompanyFileName out;
  if (name.size() < 5 || (name[0] != 'D' && name[0] != 'd')) return out;
  const int n = file_number(name);
  if (n <= 0) return out;
  if (has_extension(name, kFinalExtension)) {
    if (detail::upper(std::string(name)) == common::data_file_name("DJM ", n)) out.kind = CompanyFileName::Kind::Master;
  } else if (has_extension(name, kWorkExtension)) {
    out.kind = CompanyFileName::Kind::Work;
  } else if (detail::upper(std::string(name)) == marker_name(n)) {
    out.kind = CompanyFileName::Kind::Marker;
  } else {
    return out;
  }
  out.company = n;
  return out;
}

// The number of the company whose data file `file` (a host path: D0012MT.DAT) is; 0 for another file.
inline int company_of_file(const std::filesystem::path& file) {
  const CompanyFileName f = company_file_name(file.filename().string());
  return f.data() ? f.company : 0;
}

// The companies' files in a data folder (host path), the folder listed once and its names read by
// company_file_name: by company number, its master, its other data files, its work files and its
// commit's marker.  A folder that cannot be listed (or a part of it) leaves `error` set, with what
// was listed before it.
struct FilesInFolder {
  struct Company {
    std::optional<std::filesystem::path> master;
    std::vector<std::filesystem::path> data;   // every data file of the number, the master among them
    std::vector<std::filesystem::path> work;
    std::optional<std::filesystem::path> marker;
    bool any() const { return !data.empty() || marker.has_value(); }   // a file of the company stands
  };
  std::map<int, Company> companies;
  std::error_code error;
  // Company n's files; none when no name of its number was listed.
  const Company* of(int n) const {
    const auto it = companies.find(n);
    return it == companies.end() ? nullptr : &it->second;
  }
};
inline FilesInFolder files_in_folder(const std::filesystem::path& folder) {
  FilesInFolder out;
  if (folder.empty()) {
    out.error = std::make_error_code(std::errc::no_such_file_or_directory);
    return out;
  }
  std::filesystem::directory_iterator it(folder, out.error);
  for (; !out.error && it != std::filesystem::directory_iterator(); it.increment(out.error)) {
    const CompanyFileName f = company_file_name(it->path().filename().string());
    if (f.company == 0) continue;
    FilesInFolder::Company& c = out.companies[f.company];
    switch (f.kind) {
      case CompanyFileName::Kind::Master: c.master = it->path(); [[fallthrough]];
      case CompanyFileName::Kind::Data: c.data.push_back(it->path()); break;
      case CompanyFileName::Kind::Work: c.work.push_back(it->path()); break;
      case CompanyFileName::Kind::Marker: c.marker = it->path(); break;
    }
  }
  return out;
}

// What a marker holds.
struct Marker {
  SLS::Rec entry;                  // the list entry its commit writes
  char mode = '0';                 // kMakesCurrent, '0' or kYearMode
  std::optional<SLS::Rec> copy;    // a year commit's: the entry of the company the closing year moves to
  std::vector<std::string> drops;  // another commit's: the ids of the company files it removes
};

// The records of marker `m`, its head first.
inline std::vector<std::string> marker_records(const Marker& m) {
  std::vector<std::string> body{m.entry.str() + m.mode};
  if (m.mode == kYearMode && m.copy) body.push_back(m.copy->str() + kYearMode);
  if (m.mode != kYearMode) {
    const std::string count = std::to_string(100 + m.drops.size()).substr(1);
    for (const std::string& fid : m.drops) body.push_back((fid + "    ").substr(0, 4) + count + std::string(kMarkerLen - 6, ' '));
  }
  std::string head = std::string(kMarkerHead) + std::to_string(100 + body.size()).substr(1);
  head.resize(kMarkerLen, ' ');
  body.insert(body.begin(), head);
  return body;
}

// The marker `path` (a host path) read; nothing when it cannot be read or is not whole: a marker is
// written and synced before its commit moves anything, so one not whole is one whose commit never
// began, which is dropped, never finished in part.  A marker without a head, as the program wrote
// them before there was one, is read as it was meant then: its records whole, a year commit's
// closing-year entry when a second record is there, the files to remove when each of their
// records holds their count; a first record alone is a commit that removes nothing (a later
// record cut away with nothing of it left cannot be told from none).
inline std::optional<Marker> read_marker(const std::filesystem::path& path) {
  constexpr std::size_t kMost = 100;   // records: more than any commit writes
  std::string bytes((kMost + 1) * kMarkerLen, ' ');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got == 0 || got % kMarkerLen != 0 || got > kMost * kMarkerLen) return std::nullopt;
  std::vector<std::string_view> recs;
  for (std::size_t at = 0; at < got; at += kMarkerLen) recs.push_back(std::string_view(bytes).substr(at, kMarkerLen));
  std::size_t first = 0;
  if (recs[0].substr(0, kMarkerHead.size()) == kMarkerHead) {
    std::size_t follow = 0;
    if (!detail::two_digits(recs[0].substr(kMarkerHead.size(), 2), follow) || follow == 0 || follow != recs.size() - 1)
      return std::nullopt;
    first = 1;
  }
  const std::size_t further = recs.size() - first - 1;
  Marker m{SLS::Rec(recs[first].substr(0, SLS::kSize)), recs[first][SLS::kSize], std::nullopt, {}};
  if (m.mode == kYearMode) {
    if (further > 1 || (further == 1 && recs[first + 1][SLS::kSize] != kYearMode)) return std::nullopt;
    if (further == 1) m.copy = SLS::Rec(recs[first + 1].substr(0, SLS::kSize));
    return m;
  }
  if (m.mode != kMakesCurrent && m.mode != '0') return std::nullopt;
  for (std::size_t i = first + 1; i < recs.size(); ++i) {
    std::size_t count = 0;
    if (!detail::two_digits(recs[i].substr(4, 2), count) || count != further) return std::nullopt;
    m.drops.emplace_back(recs[i].substr(0, 4));
  }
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
// anything; a marker not written whole names its company only (its commit never began: the next
// program that opens the company drops it).
inline std::vector<UnfinishedCommit> unfinished_commits(const std::filesystem::path& folder) {
  std::vector<UnfinishedCommit> out;
  for (const auto& [n, files] : files_in_folder(folder).companies) {
    if (!files.marker) continue;
    UnfinishedCommit c{*files.marker, n};
    if (const std::optional<Marker> m = read_marker(*files.marker)) {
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
