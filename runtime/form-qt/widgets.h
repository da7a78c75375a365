// The widgets of the controls that Qt has no plain widget for, and the plain ones told not to
// act on input themselves: the model decides what a key or a click does, the widget only shows
// the result.
#pragma once

#include <QCheckBox>
#include <QFrame>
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

// Formatted fields and edit boxes: shows the model's display text, never edits it itself.
class FieldEdit : public QLineEdit {
 public:
  explicit FieldEdit(QWidget* parent);
  void show_text(const QString& s);     // keeps the caret at the end
};

class MultiEdit : public QPlainTextEdit {
 public:
  explicit MultiEdit(QWidget* parent);
  void show_text(const QString& s);
};

// Check and option buttons whose state only the model changes.
class CheckButton : public QCheckBox {
 public:
  explicit CheckButton(QWidget* parent) : QCheckBox(parent) {}
 protected:
  void nextCheckState() override {}
};
class OptionButton : public QRadioButton {
 public:
  explicit OptionButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }
 protected:
  void nextCheckState() override {}
};

// An image button: a raised button face with its caption lines centred (lines end with CR LF)
// and its picture in the upper right corner.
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
