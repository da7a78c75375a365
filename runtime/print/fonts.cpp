#include "runtime/print/fonts.h"

#include <cctype>

#include "runtime/text/text.h"

namespace hrb::print {

namespace {

// Upper case ASCII without spaces; full-width letters, digits and spaces as their ASCII forms.
std::string normalised(std::string_view u) {
  std::string out;
  for (std::size_t i = 0; i < u.size();) {
    auto c = static_cast<unsigned char>(u[i]);
    // U+FF01..U+FF5E (full-width ASCII) are EF BC 81..EF BD 9E; U+3000 is E3 80 80.
    if (c == 0xEF && i + 2 < u.size() && (static_cast<unsigned char>(u[i + 1]) == 0xBC || static_cast<unsigned char>(u[i + 1]) == 0xBD)) {
      unsigned cp = 0xF000 + ((static_cast<unsigned char>(u[i + 1]) & 0x3F) << 6) + (static_cast<unsigned char>(u[i + 2]) & 0x3F);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        out += static_cast<char>(std::toupper(static_cast<int>(cp - 0xFF01 + 0x21)));
        i += 3;
        continue;
      }
    }
    if (c == 0xE3 && i + 2 < u.size() && static_cast<unsigned char>(u[i + 1]) == 0x80 && static_cast<unsigned char>(u[i + 2]) == 0x80) {
      i += 3;
      continue;
    }
    if (c == ' ' || c == '\t') { ++i; continue; }
    out += c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    ++i;
  }
  return out;
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

std::string font_family(std::string_view face) {
  std::string n = normalised(face);
  if (n == "IPAGOTHIC") return "IPAGothic";
  if (n == "IPAPGOTHIC") return "IPAPGothic";
  if (n == "IPAMINCHO") return "IPAMincho";
  if (n == "IPAPMINCHO") return "IPAPMincho";
  if (n == "IPAEXGOTHIC") return "IPAexGothic";
  if (n == "IPAEXMINCHO") return "IPAexMincho";
  bool mincho = contains(n, "明朝") || contains(n, "MINCHO");
  bool proportional = n.rfind("MSP", 0) == 0 || contains(n, "PGOTHIC") || contains(n, "PMINCHO") ||
                      contains(n, "Pゴシック") || contains(n, "P明朝");
  if (mincho) return proportional ? "IPAPMincho" : "IPAMincho";
  return proportional ? "IPAPGothic" : "IPAGothic";
}

std::string font_family_cp932(std::string_view face_cp932) { return font_family(to_utf8(face_cp932)); }

bool fixed_pitch(std::string_view family) { return family == "IPAGothic" || family == "IPAMincho"; }

}  // namespace hrb::print
