// Integers that the registry kept under the current user, kept instead in the installation's
// settings file TQREG.SET (CP932 lines):
//
//   [KEY\SECTION]
//   NAME=123
//
// Key, section and value names compare without regard to the case of ASCII letters, as the
// registry's do.  Names with control bytes, a value name with "=", a key or section with "]" are
// never written (and so never found).
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"
#include "support/core.h"

namespace hrb::support {
namespace {

constexpr std::uint32_t kLineWidth = 512;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool usable(std::string_view s, std::string_view refused) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || refused.find(c) != std::string_view::npos) return false;
  return true;
}

std::string header_of(std::string_view key, std::string_view section) {
  return "[" + std::string(key) + "\\" + std::string(section) + "]";
}

// The file's lines; none for a file not there.  nullopt when it could not be read whole (it does
// not open, or a read fails part way): a setting written then would write the file anew without
// the lines not read.
std::optional<std::vector<std::string>> read_lines() {
  std::vector<std::string> lines;
  files::LineFile f(kLineWidth);
  const files::FileStatus opened = f.open(kRegistryFile, files::OpenMode::Input);
  if (opened == files::status::kMissing) return lines;
  if (!opened.ok()) return std::nullopt;
  std::string line(kLineWidth, ' ');
  files::FileStatus st;
  // raw read: a line file; a read that fails is told apart from the end
  while ((st = f.read(line.data())) == files::status::kOk) lines.emplace_back(text::rtrim(line));
  files::ignore(f.close(), "opened for input: nothing to commit");
  if (st != files::status::kAtEnd) return std::nullopt;
  return lines;
}

bool is_header(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Index of the line "name=..." under the header, or npos; `header_at` gets the header's index.
std::size_t find_value(const std::vector<std::string>& lines, const std::string& header, std::string_view name,
                       std::size_t* header_at) {
  *header_at = std::string::npos;
  bool in = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (is_header(l)) {
      in = iequal(l, header);
      if (in && *header_at == std::string::npos) *header_at = i;
      continue;
    }
    if (!in) continue;
    const std::size_t eq = l.find('=');
    if (eq != std::string::npos && iequal(std::string_view(l).substr(0, eq), name)) return i;
  }
  return std::string::npos;
}

}  // namespace

std::optional<std::int32_t> read_registry_number(std::string_view key, std::string_view section,
                                                 std::string_view name) {
  const std::optional<std::vector<std::string>> read = read_lines();
  if (!read) return std::nullopt;
  const std::vector<std::string>& lines = *read;
  std::size_t header_at = 0;
  const std::size_t at = find_value(lines, header_of(key, section), name, &header_at);
  if (at == std::string::npos) return std::nullopt;
  std::string_view v = std::string_view(lines[at]).substr(lines[at].find('=') + 1);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
  return n;
}

void write_registry_number(std::string_view key, std::string_view section, std::string_view name,
                           std::int32_t value) {
  if (!usable(key, "]") || !usable(section, "]") || !usable(name, "=")) return;
  std::optional<std::vector<std::string>> read = read_lines();
  if (!read) return;   // nothing written over a file not read whole
  std::vector<std::string>& lines = *read;
  const std::string header = header_of(key, section);
  const std::string line = std::string(name) + "=" + std::to_string(value);
  if (header.size() > kLineWidth || line.size() > kLineWidth) return;
  std::size_t header_at = 0;
  const std::size_t at = find_value(lines, header, name, &header_at);
  if (at != std::string::npos) lines[at] = line;
  else if (header_at != std::string::npos) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(header_at) + 1, line);
  else {
    lines.push_back(header);
    lines.push_back(line);
  }
  files::LineFile f(kLineWidth);
  if (!f.open(kRegistryFile, files::OpenMode::Output).ok()) return;
  std::string rec;
  for (const std::string& l : lines) {
    rec = text::fit(l, kLineWidth);
    files::ignore(f.write(rec.data()), "the setting call has no result to give");
  }
  files::ignore(f.close(), "the setting call has no result to give");
}

}  // namespace hrb::support
