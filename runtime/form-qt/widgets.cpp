/*
 * Finds and caches named images, fits text to the room a box has, and paints the widgets and grid
 * cells that show the model's state. A picture's widest texts go into fit_font, which answers from
 * a store or tries narrower and then smaller fonts through line_width; FieldEdit and GridDelegate
 * hold on to the result until a size, font or text changes. Grid columns first sift their cells
 * with the cheaper TextWidths and pass only the texts that are too wide to fit_font. The stores
 * are function-level statics shared by all widgets and have no lock, so calls must stay on one
 * thread.
 */
#include "runtime/form-qt/widgets.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "runtime/decimal/edit.h"
#include "runtime/form-qt/look.h"
#include "runtime/form/control.h"
#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace hrb::form_qt {

namespace {

// Held in a function so that it is built on first use, whatever order the program's other statics
// are set up in.
std::function<QImage(const std::string&)>& loader() {
  static std::function<QImage(const std::string&)> fn;
  return fn;
}

// A file in dir whose name equals one of the candidates, case ignored.
QString find_in(const QString& dir, const QStringList& candidates) {
  QDir d(dir);
  if (!d.exists()) return {};
  const QStringList entries = d.entryList(QDir::Files);
  // Candidates form the outer loop, so their order decides and not the folder's: with both
  // LOGO.bmp and LOGO.png present, LOGO.png is returned because it is listed earlier.
  for (const QString& want : candidates)
    for (const QString& e : entries)
      if (e.compare(want, Qt::CaseInsensitive) == 0) return d.filePath(e);
  return {};
}

}  // namespace

// Setting an empty function brings the file search back. Images already found by that search stay
// cached.
void set_image_loader(std::function<QImage(const std::string&)> fn) { loader() = std::move(fn); }

QImage load_image(const std::string& name_cp932) {
  std::string name(text::rtrim(name_cp932));
  if (name.empty()) return {};
  // A loader's result is returned as it is and never enters the cache, so the loader runs again at
  // each request.
  if (loader()) return loader()(name);
  static std::map<std::string, QImage> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  QString base = qs(name);
  // Only the last part of a path counts: PICS\LOGO.BMP is looked for as LOGO.BMP in the folders
  // below. The backslashes are turned first because QFileInfo splits on them only on Windows.
  base.replace('\\', '/');
  base = QFileInfo(base).fileName();
  QStringList candidates{base};
  if (QFileInfo(base).suffix().isEmpty()) candidates << base + ".png" << base + ".bmp" << base + ".jpg" << base + ".ico";
  const QString program = QString::fromStdString(platform::program_folder().string());
  QImage img;
  for (const QString& dir : {QDir::currentPath(), program, program + "/ART", program + "/art"}) {
    QString path = find_in(dir, candidates);
    // A file that is found but cannot be decoded does not end the search; the next folder is
    // tried.
    if (!path.isEmpty() && img.load(path)) break;
  }
  // A failed search is cached too, as a null image, so a file added later is not seen until the
  // process starts again.
  cache.emplace(name, img);
  return img;
}

// ---- entry widgets

Decimal widest_value(const EditPattern& p) {
  // With 5 integer digits and 2 decimals the seven nines 9999999 scaled by 2 give 99999.99, or
  // -99999.99 when the picture is signed.
  const std::int64_t nines = all_nines(p.int_digits() + p.decimals());
  return Decimal::from_scaled(p.is_signed() ? -nines : nines, p.decimals());
}

QStringList widest_texts(const EditPattern& p) {
  if (p.is_text()) return {};
  // Edited once a picture for the process: every box and column of it asks again as it is laid out.
  static std::unordered_map<std::string, QStringList> edited;
  auto it = edited.find(p.source());
  if (it != edited.end()) return it->second;
  const Decimal widest = widest_value(p);
  QStringList out{qs(p.format(widest))};
  // The widest value of a signed picture is already negative, so negating it gives the positive
  // text.
  if (p.is_signed()) out << qs(p.format(-widest));
  out << qs(p.overflow_mark(false)) << qs(p.overflow_mark(true));
  out.removeDuplicates();
  return edited.emplace(p.source(), out).first->second;
}

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setTextMargins(1, 0, 1, 0);
}

