// How the Qt front end draws the model's plain values: CP932 texts as QStrings, the MS font names
// as the IPA fonts at pixel sizes, the four-byte colours (RGB or a system colour), and the
// classic grey look of the screens (style and palette).
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <string>
#include <string_view>

#include "runtime/form/types.h"

class QApplication;
class QWidget;

namespace hrb::form_qt {

// CP932 bytes <-> QString.
QString qs(std::string_view cp932);
std::string cp932(const QString& s);

// The installed font family that stands in for a face name as screens give it (CP932):
// "ＭＳ ゴシック" -> IPAGothic, "ＭＳ Ｐゴシック" -> IPAPGothic, "ＭＳ 明朝" -> IPAMincho,
// "ＭＳ Ｐ明朝" -> IPAPMincho, "MS UI Gothic" -> IPAPGothic; half-width spellings too.  Any other
// name is kept as it is (fontconfig falls back to a Japanese font for it).
QString font_family(std::string_view face_cp932);
// The font of a control: family as above, size in pixels, weight, italic, underline.
QFont qt_font(const form::Font& f);

// A colour's kind byte: 0 is plain RGB.  A kind with the high bit set (0x80) is a system colour
// whose number (the Windows COLOR_ numbers: 5 window, 8 window text, 15 button face ...) is in
// the first byte; it is drawn from the palette.  Other kinds draw their RGB bytes.
inline constexpr std::uint8_t kSystemColorKind = 0x80;
QColor qt_color(form::Color c, const QPalette& palette);
QColor qt_color(form::Color c);      // with the classic palette

// The palette of the screens: grey button faces (192, 192, 192), white entry fields, navy
// selection, grey disabled text.
QPalette classic_palette();
// Style ("Windows" when it is there, else "Fusion"), palette and a Japanese default font for
// the whole application.
void apply_look(QApplication& app);

}  // namespace hrb::form_qt
