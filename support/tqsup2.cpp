// TQSUP2: the second library of the short-path function, the same code as TQSUP's.
#include "support/tqsup.h"

#include <cstring>
#include <string>

#include "support/core.h"
#include "support/names.h"

void TQ_SHORTPATH(const char* long_path, char* short_path) {
  using namespace hrb::support;
  const std::string s = hrb::support::short_path(padded_text(long_path, kPaddedWidth));
  if (!short_path) return;
  std::memset(short_path, ' ', kOutputWidth);
  if (s.size() < kOutputWidth) std::memcpy(short_path, s.data(), s.size());
}
