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

void tree(QPainter& p, QRectF box) {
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
    }
}

// True colour: a 256-colour palette bands the gradients of the sky.
bool save_bmp(const QImage& img, const QString& path) {
  return img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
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
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 160, 70));
    p.drawEllipse(QRectF(-60, 170, 345, 120));
    tree(p, QRectF(35, 12, 155, 180));
  }

  QImage logo(377, 333, QImage::Format_RGB32);
  {
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 333);
    sky.setColorAt(0, QColor(150, 190, 230));
    sky.setColorAt(0.65, QColor(235, 240, 245));
    sky.setColorAt(1, QColor(235, 240, 245));
    p.fillRect(logo.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 160, 70));
    p.drawEllipse(QRectF(-80, 230, 540, 200));
    tree(p, QRectF(190, 40, 170, 210));
    QFont title(QStringLiteral("IPAMincho"));
    title.setPixelSize(54);
    p.setFont(title);
    p.setPen(QColor(40, 60, 40));
    p.drawText(QRectF(16, 40, 200, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ハルニレ"));
    QFont sub(QStringLiteral("IPAGothic"));
    sub.setPixelSize(18);
    p.setFont(sub);
    p.drawText(QRectF(20, 110, 200, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Windows"));
    p.drawText(QRectF(20, 140, 220, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("個人事業の会計と申告"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, 300, 377, 24), Qt::AlignCenter, QStringLiteral("青色申告決算書・収支内訳書・消費税申告書"));
  }

  const bool ok = save_bmp(mark, dir + "/HARUNIRE.BMP") && save_bmp(logo, dir + "/LOGO.BMP");
  return ok ? 0 : 1;
}
