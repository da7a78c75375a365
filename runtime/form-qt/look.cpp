#include "runtime/form-qt/look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "runtime/text/text.h"

namespace hrb::form_qt {

QString qs(std::string_view cp932) { return QString::fromStdString(to_utf8(cp932)); }

std::string cp932(const QString& s) { return sj(s.toStdString()); }

namespace {

// A face name folded for comparison: full-width letters and spaces to half-width, upper case,
// spaces dropped ("ＭＳ Ｐゴシック" -> "MSPゴシック").
QString fold(const QString& face) {
  QString out;
  for (QChar ch : face) {
    char16_t u = ch.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) u = static_cast<char16_t>(u - 0xFEE0);
    if (u == 0x3000 || u == ' ' || u == '\t') continue;
    out += QChar(u).toUpper();
  }
  return out;
}

}  // namespace

QString font_family(std::string_view face_cp932) {
  QString face = qs(text::rtrim(face_cp932)).trimmed();
  QString f = fold(face);
  struct Entry { const char16_t* folded; const char* family; };
  static const Entry kMap[] = {
      {u"MSゴシック", "IPAGothic"},   {u"MSGOTHIC", "IPAGothic"},
      {u"MSPゴシック", "IPAPGothic"}, {u"MSPGOTHIC", "IPAPGothic"},
      {u"MS明朝", "IPAMincho"},       {u"MSMINCHO", "IPAMincho"},
      {u"MSP明朝", "IPAPMincho"},     {u"MSPMINCHO", "IPAPMincho"},
      {u"MSUIGOTHIC", "IPAPGothic"},  {u"MSUIゴシック", "IPAPGothic"},
  };
  for (const Entry& e : kMap)
    if (f == QString::fromUtf16(e.folded)) return QString::fromLatin1(e.family);
  if (face.isEmpty()) return QStringLiteral("IPAGothic");
  return face;
}

QFont qt_font(const form::Font& f) {
  // The fonts of the screens are few, and every control asks for its own as it is laid out: the
  // latest ones are kept.
  static std::vector<std::pair<form::Font, QFont>> latest;
  for (const auto& [known, font] : latest)
    if (known == f) return font;
  QFont font(font_family(f.face));
  font.setPixelSize(f.size > 0 ? f.size : 12);
  int w = f.weight <= 0 ? 400 : f.weight;
  font.setWeight(static_cast<QFont::Weight>(std::clamp(w, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  // A fixed-pitch face keeps its columns: byte count = display width.
  font.setKerning(false);
  if (latest.size() >= 16) latest.erase(latest.begin());
  latest.emplace_back(f, font);
  return font;
}

QColor qt_color(form::Color c, const QPalette& p) {
  if ((c.kind & kSystemColorKind) == 0) return QColor(c.r, c.g, c.b);
  switch (c.r) {
    case 0: return p.color(QPalette::Button);                     // scroll bar
    case 1: return QColor(0, 128, 128);                           // desktop
    case 2: return QColor(0, 0, 128);                             // active caption
    case 3: return QColor(128, 128, 128);                         // inactive caption
    case 4: return p.color(QPalette::Window);                     // menu
    case 5: return p.color(QPalette::Base);                       // window
    case 6: return p.color(QPalette::Shadow);                     // window frame
    case 7: return p.color(QPalette::WindowText);                 // menu text
    case 8: return p.color(QPalette::Text);                       // window text
    case 9: return QColor(255, 255, 255);                         // caption text
    case 10:
    case 11: return p.color(QPalette::Button);                    // borders
    case 12: return p.color(QPalette::Dark);                      // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);                    // button face
    case 16: return p.color(QPalette::Dark);                      // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return QColor(192, 192, 192);                        // inactive caption text
    case 20: return p.color(QPalette::Light);                     // button highlight
    case 21: return p.color(QPalette::Shadow);                    // dark shadow
    case 22: return p.color(QPalette::Midlight);                  // 3D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Button);
  }
}

QColor qt_color(form::Color c) {
  static const QPalette p = classic_palette();
  return qt_color(c, p);
}

QPalette classic_palette() {
  const QColor face(192, 192, 192), light(255, 255, 255), midlight(223, 223, 223), dark(128, 128, 128),
      shadow(0, 0, 0), text(0, 0, 0), grey_text(128, 128, 128);
  QPalette p(face);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Window, face);
    p.setColor(g, QPalette::Button, face);
    p.setColor(g, QPalette::Light, light);
    p.setColor(g, QPalette::Midlight, midlight);
    p.setColor(g, QPalette::Dark, dark);
    p.setColor(g, QPalette::Mid, QColor(160, 160, 160));
    p.setColor(g, QPalette::Shadow, shadow);
    p.setColor(g, QPalette::Base, light);
    p.setColor(g, QPalette::AlternateBase, QColor(240, 240, 240));
    p.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(g, QPalette::HighlightedText, light);
    p.setColor(g, QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(g, QPalette::ToolTipText, text);
    p.setColor(g, QPalette::PlaceholderText, grey_text);
    const bool off = g == QPalette::Disabled;
    p.setColor(g, QPalette::WindowText, off ? grey_text : text);
    p.setColor(g, QPalette::Text, off ? grey_text : text);
    p.setColor(g, QPalette::ButtonText, off ? grey_text : text);
  }
  return p;
}

void apply_look(QApplication& app) {
  QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
  if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
  if (style) app.setStyle(style);
  app.setPalette(classic_palette());
  QFont f(QStringLiteral("IPAPGothic"));
  f.setPixelSize(12);
  app.setFont(f);
}

}  // namespace hrb::form_qt