void FieldEdit::show_text(const QString& s) {
  // Setting an equal text again would still drop the selection and the undo history, so it is
  // skipped.
  if (text() != s) setText(s);
  setCursorPosition(static_cast<int>(s.size()));
}

void FieldEdit::set_fit(const QFont& font, const QStringList& widest) {
  if (fitted_size_.isValid() && font == base_ && widest == widest_) return;
  base_ = font;
  widest_ = widest;
  // An invalid size never equals a widget's real one, so the next own_fit works the font out
  // afresh.
  fitted_size_ = QSize();
}

QFont FieldEdit::own_fit() {
  if (fitted_size_ != size()) {
    own_ = widest_.isEmpty() ? base_ : fit_font(base_, widest_, text_room());
    fitted_size_ = size();
  }
  return own_;
}

void FieldEdit::show_in(const QFont& f) {
  // Only the shown font changes here. base_ and own_ stay as they are, so a box drawn in its
  // column's font can still tell its own fit.
  if (f != font()) setFont(f);
}

int FieldEdit::text_room() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
  return r.width() - 2 * 2;   // the line edit keeps 2 pixels a side inside that
}

MultiEdit::MultiEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  // The text area receives its events in the viewport, a child widget, so the attribute is needed
  // there as well.
  viewport()->setAttribute(Qt::WA_InputMethodEnabled, true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void MultiEdit::show_text(const QString& s) {
  if (toPlainText() != s) setPlainText(s);
  // textCursor returns a copy; moving it has no effect on the widget until setTextCursor hands it
  // back.
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::End);
  setTextCursor(c);
}

namespace {

struct FitKey {
  QFont font;
  QStringList lines;
  int room;
  bool operator==(const FitKey& o) const { return room == o.room && font == o.font && lines == o.lines; }
};
// Must cover the same fields as operator==, or equal keys could land in different buckets and be
// fitted twice.
size_t qHash(const FitKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.lines, k.room); }

struct WidthKey {
  QFont font;
  QString text;
  bool operator==(const WidthKey& o) const { return text == o.text && font == o.font; }
};
size_t qHash(const WidthKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }

// The width of a line in a font, measured once (a picture's widest texts in a box's font and in
// each narrower step of it, whatever room the box has).
int line_width(const QFont& font, const QString& line) {
  static QHash<WidthKey, int> widths;
  WidthKey key{font, line};
  if (auto it = widths.constFind(key); it != widths.constEnd()) return *it;
  // The whole store is dropped at the limit. Widths are handed out by value, so no caller is left
  // with a reference into it.
  if (widths.size() >= 16384) widths.clear();
  const int w = QFontMetrics(font).horizontalAdvance(line);
  widths.insert(std::move(key), w);
  return w;
}

// The fit itself: the lines measured at each step.
QFont fit_measured(const QFont& font, const QStringList& lines, int room) {
  const auto widest = [&lines](const QFont& g) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, line_width(g, l));
    return w;
  };
  QFont f = font;
  const int wide = widest(f);
  // No lines, or only empty ones, measure 0 and keep the font; this also keeps the division below
  // from dividing by zero.
  if (wide <= room || wide <= 0) return f;
  // Narrower first, so that the text keeps the height of the texts beside it; then smaller.
  int stretch = std::clamp(100 * room / wide, kNarrowestStretch, 100);
  // The ratio is a first guess: 120 pixels of text in a room of 100 start at 83 per cent. Glyph
  // widths do not scale exactly, so the loop then steps down one per cent at a time, no further
  // than kNarrowestStretch.
  f.setStretch(stretch);
  while (stretch > kNarrowestStretch && widest(f) > room) f.setStretch(--stretch);
  // The stretch reached above is kept while the size shrinks. A font sized in points reports a
  // pixel size of -1 and skips this loop, and a text too wide even at 1 pixel is returned at that
  // size.
  for (int px = f.pixelSize(); px > 1 && widest(f) > room;) f.setPixelSize(--px);
  return f;
}

}  // namespace

