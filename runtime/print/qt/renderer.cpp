#include "runtime/print/qt/renderer.h"

#include <QApplication>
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
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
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
    QFont font = qfont(t.font);
    p_.setFont(font);
    p_.setPen(color(t.color));
    QFontMetricsF fm(font, p_.device());
    QString s = qs(t.text);
    QRectF box = rect(t.box);
    double baseline;
    switch (t.valign) {
      case VAlign::Top: baseline = box.top() + fm.ascent(); break;
      case VAlign::Bottom: baseline = box.bottom() - fm.descent(); break;
      case VAlign::Middle:
      default: baseline = box.top() + (box.height() - (fm.ascent() + fm.descent())) / 2 + fm.ascent(); break;
    }
    double width = fm.horizontalAdvance(s);
    if (t.align == HAlign::Distribute && s.size() > 1 && width < box.width()) {
      distribute(s, fm, box, baseline);
      return;
    }
    // A text wider than its box is condensed to fit, never cut or spilled over its neighbours.
    double sx = width > box.width() && width > 0 ? box.width() / width : 1.0;
    double w = width * sx;
    double x = box.left();
    if (t.align == HAlign::Center || (t.align == HAlign::Distribute)) x += (box.width() - w) / 2;
    else if (t.align == HAlign::Right) x += box.width() - w;
    p_.save();
    p_.translate(x, baseline);
    p_.scale(sx, 1.0);
    p_.drawText(QPointF(0, 0), s);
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

// Draws the document page by page onto a paged device (PDF writer or printer).
std::string paint_pages(QPagedPaintDevice& device, const Document& doc, const Destination& dest) {
  if (doc.pages.empty()) return {};
  device.setPageLayout(page_layout(doc.pages.front()));
  QPainter painter;
  if (!painter.begin(&device)) return "印刷を始められません";
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    if (i > 0) {
      device.setPageLayout(page_layout(doc.pages[i]));
      if (!device.newPage()) {
        painter.end();
        return "次のページを始められません";
      }
    }
    PageDrawer(painter, options_for(dest, doc.pages[i])).draw(doc.pages[i]);
  }
  return painter.end() ? std::string() : std::string("印刷を終えられません");
}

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
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(1200);
  writer.setTitle(qs(doc.title));
  writer.setCreator("WINNR");
  std::string err = paint_pages(writer, doc, dest);
  if (!err.empty()) return err + ": " + file.string();
  if (!std::filesystem::exists(file)) return "PDF を書けません: " + file.string();
  return {};
}

std::string write_png(const Page& page, const std::filesystem::path& file, int dpi, const DrawOptions& options) {
  if (!have_gui()) return "画像を作るには QGuiApplication が要ります";
  int w = static_cast<int>(std::lround((page.width) / 25.4 * dpi));
  int h = static_cast<int>(std::lround((page.height) / 25.4 * dpi));
  QImage img(w, h, QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  {
    QPainter p(&img);
    draw_page(p, page, options);
  }
  if (!img.save(QString::fromStdString(file.string()), "PNG")) return "画像を書けません: " + file.string();
  return {};
}

std::string print_document(const Document& doc, const Destination& dest) {
  if (!have_gui()) return "印刷には QGuiApplication が要ります";
  QPrinter printer(QPrinter::HighResolution);
  if (!dest.printer.empty()) {
    QPrinterInfo info = QPrinterInfo::printerInfo(qs(dest.printer));
    if (info.isNull()) return "プリンター「" + dest.printer + "」が見つかりません";
    printer.setPrinterName(info.printerName());
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    return "プリンターが設定されていません";
  }
  if (!printer.isValid()) return "プリンターが使えません";
  printer.setFullPage(true);
  printer.setDocName(qs(doc.title));
  return paint_pages(printer, doc, dest);
}

std::string preview_document(const Document& doc, const Destination& dest) {
  if (!have_widgets()) return "印刷プレビューには QApplication が要ります";
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(qs(doc.title));
  if (!doc.pages.empty()) printer.setPageLayout(page_layout(doc.pages.front()));
  std::string err;
  QPrintPreviewDialog dialog(&printer);
  dialog.setWindowTitle(qs(doc.title.empty() ? "印刷プレビュー" : doc.title + " - 印刷プレビュー"));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* p) { err = paint_pages(*p, doc, dest); });
  dialog.resize(1000, 800);
  dialog.exec();   // closing the preview without printing is the user's choice, not a failure
  return err;
}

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
