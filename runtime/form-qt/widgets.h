// The widgets of the controls that Qt has no plain widget for, and the plain ones told not to
// act on input themselves: the model decides what a key or a click does, the widget only shows
// the result.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"

namespace hrb {
class EditPattern;
}
namespace hrb::form {
class Control;
}

namespace hrb::form_qt {

// The picture named by an image name of a control ("LOGO.BMP", "HARUNIRE"): a file of that
// name, or of that name with .png / .bmp / .jpg / .ico, in the current folder, the program folder or its
// ART folder; names are matched without regard to case.  A null image when there is none.
QImage load_image(const std::string& name);
// Tests and the program may resolve image names their own way.
void set_image_loader(std::function<QImage(const std::string&)> loader);

// A text is never cut at a box's edge: a box that has no room for its whole text at its font
// draws it in a narrower font (down to kNarrowestStretch per cent of the glyphs' width), and
// where that is not enough, in a smaller one too, so that every line fits `room` pixels.
inline constexpr int kNarrowestStretch = 75;
QFont fit_font(const QFont& font, const QStringList& lines, int room);
// The room a group box's title has: the frame's width less the style's indent of the title on
// either side.
int caption_room(const QGroupBox& g);

// The widest value of a numeric picture, a 9 in every digit and negative when it has a sign, and
// its text as the picture edits it (empty for a text picture).
Decimal widest_value(const EditPattern& p);
QString widest_text(const EditPattern& p);

// Formatted fields and edit boxes: shows the model's display text, never edits it itself.  A
// field with a numeric picture shows its whole edited text, the currency sign and the minus
// with the digits: set_fit gives it the widest text its picture edits, and the box takes a font
// small enough for that text (fit_font) whenever its size, its font or its text changes.
class FieldEdit : public QLineEdit {
 public:
  explicit FieldEdit(QWidget* parent);
  void show_text(const QString& s);     // keeps the caret at the end
  // The control's font, and the widest text of its picture (empty: a free text, which the box
  // scrolls as the user types, shown in the font as it is).
  void set_fit(const QFont& font, const QString& widest);
  // The pixels the box has for its text: its size less the frame, the text margins and the line
  // edit's own margin on both sides.  A longer text is scrolled to the caret at its end, and its
  // start leaves the box.
  int text_room() const;
 protected:
  void resizeEvent(QResizeEvent* e) override;
 private:
  void refit();
  QFont base_;
  QString widest_;
  bool fitted_ = false;
};

// The pixels a check box or option button has for its caption: its box less the mark and the
// space after it.
int caption_room(const QAbstractButton& b);

class MultiEdit : public QPlainTextEdit {
 public:
  explicit MultiEdit(QWidget* parent);
  void show_text(const QString& s);
};

// Check and option buttons whose state only the model changes.  The whole box of the control
// takes a click, as on the screens' own platform, not only the mark and the caption's text (a
// wide button with a short caption was deaf to a click on its right part).
class CheckButton : public QCheckBox {
 public:
  explicit CheckButton(QWidget* parent) : QCheckBox(parent) {}
 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
class OptionButton : public QRadioButton {
 public:
  explicit OptionButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }
 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Where the caption lines of an image button go inside `area`, the face within its border.
// Lines are given one by one (CR LF ends a line) and are never wrapped.  They step by the font's
// pixel size, the cell height of the fonts the screens were laid out with (the IPA fonts' own
// line height is larger), and the block is centred; blank lines at its ends only space it, and
// are dropped, from the end with more of them, while the block is taller than the area.  Each
// line is centred across; one wider than the area (blanks count) is moved just enough to keep
// its visible text inside, its leading or trailing blanks running off the face, and one whose
// visible text alone is too wide starts that text at the left edge.  `box` is the whole line,
// blanks included, to be drawn left-aligned.
struct CaptionLine {
  QString text;
  QRect box;
};
std::vector<CaptionLine> layout_caption(const QStringList& lines, const QFont& font, const QRect& area);

// An image button: a raised button face with its caption lines (layout_caption) and its picture
// in the upper right corner.
class ImageButton : public QPushButton {
 public:
  explicit ImageButton(QWidget* parent) : QPushButton(parent) {}
  void set_lines(const QString& caption);
  void set_image(const QImage& image) { image_ = image; update(); }
 protected:
  void paintEvent(QPaintEvent* e) override;
 private:
  QStringList lines_;
  QImage image_;
};

// A picture: the image scaled into the box, keeping its proportions, centred.
class Picture : public QWidget {
 public:
  explicit Picture(QWidget* parent) : QWidget(parent) {}
  void set_image(const QImage& image) { image_ = image; update(); }
 protected:
  void paintEvent(QPaintEvent* e) override;
 private:
  QImage image_;
};

// A rectangle: a one-pixel line in the fore colour around the back colour.
class RectangleShape : public QWidget {
 public:
  explicit RectangleShape(QWidget* parent) : QWidget(parent) {}
  void set_colors(const QColor& line, const QColor& fill) { line_ = line; fill_ = fill; update(); }
 protected:
  void paintEvent(QPaintEvent* e) override;
 private:
  QColor line_, fill_;
};

// Grids: row 0 and column 0 of the model are the headers; the model's current cell is framed,
// and while the user types into it the typed text is shown in it.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(QObject* parent, const form::Control* grid) : QStyledItemDelegate(parent), grid_(grid) {}
  void forget() { grid_ = nullptr; }
  void set_focused(bool on) { focused_ = on; }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
 private:
  const form::Control* grid_;
  bool focused_ = false;
};

}  // namespace hrb::form_qt
