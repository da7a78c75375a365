// Extraction of LZH archives (libarchive) from an archiver-style command line:
//
//   e|x [-switches] archive [destination\] [names...]
//
// The line is split into words here and never reaches a shell.  Both commands extract every
// entry (or those matching the names, with * and ?) under the destination folder, keeping the
// entries' folders; without a destination the current folder (the installation folder) is used.
// Switches are accepted and have no effect, except -P (program files only: program_file_entry).
// Before anything is written the whole archive is read once: an entry whose name is absolute,
// carries a drive or climbs with "..", any link entry, and under -P any entry that is not a
// program file, refuse the whole extraction.  Each file is written beside its place and then renamed
// over it, so a file is either the old one or the whole new one.
#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/files/path_map.h"
#include "runtime/platform/environment.h"
#include "runtime/text/text.h"
#include "support/core.h"
#include "support/tqsup.h"

namespace hrb::support {
namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcard match without regard to ASCII case: * any run, ? one byte.
bool matches(std::string_view pattern, std::string_view s) {
  std::size_t p = 0, i = 0, star = std::string_view::npos, mark = 0;
  while (i < s.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(s[i]))) {
      ++p;
      ++i;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = i;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A UTF-8 thread locale while libarchive converts the entries' CP932 names, so that names come
// out as UTF-8 whatever the process locale is.
class Utf8Names {
 public:
  Utf8Names() {
    loc_ = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (loc_) old_ = ::uselocale(loc_);
  }
  ~Utf8Names() {
    if (loc_) {
      ::uselocale(old_);
      ::freelocale(loc_);
    }
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  locale_t loc_ = nullptr;
  locale_t old_ = nullptr;
};

struct Reader {
  archive* a = nullptr;
  explicit Reader(const fs::path& p) {
    a = archive_read_new();
    archive_read_support_format_lha(a);
    archive_read_set_options(a, "hdrcharset=CP932");
    if (archive_read_open_filename(a, p.c_str(), 16384) != ARCHIVE_OK) {
      archive_read_free(a);
      a = nullptr;
    }
  }
  ~Reader() {
    if (a) archive_read_free(a);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
};

struct Entry {
  std::vector<std::string> parts;   // UTF-8 folder and file names below the destination
  bool dir = false;
};

// The entry's place below the destination; false when it would leave it.
bool entry_parts(std::string_view name, std::vector<std::string>& parts) {
  parts.clear();
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::string part;
  auto flush = [&]() -> bool {
    if (part == "..") return false;
    if (part.find(':') != std::string::npos) return false;   // a drive, or a stream name
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
    return true;
  };
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!flush()) return false;
    } else if (c == '\0') {
      return false;
    } else {
      part.push_back(c);
    }
  }
  return flush() && !parts.empty();
}

bool wanted(const Entry& e, const std::vector<std::string>& patterns) {
  if (patterns.empty() || e.dir) return true;
  std::string whole;
  for (const std::string& p : e.parts) whole += (whole.empty() ? "" : "\\") + p;
  for (const std::string& pat : patterns) {
    const std::string u = to_utf8(pat);
    if (matches(u, whole) || matches(u, e.parts.back())) return true;
  }
  return false;
}

// Reads the next header and what it is; 1 entry, 0 end, negative a result code.
int next_entry(Reader& r, Entry& out) {
  archive_entry* e = nullptr;
  const int rc = archive_read_next_header(r.a, &e);
  if (rc == ARCHIVE_EOF) return 0;
  if (rc < ARCHIVE_WARN) return -unlha::kArchiveBroken;
  const char* name = archive_entry_pathname(e);
  if (!name || archive_entry_hardlink(e) || archive_entry_symlink(e)) return -unlha::kUnsafeEntry;
  const mode_t type = archive_entry_filetype(e);
  if (type != AE_IFREG && type != AE_IFDIR) return -unlha::kUnsafeEntry;
  if (!entry_parts(name, out.parts)) return -unlha::kUnsafeEntry;
  out.dir = type == AE_IFDIR;
  return 1;
}

// The host path of an entry: each part matched without case against what exists.
fs::path place_of(const fs::path& dest, const Entry& e) {
  fs::path p = dest;
  for (const std::string& part : e.parts) p /= files::match_entry(p, part);
  return p;
}

std::int32_t write_entry(Reader& r, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return unlha::kWriteFailed;
  const fs::path temp = target.parent_path() / (target.filename().string() + ".unlha~");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return unlha::kWriteFailed;
    char buf[16384];
    for (;;) {
      const la_ssize_t n = archive_read_data(r.a, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        out.close();
        fs::remove(temp, ec);
        return unlha::kArchiveBroken;
      }
      out.write(buf, n);
      if (!out) {
        out.close();
        fs::remove(temp, ec);
        return unlha::kWriteFailed;
      }
    }
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return unlha::kWriteFailed;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return unlha::kWriteFailed;
  }
  return 0;
}

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

