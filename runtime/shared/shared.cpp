#include "runtime/shared/shared.h"

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hrb::shared {
namespace {
struct Entry {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};
std::map<std::string, Entry, std::less<>>& records() {
  static std::map<std::string, Entry, std::less<>> m;
  return m;
}
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

char* declare(std::string_view name, std::size_t size, std::span<const files::FieldInfo> fields) {
  auto& m = records();
  auto it = m.find(name);
  if (it != m.end()) {
    if (it->second.size != size)
      throw std::logic_error("shared record " + std::string(name) + " declared with " + std::to_string(size) +
                             " bytes, created with " + std::to_string(it->second.size));
    return it->second.bytes.get();
  }
  Entry e;
  e.size = size;
  e.bytes = std::make_unique<char[]>(size);
  std::memset(e.bytes.get(), ' ', size);
  for (const files::FieldInfo& f : fields) {
    if (f.off + f.span_bytes() > size) throw std::logic_error("shared record " + std::string(name) + ": field outside it");
    files::initialize_field(e.bytes.get(), f);
  }
  char* p = e.bytes.get();
  m.emplace(std::string(name), std::move(e));
  return p;
}

bool exists(std::string_view name) { return records().find(name) != records().end(); }

void reset_for_tests() {
  records().clear();
  for (const std::function<void()>& r : resets()) r();
}

void on_reset_for_tests(std::function<void()> reset) { resets().push_back(std::move(reset)); }

}  // namespace hrb::shared
