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
// where that is not enough, in a smaller one too, so that every line fits `room` pixels.  The
// fits are kept for the process: the same font, lines and room give the font found before
// without measuring again (a picture's widest texts are measured once a font, whatever value a
// box shows).
inline constexpr int kNarrowestStretch = 75;
QFont fit_font(const QFont& font, const QStringList& lines, int room);
// The room a group box's title has: the frame's width less the style's indent of the title on
// either side.
int caption_room(const QGroupBox& g);

// The widths of texts in one font, for measuring many texts (a grid column's cells): the sum of
// the characters' advances, each measured once a font for the process, rounded up, so at most a
// pixel over what QFontMetrics gives the text (a text with a surrogate or a combining mark is
// measured whole).
class TextWidths {
 public:
  explicit TextWidths(const QFont& font);
  int of(const QString& text);
 private:
  struct Table;
  Table* table_;
};

// The widest value of a numeric picture, a 9 in every digit and negative when it has a sign;
// and the texts a value of the picture shows at its widest, the ones a box is fitted to: that
// value edited, its positive too when the picture has a sign ("+" is wider than "-" in the
// proportional fonts), and the overflow marks of both signs (none for a text picture).  Every value the picture
// edits is no wider than these: the digits have one width in every font the screens use, and a
// sign, a separator or a blank no more than theirs.
Decimal widest_value(const EditPattern& p);
QStringList widest_texts(const EditPattern& p);

// Formatted fields and edit boxes: shows the model's display text, never edits it itself.  A
// field with a numeric picture shows its whole edited text, the currency sign and the minus
// with the digits: it is drawn in a font that has room for the widest texts of its picture
// (widest_texts), whatever value it shows, so a change of the text never fits it again.  Its own
// fit (own_fit) is worked out once per size, font and picture; the window draws it in that or in
// its column's (show_in, the narrowest font the boxes of the column need: ScreenWindow).
class FieldEdit : public QLineEdit {
 public:
  explicit FieldEdit(QWidget* parent);
  void show_text(const QString& s);     // keeps the caret at the end
  // The control's font, and the widest texts of its picture (empty: a free text, which the box
  // scrolls as the user types, shown in the font as it is).
  void set_fit(const QFont& font, const QStringList& widest);
  // The font the box needs alone for those texts in its room (fit_font), worked out again only
  // when its size, its font or its texts have changed.
  QFont own_fit();
  // Draws the text in `font`.
  void show_in(const QFont& font);
  // The pixels the box has for its text: its size less the frame, the text margins and the line
  // edit's own margin on both sides.  A longer text is scrolled to the caret at its end, and its
  // start leaves the box.
  int text_room() const;
 private:
  QFont base_;
  QStringList widest_;
  QSize fitted_size_;                   // the size own_ was worked out for (invalid: not yet)
  QFont own_;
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
// and while the user types into it the typed text is shown in it.  A cell's text is never cut
// nor elided: the cells of a column are drawn in one font (cell_font), the table's own where it
// has room for the widest of their texts and of the column's picture (widest_texts, a numeric
// column), otherwise narrower and then smaller, as a box is fitted (fit_font); the text typed
// into the current cell in that font, narrower still should it need it.  A column's font is
// worked out when it is first drawn after its cells, its width or the table's font changed.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(QTableWidget* table, const form::Control* grid) : QStyledItemDelegate(table), table_(table), grid_(grid) {}
  void forget() { grid_ = nullptr; }
  void set_focused(bool on) { focused_ = on; }
  // The texts of column `col` (from 1; 0: every column) changed.
  void cells_changed(int col);
  // The font the cells of column `col` are drawn in, and the pixels a cell of it has for its text
  // (its width less the grid line and the text margin the item views keep on both sides).
  QFont cell_font(int col) const;
  int cell_room(int col) const;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
 private:
  struct ColumnFit {
    bool valid = false;
    QFont base;
    int width = -1, room = 0;
    QFont font;
  };
  const ColumnFit& column_fit(int col) const;
  QFont fit_column(int col, const QFont& base, int room) const;
  QRect text_rect(const QRect& cell) const;
  QTableWidget* table_;
  const form::Control* grid_;
  bool focused_ = false;
  mutable std::vector<ColumnFit> fits_;
};

}  // namespace hrb::form_qt
