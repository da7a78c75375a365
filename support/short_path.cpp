// Short forms of paths.  The host has no 8.3 names, so a path that holds a blank (or is too long
// for the callers' 64-byte name fields) gets an alias in the installation folder: SPATH\Snnnn is a
// link to the file's folder, so "SPATH\S0001\LINK.CSV" names the very entry of the real folder
// (reading, rewriting, deleting and renaming it act on the real file).  A file whose own name has
// a blank gets a link to the file itself, SPATH\Fnnnn with the file's extension.  Aliases are
// kept and reused for the same target.
#include <cstdio>
#include <string>
#include <system_error>

#include "runtime/files/path_map.h"
#include "runtime/platform/environment.h"
#include "support/core.h"

namespace hrb::support {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAliasFolder = "SPATH";

bool fits(std::string_view s) { return s.find(' ') == std::string_view::npos && s.size() <= kShortPathMax; }

fs::path canonical_or_empty(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? fs::path() : c;
}

// The alias of `target` named <prefix>nnnn<ext> in the alias folder: an existing one that links
// to the same place, else a new one.  Empty when none can be made.
std::string alias_for(const fs::path& target, char prefix, const std::string& ext) {
  std::error_code ec;
  const fs::path folder = files::path_map().installation() / kAliasFolder;
  fs::create_directories(folder, ec);
  const fs::path want = canonical_or_empty(target);
  if (want.empty()) return {};
  for (int n = 1; n <= 9999; ++n) {
    char stem[8];
    std::snprintf(stem, sizeof stem, "%c%04d", prefix, n);
    const std::string name = stem + ext;
    const fs::path link = folder / name;
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
      if (canonical_or_empty(link) == want) return name;
      continue;
    }
    if (fs::exists(fs::symlink_status(link, ec))) continue;
    if (fs::is_directory(want, ec)) fs::create_directory_symlink(want, link, ec);
    else fs::create_symlink(want, link, ec);
    if (!ec) return name;
  }
  return {};
}

}  // namespace

std::string short_path(std::string_view long_path) {
  if (long_path.empty()) return {};
  const files::MappedName m = files::map_name(long_path);
  std::error_code ec;
  if (!m.status.ok() || !fs::exists(m.path, ec)) return {};
  if (fits(long_path)) return std::string(long_path);

  const std::string prefix = std::string(kAliasFolder) + "\\";
  const std::string file_name = platform::cp932_path(m.path.filename());
  if (fs::is_directory(m.path, ec)) {
    const std::string a = alias_for(m.path, 'S', {});
    return a.empty() ? std::string() : prefix + a;
  }
  // The folder's alias, and the file under its own name.
  if (file_name.find(' ') == std::string::npos) {
    const std::string a = alias_for(m.path.parent_path(), 'S', {});
    if (!a.empty()) {
      const std::string s = prefix + a + "\\" + file_name;
      if (fits(s)) return s;
    }
  }
  std::string ext = platform::cp932_path(m.path.extension());
  if (!fits(ext) || ext.size() > 8) ext.clear();
  const std::string a = alias_for(m.path, 'F', ext);
  return a.empty() ? std::string() : prefix + a;
}

}  // namespace hrb::support