QFont fit_font(const QFont& font, const QStringList& lines, int room) {
  // Kept for the process; a grid's cells and the text typed into a cell bring texts of their
  // own, so the stores are emptied now and then rather than grow without end.
  static QHash<FitKey, QFont> fits;
  // The order of the lines is part of the key, so the same texts in another order are fitted anew.
  FitKey key{font, lines, room};
  if (auto it = fits.constFind(key); it != fits.constEnd()) return *it;
  if (fits.size() >= 4096) fits.clear();
  QFont f = fit_measured(font, lines, room);
  fits.insert(std::move(key), f);
  return f;
}

// Fractional metrics serve the sum of single characters; the integer ones measure a text that has
// to be taken whole.
struct TextWidths::Table {
  explicit Table(const QFont& f) : metrics(f), whole(f) {}
  QFontMetricsF metrics;
  QFontMetrics whole;
  QHash<char16_t, qreal> advances;
};

TextWidths::TextWidths(const QFont& font) {
  struct Hash {
    size_t operator()(const QFont& f) const { return qHash(f); }
  };
  // The map holds pointers and never erases an entry, so table_ stays valid for the life of the
  // process even when the map rehashes.
  static std::unordered_map<QFont, std::unique_ptr<Table>, Hash> tables;
  std::unique_ptr<Table>& t = tables[font];
  if (!t) t = std::make_unique<Table>(font);
  table_ = t.get();
}

int TextWidths::of(const QString& text) {
  qreal sum = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || c.isSurrogate() || (u >= 0x300 && c.isMark())) return table_->whole.horizontalAdvance(text);
    auto it = table_->advances.constFind(u);
    if (it == table_->advances.constEnd()) it = table_->advances.insert(u, table_->metrics.horizontalAdvance(c));
    sum += *it;
  }
  // Three advances of 10.4 give 31.2 and so 32. The small amount taken off keeps a rounding error
  // in the sum, such as 30.0000000001, from becoming 31.
  return static_cast<int>(std::ceil(sum - 1e-6));
}

int caption_room(const QGroupBox& g) {
  QStyleOptionGroupBox opt;
  opt.initFrom(&g);
  opt.rect = g.rect();
  opt.text = g.title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
  // The title's indent is taken off on both sides: a label starting at 8 in a box 200 wide leaves
  // 184.
  return g.width() - 2 * std::max(0, label.left());
}

int caption_room(const QAbstractButton& b) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.rect = b.rect();
  opt.text = b.text();
  // Any button that is not a radio button is measured as a check box.
  const bool option = qobject_cast<const QRadioButton*>(&b) != nullptr;
  return b.style()->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, &b).width();
}

// ---- image buttons, pictures, rectangles

namespace {
bool blank_char(QChar c) { return c == u' ' || c == u'\u3000'; }
// An empty line counts as blank, since all_of holds for an empty range.
bool blank_line(const QString& l) { return std::all_of(l.begin(), l.end(), blank_char); }
}  // namespace

