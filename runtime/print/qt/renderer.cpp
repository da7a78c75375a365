#include "runtime/print/qt/renderer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QGlyphRun>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <map>

#include "runtime/print/fonts.h"

namespace hrb::print::qt {

namespace {

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QColor color(const Rgb& c) { return QColor(c.r, c.g, c.b); }

QPageLayout page_layout(const Page& p) {
  static const std::map<std::string, QPageSize::PageSizeId> kSizes = {
      {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"B4", QPageSize::JisB4},
      {"B5", QPageSize::JisB5}, {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}};
  QPageLayout::Orientation orient = p.landscape || p.width > p.height ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPageSize size;
  if (auto it = kSizes.find(p.paper); it != kSizes.end()) {
    size = QPageSize(it->second);
  } else {
    // Custom and continuous sizes: QPageSize takes them portrait, the orientation turns them.
    double a = std::min(p.width, p.height), b = std::max(p.width, p.height);
    size = QPageSize(QSizeF(a, b), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  }
  return QPageLayout(size, orient, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QFont qfont(const FontSpec& f) {
  QFont font(family_for(f));
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setHintingPreference(QFont::PreferNoHinting);   // metrics that scale with the device
  font.setKerning(false);
  return font;
}

// A layout font made for a device: the QFont and its metrics, made once for each face, size,
// weight and resolution (a page draws hundreds of texts in a few fonts).
struct DeviceFont {
  QFont font;
  QFontMetricsF metrics;
  QRawFont raw;   // the face itself, for texts whose every character it has (below)
};

const DeviceFont& device_font(const FontSpec& f, QPaintDevice* device) {
  using Key = std::tuple<std::string, double, bool, int, int>;
  static std::map<Key, DeviceFont> cache;
  Key key{f.face, f.size, f.bold, device->logicalDpiX(), device->logicalDpiY()};
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont font = qfont(f);
    QRawFont raw = f.bold ? QRawFont() : QRawFont::fromFont(QFont(font, device));
    it = cache.emplace(key, DeviceFont{font, QFontMetricsF(font, device), raw}).first;
  }
  return it->second;
}

class PageDrawer {
 public:
  PageDrawer(QPainter& p, const DrawOptions& opt) : p_(p), opt_(opt) {
    const QPaintDevice* dev = p.device();
    kx_ = dev->logicalDpiX() / 25.4;
    ky_ = dev->logicalDpiY() / 25.4;
  }

  void draw(const Page& page) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    ox_ = page.offset_x + opt_.offset_x;
    oy_ = page.offset_y + opt_.offset_y;
    // The form first, then what the records put on it, so that fills never hide a value; proof
    // outlines under the form's rules.
    for (Layer layer : {Layer::Overlay, Layer::Proof, Layer::Form, Layer::Content}) {
      if (layer == Layer::Overlay && !opt_.overlay) continue;
      if (layer == Layer::Proof && !opt_.proof) continue;
      for (const DrawItem& it : page.items)
        if (it.layer == layer) std::visit([this](const auto& op) { item(op); }, it.op);
    }
    p_.restore();
  }

 private:
  double X(double mm) const { return (mm + ox_) * kx_; }
  double Y(double mm) const { return (mm + oy_) * ky_; }
  QRectF rect(const Box& b) const { return QRectF(X(b.x), Y(b.y), b.w * kx_, b.h * ky_); }

  QPen pen(double width_mm, Shape::Stroke stroke, const Rgb& c) const {
    if (stroke == Shape::Stroke::None || width_mm <= 0) return QPen(Qt::NoPen);
    QPen pen(color(c));
    pen.setWidthF(std::max(width_mm * kx_, 0.5));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (stroke == Shape::Stroke::Dash) pen.setStyle(Qt::DashLine);
    if (stroke == Shape::Stroke::Dot) pen.setStyle(Qt::DotLine);
    return pen;
  }

  void item(const LineOp& l) {
    p_.setPen(pen(l.width, l.stroke, l.color));
    p_.drawLine(QPointF(X(l.x1), Y(l.y1)), QPointF(X(l.x2), Y(l.y2)));
  }

  void item(const RectOp& r) {
    p_.setPen(pen(r.width, r.stroke, r.color));
    p_.setBrush(r.fill ? QBrush(color(*r.fill)) : QBrush(Qt::NoBrush));
    if (r.ellipse) p_.drawEllipse(rect(r.box));
    else p_.drawRect(rect(r.box));
    p_.setBrush(Qt::NoBrush);
  }

  void item(const TextOp& t) {
    if (t.text.empty()) return;
    const DeviceFont& df = device_font(t.font, p_.device());
    const QFontMetricsF& fm = df.metrics;
    p_.setPen(color(t.color));
    QString s = qs(t.text);
    QRectF box = rect(t.box);
    double baseline;
    switch (t.valign) {
      case VAlign::Top: baseline = box.top() + fm.ascent(); break;
      case VAlign::Bottom: baseline = box.bottom() - fm.descent(); break;
      case VAlign::Middle:
      default: baseline = box.top() + (box.height() - (fm.ascent() + fm.descent())) / 2 + fm.ascent(); break;
    }
    // The glyphs of a text that the face has whole are placed by their own advances, as the
    // shaper would place them (no kerning, no ligatures in these faces); any other text (a
    // character from a fallback face, a synthetic bold) is shaped.
    QGlyphRun run;
    double width = 0;
    if (df.raw.isValid()) {
      QList<quint32> glyphs = df.raw.glyphIndexesForString(s);
      if (!glyphs.isEmpty() && std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end()) {
        QList<QPointF> advances = df.raw.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(advances.size());
        for (const QPointF& a : advances) {
          positions.push_back(QPointF(width, 0));
          width += a.x();
        }
        run.setRawFont(df.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
      }
    }
    if (run.isEmpty()) width = fm.horizontalAdvance(s);
    if (t.align == HAlign::Distribute && s.size() > 1 && width < box.width()) {
      p_.setFont(df.font);
      distribute(s, fm, box, baseline);
      return;
    }
    // A text wider than its box is condensed to fit, never cut or spilled over its neighbours.
    double sx = width > box.width() && width > 0 ? box.width() / width : 1.0;
    double w = width * sx;
    double x = box.left();
    if (t.align == HAlign::Center || (t.align == HAlign::Distribute)) x += (box.width() - w) / 2;
    else if (t.align == HAlign::Right) x += box.width() - w;
    if (!run.isEmpty() && sx == 1.0) {
      p_.drawGlyphRun(QPointF(x, baseline), run);
      return;
    }
    p_.save();
    p_.translate(x, baseline);
    p_.scale(sx, 1.0);
    if (!run.isEmpty()) {
      p_.drawGlyphRun(QPointF(0, 0), run);
    } else {
      p_.setFont(df.font);
      p_.drawText(QPointF(0, 0), s);
    }
    p_.restore();
  }

  // 均等割付: the characters spread over the box, the first at its left edge, the last at its right.
  void distribute(const QString& s, const QFontMetricsF& fm, const QRectF& box, double baseline) {
    QList<QString> chars;
    for (qsizetype i = 0; i < s.size();) {
      qsizetype n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
      chars.push_back(s.mid(i, n));
      i += n;
    }
    double total = 0;
    for (const QString& c : chars) total += fm.horizontalAdvance(c);
    double gap = chars.size() > 1 ? (box.width() - total) / (chars.size() - 1) : 0;
    double x = box.left();
    for (const QString& c : chars) {
      p_.drawText(QPointF(x, baseline), c);
      x += fm.horizontalAdvance(c) + gap;
    }
  }

  QPainter& p_;
  DrawOptions opt_;
  double kx_ = 1, ky_ = 1;
  double ox_ = 0, oy_ = 0;
};

DrawOptions options_for(const Destination& dest, const Page& page) {
  DrawOptions o;
  o.overlay = draws_overlay(dest, page);
  o.offset_x = dest.offset_x;
  o.offset_y = dest.offset_y;
  return o;
}

// Draws pages one after another onto a paged device (PDF writer or printer): the painter begins
// with the first page, in that page's paper; each further page starts a new sheet in its own.
class PagePainter {
 public:
  PagePainter(QPagedPaintDevice& device, const Destination& dest) : device_(device), dest_(dest) {}
  ~PagePainter() {
    if (painter_.isActive()) painter_.end();
  }

  std::string page(const Page& page) {
    device_.setPageLayout(page_layout(page));
    if (!begun_) {
      if (!painter_.begin(&device_)) return "印刷を始められません";
      begun_ = true;
    } else if (!device_.newPage()) {
      painter_.end();
      return "次のページを始められません";
    }
    PageDrawer(painter_, options_for(dest_, page)).draw(page);
    return {};
  }

  // After the last page: "" or what went wrong.
  std::string finish() {
    if (!painter_.isActive()) return {};
    return painter_.end() ? std::string() : std::string("印刷を終えられません");
  }

 private:
  QPagedPaintDevice& device_;
  Destination dest_;
  QPainter painter_;
  bool begun_ = false;
};

// Draws the document page by page onto a paged device.
std::string paint_pages(QPagedPaintDevice& device, const Document& doc, const Destination& dest) {
  if (doc.pages.empty()) return {};
  PagePainter painter(device, dest);
  for (const Page& p : doc.pages)
    if (std::string err = painter.page(p); !err.empty()) return err;
  return painter.finish();
}

// A PDF file written page by page: QPdfWriter writes each page's content out as the page ends,
// so what stays in memory is the fonts' glyphs used so far, not the pages.
class PdfSink : public PageSink {
 public:
  PdfSink(const std::filesystem::path& file, const Destination& dest, const std::string& title)
      : file_(file), writer_(QString::fromStdString(file.string())), painter_(writer_, dest) {
    writer_.setResolution(1200);
    writer_.setTitle(qs(title));
    writer_.setCreator("WINNR");
  }
  std::string page(const Page& page) override {
    std::string err = painter_.page(page);
    return err.empty() ? err : err + ": " + file_.string();
  }
  std::string finish() override {
    if (std::string err = painter_.finish(); !err.empty()) return err + ": " + file_.string();
    if (!std::filesystem::exists(file_)) return "PDF を書けません: " + file_.string();
    return {};
  }

 private:
  std::filesystem::path file_;
  QPdfWriter writer_;
  PagePainter painter_;
};

// The printer a destination names, ready for its pages; "" or why it cannot print.
std::string set_up_printer(QPrinter& printer, const Destination& dest, const std::string& title) {
  if (!dest.printer.empty()) {
    QPrinterInfo info = QPrinterInfo::printerInfo(qs(dest.printer));
    if (info.isNull()) return "プリンター「" + dest.printer + "」が見つかりません";
    printer.setPrinterName(info.printerName());
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    return "プリンターが設定されていません";
  }
  if (!printer.isValid()) return "プリンターが使えません";
  printer.setFullPage(true);
  printer.setDocName(qs(title));
  return {};
}

// A printer job sent page by page.
class PrinterSink : public PageSink {
 public:
  PrinterSink(const Destination& dest, const std::string& title)
      : printer_(QPrinter::HighResolution), error_(set_up_printer(printer_, dest, title)), painter_(printer_, dest) {}
  std::string page(const Page& page) override { return error_.empty() ? painter_.page(page) : error_; }
  std::string finish() override { return error_.empty() ? painter_.finish() : error_; }

 private:
  QPrinter printer_;
  std::string error_;
  PagePainter painter_;
};

// The page drawn on white paper at `dpi` dots an inch.
QImage page_image(const Page& page, double dpi, const DrawOptions& options) {
  const int w = static_cast<int>(std::lround(page.width / 25.4 * dpi));
  const int h = static_cast<int>(std::lround(page.height / 25.4 * dpi));
  QImage img(w, h, QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  {
    QPainter p(&img);
    PageDrawer(p, options).draw(page);
  }
  return img;
}

WindowPlacement& window_placement() {
  static WindowPlacement place;
  return place;
}

// The print preview: one page on the screen at a time, laid out and drawn when it is shown, so
// that a document of thousands of pages holds only that page; 印刷 prints the pages chosen in the
// print dialog, each laid out as it is printed.
class PreviewDialog : public QDialog {
 public:
  PreviewDialog(const PageSource& pages, const Destination& dest) : pages_(pages), dest_(dest) {
    setWindowTitle(qs(pages.title.empty() ? "印刷プレビュー" : pages.title + " - 印刷プレビュー"));
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* text, auto&& on_click) {
      auto* b = new QPushButton(QString::fromUtf8(text));
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, this, on_click);
      bar->addWidget(b);
      return b;
    };
    button("印刷...", [this] { print(); });
    bar->addSpacing(16);
    button("|<", [this] { show_page(0); });
    button("<", [this] { show_page(current_ - 1); });
    number_ = new QSpinBox;
    number_->setRange(1, std::max(1, pages.count));
    number_->setKeyboardTracking(false);
    bar->addWidget(number_);
    bar->addWidget(new QLabel(QStringLiteral("/ %1").arg(std::max(1, pages.count))));
    button(">", [this] { show_page(current_ + 1); });
    button(">|", [this] { show_page(pages_.count - 1); });
    bar->addSpacing(16);
    zoom_ = new QComboBox;
    zoom_->addItems({QStringLiteral("ページ全体"), QStringLiteral("幅に合わせる"), QStringLiteral("50%"),
                     QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    zoom_->setCurrentIndex(1);
    bar->addWidget(zoom_);
    bar->addStretch(1);
    button("閉じる", [this] { reject(); });
    view_ = new QLabel;
    view_->setAlignment(Qt::AlignCenter);
    area_ = new QScrollArea;
    area_->setWidget(view_);
    area_->setWidgetResizable(true);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(area_, 1);
    QObject::connect(number_, &QSpinBox::valueChanged, this, [this](int n) { show_page(n - 1); });
    QObject::connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
    for (auto [key, step] : {std::pair{QKeySequence(Qt::Key_PageDown), 1}, std::pair{QKeySequence(Qt::Key_PageUp), -1}})
      QObject::connect(new QShortcut(key, this), &QShortcut::activated, this, [this, step] { show_page(current_ + step); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this), &QShortcut::activated, this,
                     [this] { show_page(0); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this), &QShortcut::activated, this,
                     [this] { show_page(pages_.count - 1); });
    // As large as a page is comfortably read at, fitted to the display as the screens are.
    const QSize wanted(1000, 800);
    if (const WindowPlacement& place = window_placement()) setGeometry(place(wanted));
    else resize(wanted);
  }

  // The first failure of a print from the preview; empty when none failed.
  const std::string& error() const { return error_; }

  void show_page(int p) {
    p = std::clamp(p, 0, std::max(0, pages_.count - 1));
    if (p == current_ && !view_->pixmap().isNull()) return;
    current_ = p;
    const QSignalBlocker quiet(number_);
    number_->setValue(p + 1);
    draw();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    draw();
  }
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    if (zoom_->currentIndex() < 2 && isVisible()) draw();
  }

 private:
  // The shown page drawn at the chosen scale (the fitted ones rounded to 8 dots an inch, so
  // that resizing the window makes few font sizes).
  void draw() {
    if (pages_.count <= 0) {
      view_->setText(QStringLiteral("ページがありません"));
      return;
    }
    const Page page = pages_.page(current_);
    const double screen_dpi = std::max(48, logicalDpiX());
    const QSize room = area_->viewport()->size() - QSize(16, 16);
    double dpi;
    switch (zoom_->currentIndex()) {
      case 0: dpi = std::min(room.width() / (page.width / 25.4), room.height() / (page.height / 25.4)); break;
      case 1: dpi = (room.width() - area_->verticalScrollBar()->sizeHint().width()) / (page.width / 25.4); break;
      default: dpi = screen_dpi * zoom_->currentText().chopped(1).toDouble() / 100; break;
    }
    dpi = std::clamp(std::floor(dpi / 8) * 8, 24.0, 600.0);
    view_->setPixmap(QPixmap::fromImage(page_image(page, dpi, options_for(dest_, page))));
  }

  void print() {
    if (pages_.count <= 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(qs(pages_.title));
    printer.setPageLayout(page_layout(pages_.page(current_)));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages_.count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted) return;
    int from = 0, to = pages_.count - 1;
    if (printer.printRange() == QPrinter::PageRange) {
      from = std::max(1, printer.fromPage()) - 1;
      to = std::min(pages_.count, printer.toPage()) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
      from = to = current_;
    }
    std::string err = print_pages(printer, from, to);
    if (!err.empty() && error_.empty()) error_ = err;
  }

 public:
  // Pages from..to (from 0) onto the device, each laid out as it is drawn.
  std::string print_pages(QPagedPaintDevice& device, int from, int to) const {
    PagePainter painter(device, dest_);
    for (int p = from; p <= to; ++p)
      if (std::string err = painter.page(pages_.page(p)); !err.empty()) return err;
    return painter.finish();
  }

 private:
  const PageSource& pages_;
  Destination dest_;
  QSpinBox* number_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QScrollArea* area_ = nullptr;
  QLabel* view_ = nullptr;
  int current_ = 0;
  std::string error_;
};

bool have_gui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
bool have_widgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

class QtRenderer : public Renderer {
 public:
  bool handles(DestKind kind) const override {
    switch (kind) {
      case DestKind::Pdf:
      case DestKind::Printer:
      case DestKind::Preview: return have_gui();
      case DestKind::Capture: return false;
    }
    return false;
  }

  bool streams(DestKind kind) const override { return have_gui() && (kind == DestKind::Pdf || kind == DestKind::Printer); }

  std::unique_ptr<PageSink> stream(const Destination& dest, const std::string& title) override {
    if (!streams(dest.kind)) return nullptr;
    if (dest.kind == DestKind::Printer) return std::make_unique<PrinterSink>(dest, title);
    std::error_code ec;
    std::filesystem::create_directories(dest.file.parent_path(), ec);
    return std::make_unique<PdfSink>(dest.file, dest, title);
  }

  bool previews_pages() const override { return have_widgets(); }
  std::string preview(const PageSource& pages, const Destination& dest) override { return preview_pages(pages, dest); }

  std::string render(const Document& doc, const Destination& dest) override {
    switch (dest.kind) {
      case DestKind::Pdf: {
        std::error_code ec;
        std::filesystem::create_directories(dest.file.parent_path(), ec);
        return write_pdf(doc, dest.file, dest);
      }
      case DestKind::Printer: return print_document(doc, dest);
      case DestKind::Preview: {
        if (have_widgets()) return preview_document(doc, dest);
        // No window system: the preview becomes a PDF in the installation's print folder.
        Destination pdf = dest;
        pdf.kind = DestKind::Pdf;
        Job named;
        named.records.push_back(PrintRecord{doc.pages.empty() ? "EMPTY" : doc.pages.front().form, "", "", {}});
        std::filesystem::path folder = installation() / "PRINT";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        return write_pdf(doc, pdf_file_for(named, folder), pdf);
      }
      case DestKind::Capture: break;
    }
    return "この印刷先は扱えません";
  }
};

}  // namespace

QString family_for(const FontSpec& f) {
  static std::map<std::string, QString> cache;
  auto it = cache.find(f.face);
  if (it != cache.end()) return it->second;
  QString fam = qs(font_family(f.face));
  if (!QFontDatabase::hasFamily(fam)) {
    // The IPAex fonts stand in when only they are installed.
    QString alt = fam.contains("Mincho") ? "IPAexMincho" : "IPAexGothic";
    if (QFontDatabase::hasFamily(alt)) fam = alt;
  }
  return cache.emplace(f.face, fam).first->second;
}

void draw_page(QPainter& painter, const Page& page, const DrawOptions& options) { PageDrawer(painter, options).draw(page); }

std::string write_pdf(const Document& doc, const std::filesystem::path& file, const Destination& dest) {
  if (!have_gui()) return "PDF を作るには画面の仕組み (QGuiApplication) が要ります";
  PdfSink pdf(file, dest, doc.title);
  for (const Page& p : doc.pages)
    if (std::string err = pdf.page(p); !err.empty()) return err;
  return pdf.finish();
}

std::string write_png(const Page& page, const std::filesystem::path& file, int dpi, const DrawOptions& options) {
  if (!have_gui()) return "画像を作るには QGuiApplication が要ります";
  if (!page_image(page, dpi, options).save(QString::fromStdString(file.string()), "PNG")) return "画像を書けません: " + file.string();
  return {};
}

std::string print_document(const Document& doc, const Destination& dest) {
  if (!have_gui()) return "印刷には QGuiApplication が要ります";
  QPrinter printer(QPrinter::HighResolution);
  if (std::string err = set_up_printer(printer, dest, doc.title); !err.empty()) return err;
  return paint_pages(printer, doc, dest);
}

std::string preview_document(const Document& doc, const Destination& dest) {
  const PageSource pages{doc.title, static_cast<int>(doc.pages.size()),
                         [&doc](int p) { return doc.pages[static_cast<std::size_t>(p)]; }};
  return preview_pages(pages, dest);
}

std::string preview_pages(const PageSource& pages, const Destination& dest) {
  if (!have_widgets()) return "印刷プレビューには QApplication が要ります";
  PreviewDialog dialog(pages, dest);
  dialog.exec();   // closing the preview without printing is the user's choice, not a failure
  return dialog.error();
}

void set_window_placement(WindowPlacement place) { window_placement() = std::move(place); }

void install(bool show_failures) {
  static QtRenderer renderer;
  set_renderer(&renderer);
  // Reports do not test the print file's status, so the user hears of a failed job here, once.
  if (show_failures && have_widgets())
    set_failure_handler([](const std::string& assignment, const std::string& reason) {
      QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("印刷"),
                           qs("印刷できませんでした！（" + assignment + "）\n" + reason));
    });
}

}  // namespace hrb::print::qt
