#include "common/stores_over.h"

#include <cstring>

#include "runtime/files/status.h"

namespace hrb::common {

bool keeps_others_changes(std::string_view loaded, std::string_view now, std::string_view stored) {
  if (loaded.size() != now.size() || stored.size() != now.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != loaded[i] && stored[i] != now[i]) return false;
  return true;
}

bool stores_over(WholeChange& change, const files::KeyedFile& f, const char* loaded, const char* now, const char* stored) {
  const std::size_t n = f.decl().record_len;
  bool kept = false;
  if (!loaded || !now) kept = !loaded && !now;
  else if (!stored) kept = std::memcmp(loaded, now, n) == 0;
  else kept = keeps_others_changes({loaded, n}, {now, n}, {stored, n});
  if (kept) return true;
  (void)change.stops(files::status::kChangedSinceLoaded, f);
  return false;
}

}  // namespace hrb::common
