// Font faces as screens and layouts name them, and the installed IPA families that stand in for
// them: ＭＳ ゴシック → IPAGothic, ＭＳ Ｐゴシック → IPAPGothic, ＭＳ 明朝 → IPAMincho,
// ＭＳ Ｐ明朝 → IPAPMincho.  IPA names are taken as they are; anything else is IPAMincho for a
// face that says 明朝 or Mincho, else IPAGothic.
#pragma once

#include <string>
#include <string_view>

namespace hrb::print {

std::string font_family(std::string_view face_utf8);
std::string font_family_cp932(std::string_view face_cp932);
// The fixed-pitch families (a half-width character is half a full-width one).
bool fixed_pitch(std::string_view family);

}  // namespace hrb::print
