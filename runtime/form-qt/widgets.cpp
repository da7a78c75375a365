#include "runtime/form-qt/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <filesystem>
#include <map>

#include "runtime/decimal/edit.h"
#include "runtime/form-qt/look.h"
#include "runtime/form/control.h"
#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace hrb::form_qt {

namespace {

std::function<QImage(const std::string&)>& loader() {
  static std::function<QImage(const std::string&)> fn;
  return fn;
}

// A file in dir whose name equals one of the candidates, case ignored.
QString find_in(const QString& dir, const QStringList& candidates) {
  QDir d(dir);
  if (!d.exists()) return {};
  const QStringList entries = d.entryList(QDir::Files);
  for (const QString& want : candidates)
    for (const QString& e : entries)
      if (e.compare(want, Qt::CaseInsensitive) == 0) return d.filePath(e);
  return {};
}

}  // namespace

void set_image_loader(std::function<QImage(const std::string&)> fn) { loader() = std::move(fn); }

QImage load_image(const std::string& name_cp932) {
  std::string name(text::rtrim(name_cp932));
  if (name.empty()) return {};
  if (loader()) return loader()(name);
  static std::map<std::string, QImage> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  QString base = qs(name);
  base.replace('\\', '/');
  base = QFileInfo(base).fileName();
  QStringList candidates{base};
  if (QFileInfo(base).suffix().isEmpty()) candidates << base + ".png" << base + ".bmp" << base + ".jpg" << base + ".ico";
  const QString program = QString::fromStdString(platform::program_folder().string());
  QImage img;
  for (const QString& dir : {QDir::currentPath(), program, program + "/ART", program + "/art"}) {
    QString path = find_in(dir, candidates);
    if (!path.isEmpty() && img.load(path)) break;
  }
  cache.emplace(name, img);
  return img;
}

// ---- entry widgets

Decimal widest_value(const EditPattern& p) {
  const std::int64_t nines = all_nines(p.int_digits() + p.decimals());
  return Decimal::from_scaled(p.is_signed() ? -nines : nines, p.decimals());
}

QString widest_text(const EditPattern& p) { return p.is_text() ? QString() : qs(p.format(widest_value(p))); }

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setTextMargins(1, 0, 1, 0);
}

void FieldEdit::show_text(const QString& s) {
  if (text() != s) {
    setText(s);
    refit();
  }
  setCursorPosition(static_cast<int>(s.size()));
}

void FieldEdit::set_fit(const QFont& font, const QString& widest) {
  base_ = font;
  widest_ = widest;
  fitted_ = true;
  refit();
}

int FieldEdit::text_room() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
  return r.width() - 2 * 2;   // the line edit keeps 2 pixels a side inside that
}

void FieldEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  refit();
}

// The font the box shows its text in: the control's, narrower or smaller where the widest text of
// its picture (or the text shown, should that be wider) has no room in it.
void FieldEdit::refit() {
  if (!fitted_) return;
  const QFont f = widest_.isEmpty() ? base_ : fit_font(base_, {widest_, text()}, text_room());
  if (f != font()) setFont(f);
}

MultiEdit::MultiEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  viewport()->setAttribute(Qt::WA_InputMethodEnabled, true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void MultiEdit::show_text(const QString& s) {
  if (toPlainText() != s) setPlainText(s);
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::End);
  setTextCursor(c);
}

QFont fit_font(const QFont& font, const QStringList& lines, int room) {
  const auto widest = [&lines](const QFont& g) {
    const QFontMetrics fm(g);
    int w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    return w;
  };
  QFont f = font;
  const int wide = widest(f);
  if (wide <= room || wide <= 0) return f;
  // Narrower first, so that the text keeps the height of the texts beside it; then smaller.
  int stretch = std::clamp(100 * room / wide, kNarrowestStretch, 100);
  f.setStretch(stretch);
  while (stretch > kNarrowestStretch && widest(f) > room) f.setStretch(--stretch);
  for (int px = f.pixelSize(); px > 1 && widest(f) > room;) f.setPixelSize(--px);
  return f;
}

int caption_room(const QGroupBox& g) {
  QStyleOptionGroupBox opt;
  opt.initFrom(&g);
  opt.rect = g.rect();
  opt.text = g.title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
  return g.width() - 2 * std::max(0, label.left());
}

