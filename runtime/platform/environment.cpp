#include "runtime/platform/environment.h"

#include <cstdlib>
#include <system_error>

#include "runtime/text/text.h"

namespace hrb::platform {
namespace {
std::filesystem::path g_folder;
}

bool edition_folder_name(std::string_view name) {
  if (name.empty() || name.size() > 32 || !(name[0] >= 'a' && name[0] <= 'z')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::filesystem::path program_folder() {
  if (!g_folder.empty()) return g_folder;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

void set_program_folder(const std::filesystem::path& folder) { g_folder = folder; }

std::optional<std::string> env(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  if (!v) return std::nullopt;
  return sj(v);
}

std::filesystem::path host_path(std::string_view cp932) { return std::filesystem::path(to_utf8(cp932)); }
std::string cp932_path(const std::filesystem::path& p) { return sj(p.string()); }

}  // namespace hrb::platform
