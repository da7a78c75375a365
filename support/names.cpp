#include "support/names.h"

#include <cstring>

namespace hrb::support {
namespace {

bool control_or_blank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string trimmed(std::string_view s) {
  if (const std::size_t nul = s.find('\0'); nul != std::string_view::npos) s = s.substr(0, nul);
  while (!s.empty() && control_or_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && control_or_blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string first_word(const char* field, std::size_t max) {
  if (!field || max == 0) return {};
  std::size_t end = 1;
  if (field[0] != '\0')
    while (end < max && field[end] != ' ' && field[end] != ',' && field[end] != '\0') ++end;
  return trimmed(std::string_view(field, end));
}

std::string padded_text(const char* field, std::size_t width) {
  if (!field || width == 0) return {};
  std::size_t last = width - 1;
  while (last > 0 && field[last] == ' ') --last;
  return trimmed(std::string_view(field, last + 1));
}

}  // namespace hrb::support