int caption_room(const QAbstractButton& b) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.rect = b.rect();
  opt.text = b.text();
  const bool option = qobject_cast<const QRadioButton*>(&b) != nullptr;
  return b.style()->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, &b).width();
}

// ---- image buttons, pictures, rectangles

namespace {
bool blank_char(QChar c) { return c == u' ' || c == u'\u3000'; }
bool blank_line(const QString& l) { return std::all_of(l.begin(), l.end(), blank_char); }
}  // namespace

std::vector<CaptionLine> layout_caption(const QStringList& lines, const QFont& font, const QRect& area) {
  const QFontMetrics fm(font);
  const int step = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
  qsizetype first = 0, last = lines.size();   // the lines kept: [first, last)
  while ((last - first) * step > area.height()) {
    qsizetype top = 0, bottom = 0;
    while (first + top < last && blank_line(lines[first + top])) ++top;
    while (last - bottom > first + top && blank_line(lines[last - 1 - bottom])) ++bottom;
    if (top == 0 && bottom == 0) break;
    if (top > bottom) ++first;
    else --last;
  }
  std::vector<CaptionLine> out;
  const int total = static_cast<int>(last - first) * step;
  int y = area.top() + (area.height() - total) / 2;
  for (qsizetype i = first; i < last; ++i, y += step) {
    const QString& l = lines[i];
    qsizetype lead = 0, end = l.size();
    while (lead < end && blank_char(l[lead])) ++lead;
    while (end > lead && blank_char(l[end - 1])) --end;
    const int width = fm.horizontalAdvance(l);
    const int ink_left = fm.horizontalAdvance(l.left(lead)), ink_right = fm.horizontalAdvance(l.left(end));
    int x = area.left() + (area.width() - width) / 2;
    if (width > area.width()) {
      if (ink_right - ink_left > area.width() || x + ink_left < area.left()) x = area.left() - ink_left;
      else if (x + ink_right > area.left() + area.width()) x = area.left() + area.width() - ink_right;
    }
    out.push_back({l, QRect(x, y, width, step)});
  }
  return out;
}

void ImageButton::set_lines(const QString& caption) {
  QString t = caption;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace('\r', '\n');
  while (t.endsWith('\n')) t.chop(1);
  lines_ = t.split('\n');
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  opt.text.clear();
  opt.icon = QIcon();
  style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
  const int shift = isDown() ? 1 : 0;
  QRect area = rect().adjusted(4 + shift, 4 + shift, -4 + shift, -4 + shift);
  if (!image_.isNull()) {
    int side = std::min(area.height() / 2, area.width() / 3);
    QImage scaled = image_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(area.right() - scaled.width() + 1, area.top(), scaled);
  }
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  for (const CaptionLine& l : layout_caption(lines_, font(), area))
    p.drawText(l.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine, l.text);
  if (hasFocus()) {
    QStyleOptionFocusRect fr;
    fr.initFrom(this);
    fr.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
  }
}

void Picture::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  QImage scaled = image_.size() == size() ? image_ : image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  p.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

void RectangleShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (fill_.isValid()) p.fillRect(rect(), fill_);
  p.setPen(line_.isValid() ? line_ : QColor(Qt::black));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- grids

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o(option);
  o.state &= ~QStyle::State_HasFocus;
  o.state &= ~QStyle::State_Selected;
  const bool current = grid_ && index.row() + 1 == grid_->current_row() && index.column() + 1 == grid_->current_col();
  if (current && grid_->cell_editing()) {
    // The cell being typed into: white, the typed input, a caret after it.
    p->fillRect(o.rect, Qt::white);
    QString typed = qs(grid_->input());
    p->setFont(o.font);
    p->setPen(Qt::black);
    QRect r = o.rect.adjusted(3, 0, -3, 0);
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, typed);
    int x = r.left() + QFontMetrics(o.font).horizontalAdvance(typed);
    p->drawLine(x + 1, r.top() + 3, x + 1, r.bottom() - 3);
  } else {
    QStyledItemDelegate::paint(p, o, index);
  }
  if (current && focused_) {
    p->save();
    QPen pen(Qt::black);
    pen.setWidth(2);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(o.rect.adjusted(1, 1, -1, -1));
    p->restore();
  }
}

}  // namespace hrb::form_qt
