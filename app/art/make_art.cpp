// Draws the program's artwork into the given folder: HARUNIRE.BMP, the product bitmap (an elm
// tree, 225 x 221) of the menus and the version screen, and LOGO.BMP, the splash
// picture (377 x 333), both true colour.  Run by hand when the artwork changes; its output is kept beside it.
//   make_art FOLDER
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Draws the tree into box (the trunk's foot at the middle of its bottom edge) and returns the
// rectangle that the drawing covers, so that the texts can be kept clear of it.
QRectF tree(QPainter& p, QRectF box) {
  const double w = box.width(), h = box.height();
  const QPointF base(box.center().x(), box.bottom());
  // Trunk and the first branches: an elm spreads like a vase.
  QPainterPath trunk;
  trunk.moveTo(base.x() - w * 0.07, base.y());
  trunk.cubicTo(base.x() - w * 0.04, base.y() - h * 0.25, base.x() - w * 0.05, base.y() - h * 0.35, base.x() - w * 0.22, base.y() - h * 0.55);
  trunk.lineTo(base.x() - w * 0.17, base.y() - h * 0.57);
  trunk.cubicTo(base.x() - w * 0.02, base.y() - h * 0.42, base.x() + w * 0.02, base.y() - h * 0.42, base.x() + w * 0.17, base.y() - h * 0.57);
  trunk.lineTo(base.x() + w * 0.22, base.y() - h * 0.55);
  trunk.cubicTo(base.x() + w * 0.05, base.y() - h * 0.35, base.x() + w * 0.04, base.y() - h * 0.25, base.x() + w * 0.07, base.y());
  trunk.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(92, 64, 40));
  p.drawPath(trunk);
  QRectF covered = trunk.boundingRect();
  // The crown: overlapping round masses, dark underneath, light on top.
  struct Blob { double x, y, r; };
  const Blob blobs[] = {{-0.30, 0.42, 0.20}, {0.30, 0.42, 0.20}, {-0.16, 0.30, 0.22}, {0.16, 0.30, 0.22},
                        {0.0, 0.22, 0.24},   {-0.34, 0.28, 0.15}, {0.34, 0.28, 0.15}, {0.0, 0.40, 0.20}};
  for (int layer = 0; layer < 2; ++layer)
    for (const Blob& b : blobs) {
      const QPointF c(box.center().x() + b.x * w, box.top() + (b.y + 0.08) * h - (layer ? h * 0.03 : 0));
      const double r = b.r * w * (layer ? 0.92 : 1.15);
      QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.3);
      g.setColorAt(0, layer ? QColor(150, 200, 90) : QColor(80, 140, 60));
      g.setColorAt(1, layer ? QColor(70, 130, 50) : QColor(30, 80, 35));
      p.setBrush(g);
      p.drawEllipse(c, r, r * 0.85);
      covered |= QRectF(c.x() - r, c.y() - r * 0.85, 2 * r, 1.7 * r);
    }
  return covered;
}

// Two rolling hills across the foot of a picture of the given size: a lighter one behind, a
// darker one in front, their tops near y = top.
void hills(QPainter& p, QSizeF size, double top) {
  const double w = size.width();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 190, 105));
  p.drawEllipse(QRectF(w * 0.35, top - 8, w * 1.1, (size.height() - top) * 2.4));
  QLinearGradient front(0, top, 0, size.height());
  front.setColorAt(0, QColor(110, 160, 70));
  front.setColorAt(1, QColor(70, 120, 50));
  p.setBrush(front);
  p.drawEllipse(QRectF(-w * 0.25, top + 6, w * 1.3, (size.height() - top) * 2.4));
}

// A line of text in box with the given alignment; returns the rectangle its glyphs cover.
QRectF text(QPainter& p, const QFont& font, QColor colour, QRectF box, int align, const QString& s) {
  p.setFont(font);
  p.setPen(colour);
  QRectF covered;
  p.drawText(box, align, s, &covered);
  return covered;
}

