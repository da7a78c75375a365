/*
 * Turns CP932 Windows-style names into host paths and host paths back into such names. map() picks
 * a root folder from the start of the name, splits the rest into parts and looks each part up on
 * disk through match_entry(). windows_name() builds a candidate under each root, deepest first,
 * and lets map() judge it, so the two directions cannot drift apart. Drive folders come from
 * set_drive() first, then from a cached reading of DRIVES.SET, then from defaults. The setters and
 * that cache share one mutex, which is not recursive, so no method may call installation() while
 * holding it.
 */
#include "runtime/files/path_map.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "runtime/text/text.h"

namespace hrb::files {
namespace fs = std::filesystem;

namespace {

constexpr FileStatus kBadName{"91"};

// Folds ASCII only and ignores the locale, so the bytes of multi-byte UTF-8 characters, all 0x80
// or above, pass unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Gives the letter in upper case, or 0 when the text does not begin with a letter and a colon;
// callers use the 0 as "no drive".
char drive_letter(std::string_view s) {
  if (s.size() >= 2 && s[1] == ':') {
    const char c = s[0];
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
  }
  return 0;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte calls for, -1 for a byte that cannot
    // lead. The CP932 character 0x95 0x5C fails here at once, since 0x95 has the bits 10010101 of
    // a continuation byte.
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end fails: a two-byte lead at i = 4 of 5 bytes gives 4 + 1 >= 5.
    // For n = 0 the limit is one higher, so a last ASCII byte passes.
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size() + (n == 0)) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

// Dropping "\r" matters for DRIVES.SET, which is read in binary mode and may have CRLF line ends.
std::string trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return std::string(s);
}

// An absolute path without "." and ".." parts and without a trailing separator.
fs::path clean(const fs::path& p) {
  fs::path n = p.lexically_normal();
  // Paths compare part by part and a trailing separator counts as an empty last part, so
  // "/w/DATA/" would differ from "/w/DATA" without this.
  if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
  return n;
}

}  // namespace

std::string match_entry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (fs::exists(dir / part, ec)) {
    // An exact entry, or one the host file system already matches without case.
    return part;
  }
  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Directory order is unspecified, so among several matches the smallest in byte order wins:
    // for "A.DAT", "A.dat" is taken before "a.dat" on every run.
    if (iequal(name, part) && (best.empty() || name < best)) best = std::move(name);
  }
  return best.empty() ? part : best;
}

PathMap::PathMap(fs::path installation) : installation_(std::move(installation)) {}

fs::path PathMap::installation() const {
  std::lock_guard lock(m_);
  if (!installation_.empty()) return fs::absolute(installation_);
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path("/") : cwd;
}

void PathMap::set_installation(const fs::path& folder) {
  std::lock_guard lock(m_);
  installation_ = folder;
  // Forces DRIVES.SET to be read again; the drives given to set_drive() stay.
  drives_ = {};
}

void PathMap::set_drive(char letter, const fs::path& folder) {
  std::lock_guard lock(m_);
  overrides_[drive_letter(std::string{letter, ':'})] = folder;
}

const PathMap::Drives& PathMap::drives() const {
  // Must come before the lock below, because installation() takes the same mutex.
  const fs::path base = installation();
  const fs::path file = base / "DRIVES.SET";
  std::error_code ec;
  const auto stamp = fs::last_write_time(file, ec);
  std::lock_guard lock(m_);
  // A missing file counts as the default time stamp, so its absence is cached too, and the file is
  // read once it appears or its time changes.
  if (drives_.loaded && drives_.base == base && drives_.stamp == (ec ? fs::file_time_type{} : stamp)) return drives_;
  drives_ = {};
  drives_.base = base;
  drives_.loaded = true;
  if (!ec) {
    drives_.stamp = stamp;
    // DRIVES.SET: one "letter = folder" a line; the folder is a host path (UTF-8, or CP932 when
    // the line is not valid UTF-8); lines starting with ";" or "#" are comments.
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      const std::string t = trim(line);
      if (t.empty() || t[0] == ';' || t[0] == '#') continue;
      const auto eq = t.find('=');
      if (eq == std::string::npos) continue;
      std::string letter = trim(std::string_view(t).substr(0, eq));
      if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
      if (letter.size() != 1) continue;
      const char d = drive_letter(letter + ":");
      if (!d) continue;
      std::string folder = trim(std::string_view(t).substr(eq + 1));
      if (folder.empty()) continue;
      if (!valid_utf8(folder)) folder = to_utf8(folder);
      fs::path p(folder);
      // A later line for the same letter replaces an earlier one.
      drives_.folders[d] = p.is_absolute() ? p : base / p;
    }
  }
  return drives_;
}