bool program_file_entry(const std::vector<std::string>& parts) {
  if (parts.empty() || parts.size() > 2) return false;
  if (parts.size() == 2) {
    if (upper_ascii(parts[0]) == "LAYOUTS") return !parts[1].empty();
    // Another edition's build of a program file (older\HRB280.so): the installer picks the one
    // its edition takes.
    return platform::edition_folder_name(parts[0]) && program_file_entry({parts[1]});
  }
  const std::string u = upper_ascii(parts[0]);
  const auto ends = [&](std::string_view tail) {
    return u.size() >= tail.size() && u.compare(u.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (ends(".SET") || u == "MKINSTALL.LST") return false;
  if (ends(".DAT") && (u[0] == 'D' || u.rfind("S0000", 0) == 0)) return false;
  return true;
}

std::optional<ArchiveCommand> parse_archive_command(std::string_view line) {
  std::vector<std::string> words;
  std::string w;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '\0') break;
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(w);
      w.clear();
      any = false;
    } else {
      w.push_back(c);
      any = true;
    }
  }
  if (quoted) return std::nullopt;
  if (any) words.push_back(w);
  if (words.empty()) return std::nullopt;

  ArchiveCommand cmd;
  const std::string& c = words[0];
  if (c.size() != 1 || (lower(c[0]) != 'e' && lower(c[0]) != 'x')) return std::nullopt;
  cmd.command = lower(c[0]);
  std::vector<std::string> args;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].size() > 1 && words[i][0] == '-') cmd.switches.push_back(words[i].substr(1));
    else if (!words[i].empty()) args.push_back(words[i]);
  }
  if (args.empty()) return std::nullopt;
  cmd.archive = args[0];
  std::size_t next = 1;
  if (args.size() > 1 && (args[1].back() == '\\' || args[1].back() == '/')) cmd.destination = args[next++];
  for (; next < args.size(); ++next) cmd.patterns.push_back(args[next]);
  return cmd;
}

std::int32_t run_archive_command(std::string_view line, std::string& message) {
  const std::optional<ArchiveCommand> cmd = parse_archive_command(line);
  if (!cmd) {
    message = "command error";
    return unlha::kBadCommand;
  }
  const files::MappedName arc = files::map_name(cmd->archive);
  std::error_code ec;
  if (!arc.status.ok() || !fs::is_regular_file(arc.path, ec) || !std::ifstream(arc.path, std::ios::binary)) {
    message = "cannot open the archive";
    return unlha::kArchiveMissing;
  }
  fs::path dest;
  if (cmd->destination.empty()) {
    dest = files::path_map().installation();
  } else {
    std::string d = cmd->destination;
    while (d.size() > 1 && (d.back() == '\\' || d.back() == '/') && d[d.size() - 2] != ':') d.pop_back();
    const files::MappedName m = files::map_name(d);
    if (!m.status.ok()) {
      message = "bad destination";
      return unlha::kNoDestination;
    }
    dest = m.path;
    fs::create_directories(dest, ec);
  }
  if (!fs::is_directory(dest, ec)) {
    message = "no destination folder";
    return unlha::kNoDestination;
  }

  bool program_files_only = false;
  for (const std::string& sw : cmd->switches)
    if (sw == "P") program_files_only = true;
  Utf8Names utf8;
  // Pass 1: every entry must stay inside the destination and the archive must read to its end.
  {
    Reader r(arc.path);
    if (!r.a) {
      message = "not an archive";
      return unlha::kArchiveBroken;
    }
    Entry e;
    int n;
    while ((n = next_entry(r, e)) > 0) {
      if (program_files_only && !e.dir && !program_file_entry(e.parts)) {
        message = "not a program file: " + e.parts.back();
        return unlha::kUnsafeEntry;
      }
      if (!e.dir && archive_read_data_skip(r.a) != ARCHIVE_OK) {
        message = "broken archive";
        return unlha::kArchiveBroken;
      }
    }
    if (n < 0) {
      message = -n == unlha::kUnsafeEntry ? "unsafe entry name" : "broken archive";
      return -n;
    }
  }
  // Pass 2: extraction.
  Reader r(arc.path);
  if (!r.a) {
    message = "cannot open the archive";
    return unlha::kArchiveMissing;
  }
  Entry e;
  int n, count = 0;
  while ((n = next_entry(r, e)) > 0) {
    if (!wanted(e, cmd->patterns)) {
      archive_read_data_skip(r.a);
      continue;
    }
    const fs::path target = place_of(dest, e);
    if (e.dir) {
      fs::create_directories(target, ec);
      if (ec) {
        message = "cannot make a folder";
        return unlha::kWriteFailed;
      }
      continue;
    }
    if (const std::int32_t rc = write_entry(r, target); rc != 0) {
      message = rc == unlha::kWriteFailed ? "cannot write " + sj(target.filename().string()) : "broken archive";
      return rc;
    }
    ++count;
  }
  if (n < 0) {
    message = "broken archive";
    return -n;
  }
  message = std::to_string(count) + " file(s) extracted";
  return 0;
}

}  // namespace hrb::support
