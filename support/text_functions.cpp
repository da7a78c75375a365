// Byte kinds of Shift-JIS text, walked from the first byte as the callers' contract says: a byte
// that starts a two-byte character (the CP932 lead bytes, and the unassigned 0x80 and 0xFD-0xFF)
// is always followed by its second byte, whatever that byte is.
#include "runtime/text/text.h"
#include "support/core.h"

namespace hrb::support {
namespace {

bool starts_double(unsigned char c) { return text::is_lead(c) || c == 0x80 || c >= 0xFD; }

}  // namespace

int byte_kind(const char* text, int position) {
  int kind = 0;
  for (int i = 0; i < position; ++i)
    kind = kind == 1 ? 2 : starts_double(static_cast<unsigned char>(text[i])) ? 1 : 0;
  return kind;
}

void trim_half_character(char* text, int length) {
  if (length > 0 && byte_kind(text, length) == 1) text[length - 1] = ' ';
}

}  // namespace hrb::support