fs::path PathMap::drive_folder(char letter) const {
  const char d = drive_letter(std::string{letter, ':'});
  fs::path over;
  {
    std::lock_guard lock(m_);
    auto it = overrides_.find(d);
    if (it != overrides_.end()) over = it->second;
  }
  // An override set to an empty path falls through to DRIVES.SET. A relative one is resolved at
  // each call, so it follows a changed installation folder.
  if (!over.empty()) return over.is_absolute() ? over : (installation() / over).lexically_normal();
  const Drives& dr = drives();
  auto it = dr.folders.find(d);
  if (it != dr.folders.end()) return it->second.lexically_normal();
  if (d == 'Z') return fs::path("/");   // the host's root, so that every host file has a name
  return (dr.base / "drives" / std::string(1, d)).lexically_normal();
}

MappedName PathMap::map(std::string_view cp932_name) const {
  std::string_view raw = cp932_name;
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  // NULs at the end went with the blanks above, so only one before the last character kept refuses
  // the name.
  if (raw.empty() || raw.find('\0') != std::string_view::npos) return {kBadName, {}};
  const std::string name = to_utf8(raw);   // decode first: a 0x5C trail byte is no separator

  std::string_view rest = name;
  fs::path root;
  if (const char d = drive_letter(rest)) {
    root = drive_folder(d);
    rest.remove_prefix(2);
  } else if (rest.size() >= 2 && (rest[0] == '\\' || rest[0] == '/') && (rest[1] == '\\' || rest[1] == '/')) {
    return {kBadName, {}};   // \\server\share
  } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
    root = drive_folder('C');
  } else {
    root = installation();
  }

  std::vector<std::string> parts;
  std::size_t i = 0;
  // With "<=" an empty rest still makes one pass, whose empty part is dropped: "A:" gives the
  // drive folder itself.
  while (i <= rest.size()) {
    std::size_t j = i;
    while (j < rest.size() && rest[j] != '\\' && rest[j] != '/') ++j;
    std::string part(rest.substr(i, j - i));
    // Windows ignores trailing dots and blanks of a part.
    while (!part.empty() && part != "." && part != ".." && (part.back() == ' ' || part.back() == '.')) part.pop_back();
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      // Parts are counted below the root, so "A\..\B" gives B while "..\B" is refused, before the
      // disk is looked at.
      if (parts.empty()) return {kBadName, {}};
      parts.pop_back();
    } else {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }

  fs::path p = root;
  bool exists = true;
  for (const std::string& part : parts) {
    if (exists) {
      std::error_code ec;
      // Once one level is not a directory, nothing below it can exist, and the remaining parts are
      // appended as spelled.
      if (!fs::is_directory(p, ec)) exists = false;
    }
    const std::string real = exists ? match_entry(p, part) : part;
    p /= real;
  }
  return {FileStatus(), p};
}

std::string PathMap::windows_name(const fs::path& host, bool on_a_drive) const {
  if (host.empty()) return {};
  const fs::path want = clean(fs::absolute(host));
  struct Root {
    std::string prefix;   // "" for the installation folder, "X:\" for drive X
    fs::path folder;
    std::ptrdiff_t depth;
  };
  std::vector<Root> roots;
  auto add = [&](std::string prefix, const fs::path& folder) {
    fs::path f = clean(folder);
    const auto depth = std::distance(f.begin(), f.end());
    roots.push_back({std::move(prefix), std::move(f), depth});
  };
  if (!on_a_drive) add("", installation());
  for (char d = 'A'; d <= 'Z'; ++d) add(std::string{d, ':', '\\'}, drive_folder(d));
  // The sort must be stable to keep the order of adding between equal depths. With the
  // installation at /w, the default folder /w/drives/C (depth 4) is tried before /w (2), and / (1)
  // comes last.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.depth > b.depth; });

  for (const Root& r : roots) {
    const fs::path rel = want.lexically_relative(r.folder);
    if (rel.empty() || *rel.begin() == "..") continue;   // not inside this folder
    std::string name = r.prefix;
    bool first = true;
    for (const fs::path& part : rel) {
      // The relative path is "." when the host path is the root folder itself; a drive then keeps
      // just its prefix, such as "C:\".
      if (part == ".") continue;
      if (!first) name += '\\';
      name += sj(part.string());
      first = false;
    }
    if (name.empty()) name.push_back('.');   // the installation folder itself
    // Only a name that leads back to the same path will do: a part with a backslash (or with a
    // character that becomes one), a trailing dot or blank, or a character CP932 lacks would
    // lead elsewhere.
    const MappedName m = map(name);
    // A candidate that fails is not the end: the next, shallower root may still give a name that
    // works.
    if (m.status == status::kOk && clean(m.path) == want) return name;
  }
  return {};
}

PathMap& path_map() {
  static PathMap m;
  return m;
}

void set_installation_folder(const fs::path& folder) { path_map().set_installation(folder); }

}  // namespace hrb::files