std::vector<CaptionLine> layout_caption(const QStringList& lines, const QFont& font, const QRect& area) {
  const QFontMetrics fm(font);
  // A font sized in points has no pixel size, so its line height is the step instead.
  const int step = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
  qsizetype first = 0, last = lines.size();   // the lines kept: [first, last)
  // Blanks are counted again after each line dropped, and a tie drops the last one. With a step of
  // 16 and a height of 40, four lines of which the last two are blank go from 64 to 48 to 32.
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
  // A block still too tall gives a negative offset here and sticks out above and below alike.
  int y = area.top() + (area.height() - total) / 2;
  for (qsizetype i = first; i < last; ++i, y += step) {
    const QString& l = lines[i];
    qsizetype lead = 0, end = l.size();
    while (lead < end && blank_char(l[lead])) ++lead;
    while (end > lead && blank_char(l[end - 1])) --end;
    const int width = fm.horizontalAdvance(l);
    const int ink_left = fm.horizontalAdvance(l.left(lead)), ink_right = fm.horizontalAdvance(l.left(end));
    int x = area.left() + (area.width() - width) / 2;
    // For a line of 120 in an area of 100 starting at 0, x is -10. If its first 30 pixels are
    // blank, the visible text would end at 110, so x becomes -20 and the text spans 10 to 100.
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
  // The pair goes first; replacing single carriage returns before it would turn each CR LF into
  // two line ends.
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
  // The style is left to draw only the bevel; caption and picture are painted below.
  opt.text.clear();
  opt.icon = QIcon();
  style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
  const int shift = isDown() ? 1 : 0;
  // The shift is added on all four sides, so a pressed button moves its content by a pixel without
  // resizing it.
  QRect area = rect().adjusted(4 + shift, 4 + shift, -4 + shift, -4 + shift);
  if (!image_.isNull()) {
    int side = std::min(area.height() / 2, area.width() / 3);
    QImage scaled = image_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // QRect::right is left + width - 1, hence the added pixel that puts the image flush with the
    // edge.
    p.drawImage(area.right() - scaled.width() + 1, area.top(), scaled);
  }
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // Painted after the picture, so a long caption lies over it. Clipping is off because a line's
  // box is only the font's pixel size high and glyphs may reach beyond it.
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
  // A one-pixel outline is drawn one pixel past the rectangle's width and height, so both are
  // reduced to keep the right and bottom lines inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- grids

void GridDelegate::cells_changed(int col) {
  if (col <= 0) {
    for (ColumnFit& f : fits_) f.valid = false;
  } else if (col <= static_cast<int>(fits_.size())) {
    // A column beyond fits_ needs nothing: its entry is created invalid when it is first asked
    // for.
    fits_[static_cast<std::size_t>(col - 1)].valid = false;
  }
}

// Where the style draws the text of a cell that shows only a text: the cell less the text margin
// the item views keep on both sides (the focus frame's margin and a pixel).
QRect GridDelegate::text_rect(const QRect& cell) const {
  const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
  return cell.adjusted(margin, 0, -margin, 0);
}

const GridDelegate::ColumnFit& GridDelegate::column_fit(int col) const {
  static const ColumnFit none;
  if (col < 1 || col > table_->columnCount()) return none;
  // fits_ is mutable because painting, which is const, fills it. Growing it moves the entries, so
  // a returned reference must not be kept across a call for another column.
  if (static_cast<int>(fits_.size()) < table_->columnCount()) fits_.resize(static_cast<std::size_t>(table_->columnCount()));
  ColumnFit& k = fits_[static_cast<std::size_t>(col - 1)];
  const QFont base = table_->font();
  const int width = table_->columnWidth(col - 1);
  if (k.valid && k.width == width && k.base == base) return k;
  // A cell as the table lays it out: the column's width less the grid line.
  if (k.width != width) k.room = width > 0 ? text_rect(QRect(0, 0, width - (table_->showGrid() ? 1 : 0), 1)).width() : 0;
  k.base = base;
  k.width = width;
  k.font = fit_column(col, base, k.room);
  k.valid = true;

  return k;
}

// The column's font: fitted to its picture's widest texts, then to those of its cells that have
// no room in that (measured together: the widest few fitted, the rest measured in what that
// gives and fitted with them where they still have no room).
QFont GridDelegate::fit_column(int col, const QFont& base, int room) const {
  // A hidden column, or one narrower than its margins, has nothing to fit to.
  if (room <= 0) return base;
  QStringList lines;
  if (grid_) {
    const auto& cols = grid_->def().grid.cols;
    if (col <= static_cast<int>(cols.size()) && !cols[static_cast<std::size_t>(col - 1)].pattern.empty())
      lines = widest_texts(EditPattern::cached(cols[static_cast<std::size_t>(col - 1)].pattern));
  }
  QFont f = lines.isEmpty() ? base : fit_font(base, lines, room);
  std::vector<std::pair<int, QString>> wide;
  TextWidths in_f(f);
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QTableWidgetItem* it = table_->item(r, col - 1);
    if (!it) continue;
    QString t = it->text();
    if (t.isEmpty()) continue;
    if (const int w = in_f.of(t); w > room) wide.emplace_back(w, std::move(t));
  }
  if (wide.empty()) return f;
  std::sort(wide.begin(), wide.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Only neighbours are merged. Equal texts have equal widths, so the sort brings them close; a
  // pair parted by another text of the same width merely gets measured twice.
  wide.erase(std::unique(wide.begin(), wide.end(), [](auto& a, auto& b) { return a.second == b.second; }), wide.end());
  constexpr std::size_t kWidest = 3;
  for (std::size_t i = 0; i < wide.size() && i < kWidest; ++i) lines << wide[i].second;
  // Fitted again from the base font with the picture's texts still in the list, so the result
  // suits both them and these cells.
  f = fit_font(base, lines, room);
  TextWidths in_g(f);
  bool more = false;
  // A narrower font can change which text is the widest, so the remaining texts are checked in the
  // new font and not assumed to fit.
  for (std::size_t i = kWidest; i < wide.size(); ++i)
    if (in_g.of(wide[i].second) > room) {
      lines << wide[i].second;
      more = true;
    }
  return more ? fit_font(base, lines, room) : f;
}

QFont GridDelegate::cell_font(int col) const {
  const ColumnFit& k = column_fit(col);
  return k.valid ? k.font : table_->font();
}

int GridDelegate::cell_room(int col) const { return column_fit(col).room; }

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->font = cell_font(index.column() + 1);
  // The metrics must follow the font, or the text would be laid out with those of the table's
  // font.
  option->fontMetrics = QFontMetrics(option->font);
  option->textElideMode = Qt::ElideNone;
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o(option);
  // The style's own focus and selection marks are removed, as the current cell comes from the
  // model and is framed below.
  o.state &= ~QStyle::State_HasFocus;
  o.state &= ~QStyle::State_Selected;
  // The model counts from 1 after its headers, the table from 0. After forget the grid is null and
  // no cell is current.
  const bool current = grid_ && index.row() + 1 == grid_->current_row() && index.column() + 1 == grid_->current_col();
  if (current && grid_->cell_editing()) {
    // The cell being typed into: white, the typed input in the column's font (narrower still
    // should it need it), a caret after it.
    p->fillRect(o.rect, Qt::white);
    const QString typed = qs(grid_->input());
    const QRect r = text_rect(o.rect);
    const QFont f = fit_font(cell_font(index.column() + 1), {typed}, r.width());
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, typed);
    const int x = r.left() + QFontMetrics(f).horizontalAdvance(typed);
    p->drawLine(x + 1, r.top() + 3, x + 1, r.bottom() - 3);
  } else {
    // The base class calls initStyleOption, which is where the column's font comes in.
    QStyledItemDelegate::paint(p, o, index);
  }
  if (current && focused_) {
    p->save();
    QPen pen(Qt::black);
    pen.setWidth(2);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // Drawn last, over either kind of cell. The two-pixel pen straddles the line, so one pixel of
    // inset keeps the whole frame within the cell.
    p->drawRect(o.rect.adjusted(1, 1, -1, -1));
    p->restore();
  }
}

}  // namespace hrb::form_qt