// True colour: a 256-colour palette bands the gradients of the sky.
bool save_bmp(const QImage& img, const QString& path) {
  return img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

// The pictures of the medium screens (saving to a medium, reading from one): a computer, a
// floppy disk and an arrow from the one to the other, on the screens' grey.
QImage computer() {
  QImage img(130, 120, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(QColor(235, 232, 220));
  p.drawRoundedRect(QRectF(15, 8, 100, 72), 6, 6);          // the monitor
  p.setBrush(QColor(40, 70, 120));
  p.drawRect(QRectF(24, 16, 82, 54));                       // its screen
  p.setBrush(QColor(235, 232, 220));
  p.drawRect(QRectF(55, 80, 20, 8));                        // the stand
  p.drawRoundedRect(QRectF(10, 92, 110, 20), 3, 3);         // the keyboard
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 12; ++k) p.drawRect(QRectF(15 + k * 8.5, 95 + row * 8, 6, 5));
  return img;
}

QImage floppy() {
  QImage img(130, 120, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath body;
  body.moveTo(20, 8);
  body.lineTo(100, 8);
  body.lineTo(112, 20);
  body.lineTo(112, 112);
  body.lineTo(20, 112);
  body.closeSubpath();
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.setBrush(QColor(50, 60, 90));
  p.drawPath(body);
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(QRectF(40, 8, 48, 34));                        // the shutter
  p.setBrush(QColor(50, 60, 90));
  p.drawRect(QRectF(70, 14, 10, 22));
  p.setBrush(QColor(250, 250, 245));
  p.drawRect(QRectF(30, 58, 72, 48));                       // the label
  p.setPen(QPen(QColor(150, 150, 160), 1));
  for (int l = 0; l < 4; ++l) p.drawLine(QPointF(36, 70 + l * 9), QPointF(96, 70 + l * 9));
  return img;
}

QImage arrow() {
  QImage img(160, 80, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath a;
  a.moveTo(10, 28);
  a.lineTo(100, 28);
  a.lineTo(100, 10);
  a.lineTo(150, 40);
  a.lineTo(100, 70);
  a.lineTo(100, 52);
  a.lineTo(10, 52);
  a.closeSubpath();
  p.setPen(QPen(QColor(30, 60, 30), 2));
  p.setBrush(QColor(70, 140, 60));
  p.drawPath(a);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[1]);

  QImage mark(225, 221, QImage::Format_RGB32);
  {
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 221);
    sky.setColorAt(0, QColor(160, 200, 235));
    sky.setColorAt(1, QColor(240, 244, 248));
    p.fillRect(mark.rect(), sky);
    hills(p, mark.size(), 168);
    tree(p, QRectF(35, 12, 155, 180));
  }

  // The splash: the name and what the product is on the left, the tree on the right standing on
  // the hills, and the forms it makes on a band along the foot.  No text may touch the tree.
  const QSize size(377, 333);
  QImage logo(size, QImage::Format_RGB32);
  bool clear = true;
  {
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(140, 185, 228));
    sky.setColorAt(0.7, QColor(236, 241, 246));
    sky.setColorAt(1, QColor(236, 241, 246));
    p.fillRect(logo.rect(), sky);
    hills(p, size, 236);
    const QRectF crown = tree(p, QRectF(224, 62, 132, 184));

    const QColor ink(36, 58, 40), leaf(70, 120, 50);
    QFont title(QStringLiteral("IPAMincho"));
    title.setPixelSize(46);
    QFont gothic(QStringLiteral("IPAGothic"));
    gothic.setPixelSize(15);
    QFont product = gothic;
    product.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QRectF used[4];
    used[0] = text(p, title, ink, QRectF(22, 58, 190, 58), left, QStringLiteral("ハルニレ"));
    p.fillRect(QRectF(24, 120, 168, 2), leaf);
    used[1] = text(p, product, leaf, QRectF(24, 128, 190, 22), left, QStringLiteral("Windows"));
    used[2] = text(p, gothic, ink, QRectF(24, 156, 190, 22), left, QStringLiteral("個人事業の会計と申告"));

    const QRectF band(0, size.height() - 36, size.width(), 36);
    p.fillRect(band, QColor(40, 80, 40, 200));
    QFont small = gothic;
    small.setPixelSize(13);
    used[3] = text(p, small, QColor(255, 255, 255), band, Qt::AlignCenter,
                   QStringLiteral("青色申告決算書・収支内訳書・消費税申告書"));
    for (const QRectF& r : used)
      if (r.adjusted(-6, -6, 6, 6).intersects(crown) || !QRectF(QPointF(0, 0), QSizeF(size)).contains(r)) {
        std::fprintf(stderr, "make_art: a text of the splash touches the tree or the edge\n");
        clear = false;
      }
  }

  const bool ok = save_bmp(mark, dir + "/HARUNIRE.BMP") && save_bmp(logo, dir + "/LOGO.BMP") &&
                  save_bmp(computer(), dir + "/IMG-COMP.BMP") && save_bmp(floppy(), dir + "/IMG-FDD.BMP") &&
                  save_bmp(arrow(), dir + "/IMG-ARROW-R.BMP");
  return ok && clear ? 0 : 1;
}
